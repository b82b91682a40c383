#pragma once
// The product-characteristics data file (pcdb10.dat, pcdf2012.dat ...) split into its revision
// line and its tables. One table is identified by its code and format together: "$105" in
// format "211" is not the table "$105" in format "210".

#include "uDelphiFormat.h"
#include "uHttpsExchange.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

// Limits of every product and materials file download: connect 10 s and read 30 s, a body of
// at most four times the largest published product file seen (pcdf2012.dat, 2,252,308 bytes),
// and a deadline for the whole download: [Hosts] DownloadDeadlineSeconds of the main ini
// (uCheckForInternet.h), default 120 s, at most an hour.
inline constexpr qint64 LargestPublishedProductFileBytes = 2252308;
inline constexpr qint64 MaxDataFileDownloadBytes = 4 * LargestPublishedProductFileBytes;
inline constexpr int DataFileConnectTimeoutMs = 10000;
inline constexpr int DataFileReadTimeoutMs = 30000;
inline constexpr int DefaultDownloadDeadlineSeconds = 120;
THttpsLimits DataFileDownloadLimits();

// Raised for a revision line or table header the parse cannot read (too few fields, a date
// field that is not a whole number or not a date).
class EPcdFileError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Who supplied a table: the optional seventh header field.
enum TTableSource : std::uint8_t {
  tsNone = 0,
  tsGastec = 1,
  tsBRE = 2,
  tsOther1 = 3,
  tsOther2 = 4
};

// Name of a table by its code alone ("$105" gives "Gas and Oil Boiler Table"); any other code
// gives "Unknown - " followed by the code.
QString PCDTableName(const QString &Code);

// Trimmed as the file layout requires: every character up to and including a blank is cut from
// both ends (blanks, tabs and other control characters).
QString TrimPcdLine(const QString &Line);

// Lines of a data file: a byte-order mark selects UTF-8 or UTF-16, otherwise Windows-1252.
// CR LF, LF and CR all end a line. Raises EInOutError when the file cannot be read.
QStringList ReadPcdFileLines(const QString &FileName);
// The same for bytes already in memory.
QStringList DecodePcdLines(const QByteArray &Bytes);
// The bytes of a data file; raises EInOutError as ReadPcdFileLines does.
QByteArray ReadPcdFileBytes(const QString &FileName);

// A line of a Windows-1252 data file as the positions [From, End) of its bytes.
struct TPcdLineSpan {
  qsizetype From = 0;
  qsizetype End = 0;
};
// The lines of bytes without a byte-order mark, split as DecodePcdLines splits them, so that a
// loader can decode each line when it comes to it; false (nothing split) for bytes that begin
// with a byte-order mark.
bool SplitPcdBytes(const QByteArray &Bytes, std::vector<TPcdLineSpan> &Lines);
// The text of such a line: what DecodePcdLines gives for it.
QString DecodePcdLine(const char *Bytes, qsizetype Size);
// Positions, in order, of the bytes 0x80 to 0x9F: the only bytes that Windows-1252 decodes
// otherwise than Latin-1, so a line without one is its Latin-1 text. Real files have few.
std::vector<qsizetype> Windows1252OnlyBytes(const char *Bytes, qsizetype Size);

class TPCDTable {
public:
  // From the (trimmed) header line; raises EPcdFileError for a header it cannot read.
  explicit TPCDTable(const QString &HeaderLine);

  // One line of the table: "#" lines are comments, before or after the first data line.
  void AddLine(const QString &Line);
  // "%s (%s,%s)" of the table name, the code and the format.
  QString DisplayString() const;

  const QString &Code() const { return FCode; }
  const QStringList &EndComments() const { return FEndComments; }
  const QString &FormatNo() const { return FFormatNo; }
  const QString &RevisionNo() const { return FRevisionNo; }
  TDateTime RevisionDate() const { return FRevisionDate; }
  TTableSource Source() const { return FSource; }
  const QStringList &Lines() const { return FLines; }
  const QStringList &StartComments() const { return FStartComments; }
  const QString &Line1() const { return FLine1; }

private:
  QString FCode;
  QStringList FEndComments;
  QString FFormatNo;
  QString FRevisionNo;
  TDateTime FRevisionDate = 0;
  TTableSource FSource = tsNone;
  QStringList FLines;
  QStringList FStartComments;
  QString FLine1;
};

class TProductsDatabaseParser {
public:
  TProductsDatabaseParser() = default;
  TProductsDatabaseParser(const TProductsDatabaseParser &) = delete;
  TProductsDatabaseParser &operator=(const TProductsDatabaseParser &) = delete;

  // Empties the tables and start lines, reads the file and parses it. Raises EInOutError when
  // the file cannot be read and EPcdFileError for a header or revision line it cannot read.
  void OpenPcdFile(const QString &FileName);
  // Downloads the text at the URL and parses it, adding its tables to those held. Never raises:
  // the outcome is in URL_Result and URL_ResultOK (false, with the reason as URL_Result, for a
  // download that failed, was too large, took too long or was redirected to another host).
  // Redirects on the same host are followed. The wait holds user input back.
  void LoadFromURL(const QString &URL);
  // Parses the lines into the tables held: "$001" revision, "$998" testing issue, "$999" end,
  // other "$" lines start a table, "#" lines are its comments, lines before any table are start
  // lines. Every line is trimmed first; empty lines are skipped.
  void ParseLines(const QStringList &Lines);

  // The first table, in file order, of exactly that code and format; null when none.
  TPCDTable *GetTable(const QString &Code, const QString &FormatNo) const;

  const QString &RevisionNo() const { return FRevisionNo; }
  bool TestingVersion() const { return FTestingVersion; }
  const QString &RevisionLine() const { return FRevisionLine; }
  const QStringList &PcdFile() const { return FPcdFile; }
  const QStringList &StartLines() const { return FStartLines; }
  const std::vector<std::unique_ptr<TPCDTable>> &Tables() const { return FTables; }
  // Zero until a revision line is read.
  TDateTime RevisionDate() const { return FRevisionDate; }
  const QString &URL_Result() const { return FURL_Result; }
  bool URL_ResultOK() const { return FURL_ResultOK; }

private:
  void ReadRevisionLine(const QString &Line);

  QString FRevisionNo;
  bool FTestingVersion = false;
  QString FRevisionLine;
  QStringList FPcdFile;
  QStringList FStartLines;
  std::vector<std::unique_ptr<TPCDTable>> FTables;
  TDateTime FRevisionDate = 0;
  QString FURL_Result;
  bool FURL_ResultOK = false;
};
