#pragma once
// The compliance document (root SAP-Compliance-Report) that the usual remote calculation posts:
// the dwelling's SAP-Report with the compliance items the service expects (main heating and
// control products, references, floor names, the assessor), and the client's name and address.
// It is built in the constructor from an EPC XML text and the current SAP 10 dwelling.
//
// Every value goes into the document once escaped: the client block is written as text through
// XmlEscape, the values set into the parsed document are plain text that the serializer escapes.

#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

class TSAP_10_Dwelling;

// A required element is missing, no SAP 10 dwelling is current or the EPC XML does not parse.
class EComplianceXML : public std::runtime_error {
public:
  explicit EComplianceXML(const QString &Message) : std::runtime_error(Message.toStdString()) {}
};

// Texts of the compliance items the program does not collect; all empty.
class TComplianceData {
public:
  QString HotWaterControlsManufacturer;
  QString HotWaterControlsModel;
  QString HydroElectricCertificate;
  QString PressureTestCertificateNumber;
  QString PsiValueCalculationReference;
  QString SecondaryHeatingCommisioningCertificate;
  QString SecondaryHeatingInstallationEngineer;
};

class TComplianceXML {
public:
  // Raises EComplianceXML (see above).
  explicit TComplianceXML(const QString &aCalcXML);
  ~TComplianceXML();
  TComplianceXML(const TComplianceXML &) = delete;
  TComplianceXML &operator=(const TComplianceXML &) = delete;

  TComplianceData &ComplianceData() { return *FComplianceData; }
  // The finished document as text (UTF-8 when encoded; declared so).
  QString GetComplianceXML() const;
  QString ComplianceXML() const { return GetComplianceXML(); }

private:
  void Generate();
  void WriteTextualForm(const QDomElement &SapReport);
  void AddMainHeating(QDomElement &SapHeating);
  void AddHomeInspector(QDomElement &ReportHeader);

  QString FCalcXML;
  std::unique_ptr<TComplianceData> FComplianceData;
  QDomDocument FCalcXMLDocument;
  QDomDocument FComplianceXMLDocument;
  QStringList FComplianceXML;
  QDomElement FSAPComplianceReportNode;
  TSAP_10_Dwelling *FSAP_10_Dwelling = nullptr; // not owned: the current dwelling
};
