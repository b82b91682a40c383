/*
 * Builds the catalogue of heating groups, sub-groups, systems and controls. Groups and sub-groups
 * come from a table compiled in below, while systems and controls are parsed from text files with
 * fields separated by "|". Groups have to exist before systems are read, because each system line
 * is resolved to a sub-group by its two codes, and the sub-groups then point back at their
 * systems. Objects are owned through unique_ptr lists, and the links between them are plain
 * pointers. Constructing the holder loads groups and controls; systems appear only after
 * ReadHeatingSAP10.
 */
#include "SAP10HeatingObjects.h"

#include "Sap10FuelList.h"
#include "SapTablesContext.h"
#include "common.h"
#include "uDelphiFormat.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

namespace {

// A function-local static is constructed on first use, so the folder is usable even during static
// initialisation. Getter and setter share it through the returned reference.
QString &TablesFolderOverride() {
  static QString folder;
  return folder;
}

const TSap10FuelList *SingletonFuelList() {
  return TSapTablesContext::Application().FuelList();
}

TSAP10HeatingGroup *SingletonUndefinedGroup() {
  return TSapTablesContext::Application().UndefinedHeatingGroup();
}

// Rule 1 and 2 of both files: "//" in the first column, or nothing but blanks.
bool IsSkippedLine(const QString &line) {
  // Only the first column counts: a line with a blank before the slashes is parsed as data.
  if (line.startsWith(QLatin1String("//")))
    return true;
  // Every character up to the space counts as blank, tabs included. A no-break space is above it
  // and makes the line data. An empty line falls through to true.
  for (QChar c : line)
    if (c > QChar(u' '))
      return false;
  return true;
}

// Numbers come straight from the file, so one outside the enum becomes the undefined group instead
// of an invalid enum value.
FuelGroups ToFuelGroup(int n) {
  return IsValidSapOrdinal<FuelGroups>(n) ? FuelGroups(n) : id_UndefinedFuelGroup;
}

struct TSubGroupRow {
  int group;
  int code;
  const char *name;
  FuelGroups fuel;
};

// The first column is the ordinal of TSAPHeatingSystemGroup and the second the code that system
// lines refer to. The names are more than display text: isSolidFuelBoiler compares the whole name,
// and isCPSUBoiler, IsHeatPump and isRangeCookerBoiler search it for a word, so rewording a row
// can change how its systems are classified.
const TSubGroupRow kSubGroups[] = {
    {0, -1, "", id_UndefinedFuelGroup},
    {1, 1, "Gas boilers (including LPG) 1998 or later", id_Gas},
    {1, 2, "Gas boilers (including LPG) pre-1998 with fan-assisted flue", id_Gas},
    {1, 3, "Gas boilers (including LPG) pre-1998 with balanced or open flue", id_Gas},
    {1, 4, "Combined primary storage units (CPSU)", id_Gas},
    {1, 5, "Liquid fuel boilers", id_Oil},
    {1, 6, "Solid fuel boilers", id_Solid},
    {1, 7, "Electric boilers", id_Electric},
    {1, 8, "Heat pumps", id_Electric},
    {1, 9, "Range cooker boilers (mains gas and LPG)", id_Gas},
    {1, 10, "Range cooker boilers (oil)", id_Oil},
    {2, 1, "micro-CHP (gas)", id_Gas},
    {2, 2, "micro-CHP (liquid)", id_Oil},
    {2, 3, "micro-CHP (electric)", id_Electric},
    {3, 1, "Electric", id_Electric},
    {3, 2, "Gas-fired", id_Gas},
    {4, 1, "Electric", id_Electric},
    {4, 2, "Gas-fired", id_Gas},
    {5, 1, "All", id_UndefinedFuelGroup},
    {6, 1, "Off-peak tariff", id_Electric},
    {6, 2, "24-hour heating tariff", id_Electric},
    {7, 1, "Off-peak tariff", id_Electric},
    {7, 2, "24-hour heating tariff", id_UndefinedFuelGroup},
    {8, 1, "Gas-fired warm air with fan-assisted flue", id_Gas},
    {8, 2, "Gas-fired warm air with balanced or open flue", id_Gas},
    {8, 3, "Liquid-fired warm air", id_Oil},
    {8, 4, "Electric warm air", id_Electric},
    {9, 1, "Gas", id_Gas},
    {9, 2, "Solid fuel", id_Solid},
    {9, 3, "Electric (direct acting)", id_Electric},
    {9, 4, "Liquid", id_UndefinedFuelGroup},
    {10, 1, "Miscellaneous", id_UndefinedFuelGroup},
};

} // namespace

QString Sap10TablesFolder() {
  return TablesFolderOverride().isEmpty() ? ExeFolder() : TablesFolderOverride();
}

// Affects later reads only; tables already loaded stay as they are. An empty string restores the
// program's folder.
void SetSap10TablesFolder(const QString &Folder) {
  TablesFolderOverride() = Folder;
}

// Returns the decoded lines with every line-ending style accepted. Failure to open and failure to
// read both throw EFOpenError, the one type CreateTolerant catches.
QStringList ReadSap10TableLines(const QString &FileName) {
  QFile file(FileName);
  if (!file.open(QIODevice::ReadOnly))
    throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2")
                          .arg(QDir::toNativeSeparators(FileName), file.errorString())
                          .toStdString());
  const QByteArray bytes = file.readAll();
  // readAll returns whatever it got before an error, so without this check a partly read file
  // would pass for a short one.
  if (file.error() != QFileDevice::NoError)
    throw EFOpenError(QStringLiteral("Cannot read file \"%1\". %2")
                          .arg(QDir::toNativeSeparators(FileName), file.errorString())
                          .toStdString());
  QString text;
  // Only a byte order mark is looked for here; a file without one is decoded as windows-1252.
  if (auto bom = QStringConverter::encodingForData(bytes)) {
    QStringDecoder decoder(*bom);
    text = decoder(bytes);
  } else {
    QStringDecoder decoder("windows-1252");
    // The codec is requested by name and may not be available on every platform. Latin-1 differs
    // from it only in the bytes 0x80 to 0x9F.
    text = decoder.isValid() ? QString(decoder(bytes)) : QString::fromLatin1(bytes);
  }
  // A mark left at the front would join the first field, or hide a leading "//" from
  // IsSkippedLine.
  if (text.startsWith(QChar(0xFEFF)))
    text.remove(0, 1);
  // The pair has to go first: replacing single carriage returns before it would turn each "\r\n"
  // into two line breaks.
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList lines = text.split(QLatin1Char('\n'));
  // Text ending in a line break splits into one extra empty item: "a\nb\n" gives "a", "b" and "".
  // Just that one is dropped, so an empty file yields no lines.
  if (!lines.isEmpty() && lines.last().isEmpty())
    lines.removeLast();
  return lines;
}

// ---- Sub-groups and groups ----

TSAP10HeatingSubGroup::TSAP10HeatingSubGroup(TSAP10HeatingGroup *aHeatingSystemGroup,
                                             std::int32_t aSubGroupCode,
                                             const QString &aSubGroupName, FuelGroups aFuelGroup,
                                             const TSap10FuelList *aFuelList)
    : FFuelGroup(aFuelGroup), FHeatingSystemGroup(aHeatingSystemGroup),
      FSubGroupCode(aSubGroupCode), FSubGroupName(aSubGroupName) {
  // The fuels are borrowed, so the list has to outlive this sub-group. Without a list, as for the
  // blank sub-group, there are none.
  if (aFuelList)
    for (const auto &fuel : aFuelList->Items())
      if (fuel->FuelGroup() == aFuelGroup)
        FFuels.push_back(fuel.get());
}

bool TSAP10HeatingSubGroup::isCPSUBoiler() const {
  return FSubGroupName.toUpper().contains(QLatin1String("CPSU"));
}

QString TSAP10HeatingGroup::HeatingGroupName() const {
  using enum TSAPHeatingSystemGroup;
  switch (FHeatingSystemGroup) {
  case id_UndefinedHeatingSystemGroup:
    return QStringLiteral("None");
  case id_BoilerWithRadiatorsOrUnderFloor:
    return QStringLiteral("Boiler systems with radiators or underfloor heating");
  case id_MicroCogeneration:
    return QStringLiteral("Micro-cogeneration (MICRO-CHP)");
  case id_HeatPumpWithRadiatorsOrUnderFloor:
    return QStringLiteral("Heat pumps with radiators or underfloor heating");
  case id_HeatPumpWithWarmAir:
    return QStringLiteral("Heat pumps with warm air distribution");
  case id_CommunityHeating:
    return QStringLiteral("Community heating systems");
  case id_ElectricStorage:
    return QStringLiteral("Electric storage heaters");
  case id_ElectricUnderFloor:
    return QStringLiteral("Electric underfloor heating");
  case id_WarmAirNotHeatPump:
    return QStringLiteral("Warm air systems (not heat pumps)");
  case id_RoomHeaters:
    return QStringLiteral("Room heaters");
  case id_Other:
    return QStringLiteral("Other space heating systems");
  }
  // Reached only for a value that is no enumerator.
  return QString();
}

bool TSAP10HeatingGroup::IsWet() const {
  using enum TSAPHeatingSystemGroup;
  return FHeatingSystemGroup == id_BoilerWithRadiatorsOrUnderFloor ||
         FHeatingSystemGroup == id_MicroCogeneration ||
         FHeatingSystemGroup == id_HeatPumpWithRadiatorsOrUnderFloor;
}

TSAP10HeatingGroups::TSAP10HeatingGroups(const TSap10FuelList *aFuelList) {
  // Groups are created in ordinal order starting at 0, which is what makes the front element the
  // undefined group below.
  for (int g = 0; g <= int(TSAPHeatingSystemGroup::id_Other); ++g) {
    FGroups.push_back(std::make_unique<TSAP10HeatingGroup>(TSAPHeatingSystemGroup(g)));
    TSAP10HeatingGroup *group = FGroups.back().get();
    for (const TSubGroupRow &row : kSubGroups) {
      if (row.group != g)
        continue;
      FSubGroups.push_back(std::make_unique<TSAP10HeatingSubGroup>(
          group, row.code, QString::fromUtf8(row.name), row.fuel, aFuelList));
      // FSubGroups owns the object; the group gets a plain pointer, in table order.
      group->SubGroups().push_back(FSubGroups.back().get());
    }
  }
  FUndefinedHeatingGroup = FGroups.front().get();
}

// Never returns null. Only the low byte of the code is compared: 257 becomes 1 and finds the
// boiler group, while -1 becomes 255, matches nothing and gives the undefined group.
TSAP10HeatingGroup *TSAP10HeatingGroups::FindGroup(int aCode) const {
  const int code = aCode & 0xFF;
  for (const auto &group : FGroups)
    if (int(group->HeatingSystemGroup()) == code)
      return group.get();
  return FUndefinedHeatingGroup;
}

// Unlike FindGroup, this compares the codes unmasked and returns null for an unknown pair.
TSAP10HeatingSubGroup *TSAP10HeatingGroups::FindSubGroup(int aHeatingSystemGroup,
                                                         int aSubGroupCode) const {
  for (const auto &sub : FSubGroups)
    if (int(sub->HeatingSystemGroup()->HeatingSystemGroup()) == aHeatingSystemGroup &&
        sub->SubGroupCode() == aSubGroupCode)
      return sub.get();
  return nullptr;
}

// ---- Heating systems ----

void TSAP10HeatingSystem::MakeBlankSubGroup(TSAP10HeatingGroup *UndefinedGroup) {
  // This sub-group belongs to the system alone and is entered in no group's list, so a system
  // filed under it cannot be reached through the groups. It has no name and no fuels.
  FBlankHeatingSubGroup = std::make_unique<TSAP10HeatingSubGroup>(UndefinedGroup, 1, QString(),
                                                                  id_UndefinedFuelGroup, nullptr);
}

TSAP10HeatingSystem::TSAP10HeatingSystem() {
  MakeBlankSubGroup(SingletonUndefinedGroup());
}

TSAP10HeatingSystem::TSAP10HeatingSystem(const QString &aLine,
                                         const TSAP10HeatingGroups *aSAP10HeatingGroups) {
  // The application's context is consulted only when no groups are passed in.
  MakeBlankSubGroup(aSAP10HeatingGroups ? aSAP10HeatingGroups->UndefinedHeatingGroup()
                                        : SingletonUndefinedGroup());
  // The calls below take columns off the front of the text, so their order is the column order of
  // the file.
  QString rest = aLine;
  const int group = TakeIntField(rest, u'|', false);
  const int subGroup = TakeIntField(rest, u'|', false);
  FHeatingSystemGroup = group >= 0 && group <= int(TSAPHeatingSystemGroup::id_Other)
                            ? TSAPHeatingSystemGroup(group)
                            : TSAPHeatingSystemGroup::id_UndefinedHeatingSystemGroup;
  // Looks up the number as read, not the corrected enum value, so a group out of range finds
  // nothing and leaves the pointer null.
  FSubGroup = aSAP10HeatingGroups ? aSAP10HeatingGroups->FindSubGroup(group, subGroup) : nullptr;
  FSortOrder = TakeIntField(rest, u'|', false);
  FSystemName = TakeField(rest, u'|').trimmed();
  FFuelGroup = ToFuelGroup(TakeIntField(rest, u'|', false));
  FXMLSystemCode = TakeIntField(rest, u'|', false);
}

// Never null, so callers can use the result unchecked. Code that must tell an unknown pair apart
// tests FSubGroup itself.
TSAP10HeatingSubGroup *TSAP10HeatingSystem::SubGroup() const {
  return FSubGroup ? FSubGroup : FBlankHeatingSubGroup.get();
}

QString TSAP10HeatingSystem::SystemNameWithCode() const {
  return Format(u"%s (%d)"_qs, FSystemName, FXMLSystemCode);
}

// Both codes decide the result: group 1 with sub-group 6 gives "$122,225", while group 1 with
// sub-group 7 gives an empty string, as do groups 5, 7 and 10. The numbers have to stay in step
// with kSubGroups.
QString TSAP10HeatingSystem::TableString() const {
  // Read from the sub-group the file named: an unknown pair has no product table.
  if (!FSubGroup)
    return QString();
  const int group = int(FHeatingSystemGroup);
  const int sub = FSubGroup->SubGroupCode();
  switch (group) {
  case 1:
    if (sub >= 1 && sub <= 5)
      return QStringLiteral("$105,211");
    if (sub == 6)
      return QStringLiteral("$122,225");
    if (sub == 8)
      return QStringLiteral("$362,465");
    if (sub == 9 || sub == 10)
      return QStringLiteral("$131,234");
    return QString();
  case 2:
    return QStringLiteral("$143,244");
  case 3:
  case 4:
    return QStringLiteral("$362,465");
  case 6:
    return QStringLiteral("$391,491");
  case 8:
    return sub >= 1 && sub <= 3 ? QStringLiteral("$105,211") : QString();
  case 9:
    if (sub == 1 || sub == 4)
      return QStringLiteral("$105,211");
    if (sub == 2)
      return QStringLiteral("$122,225");
    return QString();
  default:
    return QString();
  }
}

bool TSAP10HeatingSystem::isCombi() const {
  // Leaving out the first letter matches both "Combi" and "combi", but not "COMBI".
  return FSystemName.contains(QLatin1String("ombi"));
}

bool TSAP10HeatingSystem::isCodensingBoiler() const {
  // Case matters: "Condensing" matches, "non-condensing" does not.
  return FSystemName.contains(QLatin1String("Condensing"));
}

// Either name is enough. Sub-group 8 of group 1 qualifies through its own name, but the sub-groups
// of groups 3 and 4 are called "Electric" and "Gas-fired", so there the system name has to say it.
bool TSAP10HeatingSystem::IsHeatPump() const {
  return FSystemName.toUpper().contains(QLatin1String("HEAT PUMP")) ||
         SubGroup()->SubGroupName().toUpper().contains(QLatin1String("HEAT PUMP"));
}

bool TSAP10HeatingSystem::isRangeCookerBoiler() const {
  return SubGroup()->SubGroupName().toUpper().contains(QLatin1String("RANGE"));
}

bool TSAP10HeatingSystem::isSolidFuelBoiler() const {
  return SubGroup()->SubGroupName() == QLatin1String("Solid fuel boilers");
}

bool TSAP10HeatingSystem::isAutoIgnitionBoiler() const {
  return FSubGroup && FSubGroup->SubGroupName().toUpper().contains(QLatin1String("AUTO"));
}

bool TSAP10HeatingSystem::CanHaveSummerImersionHeater() const {
  static const QStringList allowed = {
      u"1|6|5"_qs, u"1|6|6"_qs, u"1|6|7"_qs, u"1|6|8"_qs,  u"1|6|11"_qs, u"1|6|3"_qs,  u"3|1|6"_qs,
      u"4|2|2"_qs, u"4|2|4"_qs, u"4|2|6"_qs, u"1|11|1"_qs, u"1|11|2"_qs, u"1|11|3"_qs, u"1|8|6"_qs};
  // The key is group, sub-group and sort order, so a line starting "1|6|5|" is on the list.
  // Renumbering the sort order in the file changes which systems qualify.
  const QString key =
      Format(u"%d|%d|%d"_qs, int(FHeatingSystemGroup), SubGroup()->SubGroupCode(), FSortOrder);
  return allowed.contains(key);
}

int TSAP10HeatingSystem::SolidFuelBoilerTypeToXML() const {
  // The sub-group is tested before the name, so a range cooker gives 4 whatever its system is
  // called.
  if (isRangeCookerBoiler())
    return 4;
  const QString upper = FSystemName.toUpper();
  if (upper.contains(QLatin1String("CLOSED ROOMHEATER")))
    return 3;
  if (upper.contains(QLatin1String("OPEN FIRE")))
    return 2;
  // Also the answer for systems that do not burn solid fuel, so the caller has to check that
  // first.
  return 1;
}

// ---- Control types ----

TSAP10ControlType::TSAP10ControlType(const QString &aLine) {
  QString rest = aLine;
  FControlGroupNumber = TakeIntField(rest, u'|', false);
  // The raw number is kept beside the enum value: a number out of range reads as cg_None here,
  // while ReadFromFile goes by the raw one.
  FControlGroup = FControlGroupNumber >= 0 && FControlGroupNumber <= int(cg_OtherSystems)
                      ? TSAP10ControlGroups(FControlGroupNumber)
                      : cg_None;
  FOrderCode = TakeIntField(rest, u'|', false);
  FHasDelayedStartThermostat = TakeField(rest, u'|').toUpper() == QLatin1String("T");
  FControlsName = TakeField(rest, u'|');
  FControlCode = TakeIntField(rest, u'|', false);
  FControlsNameForEPC = TakeField(rest, u'|');
  // The EPC name is therefore empty only when the controls name is empty too.
  if (FControlsNameForEPC.isEmpty())
    FControlsNameForEPC = FControlsName;
  FXMLSystemCode = TakeIntField(rest, u'|', false);
}

QString TSAP10ControlType::ControlNameWithCode() const {
  return Format(u"%s (%d)"_qs, FControlsName, FXMLSystemCode);
}

// Loads at once, so EFOpenError from a missing file leaves through the constructor.
TSAP10ControlTypes::TSAP10ControlTypes() {
  ReadFromFile();
}

void TSAP10ControlTypes::ReadFromFile() {
  // The lists point into FItems, so they are emptied before it. Both are cleared before the file
  // is opened, so a failed read leaves no controls.
  for (auto &list : FLists)
    list.clear();
  FItems.clear();
  const QStringList lines =
      ReadSap10TableLines(QDir(Sap10TablesFolder()).filePath(ControlsSap10FileName));
  for (const QString &line : lines) {
    if (IsSkippedLine(line))
      continue;
    FItems.push_back(std::make_unique<TSAP10ControlType>(line));
    TSAP10ControlType *control = FItems.back().get();
    const int group = control->ControlGroupNumber();
    // A control with a group number out of range is in no list, yet FindControl can still return
    // it.
    if (group >= 0 && group <= int(cg_OtherSystems))
      FLists[group].push_back(control);
  }
}

// Code and thermostat flag both have to match, so a known code with the other flag value ends in
// the fallback. The result is null only when there is no match and the file has no control with
// code 2699.
TSAP10ControlType *TSAP10ControlTypes::FindControl(int aCode,
                                                   bool aHasDelayedStartThermostat) const {
  TSAP10ControlType *fallback = nullptr;
  for (const auto &control : FItems) {
    if (control->XMLSystemCode() == 2699)
      fallback = control.get();
    if (control->XMLSystemCode() == aCode &&
        control->HasDelayedStartThermostat() == aHasDelayedStartThermostat)
      return control.get();
  }
  // Every control was passed: this is the last code-2699 control of the file.
  return fallback;
}

const TSAP10ControlTypes::TControlList &
TSAP10ControlTypes::GetListForHeatingGroup(TSAPHeatingSystemGroup SAPHeatingSystemGroup) const {
  using enum TSAPHeatingSystemGroup;
  // Heating groups and control groups are numbered separately and some share a list, as boilers
  // and micro-cogeneration do, so the heating group's ordinal must not be used as the index.
  switch (SAPHeatingSystemGroup) {
  case id_BoilerWithRadiatorsOrUnderFloor:
  case id_MicroCogeneration:
    return FLists[cg_BoilerAbdMicroCHP];
  case id_HeatPumpWithRadiatorsOrUnderFloor:
  case id_HeatPumpWithWarmAir:
  case id_ElectricUnderFloor:
    return FLists[cg_HeatPumps];
  case id_CommunityHeating:
    return FLists[cg_CommunityHeatNetworks];
  case id_ElectricStorage:
    return FLists[cg_ElectricStorageSystems];
  case id_WarmAirNotHeatPump:
    return FLists[cg_WarmAirSystems];
  case id_RoomHeaters:
    return FLists[cg_RoomHeaterSystems];
  case id_Other:
    return FLists[cg_OtherSystems];
  default:
    return FLists[cg_None];
  }
}

// ---- The holder ----

TSAP10HeatingObjects::TSAP10HeatingObjects(const TSap10FuelList *aFuelList)
    : TSAP10HeatingObjects(aFuelList, TNoControls{}) {
  // The delegated constructor has already finished, so if this throws, the destructor runs, and it
  // relies on FHeatingGroups being set.
  FControlTypes = std::make_unique<TSAP10ControlTypes>();
}

TSAP10HeatingObjects::TSAP10HeatingObjects(const TSap10FuelList *aFuelList, TNoControls) {
  FHeatingGroups =
      std::make_unique<TSAP10HeatingGroups>(aFuelList ? aFuelList : SingletonFuelList());
}

// LoadError is written only on failure, so the caller should pass an empty string to tell the
// outcomes apart. Exceptions other than EFOpenError still propagate.
std::unique_ptr<TSAP10HeatingObjects>
TSAP10HeatingObjects::CreateTolerant(const TSap10FuelList *aFuelList, QString &LoadError) {
  std::unique_ptr<TSAP10HeatingObjects> objects(new TSAP10HeatingObjects(aFuelList, TNoControls{}));
  try {
    objects->FControlTypes = std::make_unique<TSAP10ControlTypes>();
  } catch (const EFOpenError &e) {
    LoadError = QString::fromUtf8(e.what());
    // An empty set stands in for the controls, so FControlTypes is not left null.
    objects->FControlTypes = std::make_unique<TSAP10ControlTypes>(TSAP10ControlTypes::TEmpty{});
  }
  return objects;
}

TSAP10HeatingObjects::~TSAP10HeatingObjects() {
  ClearHeatingSystems();
}

void TSAP10HeatingObjects::ClearHeatingSystems() {
  // No sub-group may keep a system that is about to be freed.
  for (const auto &sub : FHeatingGroups->SubGroups())
    sub->HeatingSystems().clear();
  // Pointers handed out earlier by FindHeatingSystem dangle from here on.
  FHeatingSystems.clear();
}

void TSAP10HeatingObjects::ReadHeatingSAP10() {
  // Clearing comes before reading, so if the file cannot be opened the holder has no systems left,
  // not the previous ones.
  ClearHeatingSystems();
  const QStringList lines =
      ReadSap10TableLines(QDir(Sap10TablesFolder()).filePath(HeatingSap10FileName));
  for (const QString &line : lines) {
    if (IsSkippedLine(line))
      continue;
    FHeatingSystems.push_back(std::make_unique<TSAP10HeatingSystem>(line, FHeatingGroups.get()));
  }
  // Registers the systems in file order. One with an unknown pair of codes goes into the list of
  // its own blank sub-group.
  for (const auto &system : FHeatingSystems)
    system->SubGroup()->HeatingSystems().push_back(system.get());
}

// Returns the first system in file order that matches both code and group, so a code present only
// under another group gives null. There is no fallback as in FindControl.
TSAP10HeatingSystem *
TSAP10HeatingObjects::FindHeatingSystem(int aCode,
                                        TSAPHeatingSystemGroup aHeatingSystemGroup) const {
  for (const auto &system : FHeatingSystems)
    if (system->XMLSystemCode() == aCode && system->HeatingSystemGroup() == aHeatingSystemGroup)
      return system.get();
  return nullptr;
}
