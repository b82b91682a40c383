#pragma once
// Our reader and writer of Windows ini files: [section] headers and key=value lines, Windows-1252
// text, CR LF line ends, section and key names compared without regard to case, "." decimals.
// The whole file is parsed into memory; saving writes a temporary file in the same folder and
// renames it over the old one, so a crash never leaves half a file behind.
//
// A file larger than MaxFileSize is not a settings file: it is not read (the user is told once
// a run, naming it), its values read as their defaults and it is never saved over. Finding a
// section or a key takes constant time, whatever the number of sections and keys.
//
// TMemIniFile keeps changes in memory until UpdateFile; TIniFile saves after every change.
// TRegistryIniFile is the same interface over the current user's settings store (the registry
// on Windows): each section is a subkey under "Software\Quelmark".

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>
#include <vector>

class QSettings;
class QVariant;

// Raised when an ini file cannot be saved; the text names the file and the reason.
class EIniFileException : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class TMemIniFile {
public:
  // The program's settings files hold a few kilobytes [bytes].
  static constexpr qint64 MaxFileSize = qint64(4) * 1024 * 1024;

  // Reads the file when it exists; a missing file is an empty ini.
  explicit TMemIniFile(const QString &FileName);
  virtual ~TMemIniFile();
  TMemIniFile(const TMemIniFile &) = delete;
  TMemIniFile &operator=(const TMemIniFile &) = delete;

  const QString &FileName() const { return FFileName; }

  // A missing key gives the default; a key present with an empty value gives "".
  QString ReadString(const QString &Section, const QString &Ident, const QString &Default) const;
  // A value that is not a whole 32-bit number (decimal, or hex as "$1F"/"0x1F") gives the default.
  int ReadInteger(const QString &Section, const QString &Ident, int Default) const;
  // "." decimals only; anything else (or not finite) gives the default.
  double ReadFloat(const QString &Section, const QString &Ident, double Default) const;
  // An integer value: 0 is false, any other number true; not a number gives the default.
  bool ReadBool(const QString &Section, const QString &Ident, bool Default) const;
  // A date written as "dd/mm/yyyy"; anything unreadable gives the default.
  QDateTime ReadDate(const QString &Section, const QString &Ident, const QDateTime &Default) const;

  void WriteString(const QString &Section, const QString &Ident, const QString &Value);
  void WriteInteger(const QString &Section, const QString &Ident, int Value);
  // Shortest text that reads back as the same number, with ".".
  void WriteFloat(const QString &Section, const QString &Ident, double Value);
  // "1" or "0".
  void WriteBool(const QString &Section, const QString &Ident, bool Value);
  // The date part only, as "dd/mm/yyyy".
  void WriteDate(const QString &Section, const QString &Ident, const QDateTime &Value);

  bool SectionExists(const QString &Section) const;
  bool ValueExists(const QString &Section, const QString &Ident) const;
  // Key names of a section, in file order.
  void ReadSection(const QString &Section, QStringList &Strings) const;
  // Section names, in file order.
  void ReadSections(QStringList &Strings) const;
  // "key=value" lines of a section, in file order.
  void ReadSectionValues(const QString &Section, QStringList &Strings) const;
  void EraseSection(const QString &Section);
  void DeleteKey(const QString &Section, const QString &Ident);

  // Saves the whole content at once. Raises EIniFileException when the file is read-only, its
  // folder is missing or not writable, or it existed but could not be read (so saving would
  // overwrite what we never saw).
  virtual void UpdateFile();

  // The bytes UpdateFile would write (Windows-1252, CR LF).
  QByteArray ContentBytes() const;

  // Helpers shared with the other settings readers.
  static bool TryParseInteger(const QString &Text, int &Value);
  static bool TryParseFloat(const QString &Text, double &Value);
  static bool TryParseDate(const QString &Text, QDateTime &Value);
  static QString FloatText(double Value);
  static QString DateText(const QDateTime &Value);
  // Windows-1252 file text; a UTF-8 byte-order mark switches to UTF-8.
  static QString DecodeAnsi(const QByteArray &Bytes);
  // Windows-1252; a text it cannot hold (or that would begin with the bytes of the mark) as UTF-8
  // with the byte-order mark, so that DecodeAnsi reads back what was written.
  static QByteArray EncodeAnsi(const QString &Text);

protected:
  // Called after every change; TIniFile saves here.
  virtual void Changed() {}

private:
  struct TEntry {
    QString Key;   // empty for a kept line that is not key=value (comment, stray text)
    QString Value; // the value, or the kept line itself
  };
  struct TSection {
    QString Name;
    bool Header = true; // false for the lines before the first section
    std::vector<TEntry> Entries;
    // A section of a few keys is searched; a larger one (the main section holds some hundred)
    // finds the first entry of each key under its case-folded name.
    static constexpr std::size_t IndexedFrom = 16;
    QHash<QString, std::size_t> KeyIndex;
    bool Indexed = false;
    void AddEntry(TEntry Entry);
    void IndexKeys();
    // The first entry of the key; -1 when none.
    std::ptrdiff_t Find(const QString &Ident) const;
  };

  void Load();
  void IndexSections();
  TSection &AddSection(const QString &Name);
  const TSection *FindSection(const QString &Section) const;
  TSection *FindSection(const QString &Section);
  const TEntry *FindEntry(const QString &Section, const QString &Ident) const;

  QString FFileName;
  bool FLoadFailed = false;
  QString FLoadError;
  std::vector<TSection> FSections;
  // The sections with a header, under their case-folded names.
  QHash<QString, std::size_t> FSectionIndex;
};

// The ini file of the Windows API: every change is saved at once.
class TIniFile : public TMemIniFile {
public:
  using TMemIniFile::TMemIniFile;

protected:
  void Changed() override { UpdateFile(); }
};

// Sections are subkeys of the current user's "Software\Quelmark" (QSettings, organisation
// "Quelmark", one application name per subkey). Integers and Booleans are stored as numbers
// (Booleans 0 or 1), reals as doubles; an 8-byte binary value written by the old program also
// reads as a double.
class TRegistryIniFile {
public:
  TRegistryIniFile();
  ~TRegistryIniFile();
  TRegistryIniFile(const TRegistryIniFile &) = delete;
  TRegistryIniFile &operator=(const TRegistryIniFile &) = delete;

  QString ReadString(const QString &Section, const QString &Ident, const QString &Default) const;
  int ReadInteger(const QString &Section, const QString &Ident, int Default) const;
  double ReadFloat(const QString &Section, const QString &Ident, double Default) const;
  bool ReadBool(const QString &Section, const QString &Ident, bool Default) const;
  void WriteString(const QString &Section, const QString &Ident, const QString &Value);
  void WriteInteger(const QString &Section, const QString &Ident, int Value);
  void WriteFloat(const QString &Section, const QString &Ident, double Value);
  void WriteBool(const QString &Section, const QString &Ident, bool Value);
  bool ValueExists(const QString &Section, const QString &Ident) const;
  void DeleteKey(const QString &Section, const QString &Ident);
  // Writes pending changes through to the store (also done on destruction).
  void Sync();
  // No secrets here: the store is clear text (a file, or the registry). They go through
  // uSecretStore.h.

  // Tests and portable set-ups keep the store as ini files in this folder instead of the
  // user's settings; an empty folder goes back to the user's settings.
  static void SetStorageFolderOverride(const QString &Folder);
  static QString StorageFolderOverride();

private:
  QSettings &Store(const QString &Section) const;
  void Put(const QString &Section, const QString &Ident, const QVariant &Value);

  struct TStores;
  std::unique_ptr<TStores> FStores;
};
