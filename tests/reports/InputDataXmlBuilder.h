#pragma once
// Hand-built results XML for the input data report tests: the compliance reply's parts with the
// input data report's own elements (living area, smart meters, storeys, roofs and walls).

#include "ComplianceXmlBuilder.h"

namespace reportstest {

// A results XML: the compliance reply's parts with the input data report's own elements; with
// Wrapped false the SAP-Report alone.
struct TInputXml {
  TComplianceXml Xml;
  bool Wrapped = true;
  QString LivingArea = QStringLiteral("<Living-Area>21.5</Living-Area>");
  QString SmartMeters = QStringLiteral("<Gas-Smart-Meter-Present>TRUE</Gas-Smart-Meter-Present>"
                                       "<Electricity-Smart-Meter-Present>false"
                                       "</Electricity-Smart-Meter-Present>");
  QString BuildingParts = QStringLiteral(
      "<SAP-Building-Parts><SAP-Building-Part><SAP-Floor-Dimensions>"
      "<SAP-Floor-Dimension><Floor-Type>2</Floor-Type><Total-Floor-Area>50</Total-Floor-Area>"
      "<U-Value>0.25</U-Value><Storey-Height>2.5</Storey-Height>"
      "<Description>Slab</Description></SAP-Floor-Dimension>"
      "<SAP-Floor-Dimension><Floor-Type>3</Floor-Type><Total-Floor-Area>50</Total-Floor-Area>"
      "<U-Value>0</U-Value><Storey-Height>2.4</Storey-Height></SAP-Floor-Dimension>"
      "<SAP-Floor-Dimension><Floor-Type>9</Floor-Type></SAP-Floor-Dimension>"
      "</SAP-Floor-Dimensions>"
      "<SAP-Roofs><SAP-Roof><Name>Roof (1)</Name><Total-Roof-Area>50</Total-Roof-Area>"
      "<U-Value>0.15</U-Value></SAP-Roof></SAP-Roofs>"
      "<SAP-Walls><SAP-Wall><Name>Walls (1)</Name><Total-Wall-Area>100</Total-Wall-Area>"
      "<U-Value>0.25</U-Value><Description>Cavity</Description></SAP-Wall></SAP-Walls>"
      "</SAP-Building-Part></SAP-Building-Parts>");

  QString Build() const {
    TComplianceXml x = Xml;
    x.PropertyDetailsExtra += LivingArea + SmartMeters;
    QString text = x.Build().replace(QStringLiteral("<SAP-Building-Parts/>"), BuildingParts);
    if (Wrapped)
      return text;
    const qsizetype from = text.indexOf(QStringLiteral("<SAP-Report>"));
    const QString end = QStringLiteral("</SAP-Report>");
    return text.mid(from, text.indexOf(end) + end.size() - from);
  }
};

} // namespace reportstest
