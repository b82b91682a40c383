/*
 * Sets up a SAP 2001 dwelling with its worksheet defaults and tears down its elements. The
 * constructor creates the element collection and blank boiler records, and the destructor hands
 * the collection to FreeElements, which empties it before deleting it.
 */
#include "OlderProductRecords.h"
#include "uBoilerMakerRecord.h"
#include "uBuilding.h"
#include "uQelSingle.h"

#include <QDate>
#include <QLocale>

TDwelling::TDwelling() {
  const TQelSettings &settings = QelSettings();
  // "d mmmm yyyy" with English month names whatever the locale
  BuildingProjectDate = QLocale::c().toString(QDate::currentDate(), "d MMMM yyyy");
  // The setting is a plain number, so one outside the enumeration is ignored and Country keeps its
  // initial value.
  if (settings.Country >= 0 && settings.Country < SapEnumCount<Countries>)
    Country = Countries(settings.Country);
  ElementAreasAreGross = settings.NewElementAreasAreGross;
  NeedsRecalc = true;
  IsNewBuilding = true;
  TBuilding::SetElementCollection(new TElementCollection(true, TDuplicates::dupAccept));

  VentValues[4] = 2;   // sides sheltered
  VentValues[5] = 1;   // storeys
  VentValues[6] = 100; // draught-stripped [%]
  VentValues[7] = 0.1; // air permeability

  TankVolumeReal = 110;
  InsulationThickness = 35;
  InsulatedPrimary = true;
  PrimaryNoMoreThan1500mmlong = true;
  zCylinderStat = true;
  PumpInHeatedSpace = true;
  OilPumpInHeatedSpace = true;
  ThermalStoreCoupling = id_CloseCoupledThermalStore;
  ThermalStoreType = id_IntegratedThermalStoreType;
  InstWaterHeaterFuel = id_StdTarrifElecInstHotWaterFuel;

  SEDBUKKeepHot = id_KeepHotNone;
  SEDBUKKeepHotFuel = id_KeepHotMainFuel;
  BoilerInterlock = true;
  CPSUOpTemp = 85;
  CPSUCylSize = 270;
  ComunityHeatDistSystem = -1;

  Boiler = std::make_unique<TBoiler>();
  BoilerMaker = std::make_unique<TBoilerMaker>();
}

TDwelling::~TDwelling() {
  FreeElements();
}

void TDwelling::ClearElements() {
  NeedsRecalc = true;
  if (TElementCollection *elements = GetElementCollection())
    elements->Clear();
}

void TDwelling::FreeElements() {
  TElementCollection *elements = GetElementCollection();
  if (!elements)
    return;
  ClearElements();
  delete elements;
  // Clearing the pointer lets FreeElements run again: the destructor calls it too, finds no
  // collection and returns instead of deleting it twice.
  TBuilding::SetElementCollection(nullptr);
}
