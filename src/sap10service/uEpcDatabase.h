#pragma once
// The local EPC database: one SQLite file per lodgement selection (live, development, training;
// named by TQelFilenames), holding the table "EPCs" with one record per lodgement attempt: the
// property address, the certificate figures, the report reference number (RRN), the XML lodged
// and the outcome of the upload.
//
// Every TEpcDatabase opens the file of the selection in force when it is made (or the file it is
// given), makes the file and its table when missing, and closes it when freed; so switching the
// selection makes the next use open the other file, and a development lodgement never lands in
// the live file. EPC_ID is numbered and DateAdded filled (UTC) by the database.
//
// Columns are written by name through bound parameters; a name that is not a column of the table
// raises, so no text from outside can reach the SQL. Statuses: 1 created, 11 lodged, 12 upload
// failed (older records may hold others).

#include "Sap_Var.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <stdexcept>
#include <vector>

class TSAP_10_Dwelling;

class EEpcDatabase : public std::runtime_error {
public:
  explicit EEpcDatabase(const QString &Message) : std::runtime_error(Message.toStdString()) {}
  QString Message() const { return QString::fromUtf8(what()); }
};

inline constexpr int EpcStatusCreated = 1;
inline constexpr int EpcStatusLodged = 11;
inline constexpr int EpcStatusUploadFailed = 12;

// Column name and value, in the order they are written.
using TEpcColumnValues = QList<QPair<QString, QVariant>>;

// Null-safe readers of one field.
int EpcFieldInteger(const QVariant &Value);  // null: 0
bool EpcFieldYesNo(const QVariant &Value);   // null: false; -1 or "True": true
double EpcFieldReal(const QVariant &Value);  // null: 0.0
QString EpcFieldText(const QVariant &Value); // null: ""

// One line of the EPC manager's list.
struct TEpcListRow {
  int EPC_ID = 0;
  QString DateAdded; // local time, "dd/MM/yyyy hh:mm:ss"
  int Status = 0;
  QString Add1;
  QString PostCode;
};

class TEpcDatabase {
public:
  // The file of the current selection (TQelFilenames::EPCDatabaseFileName()).
  TEpcDatabase();
  explicit TEpcDatabase(const QString &FileName);
  ~TEpcDatabase();
  TEpcDatabase(const TEpcDatabase &) = delete;
  TEpcDatabase &operator=(const TEpcDatabase &) = delete;

  const QString &FileName() const { return FFileName; }
  // Every column of "EPCs", in table order.
  static const QStringList &ColumnNames();

  // Appends a record and returns its EPC_ID.
  int AppendRecord(const TEpcColumnValues &Values);
  // Raises EEpcDatabase when there is no record EpcId.
  void UpdateRecord(int EpcId, const TEpcColumnValues &Values);
  // False when there was no such record.
  bool DeleteRecord(int EpcId);
  bool RecordExists(int EpcId);
  // One column of a record; raises when the record or the column is not there.
  QVariant Field(int EpcId, const QString &Column);
  int RecordCount();
  // Newest (highest EPC_ID) first.
  std::vector<TEpcListRow> ListRecords();

  // Copies the address, certificate columns and RRN of record EpcId into Record; fields without
  // a column keep their values. Raises EEpcDatabase when there is no such record.
  void LoadEPCRecord(int EpcId, EPCRecord &Record);

private:
  void Open();
  void Exec(class QSqlQuery &Query, const QString &What);
  static void CheckColumn(const QString &Column);
  // The column as a result of a SELECT: NULL when the file's table lacks it (SQLite would read
  // an unknown quoted name as a text).
  QString Selected(const QString &Column) const;

  QString FFileName;
  QString FConnectionName;
  QSqlDatabase FDb;
  QStringList FColumnsOnDisk;
};

// The values of the certificate columns for the dwelling being lodged (status 1, address,
// feature table, figures, heating and RRN), for appending or updating a record.
TEpcColumnValues EPCRecordColumns(const TSAP_10_Dwelling &Dwelling);

// Compacts DatabaseFile through ScratchFile: a stale scratch file is removed first, the
// database is copied compacted into the scratch file (VACUUM INTO), and only then the copy
// replaces the database in one rename. False with Error set when any step failed; the database
// file is then as it was.
bool CompactEPCDatabase(const QString &DatabaseFile, const QString &ScratchFile, QString &Error);

// The assessor's prefix, first name, last name and suffix joined with single blanks.
QString GetAssessorFullName();
