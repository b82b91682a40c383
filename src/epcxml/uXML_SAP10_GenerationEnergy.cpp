// SAP-Energy-Source (meter connections, wind turbines, photovoltaic arrays, tariff, hydro) and
// the system's own section QEL-SAP-Project.

#include "SapTextHelpers.h"
#include "uAnomaliesSingle.h"
#include "uBuilding.h"
#include "uEpcOwnInputs.h"
#include "uEpcXmlFields.h"
#include "uXML_SAP10_Generation.h"

namespace {

// Same order as the months array in WriteEnergySource, which takes the name and the value by one
// index. Reordering either list alone would put a month's output under another month's name.
const char *const MonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

} // namespace

// Writes one photovoltaic array; WriteEnergySource calls it for each array that has a peak power.
// The direction goes out as its number, except that horizontal becomes the text ND.
void TXML_SAP10_Generation::WritePVArray(double PeakPower, int Direction, int PitchCode,
                                         int OvershadingInput) {
  Open(u"PV-Array"_qs);
  Element(u"Peak-Power"_qs, PeakPower, 2);
  // An array without peak power would carry nothing but that figure, so direction, pitch and
  // overshading are written only for a positive one.
  if (PeakPower > 0) {
    Element(u"Orientation"_qs, Direction == std_Horizontal ? u"ND"_qs : QString::number(Direction));
    Element(u"Pitch"_qs, PitchCode);
    // The dwelling's overshading input runs opposite to the written code, so it is mirrored: 0
    // becomes 5, 1 becomes 4 and 4 becomes 1. An input outside 0 to 4 is written as 4, the same
    // code that input 1 gives.
    Element(u"Overshading"_qs,
            OvershadingInput >= 0 && OvershadingInput <= 4 ? 5 - OvershadingInput : 4);
  }
  Close(u"PV-Array"_qs);
}

// Turns the tariff name kept in the dwelling into the number written as Electricity-Tariff. The
// name is looked up as a fuel, and the on-peak and off-peak fuels of one tariff give the same
// code, so it does not matter which of the two the name resolves to.
int TXML_SAP10_Generation::ElectricityTariffCode() const {
  const QString name = D().getAS(AS_ElectricityTariff);
  // Answered before the fuel lookup, with the code that a name matching none of the tariffs below
  // also receives.
  if (name == u"Default")
    return 1;
  switch (GetV98FuelIDByName(name, true)) {
  case id_7HourTarriffOnPeak_V98FuelID:
  case id_7HourTarriffOffPeak_V98FuelID:
    return 2;
  case id_10HourTarriffOnPeak_V98FuelID:
  case id_10HourTarriffOffPeak_V98FuelID:
    return 3;
  case id_24HourHeatingTarriff_V98FuelID:
    return 4;
  case id_18HourTarriffOnPeak_V98FuelID:
  case id_18HourTarriffOffPeak_V98FuelID:
    return 5;
  default:
    return 1;
  }
}

// Writes the meter connections, turbines, arrays, tariff and hydro output in a fixed order that
// the reader has to follow. The two connection flags appear only when true, so a missing element
// stands for false.
void TXML_SAP10_Generation::WriteEnergySource() {
  TSAP_10_Dwelling &d = D();
  TSAP_10_Data &t = D10();
  const TSAP_Data &s = DS();
  Open(u"SAP-Energy-Source"_qs);
  if (t.HydroConnectedToElectricMeter)
    Element(u"Is-Hydro-Output-Connected-To-Dwelling-Meter"_qs, u"true"_qs);
  if (t.WindTurbineConnectedToElectricMeter)
    Element(u"Is-Wind-Turbine-Connected-To-Dwelling-Meter"_qs, u"true"_qs);
  // The surrounding element is opened only when there is a turbine to put in it, so a dwelling
  // without turbines gets no empty list.
  if (!t.SapWindTurbines().empty()) {
    Open(u"Wind-Turbines"_qs);
    for (const auto &w : t.SapWindTurbines()) {
      Open(u"Wind-Turbine"_qs);
      Element(u"Wind-Turbine-Rotor-Diameter"_qs, XmlGeneralNumber(w->RotorDiameter()));
      Element(u"Wind-Turbine-Hub-Height"_qs, XmlGeneralNumber(w->HubHeight()));
      Close(u"Wind-Turbine"_qs);
    }
    Close(u"Wind-Turbines"_qs);
  }
  if (s.PhotovoltaicsPeakkW > 0 || d.getAR(AR_PVArray2PeakPower) > 0) {
    Open(u"PV-Arrays"_qs);
    if (s.PhotovoltaicsPeakkW > 0)
      WritePVArray(s.PhotovoltaicsPeakkW, t.PVDirection1, s.PVPitch, s.PVOvershading);
    if (d.getAR(AR_PVArray2PeakPower) > 0)
      WritePVArray(d.getAR(AR_PVArray2PeakPower), t.PVDirection2, d.getAI(AI_PVArray2Pitch),
                   d.getAI(AI_PVArray2OvershadingCode));
    if (d.getAR(AR_PVArray3PeakPower) > 0)
      WritePVArray(d.getAR(AR_PVArray3PeakPower), t.PVDirection3, d.getAI(AI_PVArray3Pitch),
                   d.getAI(AI_PVArray3OvershadingCode));
    Close(u"PV-Arrays"_qs);
  }
  Element(u"Electricity-Tariff"_qs, ElectricityTariffCode());
  const THydroMonthData &h = t.HydroMonthData;
  const double months[12] = {h.Jan, h.Feb, h.Mar, h.Apr, h.May, h.Jun,
                             h.Jul, h.Aug, h.Sep, h.Oct, h.Nov, h.Dec};
  // The sum serves only to tell whether any monthly output was entered; it is not written itself.
  double total = 0;
  for (double m : months)
    total += m;
  // A yearly hydro figure takes precedence: when it is above zero the monthly values are left out,
  // even if they were entered too. The months are written only without a yearly figure and with a
  // positive sum.
  if (d.getAR(AR_HydroGeneration) > 0) {
    Element(u"Hydro-Electric-Generation"_qs, d.getAR(AR_HydroGeneration), 2);
  } else if (total > 0) {
    Open(u"Hydro-Electric-Generation-Months"_qs);
    // All twelve months are written once the sum is positive. With 30 in January and nothing else
    // the total is 30, and February to December follow with their zeros.
    for (int i = 0; i < 12; ++i) {
      Open(u"Hydro-Electric-Generation-Month"_qs);
      Element(u"Hydro-Month"_qs, QString::fromLatin1(MonthNames[i]));
      Element(u"Hydro-Value"_qs, XmlGeneralNumber(months[i]));
      Close(u"Hydro-Electric-Generation-Month"_qs);
    }
    Close(u"Hydro-Electric-Generation-Months"_qs);
  }
  Close(u"SAP-Energy-Source"_qs);
}

// Writes what the system needs to rebuild the dwelling but the national elements have no room for.
// It reads the dwelling as it stands, and the element names must match those the reader looks for.
void TXML_SAP10_Generation::WriteSectionQelProject() {
  TSAP_10_Dwelling &d = D();
  const TSAP_Data &s = DS();
  Open(u"QEL-SAP-Project"_qs);
  const auto &results = AnomaliesSeams().CalcResults;
  const TCalcItem *item = D10().CalcItem();
  // The results need both a calculation item and the hook that turns it into text. If either is
  // absent an empty text is passed instead, so the hook is not called without an item.
  Element(u"Calc-Results"_qs, item && results ? results(item) : QString());

  const auto &c = d.BuildingClient;
  Open(u"Client"_qs);
  Element(u"Client-Name"_qs, c[0]);
  Element(u"Client-Company"_qs, c[0]);
  Open(u"Client-Address"_qs);
  Element(u"Address-Line-1"_qs, c[1]);
  Element(u"Address-Line-2"_qs, c[2]);
  Element(u"Address-Line-3"_qs, c[3]);
  Element(u"Post-Town"_qs, c[4]);
  Element(u"Postcode"_qs, c[5].toUpper());
  Close(u"Client-Address"_qs);
  Close(u"Client"_qs);

  Open(u"Building"_qs);
  Element(u"Plot-Reference"_qs, d.BuildingProjectRef);
  Element(u"Site-Reference"_qs, d.PlotNumber);
  Close(u"Building"_qs);

  Open(u"Dimensions"_qs);
  // These arrays are used from index 1, storey 1 being the first entry. The eighth storey is kept
  // in separate dwelling fields, which is why it is written after the loop.
  for (int i = 1; i <= 7; ++i) {
    Element(Format("Area-%d", i), s.zFloorAreaV98[i], 2);
    Element(Format("Average-Story-%d", i), s.zRoomHeightV98[i], 2);
    Element(Format("Volume-%d", i), s.zVolumeV98[i], 2);
  }
  Element(u"Area-8"_qs, d.getAR(AR_ExtraStoreyFloorArea), 2);
  Element(u"Average-Story-8"_qs, d.getAR(AR_ExtraStoreyRoomHeight), 2);
  Close(u"Dimensions"_qs);

  Element(u"FourthAndOtherPartyStory"_qs, d.getAI(AI_FourthAndOtherPartyStorey));
  Element(u"MEV_MVHRPartOfExhaustAirHeatPump"_qs,
          XmlYesNo(d.getAB(AB_MEVPartOfExhaustAirHeatPump)));
  // An off-peak immersion heater has no national element: without this the project file lost it.
  if (s.OffPeakElecImmers)
    Element(u"OffPeakElecImmers"_qs, XmlYesNo(true));
  // What the national elements cannot carry back to the reader: which waste-water heat-recovery
  // record is the storage product, and the hot-water-only boiler (type 14 and every type written
  // as 902 have no code of their own).
  if (d.getAB(AB_WWHRSPresent)) {
    // The hook tells the kind of a product, with 2 taken as storage. The first system is asked
    // before the second and at most one number is written, so if both were storage products the
    // record would say 1. Without the hook nothing is written.
    const auto &kind = ProductFieldSeams().WWHRInstantaneousOrStorage;
    const TWWHR *first = d.WWHRSystem1();
    const TWWHR *second = d.WWHRSystem2();
    if (kind && first && kind(first) == 2)
      Element(u"WWHRS-Storage-Record"_qs, 1);
    else if (kind && second && kind(second) == 2)
      Element(u"WWHRS-Storage-Record"_qs, 2);
  }
  if (s.TankHeater == id_HotWaterOnlyBoiler) {
    Element(u"Hot-Water-Only-Boiler"_qs, int(s.HotWaterOnlyBoiler_id()));
    Element(u"Hot-Water-Only-Boiler-Fuel"_qs, int(s.HotWaterOnlyBoilerFuel_id()));
  }
  WriteOwnRdSAPBuildingParts();
  // Whether element areas were entered with their openings: the register's areas are gross.
  Element(u"Element-Areas-Are-Gross"_qs, XmlYesNo(d.ElementAreasAreGross));
  // The inputs the national elements cannot carry back.
  Open(u"Inputs"_qs);
  // The table supplies both the element name and the function that forms its value, so a new
  // dwelling input is added as a row there and not here. Rows are written in table order.
  for (const auto &row : OwnDwellingInputFields())
    Element(QString::fromLatin1(row.Element), row.Write(d));
  // Both heating systems go through the same rows, so their sections have the same elements and
  // differ only in the enclosing name and the object read. The first system is the dwelling
  // itself, passed as its base class.
  const auto mainHeating = [this](const QString &Name, const TSAP_10_Base_Dwelling &System) {
    Open(Name);
    for (const auto &row : OwnMainHeatingInputFields())
      Element(QString::fromLatin1(row.Element), row.Write(System));
    Close(Name);
  };
  mainHeating(u"Main-Heating-1"_qs, d);
  // The second section needs both the flag and the object: an object left behind with the flag off
  // is not written, and a set flag without an object writes nothing.
  if (d.getAB(AB_SecondMainHeatingSystem))
    if (const TSAP_10_Base_Dwelling *second = d.SecondMainHeatingSAP_10_Dwelling())
      mainHeating(u"Main-Heating-2"_qs, *second);
  Close(u"Inputs"_qs);
  Close(u"QEL-SAP-Project"_qs);
}

// The dwelling's reduced-data building parts, which the national building part of a report of
// type 3 has no place for, in the elements a report of type 2 gives them (the reader's field
// tables).
void TXML_SAP10_Generation::WriteOwnRdSAPBuildingParts() {
  const TrdSAPBuildingParts &parts = D().rdSAPBuildingParts;
  if (parts.Count() == 0)
    return;
  // Generic in both arguments because parts, floors and rooms each have their own table and record
  // type, while the writing of a row is the same.
  auto values = [this](const auto &Rows, const auto &Record) {
    for (const auto &row : Rows)
      Element(QString::fromLatin1(row.Element), row.Write(Record));
  };
  Open(u"RdSAP-Building-Parts"_qs);
  for (int i = 0; i < parts.Count(); ++i) {
    const TrdSAPBuildingPart *part = parts.Objects(i);
    // A null entry is passed over without a placeholder, so the written parts may be fewer than
    // the count.
    if (!part)
      continue;
    Open(u"RdSAP-Building-Part"_qs);
    values(RdSAPBuildingPartFields(), *part);
    // The floor and room lists are opened for every part written, even when the part has none,
    // unlike the outer list, which is left out when there are no parts.
    Open(u"SAP-Floor-Dimensions"_qs);
    for (int f = 0; f < part->rdSAPFloorDimensions.Count(); ++f)
      if (const TrdSAPFloorDimension *floor = part->rdSAPFloorDimensions.Objects(f)) {
        Open(u"SAP-Floor-Dimension"_qs);
        values(RdSAPFloorDimensionFields(), *floor);
        Close(u"SAP-Floor-Dimension"_qs);
      }
    Close(u"SAP-Floor-Dimensions"_qs);
    Open(u"SAP-Room-In-Roof"_qs);
    for (int r = 0; r < part->rdSAPRoomInRoofs.Count(); ++r)
      if (const TrdSAPRoomInRoof *room = part->rdSAPRoomInRoofs.Objects(r)) {
        Open(u"Room-In-Roof"_qs);
        values(RdSAPRoomInRoofFields(), *room);
        Close(u"Room-In-Roof"_qs);
      }
    Close(u"SAP-Room-In-Roof"_qs);
    Close(u"RdSAP-Building-Part"_qs);
  }
  Close(u"RdSAP-Building-Parts"_qs);
}
