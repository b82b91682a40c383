#pragma once
// The building-regulations compliance report ("Building (%s) Regulations Compliance Report") of
// a SAP 10 compliance result: LoadXml reads the result XML (the reply of the engine's
// compliance-report endpoint, or a results XML itself) with the SAP 10 dwelling its caller hands
// it (the dwelling the result belongs to) and writes what the report shows into three tables of a
// private in-memory SQLite database (Header, ProjectInformation, DataLines); the band layout of
// uScottishComplianceReportLayout.h prints them. Each data line is one regulatory check or fact in
// a section of the report
// ("1", "1aT", "2", "4-1", "9b" ...), with "Pass", "Fail" or no status.
//
// The machinery (tables, XML look-ups, the line writer, the small text routines and the
// section writers) is public so that a report built on it (the input data report) can use it
// with its own connection name, unit and country message.
//
// Each instance has its own uniquely named connection; every load closes it, which discards the
// tables, and builds them again, so the IDs of a load are 1, 2, 3 ... SQL is built from the fixed
// table and column names only; every value is a bound parameter.
//
// The XML is outside input: it passes the outside-XML gate (no DOCTYPE, bounded depth,
// attributes and size) before any tree is built. A required element that is missing raises
// EComplianceReport "Element %s not found in %s"; an element that may be missing and is not
// checked by the report prints a line saying the value is unknown, and the rest prints.
//
// GUI thread only.

#include "Sap_Var.h"
#include "uBandReport.h"

#include <QDomDocument>
#include <QDomElement>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

class QSqlQuery;
class TSAP_10_Dwelling;

// A report that cannot be made: an element missing, another top element, a country without
// limits, an XML text refused. Unit names the module that raised it.
class EComplianceReport : public std::runtime_error {
public:
  explicit EComplianceReport(const QString &Message, const QString &Unit = QString());
  QString Message() const { return QString::fromUtf8(what()); }
  const QString &Unit() const { return FUnit; }

private:
  QString FUnit;
};

// Names of the building types 1 "New dwelling as designed" to 7 "Undefined"; empty outside.
QString BuildingTypeName(int Type);
// Names of the photovoltaic pitch codes 0 (empty) to 5 "Vertical"; empty outside.
QString PvPitchName(int Pitch);
// True for 0 to 5.
bool IsPvPitchCode(int Pitch);

class TdmScottishComplianceReport {
public:
  // What a report built on this module calls itself.
  struct TModuleNames {
    QString Connection = QStringLiteral("ScottishCompliance");
    QString Unit = QStringLiteral("udmScottishComplianceReport");
    // %1: the country's name.
    QString CountryMessage =
        QStringLiteral("Invalid country found in TdmScottishComplianceReport %1");
    // The report preview window's title when no preview is bound.
    QString PreviewTitle = QStringLiteral("Compliance");
    // DataLines carries a fifth value column.
    bool FiveValues = false;
    // A country without limiting U-values gets its fabric lines with the achieved values and no
    // limit or status, instead of the country message.
    bool FabricWithoutLimits = false;
  };

  TdmScottishComplianceReport();
  explicit TdmScottishComplianceReport(const TModuleNames &Names);
  virtual ~TdmScottishComplianceReport();
  TdmScottishComplianceReport(const TdmScottishComplianceReport &) = delete;
  TdmScottishComplianceReport &operator=(const TdmScottishComplianceReport &) = delete;

  // Keeps the text and the dwelling given (not owned; it must outlive the report's use) and fills
  // the tables; every value of the dwelling the report shows is read from aDwelling, none from
  // the application's current dwelling. Raises EComplianceReport ("There is no SAP 10 dwelling
  // to report on." without a dwelling, and the conversion errors of the number readers); the
  // tables then hold what was written before the failure.
  void LoadXml(const QString &aXmlString, TSAP_10_Dwelling *aDwelling);
  // Prepares the report from the last load (its run-time texts first). Pages replace the
  // prepared ones.
  void PrepareReport();
  // PrepareReport, then shows the pages in the bound preview (else the report preview window).
  void PrintReport();
  // The preview the owner binds (the compliance window's embedded one).
  std::function<void(const TPreparedReport &Report)> Preview;

  const TPreparedReport &Prepared() const { return FPrepared; }
  // The tables as the band printer reads them, with the run-time texts as table "RunTime".
  virtual TReportData ReportData() const;
  // The layout the report prints through, with a block for every heat network and main heating
  // system the last load wrote.
  virtual TBandLayout Layout() const;
  // The run-time texts (MemoTitle, MemoNotForBuildingControlSubmission, Memo1b, Memo1c) set
  // before each preparation from the dwelling taken at LoadXml and the flags of the last load.
  virtual std::vector<std::pair<QString, QString>> frxReportBeforePrint() const;

  // "%s-Compliance.pdf" with the RRN of the last load; empty before one.
  const QString &PdfFileName() const { return FPdfFileName; }
  bool UsingDDER() const { return FUsingDDER; }
  bool UsingDSHD() const { return FUsingDSHD; }
  TSAP_10_Dwelling *Dwelling() const { return FSAP_10_Dwelling; }
  const QString &SourceXml() const { return FSourceXml; }
  const TModuleNames &Names() const { return FNames; }
  QSqlDatabase Database() const;

  // ---- Machinery ----

  // The first direct child of that name into Node; false when there is none. With MustExist a
  // missing child raises "Element %s not found in %s" (the name, then the parent's name).
  bool FindChild(const QDomNode &Parent, const QString &Name, QDomElement &Node,
                 bool MustExist) const;
  // The text of the child (a required one with MustExist); empty when absent.
  QString ChildText(const QDomNode &Parent, const QString &Name, bool MustExist) const;
  bool HasChild(const QDomNode &Parent, const QString &Name) const;
  // The element children of Node in document order.
  static std::vector<QDomElement> ChildElements(const QDomNode &Node);
  // Integer and decimal readers of the program's number format; EConvertError otherwise.
  static int ToInt(const QString &Text);
  static double ToFloat(const QString &Text);

  // One data line; IDs follow the writing order.
  void AddDataLine(const QString &Section, const QString &Title, const QString &Value1 = {},
                   const QString &Value2 = {}, const QString &Value3 = {},
                   const QString &Value4 = {}, const QString &Status = {}, int FormatCode = 0);
  // The same with the fifth value (a module of FiveValues; elsewhere Value5 is dropped).
  void AddDataLine5(const QString &Section, const QString &Title, const QString &Value1,
                    const QString &Value2, const QString &Value3, const QString &Value4,
                    const QString &Value5, const QString &Status = {}, int FormatCode = 0);
  // The lines written by the last load (Section, Title, Value1 .. Value4 (.. Value5), Status,
  // FormatCode after the ID), in ID order.
  std::vector<QStringList> DataLines() const;
  // The one row of Header or ProjectInformation by column name; empty when none.
  QString HeaderValue(const QString &Column) const;
  QString ProjectInformationValue(const QString &Column) const;
  // Replaces one column of the ProjectInformation row.
  void SetProjectInformationValue(const QString &Column, const QString &Value);

  static QString StripCData(const QString &Text);
  QString JoinAddress(const QDomNode &Address) const;
  static QString PassOrFail(double X, double Y);
  static QString OrientationText(const QString &Code);
  static QString PipeworkInsulationText(int Code);
  static QString RelatedPartyDisclosureText(const QString &Number);
  static QString MainHeatingCategoryText(int Category);
  static QString VentilationTypeText(int Type);
  void SetPdfFileName(const QString &Rrn);
  void SetNoDirectEmissionsMessage();

  // A report built on this module may make other tables and write other sections.
  virtual void CreateTables();
  virtual void FillTables();
  // The top nodes (SAP-Compliance-Report with its SAP-Report), then FindReportNodes.
  void FindNodes();
  // The rest of the node chain under FSapReportNode.
  void FindReportNodes();
  void WriteHeader();
  void WriteProjectInformation();
  void WriteComplianceChecks();
  void WriteFabricUValues();
  void WriteAirPermeability();
  void WriteCommunityHeating();
  void WriteHeatingSystems();
  void WriteHotWater();
  void WriteControls();
  void WriteLighting();
  void WriteVentilation();
  void WriteRenewables();

  // The fixed places of the XML, found once per load.
  QDomDocument FComplianceXMLDocument;
  QDomElement FSAPComplianceReportNode, FSapReportNode, FSAP10Data, FReportHeaderNode,
      FEnergyAssessment, FPropertySummaryNode, FPropertyNode, FSap10DataNode,
      FSapPropertDetailsNode, FSapBuildingPartsNode, FEnergyAssessmentDetailsNode;

protected:
  // Hooks of a report that adds lines inside the heating writer: after a main heating system's
  // block (its last line written into Section) and after the secondary block (Section: that of
  // the last heating block written, empty when none).
  virtual void AfterMainHeatingSystem(const QDomElement &System, const QString &Section) {
    (void)System;
    (void)Section;
  }
  virtual void AfterSecondaryHeating(const QString &Section) { (void)Section; }

  // The highest heat network and main heating system numbers the last load wrote.
  void CountHeatingBlocks(int &Networks, int &Systems) const;
  void Exec(const QString &Sql);
  QSqlQuery &Statement(const QString &Sql);
  // The fuel's short (or long) name; raises for a code that is not in the fuel list.
  QString FuelName(const QString &CodeText, bool ShortName) const;

  int FNextDataLinesId = 0;
  bool FUsingDDER = false;
  bool FUsingDSHD = false;

private:
  QString OneRowValue(const QString &Table, const QString &Column) const;

  TModuleNames FNames;
  QString FConnectionName;
  QString FSourceXml;
  QString FPdfFileName;
  QString FQelSoftwareVersion;
  TSAP_10_Dwelling *FSAP_10_Dwelling = nullptr; // not owned
  std::vector<std::pair<QString, std::unique_ptr<QSqlQuery>>> FStatements;
  TPreparedReport FPrepared;
};
