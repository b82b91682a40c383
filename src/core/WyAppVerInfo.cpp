/*
 * Answers version queries from a record built out of compile-time constants rather than read from
 * disk. The constructor that takes just a file name accepts the running program alone, fills its
 * block from ProgramVersionBlock and raises EVersionInfoError for other names; the second takes a
 * ready block. Both end in ReadBlock, which derives the language key and fixed numbers the getters
 * rely on. Strings are stored and looked up through the same key helpers, so a change of key form
 * must reach both sides.
 */
#include "WyAppVerInfo.h"

#include "uVersionResource.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// English (United Kingdom), Windows-1252: the translation the program has always carried.
constexpr uint32_t kProgramTranslation = (0x0809u << 16) | 0x04E4u;

// Error numbers the platform gives for a missing file and for one without a version resource.
constexpr int kErrorFileNotFound = 2;
constexpr int kErrorResourceTypeNotFound = 1813;

// The position is the index GetByIndex takes, so the order is fixed and the upper bound tested
// there must follow the table's length. Slot 0 is null because index 0 is answered from the
// language name.
const char *const kStringNames[] = {
    nullptr,        "CompanyName",    "FileDescription", "FileVersion",
    "InternalName", "LegalCopyright", "LegalTrademarks", "OriginalFilename",
    "ProductName",  "ProductVersion", "Comments",
};

// Zero-padded to eight digits, so 0x080904E4 gives "080904E4". Upper case matters because the map
// lookup is case-sensitive.
QString LangCharSetText(uint32_t translation) {
  return QStringLiteral("%1").arg(translation, 8, 16, QLatin1Char('0')).toUpper();
}

QString StringKey(const QString &langCharSet, const QString &name) {
  return QStringLiteral("\\StringFileInfo\\") + langCharSet + QLatin1Char('\\') + name;
}

QString LanguageNameOf(uint16_t language) {
  switch (language) {
  case 0x0809:
    return QStringLiteral("English (United Kingdom)");
  case 0x0409:
    return QStringLiteral("English (United States)");
  default:
    return QStringLiteral("Language Neutral");
  }
}

// Canonical paths let a relative or linked name match the program. A missing file has an empty
// canonical path, so without the isEmpty test it would match when the program's own path is
// unknown.
bool IsProgramFile(const QString &fileName) {
  const QString program = QFileInfo(ProgramFileName()).canonicalFilePath();
  return !program.isEmpty() && QFileInfo(fileName).canonicalFilePath() == program;
}

} // namespace

TVersionBlock ProgramVersionBlock() {
  TVersionBlock block;
  block.Translations.append(kProgramTranslation);
  const QString version = QStringLiteral("%1.%2.%3.%4")
                              .arg(VUV_VERSION_MAJOR)
                              .arg(VUV_VERSION_MINOR)
                              .arg(VUV_VERSION_RELEASE)
                              .arg(VUV_VERSION_BUILD);
  const QString lang = LangCharSetText(kProgramTranslation);
  auto put = [&](const char *name, const QString &value) {
    block.Strings.insert(StringKey(lang, QString::fromLatin1(name)), value);
  };
  put("CompanyName", QStringLiteral(VUV_COMPANY_NAME));
  put("FileDescription", QStringLiteral(VUV_FILE_DESCRIPTION));
  put("FileVersion", version);
  put("InternalName", QStringLiteral(VUV_INTERNAL_NAME));
  put("LegalCopyright", QStringLiteral(VUV_LEGAL_COPYRIGHT));
#ifdef Q_OS_WIN
  put("OriginalFilename", QStringLiteral(VUV_INTERNAL_NAME ".exe"));
#else
  put("OriginalFilename", QStringLiteral(VUV_INTERNAL_NAME));
#endif
  put("ProductName", QStringLiteral(VUV_PRODUCT_NAME));
  put("ProductVersion", version);
  const uint32_t ms = (uint32_t(VUV_VERSION_MAJOR) << 16) | uint32_t(VUV_VERSION_MINOR);
  const uint32_t ls = (uint32_t(VUV_VERSION_RELEASE) << 16) | uint32_t(VUV_VERSION_BUILD);
  block.Fixed = {ms, ls, ms, ls, 0};
  return block;
}

QString ProgramFileName() {
  return QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
}

TBaseVersionInfo::TBaseVersionInfo(const QString &fileName) : FFileName(fileName) {
  if (!IsProgramFile(fileName)) {
    const int error = QFileInfo::exists(fileName) ? kErrorResourceTypeNotFound : kErrorFileNotFound;
    throw EVersionInfoError(QStringLiteral("GetFileVersionInfoSize error #:%1").arg(error));
  }
  FBlock = std::make_unique<TVersionBlock>(ProgramVersionBlock());
  ReadBlock();
}

// Takes its own copy of the block and does not compare fileName with the program; the name is
// merely remembered.
TBaseVersionInfo::TBaseVersionInfo(const QString &fileName, const TVersionBlock &block)
    : FFileName(fileName), FBlock(std::make_unique<TVersionBlock>(block)) {
  ReadBlock();
}

TBaseVersionInfo::~TBaseVersionInfo() = default;

// FBlock must be set before this runs. Without a translation the language key stays empty, so
// lookups under a normal key find nothing, while the fixed numbers are still taken.
void TBaseVersionInfo::ReadBlock() {
  if (!FBlock->Translations.isEmpty()) {
    const uint32_t t = FBlock->Translations.first();
    FLangCharSet = LangCharSetText(t);
    FLanguageName = LanguageNameOf(uint16_t(t >> 16));
  }
  FFixed = FBlock->Fixed;
}

QString TBaseVersionInfo::GetByIndex(int index) const {
  if (index == 0)
    return FLanguageName.left(254);
  if (index < 1 || index > 10)
    return QString();
  const QString key = StringKey(FLangCharSet, QString::fromLatin1(kStringNames[index]));
  return FBlock->Strings.value(key).left(254);
}

// Undoes the packing: 0x00020005 gives 2 for index 0 and 5 for index 1.
int TBaseVersionInfo::GetFileVersionPart(int index) const {
  switch (index) {
  case 0:
    return int(FFixed.dwFileVersionMS >> 16);
  case 1:
    return int(FFixed.dwFileVersionMS & 0xFFFF);
  case 2:
    return int(FFixed.dwFileVersionLS >> 16);
  case 3:
    return int(FFixed.dwFileVersionLS & 0xFFFF);
  default:
    return 0;
  }
}

TVersionInfo::TVersionInfo(QObject *, const QString &fileName) : TBaseVersionInfo(fileName) {}

TVersionInfo::TVersionInfo(QObject *, const QString &fileName, const TVersionBlock &block)
    : TBaseVersionInfo(fileName, block) {}

QString TVersionInfo::GetProductNameAndVersion() const {
  // Both values go into one arg call, so a "%2" inside the product name is not taken for a
  // placeholder.
  return QStringLiteral("%1 %2").arg(GetByIndex(8), GetByIndex(3));
}
