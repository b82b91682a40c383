#include "uProductsDatabaseParser.h"

#include "uCheckForInternet.h"
#include "uQelSingle.h"
#include "udmQelLogging.h"

#include <QFile>
#include <QStringDecoder>
#include <QUrl>
#include <QtDebug>
#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace {

struct TTableNameEntry {
  const char *Code;
  const char *Name;
};

constexpr TTableNameEntry kTableNames[] = {
    {"$011", "Database Amendments Table"},
    {"$021", "Database Amendment Texts Table"},
    {"$301", "Manufacturers Table"},
    {"$105", "Gas and Oil Boiler Table"},
    {"$122", "Solid Fuel Boiler Table"},
    {"$131", "Cooker Boiler Table"},
    {"$143", "CoGen Table"},
    {"$161", "ECO Measures Table"},
    {"$162", "RHI Tariffs Table"},
    {"$163", "FIT Tariffs Table"},
    {"$172", "Postcode Table"},
    {"$181", "Indicative Costs Table"},
    {"$191", "Fuel Price Table"},
    {"$199", "Historical Fuel Price Table"},
    {"$196", "Fuel Table"},
    {"$313", "Flue Gas Heat Recovery System Table"},
    {"$322", "Decentralised MEV Table"},
    {"$329", "MV In-use Factors Table"},
    {"$323", "Centralised MEV and MVHR Table"},
    {"$341", "MVHR Duct Table"},
    {"$353", "Waste Water Heat Recovery System Table"},
    {"$362", "Heat Pump Table"},
    {"$371", "Heating Controls Table"},
    {"$372", "Heating Control Requirements Table"},
    {"$381", "Warm Air System Table"},
    {"$391", "Electric Storage Heaters Table"},
    {"$501", "Heat Network Table"},
    {"$506", "Heat Interface Unit Table"},
};

// A field of a header or revision line that must be a whole number.
int WholeNumberField(const QStringList &Fields, int Index, const QString &Line) {
  int32_t value = 0;
  if (!TryStrToInt(Fields.at(Index).trimmed(), value))
    throw EPcdFileError(QStringLiteral("Field %1 of the line \"%2\" is not a whole number")
                            .arg(Index + 1)
                            .arg(Line)
                            .toStdString());
  return value;
}

TDateTime DateFromFields(const QStringList &Fields, int First, const QString &Line) {
  const int year = WholeNumberField(Fields, First, Line);
  const int month = WholeNumberField(Fields, First + 1, Line);
  const int day = WholeNumberField(Fields, First + 2, Line);
  try {
    return EncodeDate(year, month, day);
  } catch (const EConvertError &) {
    throw EPcdFileError(
        QStringLiteral("The line \"%1\" does not hold a valid date").arg(Line).toStdString());
  }
}

void RequireFields(const QStringList &Fields, int Count, const QString &Line) {
  if (Fields.size() < Count)
    throw EPcdFileError(QStringLiteral("The line \"%1\" has %2 fields where %3 are needed")
                            .arg(Line)
                            .arg(Fields.size())
                            .arg(Count)
                            .toStdString());
}

} // namespace

QString PCDTableName(const QString &Code) {
  for (const auto &entry : kTableNames)
    if (Code == QLatin1String(entry.Code))
      return QString::fromLatin1(entry.Name);
  return QStringLiteral("Unknown - ") + Code;
}

QString TrimPcdLine(const QString &Line) {
  qsizetype first = 0;
  qsizetype last = Line.size() - 1;
  while (first <= last && Line.at(first).unicode() <= 0x20)
    ++first;
  while (last >= first && Line.at(last).unicode() <= 0x20)
    --last;
  return first == 0 && last == Line.size() - 1 ? Line : Line.mid(first, last - first + 1);
}

namespace {

// The bytes 0x80 to 0x9F are where Windows-1252 is not Latin-1 (the euro sign, quotes, dashes
// ...): they are few, so their positions are found once for the file. Most blocks have none,
// and a vectorised test of each block passes over those.
bool IsWindows1252Only(unsigned char Byte) {
  return (Byte ^ 0x80) < 0x20;
}

bool HasWindows1252Only(const char *Bytes, qsizetype Size) {
  unsigned char low = 0xFF;
  for (qsizetype i = 0; i < Size; ++i)
    low = std::min<unsigned char>(low, static_cast<unsigned char>(Bytes[i]) ^ 0x80);
  return low < 0x20;
}

// The lines of Windows-1252 text, in order. It is one character a byte, so a line is read as
// Latin-1 and the converter decodes only the bytes where the two differ.
class TWindows1252Lines {
public:
  TWindows1252Lines(const char *Bytes, qsizetype Size)
      : FBytes(Bytes), FOthers(Windows1252OnlyBytes(Bytes, Size)) {}

  // The line of the bytes [From, End); lines are asked for in order.
  QString Line(qsizetype From, qsizetype End) {
    QString line = QString::fromLatin1(FBytes + From, End - From);
    while (FNext < FOthers.size() && FOthers[FNext] < End) {
      const qsizetype i = FOthers[FNext++];
      if (i < From)
        continue;
      if (!FDecoder)
        FDecoder.emplace("windows-1252");
      const QString c = (*FDecoder)(QByteArrayView(FBytes + i, 1));
      if (c.size() != 1) // never for a one-byte code page; the line then goes through it
        return (*FDecoder)(QByteArrayView(FBytes + From, End - From));
      line[i - From] = c[0];
    }
    return line;
  }

private:
  const char *FBytes;
  std::vector<qsizetype> FOthers; // positions of the bytes 0x80 to 0x9F
  std::size_t FNext = 0;          // the first of them not yet passed
  std::optional<QStringDecoder> FDecoder;
};

// Hands Add each line of Text as the positions [from, end) of its characters: CR LF, LF and CR
// each end a line. Find gives the position of the next CR or LF from a position (-1 for none);
// each is looked for again only once the line ends have passed it.
template <class TChar, class TFind, class TAdd>
void SplitLines(const TChar *Text, qsizetype Size, TFind Find, TAdd Add) {
  qsizetype start = 0;
  qsizetype cr = -2, lf = -2; // -2: not looked for yet; -1: there is none
  while (start < Size) {
    if (cr != -1 && cr < start)
      cr = Find(TChar('\r'), start);
    if (lf != -1 && lf < start)
      lf = Find(TChar('\n'), start);
    const qsizetype end = cr < 0 ? lf : lf < 0 ? cr : std::min(cr, lf);
    if (end < 0) {
      Add(start, Size);
      break;
    }
    Add(start, end);
    start = end + 1;
    if (Text[end] == TChar('\r') && start < Size && Text[start] == TChar('\n'))
      ++start;
  }
}

} // namespace

std::vector<qsizetype> Windows1252OnlyBytes(const char *Bytes, qsizetype Size) {
  constexpr qsizetype block = 256;
  std::vector<qsizetype> at;
  for (qsizetype from = 0; from < Size; from += block) {
    const qsizetype n = std::min(block, Size - from);
    if (HasWindows1252Only(Bytes + from, n))
      for (qsizetype i = from; i < from + n; ++i)
        if (IsWindows1252Only(static_cast<unsigned char>(Bytes[i])))
          at.push_back(i);
  }
  return at;
}

QStringList DecodePcdLines(const QByteArray &Bytes) {
  QStringList lines;
  QString text;
  if (Bytes.startsWith("\xEF\xBB\xBF")) {
    text = QString::fromUtf8(Bytes.mid(3));
  } else if (Bytes.startsWith("\xFF\xFE") || Bytes.startsWith("\xFE\xFF")) {
    QStringDecoder decoder(Bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                        : QStringConverter::Utf16BE);
    text = decoder(Bytes.mid(2));
  } else {
    // Windows-1252 keeps CR and LF as they are, so the bytes are split before they are decoded.
    const char *data = Bytes.constData();
    TWindows1252Lines decode(data, Bytes.size());
    SplitLines(
        data, Bytes.size(),
        [&](char c, qsizetype from) {
          const void *at = std::memchr(data + from, c, std::size_t(Bytes.size() - from));
          return at ? static_cast<const char *>(at) - data : qsizetype(-1);
        },
        [&](qsizetype from, qsizetype end) { lines.append(decode.Line(from, end)); });
    return lines;
  }
  const QStringView all(text);
  SplitLines(
      all.utf16(), all.size(), [&](char16_t c, qsizetype from) { return all.indexOf(c, from); },
      [&](qsizetype from, qsizetype end) { lines.append(text.mid(from, end - from)); });
  return lines;
}

bool SplitPcdBytes(const QByteArray &Bytes, std::vector<TPcdLineSpan> &Lines) {
  if (Bytes.startsWith("\xEF\xBB\xBF") || Bytes.startsWith("\xFF\xFE") ||
      Bytes.startsWith("\xFE\xFF"))
    return false;
  const char *data = Bytes.constData();
  SplitLines(
      data, Bytes.size(),
      [&](char c, qsizetype from) {
        const void *at = std::memchr(data + from, c, std::size_t(Bytes.size() - from));
        return at ? static_cast<const char *>(at) - data : qsizetype(-1);
      },
      [&](qsizetype from, qsizetype end) {
        Lines.push_back({from, end});
      });
  return true;
}

QString DecodePcdLine(const char *Bytes, qsizetype Size) {
  // A one-byte code page decodes a line as it decodes each of its bytes.
  if (!HasWindows1252Only(Bytes, Size))
    return QString::fromLatin1(Bytes, Size);
  QStringDecoder decoder("windows-1252");
  return decoder(QByteArrayView(Bytes, Size));
}

QByteArray ReadPcdFileBytes(const QString &FileName) {
  QFile file(FileName);
  if (!file.open(QIODevice::ReadOnly))
    throw EInOutError(QStringLiteral("Cannot open file \"%1\". %2")
                          .arg(FileName, file.errorString())
                          .toStdString());
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError)
    throw EInOutError(QStringLiteral("Cannot read file \"%1\". %2")
                          .arg(FileName, file.errorString())
                          .toStdString());
  return bytes;
}

QStringList ReadPcdFileLines(const QString &FileName) {
  return DecodePcdLines(ReadPcdFileBytes(FileName));
}

// ---------------------------------------------------------------------------------------------

TPCDTable::TPCDTable(const QString &HeaderLine) : FLine1(HeaderLine) {
  // code, format, revision, year, month, day [, source]
  const QStringList fields = HeaderLine.split(QLatin1Char(','));
  RequireFields(fields, 6, HeaderLine);
  FCode = fields.at(0);
  FFormatNo = fields.at(1);
  FRevisionNo = fields.at(2);
  FRevisionDate = DateFromFields(fields, 3, HeaderLine);
  if (fields.size() > 6) {
    const int source = WholeNumberField(fields, 6, HeaderLine);
    // A source number this program does not know is kept as none rather than refusing the file.
    FSource = source >= tsNone && source <= tsOther2 ? static_cast<TTableSource>(source) : tsNone;
  }
}

void TPCDTable::AddLine(const QString &Line) {
  if (Line.startsWith(QLatin1Char('#'))) {
    if (FLines.isEmpty())
      FStartComments.append(Line);
    else
      FEndComments.append(Line);
  } else
    FLines.append(Line);
}

QString TPCDTable::DisplayString() const {
  return QStringLiteral("%1 (%2,%3)").arg(PCDTableName(FCode), FCode, FFormatNo);
}

// ---------------------------------------------------------------------------------------------

void TProductsDatabaseParser::OpenPcdFile(const QString &FileName) {
  FTables.clear();
  FStartLines.clear();
  FPcdFile = ReadPcdFileLines(FileName);
  ParseLines(FPcdFile);
}

void TProductsDatabaseParser::ReadRevisionLine(const QString &Line) {
  // "$001", revision number, year, month, day
  const QStringList fields = Line.split(QLatin1Char(','));
  RequireFields(fields, 5, Line);
  const TDateTime date = DateFromFields(fields, 2, Line);
  FRevisionNo = fields.at(1);
  FRevisionDate = date;
  FRevisionLine = Line;
}

void TProductsDatabaseParser::ParseLines(const QStringList &Lines) {
  TPCDTable *current = nullptr;
  for (const QString &raw : Lines) {
    const QString line = TrimPcdLine(raw);
    if (line.isEmpty())
      continue;
    if (line.startsWith(QLatin1Char('$'))) {
      const QStringView head = QStringView(line).left(4);
      if (head == QLatin1String("$001"))
        ReadRevisionLine(line);
      else if (head == QLatin1String("$998"))
        FTestingVersion = true;
      else if (head == QLatin1String("$999"))
        break;
      else {
        FTables.push_back(std::make_unique<TPCDTable>(line));
        current = FTables.back().get();
      }
    } else if (current)
      current->AddLine(line);
    else
      FStartLines.append(line);
  }
}

TPCDTable *TProductsDatabaseParser::GetTable(const QString &Code, const QString &FormatNo) const {
  for (const auto &table : FTables)
    if (table->Code() == Code && table->FormatNo() == FormatNo)
      return table.get();
  return nullptr;
}

THttpsLimits DataFileDownloadLimits() {
  bool ok = false;
  int seconds = ReadHostSetting(QString::fromLatin1(HostKey::DownloadDeadlineSeconds)).toInt(&ok);
  if (!ok || seconds <= 0)
    seconds = DefaultDownloadDeadlineSeconds;
  seconds = qMin(seconds, 3600);
  return {DataFileConnectTimeoutMs, DataFileReadTimeoutMs, seconds * 1000,
          MaxDataFileDownloadBytes};
}

void TProductsDatabaseParser::LoadFromURL(const QString &URL) {
  FURL_Result.clear();
  FURL_ResultOK = false;

  THttpsCall call;
  call.Url = QUrl(URL);
  call.Limits = DataFileDownloadLimits();
  call.Redirects = THttpsRedirects::SameHost;
  call.Headers = {{"User-Agent", "Mozilla/5.0 (Windows NT 10.0; Win64; x64) "
                                 "AppleWebKit/537.36 (KHTML, like Gecko) Chrome/124.0 "
                                 "Safari/537.36"},
                  {"Accept", "text/plain, */*"}};
  THttpsResult reply = RunHttpsExchange(call);
  if (!reply.Answered()) {
    FURL_Result = HttpsFailureText(reply, call.Limits, call.Url.host());
    qDebug().noquote() << FURL_Result;
    return;
  }
  if (reply.Status >= 300) {
    FURL_Result = QStringLiteral("HTTP %1: %2").arg(reply.Status).arg(reply.ReasonPhrase);
    qDebug().noquote() << FURL_Result;
    return;
  }

  const QByteArray body = std::move(reply.Body);
  QString charset;
  const QString contentType = reply.ContentType;
  const qsizetype at = contentType.indexOf(QLatin1String("charset="), 0, Qt::CaseInsensitive);
  if (at >= 0)
    charset = contentType.mid(at + 8).section(QLatin1Char(';'), 0, 0).trimmed();
  // Without a named character set the file's own rule holds (byte-order mark, else ANSI).
  QStringList lines;
  QStringDecoder decoder(charset.toLatin1().constData());
  if (!charset.isEmpty() && decoder.isValid()) {
    FURL_Result = decoder(body);
    lines = DecodePcdLines(FURL_Result.toUtf8().prepend("\xEF\xBB\xBF"));
  } else {
    lines = DecodePcdLines(body);
    FURL_Result = lines.join(QStringLiteral("\r\n"));
  }

  try {
    FPcdFile = lines;
    ParseLines(FPcdFile);
    FURL_ResultOK = true;
  } catch (const std::exception &e) {
    // The log is a courtesy here; the caller sees URL_ResultOK false either way.
    LogEventQuietly(QString::fromStdString(e.what()),
                    QStringLiteral("Parsing the file downloaded from %1").arg(URL), eltException);
  }
}
