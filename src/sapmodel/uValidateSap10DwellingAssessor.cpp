// Checks of the "Assessment" page: the assessor's details, company and insurance, and the
// assessor certificate number of the last calculation result.

#include "SAP_10_Data.h"
#include "uAnomaliesSingle.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uOutsideXml.h"
#include "uQelSingle.h"

#include <QDomDocument>
#include <stdexcept>

namespace {

// Counts a text as blank when no character lies above the space, so an empty text, spaces, tabs
// and line breaks are blank while "-" is not.
bool IsBlank(const QString &text) {
  for (const QChar c : text)
    if (c > u' ')
      return false;
  return true;
}

const QString EmptyCertificateNumber = QStringLiteral("<Certificate-Number />");

} // namespace

// Each check passes the condition that must hold, with the message for when it does not. The
// website, accreditation number and email are checked for form only when filled in; the phone and
// fax numbers are handed to IsPhone even when empty.
void TAnomaliesSingle::CheckAssessorCompanyAndInsurance() {
  using namespace AnomalyPatterns;
  const TAssessorRecord &a = QelSettings().Assessor;
  const TAnomalySectionType S = id_Assessment;
  AddDiscrepancy(S, !IsBlank(a.zAssessorInsuranceCompany), "Add insurance company");
  AddDiscrepancy(S, !IsBlank(a.zAssessorInsurancePolicyNumber), "Add policy number");
  double limit = 0;
  // The parsed limit is not used further; what counts is whether the text converts at all.
  AddDiscrepancy(S, TryStrToFloat(a.zAssessorInsurancePolicyPIlimit, limit), "PI limit invalid");
  AddDiscrepancy(S, Now() < a.AssessorInsurancePolicyExpiryDate, "Insurance policy has expired");
  // The two names are joined first, so either one alone is enough.
  AddDiscrepancy(S, !IsBlank(a.AssessorFirstName + a.AssessorLastName), "Add assessor name");
  AddDiscrepancy(S, !IsBlank(a.AssessorCompanyAddress1), "Add assessor address");
  AddDiscrepancy(S, !IsBlank(a.AssessorCompanyAddress4), "Add assessor town");
  AddDiscrepancy(S, HasPostcode(a.AssessorCompanyPostcode), "Assessor postcode invalid");
  if (!a.AssessorCompanyURL.isEmpty()) {
    // The colon matters: "https:" does not contain "http:", so only the plain form is reported.
    AddDiscrepancy(S, !a.AssessorCompanyURL.contains(u"http:"),
                   "Assessor website should not use http. https preferred.");
    AddDiscrepancy(S, HasWebAddress(a.AssessorCompanyURL), "Assessor website invalid");
  }
  if (!a.AssessorAccreditationNumber.isEmpty())
    AddDiscrepancy(
        S, HasCertificateNumber(a.AssessorAccreditationNumber, false),
        Format("Assessor Accreditation Number %s invalid", a.AssessorAccreditationNumber));
  if (!a.AssessorCompanyEmail.isEmpty())
    AddDiscrepancy(S, IsEmail(a.AssessorCompanyEmail), "Assessor email invalid");
  AddDiscrepancy(S, IsPhone(a.AssessorCompanyPhone), "Assessor phone invalid");
  AddDiscrepancy(S, IsPhone(a.AssessorCompanyFax), "Assessor fax invalid");
  AddDiscrepancy(S, !IsBlank(a.AssessorCompanyName), "Add company name");
}

// Reads the stored calculation result, drops it if it lacks a number, then walks its XML down to
// the number. An empty result ends the check quietly, while one that CheckOutsideXml refuses or
// that does not parse throws std::runtime_error.
void TAnomaliesSingle::CheckAssessorCertificateNumber() {
  TCalcItem *item = FSAP_10_Dwelling->SAP_10_Data()->CalcItem();
  const TAnomaliesSeams &seams = AnomaliesSeams();
  QString result = item && seams.CalcResults ? seams.CalcResults(item) : QString();
  // A result without a certificate number is discarded, and its lack is a finding.
  const bool numberMissing = result.contains(EmptyCertificateNumber);
  // numberMissing keeps the outcome of the first reading, so the finding below is made even when
  // clearing works and the second reading is empty or complete.
  if (numberMissing) {
    if (seams.ClearCalcResults)
      seams.ClearCalcResults(item);
    result = item && seams.CalcResults ? seams.CalcResults(item) : QString();
    if (result.contains(EmptyCertificateNumber))
      result.clear(); // nothing could clear it: it is not read again
  }
  AddDiscrepancy(id_Assessment, !numberMissing, "Assessor certificate number missing");
  if (result.isEmpty())
    return;

  // A stored reply passes the limits of outside XML before its tree is built.
  if (const TOutsideXmlCheck check = CheckOutsideXml(result); !check.Accepted())
    throw std::runtime_error(
        (QStringLiteral("Invalid calculation result: ") + check.Text()).toStdString());
  QDomDocument doc;
  QString error;
  int line = 0;
  int column = 0;
  if (!doc.setContent(result, &error, &line, &column))
    throw std::runtime_error(
        Format("Invalid calculation result (line %d, column %d): %s", line, column, error)
            .toStdString());

  QDomElement node = doc.documentElement();
  const QDomElement compliance = node.firstChildElement("SAP-Compliance-Report");
  // The report may be the root itself, a child of the root or a child of the compliance report;
  // whichever is found is where the walk starts.
  const QDomElement report =
      (compliance.isNull() ? node : compliance).firstChildElement("SAP-Report");
  if (!report.isNull())
    node = report;
  // Each step goes one level down, so the order of these names is the nesting order in the XML.
  for (const char *name :
       {"Report-Header", "Home-Inspector", "Identification-Number", "Certificate-Number"}) {
    const QDomElement child = node.firstChildElement(name);
    if (child.isNull()) {
      // a result document of another shape has no number to check
      if (seams.DiagnosticMessage)
        seams.DiagnosticMessage(Format("Element %s not found in %s", name, node.nodeName()));
      return;
    }
    node = child;
  }
  const QString number = node.text();
  // Catches an empty number written differently from the exact text searched for above, for
  // example without the space before the slash.
  AddDiscrepancy(id_Assessment, !number.isEmpty(), "Assessor certificate number missing");
  AddDiscrepancy(id_Assessment, AnomalyPatterns::HasCertificateNumber(number, true),
                 Format("Assessor certificate number %s is invalid", number));
}
