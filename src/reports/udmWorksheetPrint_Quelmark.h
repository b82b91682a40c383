#pragma once
// One SAP worksheet of the remote service's worksheet JSON as a printable worksheet. For a
// worksheet kind and an identity, SetupReportData fills four tables of a private in-memory
// SQLite database (Header, DataLines, Headings, CompanyDetails), rewriting the service's lines
// into blank-padded columns; the worksheet layout (uWorksheetReportLayout.h) prints them through
// the band printer. Several worksheets print one after the other into one document
// (PrintCombined) and export as PDF through the shared export.
//
// Each instance has its own uniquely named connection, so two instances never share rows. SQL
// is built from the fixed table and column names only; every value is a bound parameter.
//
// GUI thread only. The JSON tree (Item) and the dwelling are not owned; set them again whenever
// they are replaced.

#include "uBandReport.h"
#include "uReportTables.h"

#include <QSqlDatabase>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

class QIODevice;
class TJSONItem;
class TSAP_10_Dwelling;

enum TWorksheetType : std::uint8_t {
  wtDER,
  wtTER,
  wtTER_1,
  wtTER_2,
  wtDFEE,
  wtTFEE,
  wtDSHD,
  wtISHD,
  wtISHD_1,
  wtISHD_2,
  wtEnergyRatings,
  wtImprovedEnergyRatings,
  wtCostEmissionAndEnergy,
  wtImprovedCostEmissionAndEnergy,
};
inline constexpr int WorksheetTypeCount = 14;

// The JSON member of a kind ("TER_1") and the caption of its selection box ("TER 1").
const char *WorksheetJsonMember(TWorksheetType Type);
const char *WorksheetCheckCaption(TWorksheetType Type);

// A worksheet module's failure that reaches the caller: a missing section or "Details".
class EWorksheetPrint : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// What a print of several worksheets takes from the selection form: the identity (0 none,
// n set n) and the kinds whose boxes are enabled and checked.
struct TWorksheetSelection {
  int CompanyIndex = 0;
  std::array<bool, WorksheetTypeCount> Chosen{};
};

// Shows prepared pages in the report preview window; the report windows' library registers it.
using TReportPreviewHook =
    std::function<void(const TPreparedReport &Report, const QString &Caption)>;
TReportPreviewHook &ReportPreviewHook();

class TdmWorksheetPrint_Quelmark {
public:
  TdmWorksheetPrint_Quelmark();
  ~TdmWorksheetPrint_Quelmark();
  TdmWorksheetPrint_Quelmark(const TdmWorksheetPrint_Quelmark &) = delete;
  TdmWorksheetPrint_Quelmark &operator=(const TdmWorksheetPrint_Quelmark &) = delete;

  TJSONItem *Item() const { return FItem; }
  void SetItem(TJSONItem *Value);
  // The dwelling the worksheet JSON was calculated for, handed in by the caller; null prints the
  // service's own address, types and ventilation lines.
  TSAP_10_Dwelling *Dwelling() const { return FDwelling; }
  void SetDwelling(TSAP_10_Dwelling *Value) { FDwelling = Value; }

  // Finds the kind's worksheet under Item; when missing and asked, tells the user
  // "Cannot find %s element".
  bool GetRootFromJson(TWorksheetType aType, bool ShowErrorMessage);
  // Fills the four tables for the kind and identity (0 none, 1 to 20 the identity sets).
  // Raises EWorksheetPrint "can't find element %s" for a missing section (the tables keep what
  // was added before it).
  void SetupReportData(TWorksheetType aType, int aCompanyIndex);
  // SetupReportData, then prepares the worksheet alone (the embedded preview shows it).
  void Print(TWorksheetType aType, int aCompanyIndex);
  // Prepares the worksheet whose tables are filled (pages replace the prepared ones).
  void PrintReport();
  // Prepares every chosen kind into one document, in kind order. Without a file name the pages
  // go to the report preview; with one they are exported to it (nothing is written when no
  // kind was chosen). Returns the number of worksheets prepared.
  int PrintCombined(const TWorksheetSelection &Selection, const QString &aFileName);
  // SetupReportData, then the worksheet as PDF into aStream.
  bool PrintToStream(TWorksheetType aType, QIODevice &aStream, int aCompanyIndex);

  // The pages last prepared.
  const TPreparedReport &Prepared() const { return FPrepared; }
  // The four tables as the band printer reads them.
  TReportData ReportData() const;
  // The logo file of the identity set up last; empty when none or missing.
  const QString &LogoFileName() const { return FLogoFileName; }
  QSqlDatabase Database() const;

private:
  void CreateReportTables();
  void SetupHeader();
  void SetupCompanyDetails(int aCompanyIndex);
  TJSONItem *Section(const QString &Name) const;
  TJSONItem *Details(TJSONItem &Section, const QString &Name) const;
  void AddDataLine(const QString &Section, const QString &Title, const QString &BoxNo,
                   const QString &Value);
  void AddHeading(const QString &Value, const QString &Section);
  void AddSectionLines(const QString &Code, TJSONItem &Section, bool FromSecond);
  void AddVentilationLines(TJSONItem &Section);
  void AddVentilationLinesFromDwelling(TJSONItem &Section, const TSAP_10_Dwelling &Dwelling);
  void AddHeatLossDetails(TJSONItem &Details);
  void AddSolarGainsDetails(TJSONItem &Details);
  void AddEnergyFactorLines(const QString &Code, TJSONItem &Section);
  void MoveMonthlyVentilationLines();
  void MoveVentilationLossLines();
  void MoveLongEnergyLines();
  void AlignSectionColumns(const QString &Code);
  class QSqlQuery &Statement(const QString &Sql) {
    return FTables.Statement(Sql);
  }

  TJSONItem *FItem = nullptr;            // not owned
  TSAP_10_Dwelling *FDwelling = nullptr; // not owned
  TJSONItem *FRoot_Item = nullptr;       // the worksheet being set up
  int FNextDataLinesId = 0;
  int FNextHeadingsId = 0;
  QString FLogoFileName;
  QString FQelSoftwareVersion;
  TReportTables FTables;
  TPreparedReport FPrepared;
};
