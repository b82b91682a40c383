#include "uIniFile.h"

#include "uPromptService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QSettings>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cmath>
#include <cstring>
#include <map>

namespace {

bool SameName(const QString &a, const QString &b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The first of several entries under one name is the one that counts.
void IndexFirst(QHash<QString, std::size_t> &Index, const QString &Folded, std::size_t At) {
  if (!Index.contains(Folded))
    Index.insert(Folded, At);
}

// Line breaks inside a value or name would split it into two lines of the file.
QString OneLine(const QString &text) {
  QString s = text;
  s.replace(QLatin1String("\r\n"), QLatin1String(" "));
  s.replace(QLatin1Char('\r'), QLatin1Char(' '));
  s.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return s;
}

QString CleanName(const QString &name) {
  return OneLine(name).trimmed();
}

// Control characters other than tab mark a damaged line (a half-written file often ends in NULs).
bool IsDamaged(const QString &line) {
  for (QChar c : line)
    if (c.unicode() < 0x20 && c != QLatin1Char('\t'))
      return true;
  return false;
}

QString gRegistryFolderOverride;

// Once a run for each file: every reader of the main ini file would say it again.
// "4,194,305 bytes": the figure a file's properties show, so the user can compare.
QString Bytes(qint64 N) {
  QString digits = QString::number(N);
  for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
    digits.insert(at, QLatin1Char(','));
  return digits + QStringLiteral(" bytes");
}

QString LimitWords() {
  return QStringLiteral("the %1 (4 MiB) a settings file may hold")
      .arg(Bytes(TMemIniFile::MaxFileSize));
}

void WarnTooLarge(const QString &FileName, qint64 Size) {
  static QMutex mutex;
  static QSet<QString> warned;
  const QString path = QFileInfo(FileName).absoluteFilePath();
  {
    const QMutexLocker lock(&mutex);
    if (warned.contains(path))
      return;
    warned.insert(path);
  }
  PromptWarning(QStringLiteral("The settings file \"%1\" holds %2, more than %3, and has not "
                               "been read. The program uses its defaults instead and does not "
                               "save over the file.")
                    .arg(QDir::toNativeSeparators(path), Bytes(Size), LimitWords()));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Text and number conversions

QString TMemIniFile::DecodeAnsi(const QByteArray &Bytes) {
  if (Bytes.startsWith("\xEF\xBB\xBF")) {
    // Only the one mark goes: a U+FEFF right after it is text (the decoder would drop it too).
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return utf8(Bytes.mid(3));
  }
  QStringDecoder ansi("windows-1252");
  if (!ansi.isValid())
    return QString::fromLatin1(Bytes);
  return ansi(Bytes);
}

QByteArray TMemIniFile::EncodeAnsi(const QString &Text) {
  // As the ini files are saved: what the code page holds as it is, else UTF-8 with the mark.
  QStringEncoder ansi("windows-1252");
  if (ansi.isValid()) {
    const QByteArray bytes = ansi(Text);
    if (!ansi.hasError() && !bytes.startsWith("\xEF\xBB\xBF"))
      return bytes;
  }
  return QByteArray("\xEF\xBB\xBF") + Text.toUtf8();
}

bool TMemIniFile::TryParseInteger(const QString &Text, int &Value) {
  const QString s = Text.trimmed();
  if (s.isEmpty())
    return false;
  bool ok = false;
  if (s.startsWith(QLatin1Char('$')) || s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
    const QString digits = s.mid(s.startsWith(QLatin1Char('$')) ? 1 : 2);
    if (digits.isEmpty() || digits.startsWith(QLatin1Char('-')) || digits.startsWith('+'))
      return false;
    const uint u = digits.toUInt(&ok, 16);
    if (ok)
      Value = static_cast<int>(u);
    return ok;
  }
  const int v = s.toInt(&ok, 10);
  if (ok)
    Value = v;
  return ok;
}

bool TMemIniFile::TryParseFloat(const QString &Text, double &Value) {
  const QString s = Text.trimmed();
  if (s.isEmpty() || s.contains(QLatin1Char(',')))
    return false;
  bool ok = false;
  const double v = s.toDouble(&ok); // always "." whatever the locale
  if (!ok || !std::isfinite(v))
    return false;
  Value = v;
  return true;
}

bool TMemIniFile::TryParseDate(const QString &Text, QDateTime &Value) {
  static const QRegularExpression re(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})$"));
  const auto m = re.match(Text.trimmed());
  if (!m.hasMatch())
    return false;
  int year = m.captured(3).toInt();
  if (m.captured(3).size() == 2)
    year += year < 50 ? 2000 : 1900;
  const QDate d(year, m.captured(2).toInt(), m.captured(1).toInt());
  if (!d.isValid())
    return false;
  Value = QDateTime(d, QTime(0, 0));
  return true;
}

QString TMemIniFile::FloatText(double Value) {
  return QString::number(Value, 'g', QLocale::FloatingPointShortest);
}

QString TMemIniFile::DateText(const QDateTime &Value) {
  return Value.date().toString(QStringLiteral("dd/MM/yyyy"));
}

// ---------------------------------------------------------------------------------------------
// TMemIniFile

TMemIniFile::TMemIniFile(const QString &FileName) : FFileName(FileName) {
  Load();
}

TMemIniFile::~TMemIniFile() = default;

void TMemIniFile::TSection::AddEntry(TEntry Entry) {
  Entries.push_back(std::move(Entry));
  if (!Indexed)
    IndexKeys();
  else if (const TEntry &e = Entries.back(); !e.Key.isEmpty())
    IndexFirst(KeyIndex, e.Key.toCaseFolded(), Entries.size() - 1);
}

void TMemIniFile::TSection::IndexKeys() {
  KeyIndex.clear();
  Indexed = Entries.size() > IndexedFrom;
  if (Indexed)
    for (std::size_t i = 0; i < Entries.size(); ++i)
      if (!Entries[i].Key.isEmpty())
        IndexFirst(KeyIndex, Entries[i].Key.toCaseFolded(), i);
}

std::ptrdiff_t TMemIniFile::TSection::Find(const QString &Ident) const {
  if (Ident.isEmpty())
    return -1; // a kept line that is no key=value has none
  if (Indexed) {
    const auto it = KeyIndex.constFind(Ident.toCaseFolded());
    return it == KeyIndex.constEnd() ? -1 : std::ptrdiff_t(*it);
  }
  for (std::size_t i = 0; i < Entries.size(); ++i)
    if (SameName(Entries[i].Key, Ident))
      return std::ptrdiff_t(i);
  return -1;
}

void TMemIniFile::IndexSections() {
  FSectionIndex.clear();
  for (std::size_t i = 0; i < FSections.size(); ++i)
    if (FSections[i].Header)
      IndexFirst(FSectionIndex, FSections[i].Name.toCaseFolded(), i);
}

TMemIniFile::TSection &TMemIniFile::AddSection(const QString &Name) {
  FSections.push_back(TSection{Name, true, {}, {}});
  IndexFirst(FSectionIndex, Name.toCaseFolded(), FSections.size() - 1);
  return FSections.back();
}

void TMemIniFile::Load() {
  FSections.clear();
  FSectionIndex.clear();
  QFile file(FFileName);
  if (!file.exists())
    return;
  if (!file.open(QIODevice::ReadOnly)) {
    FLoadFailed = true;
    FLoadError = file.errorString();
    return;
  }
  // Not even read when it is too large; one byte past the limit shows a file that grew.
  const bool tooLarge = file.size() > MaxFileSize;
  const QByteArray bytes = tooLarge ? QByteArray() : file.read(MaxFileSize + 1);
  if (tooLarge || bytes.size() > MaxFileSize) {
    const qint64 size = qMax<qint64>(file.size(), bytes.size());
    FLoadFailed = true;
    FLoadError = QStringLiteral("it holds %1, more than %2").arg(Bytes(size), LimitWords());
    WarnTooLarge(FFileName, size);
    return;
  }
  const QString text = DecodeAnsi(bytes);
  static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
  const QStringList lines = text.split(lineBreak);

  // Lines before the first header are kept so that saving does not drop them.
  FSections.push_back(TSection{QString(), false, {}, {}});
  std::size_t current = 0;
  // Two names are the same exactly when their case foldings are, so a header seen before is
  // found in the index, and a file of many sections loads in one pass.
  bool readable = false; // a damaged header makes its lines unreadable until the next header
  for (const QString &raw : lines) {
    const QString line = raw.trimmed();
    if (line.isEmpty() || IsDamaged(line))
      continue;
    if (line.startsWith(QLatin1Char('['))) {
      if (line.endsWith(QLatin1Char(']')) && line.size() >= 2) {
        const QString name = line.mid(1, line.size() - 2).trimmed();
        const auto seen = FSectionIndex.constFind(name.toCaseFolded());
        if (seen != FSectionIndex.constEnd()) {
          current = *seen;
        } else {
          AddSection(name);
          current = FSections.size() - 1;
        }
        readable = true;
      } else {
        FSections[current].AddEntry(TEntry{QString(), line});
        readable = false;
      }
      continue;
    }
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    const bool keyValue = readable && eq > 0 && !line.startsWith(QLatin1Char(';')) &&
                          !line.startsWith(QLatin1Char('#'));
    const QString key = keyValue ? line.left(eq).trimmed() : QString();
    if (key.isEmpty())
      FSections[current].AddEntry(TEntry{QString(), line});
    else
      FSections[current].AddEntry(TEntry{key, line.mid(eq + 1).trimmed()});
  }
}

const TMemIniFile::TSection *TMemIniFile::FindSection(const QString &Section) const {
  const auto it = FSectionIndex.constFind(Section.toCaseFolded());
  return it == FSectionIndex.constEnd() ? nullptr : &FSections[*it];
}

TMemIniFile::TSection *TMemIniFile::FindSection(const QString &Section) {
  const auto it = FSectionIndex.constFind(Section.toCaseFolded());
  return it == FSectionIndex.constEnd() ? nullptr : &FSections[*it];
}

const TMemIniFile::TEntry *TMemIniFile::FindEntry(const QString &Section,
                                                  const QString &Ident) const {
  const TSection *s = FindSection(Section);
  if (!s)
    return nullptr;
  const std::ptrdiff_t at = s->Find(Ident);
  return at < 0 ? nullptr : &s->Entries[std::size_t(at)];
}

QString TMemIniFile::ReadString(const QString &Section, const QString &Ident,
                                const QString &Default) const {
  const TEntry *e = FindEntry(Section, Ident);
  return e ? e->Value : Default;
}

int TMemIniFile::ReadInteger(const QString &Section, const QString &Ident, int Default) const {
  int v = Default;
  const TEntry *e = FindEntry(Section, Ident);
  if (e && TryParseInteger(e->Value, v))
    return v;
  return Default;
}

double TMemIniFile::ReadFloat(const QString &Section, const QString &Ident, double Default) const {
  double v = Default;
  const TEntry *e = FindEntry(Section, Ident);
  if (e && TryParseFloat(e->Value, v))
    return v;
  return Default;
}

bool TMemIniFile::ReadBool(const QString &Section, const QString &Ident, bool Default) const {
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

QDateTime TMemIniFile::ReadDate(const QString &Section, const QString &Ident,
                                const QDateTime &Default) const {
  QDateTime v;
  const TEntry *e = FindEntry(Section, Ident);
  if (e && TryParseDate(e->Value, v))
    return v;
  return Default;
}

void TMemIniFile::WriteString(const QString &Section, const QString &Ident, const QString &Value) {
  const QString sectionName = CleanName(Section);
  const QString key = CleanName(Ident);
  const QString value = OneLine(Value);
  TSection *s = FindSection(sectionName);
  if (!s)
    s = &AddSection(sectionName);
  if (const std::ptrdiff_t at = s->Find(key); at >= 0)
    s->Entries[std::size_t(at)].Value = value;
  else
    s->AddEntry(TEntry{key, value});
  Changed();
}

void TMemIniFile::WriteInteger(const QString &Section, const QString &Ident, int Value) {
  WriteString(Section, Ident, QString::number(Value));
}

void TMemIniFile::WriteFloat(const QString &Section, const QString &Ident, double Value) {
  WriteString(Section, Ident, FloatText(Value));
}

void TMemIniFile::WriteBool(const QString &Section, const QString &Ident, bool Value) {
  WriteString(Section, Ident, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TMemIniFile::WriteDate(const QString &Section, const QString &Ident, const QDateTime &Value) {
  WriteString(Section, Ident, DateText(Value));
}

bool TMemIniFile::SectionExists(const QString &Section) const {
  return FindSection(Section) != nullptr;
}

bool TMemIniFile::ValueExists(const QString &Section, const QString &Ident) const {
  return FindEntry(Section, Ident) != nullptr;
}

void TMemIniFile::ReadSection(const QString &Section, QStringList &Strings) const {
  Strings.clear();
  // Each key once, in the spelling of its first entry.
  if (const TSection *s = FindSection(Section))
    for (std::size_t i = 0; i < s->Entries.size(); ++i)
      if (const TEntry &e = s->Entries[i]; !e.Key.isEmpty() && s->Find(e.Key) == std::ptrdiff_t(i))
        Strings.append(e.Key);
}

void TMemIniFile::ReadSections(QStringList &Strings) const {
  Strings.clear();
  for (const auto &s : FSections)
    if (s.Header)
      Strings.append(s.Name);
}

void TMemIniFile::ReadSectionValues(const QString &Section, QStringList &Strings) const {
  Strings.clear();
  QStringList keys;
  ReadSection(Section, keys);
  for (const QString &k : keys)
    Strings.append(k + QLatin1Char('=') + ReadString(Section, k, QString()));
}

void TMemIniFile::EraseSection(const QString &Section) {
  const auto found = FSectionIndex.constFind(Section.toCaseFolded());
  if (found == FSectionIndex.constEnd())
    return;
  FSections.erase(FSections.begin() + qsizetype(*found));
  IndexSections();
  Changed();
}

void TMemIniFile::DeleteKey(const QString &Section, const QString &Ident) {
  TSection *s = FindSection(Section);
  if (!s)
    return;
  const auto before = s->Entries.size();
  std::erase_if(s->Entries,
                [&](const TEntry &e) { return !e.Key.isEmpty() && SameName(e.Key, Ident); });
  if (s->Entries.size() != before) {
    s->IndexKeys();
    Changed();
  }
}

QByteArray TMemIniFile::ContentBytes() const {
  QString text;
  bool first = true;
  for (const auto &s : FSections) {
    if (!s.Header && s.Entries.empty())
      continue;
    if (!first)
      text += QLatin1String("\r\n");
    first = false;
    if (s.Header)
      text += QLatin1Char('[') + s.Name + QLatin1String("]\r\n");
    for (const auto &e : s.Entries) {
      if (e.Key.isEmpty())
        text += e.Value;
      else
        text += e.Key + QLatin1Char('=') + e.Value;
      text += QLatin1String("\r\n");
    }
  }
  // Windows-1252 where it holds the text as it is. Text with characters it cannot hold (they
  // would be saved as "?" or dropped), or that begins with "ï»¿" (saved as the bytes of a UTF-8
  // byte-order mark, so read back as UTF-8), is saved as UTF-8 with the mark instead, so that
  // what we save reads back unchanged.
  QStringEncoder ansi("windows-1252");
  if (ansi.isValid()) {
    const QByteArray bytes = ansi(text);
    if (!ansi.hasError() && !bytes.startsWith("\xEF\xBB\xBF"))
      return bytes;
  }
  return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

void TMemIniFile::UpdateFile() {
  const auto fail = [this](const QString &reason) {
    throw EIniFileException(
        QStringLiteral("Unable to write to %1: %2").arg(FFileName, reason).toStdString());
  };
  if (FLoadFailed)
    fail(QStringLiteral("the file could not be read (%1)").arg(FLoadError));
  const QFileInfo info(FFileName);
  // The owner's write bit stands for the read-only attribute (root ignores permissions).
  if (info.exists() && !(info.permissions() & QFileDevice::WriteOwner))
    fail(QStringLiteral("the file is read-only"));
  if (!info.absoluteDir().exists())
    fail(QStringLiteral("the folder %1 does not exist")
             .arg(QDir::toNativeSeparators(info.absolutePath())));
  QSaveFile out(FFileName);
  if (!out.open(QIODevice::WriteOnly))
    fail(out.errorString());
  const QByteArray bytes = ContentBytes();
  // Saved with CR LF line ends (or as UTF-8) a file can grow: never past what the next start
  // would refuse to read.
  if (bytes.size() > MaxFileSize) {
    out.cancelWriting();
    fail(QStringLiteral("the settings would take %1, more than %2; the file was left as it was")
             .arg(Bytes(bytes.size()), LimitWords()));
  }
  // A file that already holds these bytes is left as it is (saving it again would only force it
  // to the disk); the opened save file has shown that it could be written.
  if (info.exists() && info.size() == bytes.size()) {
    QFile current(FFileName);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == bytes) {
      out.cancelWriting();
      return;
    }
  }
  if (out.write(bytes) != bytes.size()) {
    const QString reason = out.errorString();
    out.cancelWriting();
    fail(reason);
  }
  if (!out.commit())
    fail(out.errorString());
}

// ---------------------------------------------------------------------------------------------
// TRegistryIniFile

struct TRegistryIniFile::TStores {
  std::map<QString, std::unique_ptr<QSettings>> BySection;
};

TRegistryIniFile::TRegistryIniFile() : FStores(std::make_unique<TStores>()) {}

TRegistryIniFile::~TRegistryIniFile() {
  Sync();
}

void TRegistryIniFile::SetStorageFolderOverride(const QString &Folder) {
  gRegistryFolderOverride = Folder;
}

QString TRegistryIniFile::StorageFolderOverride() {
  return gRegistryFolderOverride;
}

QSettings &TRegistryIniFile::Store(const QString &Section) const {
  const QString key = Section.toLower();
  auto &slot = FStores->BySection[key];
  if (!slot) {
    if (!gRegistryFolderOverride.isEmpty())
      slot = std::make_unique<QSettings>(gRegistryFolderOverride + QStringLiteral("/Quelmark/") +
                                             Section + QStringLiteral(".ini"),
                                         QSettings::IniFormat);
    else
      slot = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                         QStringLiteral("Quelmark"), Section);
  }
  return *slot;
}

QString TRegistryIniFile::ReadString(const QString &Section, const QString &Ident,
                                     const QString &Default) const {
  const QVariant v = Store(Section).value(Ident);
  return v.isValid() ? v.toString() : Default;
}

int TRegistryIniFile::ReadInteger(const QString &Section, const QString &Ident, int Default) const {
  const QVariant v = Store(Section).value(Ident);
  int out = Default;
  if (v.isValid() && TMemIniFile::TryParseInteger(v.toString(), out))
    return out;
  return Default;
}

double TRegistryIniFile::ReadFloat(const QString &Section, const QString &Ident,
                                   double Default) const {
  const QVariant v = Store(Section).value(Ident);
  if (!v.isValid())
    return Default;
  if (v.typeId() == QMetaType::QByteArray && v.toByteArray().size() == int(sizeof(double))) {
    double d = 0;
    std::memcpy(&d, v.toByteArray().constData(), sizeof d);
    return std::isfinite(d) ? d : Default;
  }
  double out = Default;
  if (TMemIniFile::TryParseFloat(v.toString(), out))
    return out;
  return Default;
}

bool TRegistryIniFile::ReadBool(const QString &Section, const QString &Ident, bool Default) const {
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TRegistryIniFile::Put(const QString &Section, const QString &Ident, const QVariant &Value) {
  QSettings &store = Store(Section);
  // The same value again changes nothing, and is not saved again (which would force the store to
  // the disk). A text store gives every value back as text.
  const QVariant old = store.value(Ident);
  if (old.isValid() && (old.typeId() == Value.typeId() || old.typeId() == QMetaType::QString) &&
      old.toString() == Value.toString())
    return;
  store.setValue(Ident, Value);
}

void TRegistryIniFile::WriteString(const QString &Section, const QString &Ident,
                                   const QString &Value) {
  Put(Section, Ident, Value);
}

void TRegistryIniFile::WriteInteger(const QString &Section, const QString &Ident, int Value) {
  Put(Section, Ident, Value);
}

void TRegistryIniFile::WriteFloat(const QString &Section, const QString &Ident, double Value) {
  Put(Section, Ident, Value);
}

void TRegistryIniFile::WriteBool(const QString &Section, const QString &Ident, bool Value) {
  Put(Section, Ident, Value ? 1 : 0);
}

bool TRegistryIniFile::ValueExists(const QString &Section, const QString &Ident) const {
  return Store(Section).contains(Ident);
}

void TRegistryIniFile::DeleteKey(const QString &Section, const QString &Ident) {
  Store(Section).remove(Ident);
}

void TRegistryIniFile::Sync() {
  for (auto &[name, store] : FStores->BySection)
    store->sync();
}
