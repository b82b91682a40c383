#pragma once
// Replies of the remote calculation service in the two shapes the result record reads: the
// ratings endpoint's SAP-Report and the compliance report that wraps one.

#include <QString>

namespace calcreplies {

// The Energy-Use block; Extra is placed inside it (further or replacing values).
inline QString EnergyUse(const QString &Values) {
  return QStringLiteral("<Energy-Assessment><Energy-Use>%1</Energy-Use></Energy-Assessment>")
      .arg(Values);
}

inline const QString FullValues =
    QStringLiteral("<Energy-Rating-Current>84</Energy-Rating-Current>"
                   "<Environmental-Impact-Current>88</Environmental-Impact-Current>"
                   "<TER>20.1</TER><DER>19.9</DER><TFEE>45.2</TFEE><DFEE>44.0</DFEE>"
                   "<TPER>110.5</TPER><DPER>101.3</DPER><TDER>18.0</TDER><DDER>17.5</DDER>"
                   "<ISHD>12.0</ISHD><DSHD>11.0</DSHD>");

inline QString RatingsReply(const QString &Values = FullValues) {
  return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                        "<SAP-Report xmlns=\"https://epbr.digital.communities.gov.uk/xsd/sap\">"
                        "<Report-Header><Home-Inspector><Identification-Number>"
                        "<Certificate-Number>ABCD123456</Certificate-Number>"
                        "</Identification-Number></Home-Inspector></Report-Header>%1"
                        "</SAP-Report>")
      .arg(EnergyUse(Values));
}

inline QString ComplianceReply(const QString &Values = FullValues) {
  return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                        "<SAP-Compliance-Report "
                        "xmlns=\"https://epbr.digital.communities.gov.uk/xsd/sap\">"
                        "<SAP-Report><Report-Header><Home-Inspector><Identification-Number>"
                        "<Certificate-Number>ABCD123456</Certificate-Number>"
                        "</Identification-Number></Home-Inspector></Report-Header>%1"
                        "</SAP-Report><Client-Name>A Client</Client-Name>"
                        "</SAP-Compliance-Report>")
      .arg(EnergyUse(Values));
}

} // namespace calcreplies
