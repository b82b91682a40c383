// Reading and writing the four materials files and their backups.

#include "common.h"
#include "uDelphiFormat.h"
#include "uMaterialsObjects.h"
#include "uPromptService.h"
#include "uQelFilenames.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>
#include <limits>

namespace {

// Files that existed but could not be read: never written over, so their contents survive.
QSet<QString> &FailedLoads() {
  // ReadOrRaise adds and removes entries, MayOverwrite asks for them before a save, and
  // ResetLoadFailures empties the set.
  static QSet<QString> failed;
  return failed;
}

QString FileKey(const QString &fileName) {
  // The absolute path makes a relative and a full spelling of one file give the same entry, so a
  // failure noted at loading is found again at saving.
  return QFileInfo(fileName).absoluteFilePath();
}

const QChar kSep = QLatin1Char('|');
const QChar kNot = QChar(0x00AC); // "¬", stands for "|" or a line break inside a field
const QString kLineBreak = QStringLiteral("\r\n");

// A text field must not carry the field separator or a line break, or the line falls apart.
QString CleanField(const QString &text) {
  QString s = text;
  // The separator is dropped, not replaced, and a CRLF pair is handled before the single
  // characters so that it leaves one space instead of two: "A|B", CRLF, "C" becomes "AB C".
  s.remove(kSep);
  s.replace(QLatin1String("\r\n"), QLatin1String(" "));
  s.replace(QLatin1Char('\r'), QLatin1Char(' '));
  s.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return s;
}

QString LineBreaksToNot(const QString &text) {
  QString s = text;
  s.remove(kSep);
  // Every kind of line break becomes one "¬", which Windows-1252 can hold. NotToLineBreaks turns
  // it back into CRLF, so a note typed with bare line feeds returns with CRLF.
  s.replace(QLatin1String("\r\n"), QString(kNot));
  s.replace(QLatin1Char('\r'), kNot);
  s.replace(QLatin1Char('\n'), kNot);
  return s;
}

QString NotToLineBreaks(const QString &text) {
  QString s = text;
  s.replace(kNot, kLineBreak);
  return s;
}

QString BoolDigit(bool b) {
  return b ? QStringLiteral("1") : QStringLiteral("0");
}

// "%0.3f" and friends with "." whatever the locale.
QString F(double v, int decimals) {
  // A count without its own case gets three decimals; callers passing 3 rely on that default.
  switch (decimals) {
  case 1:
    return Format("%0.1f", v);
  case 4:
    return Format("%0.4f", v);
  case 5:
    return Format("%0.5f", v);
  case 6:
    return Format("%0.6f", v);
  default:
    return Format("%0.3f", v);
  }
}

double TakeReal(QString &rest) {
  // The Take helpers cut the first field off rest, so the order of the calls is the order of the
  // fields in the line. Skipping or swapping one would give every later field the wrong value.
  return TakeFloatField(rest, kSep, false);
}
int TakeInt(QString &rest) {
  return TakeIntField(rest, kSep, false);
}
bool TakeFlag(QString &rest) {
  // Exactly 1 counts as set; another number, such as 2, reads as false.
  return TakeIntField(rest, kSep, false) == 1;
}

// A standard thermal bridge text needs a fifth field ("0" built-in, "1" the user's own).
QString CompleteStandardBridge(const QString &text) {
  // An empty text means no standard bridge and stays empty, and a fifth field that is already
  // filled is kept.
  if (text.isEmpty() || !GetField(text, kSep, 5).isEmpty())
    return text;
  QStringList fields = text.split(kSep);
  // Pads short texts up to the fifth place: "a|b|c" ends as "a|b|c||0". Fields beyond the fifth
  // are kept.
  while (fields.size() < 5)
    fields.append(QString());
  fields[4] = QStringLiteral("0");
  return fields.join(kSep);
}

void CopyToBackup(const QString &fileName, const QString &backupName) {
  // Before the first save there may be no file yet, which is no error: there is simply nothing to
  // back up.
  if (!QFile::exists(fileName))
    return;
  QFile source(fileName);
  // The bytes go to a temporary file that replaces the backup at commit, so a failed copy leaves
  // the previous backup as it was.
  QSaveFile target(backupName);
  bool ok = source.open(QIODevice::ReadOnly);
  // The number reported belongs to the side that failed: the source when it cannot be opened,
  // otherwise the target.
  int code = ok ? 0 : int(source.error());
  if (ok) {
    const QByteArray bytes = source.readAll();
    ok = target.open(QIODevice::WriteOnly) && target.write(bytes) == bytes.size();
    ok = ok && target.commit();
    if (!ok)
      code = int(target.error());
  }
  if (!ok) {
    if (target.isOpen())
      target.cancelWriting();
    PromptError(Format("Error %d copying %s to %s", code, QDir::toNativeSeparators(fileName),
                       QDir::toNativeSeparators(backupName)));
  }
}

// False (after telling the user) when the file failed to load and must be left alone.
bool MayOverwrite(const QString &fileName) {
  // A file that was merely missing at loading is not in the set, so a save may create it.
  if (!FailedLoads().contains(FileKey(fileName)))
    return true;
  PromptError(Format("%s could not be read when the materials database was loaded, so it has "
                     "not been saved over. Your changes to it have not been saved.",
                     QDir::toNativeSeparators(fileName)));
  return false;
}

bool SaveCategoryTable(const QString &fileName, bool userCategories) {
  QStringList lines;
  for (int i = 0; i < UvalueCategoriesList.Count(); ++i) {
    const TUvalueCategory *c = UvalueCategoriesList[i];
    // One list holds both halves; the flag picks the records for this file, which come out in id
    // order.
    if (c->UserCategory == userCategories)
      lines.append(TMaterialsLoadAndSave::CategoryToLine(*c));
  }
  int code = 0;
  QString text;
  if (TMaterialsLoadAndSave::WriteTextLines(fileName, lines, code, text))
    return true;
  // A failure is told to the user here and returned as false, whereas SaveProductTable raises.
  // SaveDatabase has to deal with both ways.
  PromptError(
      userCategories
          ? Format("Error %d saving categories file to disk.", code)
          : Format("Error %d saving system & manufacturers categories file to disk.", code));
  return false;
}

} // namespace

EMaterialsFileError::EMaterialsFileError(const QString &message, int errorCode)
    : std::runtime_error(message.toStdString()), FErrorCode(errorCode) {}

// ---- Text files ----

bool TMaterialsLoadAndSave::ReadTextLines(const QString &fileName, QStringList &lines,
                                          int &errorCode) {
  // Cleared before anything can fail, so a caller that gets false holds no lines from an earlier
  // read.
  lines.clear();
  errorCode = 0;
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) {
    errorCode = int(file.error());
    return false;
  }
  QByteArray bytes = file.readAll();
  // readAll returns whatever it got before an error, so the error state has to be asked for;
  // otherwise part of a file would pass for the whole.
  if (file.error() != QFileDevice::NoError) {
    errorCode = int(file.error());
    return false;
  }
  QString text;
  // The mark is cut off before decoding, three bytes for UTF-8 and two for UTF-16, so that it does
  // not end up in the first field of the first line.
  if (bytes.startsWith("\xEF\xBB\xBF"))
    text = QString::fromUtf8(bytes.mid(3));
  else if (bytes.startsWith("\xFF\xFE"))
    text = QStringDecoder(QStringConverter::Utf16LE)(bytes.mid(2));
  else if (bytes.startsWith("\xFE\xFF"))
    text = QStringDecoder(QStringConverter::Utf16BE)(bytes.mid(2));
  else
    text = QStringDecoder("windows-1252")(bytes);
  // Pairs go first: replacing the lone carriage returns first would turn each CRLF into two breaks
  // and put a blank line after every real one.
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // An empty file splits into one empty string, which the next step removes, so it gives no lines.
  // A file ending in two breaks keeps one blank line.
  lines = text.split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty())
    lines.removeLast(); // the final line break ends the last line, it opens none
  return true;
}

bool TMaterialsLoadAndSave::WriteTextLines(const QString &fileName, const QStringList &lines,
                                           int &errorCode, QString &errorText) {
  errorCode = 0;
  // No byte-order mark is written, so ReadTextLines takes its Windows-1252 branch for these files
  // and both directions agree.
  QStringEncoder encode("windows-1252");
  QByteArray bytes;
  // The last line gets its CRLF too, and an empty list gives an empty file, which is how
  // PrepareFirstRunDataFiles creates the user's empty lists.
  for (const QString &line : lines) {
    bytes += encode(line);
    bytes += "\r\n";
  }
  QSaveFile file(fileName);
  // Each step runs only if the one before succeeded, and a short write counts as a failure. The
  // target is replaced at commit, so until then its old contents remain.
  bool ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
  ok = ok && file.commit();
  if (!ok) {
    // Read before cancelWriting, which sets an error of its own. A failed commit has already
    // closed the file, so the cancel applies to a write that broke off.
    errorCode = int(file.error());
    errorText = file.errorString();
    if (file.isOpen())
      file.cancelWriting();
  }
  return ok;
}

// ---- Lines ----

QString TMaterialsLoadAndSave::CategoryToLine(const TUvalueCategory &c) {
  // A category with two lines of notes reads "Bricks|100001|2|0|First¬Second|brick.png".
  // CategoryFromLine takes the fields by position, so both must keep the same order.
  return Format("%s|%d|%d|%d|%s|%s", CleanField(c.CategoryName), c.Category_ID, c.CategoryRegion_ID,
                c.zGroupID, LineBreaksToNot(c.CategoryNotes), CleanField(c.CategoryImageName));
}

std::unique_ptr<TUvalueCategory> TMaterialsLoadAndSave::CategoryFromLine(const QString &line,
                                                                         bool UserDatabase) {
  auto c = std::make_unique<TUvalueCategory>(UserDatabase);
  QString rest = line;
  c->CategoryName = TakeField(rest, kSep);
  c->Category_ID = TakeInt(rest);
  c->CategoryRegion_ID = TakeInt(rest);
  c->zGroupID = TakeInt(rest);
  // Keeps user ids clear of the system range: 7 in the file becomes 100007. An id already at
  // 100000 or above is left alone, so a saved file reads back with the same ids.
  if (UserDatabase && c->Category_ID < 100000 && c->Category_ID > -2000000000)
    c->Category_ID += 100000;
  c->CategoryNotes = NotToLineBreaks(TakeField(rest, kSep));
  c->CategoryImageName = TakeField(rest, kSep);
  return c;
}

QString TMaterialsLoadAndSave::ProductToLine(const TUvalueProduct &p) {
  // This text has separators of its own, which must survive inside a single field: "a|b" is
  // written "a¬b" and ProductFromLine turns it back. CleanField would drop them, so it is not used
  // here.
  QString bridge = p.zUProduct_StandardThermalBridgestr;
  bridge.replace(QLatin1String("\r\n"), QLatin1String(" "));
  bridge.replace(kSep, kNot);
  QString fastener = p.UProduct_MechanicalFastenerCorrectionDescription;
  // The sign is stored apart from the size: -3 is written as 3 in field 5 and 1 in field 32. The
  // wider type allows the absolute value of the lowest 32-bit number.
  const qint64 moisture = qAbs(qint64(p.Moisturesens));
  // ProductFromLine reads by position, so a field put in the middle would shift all later ones in
  // existing files. Thickness is rounded to three decimals, as in GetKeyText, so 12.3456 has the
  // key part "12.346" both before saving and after loading.
  const QStringList f = {
      QString::number(p.ProductCategory_ID),                       // 1
      CleanField(p.Name),                                          // 2
      F(p.Thickness, 3),                                           // 3
      CleanField(p.Shortcode),                                     // 4
      QString::number(moisture),                                   // 5
      QString::number(int(p.ProductType)),                         // 6
      F(p.zThResV, 6),                                             // 7
      F(p.ThResT, 3),                                              // 8
      F(p.VpResV, 3),                                              // 9
      F(p.VpResT, 3),                                              // 10
      F(p.Density, 3),                                             // 11
      F(p.BridgeLambda, 3),                                        // 12
      F(p.BridgeThResT, 3),                                        // 13
      F(p.NonBridgeWidth, 3),                                      // 14
      F(p.NonBridgeHeight, 3),                                     // 15
      F(p.zBridgeWidth, 3),                                        // 16
      QString::number(p.IntSurfEm),                                // 17
      QString::number(p.ExtSurfEm),                                // 18
      QString::number(p.BridgeType),                               // 19
      QString::number(int(p.BridgeThicknessFlag)),                 // 20
      CleanField(p.BridgeName),                                    // 21
      F(p.BridgeVpResV, 3),                                        // 22
      F(p.BridgeVpResT, 3),                                        // 23
      F(p.BridgeThickness, 1),                                     // 24
      QString::number(p.Pattern1),                                 // 25
      QString::number(p.Pattern2),                                 // 26
      QString::number(p.Pattern3),                                 // 27
      QString::number(p.Pattern4),                                 // 28
      QString::number(p.SecondPatternInside),                      // 29
      QString::number(p.mmSecondPatternThickness),                 // 30
      QString::number(p.mmThirdPatternThickness),                  // 31
      BoolDigit(p.Moisturesens <= 0),                              // 32
      F(p.SpecificHeatCapacity, 3),                                // 33
      BoolDigit(p.UProduct_AustralianProductCB),                   // 34
      CleanField(p.UProduct_AuzInsulationType),                    // 35
      F(p.UProduct_InwardThermalResistance, 3),                    // 36
      F(p.UProduct_OutwardThermalResistance, 3),                   // 37
      F(p.UProduct_AuzInsulationDecreasePercent, 3),               // 38
      QString::number(p.UProduct_RegionIDz),                       // 39
      QString::number(p.UProduct_RequisiteProdID),                 // 40
      QString::number(p.UProduct_ProdIDz),                         // 41
      BoolDigit(p.UProduct_UseUserDefinedThermalBridgeProportion), // 42
      F(p.UProduct_UserDefinedThermalBridgeProportion, 5),         // 43
      bridge,                                                      // 44
      CleanField(fastener),                                        // 45
      F(p.UProduct_Alpha, 4),                                      // 46
      F(p.UProduct_FastenerTC, 4),                                 // 47
      F(p.UProduct_Fastenerpm, 4),                                 // 48
      F(p.UProduct_mmsquFastenersxArea, 4),                        // 49
      F(p.UProduct_FastenersRecess, 4),                            // 50
      BoolDigit(p.UProduct_UsePointThermalTransmittancez),         // 51
      CleanField(p.UProduct_SourceStr),                            // 52
      CleanField(p.UProduct_SourceIDs),                            // 53
      p.Active ? QStringLiteral(" ") : QStringLiteral("0"),        // 54
  };
  return f.join(kSep);
}

std::unique_ptr<TUvalueProduct> TMaterialsLoadAndSave::ProductFromLine(const QString &line,
                                                                       bool UserDatabase) {
  auto p = std::make_unique<TUvalueProduct>(UserDatabase);
  QString rest = line;
  p->ProductCategory_ID = TakeInt(rest);
  // The same shift as in CategoryFromLine, so that a product filed under 7 still finds its
  // category, now 100007.
  if (UserDatabase && p->ProductCategory_ID < 100000 && p->ProductCategory_ID > -2000000000)
    p->ProductCategory_ID += 100000;
  p->Name = TakeField(rest, kSep);
  p->Thickness = TakeReal(rest);
  p->Shortcode = TakeField(rest, kSep);
  p->Moisturesens = TakeInt(rest);
  // Zero cannot carry the sign that marks insulation, so it becomes 1, and the flag in field 32
  // can then make it -1.
  if (p->Moisturesens == 0)
    p->Moisturesens = 1;
  // The line holds its absolute value, which must read back as a whole 32-bit number.
  if (p->Moisturesens == std::numeric_limits<int>::min())
    p->Moisturesens = -std::numeric_limits<int>::max();
  // The number is not checked against the known kinds. One outside the list is kept and written
  // back as it is, and the value texts show hyphens for it.
  p->ProductType = LayerTypes(TakeInt(rest));
  p->zThResV = TakeReal(rest);
  p->ThResT = TakeReal(rest);
  p->VpResV = TakeReal(rest);
  p->VpResT = TakeReal(rest);
  p->Density = TakeReal(rest);
  p->BridgeLambda = TakeReal(rest);
  p->BridgeThResT = TakeReal(rest);
  p->NonBridgeWidth = TakeReal(rest);
  p->NonBridgeHeight = TakeReal(rest);
  p->zBridgeWidth = TakeReal(rest);
  p->IntSurfEm = TakeInt(rest);
  p->ExtSurfEm = TakeInt(rest);
  p->BridgeType = TakeInt(rest);
  const QString flag = TakeField(rest, kSep);
  // That one text counts as 1, and the next step turns every other non-zero number into 1, so the
  // enum gets one of its two named values.
  int flagValue = flag == QLatin1String("0.000.1") ? 1 : ValInt(flag, false);
  if (flagValue != 0)
    flagValue = 1;
  // A product with bridge type 0 follows the material's thickness, whatever its flag field holds.
  if (p->BridgeType == 0)
    flagValue = 1;
  p->BridgeThicknessFlag = BridgeThicknessFlags(flagValue);
  p->BridgeName = TakeField(rest, kSep);
  p->BridgeVpResV = TakeReal(rest);
  p->BridgeVpResT = TakeReal(rest);
  p->BridgeThickness = TakeReal(rest);
  // A zero is filled from the product's own thickness, which was read further up: a 100 mm product
  // with 0 here gets 100.
  if (p->BridgeThickness == 0)
    p->BridgeThickness = p->Thickness;
  for (int *pattern : {&p->Pattern1, &p->Pattern2, &p->Pattern3, &p->Pattern4}) {
    *pattern = TakeInt(rest);
    // Keeps pattern numbers within 0 to 12, so a 15 in the file becomes 12.
    ClampInt(*pattern, 0, 12);
  }
  p->SecondPatternInside = TakeInt(rest);
  p->mmSecondPatternThickness = TakeInt(rest);
  p->mmThirdPatternThickness = TakeInt(rest);
  // TakeFlag must stand first in the condition: after a false left side it would be skipped, its
  // field would stay in rest, and everything behind would shift by one. A number that was already
  // negative in the file is not flipped back to positive.
  if (TakeFlag(rest) && p->Moisturesens > 0)
    p->Moisturesens = -p->Moisturesens;
  p->SpecificHeatCapacity = TakeReal(rest);
  p->UProduct_AustralianProductCB = TakeFlag(rest);
  p->UProduct_AuzInsulationType = TakeField(rest, kSep);
  p->UProduct_InwardThermalResistance = TakeReal(rest);
  p->UProduct_OutwardThermalResistance = TakeReal(rest);
  p->UProduct_AuzInsulationDecreasePercent = TakeReal(rest);
  p->UProduct_RegionIDz = TakeInt(rest);
  p->UProduct_RequisiteProdID = TakeInt(rest);
  p->UProduct_ProdIDz = TakeInt(rest);
  p->UProduct_UseUserDefinedThermalBridgeProportion = TakeFlag(rest);
  p->UProduct_UserDefinedThermalBridgeProportion = TakeReal(rest);
  QString bridge = TakeField(rest, kSep);
  // The separators are restored first, because CompleteStandardBridge counts fields by them.
  bridge.replace(kNot, kSep);
  p->zUProduct_StandardThermalBridgestr = CompleteStandardBridge(bridge);
  p->UProduct_MechanicalFastenerCorrectionDescription = TakeField(rest, kSep);
  p->UProduct_Alpha = TakeReal(rest);
  p->UProduct_FastenerTC = TakeReal(rest);
  p->UProduct_Fastenerpm = TakeReal(rest);
  p->UProduct_mmsquFastenersxArea = TakeReal(rest);
  p->UProduct_FastenersRecess = TakeReal(rest);
  p->UProduct_UsePointThermalTransmittancez = TakeFlag(rest);
  p->UProduct_SourceStr = TakeField(rest, kSep);
  p->UProduct_SourceIDs = TakeField(rest, kSep);
  // Anything but "0" means active, including the blank that ProductToLine writes and a line that
  // ends before this field.
  p->Active = TakeField(rest, kSep) != QLatin1String("0");
  return p;
}

// ---- Loading ----

namespace {

void ReadOrRaise(const QString &fileName, QStringList &lines) {
  int code = 0;
  if (TMaterialsLoadAndSave::ReadTextLines(fileName, lines, code)) {
    // A successful read lifts an earlier failure, so the file may be saved over again.
    FailedLoads().remove(FileKey(fileName));
    return;
  }
  // A missing file holds nothing to protect, so it raises without being recorded and a later save
  // can create it.
  if (QFile::exists(fileName))
    FailedLoads().insert(FileKey(fileName));
  throw EMaterialsFileError(Format("Cannot open file \"%s\".", QDir::toNativeSeparators(fileName)),
                            code);
}

} // namespace

void TMaterialsLoadAndSave::LoadCategoryTable(const QString &FileToLoad, bool UserDatabase,
                                              bool ClearSystemDBBeforeLoading) {
  if (ClearSystemDBBeforeLoading)
    for (int i = UvalueCategoriesList.Count() - 1; i >= 0; --i)
      if (UvalueCategoriesList[i]->Category_ID <= 99999)
        UvalueCategoriesList.Delete(i);
  QStringList lines;
  ReadOrRaise(FileToLoad, lines);
  for (const QString &line : lines) {
    if (line.trimmed().isEmpty())
      continue;
    std::unique_ptr<TUvalueCategory> c = CategoryFromLine(line, UserDatabase);
    const QString key = CategoryKeyText(c->Category_ID);
    // The first category with an id wins. A refused one stays in c and is freed at the end of this
    // pass, after the warning has named its key.
    if (UvalueCategoriesList.Add(key, c) < 0)
      PromptWarning(
          Format("Duplicate Category index (%s) in %s", key, QDir::toNativeSeparators(FileToLoad)));
  }
  // Reached only when the read did not raise. The user and the system file share this flag, so one
  // good load sets it even if the other failed; FailedLoads keeps track of single files.
  CategoriesLoaded = true;
}

void TMaterialsLoadAndSave::LoadProductTable(const QString &FileToLoad, bool UserDatabase,
                                             bool ClearSystemDBBeforeLoading) {
  if (ClearSystemDBBeforeLoading)
    for (int i = UvalueProductsList.Count() - 1; i >= 0; --i)
      if (UvalueProductsList[i]->ProductCategory_ID <= 99999)
        UvalueProductsList.Delete(i);
  QStringList lines;
  ReadOrRaise(FileToLoad, lines);
  bool someWithoutID = false;
  for (const QString &line : lines) {
    if (line.trimmed().isEmpty())
      continue;
    std::unique_ptr<TUvalueProduct> p = ProductFromLine(line, UserDatabase);
    // Noted before Add, which empties p when it takes the product.
    const bool withoutID = p->UProduct_ProdIDz == 0;
    const QString key = p->GetKeyText();
    if (UvalueProductsList.Add(key, p) >= 0)
      someWithoutID = someWithoutID || withoutID;
    else
      qWarning().noquote() << "Duplicate product" << key << "in" << FileToLoad << "dropped";
  }
  ProductsLoaded = true;
  // Missing ids are given after the last line is in, when the highest number in use is known. With
  // user ids -3 and -8 present, two products without one get -9 and -10. System products without
  // an id keep 0.
  if (UserDatabase && someWithoutID) {
    qint64 next = HighestUserProductID();
    for (int i = 0; i < UvalueProductsList.Count(); ++i) {
      TUvalueProduct *p = UvalueProductsList[i];
      // The limit stops the numbering before next could overflow; products left over then keep 0.
      if (p->UserProduct && p->UProduct_ProdIDz == 0 && next < std::numeric_limits<int>::max())
        p->UProduct_ProdIDz = int(-(++next));
    }
  }
}

void TMaterialsLoadAndSave::ResetLoadFailures() {
  // Until another load fails, MayOverwrite then lets each file be written.
  FailedLoads().clear();
}

// ---- Saving ----

void TMaterialsLoadAndSave::SaveProductTable(const QString &FileToSave, bool UserProducts) {
  QStringList lines;
  for (int i = 0; i < UvalueProductsList.Count(); ++i) {
    const TUvalueProduct *p = UvalueProductsList[i];
    // Picks one half of the shared list, in key order, so the lines of the file follow the keys
    // and not the order of entry.
    if (p->UserProduct == UserProducts)
      lines.append(ProductToLine(*p));
  }
  int code = 0;
  QString text;
  if (!WriteTextLines(FileToSave, lines, code, text))
    throw EMaterialsFileError(
        Format("Cannot write file \"%s\". %s", QDir::toNativeSeparators(FileToSave), text), code);
}

void TMaterialsLoadAndSave::SaveDatabase() {
  // With a table not loaded, its list could be empty or incomplete, and writing it would replace
  // the file's real contents.
  if (!(CategoriesLoaded && ProductsLoaded && MaterialsDatabaseChanged))
    return;
  // Turns false when a file is refused or a category file fails. The change flag then stays set,
  // and the next call tries the four files again.
  bool allSaved = true;
  auto category = [&](const QString &file, const QString &backup, bool user) {
    if (!MayOverwrite(file)) {
      allSaved = false;
      return;
    }
    // The backup comes before the save, because the save replaces the contents it is meant to
    // keep.
    CopyToBackup(file, backup);
    // The call stands on the left of && so that it runs even when an earlier file was not saved.
    allSaved = SaveCategoryTable(file, user) && allSaved;
  };
  auto products = [&](const QString &file, const QString &backup, bool user) {
    if (!MayOverwrite(file)) {
      allSaved = false;
      return;
    }
    CopyToBackup(file, backup);
    // A failure here raises and leaves SaveDatabase at once: the files after it are not written,
    // and the change flag stays set.
    SaveProductTable(file, user);
  };
  // The user's file goes before the system file of each kind, and both category files before the
  // products. A refused file does not hold up the ones after it.
  category(TQelFilenames::UserCatsFileName(), TQelFilenames::UserCatsBackupFileName(), true);
  category(TQelFilenames::CategoryFileName(), TQelFilenames::CategoryBackupFileName(), false);
  products(TQelFilenames::UserMatsFileName(), TQelFilenames::UserMatsBackupFileName(), true);
  products(TQelFilenames::ProductsFileName(), TQelFilenames::ProductsBackupFileName(), false);
  // A second save in the same run must not put this run's files over the backups.
  if (allSaved)
    MaterialsDatabaseChanged = false;
}
