/*
 * Validates a SAP 10 dwelling and keeps the findings by section, together with a catalogue of the
 * texts of all checks made. Validate clears the old findings, runs the pre-calculation and the hot
 * water descriptions, then the check steps, and last tells the watchers. The checks report through
 * AddAnomaly and AddDiscrepancy, which create a section when it is first needed and keep its pass
 * counts. The catalogue outlives the runs: it is held sorted without regard to case and can be
 * loaded from and saved to a text file.
 */
#include "uAnomaliesSingle.h"

#include "uBuilding.h"
#include "uMessages.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"
#include "uSap10HotWaterDescription.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <array>

namespace {

// EnumName goes into the catalogue lines, so changing one would no longer match the lines of a
// saved file; DisplayName is the readable title.
struct TSectionNames {
  const char *EnumName;
  const char *DisplayName;
};
// Indexed by the value of TAnomalySectionType, so a new section needs its row at the same
// position.
constexpr std::array<TSectionNames, 13> SectionNames{{
    {"id_None", "None"},
    {"id_DwellingInfoDlg", "Dwelling information"},
    {"id_DlgDimensions", "Dwelling dimensions"},
    {"id_DlgRoofWallFloor", "Walls, roofs & floors"},
    {"id_DlgOpeningTypes", "Opening types"},
    {"id_DlgGlazing", "Windows, doors & rooflights"},
    {"id_DlgVentilation", "Ventilation"},
    {"id_DlgPrimeHeating", "Primary heating system"},
    {"id_DlgSecondHeating", "Secondary heating system"},
    {"id_DlgHotWater", "Water heating"},
    {"id_DlgOverheating", "Summer overheating"},
    {"id_DlgAltTechnologies", "Photovoltaic & Alternative Technologies"},
    {"id_Assessment", "Assessment"},
}};

// A pattern compiled, JIT included, when the static holding it is first initialised (which C++
// guards against a second thread); searches then only read it, from any thread.
QRegularExpression Compiled(const char *Pattern, QRegularExpression::PatternOptions Options) {
  QRegularExpression re(QString::fromLatin1(Pattern), Options);
  re.optimize();
  return re;
}

bool Found(const QRegularExpression &Re, const QString &Text) {
  return Re.match(Text).hasMatch();
}

} // namespace

QString AnomalySectionName(TAnomalySectionType Section) {
  // The unsigned conversion turns a negative value into a very large one, so a single comparison
  // rejects both ends of the range.
  const auto i = std::size_t(Section);
  return i < SectionNames.size() ? QString::fromLatin1(SectionNames[i].DisplayName) : QString();
}

QString AnomalySectionEnumName(TAnomalySectionType Section) {
  const auto i = std::size_t(Section);
  return i < SectionNames.size() ? QString::fromLatin1(SectionNames[i].EnumName) : QString();
}

namespace AnomalyPatterns {
bool IsPhone(const QString &Text) {
  static const QRegularExpression re =
      Compiled(Telephone, QRegularExpression::DotMatchesEverythingOption);
  return Found(re, Text);
}
// The pattern is anchored at both ends, so an address with a space before or after it does not
// match.
bool IsEmail(const QString &Text) {
  static const QRegularExpression re = Compiled(Email, QRegularExpression::CaseInsensitiveOption);
  return Found(re, Text);
}
bool HasPostcode(const QString &Text) {
  static const QRegularExpression re =
      Compiled(Postcode, QRegularExpression::CaseInsensitiveOption);
  return Found(re, Text);
}
bool HasReportReference(const QString &Text) {
  static const QRegularExpression re =
      Compiled(ReportReference, QRegularExpression::CaseInsensitiveOption);
  return Found(re, Text);
}
bool HasWebAddress(const QString &Text) {
  static const QRegularExpression re =
      Compiled(WebAddress, QRegularExpression::CaseInsensitiveOption);
  return Found(re, Text);
}
// Case sensitivity is fixed when a pattern is compiled, hence two compiled forms of the same
// pattern.
bool HasCertificateNumber(const QString &Text, bool CaseInsensitive) {
  static const QRegularExpression exact =
      Compiled(CertificateNumber, QRegularExpression::NoPatternOption);
  static const QRegularExpression anyCase =
      Compiled(CertificateNumber, QRegularExpression::CaseInsensitiveOption);
  return Found(CaseInsensitive ? anyCase : exact, Text);
}
} // namespace AnomalyPatterns

// One set of hooks for the whole process, created on the first call; the hooks are empty until
// assigned, so callers test them before use.
TAnomaliesSeams &AnomaliesSeams() {
  static TAnomaliesSeams seams;
  return seams;
}

// Three passes against a mark of 4 give 1. A section in which nothing was recorded has 0 against 0
// and so counts as complete.
int TAnomalySection::SectionCompleteStatus() const {
  if (FPassCount >= FPassMark)
    return 2;
  return FPassMark >= 1 ? 1 : 0;
}

void TAnomaliesSingle::Init() {
  TSingleton::Init();
  FQelSingle = TSingleton::Create<TQelSingle>();
  FAnomalyGroups.clear();
  ClearCatalogue();
  FQelErrormessagesListFilename = TQelFilenames::ErrorMessagesListFileName();
}

// Undoes Init in reverse, with the base class last. The dwelling is not owned, so its pointer is
// dropped without freeing it.
void TAnomaliesSingle::Done() {
  FAnomalyGroups.clear();
  ClearCatalogue();
  FSAP_10_Dwelling = nullptr;
  if (FQelSingle) {
    FQelSingle->Free();
    FQelSingle = nullptr;
  }
  TSingleton::Done();
}

// The list and the text sets are emptied together: a text left in a set would make AddToCatalogue
// skip a line that the list no longer holds.
void TAnomaliesSingle::ClearCatalogue() {
  FListErrormessages.clear();
  for (auto &texts : FCatalogued)
    texts.clear();
}

void TAnomaliesSingle::AddToCatalogue(TAnomalySectionType aSection, const QString &Description) {
  // Every run makes the same checks again: a check already in the catalogue is found by its
  // text alone, without building its line or searching the sorted list.
  const auto i = std::size_t(aSection);
  if (i < FCatalogued.size() && FCatalogued[i].contains(Description))
    return;
  // The text is remembered even if its line proves to be in the list already, for example from the
  // loaded file, so the next run takes the short way out above.
  if (i < FCatalogued.size())
    FCatalogued[i].insert(Description);
  const QString line = AnomalySectionEnumName(aSection) + ',' + Description;
  // sorted and without duplicates, compared as the catalogue file is: ignoring case
  const auto at = std::lower_bound(
      FListErrormessages.begin(), FListErrormessages.end(), line,
      [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  // The search gives the first line not less than the new one, so an equal line can only be here;
  // otherwise this is the place that keeps the list sorted.
  if (at != FListErrormessages.end() && at->compare(line, Qt::CaseInsensitive) == 0)
    return;
  FListErrormessages.insert(at, line);
}

bool TAnomaliesSingle::AddAnomaly(TAnomalySectionType aSection, bool IsOK,
                                  const QString &Description, TAnomalyKey aAnomalyKey) {
  // Catalogued before the result is looked at, so passed checks are listed as well.
  AddToCatalogue(aSection, Description);
  if (IsOK)
    return IsOK;
  TAnomalySection *section = GetAnomolySection(aSection);
  section->FAnomalies.push_back(
      std::make_unique<TAnomalyItem>(aSection, Description, atAnomoly, aAnomalyKey));
  // The mark rises without a pass, which keeps PassMark - PassCount equal to the number of items.
  ++section->FPassMark;
  return IsOK;
}

bool TAnomaliesSingle::AddDiscrepancy(TAnomalySectionType aSection, bool IsOK,
                                      const QString &Description, TAnomalyKey aAnomalyKey) {
  AddToCatalogue(aSection, Description);
  TAnomalySection *section = GetAnomolySection(aSection);
  // The mark rises whatever the result: five checks with two failures give a mark of 5, a count of
  // 3 and two items.
  ++section->FPassMark;
  if (IsOK)
    ++section->FPassCount;
  else
    section->FAnomalies.push_back(
        std::make_unique<TAnomalyItem>(aSection, Description, atDiscrepancy, aAnomalyKey));
  return IsOK;
}

// Destroys the sections, so pointers and references to them or their items must not be used
// afterwards.
void TAnomaliesSingle::Clear() {
  FAnomalyGroups.clear();
}

// Sections stand in the order in which they were first asked for. They are held by pointer, so a
// returned address stays valid when the list grows, until Clear.
TAnomalySection *TAnomaliesSingle::GetAnomolySection(TAnomalySectionType aSection) {
  for (const auto &section : FAnomalyGroups)
    if (section->Section() == aSection)
      return section.get();
  FAnomalyGroups.push_back(std::make_unique<TAnomalySection>(aSection));
  return FAnomalyGroups.back().get();
}

// Asking for the count of a missing section adds an empty one, which then appears in
// AnomalyGroups.
int TAnomaliesSingle::GetSectionCount(TAnomalySectionType aSection) {
  return int(GetAnomolySection(aSection)->Anomalies().size());
}

int TAnomaliesSingle::GetAnomaliesCount() const {
  int count = 0;
  for (const auto &section : FAnomalyGroups)
    count += int(section->Anomalies().size());
  return count;
}

// The lowest storey is counted without looking at its area, and the extra storey area adds one
// whatever its size. First and second floors with an extra storey give 4; without a dwelling the
// answer is 1.
int TAnomaliesSingle::getNumberOfStories() const {
  if (!FSAP_10_Dwelling)
    return 1;
  const TSAP_Data &d = *FSAP_10_Dwelling->SAP_Data();
  int stories = 1;
  for (int level = 5; level <= 7; ++level) // first, second and third floors
    if (d.zFloorAreaV98[level] > 0)
      ++stories;
  if (FSAP_10_Dwelling->getAR(AR_ExtraStoreyFloorArea) > 0)
    ++stories;
  return stories;
}

// The loss is a percentage: 4 kW with factors 1000 and 0.8 and a loss of 20 gives 0.8 x 4 x 1000 x
// 0.8 = 2560.
double TAnomaliesSingle::getEnergyProducedOrSavedByDwelling(double PhotovoltaicsPeakkW,
                                                            double HBoxes5, double HBoxes6,
                                                            double SystemLossPercent) {
  return (100 - SystemLossPercent) / 100 * PhotovoltaicsPeakkW * HBoxes5 * HBoxes6;
}

void TAnomaliesSingle::LoadErrorMessageList() {
  QFile file(FQelErrormessagesListFilename);
  if (!QFileInfo::exists(FQelErrormessagesListFilename) || !file.open(QIODevice::ReadOnly))
    return;
  QTextStream in(&file);
  // Cleared only once the file is open, so a missing or unreadable file leaves the present
  // catalogue as it was.
  ClearCatalogue();
  while (!in.atEnd()) {
    const QString line = in.readLine();
    if (line.isEmpty())
      continue;
    // Each line is put in its sorted place, so the file may be in any order and hold duplicates.
    // The comparison must stay the same as in AddToCatalogue, whose search relies on this order.
    const auto at = std::lower_bound(
        FListErrormessages.begin(), FListErrormessages.end(), line,
        [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    if (at == FListErrormessages.end() || at->compare(line, Qt::CaseInsensitive) != 0)
      FListErrormessages.insert(at, line);
  }
}

void TAnomaliesSingle::SaveErrorMessageList() const {
  QFile file(FQelErrormessagesListFilename);
  // Replaces the whole file. It is not opened in text mode, so the line ends are written exactly
  // as given below.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return;
  QTextStream out(&file);
  for (const QString &line : FListErrormessages)
    out << line << "\r\n";
}

void TAnomaliesSingle::NotifyWatchers() {
  TMessageManager::DefaultManager().SendMessage(TAnomaliesUpDatedMessage());
}

void TAnomaliesSingle::Validate() {
  // Without a dwelling the findings of the last run stay as they are and no notification is sent.
  if (!FSAP_10_Dwelling) {
    if (const auto &show = AnomaliesSeams().DiagnosticMessage)
      show("FSAP_10_Dwelling not assigned in TAnomaliesSingle.Validate");
    return;
  }
  // Must come before the checks, or each run would add its findings to those of the run before.
  Clear();
  RunSap10PreCalculation(*this, *FSAP_10_Dwelling);
  CalcSap10WaterHeatingDescriptionAndStars(*FSAP_10_Dwelling);
  CheckDwellingInformationDimensionsAndVentilation();
  CheckFabricAndGlazing();
  CheckHeatingHotWaterAndRenewables();
  CheckOpeningTypeData();
  CheckSecondMainHeatingSystem();
  CheckAssessorCompanyAndInsurance();
  CheckNamesOfOpeningTypesAndElements();
  CheckFloorsAndStoreyAreas();
  CheckHydroInput();
  CheckBatteryCapacity();
  CheckCommunityHeatSourceFuels();
  CheckAssessorCertificateNumber();
  // These checks apply to version 10.3 alone; other versions skip them.
  if (FSAP_10_Dwelling->SAP_10_Data()->SAP10_Version == SAP_10_3)
    CheckSap10_3();
  // Sent last, so that watchers reading the sections find the finished results.
  NotifyWatchers();
}
