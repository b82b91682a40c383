// The SAP 2001 dwelling record of the project file and the boiler-details check that follows
// it.

#include "OlderProductRecords.h"
#include "uBoilerMakerRecord.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uProductList.h"
#include "uProductRecord.h"
#include "uProjectFileOlder.h"
#include "uProjectFileRows.h"
#include "uPromptService.h"

namespace {

using namespace filerows;
using D = TDwelling;
using TSap2001Line = TFileLine<D>;

// Gives a row the address of a dwelling field. The member is a template argument, so each field
// has a function of its own that a constexpr table can name. The result is a pointer, so one
// function serves as both Source and Target of a Line.
template <auto M> auto *Own(D &d) {
  return &(d.*M);
}
// A pointer to an inherited member has TBuilding as its class. Going through Own, whose parameter
// is D, keeps the row a TFileLine<D> like the others in the table.
template <auto M> constexpr TSap2001Line BuildingLine(const char *name) {
  return Line<&Own<M>>(name);
}
template <auto M, int I> auto *At(D &d) {
  return &(d.*M)[I];
}

// The house type sits behind a getter and a setter, so its row names this function as Source and
// SetHouseTypeOf as Target.
QString HouseTypeOf(D &d) {
  return d.HouseType();
}
void SetHouseTypeOf(D &d, QString v) {
  d.SetHouseType(v);
}

// Twelve lines with the two arrays interleaved: client 0, project 0, client 1, project 1 and so on
// up to index 5. ReadProjectTexts must take them in the same order.
void WriteProjectTexts(const TSap2001Line &, TFileOut &out, D &d) {
  for (size_t i = 0; i < 6; ++i) {
    out.W.Text(d.BuildingClient[i]);
    out.W.Text(d.BuildingProjectStrs[i]);
  }
}
void ReadProjectTexts(const TSap2001Line &, TFileIn &in, D &d) {
  for (size_t i = 0; i < 6; ++i) {
    d.BuildingClient[i] = in.R.T();
    d.BuildingProjectStrs[i] = in.R.T();
  }
}

// Consumes no line. It hands over BuildingDescription, so its row has to stay after the one that
// reads that text. Nothing happens when there is no Older or no Progress callback.
void ShowProgress(const TSap2001Line &, TFileIn &in, D &d) {
  if (in.Older && in.Older->Progress)
    in.Older->Progress(d.BuildingDescription);
}

// Twelve reals, three for each storey in the order area, height, volume. The arrays are used from
// index 1; element 0 is not stored.
void WriteStoreys(const TSap2001Line &, TFileOut &out, D &d) {
  for (int i = 1; i <= 4; ++i) {
    out.W.Real(d.FloorArea[i]);
    out.W.Real(d.RoomHeight[i]);
    out.W.Real(d.Volume[i]);
  }
}
void ReadStoreys(const TSap2001Line &, TFileIn &in, D &d) {
  for (int i = 1; i <= 4; ++i) {
    d.FloorArea[i] = in.R.D();
    d.RoomHeight[i] = in.R.D();
    d.Volume[i] = in.R.D();
  }
}

// Seven reals, indexes 1 to 7; element 0 is not part of the file.
void WriteVentValues(const TSap2001Line &, TFileOut &out, D &d) {
  for (int i = 1; i <= 7; ++i)
    out.W.Real(d.VentValues[i]);
}
void ReadVentValues(const TSap2001Line &, TFileIn &in, D &d) {
  for (int i = 1; i <= 7; ++i)
    d.VentValues[i] = in.R.D();
}

// Runs directly after the row of InstWaterHeaterFuel and reads nothing: values up to 3 stay, while
// 4, 5 or 9 all end as 4.
void InstantFuelAbove3Is4(const TSap2001Line &, TFileIn &, D &d) {
  if (d.InstWaterHeaterFuel > 3)
    d.InstWaterHeaterFuel = InstHotWaterFuels(4);
}
// TankHeater has its own row further up, so for source 7 this replaces the value just read from
// the file. The step must follow the row of HotWaterSource.
void HotWaterSource7FeedsTheTank(const TSap2001Line &, TFileIn &, D &d) {
  if (d.HotWaterSource == 7)
    d.TankHeater = id_BoilerFeedz;
}

// The false passed here must match the one in ReadElements; the SAP 2005 record passes true in
// both places.
void WriteElements(const TSap2001Line &, TFileOut &out, D &d) {
  WriteElementCollection(out.W, *d.GetElementCollection(), false);
}
// ElementAreasAreGross is read by a row nearer the top of the table, so that row has to stay ahead
// of this group.
void ReadElements(const TSap2001Line &, TFileIn &in, D &d) {
  ReadElementCollection(in.R, in.Version, *d.GetElementCollection(), false, d.ElementAreasAreGross);
}

// Countries 0 to 5 are kept; any other leaves the dwelling's default.
void ReadCountry(const TSap2001Line &, TFileIn &in, D &d) {
  // The line is consumed before its value is judged, so a country such as 6 or -1 is ignored
  // without shifting the rows that follow.
  const std::int32_t country = in.R.I();
  if (country >= 0 && country < 6)
    d.Country = Countries(country);
}

// Two lines go out in every case, with an empty text for a missing record, so the line count does
// not depend on what the dwelling holds.
void WriteBoilerLines(const TSap2001Line &, TFileOut &out, D &d) {
  out.W.Text(d.Boiler ? d.Boiler->OriginalStr : QString());
  out.W.Text(d.BoilerMaker ? d.BoilerMaker->OriginalStr : QString());
}
// Both lines are taken, boiler first, before either product is built.
void ReadBoilerLines(const TSap2001Line &, TFileIn &in, D &d) {
  const QString boiler = in.R.T();
  const QString maker = in.R.T();
  d.Boiler = RebuiltProductRecord<TBoiler>(QString(), boiler);
  d.BoilerMaker = RebuiltProductRecord<TBoilerMaker>(QString(), maker);
}

// Raises both values to their lower limits after their rows are read: 60 and 200 become 85 and
// 270, while 90 and 300 stay. Only reading applies the limits; the writer stores the fields as
// they are.
void CPSULimits(const TSap2001Line &, TFileIn &, D &d) {
  d.CPSUOpTemp = std::max(d.CPSUOpTemp, 85);
  d.CPSUCylSize = std::max(d.CPSUCylSize, 270);
}

void WriteLocation(const TSap2001Line &, TFileOut &out, D &d) {
  out.W.Int(d.LocationInCountry);
}
// Read as a number, its whole part kept.
void ReadLocation(const TSap2001Line &, TFileIn &in, D &d) {
  // The range is tested before the cast because converting a double that does not fit an int32 is
  // undefined. 3.7 gives 3 and -3.7 gives -3; a NaN fails both comparisons and gives 0, as does a
  // value outside the range.
  const double v = in.R.D();
  d.LocationInCountry = v > -2147483648.0 && v < 2147483648.0 ? std::int32_t(v) : 0;
}

// Elements 1 and 2 only; element 0 of the array is not stored.
void WriteCosts(const TSap2001Line &, TFileOut &out, D &d) {
  out.W.Real(d.HeatingSystemCosts[1]);
  out.W.Real(d.HeatingSystemCosts[2]);
}
void ReadCosts(const TSap2001Line &, TFileIn &in, D &d) {
  d.HeatingSystemCosts[1] = in.R.D();
  d.HeatingSystemCosts[2] = in.R.D();
}

// The rows stand in the order of the lines in the file, and WriteLines and ReadLines both work
// from this one table. Adding, removing or moving a row that has lines shifts everything after it
// for files already saved, which is why the reserved runs keep their places. Steps take no line
// but rely on the rows above them. Every row here starts at version 0, so the version number only
// matters to the element reader.
constexpr TSap2001Line Sap2001Lines[] = {
    Group<D>("BuildingClient, BuildingProjectStrs", 0, &WriteProjectTexts, &ReadProjectTexts),
    BuildingLine<&TBuilding::BuildingProjectDate>("BuildingProjectDate"),
    BuildingLine<&TBuilding::BuildingProjectRef>("BuildingProjectRef"),
    Line<&HouseTypeOf, &SetHouseTypeOf>("HouseType"),
    BuildingLine<&TBuilding::PlotNumber>("PlotNumber"),
    BuildingLine<&TBuilding::ElementAreasAreGross>("ElementAreasAreGross"),
    BuildingLine<&TBuilding::SoftLowE>("SoftLowE"),
    BuildingLine<&TBuilding::BuildingDescription>("BuildingDescription"),
    Step<D>("progress", &ShowProgress),
    Group<D>("FloorArea, RoomHeight, Volume of storeys 1 to 4", 0, &WriteStoreys, &ReadStoreys),
    Line<&D::TotalFloorArea>("TotalFloorArea"),
    Line<&D::DwellingVolume>("DwellingVolume"),
    Line<&D::LivingArea>("LivingArea"),
    Line<&D::RoomsInZone1>("RoomsInZone1"),
    Line<&D::TotalRooms>("TotalRooms"),
    Group<D>("VentValues 1 to 7", 0, &WriteVentValues, &ReadVentValues),
    Line<&D::PressTest>("PressTest"),
    Line<&D::DraughtLobby>("DraughtLobby"),
    Line<&D::VentType>("VentType"),
    Line<&D::ConstructionType>("ConstructionType"),
    Line<&D::FloorType>("FloorType"),
    Line<&D::TankVolumeReal>("TankVolumeReal"),
    Line<&D::InsulationThickness>("InsulationThickness"),
    Line<&D::InsulationType>("InsulationType"),
    Line<&D::TankHeater>("TankHeater"),
    Line<&D::InsulatedPrimary>("InsulatedPrimary"),
    Line<&D::zCylinderStat>("zCylinderStat"),
    Line<&D::SolarPannelArea>("SolarPannelArea"),
    Line<&D::OffPeakElecImmers>("OffPeakElecImmers"),
    Line<&D::InstWaterHeaterFuel>("InstWaterHeaterFuel"),
    Step<D>("InstWaterHeaterFuel above 3 is 4", &InstantFuelAbove3Is4),
    Line<&D::ThermalStoreOrCPSUInAiringCupboard>("ThermalStoreOrCPSUInAiringCupboard"),
    Line<&D::CombiBoilerType>("CombiBoilerType"),
    Line<&D::ThermalStoreType>("ThermalStoreType"),
    Line<&D::HotWaterSource>("HotWaterSource"),
    Step<D>("HotWaterSource 7 sets TankHeater 3", &HotWaterSource7FeedsTheTank),
    Line<&D::PrimeHeatingGroup>("PrimeHeatingGroup"),
    Line<&D::PrimeSubGroupName>("PrimeSubGroupName"),
    Line<&D::PrimeTypeName>("PrimeTypeName"),
    Line<&D::PrimeFuelName>("PrimeFuelName"),
    Line<&D::PrimeControlsName>("PrimeControlsName"),
    Line<&D::SecondFraction>("SecondFraction"),
    Line<&D::SecondHeatingGroup>("SecondHeatingGroup"),
    Line<&D::SecondSubGroupName>("SecondSubGroupName"),
    Line<&D::SecondTypeName>("SecondTypeName"),
    Line<&D::SecondFuelName>("SecondFuelName"),
    Line<&D::SecondControlsName>("SecondControlsName"),
    Group<D>("elements", 0, &WriteElements, &ReadElements),
    Line<&D::OpenPlanFlat>("OpenPlanFlat"),
    Group<D>("Country (0 to 5 kept)", 0, &WriteValue<&Own<&TBuilding::Country>, D>, &ReadCountry),
    Group<D>("HeatingSystemCosts 1 and 2", 0, &WriteCosts, &ReadCosts),
    Line<&D::OneOffCost>("OneOffCost"),
    Line<&D::TitleForCostPrintout>("TitleForCostPrintout"),
    Line<&D::OneOffCostDescription>("OneOffCostDescription"),
    Line<&D::lmOfTrenchBlocks>("lmOfTrenchBlocks"),
    Line<&D::SourceOfBoilerEff>("SourceOfBoilerEff"),
    Line<&D::BoilerMake>("BoilerMake"),
    Line<&D::BoilerModel>("BoilerModel"),
    Line<&D::DeclaredSEDBUK>("DeclaredSEDBUK"),
    Line<&D::WetHeatingEmitter>("WetHeatingEmitter"),
    Line<&D::SEDBUKFannedFlue>("SEDBUKFannedFlue"),
    Line<&D::PumpInHeatedSpace>("PumpInHeatedSpace"),
    Line<&D::ComunityHeatDistSystem>("ComunityHeatDistSystem"),
    Line<&D::FractionHeatFromCHP>("FractionHeatFromCHP"),
    Line<&D::ElecEffOfCHP>("ElecEffOfCHP"),
    Line<&D::HeatEffOfCHP>("HeatEffOfCHP"),
    Line<&D::CHPFuelName>("CHPFuelName"),
    Line<&D::ThermalStoreCoupling>("ThermalStoreCoupling"),
    Reserved<D>("reserved", 1, ""),
    Group<D>("Boiler and BoilerMaker lines", 0, &WriteBoilerLines, &ReadBoilerLines),
    Reserved<D>("reserved", 8, ""),
    BuildingLine<&TBuilding::ClientTel>("ClientTel"),
    BuildingLine<&TBuilding::ClientFax>("ClientFax"),
    BuildingLine<&TBuilding::ClientEmail>("ClientEmail"),
    Line<&D::CombiWithCompensatro>("CombiWithCompensatro"),
    Line<&D::BoilerInterlock>("BoilerInterlock"),
    Line<&D::OilPumpInHeatedSpace>("OilPumpInHeatedSpace"),
    Line<&D::PrimaryNoMoreThan1500mmlong>("PrimaryNoMoreThan1500mmlong"),
    Reserved<D>("reserved", 3, "TRUE"),
    BuildingLine<&TBuilding::IsNewBuilding>("IsNewBuilding"),
    BuildingLine<&TBuilding::PostPrinout>("PostPrinout"),
    BuildingLine<&TBuilding::emailPrinout>("emailPrinout"),
    BuildingLine<&TBuilding::FaxPrinout>("FaxPrinout"),
    Line<&D::CPSUOpTemp>("CPSUOpTemp"),
    Line<&D::CPSUCylSize>("CPSUCylSize"),
    Step<D>("CPSUOpTemp at least 85, CPSUCylSize at least 270", &CPSULimits),
    Line<&D::SEDBUKKeepHot>("SEDBUKKeepHot"),
    Line<&D::SEDBUKKeepHotFuel>("SEDBUKKeepHotFuel"),
    Line<&D::SI_NumberOfLargePermanentVents>("SI_NumberOfLargePermanentVents"),
    Line<&D::SI_NumberOfSmallPermanentVents>("SI_NumberOfSmallPermanentVents"),
    Line<&D::SI_NumberOfFans>("SI_NumberOfFans"),
    Line<&D::SI_NumberOfExtDoorsWithoutDraughtLobbies>("SI_NumberOfExtDoorsWithoutDraughtLobbies"),
    Line<&D::SI_HeatingSystem>("SI_HeatingSystem"),
    Line<&D::SI_HeatingControls>("SI_HeatingControls"),
    BuildingLine<&TBuilding::CondensingBoilerExempt>("CondensingBoilerExempt"),
    BuildingLine<&TBuilding::PreApril1st2005z>("PreApril1st2005z"),
    Reserved<D>("reserved", 1, "0"),
    Group<D>("LocationInCountry (read as a number, truncated)", 0, &WriteLocation, &ReadLocation),
    Reserved<D>("reserved", 8, nullptr),
};

// Format puts the dwelling's BuildingDescription in place of %s, here and in the maker's message.
const QString MsgBoilerChanged = QStringLiteral(
    "\"%s\" - the boiler details have changed since this file was created. The new details will "
    "be used. You should review the calculation results.");
const QString MsgBoilerMakerChanged =
    QStringLiteral("\"%s\" - the boiler details have changed since this file was created. The "
                   "new details will be used.");

} // namespace

// A view of the table, not a copy; it stays valid because the table has static storage.
std::span<const TFileLine<TDwelling>> Sap2001FileLines() {
  return Sap2001Lines;
}

// Takes no version: the record is written in the one layout the table describes.
void WriteSap2001Record(TProjectLineWriter &w, TDwelling &d) {
  TFileOut out{w};
  WriteLines<D, D>(Sap2001Lines, out, d);
}

// Older has to be set before ReadLines runs, since ShowProgress reaches the callback through it.
// The bridge warning is needed to build the TFileIn, and its content is dropped on return. Check
// is called once, after the last row.
void ReadSap2001Record(TRecordReads &r, int version, TDwelling &d, TOlderRead &older) {
  TBridgeWarning unused;
  TFileIn in{r, version, unused};
  in.Older = &older;
  ReadLines<D, D>(Sap2001Lines, in, d);
  r.R.Check();
}

// Compares the dwelling's stored boiler and maker with the current lists and replaces those whose
// details differ. Either list may be null and is then passed over.
void RefreshSap2001BoilerDetails(TDwelling &d, const TProductList *boilers,
                                 const TProductList *makers) {
  // Both records must be present with a non-empty line. If only the maker is lacking, the boiler
  // is not compared either.
  if (!d.Boiler || !d.BoilerMaker || d.Boiler->OriginalStr.isEmpty() ||
      d.BoilerMaker->OriginalStr.isEmpty())
    return;
  bool changed = false;
  for (int i = 0; boilers && i < boilers->Count(); ++i) {
    const TBoiler *b = boilers->ItemAs<TBoiler>(i);
    // The same product is found by Index, and a different Updated marks its details as changed.
    // The loop runs on after a match, and later entries are then compared with the replacement.
    if (b && b->Index == d.Boiler->Index && b->Updated != d.Boiler->Updated) {
      // The dwelling gets an object of its own built from the list entry's line, so the list keeps
      // ownership of its entry.
      d.Boiler = std::make_unique<TBoiler>(b->OriginalStr);
      changed = true;
    }
  }
  // Asked after the loop, so there is at most one message for the boiler however many entries
  // matched.
  if (changed)
    PromptInformation(Format(MsgBoilerChanged, d.BuildingDescription));
  // Cleared so that a changed boiler does not also raise the maker's message.
  changed = false;
  for (int i = 0; makers && i < makers->Count(); ++i) {
    const TBoilerMaker *m = makers->ItemAs<TBoilerMaker>(i);
    // Makers are compared by their whole line, not by Updated as the boilers are, so a difference
    // anywhere in the text replaces the record.
    if (m && m->Index == d.BoilerMaker->Index && m->OriginalStr != d.BoilerMaker->OriginalStr) {
      d.BoilerMaker = std::make_unique<TBoilerMaker>(m->OriginalStr);
      changed = true;
    }
  }
  if (changed)
    PromptInformation(Format(MsgBoilerMakerChanged, d.BuildingDescription));
}
