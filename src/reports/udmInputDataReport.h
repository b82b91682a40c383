#pragma once
// The "SAP INPUT DATA" report of a calculated SAP 10 dwelling: the project information, the
// dwelling's floors, roofs and walls, every opening type, the openings grouped by element, the
// thermal bridges, then the regulatory check sections of the compliance report
// (udmScottishComplianceReport.h), whose machinery and layout it shares. Its DataLines carry a
// fifth value (an opening's description).
//
// LoadXml reads a calculation results XML: top element "SAP-Compliance-Report" holding
// "SAP-Report", or "SAP-Report" itself (then the client fields come from the dwelling). A
// dwelling outside England, Scotland and Wales gets its fabric lines with the achieved values
// and no limit or status. Failures raise EComplianceReport with the unit "udmInputDataReport".
//
// GUI thread only.

#include "udmScottishComplianceReport.h"

class TdmInputDataReport : public TdmScottishComplianceReport {
public:
  TdmInputDataReport();

  // Prepares the report; with a file name exports it there through the shared PDF export (no
  // dialog of any kind; EComplianceReport when it cannot be written), else shows it in the bound
  // preview (else the report preview window).
  void PrintReport(const QString &aFilename);

  TReportData ReportData() const override;
  TBandLayout Layout() const override;
  std::vector<std::pair<QString, QString>> frxReportBeforePrint() const override;

  static QString FloorTypeText(const QString &Code);
  static QString EmitterTypeText(const QString &Code);
  static QString OvershadingText(int Code);
  static QString SourceOfValueText(int Code);

  void FillTables() override;
  void WritePropertyDetails();
  void WriteThermalBridges();
  // The dwelling's fields in the project information (plot and site references, and the client
  // without the compliance wrapper).
  void WriteDwellingProjectInformation();

protected:
  void AfterMainHeatingSystem(const QDomElement &System, const QString &Section) override;
  void AfterSecondaryHeating(const QString &Section) override;
};
