/*
 * Puts together the XML text of a compliance report from string members, each with a usable
 * default. A test creates a TComplianceXml, overwrites the members it is about and calls Build,
 * which sets them into a fixed frame. HeatPump and Boiler return short elements that fit the
 * MainHeating member. Nothing is parsed or escaped on the way, so a member has to hold well-formed
 * XML for the result to be well-formed.
 */
#pragma once
// Hand-built compliance replies for the report tests: a small but complete
// SAP-Compliance-Report whose parts a test replaces one by one.

#include <QString>

namespace reportstest {

struct TComplianceXml {
  QString Property = QStringLiteral("<Address><Address-Line-1>1 Some Street</Address-Line-1>"
                                    "<Post-Town>Whitbury</Post-Town><Postcode>SW1A 2AA</Postcode>"
                                    "</Address><UPRN>000000000001</UPRN>");
  // Just the number; Build supplies the element around it.
  QString Disclosure = QStringLiteral("1");
  QString EnergyUse = QStringLiteral("<DER>7.42</DER><TER>7.99</TER><DPER>38.80</DPER>"
                                     "<TPER>43.47</TPER><DFEE>34.53</DFEE><TFEE>39.43</TFEE>");
  // Holds whole Main-Heating elements, because Build writes only the Main-Heating-Details around
  // them. Two systems are given by joining two elements, for example Boiler() + HeatPump().
  QString MainHeating =
      QStringLiteral("<Main-Heating><Main-Heating-Category>2</Main-Heating-Category>"
                     "<Main-Fuel-Type>1</Main-Fuel-Type>"
                     "<Main-Heating-Control>2106</Main-Heating-Control>"
                     "<Main-Heating-Manufacturer>Ideal</Main-Heating-Manufacturer>"
                     "<Main-Heating-Model>LOGIC COMBI</Main-Heating-Model>"
                     "<Main-Heating-Efficiency>90.75</Main-Heating-Efficiency>"
                     "</Main-Heating>");
  // Placed after Main-Heating-Details but still inside SAP-Heating.
  QString HeatingExtra = QStringLiteral("<Water-Heating-Code>901</Water-Heating-Code>"
                                        "<Has-Hot-Water-Cylinder>false</Has-Hot-Water-Cylinder>"
                                        "<Has-Cylinder-Thermostat>true</Has-Cylinder-Thermostat>");
  QString Ventilation = QStringLiteral("<Pressure-Test>1</Pressure-Test>"
                                       "<Air-Permeability>3.71</Air-Permeability>"
                                       "<Ventilation-Type>1</Ventilation-Type>");
  QString Lighting = QStringLiteral("<SAP-Lighting><Fixed-Lights><Fixed-Light>"
                                    "<Lighting-Efficacy>101.25</Lighting-Efficacy></Fixed-Light>"
                                    "</Fixed-Lights></SAP-Lighting>");
  // Left empty, it gives an empty SAP-Energy-Source element, not a missing one.
  QString EnergySource;
  // Goes in last within SAP-Property-Details; TInputXml appends its living area and smart meters
  // here.
  QString PropertyDetailsExtra;
  QString DataType = QStringLiteral("2");
  // Used for both the opening and the closing tag, so changing it keeps the document balanced.
  QString TopElement = QStringLiteral("SAP-Compliance-Report");

  QString Build() const {
    // The empty SAP-Building-Parts element and the plain SAP-Report tags have to keep this exact
    // spelling, because TInputXml::Build searches the finished text for them.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<%1><SAP-Report>"
               "<Calculation-Software-Name>Test Engine</Calculation-Software-Name>"
               "<Calculation-Software-Version>1.0.1</Calculation-Software-Version>"
               "<Report-Header><RRN>0000-0000-0000-0000-0007</RRN><Property>%2</Property>"
               "<Related-Party-Disclosure><Related-Party-Disclosure-Number>%3"
               "</Related-Party-Disclosure-Number></Related-Party-Disclosure></Report-Header>"
               "<Energy-Assessment><Assessment-Date>2025-05-15</Assessment-Date>"
               "<Property-Summary><Main-Heating-Controls><Description language=\"1\">Programmer "
               "and TRVs</Description></Main-Heating-Controls>"
               "<Dwelling-Type language=\"1\">Detached house</Dwelling-Type>"
               "<Total-Floor-Area>105</Total-Floor-Area></Property-Summary>"
               "<Energy-Use>%4</Energy-Use></Energy-Assessment>"
               "<SAP10-Data><SAP-Property-Details><SAP-Energy-Source>%5</SAP-Energy-Source>"
               "<SAP-Heating><Main-Heating-Details>%6</Main-Heating-Details>%7</SAP-Heating>"
               "<SAP-Building-Parts/><SAP-Ventilation>%8</SAP-Ventilation>%9"
               "<Is-Dwelling-Export-Capable>true</Is-Dwelling-Export-Capable>%10"
               "</SAP-Property-Details><Data-Type>%11</Data-Type></SAP10-Data></SAP-Report>"
               "<Client-Name>A Client</Client-Name><Client-Company>Client Co</Client-Company>"
               "<Client-Address><Address-Line-1>Place</Address-Line-1><Postcode>SK1 1AB</Postcode>"
               "</Client-Address></%1>")
        .arg(TopElement, Property, Disclosure, EnergyUse, EnergySource, MainHeating, HeatingExtra,
             Ventilation, Lighting, PropertyDetailsExtra, DataType);
  }
};

// Gives category and fuel only, with no control, maker, model or efficiency, unlike the default
// MainHeating.
inline QString HeatPump(int Category = 4) {
  return QStringLiteral("<Main-Heating><Main-Heating-Category>%1</Main-Heating-Category>"
                        "<Main-Fuel-Type>39</Main-Fuel-Type></Main-Heating>")
      .arg(Category);
}

// Same category and fuel as the default MainHeating, but without the control, maker, model and
// efficiency, for tests where those are absent.
inline QString Boiler() {
  return QStringLiteral("<Main-Heating><Main-Heating-Category>2</Main-Heating-Category>"
                        "<Main-Fuel-Type>1</Main-Fuel-Type></Main-Heating>");
}

} // namespace reportstest
