#include "uMultipleDwellingsSummary.h"

#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uPrintGeometry.h"
#include "uPrinting.h"
#include "uQelSingle.h"
#include "uSAPPageParts.h"
#include "uSAPPrintContext.h"
#include "uUvalueReportItems.h"

#include <optional>

namespace {

// A result text as the row prints it: "%0.2f" of its number, "-" when it is not one.
QString ResultText(const QString &Text, bool &IsNumber) {
  double value = 0;
  IsNumber = TryStrToFloat(Text.trimmed(), value);
  return IsNumber ? Format("%0.2f", value) : QStringLiteral("-");
}

struct TMemberRow {
  QString Description, TER, DER, TFA;
  bool Numbers = true; // TER and DER are numbers
};

TMemberRow MemberRow(const TBuilding *Member) {
  TMemberRow row;
  row.Description = Member->BuildingDescription;
  TCalcItemResults results;
  bool sap10 = true;
  try {
    results = MemberCalcItemResults(Member);
  } catch (const std::exception &) {
    sap10 = false;
  }
  bool ter = false, der = false;
  row.TER = ResultText(results.FTER, ter);
  row.DER = ResultText(results.FDER, der);
  row.Numbers = sap10 && ter && der;
  const auto *dwelling = dynamic_cast<const TSAP_10_Base_Dwelling *>(Member);
  const TSAP_Data *data = dwelling ? dwelling->GetSAP_Data() : nullptr;
  row.TFA = data ? Format("%0.2f", data->TotalFloorArea()) : QStringLiteral("-");
  return row;
}

// A totals line: the label wrapped from column 0, the value in bold at column 3.
void TotalsLine(const QString &Label, const QString &Value) {
  PrintWorksheetValueLine(Label, QString(), QString(), Value, QString(), QString(), true, true,
                          QString());
}

// The group's figures for the totals block; an average is left out (empty) when a member's
// result is not a number.
struct TGroupTotals {
  QString TotalFloorArea;
  std::optional<QString> TER, DER, DERPassFail, TFEE, DFEE, DFEEPassFail;
};

TGroupTotals GroupTotals(TSAP10MultipleDwelling &Group) {
  TGroupTotals t;
  try {
    t.TotalFloorArea = Format("%0.2f", Group.getTotalFloorArea());
  } catch (const std::exception &) {
    t.TotalFloorArea = QStringLiteral("-");
  }
  try {
    t.TER = Format("%0.2f", Group.getAverageTER());
    t.DER = Format("%0.2f", Group.getAverageDER());
    t.DERPassFail = Group.getDERPassFail();
    t.TFEE = Format("%0.2f", Group.getAverageTFEE());
    t.DFEE = Format("%0.2f", Group.getAverageDFEE());
    t.DFEEPassFail = Group.getDFEEPassFail();
  } catch (const std::exception &) {
    // As the main window's panel: one result that is not a number leaves every average out.
    return {t.TotalFloorArea, {}, {}, {}, {}, {}, {}};
  }
  return t;
}

void PrintTotals(TSAP10MultipleDwelling &Group) {
  TPrintState &s = PrintState();
  const TGroupTotals t = GroupTotals(Group);
  AdvancePrintLine(0.1);
  PrintLine(SAPColumn(0), s.PrintY, SAPColumn(5), s.PrintY);
  AdvancePrintLine(0.5);
  SAPColumn(3) = 3.0;
  TotalsLine(QStringLiteral("Total floor area"), t.TotalFloorArea);
  AdvancePrintLine(0.5);
  if (t.TER) {
    TotalsLine(QStringLiteral("Average TER"), *t.TER);
    TotalsLine(QStringLiteral("Average DER"), *t.DER);
    TotalsLine(QStringLiteral("Compliance"), *t.DERPassFail);
  }
  const auto &members = Group.DwellingsCollection();
  const bool scotland = !members.empty() && members.front()->Country == id_Scotland;
  if (!scotland) {
    AdvancePrintLine(0.5);
    if (t.TFEE) {
      TotalsLine(QStringLiteral("Average TFEE"), *t.TFEE);
      TotalsLine(QStringLiteral("Average DFEE"), *t.DFEE);
      TotalsLine(QStringLiteral("Compliance"), *t.DFEEPassFail);
    }
    AdvancePrintLine(0.5);
    PrintLine(SAPColumn(0), s.PrintY, SAPColumn(5), s.PrintY);
  }
}

int EntryAt(const QStringList &List, int Index, int Default) {
  bool ok = Index >= 0 && Index < List.size();
  const int value = ok ? List.at(Index).toInt(&ok) : 0;
  return ok ? value : Default;
}

// The columns of the table, measured from 1 inch.
void SetSummaryColumns() {
  SAPColumn(0) = 1.0;
  SAPColumn(1) = 1.0 + PrintTextWidth(QStringLiteral("House type   "));
  SAPColumn(2) = 4.5;
  SAPColumn(3) = 5.5;
  SAPColumn(4) = 6.75;
  SAPColumn(5) = 7.75;
}

} // namespace

bool PrintMultipleDwellingsPage(int &Index, int Page) {
  return PrintMultipleDwellingsSummary(Index, Page);
}

bool PrintMultipleDwellingsSummary(int &Index, int Page) {
  TPrintState &s = PrintState();
  s.TextAlign = TTextAlign::Left;
  SetPrintFont(PrintFont());
  s.LineHeight = PrintTextHeight(QStringLiteral("Xy"));
  SetSummaryColumns();

  TSAP10MultipleDwelling *group = SAPPrintContext().MultipleDwelling();
  if (!group)
    return true;
  const auto &members = group->DwellingsCollection();
  const int count = static_cast<int>(members.size());
  const QStringList &list = s.MultipleDwellingPageList;
  const int first = EntryAt(list, Page - 1, count);
  const int last = s.CountingOnly ? count - 1 : EntryAt(list, Page, count) - 1;

  if (QelSettings().PrintHeader && !s.CountingOnly && !s.SelectorMode && Page == 1)
    PrintCompanyDetails();
  if (!s.SelectorMode)
    PrintProjectInformationHeader(true, 9); // leaves the 13-point bold line height
  SetPrintFont(PrintFont());
  SetSummaryColumns();
  SAPColumn(0) += 0.5;

  const TFontStyles bold(TFontStyle::Bold);
  PrintWorksheetTableRow(QStringLiteral("Dwelling"), QString(), QStringLiteral("TER"),
                         QStringLiteral("DER"), QStringLiteral("TFA (m\u00B2)"), QString(), bold,
                         bold, bold, bold, bold, bold);

  const double limit = s.PageBottomInches - 6.5 * s.LineHeight;
  bool overflowed = false;
  int i = first;
  // The index is tested before a member is read: a group without members prints no rows.
  while (i <= last && i < count) {
    AdvancePrintLine(0.1);
    PrintLine(SAPColumn(0), s.PrintY, SAPColumn(5), s.PrintY);
    AdvancePrintLine(0.1);
    const TMemberRow row = MemberRow(members[static_cast<std::size_t>(i)]);
    PrintWorksheetValueLine(row.Description, QString(), row.TER, row.DER, row.TFA, QString(), true,
                            false, QString());
    ++i;
    if (s.PrintY > limit) {
      // A row taller than the room of a whole page stays on its page: the next one would be
      // laid out the same way for ever.
      overflowed = i - 1 > first;
      break;
    }
  }
  Index = overflowed ? i - 1 : i;
  const bool done = !overflowed && i > last;

  if (!s.CountingOnly && Page == s.PageCount)
    PrintTotals(*group);
  return done;
}

void PrintMultipleDwellingsRun(int Page) {
  TPrintState &s = PrintState();
  if (s.CountingOnly) {
    s.MultipleDwellingPageList.clear();
    TSAP10MultipleDwelling *group = SAPPrintContext().MultipleDwelling();
    if (!group) {
      s.PageCount = 0; // nothing to print without a group
      return;
    }
    int index = 0;
    int page = 1;
    bool done = false;
    do {
      s.PrintY = TopMarginInches(false);
      s.FirstOnPage = true;
      s.MultipleDwellingPageList.append(QString::number(index));
      done = PrintMultipleDwellingsPage(index, page);
      ++page;
    } while (!done);
    s.MultipleDwellingPageList.append(QString::number(index));
    s.PageCount = static_cast<int>(s.MultipleDwellingPageList.size()) - 1;
    return;
  }
  s.PrintY = TopMarginInches(false);
  s.PrintX = SAPColumn(0) = LeftMarginInches(false);
  s.FirstOnPage = true;
  int index = -1;
  PrintMultipleDwellingsPage(index, Page);
  PrintSAPPageFooter(Page, 14, false);
}
