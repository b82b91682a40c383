#pragma once
// Facts about the machine and the installation for support: the rows of the system-information
// window, and the host, computer and paper names other code asks for. Facts that only the GUI
// can read (screen, printers) and the product database files come from sources the owning
// layers register; without a source the row says "not available".

#include "uSingle.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TVersionInfo;

// Text of a fact that has no source on this platform.
inline constexpr const char *SystemInfoNotAvailable = "not available";

// One row: title, value, and an error text when the fact could not be found.
class TWYSystemInf {
public:
  TWYSystemInf(const QString &Item, const QString &Error, const QString &Value)
      : FError(Error), FItem(Item), FValue(Value) {}
  const QString &Error() const { return FError; }
  const QString &Item() const { return FItem; }
  const QString &Value() const { return FValue; }

private:
  QString FError;
  QString FItem;
  QString FValue;
};

// What the current printer's settings state about its paper (sizes as the printer driver
// numbers them: 256 user-defined, 1 Letter, 5 Legal, 7 Executive, 8 A3, 9 A4, 11 A5).
struct TPrinterDeviceMode {
  bool Present = false;      // the printer has settings at all
  bool HasPaperSize = false; // they state a paper size
  int PaperSize = 0;
  int PaperWidth = 0;  // [0.1 mm]
  int PaperLength = 0; // [0.1 mm]
};

// "Custom (%d x %d mm)", "A4", "Unknown (%d)", "Unknown" ... for a device mode.
QString PaperNameOfDeviceMode(const TPrinterDeviceMode &DeviceMode);

// One loaded product database file as the product databases report it.
struct TProductDatabaseFileInfo {
  QString FileName; // full file name
  QString RevisionNo;
  QDateTime RevisionDate;
};

// Sources of the facts this library cannot read itself. Each may be left empty.
struct TSystemInformationSources {
  // Primary screen size in pixels; false when there is no screen.
  std::function<bool(int &Width, int &Height)> ScreenResolution;
  // Whether any printer is installed.
  std::function<bool()> HasPrinters;
  // Name and paper settings of the current printer.
  std::function<QString()> DefaultPrinterName;
  std::function<TPrinterDeviceMode()> DefaultPrinterDeviceMode;
  // The five product database files (boiler, 2005 boiler, PCDB 2009, 2012, SAP 10).
  std::function<std::vector<TProductDatabaseFileInfo>()> ProductDatabaseFiles;
};
void SetSystemInformationSources(const TSystemInformationSources &Sources);
const TSystemInformationSources &SystemInformationSources();

class TWYSystemInformation : public TSingleton {
  friend class TSingleton;

public:
  // Clears the rows and gathers them again; never raises for a fact it cannot read.
  void Refresh();
  // Appends one row (the application singleton adds its ini file this way).
  void AddItem(const QString &Item, const QString &Value, const QString &Error = QString());
  const std::vector<std::unique_ptr<TWYSystemInf>> &Items() const { return FItems; }

  // The computer's network name (at most 256 characters); empty when unknown.
  QString GetComputerNetName() const;
  // The host name and its first IPv4 address in dotted form (empty when the name does not
  // resolve). False with an error text when the host name cannot be read.
  bool GetIPFromHost(QString &HostName, QString &IPAddress, QString &ErrorText) const;
  // Workgroup or domain of the machine.
  QString GetWorkgroupName() const;
  // Paper of the current printer, from its device mode.
  QString GetDefaultPaperName() const;
  // The logged-on user's name.
  static QString LoggedOnUserName();

  const QDateTime &ApplicationStartDateTime() const { return FApplicationStartDateTime; }
  TVersionInfo *WYAppVerInfo() const { return FWYAppVerInfo.get(); }

protected:
  TWYSystemInformation();
  ~TWYSystemInformation() override;
  void Init() override;
  void Done() override;

private:
  QDateTime FApplicationStartDateTime;
  std::vector<std::unique_ptr<TWYSystemInf>> FItems;
  std::unique_ptr<TVersionInfo> FWYAppVerInfo;
};

// Lets the application singleton hold the system information and add its ini row. Call once
// at start-up, before the application singleton is first made.
void RegisterSystemInformationHooks();
