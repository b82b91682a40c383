/*
 * Keeps the process-wide lists of the U-value side and fills them from text side files and,
 * through TMaterialsLoadAndSave, from the category and product tables. Init empties the working
 * lists and resets the load flags; Done saves the materials database before it empties them again.
 * The file loaders share one pattern: read all lines, report an unreadable file by a prompt, then
 * filter the lines into a global list. TSortedStringList drops repeated lines while keeping its
 * order. The template entries come from a callback, which has to be registered before
 * FillUvalueTemplateLists can find anything.
 */
#include "uUvalueSingle.h"

#include "common.h"
#include "uDelphiFormat.h"
#include "uOlderHeatingTables.h"
#include "uPromptService.h"
#include "uQelFilenames.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QStringList FastenerReportLines;
QStringList FastenerResultLines;
QStringList MechFastCorrList;
TSortedStringList UserThermalBridgesList(TSortedStringList::dupIgnore);
TSortedStringList UvalueNotesList(TSortedStringList::dupIgnore);
TSortedStringList EnvironmentalConditionsList(TSortedStringList::dupError);
TUvalueReportFont UvalueReportFont;

namespace {

// Empty until SetUvalueTemplateReader is called. It is tested before each use because calling an
// empty std::function throws.
TUvalueTemplateReader gTemplateReader;

const QChar kSep = QLatin1Char('|');

// A line like "|0.8|17" has no description in its first field, so the loaders skip it.
bool FirstFieldFilled(const QString &line) {
  return !GetField(line, kSep, 1).isEmpty();
}

// Reads a side file; an unreadable file is reported with the given pattern and yields nothing.
bool ReadSideFile(const QString &fileName, QStringList &lines, const QString &errorPattern) {
  int code = 0;
  if (TMaterialsLoadAndSave::ReadTextLines(fileName, lines, code))
    return true;
  // The arguments are positional: a pattern must place the error code before the file name, and
  // may leave the name out.
  PromptError(errorPattern.contains(QLatin1String("%s"))
                  ? Format(errorPattern, code, QDir::toNativeSeparators(fileName))
                  : Format(errorPattern, code));
  return false;
}

// An optional side file: absent is no error, unreadable is reported as ReadSideFile does.
bool ReadOptionalSideFile(const QString &fileName, QStringList &lines,
                          const QString &errorPattern) {
  // Absent and unreadable both give false, so the callers simply return and leave their list as it
  // stands.
  return QFile::exists(fileName) && ReadSideFile(fileName, lines, errorPattern);
}

} // namespace

// ---- Sorted text list ----

bool TSortedStringList::Find(const QString &text, int &index) const {
  // Binary search that also serves insertion: on a miss, index is the place where the text
  // belongs. With "a" and "c" held, looking for "b" moves lo to 1, then hi to 0, and gives index
  // 1.
  int lo = 0, hi = Count() - 1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    // This comparison defines the list's order as well as equality, so "Wall" and "WALL" are one
    // entry and the spelling added first stays.
    const int c = QString::compare(FItems[mid], text, Qt::CaseInsensitive);
    if (c < 0)
      lo = mid + 1;
    else if (c > 0)
      hi = mid - 1;
    else {
      index = mid;
      return true;
    }
  }
  index = lo;
  return false;
}

// The duplicates mode is not consulted here: an equal text gives -1 in either mode, and the caller
// decides whether to report it.
int TSortedStringList::Add(const QString &text) {
  int index = 0;
  if (Find(text, index))
    return -1;
  // Inserting at the position from Find keeps the items ordered; appending would break the next
  // binary search.
  FItems.insert(index, text);
  return index;
}

int TSortedStringList::IndexOf(const QString &text) const {
  int index = 0;
  return Find(text, index) ? index : -1;
}

void SetUvalueTemplateReader(TUvalueTemplateReader reader) {
  gTemplateReader = std::move(reader);
}

// ---- Singleton ----

void TUvalueSingle::Init() {
  TSingleton::Init();
  UvalueReportFont = TUvalueReportFont();
  Clear();
  // Clear leaves the thermal bridges alone, so Init and Done each empty them separately.
  UserThermalBridgesList.Clear();
  // The lists start empty, so nothing of an earlier life may be saved over the files.
  CategoriesLoaded = false;
  ProductsLoaded = false;
  MaterialsDatabaseChanged = false;
  TMaterialsLoadAndSave::ResetLoadFailures();
  // The report printing's working lists and sections object belong to the U-value reports.
}

void TUvalueSingle::Done() {
  try {
    // The save has to come before Clear, while the product and category lists are still filled.
    TMaterialsLoadAndSave::SaveDatabase();
  } catch (const EMaterialsFileError &e) {
    // Shutting down: the user must hear that the materials were not saved.
    PromptError(Format("Error %d saving the materials database: %s", e.ErrorCode(), e.Message()));
  }
  Clear();
  UserThermalBridgesList.Clear();
  TSingleton::Done();
}

void TUvalueSingle::Clear() {
  UvalueProductsList.Clear();
  UvalueCategoriesList.Clear();
  FastenerReportLines.clear();
  FastenerResultLines.clear();
  MechFastCorrList.clear();
}

// Both user tables are optional, so a missing file is passed over. The first flag is true here and
// false for the system tables.
void TUvalueSingle::LoadUserCategoryAndProductTables() {
  const QString mats = TQelFilenames::UserMatsFileName();
  if (QFile::exists(mats))
    TMaterialsLoadAndSave::LoadProductTable(mats, true, false);
  const QString cats = TQelFilenames::UserCatsFileName();
  if (QFile::exists(cats))
    TMaterialsLoadAndSave::LoadCategoryTable(cats, true, false);
}

QStringList TUvalueSingle::BuiltInMechFastCorrLines() {
  // Joined on before the first bar, so this text is part of the description field of the four wall
  // tie lines.
  const QString ties = QStringLiteral(", 900 x 450 cntrs - walls upto 15m with >=90mm leaves");
  // The lines follow the field order given for MechFastCorrList. In "|0.8|17|2.5|12.5|" alpha is
  // 0.8, conductivity 17, fasteners per m2 2.5 and area 12.5; the closing bar leaves the recess
  // empty.
  return {
      QStringLiteral("Clear cavity walls|||||"),
      QStringLiteral("Wall with cavity fill, SS double triangle ties") + ties +
          QStringLiteral("|0.8|17|2.5|12.5|"),
      QStringLiteral("Wall with cavity fill, SS vertical twist ties") + ties +
          QStringLiteral("|0.8|17|2.5|80|"),
      QStringLiteral("Wall with cavity fill, mild steel double triangle ties") + ties +
          QStringLiteral("|0.8|60|2.5|12.5|"),
      QStringLiteral("Wall with cavity fill, mild steel twist ties") + ties +
          QStringLiteral("|0.8|60|2.5|80|"),
      QStringLiteral("Warm pitched roof - insulation over rafters|0.8|17|6.7|7.45|"),
      QStringLiteral("Conventional warm flat roof - roof membrane secured with mechanical "
                     "fasteners|0.8|17|5|18.1|"),
  };
}

void TUvalueSingle::LoadMechFastCorr() {
  LoadSpecificMechFastCorr(TQelFilenames::MechFastCorrFileName());
}

void TUvalueSingle::LoadSpecificMechFastCorr(const QString &fileName) {
  // Emptied first, so a load replaces the list. Only a missing file brings in the built-in lines;
  // an unreadable one leaves the list empty after the prompt.
  MechFastCorrList.clear();
  if (!QFile::exists(fileName)) {
    qDebug().noquote() << Format("MechFastrCorr file %s not Found", fileName);
    MechFastCorrList = BuiltInMechFastCorrLines();
    return;
  }
  QStringList lines;
  if (!ReadSideFile(fileName, lines,
                    QStringLiteral("Error %d loading mechanical fasteners file from disk (%s).")))
    return;
  for (const QString &line : lines)
    if (!line.trimmed().isEmpty() && FirstFieldFilled(line))
      MechFastCorrList.append(line);
}

void TUvalueSingle::ReadControlFiles() {
  ReadOlderHeatingTables(InstalledOlderHeatingTableFiles());
}

void TUvalueSingle::LoadUserDefinedThermalBridges() {
  const QString fileName = TQelFilenames::UserDefinedThermalBridgesFileName();
  QStringList lines;
  if (!ReadOptionalSideFile(
          fileName, lines,
          QStringLiteral("Error %d loading user defined thermal bridges file from disk.")))
    return;
  for (const QString &line : lines) {
    // The trimmed text is what gets stored, so lines differing only in outer spaces or case count
    // once. The list is not emptied first, so a repeated load merges.
    const QString s = line.trimmed();
    if (!s.isEmpty() && FirstFieldFilled(s))
      UserThermalBridgesList.Add(s);
  }
}

// Descriptions receives one item per file in name order, an empty one if the file cannot be read,
// so its index matches the file's. Entries receives none, one or several per file.
void TUvalueSingle::FillUvalueTemplateLists(QStringList &entries, QStringList &descriptions) {
  entries.clear();
  descriptions.clear();
  QDir folder(TQelFilenames::UserDataDirectory());
  const QFileInfoList files =
      folder.entryInfoList({QStringLiteral("*.QTF")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
  for (const QFileInfo &info : files) {
    // Lets the user interface respond during a long scan; other event handlers can therefore run
    // in the middle of this loop.
    if (QCoreApplication::instance())
      QCoreApplication::processEvents();
    const QString path = QDir::toNativeSeparators(info.absoluteFilePath());
    TUvalueTemplateContents contents;
    if (!gTemplateReader || !gTemplateReader(info.absoluteFilePath(), contents)) {
      descriptions.append(QString());
      continue;
    }
    const QString &project = contents.ProjectDescription;
    descriptions.append(project);
    for (int i = 0; i < contents.Constructions.size(); ++i) {
      const auto &c = contents.Constructions[i];
      // Seven fields, the last being 1 for a construction, for example "|Wall|House -
      // Main|path|0|House|1". Path, index and project sit in the same fields as in the building
      // entries below, so both kinds can be split alike.
      entries.append(Format("%s|%s|%s - %s|%s|%d|%s|1", "", c.ElementTypeName, project,
                            c.ConstructionName, path, i, project));
    }
    for (int i = 0; i < contents.Buildings.size(); ++i) {
      const auto &b = contents.Buildings[i];
      // Skipped buildings still count in i: with types 1 and 4, the single entry carries index 1,
      // its place in the project's full list.
      if (b.BuildingType == 2 || b.BuildingType == 4 || b.BuildingType == 5)
        entries.append(Format("%s|%s|%s|%s|%d|%s|2", "", "", b.Description, path, i, project));
    }
  }
}

// ---- Side files of the materials database ----

void LoadUvalueNotesFile(const QString &fileName) {
  QStringList lines;
  if (!ReadOptionalSideFile(
          fileName, lines,
          QStringLiteral("Error %d loading user defined U-value notes file from disk (%s).")))
    return;
  for (QString line : lines) {
    if (line.isEmpty())
      continue;
    // A note takes one line of the file, with this character standing for its line breaks. It is
    // expanded before Add, so sorting and the duplicate test see the final text.
    line.replace(QChar(0x00AC), QLatin1String("\r\n"));
    UvalueNotesList.Add(line);
  }
}

void LoadEnvironmentalConditionsFile(const QString &fileName) {
  QStringList lines;
  if (!ReadOptionalSideFile(
          fileName, lines,
          QStringLiteral("Error %d loading envirnomental conditions file from disk (%s).")))
    return;
  for (const QString &line : lines) {
    if (line.isEmpty())
      continue;
    // The first of two equal lines wins; the later one is only noted for diagnosis.
    if (EnvironmentalConditionsList.Add(line) < 0)
      qWarning().noquote() << "Duplicate environmental conditions line in" << fileName << ":"
                           << line;
  }
}

void LoadSystemMaterialsAndSideFiles() {
  TMaterialsLoadAndSave::LoadCategoryTable(TQelFilenames::CategoryFileName(), false, false);
  TMaterialsLoadAndSave::LoadProductTable(TQelFilenames::ProductsFileName(), false, false);
  // The system conditions go in before the user's, so a user line equal to a system line is the
  // one dropped.
  LoadEnvironmentalConditionsFile(TQelFilenames::EnvSysFileName());
  LoadEnvironmentalConditionsFile(TQelFilenames::UserDefinedEnvironmentalConditionsFileName());
  LoadUvalueNotesFile(TQelFilenames::UserDefinedUvalueNotesFileName());
}
