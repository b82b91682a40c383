#include "uProductsDatabaseParser.h"

#include "uQelSingle.h"
#include "udmQelLogging.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QStringDecoder>
#include <QUrl>
#include <QtDebug>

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

QStringList DecodePcdLines(const QByteArray &Bytes) {
  QString text;
  if (Bytes.startsWith("\xEF\xBB\xBF"))
    text = QString::fromUtf8(Bytes.mid(3));
  else if (Bytes.startsWith("\xFF\xFE") || Bytes.startsWith("\xFE\xFF")) {
    QStringDecoder decoder(Bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                        : QStringConverter::Utf16BE);
    text = decoder(Bytes.mid(2));
  } else {
    QStringDecoder decoder("windows-1252");
    text = decoder(Bytes);
  }
  QStringList lines;
  qsizetype start = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text.at(i);
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      lines.append(text.mid(start, i - start));
      if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
        ++i;
      start = i + 1;
    }
  }
  if (start < n)
    lines.append(text.mid(start));
  return lines;
}

QStringList ReadPcdFileLines(const QString &FileName) {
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
  return DecodePcdLines(bytes);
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

void TProductsDatabaseParser::LoadFromURL(const QString &URL) {
  FURL_Result.clear();
  FURL_ResultOK = false;

  QNetworkAccessManager manager;
  QNetworkRequest request{QUrl(URL)};
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  tls.setProtocol(QSsl::TlsV1_2OrLater);
  request.setSslConfiguration(tls);
  request.setTransferTimeout(30000);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setRawHeader("User-Agent", "Mozilla/5.0 (Windows NT 10.0; Win64; x64) "
                                     "AppleWebKit/537.36 (KHTML, like Gecko) Chrome/124.0 "
                                     "Safari/537.36");
  request.setRawHeader("Accept", "text/plain, */*");

  std::unique_ptr<QNetworkReply> reply(manager.get(request));
  QEventLoop loop;
  QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
  if (!reply->isFinished())
    loop.exec();

  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (status.isValid() && status.toInt() >= 400) {
    FURL_Result = QStringLiteral("HTTP %1: %2").arg(status.toInt()).arg(reply->errorString());
    qDebug().noquote() << FURL_Result;
    return;
  }
  if (reply->error() != QNetworkReply::NoError) {
    FURL_Result = reply->errorString();
    qDebug().noquote() << FURL_Result;
    return;
  }

  const QByteArray body = reply->readAll();
  QString charset;
  const QString contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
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
    try {
      LogEvent(QString::fromStdString(e.what()),
               QStringLiteral("Parsing the file downloaded from %1").arg(URL), eltException);
    } catch (...) {
      // The log is a courtesy here; the caller sees URL_ResultOK false either way.
    }
  }
}
