#pragma once
// The SAP 2005 dwelling (versions 9.80 and 9.81), base of the SAP 2009/2012 dwelling: its inputs
// in two owned records (TSAP_Data, TSAP_V9x_Data) and its element collection of TGlassElementV98
// openings, its product records, the results of its last calculation, and for an assessed
// dwelling (kind 0) its target and ratings sub-dwellings. Included by uBuilding.h.
//
// Invariants: the dwelling owns its two data records (never null), its element collection
// (sorted, duplicates accepted, keyed by GetElementTypeLetter; every element and opening in
// it), Boiler and BoilerMaker (never null), and the MechVentMaker, CentralMEV_MVHR and
// DeCentralMEV records of its TSAP_Data (never null). Only a kind-0 dwelling has the two
// sub-dwellings; they are owned by it and their ParentSAP_V98_Dwelling is it (its own is
// itself). The constructor calls no virtual operation. Its calculation comes with the SAP 2005
// engine.

#include "OlderGlassElements.h"
#include "SAP_Data.h"
#include "uBuilding.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TBoiler2005;
class TBoilerMaker2005;
class TDwelling;
// The line records of the listings (uReportLines.h, which a caller of the listings includes).
class TInputDataLine;
class TCheckListLine;
using TInputDataLines = TOwnedStringList<TInputDataLine>;
using TCheckListLines = TOwnedStringList<TCheckListLine>;

// Solar box Hn (1 to 20) of a record's HBoxes.
inline double &HBox(TSAP_Data &Data, int n) {
  return Data.HBoxes.at(std::size_t(n - 1));
}
inline double HBox(const TSAP_Data &Data, int n) {
  return Data.HBoxes.at(std::size_t(n - 1));
}

// Annual solar radiation [kWh/m2] on a panel of that pitch and facing (SolarPannelPitchs,
// SolarTankDirections); 0 when either is not given.
double AnnualSolarRadiationV98(int Pitch, int Facing);
// Overshading factor of codes 0 (heavy) to 3 (none or very little); 0 for any other code.
double SolarOvershadingFactorV98(int Overshading);

class TSAP_V98_Dwelling : public TBuilding, public ISAP_V98_Dwelling {
public:
  // A new dwelling of that kind with the defaults of a new SAP 2005 dwelling; kind 0 makes its
  // target and ratings sub-dwellings.
  explicit TSAP_V98_Dwelling(V98SAPTypes NewV98SAPType);
  ~TSAP_V98_Dwelling() override;

  std::int32_t QueryInterface(const QUuid &IID, void **Obj) override;

  // ISAP_V98_Dwelling
  Orientations GetBuildingFaces() const override { return TBuilding::GetBuildingFaces(); }
  TElementCollection *GetElementCollection() const override {
    return TBuilding::GetElementCollection();
  }
  // 981 with SAP_981, else 980.
  std::int32_t getSAPVersion() const override;
  // The version / 100 as "%0.2f" ("9.80"; "9.92" for a SAP 2012 dwelling).
  QString getSAPVersionStr() const override;
  TSAP_Data *GetSAP_Data() const override { return FSAP_Data.get(); }
  void SetBuildingFaces(Orientations Value) override { TBuilding::SetBuildingFaces(Value); }
  void SetElementCollection(TElementCollection *Value) override {
    TBuilding::SetElementCollection(Value);
  }
  TSAP_V9x_Data *GetSAP_V9x_Data() const { return FSAP_V9x_Data.get(); }
  TSAP_Data *SAP_Data() const { return FSAP_Data.get(); }
  TSAP_V9x_Data *SAP_V9x_Data() const { return FSAP_V9x_Data.get(); }

  // The SAP 2005 engine's operations that the SAP 2009/2012 dwelling overrides; their bodies
  // come with the calculation engines and raise std::logic_error until then (the SAP 2009/2012
  // dwelling overrides getSPFFromUserDefinedData already).
  virtual QString getBoilerSummaryStr(bool IncEff) const;
  // The inputs listed for the printed input-data report (four columns a line), as the last
  // calculation left them; the list is emptied first. Always true. A dwelling whose
  // calculation was refused is listed as one line, the reason.
  virtual bool getInputDataLines(TInputDataLines &SectionLines) const;
  virtual double getSPFFromUserDefinedData() const;

  // ---- The regulation compliance checklist (of the last calculation) ----
  // The section number printed for a section id in the dwelling's country.
  QString getCheckListSectionNumber(int SectionToReturn) const;
  // Appends the lines of one section, each under the section id; false (nothing appended) for
  // an id that is not a section. Section 41 recomputes box (34) from box (32). Sections 1 and
  // 51 calculate a dwelling that NeedsRecalc first. A refused dwelling gives one line, the
  // reason, in section 0 and no other lines.
  bool getCheckListSectionLines(int SectionToReturn, TCheckListLines &SectionLines);
  // "Fail" when the average or the worst achieved U-value of an element kind (1 to 10) is
  // above its limit by more than 0.005, else "OK".
  QString getOKFailStrForElement(double AverageUvalueToUse, int ElementIDToUse) const;
  // The clock of the checklist's "printed on" line; the system clock when none is set.
  static void SetCheckListClock(std::function<double()> Clock);

  // The SAP 2005 worksheet of this dwelling (and of its sub-dwellings for an assessed one), run
  // by the engine the application registered; std::logic_error when none is. A calculation the
  // installed tables cannot give is refused: CalculationRefusal says why and no result of the
  // dwelling or its sub-dwellings is kept (uCalculationRefusal.h).
  void RecalcV98(bool First, bool PriceForEPC, bool SupressLELOverWrite);
  using TSap2005Engine =
      std::function<void(TSAP_V98_Dwelling &, bool First, bool PriceForEPC, bool SupressLEL)>;
  static void RegisterSap2005Engine(TSap2005Engine Engine);
  // The boxes, ratings, emission rates, checklist values and other results of a calculation
  // back to their not-calculated values, in this dwelling and its companions, which are given
  // Reason as their refusal (what a refused calculation leaves; the inputs stay as they are).
  virtual void ClearCalculationResults(const QString &Reason);

  // Ratings of the last calculation. The non-const ones run RecalcV98 (all flags false) first
  // when NeedsRecalc is set; the const ones return what the last run left.
  double getV98SAPvalue();
  // ActualSAP at least 0, rounded halves to even.
  std::int32_t getV98SAPrating();
  // "<band> <rating>"; without the band a blank and the rating.
  QString getV98SAPratingAsStr(bool IncudeBand);
  QString getSAPBand();
  double getDCER(); // [kg/m2 per year]
  QString getDCERAsStr();
  // TER fuel factor by the fuels of the assessed dwelling; -1 without one or for a main fuel
  // without a factor.
  double getFuelFactor() const;
  double getNI_XtraFuelFactor() const;
  // TER [kg/m2 per year] by country; -1 for a country without a formula and, outside Scotland,
  // for a main fuel without a fuel factor (no TER).
  double getTCER() const;
  bool HasTCER() const;
  // "%0.2f" of the TER, or a text saying why there is none.
  QString getTCERAsStr() const;
  double getEIValue() const;
  std::int32_t getEIRating() const;
  QString getEIBand() const;
  // Percentage by which the DER improves on the TER, at most 100; 0 without a TER.
  double getCSHReduction(bool ShowNegValues, bool truncate);
  QString getCSHReductionStr(bool ShowNegValues);
  // "(Level n)" of the Code for Sustainable Homes; empty below level 1.
  QString getCSHLevelStr();
  bool isValidForBuildingRegulations() const;

  // One-line summary of the ventilation product of the dwelling's own VentType (the argument
  // is not looked at); empty without a maker record or for other ventilation types.
  QString getMechVentSummaryStr(BuildingVentilationsV98 VentType) const;
  // The solar water heating boxes H1 to H20 (Appendix H); Box50value gets H17. A panel area
  // not above 0 only clears them; otherwise the dwelling's own SolarPannelArea is used.
  void getSolarValuesV98(double SolarPannelAreaToUse, double TankVolume, double &Box50value,
                         double HotWaterUsage, bool isSAP981);
  // Sets one of the six Scottish reference heating packages on the dwelling given.
  static void SetScotishHeatingPackage(int ScotishPackageToUse,
                                       TSAP_V98_Dwelling &SAP_V98_DwellingToUse);
  // Fills this dwelling from a SAP 2001 dwelling (a freshly created one is expected).
  void UpgradeFrom(const TDwelling &DwellingToUpgradeFrom);

  // Copies the inputs of another SAP 2005 or SAP 2009/2012 dwelling into this one: with
  // FullClone false the inputs that do not describe geometry and identity, with FullClone also
  // the project texts, the storeys and (appended) copies of the elements and openings, which
  // keep the source's GUIDs. Product records are rebuilt from the source's lines. Results,
  // kind, parent and sub-dwellings stay as they are.
  void Clone(const TSAP_V98_Dwelling *DwellingToCloneFrom, bool FullClone);

  // Sets NeedsRecalc and frees every element (with its openings); the collection stays.
  void ClearElements();
  // ClearElements, then frees the collection itself: the dwelling has none afterwards.
  void FreeElements();
  // Empties the collection as ClearElements does (NeedsRecalc untouched), but keeps the
  // element objects for the next full clone to refill instead of making new ones.
  void ClearElementsForReclone();

  // Always false: the calculation's warning about windows without sizes is never raised.
  bool GlassElementsHaveSizesMissing() const { return false; }
  // True when no window, glazed door or rooflight faces a defined face other than left/right.
  bool AllGlazingOrientationIsUnknown() const;
  // The overshading code of the glazing in the EPC XML: 4 - (mean overshading of the windows
  // rounded up), limited to 1 to 4; 4 without windows.
  int getAverageGlassOvershadingXML() const;
  // The heating group of an EPC XML group code; undefined for codes other than 2 to 11.
  static HeatingSystemGroups HeatingSystemGroupFromXML(int XMLGroupToUse);

  // What the openings need of this dwelling; ForRHI is the flag of the calculation asking.
  TOpeningOwner OpeningOwner(bool ForRHI = false) const;

  // Product record of the main boiler and its maker; blank records when none is chosen.
  std::unique_ptr<TBoiler2005> Boiler;
  std::unique_ptr<TBoilerMaker2005> BoilerMaker;
  V98SAPTypes V98SAPType = ActualDER_V98SAPTypes;
  // The assessed dwelling this one belongs to (itself for an assessed dwelling); not owned,
  // null for a dwelling of another kind made alone.
  TSAP_V98_Dwelling *ParentSAP_V98_Dwelling = nullptr;
  // Target and ratings sub-dwellings of a kind-0 dwelling; null for other kinds.
  std::unique_ptr<TSAP_V98_Dwelling> TargetSAP_V98_Dwelling2;
  std::unique_ptr<TSAP_V98_Dwelling> RattingsSAP_V98_Dwelling;
  QString AltTechDescription;
  double AltTechEnergySaved = 0; // [kWh/year]
  double AltTechEnergyUsed = 0;  // [kWh/year]
  V98FuelIDs AltTechFuelTypeSaved = id_UnidentifiedV98FuelID;
  V98FuelIDs AltTechFuelTypeUsed = id_UnidentifiedV98FuelID;
  double ActualSAP = 0;  // unrounded SAP value of the last calculation
  double ActualDCER = 0; // [kg/m2 per year]
  double EIValue = 0;

private:
  void RecalcIfNeeded();
  // The defaults of a new dwelling and its blank product records.
  void SetNewDwellingDefaults();
  void CloneElements(const TSAP_V98_Dwelling &Source);

  std::unique_ptr<TSAP_Data> FSAP_Data;
  // Elements put aside by ClearElementsForReclone, the next to reuse at the back.
  std::vector<std::unique_ptr<TElement>> FSpareElements;
  std::unique_ptr<TSAP_V9x_Data> FSAP_V9x_Data;
};

// A copy of an element of a SAP 2005 or SAP 2009/2012 dwelling, with copies of its
// TGlassElementV98 openings: the entered values and the source's GUIDs, not its IES
// identifiers, name, construction name or heat capacity below.
TElement *CopyV98Element(const TElement &Source);
