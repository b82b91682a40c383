/*
 * Sets up and tears down the application singleton and moves its settings between the ini files,
 * the registry, the credential store and the shared QelSettings() record. Other subsystems are
 * reached through hooks, which have to be installed before Init() because it copies them. Init()
 * prepares the folders, makes the log, runs the start-up checks and then creates the SAP 10
 * objects; Done() releases them through the same hooks. ReadDefaultsFromINI() has to run before
 * anything that relies on configured folders, such as ReadTextFiles(). The test switches are kept
 * apart in Test.ini and are read from disk at every call.
 */
#include "uQelSingle.h"

#include "WyAppVerInfo.h"
#include "uCompanyDetails.h"
#include "uDelphiFormat.h"
#include "uIniFile.h"
#include "uLogEvent.h"
#include "uPlatformFolders.h"
#include "uQEL_SAP10.h"
#include "uQelFilenames.h"
#include "uSecretStore.h"
#include "udmQelLogging.h"
#include "ufrmSeriousError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <exception>

namespace {

// Installed from outside and copied by Init(); an empty entry means that the subsystem is absent,
// and its step is skipped.
TQelSingle::TSubsystemHooks gHooks;
std::function<void(TQelSingle &)> gStartupCheckHook;

// Section names: kSAP2 in the main ini, kMain in Test.ini, kVuvazavi in the registry. Changing one
// cuts the program off from the values already saved.
const QString kSAP2 = QStringLiteral("SAP_2");
const QString kMain = QStringLiteral("Main");
const QString kVuvazavi = QStringLiteral("Vuvazavi");
// Where earlier versions left the assessor password in the clear: the main ini file and the
// per-user settings store.
const QString kClearSecretSection = QStringLiteral("QEL Common");
// The same key name serves the credential store, the ini file and the registry.
const QString kPasswordKey = QString::fromLatin1(SecretKeyAssessorPassword);

// Version data that cannot be read gives an empty string, so the finish entry in Done() is still
// logged.
QString ProgramFileVersion() {
  try {
    const TVersionInfo info(nullptr, ProgramFileName());
    return info.GetByIndex(3);
  } catch (const std::exception &) {
    return QString();
  }
}

// Compares absolute, cleaned paths as text: on Windows "C:/Data/QEL/" equals "c:/data/qel". Links
// are not resolved, so two routes to one folder count as different.
bool SameFolder(const QString &a, const QString &b) {
#ifdef Q_OS_WIN
  const Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
  const Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
  return QDir::cleanPath(QFileInfo(a).absoluteFilePath())
             .compare(QDir::cleanPath(QFileInfo(b).absoluteFilePath()), cs) == 0;
}

// One list row a line, the way the old program's string lists load a file.
void LoadLines(const QString &fileName, QStringList &list) {
  // A file that is missing or cannot be opened leaves the list as it was, while an empty file
  // empties it.
  QFile file(fileName);
  if (!file.exists() || !file.open(QIODevice::ReadOnly))
    return;
  QString text = TMemIniFile::DecodeAnsi(file.readAll());
  // The pairs must go first; replacing single CRs before them would turn each CR LF into two line
  // breaks and add blank rows.
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // Just one final break is dropped, so "A", "B" and a closing line break give two rows, while a
  // blank line before the end stays as a row.
  if (text.endsWith(QLatin1Char('\n')))
    text.chop(1);
  // Splitting an empty text would give one empty row, hence the separate case.
  list = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

// Zero and negative margins count as not set: with a fallback of 40, a stored 0 gives 40 and a
// stored 5 gives 5.
int Margin(const TMemIniFile &ini, const QString &key, int fallback) {
  const int v = ini.ReadInteger(kSAP2, key, fallback);
  return v <= 0 ? fallback : v;
}

// Puts the password into the credential store (an empty one removes it); true when the store
// holds the value given.
bool StorePassword(const QString &password) {
  // Only keeping a password needs the store; the user is told when that fails, not when there
  // is nothing to keep (a first start without a password store says nothing).
  const TSecretResult r =
      password.isEmpty() ? SecretStore().Delete(kPasswordKey) : WriteSecret(kPasswordKey, password);
  // Unavailable alone counts as failure. On true the callers go on to remove the clear copies.
  return r != TSecretResult::Unavailable;
}

// Only once the store holds the password may its clear copies go: else the user would lose it.
// True when the ini changed (it is saved by the caller).
bool RemoveClearPasswords(TMemIniFile &ini) {
  // The registry copy is deleted and flushed right here and does not show in the result. The ini
  // deletion stays in memory until the caller saves the file.
  TRegistryIniFile reg;
  reg.DeleteKey(kClearSecretSection, kPasswordKey);
  reg.Sync();
  if (!ini.ValueExists(kSAP2, kPasswordKey))
    return false;
  ini.DeleteKey(kSAP2, kPasswordKey);
  return true;
}

// A password left in the clear by an earlier version is newer than anything in the store (we
// remove the clear copies whenever we store one), so it wins and is moved into the store.
QString ReadAssessorPassword() {
  // Looks in the registry, then the ini, and in the credential store only when neither has a clear
  // copy. Whatever happens to the move into the store, a clear password that was found is
  // returned, so this run can use it.
  TMemIniFile ini(TQelFilenames::IniFileName());
  QString clear;
  {
    // The block ends this registry object before RemoveClearPasswords() opens its own for writing.
    const TRegistryIniFile reg;
    clear = reg.ReadString(kClearSecretSection, kPasswordKey, QString());
  }
  if (clear.isEmpty())
    clear = ini.ReadString(kSAP2, kPasswordKey, QString());
  if (clear.isEmpty()) {
    QString stored;
    // Any result but Ok, such as a store that is not available, reads as no password.
    return SecretStore().Read(kPasswordKey, stored) == TSecretResult::Ok ? stored : QString();
  }
  // The order matters: the clear copies are touched only after the store has accepted the
  // password. When just the registry held a copy, RemoveClearPasswords() gives false and the ini
  // is not rewritten.
  if (StorePassword(clear) && RemoveClearPasswords(ini)) {
    try {
      ini.UpdateFile();
    } catch (const EIniFileException &) {
      // The store has it; the clear copy goes at the next save or start.
    }
  }
  return clear;
}

} // namespace

// The one settings record of the process, created at first use. It is handed out by reference, so
// a change made anywhere is seen at once, also by the folder functions of TQelFilenames.
TQelSettings &QelSettings() {
  static TQelSettings settings;
  return settings;
}

// Like the settings, each list below is created at first use and shared by reference.
// ReadTextFiles() fills this one, AdvisorsList() and ClientsList().
QStringList &RepresentativesList() {
  static QStringList list;
  return list;
}
QStringList &AdvisorsList() {
  static QStringList list;
  return list;
}
QStringList &ClientsList() {
  static QStringList list;
  return list;
}
QStringList &ProductsList() {
  static QStringList list;
  return list;
}
QStringList &SalesRepsList() {
  static QStringList list;
  return list;
}

// ---------------------------------------------------------------------------------------------

void TQelSingle::SetSubsystemHooks(const TSubsystemHooks &Hooks) {
  // An instance that has run Init() keeps the hooks it copied; a later call here does not reach
  // it.
  gHooks = Hooks;
}
const TQelSingle::TSubsystemHooks &TQelSingle::SubsystemHooks() {
  return gHooks;
}
void TQelSingle::SetStartupCheckHook(std::function<void(TQelSingle &)> Hook) {
  // When set, this replaces RunStartupChecks() in Init(). The hook returns nothing, so Init() does
  // not set FQELErrorsFound from it. An empty function brings the built-in checks back.
  gStartupCheckHook = std::move(Hook);
}

TQelSingle::TQelSingle() = default;
TQelSingle::~TQelSingle() = default;

void TQelSingle::Init() {
  TSingleton::Init();
  // Done() must release each object with the partner of the hook that made it, so the set is fixed
  // here for the life of the instance.
  FHooks = gHooks;

  // The internet check.
  if (FHooks.AcquireCheckForInternet)
    FCheckForInternetSingle = FHooks.AcquireCheckForInternet();

  // Folders and ini paths; a folder that cannot be made is reported by the checks.
  const QString program = ProgramBaseName();
  // For a program named Prog the layout becomes QEL/Prog, QEL/Prog/Logs, QEL/Prog/Prog.ini and
  // QEL/Prog/Test.ini. UseTestPortalFromTestIni() builds the Test.ini path on its own, so both
  // places have to change together.
  FQelIniFileDirectory =
      TQelFilenames::JoinPath(PlatformFolder(TPlatformFolder::CommonAppData), "QEL");
  QDir().mkpath(FQelIniFileDirectory);
  FProgramDataPath = TQelFilenames::JoinPath(FQelIniFileDirectory, program);
  QDir().mkpath(FProgramDataPath);
  FProgramLogsPath = TQelFilenames::JoinPath(FProgramDataPath, "Logs");
  QDir().mkpath(FProgramLogsPath);
  FProgramInifileNameAndPath = TQelFilenames::JoinPath(FProgramDataPath, program + ".ini");
  FTestInifileNameAndPath = TQelFilenames::JoinPath(FProgramDataPath, "Test.ini");
  // Tested once. A Test.ini that the setters below create later does not change this flag.
  FTestIniFileFound = QFileInfo::exists(FTestInifileNameAndPath);

  // The program ini used to live directly in the QEL folder: move it into the program's
  // folder, or drop it when one is there already.
  const QString oldIni = TQelFilenames::JoinPath(FQelIniFileDirectory, program + ".ini");
  if (QFileInfo::exists(oldIni)) {
    // The file in the program's folder wins. QFile::rename does not overwrite an existing file, so
    // the old one has to be removed in this case.
    if (QFileInfo::exists(FProgramInifileNameAndPath))
      QFile::remove(oldIni);
    else
      QFile::rename(oldIni, FProgramInifileNameAndPath);
  }

  // System information and the event log.
  if (FHooks.AcquireSystemInformation)
    FWYSystemInformation = FHooks.AcquireSystemInformation();
  // Made before the start-up checks, so that dmQelLogging() already works for code they call.
  FdmQelLoggingSingle = TSingleton::Create<TdmQelLoggingSingle>();

  // Start-up checks; they take this same instance while Init is still running.
  if (gStartupCheckHook)
    gStartupCheckHook(*this);
  else
    FQELErrorsFound = RunStartupChecks();

  // SAP 10 reference tables: fuels and heating objects.
  if (FHooks.NewFuelList)
    FFuelList = FHooks.NewFuelList();
  // Made after the fuel list and freed before it in Done().
  if (FHooks.NewHeatingObjects)
    FHeatingObjects = FHooks.NewHeatingObjects();

  // The main ini file in the system information.
  if (FWYSystemInformation && FHooks.AddSystemInformationItem) {
    // The entry is added in either case; a missing or empty file just gives it an error text as
    // well.
    const QString ini = TQelFilenames::IniFileName();
    const QFileInfo info(ini);
    const QString error = info.exists() && info.size() > 0
                              ? QString()
                              : QStringLiteral("File \"%1\" not found or zero size.").arg(ini);
    FHooks.AddSystemInformationItem(FWYSystemInformation, QStringLiteral("Ini File"), ini, error);
  }

  // SAP 10 state.
  FQelSAP10 = std::make_unique<TQelSAP10>(QString::fromLatin1(QelProductName));

  // Competent members.
  if (FHooks.NewCompetentMembers)
    FUvalueCompetentMembers =
        FHooks.NewCompetentMembers(TQelFilenames::QelCommonAppDataDirectory());
}

// Each release needs both the object and its hook, and clears the pointer afterwards, so objects
// that Init() did not make are simply passed over. The finish entry comes first, while the log
// singleton is still held.
void TQelSingle::Done() {
  // A run whose checks failed may have no usable log: nothing is written then. What was made
  // is released in both cases.
  // Shutting down: a log that cannot be written has nobody left to tell.
  if (!FQELErrorsFound)
    LogEventQuietly(QStringLiteral("Application Finish"), ProgramFileVersion(), eltInformation);
  if (FCheckForInternetSingle && FHooks.ReleaseCheckForInternet)
    FHooks.ReleaseCheckForInternet(FCheckForInternetSingle);
  FCheckForInternetSingle = nullptr;
  // Heating objects, SAP 10 state and fuel list go in the reverse of the order in which Init()
  // made them.
  if (FHeatingObjects && FHooks.FreeHeatingObjects)
    FHooks.FreeHeatingObjects(FHeatingObjects);
  FHeatingObjects = nullptr;
  FQelSAP10.reset();
  if (FFuelList && FHooks.FreeFuelList)
    FHooks.FreeFuelList(FFuelList);
  FFuelList = nullptr;
  if (FWYSystemInformation && FHooks.ReleaseSystemInformation)
    FHooks.ReleaseSystemInformation(FWYSystemInformation);
  FWYSystemInformation = nullptr;
  // At the registry's final clean-up the log singleton (made after us) may already be gone.
  if (FdmQelLoggingSingle &&
      TSingleton::FindInstance(typeid(TdmQelLoggingSingle)) == FdmQelLoggingSingle)
    FdmQelLoggingSingle->Free();
  // Cleared even when Free() was skipped, so that dmQelLogging() gives null from here on.
  FdmQelLoggingSingle = nullptr;
  if (FUvalueCompetentMembers && FHooks.FreeCompetentMembers)
    FHooks.FreeCompetentMembers(FUvalueCompetentMembers);
  FUvalueCompetentMembers = nullptr;
  // The base class finishes last, as it starts first in Init().
  TSingleton::Done();
}

// Null until Init() has made the log and again after Done(), so callers have to test the result.
TdmQelLogging *TQelSingle::dmQelLogging() const {
  return FdmQelLoggingSingle ? FdmQelLoggingSingle->dmQelLogging() : nullptr;
}

// The singleton is held as an opaque pointer, and only the hook can turn it into the check object.
// Without the object or the hook the result is null.
TCheckForInternet *TQelSingle::CheckForInternet() const {
  if (FCheckForInternetSingle && FHooks.CheckObjectOf)
    return FHooks.CheckObjectOf(FCheckForInternetSingle);
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Test switches

TBreTestMode TQelSingle::GetBreTestMode() const {
  // The file is read anew at each call, so an edit of Test.ini counts without a restart. 1 and 2
  // select a mode; a missing value, 0 or something like 7 means off.
  const int v = TMemIniFile(FTestInifileNameAndPath).ReadInteger(kMain, "BreTestMode", 0);
  return v == 1 ? btmSap_10 : v == 2 ? btmSap_10_3 : btmOff;
}

void TQelSingle::SetBreTestMode(TBreTestMode Value) {
  // The enumerator's number goes into the file, so the enum values have to match the 1 and 2 that
  // GetBreTestMode() tests.
  TIniFile(FTestInifileNameAndPath).WriteInteger(kMain, "BreTestMode", static_cast<int>(Value));
}

bool TQelSingle::SAP_Manual_TestMode() const {
  return TMemIniFile(FTestInifileNameAndPath).ReadBool(kMain, "SAP_Manual_TestMode", false);
}

void TQelSingle::SetSAP_Manual_TestMode(bool Value) {
  TIniFile(FTestInifileNameAndPath).WriteBool(kMain, "SAP_Manual_TestMode", Value);
  // The running settings follow at once: true selects mode 1, so EPCDatabaseName() changes to the
  // UTA file, and false selects mode 0, also when mode 2 was active. The main ini is not written
  // here, so the next ReadDefaultsFromINI() takes the mode from there again.
  QelSettings().SAPManualTestMode = Value;
  QelSettings().EPC_API_Selection = Value ? 1 : 0; // development : live
}

bool TQelSingle::GetUseDevCalcEndpoint() const {
  // The key differs from the method name. Getter and setter have to use the same one, or the
  // switch would always read as false.
  return TMemIniFile(FTestInifileNameAndPath).ReadBool(kMain, "UseDevCalcApi", false);
}

void TQelSingle::SetUseDevCalcEndpoint(bool Value) {
  TIniFile(FTestInifileNameAndPath).WriteBool(kMain, "UseDevCalcApi", Value);
}

bool TQelSingle::UseTestPortal() const {
  return TMemIniFile(FTestInifileNameAndPath).ReadBool(kMain, "UseTestPortal", false);
}

void TQelSingle::SetUseTestPortal(bool Value) {
  TIniFile(FTestInifileNameAndPath).WriteBool(kMain, "UseTestPortal", Value);
}

// Works out the path itself instead of using FTestInifileNameAndPath, so the answer does not
// depend on Init() having run.
bool TQelSingle::UseTestPortalFromTestIni() {
  const QString qel =
      TQelFilenames::JoinPath(PlatformFolder(TPlatformFolder::CommonAppData), "QEL");
  const QString testIni =
      TQelFilenames::JoinPath(TQelFilenames::JoinPath(qel, ProgramBaseName()), "Test.ini");
  return TMemIniFile(testIni).ReadBool(kMain, "UseTestPortal", false);
}

// ---------------------------------------------------------------------------------------------
// Settings

void TQelSingle::ReadAssessorInformationFromINI() {
  const TMemIniFile ini(TQelFilenames::IniFileName());
  TAssessorRecord &a = QelSettings().Assessor;
  // Default for both policy dates: without a stored value they read as today.
  const QDateTime now = QDateTime::currentDateTime();
  const auto str = [&](const char *key, const QString &def = QString()) {
    return ini.ReadString(kSAP2, QString::fromLatin1(key), def);
  };
  QelSettings().AssessorCountry = ini.ReadInteger(kSAP2, "AssessorCountry", 0);
  a.AssessorInsurancePolicyEffectiveDate =
      QDateTimeToDateTime(ini.ReadDate(kSAP2, "AssessorInsurancePolicyEffectiveDate", now));
  a.AssessorInsurancePolicyExpiryDate =
      QDateTimeToDateTime(ini.ReadDate(kSAP2, "AssessorInsurancePolicyExpiryDate", now));
  a.zAssessorInsurancePolicyPIlimit = str("AssessorInsurancePolicyPIlimit");
  a.zAssessorInsuranceCompany = str("AssessorInsuranceCompany");
  a.zAssessorInsurancePolicyNumber = str("AssessorInsurancePolicyNumber");
  // The comparison below ignores blanks around the name. The new name lives in memory until
  // WriteAssessorInformationToINI() saves it.
  a.AssessorSchemeName = str("AssessorSchemeName");
  // The scheme was renamed.
  if (a.AssessorSchemeName.trimmed() == QLatin1String("EPC Solutions"))
    a.AssessorSchemeName = QStringLiteral("ECMK Ltd");
  // The key is spelled this way in the saved files and in WriteAssessorInformationToINI();
  // correcting it in one place would lose the stored number.
  a.AssessorAccreditationNumber = str("AssessorAccrediationNumber");
  a.AssessorPrefix = str("AssessorPrefix");
  a.AssessorFirstName = str("AssessorFirstName");
  a.AssessorLastName = str("AssessorLastName");
  a.AssessorSuffix = str("AssessorSuffix");
  a.AssessorQualifications = str("AssessorQualifications");
  a.AssessorStatus = str("AssessorStatus");
  a.AssessorCertificationDate = str("AssessorCertificationDate");
  a.AssessorSpecialism = str("AssessorSpecialism");
  a.AssessorRegistered_Name = str("AssessorRegistered_Name");
  a.AssessorCompanyName = str("AssessorCompanyName", QStringLiteral("Veltrane"));
  // The scheme's office address is not known to us: left empty rather than made up.
  a.AssessorCompanyAddress1 = str("AssessorCompanyAddress1");
  a.AssessorCompanyAddress2 = str("AssessorCompanyAddress2");
  a.AssessorCompanyAddress3 = str("AssessorCompanyAddress3");
  a.AssessorCompanyAddress4 = str("AssessorCompanyAddress4");
  a.AssessorCompanyPostcode = str("AssessorCompanyPostcode");
  a.AssessorCompanyPhone = str("AssessorCompanyPhone");
  a.AssessorCompanyFax = str("AssessorCompanyFax", QStringLiteral("999999999999"));
  a.AssessorCompanyEmail = str("AssessorCompanyEmail");
  a.AssessorCompanyURL = str("AssessorCompanyURL");
  a.DefaultAssessorCompanyRelatedPartDisclosure = str("AssessorCompanyRelatedPartDisclosure");
  a.zAssessorUsername = str("AssessorUsername");
  // This opens the ini file a second time and may rewrite it to drop a clear copy. The object used
  // here is const and never saved, so it cannot bring the old line back.
  a.zAssessorPassword = ReadAssessorPassword();
  a.AssessorCompanyID = str("AssessorCompanyID");
}

// Loads the existing file, replaces the assessor values in memory and saves once at the end, so
// other keys are kept. An emptied password field deletes the stored password too, because
// StorePassword() treats an empty value as a removal.
void TQelSingle::WriteAssessorInformationToINI() {
  TMemIniFile ini(TQelFilenames::IniFileName());
  const TAssessorRecord &a = QelSettings().Assessor;
  // Keys and fields have to pair up exactly as in ReadAssessorInformationFromINI(), or a value
  // would not come back after a restart.
  const auto put = [&](const char *key, const QString &value) {
    ini.WriteString(kSAP2, QString::fromLatin1(key), value);
  };
  ini.WriteInteger(kSAP2, "AssessorCountry", QelSettings().AssessorCountry);
  ini.WriteDate(kSAP2, "AssessorInsurancePolicyEffectiveDate",
                DateTimeToQDateTime(a.AssessorInsurancePolicyEffectiveDate));
  ini.WriteDate(kSAP2, "AssessorInsurancePolicyExpiryDate",
                DateTimeToQDateTime(a.AssessorInsurancePolicyExpiryDate));
  put("AssessorInsurancePolicyPIlimit", a.zAssessorInsurancePolicyPIlimit);
  put("AssessorInsuranceCompany", a.zAssessorInsuranceCompany);
  put("AssessorInsurancePolicyNumber", a.zAssessorInsurancePolicyNumber);
  put("AssessorSchemeName", a.AssessorSchemeName);
  put("AssessorAccrediationNumber", a.AssessorAccreditationNumber);
  put("AssessorPrefix", a.AssessorPrefix);
  put("AssessorFirstName", a.AssessorFirstName);
  put("AssessorLastName", a.AssessorLastName);
  put("AssessorSuffix", a.AssessorSuffix);
  put("AssessorQualifications", a.AssessorQualifications);
  put("AssessorStatus", a.AssessorStatus);
  put("AssessorCertificationDate", a.AssessorCertificationDate);
  put("AssessorSpecialism", a.AssessorSpecialism);
  put("AssessorRegistered_Name", a.AssessorRegistered_Name);
  put("AssessorCompanyName", a.AssessorCompanyName);
  put("AssessorCompanyAddress1", a.AssessorCompanyAddress1);
  put("AssessorCompanyAddress2", a.AssessorCompanyAddress2);
  put("AssessorCompanyAddress3", a.AssessorCompanyAddress3);
  put("AssessorCompanyAddress4", a.AssessorCompanyAddress4);
  put("AssessorCompanyPostcode", a.AssessorCompanyPostcode);
  put("AssessorCompanyPhone", a.AssessorCompanyPhone);
  put("AssessorCompanyFax", a.AssessorCompanyFax);
  put("AssessorCompanyEmail", a.AssessorCompanyEmail);
  put("AssessorCompanyURL", a.AssessorCompanyURL);
  put("AssessorCompanyRelatedPartDisclosure", a.DefaultAssessorCompanyRelatedPartDisclosure);
  put("AssessorUsername", a.zAssessorUsername);
  // The password goes to the credential store only. When the store cannot take it, it is kept
  // for this run, and a clear copy of an earlier version stays where it is.
  if (StorePassword(a.zAssessorPassword))
    RemoveClearPasswords(ini);
  put("AssessorCompanyID", a.AssessorCompanyID);
  // This one save also carries the removal of the clear password. If it throws, the exception
  // reaches the caller, and by then the credential store has already been updated.
  ini.UpdateFile();
}

void TQelSingle::ReadDefaultsFromINI() {
  const TMemIniFile ini(TQelFilenames::IniFileName());
  // Gets the ini that is already loaded, so the identity details and the settings below come from
  // the same state of the file.
  TReadIdentityDetails::Read(ini);

  TQelSettings &s = QelSettings();
  // The default has no preset in these helpers, so each setting below has to name its own.
  const auto str = [&](const char *key, const QString &def) {
    return ini.ReadString(kSAP2, QString::fromLatin1(key), def);
  };
  const auto num = [&](const char *key, int def) {
    return ini.ReadInteger(kSAP2, QString::fromLatin1(key), def);
  };
  const auto flag = [&](const char *key, bool def) {
    return ini.ReadBool(kSAP2, QString::fromLatin1(key), def);
  };
  // Default for the user data and EPC database folders. An entry that is present but blank is
  // caught later by FolderSetting() in TQelFilenames.
  const QString common = TQelFilenames::QelCommonAppDataDirectory();

  s.UserDateSourceFolderUserDefined = str("UserDateSourceFolderUserDefined", common);
  s.Country = num("Country", 0);
  // Margins go through Margin() and not num(), so a stored 0 falls back to the default.
  s.MarginLmm = Margin(ini, "MarginLmm", 15);
  s.MarginRmm = Margin(ini, "MarginRmm", 15);
  s.MarginTmm = Margin(ini, "MarginTmm", 40);
  s.MarginTPage2mm = Margin(ini, "MarginTPage2mm", 15);
  s.MarginBmm = Margin(ini, "MarginBmm", 30);
  s.StartupFolder = str("StartupFolder", QString());
  s.SigFileName = str("SigFileName", QString());
  s.mmSigTop = num("mmSigTop", 20);
  s.mmSigLeft = num("mmSigLeft", 20);
  s.mmSigWidth = num("mmSigWidth", 65);
  s.JRdirect = str("JRdirect", QStringLiteral("C:\\"));
  s.EPCDatabasePath = str("EPCDatabasePath", common);
  // Empty on purpose, unlike the two folders above: SharedDirectory() then follows the user data
  // folder, wherever that is set to.
  s.SharedFileDirect = str("SharedFileDirect", QString());
  s.UvalueFilePath = str("UvalueFilePath", QStringLiteral("C:\\"));
  s.ResultsAlwaysOnTop = flag("ResultsAlwaysOnTop", false);
  s.GraphAlwaysOnTop = flag("GraphAlwaysOnTop", false);
  s.ResultsVisible = flag("ResultsVisible", false);
  s.GraphVisible = flag("GraphVisible", false);
  s.makeBackupsOfProjectFiles = flag("makeBackupsOfProjectFiles", true);
  s.PrintHeader = flag("PrintHeader", false);
  s.OmitFilenameOnPrintout = flag("OmitFilenameOnPrintout", false);
  s.OmitDateOnPrintout = flag("OmitDateOnPrintout", false);
  s.IsPennock = flag("IsPennock", false);
  s.IsML = flag("IsML", false);
  s.PrintWatermark = flag("PrintWatermark", false);
  s.PrintUvalueTableRowShading = flag("PrintUvalueTableRowShading", false);
  s.AddSpaceBetweenValueAndUnit = flag("AddSpaceBetweenValueAndUnit", false);
  s.PrintCombinedUvalueTo2DPs = flag("PrintCombinedUvalueTo2DPs", false);
  s.DefaultSolarPannelsOvershading = num("DefaultSolarPannelsOvershading", 2);
  s.DefaultOverheatingWindowOpening = num("DefaultOverheatingWindowOpening", -1);
  s.DefaultWindTurbineTerrainType = num("DefaultWindTurbineTerrainType", -1);
  s.PrintUvalueDisclaimer = flag("PrintUvalueDisclaimer", false);
  s.SetAllToZero = flag("SetAllToZero", false);
  s.GlobalRoundDownThermalResistance = flag("GlobalRoundDownThermalResistance", true);
  s.OpenDestinationFolderAfterPrintToPDF = flag("OpenDestinationFolderAfterPrintToPDF", true);
  s.FaceName = str("FaceName", QStringLiteral("Arial"));
  s.FaceSize = num("FaceSize", 10);
  s.DontShowProportionalUvalue = flag("DontShowProportionalUvalue", true);
  s.OnlyShowMyDB = flag("OnlyShowMyDB", false);
  s.SortOnShortCode = flag("SortOnShortCode", false);
  s.PrintUvalueConstructionTotalThickness = flag("PrintUvalueConstructionTotalThickness", true);
  // Read as text and parsed here, so an entry such as "abc" gives 1.15 instead of an error.
  double screed = 1.15;
  if (!TMemIniFile::TryParseFloat(str("DefaultScreedConductivity", QStringLiteral("1.15")), screed))
    screed = 1.15;
  s.DefaultScreedConductivity = screed;
  s.DefaultProtocolOrganiser = str("DefaultProtocolOrganiser", QString());
  s.DefaultMembershipNumber = str("DefaultMembershipNumber", QString());
  // Only the three lodgement modes exist; anything else is taken as live.
  const int api = num("EPC_API_Selection", 0);
  // A stored 2 stays 2, while 3 or -1 becomes 0. EPCDatabaseName() picks the database file by this
  // number.
  s.EPC_API_Selection = api >= 0 && api <= 2 ? api : 0;
  s.FastenersTo2007_6946 = flag("FastenersTo2007_6946", true);
  s.OmitSAPWorksheetBoxNumbers = flag("OmitSAPWorksheetBoxNumbers", false);
  s.ShowAllZonesInternalConditions = flag("ShowAllZonesInternalConditions", false);
  s.ShowGenericProductDataForAllRegions = flag("ShowGenericProductDataForAllRegions", false);
  s.NewElementAreasAreGross = flag("NewElementAreasAreGross", false);
}

// Fills the settings that are kept in the registry rather than in the main ini. It only reads, and
// a missing value takes the default given beside it.
void TQelSingle::ReadRegIninFile() {
  const TRegistryIniFile reg;
  TQelSettings &s = QelSettings();
  const auto real = [&](const char *key, double def) {
    return reg.ReadFloat(kVuvazavi, QString::fromLatin1(key), def);
  };
  s.CSHAssessorName = reg.ReadString(kVuvazavi, "CSHAssessorName", QString());
  s.CSHAssessorNumber = reg.ReadString(kVuvazavi, "CSHAssessorNumber", QString());
  s.TwoDirectionTreatment = reg.ReadInteger(kVuvazavi, "TwoDirectionTreatment", 1);
  s.TIMSAFileName = reg.ReadString(kVuvazavi, "TIMSAFileName", QString());
  s.mmTIMSATop = reg.ReadInteger(kVuvazavi, "mmTIMSATop", 10);
  s.mmTIMSALeft = reg.ReadInteger(kVuvazavi, "mmTIMSALeft", 10);
  s.mmTIMSAWidth = reg.ReadInteger(kVuvazavi, "mmTIMSAWidth", 20);
  // The odd spellings here and below are the names under which the values are stored; a corrected
  // key would no longer find them.
  s.DefualtToPrintTIMSALogo = reg.ReadBool(kVuvazavi, "DefualtToPrintTIMSALogo", false);
  s.DefaultUvalueRegionID = reg.ReadInteger(kVuvazavi, "DefaultUvalueRegionID", 0);
  s.Default_r_FeedinTarrif = real("Default_r_FeedinTarrif", 43.3);
  s.Default_r_UnitElectrictyCost = real("Default_r_UnitElectrictyCost", 11.46);
  s.Default_r_UnitSoldBackElectrictyCost = real("Default_r_UnitSoldBackElectrictyCost", 3.1);
  s.Default_r_BeteForHome = real("Default_r_BeteForHome", 50);
  s.Default_r_AssesmentPeriodYears = real("Default_r_AssesmentPeriodYears", 25);
  s.Default_r_RPI = real("Default_r_RPI", 4);
  s.Default_r_AnnualEnergyInflation = real("Default_r_AnnualEnergyInflation", 9);
  s.Default_r_Year30PanelDegredationPercent = real("Default_r_Year30PanelDegredationPercent", 20);
  s.Default_r_SystemLossPercent = real("Default_r_SystemLossPercent", 20);
  s.Default_r_PercentGenerationExported = real("Default_r_PercentGenerationExported", 50);
}

// Needs the folder settings from ReadDefaultsFromINI(), or the lists would be sought in the wrong
// folder. A file that is missing leaves its list unchanged.
void TQelSingle::ReadTextFiles() {
  LoadLines(TQelFilenames::SalesRepsFileName(), RepresentativesList());
  LoadLines(TQelFilenames::AdvisorsFileName(), AdvisorsList());
  LoadLines(TQelFilenames::ClientsFileName(), ClientsList());
}

// Gives a user data folder of its own a copy of pcdb10.dat from the common data folder.
void TQelSingle::CheckUserDirectoryForSAP10Files() {
  const QString common = TQelFilenames::QelCommonAppDataDirectory();
  const QString user = TQelFilenames::UserDataDirectory();
  // With one folder for both, source and target would be the same file.
  if (SameFolder(user, common))
    return;
  const QString target = TQelFilenames::JoinPath(user, "pcdb10.dat");
  // An existing copy is kept as it is, even when the common one is newer.
  if (QFileInfo::exists(target))
    return;
  const QString source = TQelFilenames::JoinPath(common, "pcdb10.dat");
  QFile file(source);
  // The copy also fails when the source or the user folder does not exist, as QFile::copy creates
  // no folders. The caller has to handle the exception, whose text names both paths and the
  // reason.
  if (!file.copy(target))
    throw EInOutError(QStringLiteral("Cannot copy \"%1\" to \"%2\": %3")
                          .arg(source, target, file.errorString())
                          .toStdString());
}
