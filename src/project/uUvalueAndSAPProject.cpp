#include "uUvalueAndSAPProject.h"

#include "PsivalueCalculation.h"
#include "WaterCalculation.h"
#include "common.h"
#include "uBuilding.h"
#include "uBuildingMultipleDwelling.h"
#include "uDelphiFormat.h"
#include "uOutsideXml.h"
#include "uProductDatabasesSingle.h"
#include "uProjectFileOlder.h"
#include "uProjectFileParts.h"
#include "uProjectFileSave.h"
#include "uPromptService.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"
#include "udmQelLogging.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

TUvalueAndSAPProject *CurrentProject = nullptr;

namespace {

TSAP10ProjectXmlHooks gXmlHooks;

const QString SAP10BlockStart = QStringLiteral("SAP10_DWELLING_Start");
const QString SAP10BlockEnd = QStringLiteral("SAP10_DWELLING_END");

const QString MsgDwellingsLeftOut = QStringLiteral(
    "This project file holds %d SAP 10 dwelling(s) that this version cannot read yet. They have "
    "been left out, and the project cannot be saved until they can be read.");
const QString MsgDwellingsNotRead = QStringLiteral(
    "%d SAP 10 dwelling(s) of this project file could not be read and have been left out; the "
    "project cannot be saved until they can be read:\n%s");
const QString MsgNotAMember = QStringLiteral(
    "The multiple dwelling \"%s\" lists \"%s\" as a member, but that is not a SAP 10 dwelling "
    "of this project. It has been left out of the group; the rest of the project was read.");
const QString MsgCannotSave = QStringLiteral(
    "This project cannot be saved because it holds dwellings that this version cannot store yet "
    "(%s). The file has not been changed, so nothing is lost.");

// Compares as the project has always sorted buildings: only a to z are folded.
int CompareAsciiFolded(const QString &a, const QString &b) {
  const qsizetype n = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i) {
    char16_t x = a[i].unicode(), y = b[i].unicode();
    if (x >= u'a' && x <= u'z')
      x = char16_t(x - 32);
    if (y >= u'a' && y <= u'z')
      y = char16_t(y - 32);
    if (x != y)
      return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Hides the progress window however the load or save ends.
class TProgressScope {
public:
  explicit TProgressScope(bool show) : FShown(show) {
    if (FShown && ProjectProgressHooks().Show)
      ProjectProgressHooks().Show();
  }
  ~TProgressScope() {
    if (FShown && ProjectProgressHooks().Hide)
      ProjectProgressHooks().Hide();
  }
  void Reset(int maximum) const {
    if (FShown && ProjectProgressHooks().Reset)
      ProjectProgressHooks().Reset(std::max(0, maximum));
  }
  void Step(int position, const QString &caption) const {
    if (FShown && ProjectProgressHooks().Step)
      ProjectProgressHooks().Step(position, caption);
  }

private:
  bool FShown;
};

void AppendSavedFilesLine(const QString &FileToSave, const TUvalueProject &p) {
  QString line =
      Format("%s|%s|%s|%s", FileToSave, p.ProjectDescription, p.ProjectDate, p.ProjectRef);
  for (const auto *lines : {&p.Client, &p.ProjectStrs, &p.ProjectRepAndProductData})
    for (const QString &s : *lines)
      line = Format("%s|%s", line, s);
  // One line whatever the texts hold.
  TProjectLineWriter w(true);
  w.Text(line);
  QFile log(TQelFilenames::SavedFilesFileName());
  const QByteArray bytes = w.Bytes();
  if (!log.open(QIODevice::WriteOnly | QIODevice::Append) || log.write(bytes) != bytes.size() ||
      !log.flush()) {
    const int code = log.error() ? int(log.error()) : int(QFileDevice::WriteError);
    PromptError(Format(MsgSavedFilesError, code));
  }
}

// The dwelling's XML as the lines of its block. Every character a file line cannot hold as it
// is becomes a character reference, which the XML reader (of this version and of earlier ones)
// turns back into the character: the texts of the dwelling only ever stand in element content,
// where a reference is allowed. A line that would read as a block marker (a text's own line
// after a line break) gets its first letter as a reference, so that no text ends a block.
QStringList SAP10BlockLines(const QString &xml) {
  static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
  QStringList lines = xml.split(lineBreak);
  if (!lines.isEmpty() && lines.last().isEmpty())
    lines.removeLast();
  for (QString &line : lines) {
    if (!std::all_of(line.begin(), line.end(),
                     [](QChar c) { return IsPlainInProjectFile(c.unicode()); })) {
      QString out;
      out.reserve(line.size() + 16);
      for (qsizetype i = 0; i < line.size(); ++i) {
        const char16_t u = line[i].unicode();
        if (IsPlainInProjectFile(u)) {
          out += QChar(u);
          continue;
        }
        char32_t c = u;
        if (QChar::isHighSurrogate(u) && i + 1 < line.size() &&
            QChar::isLowSurrogate(line[i + 1].unicode()))
          c = QChar::surrogateToUcs4(u, line[++i].unicode());
        out += QStringLiteral("&#%1;").arg(std::uint32_t(c));
      }
      line = out;
    }
    if (line == SAP10BlockEnd || line == SAP10BlockStart)
      line = QStringLiteral("&#%1;").arg(std::uint32_t(line[0].unicode())) + line.mid(1);
  }
  return lines;
}

} // namespace

void SetSAP10ProjectXmlHooks(TSAP10ProjectXmlHooks hooks) {
  gXmlHooks = std::move(hooks);
}

// The base constructor has cleared the copied-layer slot.
TUvalueAndSAPProject::TUvalueAndSAPProject() = default;

TUvalueAndSAPProject::~TUvalueAndSAPProject() {
  ClearBuildings();
  PsiValueCalculationsObjectsList.Clear();
  WaterCalculationsObjectsList.Clear();
}

void TUvalueAndSAPProject::ClearBuildings() {
  FBuildings.clear();
}

std::unique_ptr<TBuilding> TUvalueAndSAPProject::ExtractBuilding(TBuilding *aBuilding) {
  auto it = std::find_if(FBuildings.begin(), FBuildings.end(),
                         [aBuilding](const auto &b) { return b.get() == aBuilding; });
  if (it == FBuildings.end())
    return nullptr;
  std::unique_ptr<TBuilding> owned = std::move(*it);
  FBuildings.erase(it);
  return owned;
}

TBuilding *TUvalueAndSAPProject::AddBuilding(std::unique_ptr<TBuilding> aBuilding) {
  TBuilding *b = aBuilding.get();
  if (!b)
    return nullptr;
  FBuildings.push_back(std::move(aBuilding));
  SortBuildings();
  return b;
}

TBuilding *TUvalueAndSAPProject::FindBuilding(const QString &aBuildingDescription) const {
  const int i = FindBuildingIndex(aBuildingDescription);
  return i >= 0 ? FBuildings[size_t(i)].get() : nullptr;
}

int TUvalueAndSAPProject::FindBuildingIndex(const QString &aBuildingDescription) const {
  for (size_t i = 0; i < FBuildings.size(); ++i)
    if (FBuildings[i]->BuildingDescription == aBuildingDescription)
      return int(i);
  return -1;
}

void TUvalueAndSAPProject::SortBuildings() {
  std::sort(FBuildings.begin(), FBuildings.end(), [](const auto &a, const auto &b) {
    return CompareAsciiFolded(a->BuildingDescription, b->BuildingDescription) < 0;
  });
}

int TUvalueAndSAPProject::BuildingTypeOf(int index) const {
  return int(Building(index)->BuildingType);
}

QString TUvalueAndSAPProject::BuildingDescriptionOf(int index) const {
  return Building(index)->BuildingDescription;
}

QString TUvalueAndSAPProject::UnsavableReason() const {
  QStringList held;
  if (FUnreadDwellingCount > 0)
    held << Format("%d dwelling(s) left out when the file was read", FUnreadDwellingCount);
  for (const auto &b : FBuildings) {
    const TBuilding *p = b.get();
    if (dynamic_cast<const TBaseMultipleDwelling *>(p))
      continue;
    if (dynamic_cast<const TSAP_10_Dwelling *>(p)) {
      if (!gXmlHooks.Generate)
        held << Format("%s (SAP 10)", p->BuildingDescription);
    }
  }
  return held.join(QStringLiteral(", "));
}

// ---- Writing ----

void TUvalueAndSAPProject::WriteBuildingsSection(TProjectLineWriter &w,
                                                 const std::vector<QStringList> &blocks) {
  w.Int(BuildingCount());
  auto block = blocks.begin();
  for (const auto &b : FBuildings) {
    w.Int(int(b->BuildingType));
    WriteOlderDwelling(w, *b);
    if (!dynamic_cast<TSAP_10_Dwelling *>(b.get()) || block == blocks.end())
      continue; // groups write their record later; other kinds are refused before writing
    w.RawText(SAP10BlockStart);
    for (const QString &line : *block++)
      w.RawText(line);
    w.RawText(SAP10BlockEnd);
  }
}

void TUvalueAndSAPProject::WriteGroupsSection(TProjectLineWriter &w) {
  w.Int(BuildingCount());
  for (const auto &b : FBuildings) {
    w.Int(int(b->BuildingType));
    const auto *group = dynamic_cast<const TBaseMultipleDwelling *>(b.get());
    if (!group)
      continue;
    for (int i = 0; i < 6; ++i) {
      w.Text(group->BuildingClient[i]);
      w.Text(group->BuildingProjectStrs[i]);
    }
    w.Text(group->BuildingProjectDate);
    w.Text(group->BuildingProjectRef);
    w.Text(group->HouseType());
    w.Text(group->PlotNumber);
    w.Text(group->BuildingDescription);
    w.Int(int(group->DwellingsCollection().size()));
    for (const TBuilding *member : group->DwellingsCollection())
      w.Text(member->BuildingDescription);
  }
}

void TUvalueAndSAPProject::WriteWaterSection(TProjectLineWriter &w) {
  w.Text(QStringLiteral("WaterCalculationsObjectsList.Count"));
  w.Int(WaterCalculationsObjectsList.Count());
  auto reserved = [&w](int n) {
    w.Empty(n);
    w.Repeat(QStringLiteral("0"), n);
    for (int i = 0; i < n; ++i)
      w.Real(0);
    w.Repeat(QStringLiteral("TRUE"), n);
    w.Repeat(QStringLiteral("FALSE"), n);
  };
  for (int i = 0; i < WaterCalculationsObjectsList.Count(); ++i) {
    const TWaterCalculation &c = *WaterCalculationsObjectsList.Object(i);
    w.Text(c.WaterCalculationName);
    w.Text(c.WaterCalculationDescription);
    for (int j = 0; j < 6; ++j) {
      w.Text(c.WaterClient[j]);
      w.Text(c.WaterProjectStrs[j]);
    }
    for (const QString *s : {&c.WaterProjectDate, &c.WaterProjectRef, &c.WaterClientTel,
                             &c.WaterClientFax, &c.WaterClientEmail})
      w.Text(*s);
    w.Int(c.NumberOfOcupants);
    for (double x : {c.m2RainCollectionArea, c.RainYieldCoef, c.RainFallRate, c.DailyRainCollection,
                     c.UserEnteredDailyRainCollection})
      w.Real(x);
    reserved(21);
    w.Text(QStringLiteral("PlumbingItems.Count"));
    w.Int(c.PlumbingItems.Count());
    for (int j = 0; j < c.PlumbingItems.Count(); ++j) {
      const TPlumbingItem &item = *c.PlumbingItems.Objects(j);
      w.Int(int(item.PlumbingType));
      w.Text(item.PlumbingDescription);
      w.Real(item.PlumbingWaterUsage);
      w.Int(item.PlumbingWaterQuatity);
      for (const QString *s :
           {&item.PlumbingMake, &item.PlumbingModel, &item.PlumbingRoom, &item.PlumbingRef})
        w.Text(*s);
      reserved(21);
    }
  }
}

void TUvalueAndSAPProject::WritePsiSection(TProjectLineWriter &w) {
  w.Text(QStringLiteral("PsiValueCalculationsObjectsList.Count"));
  w.Int(PsiValueCalculationsObjectsList.Count());
  for (int i = 0; i < PsiValueCalculationsObjectsList.Count(); ++i) {
    const TPsivalueCalculation &c = *PsiValueCalculationsObjectsList.Object(i);
    w.Text(c.PsiCalculationName);
    for (double x : {c.UvalueOfElement1, c.UvalueOfElement2, c.UvalueFactor, c.TotalLengthOf2Dmodel,
                     c.Length1, c.Length2})
      w.Real(x);
    for (const QString *s :
         {&c.PsiCalculationName, &c.DescriptionOfElement1, &c.DescriptionOfElement2,
          &c.Construction1UvalueName, &c.Construction2UvalueName})
      w.Text(*s);
    for (int j = 0; j < 6; ++j) {
      w.Text(c.PsiClient[j]);
      w.Text(c.PsiProjectStrs[j]);
    }
    for (const QString *s :
         {&c.PsiProjectDate, &c.PsiProjectRef, &c.PsiClientTel, &c.PsiClientFax, &c.PsiClientEmail})
      w.Text(*s);
    w.Empty(6);
    w.Repeat(QStringLiteral("0"), 6);
    for (int j = 0; j < 6; ++j)
      w.Real(0);
    w.Repeat(QStringLiteral("TRUE"), 6);
    w.Repeat(QStringLiteral("FALSE"), 6);
  }
}

int TUvalueAndSAPProject::saveProjectFile(const QString &FileToSave) {
  ProjectSavePoint(TProjectSaveStep::pssBegin);
  // Never rewrite a file without the dwellings it holds.
  const QString unsavable = UnsavableReason();
  if (!unsavable.isEmpty()) {
    PromptError(Format(MsgCannotSave, unsavable));
    return spDwellingsNotWritable;
  }
  // Note the save in the saved-files log when the project carries rep and product data.
  if (!ProjectRepAndProductData[1].isEmpty())
    AppendSavedFilesLine(FileToSave, *this);
  ProjectSavePoint(TProjectSaveStep::pssSavedFilesLine);
  // The file is built in memory and replaces the old one only when complete.
  const QByteArray bytes = ProjectFileBytes();
  ProjectSavePoint(TProjectSaveStep::pssBytesBuilt);
  // The file it replaces becomes the newest of the rotating backups, which stand in for the
  // ".BAK" copy of "makeBackupsOfProjectFiles": one writer, one set of backups.
  return CommitSavedFile(FileToSave, bytes);
}

QByteArray TUvalueAndSAPProject::ProjectFileBytes() {
  TProgressScope progress(true);
  progress.Reset(BuildingCount() - 1);
  // The blocks are made once: they are the same whether the other texts are escaped or not.
  std::vector<QStringList> blocks;
  if (gXmlHooks.Generate)
    for (const auto &b : FBuildings)
      if (auto *sap10 = dynamic_cast<TSAP_10_Dwelling *>(b.get()))
        blocks.push_back(SAP10BlockLines(gXmlHooks.Generate(*sap10)));
  return ProjectFileBytesOf([&](TProjectLineWriter &w) {
    WriteProjectStart(w, *this);
    WriteBuildingsSection(w, blocks);
    WriteConstructionsSection(w, *this);
    WriteGroupsSection(w);
    WriteLayerListsSection(w, *this);
    WriteWaterSection(w);
    WritePsiSection(w);
  });
}

// ---- Reading ----

bool TUvalueAndSAPProject::ReadSAP10Block(TProjectLineReader &r) {
  // The block opens with its start marker. Its lines are XML, which carries its own character
  // references: they are read as they stand.
  if (r.CheckedRawText() != SAP10BlockStart)
    throw EProjectFileAssertion("Expected string \"SAP10_DWELLING_Start\" not found");
  // Gather the XML lines up to the end marker; past the size limit of outside XML they are only
  // counted, so that the rest of the file still reads.
  QString xml;
  qint64 size = 0;
  bool ended = false;
  while (!r.AtEnd()) {
    const QString line = r.CheckedRawText();
    if (line == SAP10BlockEnd) {
      ended = true;
      break;
    }
    size += line.size() + 2;
    if (size <= OutsideXmlEpcLimits.MaxSize) {
      xml += line;
      xml += QLatin1String("\r\n");
    }
  }
  // Without the end marker the file is invalid.
  if (!ended) {
    ShowMsg(QStringLiteral("Project File is invalid"));
    return false;
  }
  // Import the dwelling; one that cannot be imported is counted as unread.
  if (!gXmlHooks.Import) {
    ++FUnreadDwellingCount;
    return true;
  }
  // Each block within the limits of an EPC document, and all of them within those of a file.
  FDwellingXmlSize += size;
  TOutsideXmlCheck check = CheckOutsideXmlSize(size, OutsideXmlEpcLimits);
  if (check.Accepted())
    check = CheckOutsideXml(xml, true, OutsideXmlEpcLimits);
  // A block that is not XML at all is the reader's to report, in its own words.
  if (check.Outcome == TOutsideXmlCheck::xcNotWellFormed)
    check = TOutsideXmlCheck();
  if (check.Accepted()) {
    FDwellingXmlNodes += check.Nodes;
    const QLocale figures(QLocale::English);
    QString total;
    if (FDwellingXmlSize > OutsideXmlProjectLimits.MaxSize)
      total = QStringLiteral("The dwellings of this project file take more than %1 characters "
                             "together")
                  .arg(figures.toString(OutsideXmlProjectLimits.MaxSize));
    else if (FDwellingXmlNodes > OutsideXmlProjectLimits.MaxNodes)
      total = QStringLiteral("The dwellings of this project file hold more than %1 elements, "
                             "attributes and texts together")
                  .arg(figures.toString(OutsideXmlProjectLimits.MaxNodes));
    if (!total.isEmpty()) {
      check.Outcome = TOutsideXmlCheck::xcRefused;
      check.Message = total;
    }
  }
  auto dwelling = std::make_unique<TSAP_10_Dwelling>();
  const QString error = check.Accepted() ? gXmlHooks.Import(xml, *dwelling)
                                         : QStringLiteral("Error, Exception : ") + check.Text();
  if (!error.isEmpty()) {
    // Not added as if it had been read: it stays unread, and the project is not saved over it.
    ++FUnreadDwellingCount;
    FDwellingReadErrors << error;
    return true;
  }
  AddBuilding(std::move(dwelling));
  return true;
}

void TUvalueAndSAPProject::WriteOlderDwelling(TProjectLineWriter &w, TBuilding &b) {
  if (auto *v99 = dynamic_cast<TSAP_V99_Dwelling *>(&b)) {
    WriteSap2005Record(w, *v99);
    if (v99->getAB(AB_SecondMainHeatingSystem)) {
      // A dwelling of another kind than an assessed one has no companion: its blank record
      // keeps the file readable.
      if (v99->SecondMainHeatingSAP_V99_Dwelling) {
        WriteSap2005Record(w, *v99->SecondMainHeatingSAP_V99_Dwelling);
      } else {
        TSAP_V99_Dwelling blank(SecondMainHeating_V98SAPTypes);
        WriteSap2005Record(w, blank);
      }
    }
  } else if (auto *v98 = dynamic_cast<TSAP_V98_Dwelling *>(&b)) {
    WriteSap2005Record(w, *v98);
  } else if (auto *v97 = dynamic_cast<TDwelling *>(&b)) {
    WriteSap2001Record(w, *v97);
  }
}

QString TUvalueAndSAPProject::UniqueBuildingName(const QString &name) const {
  const TUvalueAndSAPProject *project = CurrentProject ? CurrentProject : this;
  return UniqueProjectName(name, [project](const QString &n) { return project->FindBuilding(n); });
}

int TUvalueAndSAPProject::ReadOlderDwelling(TProjectLineReader &r, int type, bool Merging,
                                            const std::function<void(const QString &)> &progress) {
  TRecordReads reads(r, type == id_Dwelling);
  TOlderRead older;
  older.Progress = progress;
  const int version = QeFileVersionNumberAsInt;
  std::unique_ptr<TBuilding> made;
  QString why;
  try {
    if (type == id_Dwelling) {
      auto d = std::make_unique<TDwelling>();
      ReadSap2001Record(reads, version, *d, older);
      const TProductDatabasesSingle *products = static_cast<TProductDatabasesSingle *>(
          TSingleton::FindInstance(typeid(TProductDatabasesSingle)));
      if (products && products->PCDBListsCreated())
        RefreshSap2001BoilerDetails(*d, &products->Boilers2001List(),
                                    &products->BoilerMakersList());
      else
        RefreshSap2001BoilerDetails(*d, nullptr, nullptr);
      d->BuildingDescription = UniqueBuildingName(d->BuildingDescription);
      made = std::move(d);
    } else if (type == id_SAP_V98_Dwellingz) {
      auto d = std::make_unique<TSAP_V98_Dwelling>(ActualDER_V98SAPTypes);
      ReadSap2005Record(reads, version, *d, older);
      if (!reads.Failed)
        d->BuildingDescription = UniqueBuildingName(d->BuildingDescription);
      made = std::move(d);
    } else {
      auto d = std::make_unique<TSAP_V99_Dwelling>(ActualDER_V98SAPTypes);
      ReadSap2005Record(reads, version, *d, older);
      if (!reads.Failed && d->getAB(AB_SecondMainHeatingSystem)) {
        TOlderRead companion;
        ReadSap2005Record(reads, version, *d->SecondMainHeatingSAP_V99_Dwelling, companion);
      }
      if (Merging && !reads.Failed)
        d->BuildingDescription = UniqueBuildingName(d->BuildingDescription);
      d->SAP_981 = true;
      d->SetAB(AB_ClearedOnProjectRead, false);
      made = std::move(d);
    }
  } catch (const EOlderRecordError &e) {
    // An earlier failure that the Boolean routine cleared is the one to report.
    if (!reads.Failed) {
      reads.Failed = e.ErrorCode;
      reads.FailedLine = r.LineNumber() - 1;
      why = e.Why;
    }
  } catch (const EProjectInOutError &e) {
    if (!reads.Failed) {
      reads.Failed = e.ErrorCode;
      reads.FailedLine = r.ErrorLine();
      why = QString::fromLocal8Bit(e.what());
    }
  }
  if (!reads.Failed) {
    AddBuilding(std::move(made));
    return 0;
  }
  // Not added as if it had been read: it stays unread, and the project is not saved over it.
  ++FUnreadDwellingCount;
  if (why.isEmpty())
    why = reads.Failed == ioInvalidNumeric ? QStringLiteral("Invalid numeric input")
                                           : QStringLiteral("Read beyond end of file");
  LogProjectFileError(QStringLiteral("Dwelling record not read"),
                      Format("%s, line %d: %s (building type %d, error %d)",
                             QDir::toNativeSeparators(FLoadingFile), reads.FailedLine, why, type,
                             reads.Failed));
  return reads.Failed;
}

int TUvalueAndSAPProject::ReadBuildingsSection(TProjectLineReader &r, bool Merging,
                                               const std::function<void(const QString &)> &progress,
                                               const std::function<void(int)> &resetProgress) {
  if (!Merging)
    ClearBuildings();
  const int n = r.Count();
  resetProgress(n - 1);
  const int version = QeFileVersionNumberAsInt;
  for (int i = 0; i < n; ++i) {
    const int type = version >= 5 ? r.Int() : 0;
    if (r.Error())
      return 0; // reported at the end of the load
    switch (type) {
    case id_Dwelling:
    case id_SAP_V98_Dwellingz:
    case id_SAP_V99_Dwelling:
      if (const int rc = ReadOlderDwelling(r, type, Merging, progress))
        return rc;
      break;
    case id_SAP_10_Dwelling:
      if (version >= 36 && !ReadSAP10Block(r))
        return lpSAP10BlockUnterminated;
      break;
    default:
      break; // nothing is stored for the other kinds here
    }
  }
  return 0;
}

void TUvalueAndSAPProject::ReadGroupsSection(TProjectLineReader &r) {
  const int n = r.Count();
  for (int i = 0; i < n; ++i) {
    if (r.Int() != id_MultipleDwellingBuilding)
      continue;
    auto group = std::make_unique<TSAP10MultipleDwelling>();
    for (int j = 0; j < 6; ++j) {
      group->BuildingClient[j] = r.Text();
      group->BuildingProjectStrs[j] = r.Text();
    }
    group->BuildingProjectDate = r.Text();
    group->BuildingProjectRef = r.Text();
    group->SetHouseType(r.Text());
    group->PlotNumber = r.Text();
    group->BuildingDescription = r.Text();
    const int members = r.Count();
    for (int j = 0; j < members; ++j) {
      const QString name = r.Text();
      TBuilding *member = FindBuilding(name);
      if (!member)
        continue; // a member deleted from the project
      // Only dwellings can be members: a group listing a group (or its own name) would be
      // walked as a dwelling by every summary of the group.
      if (!dynamic_cast<TSAP_10_Dwelling *>(member)) {
        PromptWarning(Format(MsgNotAMember, group->BuildingDescription, name));
        continue;
      }
      group->DwellingsCollection().push_back(member);
    }
    AddBuilding(std::move(group));
  }
}

void TUvalueAndSAPProject::ReadWaterSection(TProjectLineReader &r) {
  r.CheckedSkip(1);
  const int n = r.CheckedCount();
  for (int i = 0; i < n; ++i) {
    auto c = std::make_unique<TWaterCalculation>(QString(), QString());
    c->WaterCalculationName = r.CheckedText();
    c->WaterCalculationDescription = r.CheckedText();
    for (int j = 0; j < 6; ++j) {
      c->WaterClient[j] = r.CheckedText();
      c->WaterProjectStrs[j] = r.CheckedText();
    }
    for (QString *s : {&c->WaterProjectDate, &c->WaterProjectRef, &c->WaterClientTel,
                       &c->WaterClientFax, &c->WaterClientEmail})
      *s = r.CheckedText();
    c->NumberOfOcupants = r.CheckedInt();
    for (double *x : {&c->m2RainCollectionArea, &c->RainYieldCoef, &c->RainFallRate,
                      &c->DailyRainCollection, &c->UserEnteredDailyRainCollection})
      *x = r.CheckedReal();
    r.CheckedSkip(5 * 21);
    r.CheckedSkip(1);
    const int items = r.CheckedCount();
    for (int j = 0; j < items; ++j) {
      auto item = std::make_unique<TPlumbingItem>();
      item->PlumbingType = PlumbingTypes(r.CheckedInt() & 0xFF);
      item->PlumbingDescription = r.CheckedText();
      item->PlumbingWaterUsage = r.CheckedReal();
      item->PlumbingWaterQuatity = r.CheckedInt();
      for (QString *s :
           {&item->PlumbingMake, &item->PlumbingModel, &item->PlumbingRoom, &item->PlumbingRef})
        *s = r.CheckedText();
      r.CheckedSkip(5 * 21);
      const QString key = item->getSortationString();
      c->PlumbingItems.AddObject(key, item.release());
    }
    c->NeedsWaterRecalc = true;
    const QString name = c->WaterCalculationName;
    WaterCalculationsObjectsList.Add(name, std::move(c));
  }
}

void TUvalueAndSAPProject::ReadPsiSection(TProjectLineReader &r) {
  r.CheckedSkip(1);
  const int n = r.CheckedCount();
  for (int i = 0; i < n; ++i) {
    auto c = std::make_unique<TPsivalueCalculation>(QString());
    c->PsiCalculationName = r.CheckedText();
    for (double *x : {&c->UvalueOfElement1, &c->UvalueOfElement2, &c->UvalueFactor,
                      &c->TotalLengthOf2Dmodel, &c->Length1, &c->Length2})
      *x = r.CheckedReal();
    for (QString *s : {&c->PsiCalculationName, &c->DescriptionOfElement1, &c->DescriptionOfElement2,
                       &c->Construction1UvalueName, &c->Construction2UvalueName})
      *s = r.CheckedText();
    for (int j = 0; j < 6; ++j) {
      c->PsiClient[j] = r.CheckedText();
      c->PsiProjectStrs[j] = r.CheckedText();
    }
    for (QString *s : {&c->PsiProjectDate, &c->PsiProjectRef, &c->PsiClientTel, &c->PsiClientFax,
                       &c->PsiClientEmail})
      *s = r.CheckedText();
    r.CheckedSkip(5 * 6);
    const QString name = c->PsiCalculationName;
    PsiValueCalculationsObjectsList.Add(name, std::move(c));
  }
}

int TUvalueAndSAPProject::loadProjectFile(const QString &FileToLoad, bool Merging,
                                          const QString &SearchUvalueName, bool ShowProgress) {
  // Clear the warnings and read errors, and the project unless merging.
  ChangedBridgeDeatilsWarningFlag = false;
  ChangedBridgeDeatilsWarningStr.clear();
  if (!Merging) {
    ClearProjectInfo();
    FUnreadDwellingCount = 0;
  }
  const int unreadBefore = FUnreadDwellingCount;
  FDwellingReadErrors.clear();
  FDwellingXmlSize = 0;
  FDwellingXmlNodes = 0;
  // Open the file and read its version.
  TProjectLineReader r;
  int version = 0;
  if (const int rc = OpenProjectFile(r, FileToLoad, true, version))
    return rc;
  QeFileVersionNumberAsInt = version;
  TProgressScope progress(ShowProgress);
  FLoadingFile = FileToLoad;
  ReadProjectSection(r, *this, version, Merging);
  int position = 0;
  const auto step = [&](const QString &description) { progress.Step(position++, description); };
  const auto reset = [&](int maximum) {
    position = 0;
    progress.Reset(maximum);
  };
  if (const int rc = ReadBuildingsSection(r, Merging, step, reset)) {
    // A dwelling record that could not be read ends the load.
    if (rc > 0)
      PromptError(Format(MsgLoadError, rc));
    return rc;
  }
  // Constructions; changed bridge details are warned about once, at the end.
  TBridgeWarning warning;
  ReadConstructionsSection(r, *this, version, Merging, SearchUvalueName, warning);
  ChangedBridgeDeatilsWarningFlag = warning.Flag;
  ChangedBridgeDeatilsWarningStr = warning.Str;
  if (version >= 18)
    ReadGroupsSection(r);
  // Layer lists, then the water and psi sections of files new enough to have them.
  ReadLayerListsSection(r, *this, version, warning);
  ChangedBridgeDeatilsWarningFlag = warning.Flag;
  ChangedBridgeDeatilsWarningStr = warning.Str;
  WaterCalculationsObjectsList.Clear();
  if (version >= 26)
    ReadWaterSection(r);
  PsiValueCalculationsObjectsList.Clear();
  if (version >= 35)
    ReadPsiSection(r);
  // A read error is reported; otherwise the project is clean (unless merged) and not new.
  int result = 0;
  if (r.Error()) {
    result = r.Error();
    PromptError(Format(MsgLoadError, result));
  } else {
    if (!Merging)
      SetDirty(false);
    SetIsNewFile(false);
  }
  // Tell the user about changed bridge details and dwellings left out or not read.
  if (ChangedBridgeDeatilsWarningFlag)
    PromptInformation(Format(MsgBridgeWarning, ChangedBridgeDeatilsWarningStr));
  const int notParsed = int(FDwellingReadErrors.size());
  if (FUnreadDwellingCount - unreadBefore > notParsed)
    PromptInformation(Format(MsgDwellingsLeftOut, FUnreadDwellingCount - unreadBefore - notParsed));
  if (notParsed > 0)
    PromptInformation(
        Format(MsgDwellingsNotRead, notParsed, FDwellingReadErrors.join(QLatin1Char('\n'))));
  return result;
}

TProjectTreePosition GetProjectItemByTreeIndex(TUvalueAndSAPProject &Project, int n) {
  TProjectTreePosition item;
  if (n < 0)
    return item;
  if (n == 0) {
    item.Kind = TProjectTreePosition::tiProject;
    item.Project = &Project;
    return item;
  }
  int i = n - 1;
  if (i < Project.BuildingCount()) {
    item.Kind = TProjectTreePosition::tiBuilding;
    item.Building = Project.Building(i);
    return item;
  }
  i -= Project.BuildingCount();
  if (i < Project.UvalueObjectsList.Count()) {
    item.Kind = TProjectTreePosition::tiUvalue;
    item.Construction = Project.UvalueObjectsList.Object(i);
    return item;
  }
  i -= Project.UvalueObjectsList.Count();
  if (i < Project.WaterCalculationsObjectsList.Count()) {
    item.Kind = TProjectTreePosition::tiWaterCalculation;
    item.WaterCalculation = Project.WaterCalculationsObjectsList.Object(i);
    return item;
  }
  i -= Project.WaterCalculationsObjectsList.Count();
  if (i < Project.PsiValueCalculationsObjectsList.Count()) {
    item.Kind = TProjectTreePosition::tiPsiValueCalculation;
    item.PsiValueCalculation = Project.PsiValueCalculationsObjectsList.Object(i);
  }
  return item;
}
