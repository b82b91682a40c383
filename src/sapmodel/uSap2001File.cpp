/*
 * Reads a dwelling from a line-based text file in format versions 1 to 12. The file has no field
 * names, so meaning comes from position alone: each read consumes the next line, and the version
 * decides which lines exist. The line reader decodes and splits the whole file first, then hands
 * out checked values and throws with the line number when one does not fit. The loader checks the
 * signature, fills the dwelling's fields in file order, builds elements with their openings, and
 * finally reads costs and boiler data. Adding, dropping or moving a single read shifts everything
 * after it.
 */
#include "uSap2001File.h"

#include "SapTextCodes.h"
#include "SapTextHelpers.h"
#include "common.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uPromptService.h"

#include <QFile>
#include <QStringDecoder>
#include <vector>

// The reader uses code 100 when the lines run out or a count cannot fit in them, and 106 for
// content that does not have the expected form. Line numbers start at 1.
ESap2001FileError::ESap2001FileError(int Code, int Line, const QString &Message)
    : EInOutError(Message.toStdString()), ErrorCode(Code), LineNumber(Line) {}

namespace {

const QString MsgNotASapFile =
    QStringLiteral("This file is not a QEL SAP file or was produced by an incompatible version.");
const QString MsgSemiExposed = QStringLiteral(
    "The file contained semi-exposed elements. Semi-exposed elements and U-value Factors have "
    "been replaced by a new U-value calculation method. Your semi-exposed elements have been "
    "replaced by their exposed equivalents and you should re-calculate their U-values to the new "
    "method.");
const QString EndOfDescription = QStringLiteral("{End of description}");
constexpr int MaxDescriptionLength = 255;

// The decoded lines of the file with checked reads of the value kinds the format knows.
class TSap2001Lines {
public:
  explicit TSap2001Lines(const QByteArray &bytes) {
    // opening the code page's converter costs more than decoding a whole file
    thread_local QStringDecoder ansi("windows-1252", QStringDecoder::Flag::Stateless);
    // The decoder is stateless, so reusing it on the same thread carries nothing over from an
    // earlier file.
    const QString text = ansi.decode(bytes);
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start < n) {
      qsizetype i = start;
      // CR, LF and CR LF each end a line. Blank lines are kept because they hold a position, but a
      // terminator at the very end of the file adds no extra line.
      while (i < n && text[i] != QLatin1Char('\r') && text[i] != QLatin1Char('\n'))
        ++i;
      FLines.push_back(text.mid(start, i - start));
      if (i < n && text[i] == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
        ++i;
      start = i + 1;
    }
  }

  int Remaining() const { return int(FLines.size()) - FAt; }

  QString Text() {
    if (FAt >= int(FLines.size()))
      throw ESap2001FileError(100, FAt + 1,
                              QStringLiteral("The SAP file ends before line %1.").arg(FAt + 1));
    // After this step FAt equals the 1-based number of the line just read, which is why the error
    // messages use it without adding 1.
    return FLines[size_t(FAt++)];
  }
  QString ShortText() { return Text().left(12); }
  void Skip(int n = 1) {
    for (int k = 0; k < n; ++k)
      Text();
  }
  // Only the exact text "TRUE" counts; anything else, including "True" or a blank line, is false
  // and raises no error.
  bool Flag() { return Text() == QLatin1String("TRUE"); }

  // A number at the start of the line (blanks before it allowed); the rest of the line is
  // skipped.
  std::int32_t Int() {
    std::int32_t v = 0;
    if (!TryStrToInt(FirstWord(Text()), v))
      Invalid(QStringLiteral("a whole number"));
    return v;
  }
  double Real() {
    double v = 0;
    if (!TryStrToFloat(FirstWord(Text()), v))
      Invalid(QStringLiteral("a number"));
    return v;
  }
  std::int32_t NonNegative() {
    const std::int32_t v = Int();
    if (v < 0)
      Invalid(QStringLiteral("a number of 0 or more"));
    return v;
  }
  // A code that must be one of the enumeration's values.
  template <class E> E Code() {
    const std::int32_t v = Int();
    // The check needs enumerations whose values run from 0 without gaps. It comes before the cast,
    // so no value outside the enumeration reaches the dwelling.
    if (v < 0 || v >= SapEnumCount<E>)
      Invalid(QStringLiteral("a code from 0 to %1").arg(SapEnumCount<E> - 1));
    return E(v);
  }
  // A count of records that follow, each at least minLines long; below 0 is none.
  int Count(int minLines) {
    const std::int32_t n = Int();
    if (n <= 0)
      return 0;
    // Rejects an impossible count before any record is built: 100 records of at least 11 lines
    // need 1100, so 500 remaining lines throw. The product is taken in 64 bits because a large
    // count would overflow an int.
    if (qint64(n) * minLines > Remaining())
      throw ESap2001FileError(
          100, FAt,
          QStringLiteral("Line %1 of the SAP file counts %2 records; the rest of the file "
                         "cannot hold them.")
              .arg(FAt)
              .arg(n));
    return n;
  }
  // Lines up to the end line joined with CR LF; the first line always belongs to it.
  QString Description() {
    QString d = Text();
    // Text past the limit is still read up to the end line, since the next field starts after it;
    // only the appending stops. A missing end line runs into the end of the file and throws.
    for (QString line = Text(); line != EndOfDescription; line = Text())
      if (d.size() <= MaxDescriptionLength)
        d += QStringLiteral("\r\n") + line;
    // The last line appended may have crossed the limit, so the result is cut once more.
    return d.left(MaxDescriptionLength);
  }

private:
  static QString FirstWord(const QString &line) {
    qsizetype i = 0;
    while (i < line.size() && (line[i] == QLatin1Char(' ') || line[i] == QLatin1Char('\t')))
      ++i;
    qsizetype j = i;
    while (j < line.size() && line[j] != QLatin1Char(' ') && line[j] != QLatin1Char('\t'))
      ++j;
    return line.mid(i, j - i);
  }
  [[noreturn]] void Invalid(const QString &what) const {
    throw ESap2001FileError(
        106, FAt, QStringLiteral("Line %1 of the SAP file does not hold %2.").arg(FAt).arg(what));
  }

  std::vector<QString> FLines;
  int FAt = 0;
};

// Unknown codes become the undefined frame instead of an error, which is why the caller reads a
// plain number here and not a checked code.
NewSAPWindowFrames FrameOfCode(int code) {
  switch (code) {
  case 1:
    return id_Wood;
  case 2:
    return id_MetalNoBreak;
  case 3:
    return id_Metal4mmBreak;
  case 4:
    return id_PVCU;
  default:
    return id_UndefinedWindowFrame;
  }
}

TElement *NewReadElement(ElementTypes type, double uvalue, double area, double perimeter,
                         const QString &description, double costPer, const QString &uvalueFile,
                         int dateStamp, bool areasAreGross) {
  return new TElement(type, uvalue, area, 0, perimeter, description, costPer, uvalueFile, dateStamp,
                      0, -1, areasAreGross, false, QString(), 0, 0, 0, QString(), QString());
}

void AddElement(TElementCollection &elements, TElement *e) {
  elements.AddObject(GetElementTypeLetter(e->ElementType, e->GUID), e);
}

// Fewest lines an element or opening record of the version can take.
int ElementRecordLines(int v) {
  // Must stay in step with the element loop in loadSAPFile, or Count would refuse valid files. A
  // description takes at least two lines, its first line and the end line, so version 12 gives 3 +
  // 2 + 1 + 1 + 3 + 1 = 11.
  return 3 + (v > 4 ? 2 : 0) + (v > 5 ? 1 : 0) + (v >= 8 ? 1 : 0) + (v >= 9 ? 3 : 0) +
         (v >= 12 ? 1 : 0);
}
int OpeningRecordLines(int v) {
  // Mirrors ReadOpening in the same way: version 12 gives 6 + 2 + 1 + 2 + 3 = 14. The air gap
  // description is left out because only some records have it.
  return 6 + (v > 4 ? 2 : 0) + (v >= 6 ? 1 : 0) + (v >= 9 ? 2 : 0) + (v >= 12 ? 3 : 0);
}

TGlassElementOld *ReadOpening(TSap2001Lines &r, int v, bool softLowE) {
  // One old code yields both the glazing type and the kind of opening, and the kind later decides
  // which element hosts the opening in older files.
  const TOldGlazing glazing = ConvertOldGlazingType(r.Int(), softLowE);
  const double uvalue = r.Real();
  const double area = r.Real();
  const auto orientation = r.Code<Orientations>();
  const NewSAPWindowFrames frame = FrameOfCode(r.Int());
  const auto airGap = r.Code<GlassSpaces>();
  // This line exists only for the "other" air gap, so reading it in any other case would swallow
  // the next field.
  const QString airGapDescription = airGap == id_OtherGlassSpace ? r.Text() : QString();
  const QString description = v > 4 ? r.Description() : QString();
  const double uvalueFactor = v >= 6 ? r.Real() : 1;
  double costPer = 0;
  std::int32_t windowSize = 0, height = 0, width = 0;
  if (v >= 9) {
    costPer = r.Real();
    windowSize = r.Int();
  }
  if (v >= 12) {
    r.Skip();
    height = r.Int();
    width = r.Int();
  }
  // The file stores height before width, while the constructor takes width first.
  return new TGlassElementOld(GlassElementTypesNew(glazing.GlazingType), uvalue, area, uvalueFactor,
                              orientation, frame, airGap, description, airGapDescription, costPer,
                              windowSize, width, height, 0, true,
                              WindowRooflightDoorElements(glazing.OpeningKind));
}

void AddOpening(TElement &owner, TGlassElementOld *opening) {
  owner.GlassCollection->AddObject(
      GetOpeningTypeLetter(opening->NewGlassElementType, opening->WindowRooflightDoorElement),
      opening);
}

} // namespace

// Returns 0 on success and a code when the file cannot be read or is not of this format; later
// errors are thrown. Fields are assigned as they are read, so after an exception the dwelling
// holds a mixture of new and earlier values.
int TDwelling::loadSAPFile(const QString &FileToLoad) {
  QFile file(FileToLoad);
  QByteArray bytes;
  const bool opened = file.open(QIODevice::ReadOnly);
  // a file too large to be a dwelling is read only as far as its magic
  const bool tooLarge = opened && file.size() > Sap2001FileMaxBytes;
  // The first 4096 bytes are enough for the signature check, so an oversized file of another kind
  // is reported as not a SAP file, and only one with the right signature reaches the size error.
  if (opened)
    bytes = tooLarge ? file.read(4096) : file.readAll();
  // Taken before the file is closed, because closing can reset the error state.
  const bool readable = opened && file.error() == QFileDevice::NoError;
  file.close();

  TSap2001Lines r(readable ? bytes : QByteArray());
  int v = 0;
  QString magic;
  // With fewer than two lines the version stays 0 and the file is turned away as foreign, instead
  // of throwing for a missing line.
  if (r.Remaining() >= 2) {
    const QString first = r.Text();
    magic = r.ShortText();
    bool ok = false;
    // The version is the third and fourth character of the first line; trimming lets a one-digit
    // version be padded with a blank.
    v = first.mid(2, 2).trimmed().toInt(&ok);
    if (!ok)
      v = 0;
  }
  const bool isSapFile =
      magic == QLatin1String("QELSAPA.01") || magic == QLatin1String("QELSAPB.01");
  if (!readable || !isSapFile || v < 1 || v > 12) {
    if (!QuietMode)
      PromptInformation(MsgNotASapFile);
    return readable ? sfNotASapFile : sfCannotOpen;
  }
  if (tooLarge)
    throw ESap2001FileError(106, 1, QStringLiteral("The SAP file is too large to be a dwelling."));

  // Header and project details.
  for (int i = 0; i < 6; ++i) {
    // The two arrays are interleaved in the file, one line of each in turn.
    BuildingClient[size_t(i)] = r.Text();
    BuildingProjectStrs[size_t(i)] = r.Text();
  }
  BuildingProjectDate = r.Text();
  BuildingProjectRef = r.Text();
  SetHouseType(r.Text());
  if (v > 1)
    PlotNumber = r.Text();
  // Older files have no such flags, so both are reset first; otherwise a value from an earlier
  // load would affect the elements and glazing read below.
  ElementAreasAreGross = false;
  SoftLowE = false;
  if (v >= 12) {
    ElementAreasAreGross = r.Flag();
    SoftLowE = r.Flag();
    // The value is dropped, but the line must still hold a whole number or the load fails. The
    // other bare reads below work the same way.
    r.Int();
  }
  NeedsRecalc = true;
  BuildingDescription = v >= 12 ? r.Text() : QString();

  // Dimensions and ventilation.
  for (int i = 1; i <= 4; ++i) {
    // These arrays are filled from index 1; element 0 is not touched.
    FloorArea[i] = r.Real();
    RoomHeight[i] = r.Real();
    Volume[i] = r.Real();
  }
  TotalFloorArea = r.Real();
  DwellingVolume = r.Real();
  LivingArea = r.Real();
  RoomsInZone1 = r.Int();
  TotalRooms = r.Int();
  for (int i = 1; i <= 7; ++i)
    VentValues[i] = r.Real();
  // Before version 12 these two were plain TRUE or FALSE lines, so they can only give two of the
  // enumeration values.
  if (v >= 12) {
    PressTest = r.Code<PressTests>();
    DraughtLobby = r.Code<DraughtLobbys>();
  } else {
    PressTest = r.Flag() ? id_PressTest : id_NoPressTest;
    DraughtLobby = r.Flag() ? id_DraughtLobby : id_NoDraughtLobby;
  }
  VentType = r.Code<BuildingVentilations>();
  ConstructionType = r.Code<ConstructionTypes>();
  FloorType = r.Code<FloorTypes>();
  r.Skip();

  // Water heating.
  switch (r.Int()) {
  case 2:
    TankVolumeReal = 160;
    break;
  case 3:
    TankVolumeReal = 210;
    break;
  case -1:
    TankVolumeReal = r.Real();
    break;
  default:
    TankVolumeReal = 110;
  }
  InsulationThickness = r.Real();
  InsulationType = r.Code<Jackets>();
  TankHeater = r.Code<HotWaterHeatings>();
  InsulatedPrimary = r.Flag();
  zCylinderStat = r.Flag();
  SolarPannelArea = r.Real();
  r.Skip(2);
  OffPeakElecImmers = r.Flag();
  const std::int32_t instFuel = r.NonNegative();
  // Codes above 3 fall back to the standard tariff, while a negative one has already thrown.
  InstWaterHeaterFuel =
      instFuel > 3 ? id_StdTarrifElecInstHotWaterFuel : InstHotWaterFuels(instFuel);
  if (v > 3)
    r.Skip();
  if (v >= 12) {
    r.Int();
    r.Int();
    ThermalStoreOrCPSUInAiringCupboard = r.Flag();
    CombiBoilerType = r.Code<CombiBoilerTypes>();
    ThermalStoreType = r.Code<ThermalStoreTypes>();
    HotWaterSource = r.Code<HotWaterSources>();
    // Overrides the heater read earlier in this section, so it has to come after both values are
    // known.
    if (HotWaterSource == id_HotWaterCPSU)
      TankHeater = id_BoilerFeedz;
  }

  // Heating systems; the lines of the values the dwelling no longer keeps are still checked.
  const auto skipSystemDetails = [&r, v] {
    // The block takes 13 lines, or 12 in versions 1 and 2, and follows both the primary and the
    // secondary system.
    r.Skip(5);
    if (v > 2)
      r.ShortText();
    for (int k = 0; k < 4; ++k)
      r.Int();
    r.ShortText();
    r.Int();
    r.Int();
  };
  PrimeHeatingGroup = r.Code<HeatingSystemGroups>();
  PrimeSubGroupName = r.Text();
  PrimeTypeName = r.Text();
  PrimeFuelName = r.Text();
  PrimeControlsName = r.Text();
  skipSystemDetails();
  SecondFraction = r.Real();
  SecondHeatingGroup = r.Code<HeatingSystemGroups>();
  SecondSubGroupName = r.Text();
  SecondTypeName = r.Text();
  SecondFuelName = r.Text();
  SecondControlsName = r.Text();
  skipSystemDetails();

  // Elements and openings.
  TElementCollection &elements = *GetElementCollection();
  bool semiExposed = false;
  TElement *lastExposedWall = nullptr;
  TElement *lastSkilling = nullptr;
  const int elementCount = r.Count(ElementRecordLines(v));
  for (int k = 0; k < elementCount; ++k) {
    auto type = r.Code<ElementTypes>();
    // Converted before anything else uses the type, so a former semi-exposed wall can also become
    // the host of openings in older files.
    if (type == id_OldSemiExposedWall || type == id_OldSemiExposedFloor) {
      type = type == id_OldSemiExposedWall ? id_ExposedWall : id_ExposedFloor;
      semiExposed = true;
    }
    const double uvalue = r.Real();
    const double area = r.Real();
    const QString description = v > 4 ? r.Description() : QString();
    if (v > 5)
      r.Real();
    const double perimeter = v >= 8 ? r.Real() : 0;
    double costPer = 0;
    QString uvalueFile;
    std::int32_t dateStamp = 0;
    if (v >= 9) {
      costPer = r.Real();
      uvalueFile = r.Text();
      dateStamp = r.Int();
    }
    TElement *e = NewReadElement(type, uvalue, area, perimeter, description, costPer, uvalueFile,
                                 dateStamp, ElementAreasAreGross);
    AddElement(elements, e);
    // From version 12 each element is followed by its own openings. Older files hold one common
    // list after all the elements, which is handled below.
    if (v >= 12) {
      const int openings = r.Count(OpeningRecordLines(v));
      for (int o = 0; o < openings; ++o)
        AddOpening(*e, ReadOpening(r, v, SoftLowE));
    }
    // Remembers the last element of each kind, the one that receives the openings of the common
    // list.
    if (type == id_ExposedWall)
      lastExposedWall = e;
    else if (type == id_Skillingzz)
      lastSkilling = e;
  }
  // Read before the older versions' opening list but applied only once all openings exist.
  const double solarAccessFactor = r.Real();
  if (v < 12) {
    const int openings = r.Count(OpeningRecordLines(v));
    for (int o = 0; o < openings; ++o) {
      TGlassElementOld *opening = ReadOpening(r, v, SoftLowE);
      const bool rooflight = opening->WindowRooflightDoorElement == id_RLightDblUnder70 ||
                             opening->WindowRooflightDoorElement == id_RLightDblOver70;
      // A reference to the pointer itself, so a host created below is remembered and shared by
      // later openings of the same kind instead of being created again.
      TElement *&owner = rooflight ? lastSkilling : lastExposedWall;
      if (!owner) {
        owner = NewReadElement(rooflight ? id_Skillingzz : id_ExposedWall, rooflight ? 0.2 : 0.45,
                               0, 0, QString(), 0, QString(), 0, ElementAreasAreGross);
        AddElement(elements, owner);
      }
      AddOpening(*owner, opening);
    }
  }
  OpenPlanFlat = v >= 7 ? r.Flag() : false;
  // The file has one factor for the whole dwelling, so it is copied to every opening of the old
  // glazing class, whichever way it was read.
  for (int i = 0; i < elements.Count(); ++i) {
    const TGlassCollection &openings = *elements.Objects(i)->GlassCollection;
    for (int o = 0; o < openings.Count(); ++o)
      if (auto *opening = dynamic_cast<TGlassElementOld *>(openings.Objects(o)))
        opening->SetGlassSolarAccessFactor(solarAccessFactor);
  }

  // Country, costs and boiler.
  const std::int32_t country = r.Int();
  // A code outside 0 to 5 leaves the dwelling's country as it was.
  if (country >= 0 && country < 6)
    Country = Countries(country);
  if (v > 8) {
    HeatingSystemCosts[1] = r.Real();
    HeatingSystemCosts[2] = r.Real();
    OneOffCost = r.Real();
    TitleForCostPrintout = r.Text();
    OneOffCostDescription = r.Text();
  }
  // Defaults for files before version 12. Version 12 replaces the first and the third from its own
  // lines, while the oil pump value stands for all versions.
  PumpInHeatedSpace = true;
  OilPumpInHeatedSpace = true;
  lmOfTrenchBlocks = 0;
  if (v >= 12) {
    lmOfTrenchBlocks = r.Real();
    SourceOfBoilerEff = r.Flag() ? id_SourceOfBoilerEffsDefault : id_SourceOfBoilerEffsSEDBUK;
    BoilerMake = r.Text();
    BoilerModel = r.Text();
    DeclaredSEDBUK = r.Real();
    WetHeatingEmitter = r.Code<WetHeatingEmitters>();
    SEDBUKFannedFlue = r.Flag();
    PumpInHeatedSpace = r.Flag();
    ComunityHeatDistSystem = r.Int();
    FractionHeatFromCHP = r.Real();
    ElecEffOfCHP = r.Real();
    HeatEffOfCHP = r.Real();
    CHPFuelName = r.Text();
    ThermalStoreCoupling = r.Code<ThermalStoreCouplings>();
  }
  // Shown once, however many elements were converted, and only after the whole file has been read
  // without an error.
  if (semiExposed && !QuietMode)
    PromptInformation(MsgSemiExposed);
  return 0;
}
