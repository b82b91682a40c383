// Reading SAP-Energy-Source: tariff, wind turbines, hydro generation, meter flags and the
// photovoltaic arrays.

#include "SAP_10_Data.h"
#include "SAP_Data.h"
#include "common.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uXML_SAP10_Reading.h"

namespace {

// Fills the dwelling's electricity inputs from the energy source element in two passes.
// ReadEnergySourceFirst takes the tariff, wind turbines, monthly hydro figures and meter flags;
// ReadEnergySourceSecond takes up to three photovoltaic arrays and the yearly hydro generation.
// ReadPVArray translates one array's register codes for the second pass, and Direction bounds the
// orientation before it becomes an enum. Codes outside the known range fall back to a default or
// keep the current value, while an unknown hydro month stops the import with EEpcXmlRead.
const char *const MonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

} // namespace

// Wind turbines are appended and months are overwritten one by one, so the method counts on a
// dwelling that was reset: a second run would double the turbines, and a month the document leaves
// out keeps its old figure.
void TXML_SAP10_Import::ReadEnergySourceFirst(const QDomElement &Source) {
  TSAP_10_Data &t = D10();
  static const char *const tariffs[6] = {"Default",
                                         "Standard tariff",
                                         "7-hour tariff (on-peak)",
                                         "10-hour tariff (on-peak)",
                                         "24-hour heating tariff",
                                         "18-hour tariff (on-peak)"};
  // The code indexes the tariff names directly: 2 picks the 7-hour tariff, while 0, 6 or a
  // negative number picks the first entry, which also keeps the index inside the array.
  const int tariff = FlagInt(Source, u"Electricity-Tariff"_qs);
  D().SetAS(AS_ElectricityTariff,
            QString::fromLatin1(tariffs[tariff >= 1 && tariff <= 5 ? tariff : 0]));

  const QDomElement turbines = ChildInParentNamespace(Source, u"Wind-Turbines"_qs);
  for (QDomElement w = turbines.firstChildElement(); !w.isNull(); w = w.nextSiblingElement())
    t.SapWindTurbines().push_back(std::make_unique<TSapWindTurbine>(
        Real(w, u"Wind-Turbine-Hub-Height"_qs), Real(w, u"Wind-Turbine-Rotor-Diameter"_qs)));

  t.HydroConnectedToElectricMeter = True(Source, u"Is-Hydro-Output-Connected-To-Dwelling-Meter"_qs);
  // The months are read whenever they are there: the writer gives them for a dwelling whose
  // hydro output is not connected to the meter too. Only a connected output needs them.
  // A yearly generation takes their place: the writer gives the months only without it.
  const QDomElement months = ChildInParentNamespace(Source, u"Hydro-Electric-Generation-Months"_qs);
  if (months.isNull() && t.HydroConnectedToElectricMeter &&
      ChildInParentNamespace(Source, u"Hydro-Electric-Generation"_qs).isNull())
    throw EEpcXmlRead(u"Element Hydro-Electric-Generation-Months not found"_qs);
  THydroMonthData &h = t.HydroMonthData;
  // Same order as MonthNames, so the index found for a name addresses its field: Mar is index 2
  // and writes h.Mar.
  double *monthValues[12] = {&h.Jan, &h.Feb, &h.Mar, &h.Apr, &h.May, &h.Jun,
                             &h.Jul, &h.Aug, &h.Sep, &h.Oct, &h.Nov, &h.Dec};
  for (QDomElement m = months.firstChildElement(); !m.isNull(); m = m.nextSiblingElement()) {
    const QString month = ReadNodeText(m, u"Hydro-Month"_qs);
    const QString value = ReadNodeText(m, u"Hydro-Value"_qs);
    int found = -1;
    for (int i = 0; i < 12; ++i)
      if (month == QLatin1String(MonthNames[i]))
        found = i;
    // Names must match exactly, case included, so "January" stops the import. A month given twice
    // keeps the later value.
    if (found < 0)
      throw EEpcXmlRead(u"Invalid hydro month node found with value - "_qs + value);
    double v = 0;
    if (!TryStrToFloat(value.trimmed(), v))
      throw EEpcXmlRead(QStringLiteral("'%1' is not a valid floating point value").arg(value));
    *monthValues[found] = v;
  }
  t.WindTurbineConnectedToElectricMeter =
      True(Source, u"Is-Wind-Turbine-Connected-To-Dwelling-Meter"_qs);
}

// Overshading is both input and output: a code outside 0 to 5 leaves what the caller passed, so
// callers load it with the stored value first. Pitch is always written, with 0 for a code outside
// that range.
void TXML_SAP10_Import::ReadPVArray(const QDomElement &Array, double &PeakPower, int &Orientation,
                                    int &Pitch, int &Overshading) const {
  PeakPower = Real(Array, u"Peak-Power"_qs);
  const QString orientation = ReadNodeText(Array, u"Orientation"_qs);
  Orientation = orientation == u"ND" ? int(std_Horizontal) : ValInt(orientation, true);
  const int pitch = FlagInt(Array, u"Pitch"_qs);
  Pitch = pitch < 0 || pitch > 5 ? 0 : pitch;
  const int overshading = FlagInt(Array, u"Overshading"_qs);
  // The register's scale runs the other way from the dwelling's: 1 becomes 4 and 5 becomes 0.
  if (overshading >= 0 && overshading <= 5)
    Overshading = 5 - overshading;
}

namespace {

TSAP10SolarTankDirections Direction(int Value) {
  return Value >= 0 && Value < SapEnumCount<TSAP10SolarTankDirections>
             ? TSAP10SolarTankDirections(Value)
             : std_None;
}

} // namespace

void TXML_SAP10_Import::ReadEnergySourceSecond(const QDomElement &Source) {
  TSAP_10_Data &t = D10();
  TSAP_Data &s = DS();
  const QDomElement arrays = Child(Source, u"PV-Arrays"_qs);
  int n = 0;
  // Position in the document decides the slot, and a fourth array is passed over. Slots without an
  // array keep their values and their exclusion flag.
  for (QDomElement a = arrays.firstChildElement(); !a.isNull() && n < 3;
       a = a.nextSiblingElement(), ++n) {
    double peak = 0;
    int orientation = 0;
    if (n == 0) {
      int pitch = int(s.PVPitch), overshading = s.PVOvershading;
      ReadPVArray(a, peak, orientation, pitch, overshading);
      s.PhotovoltaicsPeakkW = peak;
      t.PVDirection1 = Direction(orientation);
      s.PVPitch = SolarPannelPitchs(pitch);
      s.PVOvershading = overshading;
      D().SetAI(AI_PVArray1Excluded, 0);
    } else if (n == 1) {
      int pitch = D().getAI(AI_PVArray2Pitch), overshading = D().getAI(AI_PVArray2OvershadingCode);
      ReadPVArray(a, peak, orientation, pitch, overshading);
      D().SetAR(AR_PVArray2PeakPower, peak);
      t.PVDirection2 = Direction(orientation);
      D().SetAI(AI_PVArray2Pitch, pitch);
      D().SetAI(AI_PVArray2OvershadingCode, overshading);
      D().SetAI(AI_PVArray2Excluded, 0);
    } else {
      int pitch = D().getAI(AI_PVArray3Pitch), overshading = D().getAI(AI_PVArray3OvershadingCode);
      ReadPVArray(a, peak, orientation, pitch, overshading);
      D().SetAR(AR_PVArray3PeakPower, peak);
      t.PVDirection3 = Direction(orientation);
      D().SetAI(AI_PVArray3Pitch, pitch);
      D().SetAI(AI_PVArray3OvershadingCode, overshading);
      D().SetAI(AI_PVArray3Excluded, 0);
    }
  }
  D().SetAR(AR_HydroGeneration, Real(Source, u"Hydro-Electric-Generation"_qs));
}
