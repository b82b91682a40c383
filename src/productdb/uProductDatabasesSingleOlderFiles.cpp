// Loaders of the older product data files (bedf.dat, bedf2005.dat, pcdf2009.dat, pcdf2012.dat).
// They scan the file for each wanted table by its header instead of going through the parser,
// so tables may stand in any order and, in pcdf2012.dat, occur more than once.

#include "common.h"
#include "uProductDatabasesSingle.h"
#include "uProductsDatabaseParser.h"
#include "uPromptService.h"
#include "uQelFilenames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <exception>
#include <filesystem>
#include <system_error>
#include <thread>
#include <vector>

namespace {

using C = TProductRecordClass;

// A data file read whole; the scans below work on its lines as they stand (not trimmed). A
// Windows-1252 file keeps its bytes and decodes a data line only when it is taken, so that the
// line is still in the cache when its record is read from it.
class TOlderFile {
public:
  bool Exists = false;
  bool Read = false;
  QString ErrorText;
  // Positions of the lines that begin with "$", in file order, and their texts: each table is
  // looked for among these instead of among all the lines.
  std::vector<qsizetype> DollarLines;
  QStringList DollarTexts;

  void Take(const QByteArray &Bytes) {
    FWhole = !SplitPcdBytes(Bytes, FSpans);
    if (FWhole)
      FLines = DecodePcdLines(Bytes);
    else {
      FBytes = Bytes;
      FOthers = Windows1252OnlyBytes(Bytes.constData(), Bytes.size());
      FFirst.reserve(FSpans.size());
      for (const TPcdLineSpan &span : FSpans)
        FFirst.push_back(span.From == span.End ? '\0' : FBytes.constData()[span.From]);
    }
    for (qsizetype i = 0; i < Count(); ++i)
      if (Begins(i, '$')) {
        DollarLines.push_back(i);
        DollarTexts.append(Line(i));
      }
  }
  qsizetype Count() const { return FWhole ? FLines.size() : qsizetype(FSpans.size()); }
  QString Line(qsizetype i) const {
    if (FWhole)
      return FLines[i];
    const TPcdLineSpan &span = FSpans[size_t(i)];
    // A line without a byte where the code page is not Latin-1 is what DecodePcdLine makes of
    // it, without looking at each of its bytes again.
    const auto other = std::lower_bound(FOthers.begin(), FOthers.end(), span.From);
    if (other == FOthers.end() || *other >= span.End)
      return QString::fromLatin1(FBytes.constData() + span.From, span.End - span.From);
    return DecodePcdLine(FBytes.constData() + span.From, span.End - span.From);
  }
  bool IsEmpty(qsizetype i) const {
    return FWhole ? FLines[i].isEmpty() : FSpans[size_t(i)].From == FSpans[size_t(i)].End;
  }
  // The first character is the plain ASCII one given, not NUL (a byte of the code page that
  // is not ASCII never is).
  bool Begins(qsizetype i, char First) const {
    return FWhole ? FLines[i].startsWith(QLatin1Char(First)) : FFirst[size_t(i)] == First;
  }
  bool StartsWith(qsizetype i, QLatin1String Prefix) const {
    if (FWhole)
      return FLines[i].startsWith(Prefix);
    const TPcdLineSpan &span = FSpans[size_t(i)];
    return span.End - span.From >= Prefix.size() &&
           std::memcmp(FBytes.constData() + span.From, Prefix.data(), size_t(Prefix.size())) == 0;
  }

private:
  // A file with a byte-order mark is decoded whole, into FLines; any other keeps its bytes.
  bool FWhole = false;
  QByteArray FBytes;
  std::vector<TPcdLineSpan> FSpans;
  // The first byte of each line, NUL for an empty one: the scans of the tables read these
  // instead of a byte of each line.
  std::vector<char> FFirst;
  QStringList FLines;
  // Positions of the bytes 0x80 to 0x9F of FBytes, in order: the only bytes that Windows-1252
  // decodes otherwise than Latin-1. Real files have few or none.
  std::vector<qsizetype> FOthers;
};

TOlderFile ReadOlderFile(const QString &FileName) {
  TOlderFile file;
  file.Exists = QFileInfo::exists(FileName);
  if (!file.Exists)
    return file;
  try {
    file.Take(ReadPcdFileBytes(FileName));
    file.Read = true;
  } catch (const std::exception &e) {
    file.ErrorText = QString::fromUtf8(e.what());
  }
  return file;
}

QStringView FirstField(const QString &Line) {
  const qsizetype comma = Line.indexOf(QLatin1Char(','));
  return QStringView(Line).left(comma < 0 ? Line.size() : comma);
}

bool IsHeaderOf(const QString &Line, QLatin1String Code, QLatin1String Format) {
  if (!Line.startsWith(QLatin1Char('$')))
    return false;
  const qsizetype comma = Line.indexOf(QLatin1Char(','));
  if (comma < 0 || QStringView(Line).left(comma) != Code)
    return false;
  const qsizetype next = Line.indexOf(QLatin1Char(','), comma + 1);
  return QStringView(Line).mid(comma + 1, next < 0 ? -1 : next - comma - 1) == Format;
}

bool IsEndOfData(const QString &Line) {
  return Line.startsWith(QLatin1String("$999"));
}

// "$001", revision number, year, month, day: a line it cannot read leaves the record as it was.
void ReadRevisionLine(const QString &Line, TDAT_FileInformation &Info) {
  const QStringList fields = Line.split(QLatin1Char(','));
  if (fields.size() < 5)
    return;
  int32_t year = 0, month = 0, day = 0;
  if (!TryStrToInt(fields[2].trimmed(), year) || !TryStrToInt(fields[3].trimmed(), month) ||
      !TryStrToInt(fields[4].trimmed(), day))
    return;
  try {
    Info.SetRevisionDate(EncodeDate(year, month, day));
    Info.SetRevisionNo(fields[1]);
  } catch (const EConvertError &) {
  }
}

// Hands the position of every data line of a section to AddAt and returns the position of the
// "$" line that ended it (or the end of the file), so a search for a repeated table goes on
// from that line.
template <class TAddAt>
qsizetype ReadSectionAt(const TOlderFile &File, qsizetype Header, TAddAt AddAt) {
  qsizetype i = Header + 1;
  for (; i < File.Count(); ++i) {
    if (File.Begins(i, '$'))
      break;
    if (File.IsEmpty(i) || File.Begins(i, '#'))
      continue;
    AddAt(i);
  }
  return i;
}

// Position of the next header of the table from From on; -1 when the data end first.
qsizetype FindHeader(const TOlderFile &File, qsizetype From, QLatin1String Code,
                     QLatin1String Format) {
  const auto &dollars = File.DollarLines;
  for (auto at = std::lower_bound(dollars.begin(), dollars.end(), From); at != dollars.end();
       ++at) {
    const QString &line = File.DollarTexts[at - dollars.begin()];
    if (IsEndOfData(line))
      return -1;
    if (IsHeaderOf(line, Code, Format))
      return *at;
  }
  return -1;
}

// Reads the first section of the table, or every section when Repeated. True when found.
template <class TAddAt>
bool ReadTableAt(const TOlderFile &File, const char *Code, const char *Format, bool Repeated,
                 TAddAt AddAt) {
  bool found = false;
  qsizetype pos = 0;
  while ((pos = FindHeader(File, pos, QLatin1String(Code), QLatin1String(Format))) >= 0) {
    found = true;
    pos = ReadSectionAt(File, pos, AddAt);
    if (!Repeated)
      break;
  }
  return found;
}

template <class TAdd>
bool ReadTable(const TOlderFile &File, const char *Code, const char *Format, bool Repeated,
               TAdd Add) {
  return ReadTableAt(File, Code, Format, Repeated, [&](qsizetype i) { Add(File.Line(i)); });
}

using D = TProductDatabasesSingle;

// The key a line of the second manufacturers table ($301) has among the makers of the first.
QString SecondMakersKey(const QString &Line) {
  QString first = Line.section(QLatin1Char(','), 0, 0);
  return QString::number(TakeIntField(first, QLatin1Char(','), true));
}

// One wanted table of an older file.
struct TOlderTable {
  const char *Code;
  const char *Format;
  bool Repeated;
  TProductList &(D::*List)() const;
  C RecordClass;
  bool TableText; // the record class takes the table text
};

QString TableTextOf(const TOlderTable &t) {
  return t.TableText ? QStringLiteral("%1,%2").arg(t.Code, t.Format) : QString();
}

// The tables each older file is loaded from, in the order of loading.
const TOlderTable BEDF2005Tables[] = {
    {"$102", "207", false, &D::BoilerMakers2005List, C::TBoilerMaker2005, false},
    {"$301", "207", false, &D::BoilerMakers2005List, C::TBoilerMaker2005, false},
    {"$321", "421", false, &D::CentralMEV2005List, C::TCentralMEV_MVHR, true},
    {"$322", "422", false, &D::DeCentralMEV2005List, C::TDeCentralMEV, false},
    {"$103", "206", false, &D::Boilers2005List, C::TBoiler2005, true},
    {"$121", "221", false, &D::Boilers2005List, C::TBoiler2005, true},
    {"$131", "231", false, &D::Boilers2005List, C::TBoiler2005, true},
    {"$141", "241", false, &D::Boilers2005List, C::TBoiler2005, true},
    {"$191", "291", false, &D::FuelPrices2005List, C::TTable191Fuel2005, false},
};

const TOlderTable PCDF2009Tables[] = {
    {"$121", "227", false, &D::Boilers2009List, C::TBoiler2009, true},
    {"$104", "208", false, &D::Boilers2009List, C::TBoiler2009, true},
    {"$351", "451", false, &D::WWHR2009List, C::TWWHR, true},
    {"$312", "412", false, &D::FGHR2009List, C::TFGHR, true},
    {"$329", "430", false, &D::MVInUseFactorsList, C::TMVInUseFactor, false},
    {"$321", "425", false, &D::CentralMEV2009List, C::TCentralMEV_MVHR_2009, true},
    {"$322", "424", false, &D::DeCentralMEV2009List, C::TDeCentralMEV_2009, true},
    {"$142", "242", false, &D::Boilers2009List, C::TBoiler2009, true},
    {"$131", "232", false, &D::Boilers2009List, C::TBoiler2009, true},
    {"$361", "462", false, &D::HeatPumps2009List, C::THeatPump2009, true},
    {"$191", "292", false, &D::FuelPrices2009List, C::TTable191Fuel2005, false},
    {"$181", "281", false, &D::IndicativeCostsList, C::TTable181Cost, true},
    {"$171", "271", false, &D::PostcodeRegions2009List, C::TTable171PostcodeRegion, false},
};

const TOlderTable PCDF2012Tables[] = {
    {"$105", "210", true, &D::Boilers2009List, C::TBoiler2009, true},
    {"$381", "481", true, &D::Boilers2009List, C::TBoiler2009, true},
    {"$122", "224", true, &D::Boilers2009List, C::TBoiler2009, true},
    {"$172", "272", false, &D::PostcodeRegions2012List, C::TTable171PostcodeRegion2012, false},
    {"$353", "453", true, &D::WWHR2009List, C::TWWHR, true},
    {"$323", "426", true, &D::CentralMEV2009List, C::TCentralMEV_MVHR_2009, true},
    {"$322", "427", true, &D::DeCentralMEV2009List, C::TDeCentralMEV_2009, true},
    {"$341", "441", true, &D::MVHRDuct2012List, C::TMVHRDuct_2012, true},
    {"$313", "413", true, &D::FGHR2009List, C::TFGHR, true},
    {"$131", "233", true, &D::Boilers2009List, C::TBoiler2009, true},
    {"$371", "471", true, &D::HeatingControls2012List, C::THeatingControl, true},
    {"$143", "243", true, &D::Boilers2009List, C::TBoiler2009, true},
    {"$391", "491", true, &D::Boilers2009List, C::TBoiler2009, true},
    {"$501", "601", true, &D::HeatNetworks2012List, C::TComHeatingNetwork, true},
    {"$362", "464", true, &D::HeatPumps2009List, C::THeatPump2009, true},
    {"$191", "292", false, &D::FuelPrices2012List, C::TTable191Fuel2005, false},
    {"$181", "283", false, &D::IndicativeCostsList, C::TTable181Cost, true},
};

// "%s : "%s"." with the error's text and the file name.
void ReportUnreadableFile(const QString &ErrorText, const QString &FileName) {
  PromptError(QStringLiteral("%1 : \"%2\".").arg(ErrorText, FileName));
}

// The question names the file and every place it was looked for, so the user knows what to
// fetch and where it must go.
void AskToVisitPCDBWebSite(const QString &FileName, const std::function<void()> &OpenWebPage) {
  const QString name = QFileInfo(FileName).fileName();
  QStringList places;
  for (const QString &folder :
       {TQelFilenames::UserDataDirectory(), TQelFilenames::ProgramDirectory()}) {
    const QString place = QDir::toNativeSeparators(TQelFilenames::JoinPath(folder, name));
    if (!folder.isEmpty() && !places.contains(place))
      places << place;
  }
  const QString text =
      QStringLiteral("No Boiler Database could be found. You should visit %1 and download the "
                     "database to %2. Do you want to go to the web site now?")
          .arg(TProductDatabasesSingle::PCDBWebSiteAddress(), TQelFilenames::UserDataDirectory()) +
      QStringLiteral("\n\nLooked for:\n") + places.join(QLatin1Char('\n'));
  if (PromptService().Ask(TPromptKind::Error, text, pbYes | pbNo, pbYes, QString()) == pbYes &&
      OpenWebPage)
    OpenWebPage();
}

} // namespace

// Registered by the application; kept beside the loaders that use it.
namespace {
std::function<void()> &OpenPCDBWebPageHook() {
  static std::function<void()> hook;
  return hook;
}
} // namespace

void TProductDatabasesSingle::SetOpenPCDBWebPageHook(std::function<void()> Hook) {
  OpenPCDBWebPageHook() = std::move(Hook);
}

// ---- Reading ahead ----------------------------------------------------------------------------
//
// A worker reads the file and fills, from empty lists of its own, the lists its loader fills,
// as the loader would: the same lines, records and duplicates, in the same order. It notes
// what the log categories were told while each record was made, and every line refused. The
// loader (on the GUI thread) then tells those in order, as it would have on the way, and takes
// the finished lists: a list still empty takes the one built, one already holding records of
// an earlier file has the records built appended. A file whose loader would add to a list that
// checks duplicates and already holds records is read by the loader.

namespace {

// Path, size and modification time: the file a reading ahead may stand for.
struct TFileStamp {
  bool Exists = false;
  std::uintmax_t Size = 0;
  std::filesystem::file_time_type Modified{};
  bool operator==(const TFileStamp &o) const {
    return Exists == o.Exists && Size == o.Size && Modified == o.Modified;
  }
};

TFileStamp StampOf(const QString &FileName) {
  TFileStamp stamp;
  std::error_code error;
#ifdef Q_OS_WIN
  const std::filesystem::path path(FileName.toStdWString());
#else
  const std::filesystem::path path(QFile::encodeName(FileName).toStdString());
#endif
  if (!std::filesystem::is_regular_file(path, error))
    return stamp;
  stamp.Size = std::filesystem::file_size(path, error);
  if (error)
    return stamp;
  stamp.Modified = std::filesystem::last_write_time(path, error);
  stamp.Exists = !error;
  return stamp;
}

// A message of a log category sent on a worker while it made a record. The texts of the
// context are those of the message's source (static).
struct TCapturedMessage {
  QtMsgType Type;
  const char *File;
  int Line;
  const char *Function;
  const char *Category;
  QString Text;
};

thread_local std::vector<TCapturedMessage> *tCapture = nullptr;
// Where the messages of every other thread (and of a worker between records) go; set before
// the capture is installed and never cleared, since another thread may be in CaptureMessage.
std::atomic<QtMessageHandler> gPreviousHandler{nullptr};
bool gCapturing = false;

void CaptureMessage(QtMsgType Type, const QMessageLogContext &Context, const QString &Text) {
  if (tCapture && Type != QtFatalMsg)
    tCapture->push_back(
        {Type, Context.file, Context.line, Context.function, Context.category, Text});
  else
    gPreviousHandler.load()(Type, Context, Text);
}

void Replay(const std::vector<TCapturedMessage> &Messages) {
  for (const TCapturedMessage &m : Messages)
    qt_message_output(m.Type, QMessageLogContext(m.File, m.Line, m.Function, m.Category), m.Text);
}

// What the loader tells for one record made ahead: the messages sent while it was made, and
// the line when the record's class or its list refused it.
struct TToldForRecord {
  std::vector<TCapturedMessage> Messages;
  bool Refused = false;
  QString Table;
  std::string Reason;
  QString Line;
};

// A list the loader fills, built ahead.
struct TBuiltList {
  D::TListAccessor List;
  std::unique_ptr<TProductList> Records;
};

struct TCancelled {};

enum class TOlderFileKind { BEDF2005, PCDF2009, PCDF2012 };

} // namespace

class TOlderFileReadAhead {
public:
  TOlderFileReadAhead(TOlderFileKind Kind, const QString &Name) : FKind(Kind), FileName(Name) {}
  ~TOlderFileReadAhead() {
    FCancel = true;
    Join();
  }
  TOlderFileReadAhead(const TOlderFileReadAhead &) = delete;
  TOlderFileReadAhead &operator=(const TOlderFileReadAhead &) = delete;

  void Start() {
    FWorker = std::thread([this] { Run(); });
  }
  void Join() {
    if (FWorker.joinable())
      FWorker.join();
  }

  // True when the loader may take the lists built into the lists of Db as they are now.
  bool FitsLists(const TProductDatabasesSingle &Db) const {
    for (const TBuiltList &built : Built) {
      const TProductList &list = (Db.*built.List)();
      if (list.Count() > 0 && list.Duplicates() != TProductList::dupAccept)
        return false;
    }
    return true;
  }
  // Tells what the loader would have told on the way, and hands the lists over.
  void TakeLists(TProductDatabasesSingle &Db) {
    for (const TToldForRecord &told : Told) {
      Replay(told.Messages);
      if (told.Refused)
        Db.ReportIgnoredEntry(told.Table, told.Reason.c_str(), told.Line);
    }
    Told.clear();
    for (TBuiltList &built : Built)
      (Db.*built.List)().Append(std::move(*built.Records));
    Built.clear();
  }

  const TOlderFileKind FKind;
  const QString FileName;
  // Set by the worker; read once it has been joined.
  TFileStamp Stamp;
  bool Usable = false;
  TOlderFile File;
  std::vector<TCapturedMessage> ReadMessages;
  std::vector<TBuiltList> Built;
  std::vector<TToldForRecord> Told;

private:
  void Run() {
    try {
      Stamp = StampOf(FileName);
      if (!Stamp.Exists)
        return;
      // What reading the file says is said when the load takes it (a file read again says it
      // again itself).
      tCapture = &ReadMessages;
      File = ReadOlderFile(FileName);
      tCapture = nullptr;
      // A file written while it was read is read again by the load.
      if (!File.Read || !(StampOf(FileName) == Stamp))
        return;
      TProductTextPool texts;
      TProductTextPool::TScope textScope(texts);
      // The lists are put in order when first read, as a load's are.
      BuildLists();
      Usable = true;
    } catch (...) {
      // Cancelled, out of memory, or a line the loader stops at: the load reads the file
      // itself.
      tCapture = nullptr;
      Usable = false;
    }
    FDone.store(true, std::memory_order_release);
  }

  // The list built for the accessor, keyed as the list it stands for.
  TProductList &ListFor(D::TListAccessor List) {
    for (const TBuiltList &built : Built)
      if (built.List == List)
        return *built.Records;
    TProductList::TKey key = TProductList::lkNone;
    TProductList::TDuplicates duplicates = TProductList::dupAccept;
    if (!D::ListKeying(List, key, duplicates))
      throw TCancelled(); // not a list a load fills: the loader does it
    Built.push_back({List, std::make_unique<TProductList>(key, duplicates)});
    return *Built.back().Records;
  }

  // As AddProductRecord does on the loader's thread.
  void Add(TProductList &List, C RecordClass, const QString &Table, const QString &Line) {
    if (FCancel)
      throw TCancelled();
    TToldForRecord told;
    tCapture = &told.Messages;
    try {
      List.Add(TProductRecord::Make(RecordClass, Table, Line));
    } catch (const std::exception &e) {
      told.Refused = true;
      told.Table = Table;
      told.Reason = e.what();
      told.Line = Line;
    }
    tCapture = nullptr;
    if (told.Refused || !told.Messages.empty())
      Told.push_back(std::move(told));
  }

  void BuildTable(const TOlderTable &t) {
    const QString text = TableTextOf(t);
    TProductList &list = ListFor(t.List);
    ReadTableAt(File, t.Code, t.Format, t.Repeated,
                [&](qsizetype i) { Add(list, t.RecordClass, text, File.Line(i)); });
  }

  // The lines each loader takes, in its order (see the loaders below).
  void BuildLists() {
    switch (FKind) {
    case TOlderFileKind::BEDF2005:
      for (const TOlderTable &t : BEDF2005Tables)
        BuildTable(t);
      break;
    case TOlderFileKind::PCDF2009:
      // The first manufacturers section, then the second table's makers the first lacks.
      for (std::size_t k = 0; k < File.DollarLines.size(); ++k)
        if (IsHeaderOf(File.DollarTexts[qsizetype(k)], QLatin1String("$102"),
                       QLatin1String("207"))) {
          TProductList &makers = ListFor(&D::BoilerMakers2009List);
          ReadSectionAt(File, File.DollarLines[k], [&](qsizetype i) {
            Add(makers, C::TBoilerMaker2005, QString(), File.Line(i));
          });
          break;
        }
      ReadTable(File, "$301", "207", false, [&](const QString &line) {
        TProductList &makers = ListFor(&D::BoilerMakers2009List);
        if (makers.IndexOf(SecondMakersKey(line)) < 0)
          Add(makers, C::TBoilerMaker2005, QString(), line);
      });
      for (const TOlderTable &t : PCDF2009Tables)
        BuildTable(t);
      break;
    case TOlderFileKind::PCDF2012: {
      for (std::size_t k = 0; k < File.DollarLines.size(); ++k) {
        const QString &line = File.DollarTexts[qsizetype(k)];
        if (IsEndOfData(line))
          break;
        if (IsHeaderOf(line, QLatin1String("$102"), QLatin1String("207"))) {
          TProductList &makers = ListFor(&D::BoilerMakers2012List);
          ReadSectionAt(File, File.DollarLines[k], [&](qsizetype i) {
            Add(makers, C::TBoilerMaker2005, QString(), File.Line(i));
          });
        }
      }
      for (const TOlderTable &t : PCDF2012Tables)
        BuildTable(t);
      break;
    }
    }
  }

  std::atomic<bool> FCancel{false};
  std::atomic<bool> FDone{false};
  std::thread FWorker;
};

namespace {

// The readings ahead not yet taken, one for each file; GUI thread only.
struct TReadAheads {
  std::unique_ptr<TOlderFileReadAhead> Files[3];
  int Taken = 0;
  int Stale = 0;
};

TReadAheads &ReadAheads() {
  static TReadAheads readAheads;
  return readAheads;
}

std::unique_ptr<TOlderFileReadAhead> &ReadAheadSlot(TOlderFileKind Kind) {
  return ReadAheads().Files[int(Kind)];
}

// The log categories go straight to the handler again once no worker can send.
void StopCapturingWhenDone() {
  for (const auto &file : ReadAheads().Files)
    if (file)
      return;
  if (!gCapturing)
    return;
  const QtMessageHandler current = qInstallMessageHandler(gPreviousHandler.load());
  if (current != CaptureMessage)
    qInstallMessageHandler(current); // another handler came after: it stays
  gCapturing = false;
}

// The reading ahead of the file when it still stands for the file named and its lists fit
// those of Db; null when there is none or it does not (it is dropped either way).
std::unique_ptr<TOlderFileReadAhead> TakeReadAhead(TOlderFileKind Kind, const QString &FileName,
                                                   const TProductDatabasesSingle &Db) {
  std::unique_ptr<TOlderFileReadAhead> readAhead = std::move(ReadAheadSlot(Kind));
  if (!readAhead)
    return nullptr;
  readAhead->Join();
  StopCapturingWhenDone();
  if (!readAhead->Usable || !readAhead->FitsLists(Db))
    return nullptr;
  if (readAhead->FileName != FileName || !(StampOf(FileName) == readAhead->Stamp)) {
    ++ReadAheads().Stale;
    return nullptr;
  }
  ++ReadAheads().Taken;
  Replay(readAhead->ReadMessages);
  return readAhead;
}

} // namespace

void TProductDatabasesSingle::ReadOlderFilesAhead() {
  const std::pair<TOlderFileKind, QString> files[] = {
      {TOlderFileKind::BEDF2005, BEDF2005FileName()},
      {TOlderFileKind::PCDF2009, PCDF2009FileName()},
      {TOlderFileKind::PCDF2012, PCDF2012FileName()},
  };
  for (const auto &[kind, name] : files) {
    std::unique_ptr<TOlderFileReadAhead> &slot = ReadAheadSlot(kind);
    if (slot && slot->FileName == name)
      continue;
    slot.reset();
    // A relative name could stand for another file by the time the load runs.
    if (!QFileInfo(name).isAbsolute())
      continue;
    if (!gCapturing) {
      // The handler in place, known before the capture goes in front of it.
      const QtMessageHandler current = qInstallMessageHandler(nullptr);
      qInstallMessageHandler(current);
      gPreviousHandler = current;
      qInstallMessageHandler(CaptureMessage);
      gCapturing = true;
    }
    slot = std::make_unique<TOlderFileReadAhead>(kind, name);
    try {
      slot->Start();
    } catch (const std::system_error &) {
      slot.reset(); // no thread to be had: the load reads the file itself
    }
  }
  StopCapturingWhenDone();
}

void TProductDatabasesSingle::DropOlderFilesReadAhead() {
  for (auto &file : ReadAheads().Files)
    file.reset();
  StopCapturingWhenDone();
}

void TProductDatabasesSingle::WaitForOlderFilesReadAhead() {
  for (auto &file : ReadAheads().Files)
    if (file)
      file->Join();
}

int TProductDatabasesSingle::OlderFilesReadAheadTaken() {
  return ReadAheads().Taken;
}

int TProductDatabasesSingle::OlderFilesReadAheadStale() {
  return ReadAheads().Stale;
}

namespace {

// The file's lines: from its reading ahead when there is one, else read now.
TOlderFile ReadOlderFile(TOlderFileReadAhead *ReadAhead, const QString &FileName) {
  return ReadAhead ? std::move(ReadAhead->File) : ReadOlderFile(FileName);
}

} // namespace

namespace {

// bedf.dat and bedf2005.dat: reads the file and scans its head for the revision line and the
// boilers and makers headers, stopping once both are found. False, after telling the user,
// when the file is not there or does not read.
bool ReadBEDFFileHead(const QString &FileName, TDAT_FileInformation &Info,
                      QLatin1String BoilersCode, QLatin1String BoilersFormat,
                      QLatin1String MakersFormat, TProductDatabasesSingle &Db, TOlderFile &File,
                      TOlderFileReadAhead *ReadAhead = nullptr) {
  Db.BoilerTableOK = false;
  Db.ManufacturerTableOK = false;
  Db.BREDateFound = false;

  File = ReadOlderFile(ReadAhead, FileName);
  if (!File.Exists) {
    AskToVisitPCDBWebSite(FileName, OpenPCDBWebPageHook());
    return false;
  }
  if (!File.Read) {
    ReportUnreadableFile(File.ErrorText, FileName);
    return false;
  }

  // Both headers and the revision line begin with "$".
  for (const QString &line : File.DollarTexts) {
    if (FirstField(line) == QLatin1String("$001"))
      ReadRevisionLine(line, Info);
    else if (IsHeaderOf(line, BoilersCode, BoilersFormat))
      Db.BoilerTableOK = true;
    else if (IsHeaderOf(line, QLatin1String("$102"), MakersFormat))
      Db.ManufacturerTableOK = true;
    if (Db.BoilerTableOK && Db.ManufacturerTableOK)
      break;
  }
  Db.BREDateFound = Db.BoilerTableOK && Db.ManufacturerTableOK;
  return true;
}

// Every section of the table goes into its list; the table text is given where the record
// class takes one.
void ReadOlderTable(TProductDatabasesSingle &Db, const TOlderFile &File, const TOlderTable &t) {
  const QString text = TableTextOf(t);
  ReadTableAt(File, t.Code, t.Format, t.Repeated, [&](qsizetype i) {
    Db.AddProductRecord((Db.*t.List)(), t.RecordClass, text, File.Line(i));
  });
}

} // namespace

// ---- bedf.dat (SAP 2001) --------------------------------------------------------------------

void TProductDatabasesSingle::LoadBEDF() {
  CreatePCDBLists();
  // Texts that successive lines repeat are shared by their records.
  TProductTextPool texts;
  TProductTextPool::TScope textScope(texts);
  const QString fileName =
      ChooseDataFile(TQelFilenames::UserDataDirectory(), TQelFilenames::ProgramDirectory(),
                     QStringLiteral("bedf.dat"));
  FBEDF_Inf->SetFilename(fileName);
  TOlderFile file;
  if (!ReadBEDFFileHead(fileName, *FBEDF_Inf, QLatin1String("$101"), QLatin1String("204"),
                        QLatin1String("205"), *this, file))
    return;

  // From the first line of one table up to the first line of the next: other "$" lines between
  // them are passed over, not taken as the end.
  const auto readBetween = [&](QLatin1String From, QLatin1String To, TProductList &List,
                               C RecordClass) {
    qsizetype i = 0;
    while (i < file.Count() && !file.StartsWith(i, From))
      ++i;
    for (++i; i < file.Count() && !file.StartsWith(i, To); ++i)
      if (!file.IsEmpty(i) && !file.Begins(i, '#') && !file.Begins(i, '$'))
        AddProductRecord(List, RecordClass, QString(), file.Line(i));
  };
  readBetween(QLatin1String("$101"), QLatin1String("$102"), *FBoilers2001List, C::TBoiler);
  readBetween(QLatin1String("$102"), QLatin1String("$103"), *FBoilerMakersList, C::TBoilerMaker);
}

// ---- bedf2005.dat (SAP 2005) ----------------------------------------------------------------

void TProductDatabasesSingle::LoadBEDF2005() {
  CreatePCDBLists();
  // Texts that successive lines repeat are shared by their records.
  TProductTextPool texts;
  TProductTextPool::TScope textScope(texts);
  const QString fileName = FBEDF2005_Inf->Filename();
  const auto readAhead = TakeReadAhead(TOlderFileKind::BEDF2005, fileName, *this);
  TOlderFile file;
  if (!ReadBEDFFileHead(fileName, *FBEDF2005_Inf, QLatin1String("$103"), QLatin1String("206"),
                        QLatin1String("207"), *this, file, readAhead.get()))
    return;

  if (readAhead)
    readAhead->TakeLists(*this);
  else
    for (const TOlderTable &t : BEDF2005Tables)
      ReadOlderTable(*this, file, t);
  // bedf2005.dat has no in-date check.
}

// ---- pcdf2009.dat (SAP 2009) ----------------------------------------------------------------

void TProductDatabasesSingle::LoadPCDF2009() {
  CreatePCDBLists();
  // Texts that successive lines repeat are shared by their records.
  TProductTextPool texts;
  TProductTextPool::TScope textScope(texts);
  const QString fileName = FPCDF2009_Inf->Filename();
  const auto readAhead = TakeReadAhead(TOlderFileKind::PCDF2009, fileName, *this);
  const TOlderFile file = ReadOlderFile(readAhead.get(), fileName);
  if (!file.Read) {
    // Without this file the SAP 2009 products are simply absent; the program goes on.
    ReportUnreadableFile(file.Exists ? file.ErrorText : QStringLiteral("File not found"), fileName);
    FBoilerDB2009IsInDate = false;
    return;
  }
  // Manufacturers, with the revision line met on the way to their header (both "$" lines).
  for (std::size_t k = 0; k < file.DollarLines.size(); ++k) {
    const QString &line = file.DollarTexts[qsizetype(k)];
    if (FirstField(line) == QLatin1String("$001"))
      ReadRevisionLine(line, *FPCDF2009_Inf);
    else if (IsHeaderOf(line, QLatin1String("$102"), QLatin1String("207"))) {
      if (!readAhead)
        ReadSectionAt(file, file.DollarLines[k], [&](qsizetype at) {
          AddProductRecord(*FBoilerMakers2009List, C::TBoilerMaker2005, QString(), file.Line(at));
        });
      break;
    }
  }

  if (!IsInDate(FPCDF2009_Inf->RevisionDate(), Today(), OutOfDateDays))
    FBoilerDB2009IsInDate = false;

  // The second manufacturers table adds only the makers the first did not have.
  if (!readAhead)
    ReadTable(file, "$301", "207", false, [&](const QString &line) {
      if (FBoilerMakers2009List->IndexOf(SecondMakersKey(line)) < 0)
        AddProductRecord(*FBoilerMakers2009List, C::TBoilerMaker2005, QString(), line);
    });

  for (const QString &line : file.DollarTexts)
    if (FirstField(line) == QLatin1String("$001")) {
      FPCDF2009RevisionText = line.section(QLatin1Char(','), 1, 1);
      break;
    }

  if (readAhead)
    readAhead->TakeLists(*this);
  else
    for (const TOlderTable &t : PCDF2009Tables)
      ReadOlderTable(*this, file, t);
}

// ---- pcdf2012.dat (SAP 2012) ----------------------------------------------------------------

void TProductDatabasesSingle::LoadPCDF2012() {
  CreatePCDBLists();
  // Texts that successive lines repeat are shared by their records.
  TProductTextPool texts;
  TProductTextPool::TScope textScope(texts);

  const QString fileName = FPCDF2012_Inf->Filename();
  const auto readAhead = TakeReadAhead(TOlderFileKind::PCDF2012, fileName, *this);
  const TOlderFile file = ReadOlderFile(readAhead.get(), fileName);
  if (!file.Exists) {
    // One line for the file: its seventeen tables all fail for the same reason.
    ReportUnreadableFile(QStringLiteral("File not found"), fileName);
    FBoilerDB2012IsInDate = false;
    return;
  }
  if (!file.Read) {
    ReportUnreadableFile(file.ErrorText, fileName);
    FBoilerDB2012IsInDate = false;
    return;
  }
  // Manufacturers, every section, with the revision line wherever it stands: both are among
  // the "$" lines, and so is the end of the data.
  for (std::size_t k = 0; k < file.DollarLines.size(); ++k) {
    const qsizetype i = file.DollarLines[k];
    const QString &line = file.DollarTexts[qsizetype(k)];
    if (IsEndOfData(line))
      break;
    if (FirstField(line) == QLatin1String("$001")) {
      ReadRevisionLine(line, *FPCDF2012_Inf);
      FPCDF2012RevisionText = line.section(QLatin1Char(','), 1, 1);
    } else if (!readAhead && IsHeaderOf(line, QLatin1String("$102"), QLatin1String("207"))) {
      ReadSectionAt(file, i, [&](qsizetype at) {
        AddProductRecord(*FBoilerMakers2012List, C::TBoilerMaker2005, QString(), file.Line(at));
      });
    }
  }

  if (!IsInDate(FPCDF2012_Inf->RevisionDate(), Today(), OutOfDateDays))
    FBoilerDB2012IsInDate = false;

  // The fuel prices go to a list of their own: the SAP 2005 engine reads those of pcdf2009.dat
  // and the SAP 2009/2012 engine these.
  if (readAhead)
    readAhead->TakeLists(*this);
  else
    for (const TOlderTable &t : PCDF2012Tables)
      ReadOlderTable(*this, file, t);
}
