// "Project Information" and "Construction Type", the blocks that open a U-value report.

#include "uCompanyDetails.h"
#include "uConstruction.h"
#include "uDelphiFormat.h"
#include "uPrintGeometry.h"
#include "uPrintReport.h"
#include "uPrinting.h"
#include "uQelSingle.h"
#include "uUSectionsToPrint.h"
#include "uUvalueAndSAPProject.h"
#include "uUvalueReport.h"
#include "uUvalueReportItems.h"
#include "uUvalueReportSections.h"

#include <algorithm>

namespace {

// An index outside the twelve names gives an empty text instead of reading past the array, so the
// element line then shows just ": - " and the construction's name.
QString NameOf(const std::array<QString, 12> &Names, int Index) {
  return Index >= 0 && Index < int(Names.size()) ? Names[std::size_t(Index)] : QString();
}

// Has the same range check as NameOf, but on the emissivity table, whose size is taken from the
// table itself.
QString EmissivityName(int Index) {
  return Index >= 0 && Index < int(EmmissivityNames.size()) ? EmmissivityNames[std::size_t(Index)]
                                                            : QString();
}

// What the project block prints.
struct TProjectTexts {
  // The client keeps its fixed six lines, while the project lines are a list because the project's
  // name may be put in front as a seventh.
  std::array<QString, 6> Client;
  QStringList Project;
  QString Date, Reference, Tel, Fax, Email;
};

// A line of blanks counts as text here, since nothing is trimmed.
bool AnyLine(const std::array<QString, 6> &Lines) {
  return std::any_of(Lines.begin(), Lines.end(), [](const QString &l) { return !l.isEmpty(); });
}

// Empty lines are kept in the list; PrintProjectInformation skips them when it prints.
QStringList Lines(const std::array<QString, 6> &Array) {
  return QStringList(Array.begin(), Array.end());
}

// The construction's own texts ("Pass down..." writes them) when it has any, else the report
// project's: details entered once for the project are not lost from every report. The date is
// left out of the test, as every construction is given one when made. The project's name leads
// the project lines, as the report has no other place for it unless the page top carries it.
TProjectTexts ProjectTextsFor(const TConstruction &c, const TUvalueAndSAPProject *Project) {
  // The values are assigned by position, so their order must match the order of the fields in
  // TProjectTexts.
  TProjectTexts t{c.ConstructionClient,
                  Lines(c.ConstructionProjectStrs),
                  c.ConstructionProjectDate,
                  c.ConstructionProjectRef,
                  c.ClientTel,
                  c.ClientFax,
                  c.ClientEmail};
  // The choice is made for the whole set, not field by field. A construction with nothing but a
  // telephone number counts as having its own texts, so its client lines stay empty even when the
  // project has some.
  const bool own = AnyLine(c.ConstructionClient) || AnyLine(c.ConstructionProjectStrs) ||
                   !t.Reference.isEmpty() || !t.Tel.isEmpty() || !t.Fax.isEmpty() ||
                   !t.Email.isEmpty();
  if (!Project)
    return t;
  if (!own) {
    t.Client = Project->Client;
    t.Project = Lines(Project->ProjectStrs);
    // An empty project date does not wipe out the construction's date.
    if (!Project->ProjectDate.isEmpty())
      t.Date = Project->ProjectDate;
    t.Reference = Project->ProjectRef;
    t.Tel = Project->ClientPhone;
    t.Fax = Project->ClientFax;
    t.Email = Project->ClientEmail;
  }
  // This step runs whichever source was chosen above, so a construction with its own texts still
  // shows the project's name.
  const QString name = Project->ProjectDescription.trimmed();
  // The comparison ignores blanks at both ends, so a project line that already holds the name is
  // not printed twice.
  if (!name.isEmpty() && !SelectedCompanyDetails().PrintProjectItems &&
      !std::any_of(t.Project.begin(), t.Project.end(),
                   [&](const QString &l) { return l.trimmed() == name; }))
    t.Project.prepend(name);
  return t;
}

} // namespace

// Widens Column to the right edge of Text plus a gap of "XXX", and never narrows it. Calling it
// for a series of lines thus leaves the column clear of the widest one.
void MaxColumnRight(double &Column, const QString &Text, double X) {
  const double right = X + PrintTextWidth(Text + QStringLiteral("XXX"));
  if (right > Column)
    Column = right;
}

// Prints reference and date, then the client with the contact lines on the left and the project
// lines beside them. PrintY ends below the taller block, the columns are left at standard
// positions, and the text alignment is put back.
void PrintProjectInformation(int ReportKind, TConstruction *Construction) {
  TPrintState &s = PrintState();
  const TTextAlign align = s.TextAlign;
  s.TextAlign = TTextAlign::Left;
  SetPrintFont(PrintFont());
  s.LineHeight = PrintTextHeight("Xy");
  s.PrintX = LeftMarginInches(false);
  s.ColumnX(1) = s.PrintX;
  s.ColumnX(2) = s.ColumnX(1) + PrintTextWidth(QStringLiteral("ReferenceXXX"));
  // Columns 3 and 4 start at the left margin because MaxColumnRight can only push a column to the
  // right; a leftover value from an earlier section would stay.
  s.ColumnX(3) = s.ColumnX(1);
  s.ColumnX(4) = s.ColumnX(1);

  PrintSectionHeading(QStringLiteral("Project Information"));

  TProjectTexts texts;
  // For another kind of report, or without a construction, the texts stay empty. The heading is
  // printed all the same.
  if (Construction && IsUvalueReportKind(ReportKind))
    texts = ProjectTextsFor(*Construction, UvalueReportProject());
  const std::array<QString, 6> &client = texts.Client;
  const QStringList &project = texts.Project;
  const QString &date = texts.Date, &reference = texts.Reference;
  const QString &tel = texts.Tel, &fax = texts.Fax, &email = texts.Email;
  const CompanyDetailsForPrintRecord &set = SelectedCompanyDetails();
  // With the set's project items the page top already carries the reference.
  if (!set.PrintProjectItems)
    PrintWorksheetLine(QStringLiteral("Reference"), reference, {}, {}, {}, false, {});
  if (set.PrintConstructionDate)
    PrintWorksheetLine(QStringLiteral("Date"), date, {}, {}, {}, false, {});

  // Left block: the client and the contact lines.
  const double y0 = s.PrintY;
  bool leftPrinted = false;
  for (const QString &line : client) {
    if (line.isEmpty())
      continue;
    // The label shares its row with the first client line that has text. It is printed first, as
    // PrintWorksheetLine moves PrintY on.
    if (!leftPrinted)
      PrintText(QStringLiteral("Client"), -1, false, s.ColumnX(1), s.PrintY);
    leftPrinted = true;
    PrintWorksheetLine({}, line, {}, {}, {}, false, {});
    MaxColumnRight(s.ColumnX(3), line, s.ColumnX(2));
  }
  const std::pair<const char *, const QString *> contacts[] = {
      {"Tel:", &tel}, {"Fax:", &fax}, {"Email:", &email}};
  for (const auto &[label, text] : contacts) {
    if (!text->isEmpty()) {
      PrintWorksheetLine(QString::fromLatin1(label), *text, {}, {}, {}, false, {});
      leftPrinted = true;
    }
    // This runs for empty contacts too, which keeps column 3 at least a gap beyond column 2 even
    // when no contact is given.
    MaxColumnRight(s.ColumnX(3), *text, s.ColumnX(2));
  }
  const double y1 = s.PrintY;
  // Going back to y0 puts the project lines level with the client; y1 remembers where the left
  // block ended.
  s.PrintY = y0;

  // Right block: the project lines, moved to the left columns when there is no left block.
  s.ColumnX(4) = s.ColumnX(3) + PrintTextWidth(QStringLiteral("ProjectXXX"));
  // The label and line positions shift together, so without client or contacts the project lines
  // use the columns of the reference row.
  const double labelX = leftPrinted ? s.ColumnX(3) : s.ColumnX(1);
  const double lineX = leftPrinted ? s.ColumnX(4) : s.ColumnX(2);
  bool projectPrinted = false;
  for (const QString &line : project) {
    if (line.isEmpty())
      continue;
    if (!projectPrinted)
      PrintText(QStringLiteral("Project"), -1, false, labelX, s.PrintY);
    projectPrinted = true;
    PrintText(line, -1, false, lineX, s.PrintY);
    AdvancePrintLine(1);
  }
  // The larger of the two ends is taken, plus one blank line. If the left block ends at 2.6, the
  // right one at 2.9 and a line is 0.15 high, PrintY becomes 3.05.
  s.PrintY = std::max(y1, s.PrintY) + s.LineHeight;

  // The standard positions of the sections that follow.
  s.ColumnX(3) = s.ColumnX(1) + 3.5;
  s.ColumnX(4) = s.ColumnX(1) + 4.5;
  s.ColumnX(5) = s.ColumnX(1) + 5.5;
  s.ColumnX(6) = s.ColumnX(1) + 6.5;
  s.TextAlign = align;
}

// Prints the project information first, then the construction's element, surfaces and special
// constructions. PrintY and the columns carry over between these parts, so their order matters.
void PrintConstructionInformation(TConstruction *Construction, int HeatFlowType) {
  TPrintState &s = PrintState();
  s.TextAlign = TTextAlign::Left;
  SetPrintFont(PrintFont());
  s.LineHeight = PrintTextHeight("Xy");

  // Company details and badge have fixed places and do not move PrintY, so skipping them in the
  // counting run leaves the page count unaffected.
  if (QelSettings().PrintHeader && !s.CountingOnly) {
    PrintCompanyDetails();
    PrintCompetentMemberBadge();
  }
  const TUSectionsToPrint *sections = SectionsToPrint();
  // A missing section list is treated as having no cover sheet, so the project information is
  // printed here.
  if (!(sections && sections->CoverSheet))
    PrintProjectInformation(1, Construction);

  // PrintProjectInformation leaves its own column positions behind, so the columns are set again
  // for the wider labels of this block.
  s.ColumnX(1) = LeftMarginInches(false);
  s.ColumnX(2) = s.ColumnX(1) + PrintTextWidth(QStringLiteral("External surface emissivityXXX"));
  s.ColumnX(3) = s.ColumnX(2) + PrintTextWidth(QStringLiteral(": UndefinedXXX"));
  s.ColumnX(4) = s.ColumnX(3) + PrintTextWidth(QStringLiteral("External surface emissivityXXX"));
  s.ColumnX(5) = s.ColumnX(4) + 1;
  s.ColumnX(6) = s.ColumnX(5) + 1;
  SetPrintFont(PrintFont());
  s.LineHeight = PrintTextHeight("Xy");
  s.PrintX = LeftMarginInches(false);

  // The check stands this far down so that the header and project information are printed even
  // without a construction.
  if (!Construction)
    return;
  TConstruction &c = *Construction;

  // A negative count moves up the page. With a line height of 0.16 this takes back 0.24 inches of
  // the space above the heading.
  AdvancePrintLine(-1.5);
  PrintSectionHeading(QStringLiteral("Construction Type"));

  // The element and name wrap from the second column.
  s.ColumnX(6) = s.ColumnX(2);
  PrintWorksheetValueLine(
      QStringLiteral("Element"), {}, {}, {}, {},
      Format(": %s - %s", NameOf(UElementTypeNames, c.ConstructionElement), c.ConstructionName),
      true, true, {});
  // Puts back the value from before the wrapped line, one inch to the right of column 5.
  s.ColumnX(6) = s.ColumnX(5) + 1;

  if (c.ConstructionElement == id_UPitchedRoofz ||
      c.ConstructionElement == id_BRE443PitchedRoofInsulationAtRafterFlatCeilingz)
    PrintWorksheetLine(QStringLiteral("Roof pitch"), Format(": %0.1f°", c.RoofPitch), {}, {}, {},
                       false, {});
  PrintWorksheetLine(c.ConstructionDescription, {}, {}, {}, {}, false, {});
  PrintWorksheetLine(QStringLiteral("Internal surface emissivity"),
                     Format(": %s", EmissivityName(c.InternalEmis)),
                     QStringLiteral("External surface emissivity"),
                     Format(": %s", EmissivityName(c.ExternalEmis)), {}, false, {});
  // The building use is left out when FUse2003CondensationMethod is set, even if a text is
  // present.
  if (!c.BuildingUseStr.isEmpty() && !c.FUse2003CondensationMethod)
    PrintWorksheetLine(QStringLiteral("Building use"), Format(": %s", c.BuildingUseStr), {}, {}, {},
                       false, {});

  if (c.ConstructionSteelFrameType == id_ColdOrHybridSteelFrame) {
    // Column 2 becomes a small indent here, because the rows below leave the first label empty and
    // start in the second column.
    s.ColumnX(2) = s.ColumnX(1) + PrintTextWidth(QStringLiteral("XXX"));
    s.ColumnX(3) = s.ColumnX(2) + PrintTextWidth(QStringLiteral("Stud depth, dXXX"));
    s.ColumnX(4) = s.ColumnX(3) + PrintTextWidth(QStringLiteral("not exceeding 50mmXXX"));
    s.ColumnX(5) = s.ColumnX(4) + PrintTextWidth(QStringLiteral("Stud spacing, s (mm)XXX"));
    s.ColumnX(6) = s.ColumnX(5) + PrintTextWidth(QStringLiteral(": 600mmXXX"));
    PrintWorksheetLine(
        QStringLiteral("Light steel-frame construction - Cold frame or Hybrid type:-"), {}, {}, {},
        {}, false, {});
    PrintWorksheetLine({}, QStringLiteral("Stud depth, d"),
                       Format(": %0.1f mm", c.mmConstructionSteelStudDepth),
                       QStringLiteral("Stud spacing, s (mm)"),
                       Format(": %0.1f mm", c.mmConstructionSteelStudSpacing), false, {});
    // The width is used as a flag, not as a measure: 0 prints "not exceeding 50mm" and any other
    // value prints "not exceeding 80mm".
    const QString flange = c.ConstructionSteelFlangeWidth != 0
                               ? QStringLiteral("not exceeding 80mm")
                               : QStringLiteral("not exceeding 50mm");
    PrintWorksheetLine({}, QStringLiteral("Flange width"), Format(": %s", flange),
                       QStringLiteral("p"), Format(": %0.3f", c.LightSteelFrame_p), false, {});
  }

  // A correction other than zero narrows the second column to an indent, and it is left so on
  // return.
  if (c.zgetDeltaUf(c.getUnmodifiedCombinedMethodUvalue(), HeatFlowType) != 0)
    s.ColumnX(2) = s.ColumnX(1) + PrintTextWidth(QStringLiteral("XXX"));

  // Rainscreen cladding is described for walls and floors. The first detail line is printed as it
  // comes, the second just when it has text.
  if ((c.ConstructionElement == id_UWall || c.ConstructionElement == id_UFloor) &&
      c.isRainscreenCladding) {
    PrintWorksheetLine(c.getRainScreenCladdingDetails(1), {}, {}, {}, {}, false, {});
    const QString second = c.getRainScreenCladdingDetails(2);
    if (!second.isEmpty())
      PrintWorksheetLine(second, {}, {}, {}, {}, false, {});
  }
  AdvancePrintLine(1);
}
