/*
 * Gathers facts about the program, the machine and the user into a list of items with a name, a
 * value and an error. Init loads the version information that Refresh needs for its first rows,
 * and Refresh rebuilds the list in a fixed order. Printers, screen size and product databases come
 * from the functions of one shared TSystemInformationSources; where a function is empty, a
 * fallback text is used. RegisterSystemInformationHooks lets TQelSingle acquire, extend and
 * release the singleton through function hooks.
 */
#include "WYSystemInformation.h"

#include "WyAppVerInfo.h"
#include "uDelphiFormat.h"
#include "uPlatformFolders.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"

#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QHostInfo>
#include <QLocale>
#include <QStorageInfo>
#include <QSysInfo>

namespace {

// One set for the whole program, made at first use, so it can be filled before a
// TWYSystemInformation exists.
TSystemInformationSources &Sources() {
  static TSystemInformationSources sources;
  return sources;
}

QString NotAvailable() {
  return QString::fromLatin1(SystemInfoNotAvailable);
}

// The drive the Windows program reports is C:; elsewhere the root volume stands in for it.
QString SystemDriveRoot() {
#ifdef Q_OS_WIN
  return QStringLiteral("C:/");
#else
  return QStorageInfo::root().rootPath();
#endif
}

} // namespace

// Turns a paper code into a name. A custom size is held in tenths of a millimetre and cut to whole
// ones: 2100 by 2970 gives "Custom (210 x 297 mm)", and a width of 2159 gives 215.
QString PaperNameOfDeviceMode(const TPrinterDeviceMode &DeviceMode) {
  if (!DeviceMode.Present || !DeviceMode.HasPaperSize)
    return QStringLiteral("Unknown");
  switch (DeviceMode.PaperSize) {
  case 256:
    if (DeviceMode.PaperWidth <= 0 || DeviceMode.PaperLength <= 0)
      return QStringLiteral("Custom");
    return Format(QStringLiteral("Custom (%d x %d mm)"), DeviceMode.PaperWidth / 10,
                  DeviceMode.PaperLength / 10);
  case 1:
    return QStringLiteral("Letter");
  case 5:
    return QStringLiteral("Legal");
  case 7:
    return QStringLiteral("Executive");
  case 8:
    return QStringLiteral("A3");
  case 9:
    return QStringLiteral("A4");
  case 11:
    return QStringLiteral("A5");
  // An unlisted code is reported by its number, so 13 gives "Unknown (13)"; plain "Unknown" means
  // that no paper size was given.
  default:
    return QStringLiteral("Unknown (%1)").arg(DeviceMode.PaperSize);
  }
}

// Replaces the whole set, so a function left empty in Sources_ also removes the one set before.
// Items already gathered do not change until the next Refresh.
void SetSystemInformationSources(const TSystemInformationSources &Sources_) {
  Sources() = Sources_;
}

const TSystemInformationSources &SystemInformationSources() {
  return Sources();
}

TWYSystemInformation::TWYSystemInformation() = default;
TWYSystemInformation::~TWYSystemInformation() = default;

// The start time is the moment of this call. The list stays empty until Refresh or AddItem fills
// it.
void TWYSystemInformation::Init() {
  TSingleton::Init();
  FApplicationStartDateTime = QDateTime::currentDateTime();
  FItems.clear();
  FWYAppVerInfo = std::make_unique<TVersionInfo>(nullptr, ProgramFileName(), ProgramVersionBlock());
}

// Releases the items and version information before the base class is shut down, the reverse of
// the order in Init.
void TWYSystemInformation::Done() {
  FItems.clear();
  FWYAppVerInfo.reset();
  TSingleton::Done();
}

// The item's constructor takes the error before the value, the reverse of the parameters here.
// Names are not compared, so adding one twice gives two items.
void TWYSystemInformation::AddItem(const QString &Item, const QString &Value,
                                   const QString &Error) {
  FItems.push_back(std::make_unique<TWYSystemInf>(Item, Error, Value));
}

QString TWYSystemInformation::GetComputerNetName() const {
  return ComputerName().left(256);
}

// False only when the machine has no host name. When the lookup fails or finds no IPv4 address the
// result is still true, with HostName set and IPAddress empty.
bool TWYSystemInformation::GetIPFromHost(QString &HostName, QString &IPAddress,
                                         QString &ErrorText) const {
  HostName.clear();
  IPAddress.clear();
  ErrorText.clear();
  const QString name = QHostInfo::localHostName().left(100);
  if (name.isEmpty())
    return false;
  HostName = name;
  // This lookup blocks until it is answered, so a slow name service delays Refresh as well.
  const QHostInfo info = QHostInfo::fromName(name);
  if (info.error() == QHostInfo::NoError) {
    for (const QHostAddress &a : info.addresses()) {
      // The first IPv4 address is taken, so a machine with several adapters shows one of them;
      // IPv6 addresses are passed over.
      if (a.protocol() == QAbstractSocket::IPv4Protocol) {
        IPAddress = a.toString();
        break;
      }
    }
  }
  return true;
}

// The workgroup is a Windows network-management fact with no portable source.
QString TWYSystemInformation::GetWorkgroupName() const {
  return NotAvailable();
}

QString TWYSystemInformation::GetDefaultPaperName() const {
  const auto &s = Sources();
  if (!s.DefaultPrinterDeviceMode)
    return QStringLiteral("Unknown");
  return PaperNameOfDeviceMode(s.DefaultPrinterDeviceMode());
}

// USERNAME is the Windows variable and USER the usual one on Unix-like systems; USERNAME wins when
// both are set. The result is empty when neither is.
QString TWYSystemInformation::LoggedOnUserName() {
  QString user = qEnvironmentVariable("USERNAME");
  if (user.isEmpty())
    user = qEnvironmentVariable("USER");
  return user;
}

// Clears the list first, so items added from outside through AddItem are lost and have to be added
// again afterwards.
void TWYSystemInformation::Refresh() {
  FItems.clear();
  const auto &s = Sources();

  // Before Init and after Done there is no version information, and both values are empty.
  AddItem(QStringLiteral("Product"), FWYAppVerInfo ? FWYAppVerInfo->GetByIndex(8) : QString());
  AddItem(QStringLiteral("Version"), FWYAppVerInfo ? FWYAppVerInfo->GetByIndex(3) : QString());
  AddItem(QStringLiteral("Logged on user"), LoggedOnUserName());

  QString host, ip, error;
  GetIPFromHost(host, ip, error);
  if (!error.isEmpty()) {
    AddItem(QStringLiteral("IP Adress"), error, QStringLiteral("Error getting IP Adress"));
  } else {
    AddItem(QStringLiteral("Host Name"), host);
    AddItem(QStringLiteral("IP Address"), ip);
  }

  AddItem(QStringLiteral("Domain/Workgroup"), GetWorkgroupName());
  AddItem(QStringLiteral("Operating System"), QSysInfo::prettyProductName());
  const QLocale::Territory territory = QLocale::system().territory();
  // AnyTerritory means that the system locale names no country, so there is no region to show.
  AddItem(QStringLiteral("Regional Setting"), territory == QLocale::AnyTerritory
                                                  ? NotAvailable()
                                                  : QLocale::territoryToString(territory));
  // Physical memory has no portable source in Qt or the standard library.
  AddItem(QStringLiteral("Total memory"), NotAvailable());
  AddItem(QStringLiteral("Free memory"), NotAvailable());

  int width = 0, height = 0;
  // A source that returns false is treated like a missing one; the two numbers are used only after
  // it returns true.
  if (s.ScreenResolution && s.ScreenResolution(width, height))
    AddItem(QStringLiteral("Screen Resolution"), QStringLiteral("%1 x %2").arg(width).arg(height));
  else
    AddItem(QStringLiteral("Screen Resolution"), NotAvailable());

  const QString drive = SystemDriveRoot();
  const QStorageInfo storage(drive);
  // Sizes are in binary megabytes without decimals: 536870912000 bytes are shown as 512000 MB,
  // apart from any digit grouping.
  const double mb = 1024.0 * 1024.0;
  if (storage.isValid() && storage.isReady()) {
    AddItem(QStringLiteral("Disk Size (%1)").arg(drive),
            Format(QStringLiteral("%.0n MB"), double(storage.bytesTotal()) / mb));
    // bytesAvailable is what the current user may still use, which can be less than the free space
    // of the volume.
    AddItem(QStringLiteral("Free Disk Space (%1)").arg(drive),
            Format(QStringLiteral("%.0n MB"), double(storage.bytesAvailable()) / mb));
  } else {
    AddItem(QStringLiteral("Disk Size (%1)").arg(drive), NotAvailable());
    AddItem(QStringLiteral("Free Disk Space (%1)").arg(drive), NotAvailable());
  }

  AddItem(QStringLiteral("Working Directory"), QDir::toNativeSeparators(QDir::currentPath()));
  AddItem(QStringLiteral("Launch Directory"), TQelFilenames::ProgramDirectory());
  AddItem(QStringLiteral("User Directory"), TQelFilenames::UserDataDirectory());

  // A missing source counts as having no printers, and the default printer and its paper are then
  // not asked for.
  if (!s.HasPrinters || !s.HasPrinters()) {
    AddItem(QStringLiteral("No Printers configured"), QString());
  } else {
    AddItem(QStringLiteral("Default Printer"),
            s.DefaultPrinterName ? s.DefaultPrinterName() : QString());
    AddItem(QStringLiteral("Default Paper Name"), GetDefaultPaperName());
  }

  AddItem(QStringLiteral("Ini File"), TQelFilenames::IniFileName());
  AddItem(QStringLiteral("Qel Common App Data Directory"),
          TQelFilenames::QelCommonAppDataDirectory());

  const QString cmFile =
      TQelFilenames::JoinPath(TQelFilenames::QelCommonAppDataDirectory(), "UCM.sqlite");
  // The path is listed in both cases, so that a missing file still shows where it was looked for.
  if (QFileInfo::exists(cmFile))
    AddItem(QStringLiteral("U-value CM File"), cmFile);
  else
    AddItem(QStringLiteral("U-Value CM File"), cmFile, QStringLiteral("Not Found"));

  // One item a file, named without its directory. An invalid revision date leaves its part of the
  // value empty. A source that returns no files adds nothing, while a missing source adds the "not
  // available" item.
  if (s.ProductDatabaseFiles) {
    for (const TProductDatabaseFileInfo &f : s.ProductDatabaseFiles())
      AddItem(QFileInfo(f.FileName).fileName(),
              Format(QStringLiteral("%s %s"), f.RevisionNo,
                     f.RevisionDate.isValid() ? DateToStr(QDateTimeToDateTime(f.RevisionDate))
                                              : QString()));
  } else {
    AddItem(QStringLiteral("Product database files"), NotAvailable());
  }
}

void RegisterSystemInformationHooks() {
  // Starts from the hooks already set and changes three of them, so that those of other subsystems
  // survive; an empty struct would erase them.
  TQelSingle::TSubsystemHooks hooks = TQelSingle::SubsystemHooks();
  hooks.AcquireSystemInformation = [] { return TSingleton::Create<TWYSystemInformation>(); };
  // Info is only compared with the registered instance before it is used, so a pointer to an
  // instance already freed is never followed.
  hooks.ReleaseSystemInformation = [](TWYSystemInformation *Info) {
    // At the registry's final clean-up the instance may already be gone.
    if (Info && TSingleton::FindInstance(typeid(TWYSystemInformation)) == Info)
      Info->Free();
  };
  // Without an instance the item is dropped silently.
  hooks.AddSystemInformationItem = [](TWYSystemInformation *Info, const QString &Name,
                                      const QString &Value, const QString &ErrorText) {
    if (Info)
      Info->AddItem(Name, Value, ErrorText);
  };
  TQelSingle::SetSubsystemHooks(hooks);
}
