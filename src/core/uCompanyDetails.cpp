/*
 * Keeps the numbered sets of company details for printouts in memory and moves them between the
 * main ini file and the disclaimer text files beside it. One field table drives both directions,
 * so reading and saving use the same keys and types. The sets, the selected index and the two
 * default disclaimers are function-local statics handed out by reference, so a change made through
 * one caller is seen by the next. Read has to run before SaveIdentities, which writes out whatever
 * the statics hold at that moment, defaults included.
 */
#include "uCompanyDetails.h"

#include "uIniFile.h"
#include "uQelSingle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <array>
#include <iterator>
#include <stdexcept>
#include <variant>

namespace {

// The ini section of every key read or written here; with another name the values already stored
// would no longer be found.
const QString kSAP2 = QStringLiteral("SAP_2");

using TRecord = CompanyDetailsForPrintRecord;
using TMember = std::variant<QString TRecord::*, bool TRecord::*, int TRecord::*>;

// Ties an ini key to a record member. The member's type selects the ini call, so a new string,
// bool or int field needs just one row. Keep Key free of '%', because Read joins the set number on
// directly, and renaming one orphans the values saved under it.
struct TIdentityField {
  const char *Key;
  TMember Member;
};

// One table for reader and writer. The two disclaimer texts are not here: their keys only
// carry the moved notice and their texts live in files.
const TIdentityField IdentityFields[] = {
    {"CoName", &TRecord::CompanyName},
    {"CoAddress", &TRecord::CompanyAddress},
    {"CoAddress2", &TRecord::CompanyAddress2},
    {"CoTown", &TRecord::CompanyTown},
    {"CoNumbers", &TRecord::CompanyNumbers},
    {"Coemail", &TRecord::zCompanyemail},
    {"CompanyOtherDetails", &TRecord::CompanyOtherDetails},
    {"PrintCompanyDetails", &TRecord::PrintCompanyDetails},
    {"PrintConstructionDate", &TRecord::PrintConstructionDate},
    {"DisclaimerSAPFontSize", &TRecord::DisclaimerSAPFontSize},
    {"DisclaimerUvalueFontSize", &TRecord::DisclaimerUvalueFontSize},
    {"LogoFileName", &TRecord::LogoFileName},
    {"mmLogoTop", &TRecord::mmLogoTop},
    {"mmLogoLeft", &TRecord::mmLogoLeft},
    {"mmLogoWidth", &TRecord::mmLogoWidth},
    {"mmAddressTop", &TRecord::mmAddressTop},
    {"mmAddressCL", &TRecord::mmAddressCL},
    {"PrintHeaderLogoOnAllPages", &TRecord::PrintHeaderLogoOnAllPages},
    {"mmUCMTop", &TRecord::mm_UCM_Top},
    {"mmUCMCL", &TRecord::mm_UCM_CL},
    {"UvalueDisclaimerOnLastPage", &TRecord::UvalueDisclaimerOnLastPage},
    {"FooterLogoFileName", &TRecord::FooterLogoFileName},
    {"mmFooterLogoTop", &TRecord::mmFooterLogoTop},
    {"mmFooterLogoLeft", &TRecord::mmFooterLogoLeft},
    {"mmFooterLogoWidth", &TRecord::mmFooterLogoWidth},
    {"mmFooterDisclaimerTop", &TRecord::mmFooterDisclaimerTop},
    {"PrintDate", &TRecord::PrintDate},
    {"PrintDateOnAllPages", &TRecord::PrintDateOnAllPages},
    {"DateIncludeTime", &TRecord::DateIncludeTime},
    {"DateFontColourCode", &TRecord::DateFontColourCode},
    {"DateFontSize", &TRecord::DateFontSize},
    {"DateFontName", &TRecord::DateFontName},
    {"mmDateTop", &TRecord::mmDateTop},
    {"mmDateLeft", &TRecord::mmDateLeft},
    {"PrintProjectItems", &TRecord::PrintProjectItems},
    {"PrintProjectItemsOnAllPages", &TRecord::PrintProjectItemsOnAllPages},
    {"ProjectItemsFontSize", &TRecord::ProjectItemsFontSize},
    {"mmProjectItemsTop", &TRecord::mmProjectItemsTop},
    {"mmProjectItemsLeft", &TRecord::mmProjectItemsLeft},
};

// The record as it stands before any key is read (the name default depends on the set).
TRecord DefaultRecord(int SetNo) {
  TRecord r;
  // The number in the name is one below the set number: set 1 is "Blank 0" and set 2 is "Blank 1".
  r.CompanyName = QStringLiteral("Blank %1").arg(SetNo - 1);
  return r;
}

// Text is left untouched when the file does not open. Read relies on this to keep the value it
// took from the ini file. An existing but empty file counts as read and gives an empty text.
bool ReadFileText(const QString &FileName, QString &Text) {
  // Opening says whether it is there (a folder of the name does not open either).
  QFile f(FileName);
  if (!f.open(QIODevice::ReadOnly))
    return false;
  Text = DecodeDisclaimerText(f.readAll());
  return true;
}

void WriteFileText(const QString &FileName, const QString &Text) {
  // QSaveFile writes to a temporary file and replaces the target on commit, so a failure keeps the
  // previous text. The tests run in order and stop at the first failure. An empty text writes 0
  // bytes, which is no error, and leaves an empty file.
  QSaveFile f(FileName);
  if (!f.open(QIODevice::WriteOnly) || f.write(Text.toUtf8()) < 0 || !f.commit())
    throw EIniFileException(
        QStringLiteral("Cannot write %1: %2").arg(FileName, f.errorString()).toStdString());
}

} // namespace

// Sets are numbered from 1, so set 1 sits at index 0. Any number outside 1 to
// CompanyDetailsSetCount throws.
CompanyDetailsForPrintRecord &TCompanyDetailsArray::operator[](int SetNo) {
  if (SetNo < 1 || SetNo > CompanyDetailsSetCount)
    throw std::out_of_range("company details set out of range");
  return FSets[static_cast<std::size_t>(SetNo - 1)];
}

const CompanyDetailsForPrintRecord &TCompanyDetailsArray::operator[](int SetNo) const {
  // The cast only reuses the range check and lookup above, which change nothing; the result is
  // const again for the caller.
  return const_cast<TCompanyDetailsArray &>(*this)[SetNo];
}

TCompanyDetailsArray &CompanyDetailsArray() {
  // Filled on the first call, so every set has its "Blank" name even before Read has run.
  static TCompanyDetailsArray sets = [] {
    TCompanyDetailsArray a;
    for (int n = 1; n <= CompanyDetailsSetCount; ++n)
      a[n] = DefaultRecord(n);
    return a;
  }();
  return sets;
}

// Callers can store any number through this reference; the range is checked where the index is
// used, in SelectedCompanyDetails.
int &CompanyDetailsIndex() {
  static int index = 1;
  return index;
}

CompanyDetailsForPrintRecord &SelectedCompanyDetails() {
  const int n = CompanyDetailsIndex();
  // An index out of range falls back to set 1 instead of throwing: 0 gives set 1. The stored index
  // itself is not corrected.
  return CompanyDetailsArray()[n >= 1 && n <= CompanyDetailsSetCount ? n : 1];
}

QString &DefaultSAPDisclaimer() {
  static QString text;
  return text;
}

QString &DefaultUvalueDisclaimer() {
  static QString text;
  return text;
}

// Set 1 uses the bare key and the others add their number: "CoName" stays "CoName" for set 1 and
// becomes "CoName_3" for set 3.
QString CompanyDetailsKey(const QString &BaseKey, int SetNo) {
  if (SetNo == 1)
    return BaseKey;
  // Start-up reads some eight hundred of these: joined directly, the same text as arg() gives
  // for a key without a place marker (a key with one keeps arg's reading of it).
  if (BaseKey.contains(QLatin1Char('%')))
    return QStringLiteral("%1_%2").arg(BaseKey).arg(SetNo);
  return BaseKey + QLatin1Char('_') + QString::number(SetNo);
}

QString DisclaimerFileName(const TMemIniFile &Ini, const QString &Name) {
  // The texts sit in the ini file's own folder, so they follow it when another ini file is passed
  // in.
  const QString folder = QFileInfo(Ini.FileName()).absolutePath();
  return QDir::toNativeSeparators(QDir(folder).filePath(Name));
}

QString DecodeDisclaimerText(const QByteArray &Bytes) {
  // A byte order mark decides the encoding outright. Without one the bytes are tried as UTF-8, and
  // only if that fails as ANSI.
  if (auto bom = QStringConverter::encodingForData(Bytes)) {
    QStringDecoder decoder(*bom);
    return decoder.decode(Bytes);
  }
  // Stateless makes a character cut off at the end count as an error. Otherwise the decoder would
  // hold it back for a next call, and a text ending in the single byte E9 would not reach the ANSI
  // fallback.
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  const QString text = utf8.decode(Bytes);
  if (!utf8.hasError())
    return text;
  return TMemIniFile::DecodeAnsi(Bytes);
}

void TReadIdentityDetails::Read(const TMemIniFile &MainIni) {
  TCompanyDetailsArray &sets = CompanyDetailsArray();
  // The fields' base keys, made once for all the sets.
  constexpr std::size_t fieldCount = std::size(IdentityFields);
  std::array<QString, fieldCount> baseKeys;
  for (std::size_t i = 0; i < fieldCount; ++i)
    baseKeys[i] = QString::fromLatin1(IdentityFields[i].Key);
  // The disclaimer files' folder, and each set's key ending, found once: no base key here holds a
  // place marker, so a key is its base and the ending, as CompanyDetailsKey joins them.
  const QDir folder(QFileInfo(MainIni.FileName()).absolutePath());
  const auto disclaimerFile = [&folder](const QString &Name) {
    return QDir::toNativeSeparators(folder.filePath(Name));
  };
  for (int n = 1; n <= CompanyDetailsSetCount; ++n) {
    const QString ending = n == 1 ? QString() : QLatin1Char('_') + QString::number(n);
    const auto setKey = [&ending](const QString &Base) {
      return ending.isEmpty() ? Base : Base + ending;
    };
    // Each set is built in a local record and stored whole at the end, so nothing from an earlier
    // Read survives in it.
    TRecord r = DefaultRecord(n);
    for (std::size_t i = 0; i < fieldCount; ++i) {
      const TIdentityField &f = IdentityFields[i];
      const QString key = setKey(baseKeys[i]);
      // The member's present value is passed as the default, so a missing key keeps what
      // DefaultRecord gave: set 2 without "CoName_2" stays "Blank 1".
      std::visit(
          [&](auto member) {
            using T = std::remove_reference_t<decltype(r.*member)>;
            if constexpr (std::is_same_v<T, QString>)
              r.*member = MainIni.ReadString(kSAP2, key, r.*member);
            else if constexpr (std::is_same_v<T, bool>)
              r.*member = MainIni.ReadBool(kSAP2, key, r.*member);
            else
              r.*member = MainIni.ReadInteger(kSAP2, key, r.*member);
          },
          f.Member);
    }
    // The ini values come first and the files second, because a file that opens must win over the
    // key, which after a save holds only the moved notice.
    r.DisclaimerSAPText = MainIni.ReadString(kSAP2, setKey(QStringLiteral("SAPDisclaimer")), {});
    r.DisclaimerUvalueText =
        MainIni.ReadString(kSAP2, setKey(QStringLiteral("UvalueDisclaimer")), {});
    ReadFileText(disclaimerFile(QStringLiteral("UvalueDisclaimer-%1").arg(n)),
                 r.DisclaimerUvalueText);
    ReadFileText(disclaimerFile(QStringLiteral("SAPDisclaimer-%1").arg(n)), r.DisclaimerSAPText);
    sets[n] = r;
  }
  // Without a default file the text comes from the key without a number, which is also set 1's
  // key.
  if (!ReadFileText(disclaimerFile(QStringLiteral("UvalueDisclaimer-Default")),
                    DefaultUvalueDisclaimer()))
    DefaultUvalueDisclaimer() = MainIni.ReadString(kSAP2, "UvalueDisclaimer", {});
  if (!ReadFileText(disclaimerFile(QStringLiteral("SAPDisclaimer-Default")),
                    DefaultSAPDisclaimer()))
    DefaultSAPDisclaimer() = MainIni.ReadString(kSAP2, "SAPDisclaimer", {});
}

// Writes every set, changed or not. An exception from a text file ends the save there, so later
// sets, the default texts and the print settings are not written.
void SaveIdentities(TMemIniFile &MainIni) {
  const TCompanyDetailsArray &sets = CompanyDetailsArray();
  const QString notice = QString::fromLatin1(DisclaimerMovedNotice);
  for (int n = 1; n <= CompanyDetailsSetCount; ++n) {
    const TRecord &r = sets[n];
    for (const auto &f : IdentityFields) {
      const QString key = CompanyDetailsKey(QString::fromLatin1(f.Key), n);
      // The set is const here, so the member's type carries a const that has to be stripped as
      // well. With it left on, neither the QString nor the bool test would match.
      std::visit(
          [&](auto member) {
            using T = std::remove_cv_t<std::remove_reference_t<decltype(r.*member)>>;
            if constexpr (std::is_same_v<T, QString>)
              MainIni.WriteString(kSAP2, key, r.*member);
            else if constexpr (std::is_same_v<T, bool>)
              MainIni.WriteBool(kSAP2, key, r.*member);
            else
              MainIni.WriteInteger(kSAP2, key, r.*member);
          },
          f.Member);
    }
    // Older versions read the texts from these keys; they are told where the texts went.
    MainIni.WriteString(kSAP2, CompanyDetailsKey("SAPDisclaimer", n), notice);
    MainIni.WriteString(kSAP2, CompanyDetailsKey("UvalueDisclaimer", n), notice);
    WriteFileText(DisclaimerFileName(MainIni, QStringLiteral("SAPDisclaimer-%1").arg(n)),
                  r.DisclaimerSAPText);
    WriteFileText(DisclaimerFileName(MainIni, QStringLiteral("UvalueDisclaimer-%1").arg(n)),
                  r.DisclaimerUvalueText);
  }
  WriteFileText(DisclaimerFileName(MainIni, "SAPDisclaimer-Default"), DefaultSAPDisclaimer());
  WriteFileText(DisclaimerFileName(MainIni, "UvalueDisclaimer-Default"), DefaultUvalueDisclaimer());
  // These three belong to the program's settings, not to a set, so their keys carry no number.
  // Read above does not load them.
  const TQelSettings &s = QelSettings();
  MainIni.WriteBool(kSAP2, "PrintUvalueDisclaimer", s.PrintUvalueDisclaimer);
  MainIni.WriteBool(kSAP2, "PrintHeader", s.PrintHeader);
  MainIni.WriteBool(kSAP2, "OmitFilenameOnPrintout", s.OmitFilenameOnPrintout);
}
