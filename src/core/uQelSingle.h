#pragma once
// The application singleton: the program's folders and ini paths, the test switches of the
// test ini file, the event log, the SAP 10 state object and the reference tables; and the
// program-wide settings read from the main ini file and the registry at start-up.
//
// The reference tables, the internet check, the system information and the competent-members
// data belong to other subsystems, which register how to make and free them
// (TQelSingle::SetSubsystemHooks); until they do, those members stay null.

#include "uAssessorRecord.h"
#include "uExceptions.h"
#include "uSingle.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>

class TdmQelLogging;
class TdmQelLoggingSingle;
class TQelSAP10;
class TSap10FuelList;
class TSAP10HeatingObjects;
class TCheckForInternetSingle;
class TCheckForInternet;
class TWYSystemInformation;
class TdmUvalueCompetentMembers;
class TMemIniFile;

enum TBreTestMode : std::uint8_t { btmOff = 0, btmSap_10 = 1, btmSap_10_3 = 2 };

// Program-wide settings, named by their keys. Read once at start-up; dialogs change them in
// memory and write them back. Folder settings left empty mean the common data folder.
struct TQelSettings {
  // Main ini file, section "SAP_2".
  QString UserDateSourceFolderUserDefined;
  int Country = 0;
  int MarginLmm = 15;
  int MarginRmm = 15;
  int MarginTmm = 40;
  int MarginTPage2mm = 15;
  int MarginBmm = 30;
  QString StartupFolder;
  QString SigFileName;
  int mmSigTop = 20;
  int mmSigLeft = 20;
  int mmSigWidth = 65;
  QString JRdirect = QStringLiteral("C:\\");
  QString EPCDatabasePath;
  QString SharedFileDirect;
  QString UvalueFilePath = QStringLiteral("C:\\");
  bool ResultsAlwaysOnTop = false;
  bool GraphAlwaysOnTop = false;
  bool ResultsVisible = false;
  bool GraphVisible = false;
  // Read and kept for the ini file; the project writer's rotating backups replace its ".BAK".
  bool makeBackupsOfProjectFiles = true;
  bool PrintHeader = false;
  bool OmitFilenameOnPrintout = false;
  bool OmitDateOnPrintout = false;
  bool IsPennock = false;
  bool IsML = false;
  bool PrintWatermark = false;
  bool PrintUvalueTableRowShading = false;
  bool AddSpaceBetweenValueAndUnit = false;
  bool PrintCombinedUvalueTo2DPs = false;
  int DefaultSolarPannelsOvershading = 2;
  int DefaultOverheatingWindowOpening = -1;
  int DefaultWindTurbineTerrainType = -1;
  bool PrintUvalueDisclaimer = false;
  bool SetAllToZero = false;
  bool GlobalRoundDownThermalResistance = true;
  bool OpenDestinationFolderAfterPrintToPDF = true;
  QString FaceName = QStringLiteral("Arial");
  int FaceSize = 10;
  bool DontShowProportionalUvalue = true;
  bool OnlyShowMyDB = false;
  bool SortOnShortCode = false;
  bool PrintUvalueConstructionTotalThickness = true;
  double DefaultScreedConductivity = 1.15; // [W/mK], stored as text
  QString DefaultProtocolOrganiser;
  QString DefaultMembershipNumber;
  int EPC_API_Selection = 0; // TEPC_API_Selection: 0 live, 1 development, 2 training
  bool FastenersTo2007_6946 = true;
  bool OmitSAPWorksheetBoxNumbers = false;
  bool ShowAllZonesInternalConditions = false;
  bool ShowGenericProductDataForAllRegions = false;
  bool NewElementAreasAreGross = false;

  // Registry, subkey "Vuvazavi".
  QString CSHAssessorName;
  QString CSHAssessorNumber;
  int TwoDirectionTreatment = 1;
  QString TIMSAFileName;
  int mmTIMSATop = 10;
  int mmTIMSALeft = 10;
  int mmTIMSAWidth = 20;
  bool DefualtToPrintTIMSALogo = false;
  int DefaultUvalueRegionID = 0;
  double Default_r_FeedinTarrif = 43.3;
  double Default_r_UnitElectrictyCost = 11.46;
  double Default_r_UnitSoldBackElectrictyCost = 3.1;
  double Default_r_BeteForHome = 50;
  double Default_r_AssesmentPeriodYears = 25;
  double Default_r_RPI = 4;
  double Default_r_AnnualEnergyInflation = 9;
  double Default_r_Year30PanelDegredationPercent = 20;
  double Default_r_SystemLossPercent = 20;
  double Default_r_PercentGenerationExported = 50;

  // Not stored: the SAP manual-test-mode flag, off at start.
  bool SAPManualTestMode = false;

  // The assessor, from "SAP_2".
  TAssessorRecord Assessor;
  int AssessorCountry = 0;
};

TQelSettings &QelSettings();

// The process-wide text lists of the details dialogs; ReadTextFiles fills the first three.
QStringList &RepresentativesList(); // "SalesReps.TXT"
QStringList &AdvisorsList();        // "Advisors.TXT"
QStringList &ClientsList();         // "Clients.TXT"
QStringList &ProductsList();
QStringList &SalesRepsList();

// The product name of the program's version resource; names the SAP 10 state's registry key.
inline constexpr const char *QelProductName = "QEL Vuvazavi 10";

class TQelSingle : public TSingleton {
  friend class TSingleton;

public:
  // How the other subsystems make and free what the singleton holds for them. Every entry may
  // be left empty; the member then stays null.
  struct TSubsystemHooks {
    // Internet check singleton (taken in Init, released in Done) and its check object.
    std::function<TCheckForInternetSingle *()> AcquireCheckForInternet;
    std::function<void(TCheckForInternetSingle *)> ReleaseCheckForInternet;
    std::function<TCheckForInternet *(TCheckForInternetSingle *)> CheckObjectOf;
    // System-information singleton and the "Ini File" item added to it.
    std::function<TWYSystemInformation *()> AcquireSystemInformation;
    std::function<void(TWYSystemInformation *)> ReleaseSystemInformation;
    std::function<void(TWYSystemInformation *, const QString &Name, const QString &Value,
                       const QString &ErrorText)>
        AddSystemInformationItem;
    // SAP 10 reference tables (the heating tables filled from their text file).
    std::function<TSap10FuelList *()> NewFuelList;
    std::function<void(TSap10FuelList *)> FreeFuelList;
    std::function<TSAP10HeatingObjects *()> NewHeatingObjects;
    std::function<void(TSAP10HeatingObjects *)> FreeHeatingObjects;
    // Competent-members data module for the common data folder.
    std::function<TdmUvalueCompetentMembers *(const QString &CommonDataFolder)> NewCompetentMembers;
    std::function<void(TdmUvalueCompetentMembers *)> FreeCompetentMembers;
  };
  // Takes effect at the next Init.
  static void SetSubsystemHooks(const TSubsystemHooks &Hooks);
  static const TSubsystemHooks &SubsystemHooks();
  // Replaces the start-up checks run by Init (RunStartupChecks); the hook reports through
  // SetQELErrorsFound. An empty hook goes back to RunStartupChecks.
  static void SetStartupCheckHook(std::function<void(TQelSingle &)> Hook);

  // Settings readers and the assessor writer, called by the main window right after it has
  // obtained the singleton, in this order.
  void ReadAssessorInformationFromINI();
  void WriteAssessorInformationToINI();
  void ReadDefaultsFromINI();
  void ReadRegIninFile();
  void ReadTextFiles();
  // Copies "pcdb10.dat" into the user data folder when it is not the common data folder and
  // lacks one; raises EInOutError when the copy fails.
  void CheckUserDirectoryForSAP10Files();

  // Test switches of the test ini file, section "Main", read and written at every access.
  TBreTestMode BreTestMode() const { return GetBreTestMode(); }
  TBreTestMode GetBreTestMode() const;
  void SetBreTestMode(TBreTestMode Value);
  bool SAP_Manual_TestMode() const;
  void SetSAP_Manual_TestMode(bool Value);
  bool UseDevCalcEndpoint() const { return GetUseDevCalcEndpoint(); }
  bool GetUseDevCalcEndpoint() const;
  void SetUseDevCalcEndpoint(bool Value);
  bool UseTestPortal() const;
  void SetUseTestPortal(bool Value);
  // The same "UseTestPortal" switch without the singleton.
  static bool UseTestPortalFromTestIni();

  const QString &QelIniFileDirectory() const { return FQelIniFileDirectory; }
  TQelSAP10 *QelSAP10() const { return FQelSAP10.get(); }
  TdmQelLogging *dmQelLogging() const;
  TCheckForInternet *CheckForInternet() const;
  const QString &ProgramDataPath() const { return FProgramDataPath; }
  const QString &ProgramLogsPath() const { return FProgramLogsPath; }
  const QString &ProgramInifileNameAndPath() const { return FProgramInifileNameAndPath; }
  TWYSystemInformation *WYSystemInformation() const { return FWYSystemInformation; }
  TSap10FuelList *FuelList() const { return FFuelList; }
  TSAP10HeatingObjects *HeatingObjects() const { return FHeatingObjects; }
  bool QELErrorsFound() const { return FQELErrorsFound; }
  void SetQELErrorsFound(bool Value) { FQELErrorsFound = Value; }
  const QString &TestInifileNameAndPath() const { return FTestInifileNameAndPath; }
  bool TestIniFileFound() const { return FTestIniFileFound; }
  TdmUvalueCompetentMembers *UvalueCompetentMembers() const { return FUvalueCompetentMembers; }

protected:
  TQelSingle();
  ~TQelSingle() override;
  void Init() override;
  void Done() override;

private:
  QString FProgramLogsPath;
  std::unique_ptr<TQelSAP10> FQelSAP10;
  TWYSystemInformation *FWYSystemInformation = nullptr;
  TSap10FuelList *FFuelList = nullptr; // owned, freed through the hooks
  QString FQelIniFileDirectory;
  QString FProgramInifileNameAndPath;
  QString FTestInifileNameAndPath;
  TdmQelLoggingSingle *FdmQelLoggingSingle = nullptr;
  QString FProgramDataPath;
  TSAP10HeatingObjects *FHeatingObjects = nullptr; // owned, freed through the hooks
  bool FTestIniFileFound = false;
  TCheckForInternetSingle *FCheckForInternetSingle = nullptr;
  bool FQELErrorsFound = false;
  TdmUvalueCompetentMembers *FUvalueCompetentMembers = nullptr; // owned, freed through the hooks
  TSubsystemHooks FHooks; // those in force when Init ran, so Done frees with the same ones
};
