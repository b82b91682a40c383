// The contact block of the U-value report's cover sheet: who made the calculations and when,
// then the project, the client, the calculations' author and the representative.

#include "uCompanyDetails.h"
#include "uDelphiFormat.h"
#include "uPrintGeometry.h"
#include "uPrinting.h"
#include "uQelSingle.h"
#include "uUvalueAndSAPProject.h"
#include "uUvalueReportItems.h"
#include "uUvalueReportSections.h"

namespace {

double ColonX() {
  const TPrintState &s = PrintState();
  const double quarter =
      (s.PageWidthInches - RightMarginInches(false) - LeftMarginInches(false)) / 4;
  return LeftMarginInches(false) + quarter;
}

// With a label: the label right-aligned before the colon column, ":" centred on it and the
// value after it; without, the value alone. Always one line down.
void PrintContactLine(const QString *Label, const QString &Value) {
  TPrintState &s = PrintState();
  const double colon = ColonX();
  const double gap = PrintTextWidth(QStringLiteral("XX"));
  const TTextAlign align = s.TextAlign;
  if (Label) {
    s.TextAlign = TTextAlign::Right;
    PrintText(*Label, -1, false, colon - gap, s.PrintY);
    s.TextAlign = TTextAlign::Centre;
    PrintText(QStringLiteral(":"), -1, false, colon, s.PrintY);
  }
  s.TextAlign = TTextAlign::Left;
  if (!Value.isEmpty())
    PrintText(Value, -1, false, colon + gap, s.PrintY);
  s.TextAlign = align;
  AdvancePrintLine(1);
}

} // namespace

void PrintContactBlock(TUvalueAndSAPProject *Project) {
  TPrintState &s = PrintState();
  s.TextAlign = TTextAlign::Left;
  s.LineHeight = PrintTextHeight("Xy");
  if (QelSettings().PrintHeader && !s.CountingOnly) {
    PrintCompanyDetails();
    PrintCompetentMemberBadge();
  }
  if (!Project)
    return;
  const TUvalueAndSAPProject &p = *Project;
  s.PrintY = 2.2;
  AdvancePrintLine(0.5);

  // The organisation that uses the system is the one whose identity the report carries.
  const QString organisation = SelectedCompanyDetails().CompanyName.trimmed();
  const TPrintFontSpec font = s.CanvasFont;
  SetPrintFont(font.Name, font.Style | TFontStyle::Bold, PrintFont().Size + 1);
  s.TextAlign = TTextAlign::Centre;
  const double middle =
      LeftMarginInches(false) +
      (s.PageWidthInches - LeftMarginInches(false) - RightMarginInches(false)) / 2;
  PrintText(Format("U-value calculations and condensation risk analysis by %s, %s", organisation,
                   p.ProjectDate),
            -1, false, middle, s.PrintY);
  s.TextAlign = TTextAlign::Left;
  AdvancePrintLine(3);
  SetPrintFont(font);

  const auto labelled = [](const char *Label, const QString &Value) {
    const QString label = QString::fromLatin1(Label);
    PrintContactLine(&label, Value);
  };
  const auto unlabelled = [](const QString &Value) {
    if (!Value.isEmpty())
      PrintContactLine(nullptr, Value);
  };

  labelled("Project", p.ProjectRef);
  for (const QString &line : p.ProjectStrs)
    unlabelled(line);

  AdvancePrintLine(2);
  labelled("Client", p.Client[0]);
  for (std::size_t i = 1; i < p.Client.size(); ++i)
    unlabelled(p.Client[i]);
  labelled("Phone", p.ClientPhone);
  labelled("Fax", p.ClientFax);
  labelled("Email", p.ClientEmail);

  AdvancePrintLine(2);
  labelled("Calculations by", p.TechAdvisorName);
  labelled("Phone", p.TechAdvisorPhone);
  labelled("Fax", p.TechAdvisorFax);
  labelled("Email", p.TechAdvisorEmail);

  AdvancePrintLine(2);
  labelled("Representative", p.LocalRepName);
  for (const QString *line : {&p.LocalRepTitle, &p.LocalRepAdd1, &p.LocalRepAdd2, &p.LocalRepAdd3,
                              &p.LocalRepAdd4, &p.LocalRepPostCode})
    unlabelled(*line);
  labelled("Phone", p.LocalRepPhone);
  labelled("Fax", p.LocalRepFax);
  labelled("Mobile", p.LocalRepMobile);
  labelled("Email", p.LocalRepEmail);
}
