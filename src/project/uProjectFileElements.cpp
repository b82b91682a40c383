// Element records, the SAP 2001 and SAP 2005 opening records and the description blocks of
// the older dwelling records.

#include "Element.h"
#include "OlderGlassElements.h"
#include "SapTextHelpers.h"
#include "common.h"
#include "uDelphiFormat.h"
#include "uProjectFileOlder.h"
#include "uProjectFileRows.h"

#include <cmath>
#include <vector>

namespace {

using namespace filerows;
using E = TElement;
using O = TGlassElementOld;
using V = TGlassElementV98;
using TElementLine = TFileLine<TElement, TElementRead>;
using TOldOpeningLine = TFileLine<TGlassElementOld>;
using TV98OpeningLine = TFileLine<TGlassElementV98>;

// Part of the file format: both the writer and the reader of description blocks use it, and with
// another text the blocks of existing files would run on to the end of the file.
const QString DescriptionEnd = QStringLiteral("{End of description}");

// The fewest lines an opening record takes, and an element record with its description.
constexpr int OpeningLinesAtLeast = 15;
// Nine single lines plus a description of at least two (its first line and the end line) make 11;
// rows that begin at a later version are left out, since an old file lacks them. A minimum above
// the shortest real record would make ReadRecordCount refuse good files.
constexpr int ElementLinesAtLeast = 11;

// ---- Elements ----

template <auto M> auto *InElement(TElementRead &t) {
  return &(t.Element.get()->*M);
}
// Binds one member for both directions; from is the first file version that has the line, 0
// meaning that none is too old for it.
template <auto M> constexpr TElementLine ElementLine(const char *name, int from = 0) {
  return Line<M, &InElement<M>>(name, from);
}

// Made blank first (the constructor only stores what it is given); the lines fill it. The
// defaults are what a file older than a row gives: SortFall_id -1, no heat capacity, party-wall
// type and storey 0.
void MakeElement(const TElementLine &, TFileIn &, TElementRead &t) {
  t.Element = std::make_unique<TElement>(id_UndefinedElementType, 0, 0, 0, 0, QString(), 0,
                                         QString(), 0, 0, -1, t.AreasAreGross, false, QString(), 0,
                                         0, 0, QStringLiteral("-"), QString());
  // An empty GUID is how NewGuidWhenEmpty sees that the file brought none, as with files before
  // version 32, so whatever the constructor left here has to go.
  t.Element->GUID.clear();
}

// The line holds what the getter returns, which need not be the stored value, so a U-value can
// differ after saving and loading.
double WrittenUvalue(E &e) {
  return e.getUvalue();
}
void SetReadUvalue(TElementRead &t, double v) {
  t.Element->SetUvalue(v);
}

void WriteElementDescription(const TElementLine &, TFileOut &out, E &e) {
  WriteDescriptionBlock(out.W, e.Description, TDescriptionKind::dkElement);
}
void ReadElementDescription(const TElementLine &, TFileIn &in, TElementRead &t) {
  t.Element->Description = ReadDescriptionBlock(in.R, TDescriptionKind::dkElement);
}

// Before version 4 the line held something else.
void ReadUnheatedSpace(const TElementLine &, TFileIn &in, TElementRead &t) {
  // Read before the version is looked at: the line is there in old files too, and leaving it
  // unread would shift every later row by one.
  const double v = in.R.D();
  t.Element->ThermalResOfUnheatedSpace = in.Version < 4 ? 0 : v;
}

template <class G> bool IsOpeningOf(const TGlassElementBase *g) {
  return dynamic_cast<const G *>(g) != nullptr;
}
// Has to select exactly as WriteOpenings does. A plain count of the collection would include
// openings of the other kind, and the reader would then look for records that were never written.
int WrittenOpenings(const E &e, bool V98) {
  int n = 0;
  for (int i = 0; i < e.GlassCollection->Count(); ++i)
    n += V98 ? IsOpeningOf<V>(e.GlassCollection->Objects(i))
             : IsOpeningOf<O>(e.GlassCollection->Objects(i));
  return n;
}

void WriteOpeningCount(const TElementLine &, TFileOut &out, E &e) {
  out.W.Int(WrittenOpenings(e, out.Position != 0));
}
// Other rows lie between the count and the openings, so the number waits in the holder until
// ReadOpenings uses it.
void ReadOpeningCount(const TElementLine &, TFileIn &in, TElementRead &t) {
  t.Openings = ReadRecordCount(in.R, OpeningLinesAtLeast, "openings");
}

// A GUID of blanks counts as none. The step follows the GUID row and comes before
// ReadElementCollection builds the element's key, which takes the GUID.
void NewGuidWhenEmpty(const TElementLine &, TFileIn &, TElementRead &t) {
  if (t.Element->GUID.trimmed().isEmpty())
    t.Element->GUID = NewGuidString();
}

void WriteOpenings(const TElementLine &, TFileOut &out, E &e) {
  const bool V98 = out.Position != 0;
  for (int i = 0; i < e.GlassCollection->Count(); ++i) {
    const TGlassElementBase *g = e.GlassCollection->Objects(i);
    // One cast is chosen by the kind being written; an opening of the other class gives null in
    // both branches and is passed over.
    if (const auto *v = V98 ? dynamic_cast<const V *>(g) : nullptr)
      WriteSap2005Opening(out.W, *v);
    else if (const auto *o = V98 ? nullptr : dynamic_cast<const O *>(g))
      WriteSap2001Opening(out.W, *o);
  }
}

// The list puts an opening in front of those of an equal key: adding them last to first keeps
// the order they were written in.
void ReadOpenings(const TElementLine &, TFileIn &in, TElementRead &t) {
  // Owns the openings until the whole set is read, so a failure that raises part way frees them
  // and adds none to the element.
  std::vector<std::pair<QString, std::unique_ptr<TGlassElementBase>>> read;
  read.reserve(size_t(t.Openings));
  for (int i = 0; i < t.Openings; ++i) {
    if (t.V98) {
      // Null stands for a refused glazing type. The lines of that opening are already used up, so
      // the loop goes on with the next one and the element ends up with fewer openings than the
      // count said.
      if (auto v = ReadSap2005Opening(in.R, in.Version)) {
        // Taken before the move, after which v is empty.
        QString key = GetOpeningTypeLetter(v->NewGlassElementType, v->WindowRooflightDoorElement);
        read.emplace_back(std::move(key), std::move(v));
      }
    } else {
      auto o = ReadSap2001Opening(in.R, in.Version);
      QString key = GetOpeningTypeLetter(o->NewGlassElementType, o->WindowRooflightDoorElement);
      read.emplace_back(std::move(key), std::move(o));
    }
  }
  // Two openings of one key written as 1, 2 are added as 2, then 1, and 1 lands in front again.
  for (auto it = read.rbegin(); it != read.rend(); ++it)
    t.Element->GlassCollection->AddObject(it->first, it->second.release());
}

// Writer and reader both walk this table, so the order of the rows is the layout of the record.
// The making step must stay first, because the later rows reach through t.Element, and the count
// must precede the openings. WriteLines ignores the versions and writes every row that has a
// writer; a new row therefore needs its starting version, or older files would be read out of
// step.
constexpr TElementLine ElementLines[] = {
    Step<E, TElementRead>("element made", &MakeElement),
    ElementLine<&E::ElementType>("ElementType"),
    Line<&WrittenUvalue, &SetReadUvalue>("Uvalue (0 for party floors and ceilings, internal)"),
    ElementLine<&E::zArea>("zArea"),
    Group<E, TElementRead>("Description", 0, &WriteElementDescription, &ReadElementDescription),
    Group<E, TElementRead>("ThermalResOfUnheatedSpace", 0,
                           &WriteValue<&E::ThermalResOfUnheatedSpace, TElementRead>,
                           &ReadUnheatedSpace),
    ElementLine<&E::Perimeter>("Perimeter"),
    ElementLine<&E::CostPer>("CostPer"),
    ElementLine<&E::UvalueFileName>("UvalueFileName"),
    ElementLine<&E::zDateStamp>("zDateStamp"),
    Group<E, TElementRead>("number of openings", 0, &WriteOpeningCount, &ReadOpeningCount),
    ElementLine<&E::SortFall_id>("SortFall_id", 15),
    ElementLine<&E::CurtainWall>("CurtainWall", 22),
    ElementLine<&E::ElementHeatCapConstruction>("ElementHeatCapConstruction", 28),
    ElementLine<&E::HeatCap>("HeatCap", 28),
    ElementLine<&E::PartyWallTypeID>("PartyWallTypeID", 29),
    ElementLine<&E::RelativeStorey>("RelativeStorey", 31),
    ElementLine<&E::GUID>("GUID", 32),
    ElementLine<&E::LinkedGUID>("LinkedGUID", 32),
    Step<E, TElementRead>("a new GUID when none is stored", &NewGuidWhenEmpty),
    Group<E, TElementRead>("openings", 0, &WriteOpenings, &ReadOpenings),
};

// ---- SAP 2001 openings ----

bool HasAirGapText(GlassSpaces code) {
  return code == id_OtherGlassSpace;
}

template <class G, class S> void WriteAirGapText(const TFileLine<G, S> &, TFileOut &out, G &g) {
  if (HasAirGapText(g.getAirGapCode()))
    out.W.Text(g.getAirGapDescription());
}
// Relies on the AirGapCode row standing earlier in the table. For other codes nothing is read and
// the text stays as constructed.
template <class G> void ReadAirGapText(const TFileLine<G, G> &, TFileIn &in, G &g) {
  if (HasAirGapText(g.AirGapCode))
    g.AirGapDescription = in.R.T();
}

void WriteOldDescription(const TOldOpeningLine &, TFileOut &out, O &g) {
  // A copy, so that shortening affects the file only: a text of 300 characters is saved as 255
  // while the opening in memory keeps all 300.
  QString text = g.Description;
  if (text.size() > Sap2001OpeningDescriptionMax) {
    // Logged before the cut, so the entry is given the full text, including the part the file
    // loses.
    LogProjectFileError(QStringLiteral("SAP 2001 opening description shortened"),
                        Format("The description of an opening was longer than %d characters and "
                               "was saved as its first %d: \"%s\"",
                               Sap2001OpeningDescriptionMax, Sap2001OpeningDescriptionMax, text));
    text.truncate(Sap2001OpeningDescriptionMax);
  }
  WriteDescriptionBlock(out.W, text, TDescriptionKind::dkSap2001Opening);
}
void ReadOldDescription(const TOldOpeningLine &, TFileIn &in, O &g) {
  g.Description = ReadDescriptionBlock(in.R, TDescriptionKind::dkSap2001Opening);
}

bool WrittenManuDeclared(O &g) {
  return g.getManuDeclaredGlassUvalue();
}
void SetManuDeclared(O &g, bool v) {
  g.ManuDeclaredGlassUvalue = v;
}
double WrittenSolarAccess(O &g) {
  return g.getGlassSolarAccessFactor();
}
void SetSolarAccess(O &g, double v) {
  g.GlassSolarAccessFactor = v;
}

// A solid door has no glazing.
template <class G> void SolidDoorUnglazed(G &g) {
  if (g.WindowRooflightDoorElement == id_SolidDoor)
    g.NewGlassElementType = GlassElementTypesNew(0);
}
void OldSolidDoor(const TOldOpeningLine &, TFileIn &, O &g) {
  SolidDoorUnglazed(g);
}

// No row names a starting version, so the layout is the same for files of all versions, apart from
// the optional air-gap line and the length of the description. NumberOff is written but not taken
// back, and keeps its constructed value.
constexpr TOldOpeningLine OldOpeningLines[] = {
    Line<&O::NewGlassElementType>("NewGlassElementType"),
    Line<&O::Uvalue>("Uvalue"),
    Line<&O::Area>("Area"),
    Line<&O::Orientation>("Orientation"),
    Line<&O::Frame>("Frame"),
    Line<&O::AirGapCode>("AirGapCode"),
    Group<O>("AirGapDescription when the code is 3", 0, &WriteAirGapText<O, O>, &ReadAirGapText<O>),
    Group<O>("Description", 0, &WriteOldDescription, &ReadOldDescription),
    Line<&O::UvalueFactor>("UvalueFactor"),
    Line<&O::CostPer>("CostPer"),
    Line<&O::WindowSize>("WindowSize"),
    Skipped<&O::NumberOff>("NumberOff"),
    Line<&O::mmHeigh>("mmHeigh"),
    Line<&O::mmWide>("mmWide"),
    Line<&WrittenSolarAccess, &SetSolarAccess>("GlassSolarAccessFactor"),
    Line<&WrittenManuDeclared, &SetManuDeclared>("ManuDeclaredGlassUvalue"),
    Line<&O::WindowRooflightDoorElement>("WindowRooflightDoorElement"),
    Step<O>("a solid door is unglazed", &OldSolidDoor),
};

// ---- SAP 2005 openings ----

// A stored glazing type outside 0 to 22 is kept as one (the enumeration would take 256 as 0),
// so that the reader can refuse the opening once a solid door has made it unglazed.
constexpr int OutsideGlazingTypes = 0xFF;

// Tests the whole integer, not the low byte that TRecordReads::E would give: 22 is kept, while 23,
// 256 and -1 all become 255. Refusing the opening here would leave its remaining lines to be read
// as the next record.
void ReadV98GlazingType(const TV98OpeningLine &, TFileIn &in, V &g) {
  const std::int32_t stored = in.R.I();
  g.NewGlassElementType =
      GlassElementTypesNew(stored >= 0 && stored <= 22 ? stored : OutsideGlazingTypes);
}

void WriteV98Description(const TV98OpeningLine &, TFileOut &out, V &g) {
  WriteDescriptionBlock(out.W, g.Description, TDescriptionKind::dkSap2005Opening);
}
void ReadV98Description(const TV98OpeningLine &, TFileIn &in, V &g) {
  g.Description = ReadDescriptionBlock(in.R, TDescriptionKind::dkSap2005Opening);
}

void ReadOvershading(const TV98OpeningLine &, TFileIn &in, V &g) {
  // Taken as a real number, so that a line such as 2.0 gives 2.
  g.Overshading = std::int32_t(Round(in.R.D()));
}

// A stored size that does not give the area becomes a rectangle one metre high.
void RepairSize(const TV98OpeningLine &, TFileIn &, V &g) {
  // Millimetres to square metres: 1200 by 1500 gives 1.8. The step needs the area and both sizes,
  // so it stands after their rows.
  const double sized = g.zmmHeigh / 1000.0 * (g.mmWide / 1000.0);
  // Differences up to 0.005 pass as rounding, and two zeros mean that no size was given. Otherwise
  // the area wins: with an area of 2.5 the 1200 by 1500 above becomes 2500 wide and 1000 high,
  // which gives 2.5 again.
  if (std::fabs(sized - g.Area) > 0.005 && !(g.zmmHeigh == 0 && g.mmWide == 0)) {
    g.mmWide = std::int32_t(Round(g.Area * 1000));
    g.zmmHeigh = 1000;
  }
}

// Before version 12 one line said whether the U-value was the manufacturer's.
void ReadOldUvalueSource(const TV98OpeningLine &, TFileIn &in, V &g) {
  const bool manufacturer = in.R.T().compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
  g.SourceOfGlassUvalue = SourcesOfGlassUvalue(manufacturer ? 1 : 0);
}

void V98SolidDoor(const TV98OpeningLine &, TFileIn &, V &g) {
  SolidDoorUnglazed(g);
}

// The reserved runs take up real lines, 21 from version 12 and three more from version 16, so
// changing one of their counts shifts every row after it.
constexpr TV98OpeningLine V98OpeningLines[] = {
    Group<V>("NewGlassElementType", 0, &WriteValue<&V::NewGlassElementType, V>,
             &ReadV98GlazingType),
    Line<&V::Uvalue>("Uvalue"),
    Line<&V::Area>("Area"),
    Line<&V::FaceOfBuilding>("FaceOfBuilding"),
    Line<&V::Frame>("Frame"),
    Line<&V::AirGapCode>("AirGapCode"),
    Group<V>("AirGapDescription when the code is 3", 0, &WriteAirGapText<V, V>, &ReadAirGapText<V>),
    Group<V>("Description", 0, &WriteV98Description, &ReadV98Description),
    Line<&V::UvalueFactor>("UvalueFactor"),
    Line<&V::CostPer>("CostPer"),
    Line<&V::WindowSize>("WindowSize"),
    Skipped<&V::NumberOff>("NumberOff"),
    Line<&V::zmmHeigh>("zmmHeigh"),
    Line<&V::mmWide>("mmWide"),
    Group<V>("Overshading (read as a number, rounded)", 0, &WriteValue<&V::Overshading, V>,
             &ReadOvershading),
    Step<V>("size repair", &RepairSize),
    Group<V>("SourceOfGlassUvalue", 12, &WriteValue<&V::SourceOfGlassUvalue, V>,
             &ReadValue<&V::SourceOfGlassUvalue, &V::SourceOfGlassUvalue>, &ReadOldUvalueSource),
    Reserved<V>("reserved", 5, "TRUE", 12),
    Line<&V::UseUserdefinedFrameFactor>("UseUserdefinedFrameFactor", 12),
    Reserved<V>("reserved", 4, "FALSE", 12),
    Reserved<V>("reserved", 5, "1", 12),
    Line<&V::BFRC_GWindow>("BFRC_GWindow", 12),
    Line<&V::UserdefinedFrameFactor>("UserdefinedFrameFactor", 12),
    Line<&V::RooflightPitch>("RooflightPitch", 12),
    Reserved<V>("reserved", 2, nullptr, 12),
    Reserved<V>("reserved", 5, "string", 12),
    Line<&V::WindowRooflightDoorElement>("WindowRooflightDoorElement"),
    Step<V>("a solid door is unglazed", &V98SolidDoor),
    Line<&V::mmOverhangDepth>("mmOverhangDepth", 16),
    Line<&V::OverheatingBlindsCurtainsAndShutters>("OverheatingBlindsCurtainsAndShutters", 16),
    LineOr<&V::OverheatingFractionOfDaylightHoursClosed>("OverheatingFractionOfDaylightHoursClosed",
                                                         16, 1.0),
    Line<&V::mmOverhangWidth>("mmOverhangWidth", 16),
    Line<&V::SortFall_id>("SortFall_id", 16),
    Reserved<V>("reserved", 3, "0", 16),
};

} // namespace

// The span looks at a constant array that lives as long as the program, so a caller may keep it.
std::span<const TFileLine<TElement, TElementRead>> ElementFileLines() {
  return ElementLines;
}
std::span<const TFileLine<TGlassElementOld>> Sap2001OpeningFileLines() {
  return OldOpeningLines;
}
std::span<const TFileLine<TGlassElementV98>> Sap2005OpeningFileLines() {
  return V98OpeningLines;
}

int ReadRecordCount(TRecordReads &r, int minLines, const char *what) {
  const std::int64_t n = r.I();
  // An unchecked reader keeps its failure instead of raising, so a count that could not be read
  // ends here as 0.
  if (n <= 0 || r.R.Error())
    return 0;
  // Five elements of at least 11 lines need 55 more. Testing this first keeps a damaged count from
  // driving the reserve calls and loops of the callers. The product is formed in qsizetype because
  // a large count times the minimum can exceed an int.
  if (!r.R.HasLinesLeft(qsizetype(n) * minLines))
    throw EOlderRecordError(ioReadBeyondEnd, Format("%d %s cannot follow in the rest of the file",
                                                    int(n), QString::fromLatin1(what)));
  return int(n);
}

// ---- Description blocks ----

void WriteDescriptionBlock(TProjectLineWriter &w, const QString &text, TDescriptionKind kind) {
  // The reader joins the lines with CR LF, so only CR LF makes a line of its own; a line of the
  // text that reads as the end line is escaped (the first is taken as it is anyway).
  const QStringList lines = text.split(QLatin1String("\r\n"));
  // Splitting an empty text still gives one empty entry, so first() is valid and even an empty
  // description takes two lines.
  w.Text(lines.first());
  // The last argument must match the one ReadDescriptionBlock passes to BlockLine for the same
  // kind, or escaped lines would not be read back as written.
  for (qsizetype i = 1; i < lines.size(); ++i)
    w.BlockLine(lines[i], DescriptionEnd, kind == TDescriptionKind::dkSap2005Opening);
  w.RawText(DescriptionEnd);
}

QString ReadDescriptionBlock(TRecordReads &r, TDescriptionKind kind) {
  const bool old = kind == TDescriptionKind::dkSap2001Opening;
  // The first line is taken as it is, even an end line.
  QString text = old ? r.R.TextMax(Sap2001OpeningDescriptionMax) : r.T();
  // TextMax and BlockLine are called on the line reader itself, past the checked wrappers, so a
  // checked record has to raise their failure here.
  if (r.Checked)
    r.R.Check();
  // Without its end line the block ends with the file.
  while (!r.R.AtEnd() && !r.R.Error()) {
    QString next;
    const bool end =
        r.R.BlockLine(DescriptionEnd, next, kind == TDescriptionKind::dkSap2005Opening);
    if (r.Checked)
      r.R.Check();
    if (end)
      break;
    if (old)
      next.truncate(Sap2001OpeningDescriptionMax);
    // Added only in front of a line that is kept, so the end line leaves no line break behind the
    // text.
    text += QLatin1String("\r\n");
    text += next;
  }
  // The limit covers the joined text with its line breaks: two lines of 200 give 402 characters,
  // of which the first line, the break and 53 of the second remain. The loop still runs to the end
  // line, so the next row starts in the right place.
  return old ? text.left(Sap2001OpeningDescriptionMax) : text;
}

// ---- Records ----

void WriteElementCollection(TProjectLineWriter &w, const TOwnedStringList<TElement> &elements,
                            bool V98) {
  w.Int(elements.Count());
  // The element rows read the kind of openings from the position: 1 for SAP 2005 ones.
  TFileOut out{w, V98 ? 1 : 0};
  for (int i = 0; i < elements.Count(); ++i)
    WriteLines<E, TElementRead>(ElementLines, out, *elements.Objects(i));
}

// Adds to what the list already holds; nothing is cleared first.
void ReadElementCollection(TRecordReads &r, int version, TOwnedStringList<TElement> &elements,
                           bool V98, bool AreasAreGross) {
  const int n = ReadRecordCount(r, ElementLinesAtLeast, "elements");
  TBridgeWarning unused;
  TFileIn in{r, version, unused};
  // The elements wait here until all are read, so an error raised part way leaves the caller's
  // list untouched.
  std::vector<std::unique_ptr<TElement>> read;
  read.reserve(size_t(n));
  for (int i = 0; i < n; ++i) {
    TElementRead t;
    t.V98 = V98;
    // Must be set before the rows run, because MakeElement hands it to the constructor.
    t.AreasAreGross = AreasAreGross;
    ReadLines<E, TElementRead>(ElementLines, in, t);
    read.push_back(std::move(t.Element));
  }
  // Last to first, so that elements of an equal key keep their order.
  for (auto it = read.rbegin(); it != read.rend(); ++it) {
    const QString key = GetElementTypeLetter((*it)->ElementType, (*it)->GUID);
    elements.AddObject(key, it->release());
  }
}

void WriteSap2001Opening(TProjectLineWriter &w, const TGlassElementOld &g) {
  TFileOut out{w};
  // Row writers take the record non-const, hence the cast. They must not change it, or saving
  // would alter the project in memory.
  WriteLines<O, O>(OldOpeningLines, out, const_cast<O &>(g));
}

std::unique_ptr<TGlassElementOld> ReadSap2001Opening(TRecordReads &r, int version) {
  // Wraps the same line reader but raises on every failure, even when the element around the
  // opening is read unchecked.
  TRecordReads checked(r.R, true);
  TBridgeWarning unused;
  TFileIn in{checked, version, unused};
  auto g = std::make_unique<O>(id_NewzUndefinedGlassElementType, 0, 0, 0, id_UndefinedOrientation,
                               id_UndefinedWindowFrame, id_UndefinedGlasSpace, QString(), QString(),
                               0, 0, 0, 0, 0, false, id_UndefinedWindowRooflightDoorElement);
  ReadLines<O, O>(OldOpeningLines, in, *g);
  return g;
}

void WriteSap2005Opening(TProjectLineWriter &w, const TGlassElementV98 &g) {
  TFileOut out{w};
  WriteLines<V, V>(V98OpeningLines, out, const_cast<V &>(g));
}

std::unique_ptr<TGlassElementV98> ReadSap2005Opening(TRecordReads &r, int version) {
  TRecordReads checked(r.R, true);
  TBridgeWarning unused;
  TFileIn in{checked, version, unused};
  // Fields whose rows begin at version 12 or 16 keep these values in older files, unless the row
  // supplies a value of its own for that case.
  auto g = std::make_unique<V>(id_NewzUndefinedGlassElementType, 0, 0, 0,
                               id_UndefinedNewBuildingOrientation, id_UndefinedWindowFrame,
                               id_UndefinedGlasSpace, QString(), QString(), 0, 0, 0, 0, 0,
                               SourcesOfGlassUvalue(0), id_UndefinedWindowRooflightDoorElement, 0,
                               0, 0, 0, 1.0, 0, false, 0, 0);
  ReadLines<V, V>(V98OpeningLines, in, *g);
  // Comes after the solid-door step: a door stored with type 40 has become 0 and is returned, a
  // window with 40 was marked 255 and is refused.
  if (int(g->NewGlassElementType) > 22)
    return nullptr;
  return g;
}
