#pragma once
// Version record of a program file. The running program's record is compiled in from the
// build (uVersionResource.h); any other file answers as a file without a version resource.

#include <QMap>
#include <QString>
#include <cstdint>
#include <memory>
#include <stdexcept>

class QObject;

// Fixed part of a version record: two 32-bit halves each of file and product version
// (major << 16 | minor, release << 16 | build) and the flags.
struct TFixedFileInfo {
  uint32_t dwFileVersionMS = 0;
  uint32_t dwFileVersionLS = 0;
  uint32_t dwProductVersionMS = 0;
  uint32_t dwProductVersionLS = 0;
  uint32_t dwFileFlags = 0;
};

// A whole version-information block: the translations (language << 16 | code page) and the
// string values by "\StringFileInfo\<lang+codepage>\<name>" key.
struct TVersionBlock {
  QList<uint32_t> Translations;
  QMap<QString, QString> Strings;
  TFixedFileInfo Fixed;
};

// Raised when a file has no version information.
class EVersionInfoError : public std::runtime_error {
public:
  explicit EVersionInfoError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

class TBaseVersionInfo {
public:
  virtual ~TBaseVersionInfo();
  TBaseVersionInfo(const TBaseVersionInfo &) = delete;
  TBaseVersionInfo &operator=(const TBaseVersionInfo &) = delete;

  // 0 the language name; 1 CompanyName, 2 FileDescription, 3 FileVersion, 4 InternalName,
  // 5 LegalCopyright, 6 LegalTrademarks, 7 OriginalFilename, 8 ProductName, 9 ProductVersion,
  // 10 Comments; at most 254 characters; empty when missing or for any other index.
  QString GetByIndex(int index) const;
  // 0 major, 1 minor, 2 release, 3 build of the fixed file version; 0 for any other index.
  int GetFileVersionPart(int index) const;

  QString FileName() const { return FFileName; }
  // Language and code page of the first translation as eight upper-case hex digits.
  QString LangCharSet() const { return FLangCharSet; }
  QString LanguageName() const { return FLanguageName; }
  const TFixedFileInfo &FixedFileInfo() const { return FFixed; }

protected:
  // Reads the file's block; raises EVersionInfoError "GetFileVersionInfoSize error #:<n>"
  // when it has none.
  explicit TBaseVersionInfo(const QString &fileName);
  // From a block already in hand (another platform's resource reader, tests).
  TBaseVersionInfo(const QString &fileName, const TVersionBlock &block);

private:
  void ReadBlock();

  QString FFileName;
  std::unique_ptr<TVersionBlock> FBlock; // the raw block
  QString FLangCharSet;
  QString FLanguageName;
  TFixedFileInfo FFixed;
};

class TVersionInfo : public TBaseVersionInfo {
public:
  // owner is accepted for the callers' sake and not kept.
  TVersionInfo(QObject *owner, const QString &fileName);
  TVersionInfo(QObject *owner, const QString &fileName, const TVersionBlock &block);

  // "<ProductName> <FileVersion>".
  QString GetProductNameAndVersion() const;
  QString ProductNameAndVersion() const { return GetProductNameAndVersion(); }
};

// The block compiled into this program (its file is QCoreApplication::applicationFilePath()).
TVersionBlock ProgramVersionBlock();
// Full name of the running program file.
QString ProgramFileName();
