#pragma once
// The validation of a SAP 10 dwelling: the process-wide list of findings (missing data and
// implausible values), grouped by the editor page they belong to. A caller assigns the
// dwelling, calls Validate and reads the sections; Validate first runs the pre-calculation
// that fills the summary values the checks read, and ends by sending
// TAnomaliesUpDatedMessage.
//
// Invariant: in every section PassMark - PassCount equals the number of its items. A passed
// discrepancy check counts towards its section, a passed anomaly check leaves no trace.

#include "uAnomalyItem.h"
#include "uSap10PreCalculation.h"
#include "uSingle.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class TCalcItem;
class TQelSingle;
class TSAP_10_Dwelling;

// Display name of a section ("Dwelling information" ...) and its enumeration name
// ("id_DwellingInfoDlg" ...); empty outside the enumeration.
QString AnomalySectionName(TAnomalySectionType Section);
QString AnomalySectionEnumName(TAnomalySectionType Section);

// The patterns of the checks (a search anywhere in the text unless anchored).
namespace AnomalyPatterns {
inline constexpr const char *CertificateNumber = "[A-Z/_]{4}[0-9]{6}";
inline constexpr const char *Telephone = "[0-9-.)(+ ]+";
inline constexpr const char *Email = R"(\A\b[A-Z0-9._%+-]+@[A-Z0-9.-]+\.[A-Z]{2,}\b\z)";
inline constexpr const char *Postcode = "[A-Z]{1,2}[0-9R][0-9A-Z]? [0-9][A-Z]{2}";
inline constexpr const char *ReportReference = "[0-9]{4}-[0-9]{4}-[0-9]{4}-[0-9]{4}-[0-9]{4}";
inline constexpr const char *WebAddress =
    R"(\b(?:(?:https?|ftp|file)://|www\.|ftp\.)[-A-Z0-9+&@#/%=~_|$?!:,.]*[A-Z0-9+&@#/%=~_|$])";

bool IsPhone(const QString &Text);            // single-line search
bool IsEmail(const QString &Text);            // case-insensitive whole-text match
bool HasPostcode(const QString &Text);        // case-insensitive search
bool HasReportReference(const QString &Text); // case-insensitive search
bool HasWebAddress(const QString &Text);      // case-insensitive search
bool HasCertificateNumber(const QString &Text, bool CaseInsensitive);
} // namespace AnomalyPatterns

// What the validation needs from the layers above the data model. Each hook may be empty:
// the validation then has nothing to read (no stored result, no construction) and goes on.
struct TAnomaliesSeams {
  // The result XML text kept in a dwelling's calculation record, and its clearing.
  std::function<QString(const TCalcItem *)> CalcResults;
  std::function<void(TCalcItem *)> ClearCalcResults;
  // The U-value a project construction gives an element linked to it: recalculated and
  // rounded half up to 2 decimals [W/m2K]; false when the project has no such construction.
  std::function<bool(const QString &UvalueFileName, double &Uvalue)> ConstructionUvalue;
  // The diagnostic message viewer.
  std::function<void(const QString &Text)> DiagnosticMessage;
};
TAnomaliesSeams &AnomaliesSeams();

class TAnomalySection {
public:
  explicit TAnomalySection(TAnomalySectionType aSection) : FSection(aSection) {}

  TAnomalySectionType Section() const { return FSection; }
  const TAnomalyItems &Anomalies() const { return FAnomalies; }
  int PassCount() const { return FPassCount; }
  int PassMark() const { return FPassMark; }
  QString SectionName() const { return AnomalySectionName(FSection); }
  // 2 complete (green), 1 with findings (orange), 0 nothing checked but incomplete (red).
  int SectionCompleteStatus() const;

private:
  friend class TAnomaliesSingle;
  TAnomalySectionType FSection;
  TAnomalyItems FAnomalies;
  int FPassCount = 0;
  int FPassMark = 0;
};

class TAnomaliesSingle : public TSingleton {
  friend class TSingleton;

public:
  // Records one anomaly check: a failure adds an item and raises PassMark. Returns IsOK.
  bool AddAnomaly(TAnomalySectionType aSection, bool IsOK, const QString &Description,
                  TAnomalyKey aAnomalyKey = akNone);
  // Records one discrepancy check: raises PassMark, and PassCount or adds an item. Returns
  // IsOK.
  bool AddDiscrepancy(TAnomalySectionType aSection, bool IsOK, const QString &Description,
                      TAnomalyKey aAnomalyKey = akNone);
  // Frees every section and its items; the catalogue stays.
  void Clear();
  // One validation run of SAP_10_Dwelling. An exception of a check (a malformed result
  // document) ends the run there and reaches the caller; the notification is then not sent.
  void Validate();
  void NotifyWatchers();

  // The section of that type, made empty and appended when missing. Never null.
  TAnomalySection *GetAnomolySection(TAnomalySectionType aSection);
  int GetSectionCount(TAnomalySectionType aSection);
  QString GetSectionName(TAnomalySectionType aSection) const {
    return AnomalySectionName(aSection);
  }
  int GetAnomaliesCount() const;
  int AnomaliesCount() const { return GetAnomaliesCount(); }

  int getNumberOfStories() const;
  bool isSingleStorey() const { return getNumberOfStories() < 2; }
  // Also the photovoltaic electricity of the SAP 2009/2012 worksheet.
  static double getEnergyProducedOrSavedByDwelling(double PhotovoltaicsPeakkW, double HBoxes5,
                                                   double HBoxes6, double SystemLossPercent);

  void LoadErrorMessageList();
  void SaveErrorMessageList() const;

  const std::vector<std::unique_ptr<TAnomalySection>> &AnomalyGroups() const {
    return FAnomalyGroups;
  }
  // Sorted, without duplicates: "<section enumeration name>,<message>" of every check made.
  const QStringList &ListErrormessages() const { return FListErrormessages; }
  const QString &QelErrormessagesListFilename() const { return FQelErrormessagesListFilename; }
  void SetQelErrormessagesListFilename(const QString &Value) {
    FQelErrormessagesListFilename = Value;
  }

  // Not owned.
  TSAP_10_Dwelling *SAP_10_Dwelling() const { return FSAP_10_Dwelling; }
  void SetSAP_10_Dwelling(TSAP_10_Dwelling *Value) { FSAP_10_Dwelling = Value; }

  // The working fields of the pre-calculation; they keep their values between runs.
  TSap10PreCalcWork &PreCalcWork() { return FPreCalcWork; }

protected:
  TAnomaliesSingle() = default;
  void Init() override;
  void Done() override;

private:
  void AddToCatalogue(TAnomalySectionType aSection, const QString &Description);
  void ClearCatalogue();

  // The steps of a run, in the order Validate calls them.
  void CheckDwellingInformationDimensionsAndVentilation(); // client, dimensions, ventilation
  void CheckFabricAndGlazing();                            // fabric and glazing
  void CheckHeatingHotWaterAndRenewables();
  void CheckOpeningTypeData();
  void CheckSecondMainHeatingSystem();
  void CheckAssessorCompanyAndInsurance();
  void CheckNamesOfOpeningTypesAndElements();
  void CheckFloorsAndStoreyAreas();
  void CheckHydroInput();
  void CheckBatteryCapacity();
  void CheckCommunityHeatSourceFuels();
  void CheckAssessorCertificateNumber();
  void CheckSap10_3();

  std::vector<std::unique_ptr<TAnomalySection>> FAnomalyGroups;
  QString FQelErrormessagesListFilename;
  TSAP_10_Dwelling *FSAP_10_Dwelling = nullptr;
  QStringList FListErrormessages;
  // By section, the message texts whose line FListErrormessages already holds (as it is or in
  // another case).
  std::array<QSet<QString>, std::size_t(id_Assessment) + 1> FCatalogued;
  TQelSingle *FQelSingle = nullptr;
  TSap10PreCalcWork FPreCalcWork;
};
