// The SAP 2005 print's checklist and input data pages take their lines from the dwelling's
// listings. Kept apart from the main window: the listing lines and the print name their font
// styles alike.

#include "uMainWindowSap2005Lines.h"

#include "uBuilding.h"
#include "uReportLines.h"
#include "uSap2005Print.h"

namespace {

unsigned StyleBits(TFontStyles Style) {
  return static_cast<unsigned>(Style);
}

} // namespace

void RegisterSap2005PrintLines() {
  SetSap2005ReportLineSources(
      [](TSAP_V98_Dwelling &Dwelling, int Section, std::vector<TSap2005ReportRow> &Rows) {
        TCheckListLines lines;
        Dwelling.getCheckListSectionLines(Section, lines);
        for (int i = 0; i < lines.Count(); ++i) {
          const TCheckListLine &l = *lines.Objects(i);
          Rows.push_back(
              {{l.Col0Text, l.Col1Text, l.Col2Text, l.Col3Text, l.Col4Text, l.Col5Text},
               {StyleBits(l.Col0Style), StyleBits(l.Col1Style), StyleBits(l.Col2Style),
                StyleBits(l.Col3Style), StyleBits(l.Col4Style), StyleBits(l.Col5Style)}});
        }
      },
      [](TSAP_V98_Dwelling &Dwelling, std::vector<TSap2005ReportRow> &Rows) {
        TInputDataLines lines;
        Dwelling.getInputDataLines(lines);
        for (int i = 0; i < lines.Count(); ++i) {
          const TInputDataLine &l = *lines.Objects(i);
          Rows.push_back({{l.Col0Text, l.Col1Text, l.Col2Text, l.Col3Text, {}, {}}, {}});
        }
      });
}

void UnregisterSap2005PrintLines() {
  SetSap2005ReportLineSources({}, {});
}
