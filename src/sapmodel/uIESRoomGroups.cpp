/*
 * Collects the names of the dwelling room groups from an IES export, sorted and without repeats.
 * LoadIESRoomList looks for an XML export near the chosen file and walks its rooms; when there is
 * none it turns to the DER text export, whose lines are read in fixed steps. Both routes read the
 * file through one size-limited reader and report failures as EIESImport, except an unsupported
 * DER version, which is shown as a prompt. The text route depends on two file-wide field numbers
 * that must be set from the version before a room line is tested.
 */
#include "uIESRoomGroups.h"

#include "OwnedStringList.h"
#include "common.h"
#include "uDelphiFormat.h"
#include "uOutsideXml.h"
#include "uPromptService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

// Shared by every text import, and 0 until SetIESTextExportFieldsForVersion has run.
int gSchemeField = 0;
int gGroupField = 0;

QByteArray ReadBounded(const QString &FileName) {
  QFile file(FileName);
  if (!file.open(QIODevice::ReadOnly))
    throw EIESImport(
        QStringLiteral("Cannot open file \"%1\": %2").arg(FileName, file.errorString()));
  if (file.size() > IESExportMaxSize)
    throw EIESImport(QStringLiteral("The file \"%1\" is larger than %2 MB and is not read.")
                         .arg(FileName)
                         .arg(IESExportMaxSize / (1024 * 1024)));
  // One byte more than the limit is asked for, so a file that yields more than its reported size
  // is still caught without being read whole.
  QByteArray bytes = file.read(IESExportMaxSize + 1);
  if (bytes.size() > IESExportMaxSize || file.error() != QFileDevice::NoError)
    throw EIESImport(QStringLiteral("Cannot read file \"%1\".").arg(FileName));
  return bytes;
}

// The file name without folder, its last extension replaced.
QString ChangeExt(const QString &Name, const QString &Ext) {
  return QFileInfo(Name).completeBaseName() + Ext;
}

QString Child(const QDomElement &Node, const QString &Name) {
  return Node.firstChildElement(Name).text();
}

} // namespace

int IESGroupingSchemeField() {
  return gSchemeField;
}

int IESRoomGroupField() {
  return gGroupField;
}

// Only exactly 5.0 selects fields 32 and 34; any other version gets 29 and 31, so the caller has
// to refuse unsupported versions first.
void SetIESTextExportFieldsForVersion(double Version) {
  const bool v5 = Version == 5.0;
  gSchemeField = v5 ? 32 : 29;
  gGroupField = v5 ? 34 : 31;
}

void ResetIESTextExportFields() {
  gSchemeField = 0;
  gGroupField = 0;
}

QDomDocument LoadIESXmlExport(const QString &FileName) {
  const QByteArray bytes = ReadBounded(FileName);
  // The check runs before the parser sees anything, and on the same bytes that are parsed, so the
  // file cannot change between the two.
  if (const TOutsideXmlCheck check = CheckOutsideXml(bytes); !check.Accepted())
    throw EIESImport(QStringLiteral("The file \"%1\" is not a readable IES export: %2")
                         .arg(FileName, check.Text()));
  QDomDocument document;
  QString error;
  int line = 0;
  int column = 0;
  if (!document.setContent(bytes, false, &error, &line, &column))
    throw EIESImport(QStringLiteral("The file \"%1\" is not a readable IES export: %2 (line %3, "
                                    "column %4)")
                         .arg(FileName, error)
                         .arg(line)
                         .arg(column));
  return document;
}

// False means only that the file does not exist, with Lines left empty; a file that exists but
// cannot be read or is too large throws.
bool ReadIESTextExport(const QString &FileName, QStringList &Lines) {
  Lines.clear();
  if (!QFileInfo::exists(FileName))
    return false;
  const QByteArray bytes = ReadBounded(FileName);
  QStringDecoder ansi("windows-1252");
  const QString text = ansi.isValid() ? QString(ansi(bytes)) : QString::fromLatin1(bytes);
  // An empty file splits into one empty text, which the next step removes, so it gives no lines at
  // all.
  Lines = text.split(u'\n');
  // A final line end closes the last line; it does not start another.
  if (!Lines.isEmpty() && Lines.last().isEmpty())
    Lines.removeLast();
  for (QString &l : Lines)
    if (l.endsWith(u'\r'))
      l.chop(1);
  return true;
}

// A ".qel" file beside the chosen one wins over one in the "Regs/UK Dwellings" folder; an empty
// result sends LoadIESRoomList to the text export.
QString FindIESXmlExport(const QString &ChosenFile) {
  const QFileInfo fi(ChosenFile);
  const QString name = ChangeExt(ChosenFile, QStringLiteral(".qel"));
  const QString beside = fi.dir().filePath(name);
  if (QFileInfo::exists(beside))
    return QDir::toNativeSeparators(beside);
  const QString regs = fi.dir().filePath(QStringLiteral("Regs/UK Dwellings/") + name);
  if (QFileInfo::exists(regs))
    return QDir::toNativeSeparators(regs);
  return QString();
}

QString IESTextExportFileName(const QString &ChosenFile, const QString &Ext) {
  const QFileInfo fi(ChosenFile);
  return QDir::toNativeSeparators(
      fi.dir().filePath(QStringLiteral("apache/") + ChangeExt(ChosenFile, Ext)));
}

bool IsIESDwellingRoomGroupNode(const QDomElement &RoomNode, QString &RoomGroup) {
  RoomGroup = Child(RoomNode, QStringLiteral("room_group"));
  return Child(RoomNode, QStringLiteral("grouping_scheme_name")).toUpper() == u"UK DWELLINGS" &&
         RoomGroup != u"OTHER";
}

// RoomGroup is filled even when the answer is false, so use it only after true.
bool IsIESDwellingRoomLine(const QString &Line, QString &RoomGroup) {
  RoomGroup = GetField(Line, u',', gGroupField).trimmed();
  return GetField(Line, u',', gSchemeField).trimmed().toUpper() == u"UK DWELLINGS" &&
         RoomGroup.toUpper() != u"OTHER";
}

namespace {

void AddSorted(TOwnedStringList<TNoObject> &Sorted, const QStringList &List) {
  for (const QString &s : List)
    Sorted.Add(s);
}

QStringList ToList(const TOwnedStringList<TNoObject> &Sorted) {
  QStringList out;
  for (int i = 0; i < Sorted.Count(); ++i)
    out << Sorted.Strings(i);
  return out;
}

} // namespace

// FileName is also an output: it becomes the path of the XML export when one is found and stays as
// passed when the DER route is taken.
QStringList LoadIESRoomList(QString &FileName) {
  TOwnedStringList<TNoObject> sorted(true, TDuplicates::dupIgnore);
  const QString xml = FindIESXmlExport(FileName);
  if (xml.isEmpty()) {
    QStringList list;
    LoadIESRoomListFromDER(FileName, list);
    return list;
  }
  FileName = xml;
  const QDomDocument document = LoadIESXmlExport(xml);
  const QDomElement rooms = document.documentElement().firstChildElement(QStringLiteral("rooms"));
  if (rooms.isNull())
    throw EIESImport(QStringLiteral("The IES export \"%1\" has no node \"rooms\".").arg(FileName));
  for (QDomElement r = rooms.firstChildElement(); !r.isNull(); r = r.nextSiblingElement()) {
    QString group;
    if (IsIESDwellingRoomGroupNode(r, group))
      sorted.Add(group);
  }
  return ToList(sorted);
}

void LoadIESRoomListFromDER(const QString &FileName, QStringList &List) {
  TOwnedStringList<TNoObject> sorted(true, TDuplicates::dupIgnore);
  // Names already in List are merged with those of the file; if the version is refused, List keeps
  // its old content.
  AddSorted(sorted, List);
  const QString der = IESTextExportFileName(FileName, QStringLiteral(".DER"));
  QStringList lines;
  if (!ReadIESTextExport(der, lines))
    throw EIESImport(QStringLiteral("Cannot open file \"%1\".").arg(der));
  // An empty file counts as version 0 and leaves through the refusal below, so the later
  // lines.first() always has a line to return.
  const double version = lines.isEmpty() ? 0 : GetFieldAsFloat(lines.first(), u',', 2);
  if (version < 3) {
    PromptService().Show(
        TPromptKind::Plain,
        Format("DER File version %0.2f is not supported. File must be Version 3.0 or later.",
               version),
        QString());
    return;
  }
  SetIESTextExportFieldsForVersion(version);
  qsizetype i = 1;
  QString last = lines.first();
  while (i < lines.size() && last.toUpper() != u"END") {
    last = lines[i++];
    if (GetField(last, u',', 1).trimmed().toUpper() != u"ROOM")
      continue;
    // Three more lines; the third is tested only when the file goes on after it.
    if (i + 3 > lines.size()) {
      i = lines.size();
      break;
    }
    // The group stands on the third line after the ROOM line. With ROOM at index 1, i is 2 here,
    // so index 4 is read and i moves on to 5; a file of four lines or fewer has already left the
    // loop above.
    last = lines[i + 2];
    i += 3;
    QString group;
    if (i < lines.size() && IsIESDwellingRoomLine(last, group))
      sorted.Add(group);
  }
  List = ToList(sorted);
}
