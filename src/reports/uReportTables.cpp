/*
 * Keeps report rows in an in-memory SQLite database, private to each object, and hands them out as
 * texts for the report layouts. The table definitions drive everything: the create and insert
 * statements are built from them, and ReportData reads the tables back in the same order. The
 * definitions are held by pointer and must outlive the object. Rows go in through InsertRow, which
 * reuses prepared statements; Recreate drops those statements and all rows. Database errors in
 * statements are raised as EReportTables.
 */
#include "uReportTables.h"

#include "uCompanyDetails.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>

namespace {

// Gives each object its own connection name, since adding a Qt connection under a name in use
// replaces the old one.
std::atomic<int> gConnectionNumber{0};

} // namespace

QString ReportCreateStatement(const TReportTableDef &T) {
  QString columns;
  // A column Area of type real adds ", Area real" after the ID column.
  for (const TReportColumnDef &c : T.Columns)
    columns += QStringLiteral(", %1 %2").arg(QLatin1String(c.Name), QLatin1String(c.Type));
  return QStringLiteral("create table if not exists %1 (ID integer NOT NULL%2, PRIMARY KEY (ID));")
      .arg(QLatin1String(T.Name), columns);
}

// Binds by name but fills the table by position, ID first and then the definition's columns, the
// order ReportCreateStatement uses. A row with an ID already present is replaced.
QString ReportInsertStatement(const TReportTableDef &T) {
  QStringList params;
  for (const TReportColumnDef &c : T.Columns)
    params << QLatin1Char(':') + QLatin1String(c.Name);
  return QStringLiteral("INSERT OR REPLACE INTO %1 VALUES (:ID, %2)")
      .arg(QLatin1String(T.Name), params.join(QLatin1Char(',')));
}

TReportTables::TReportTables(const QString &Prefix, std::vector<const TReportTableDef *> Tables)
    : FTables(std::move(Tables)) {
  FConnectionName = QStringLiteral("%1_%2").arg(Prefix).arg(++gConnectionNumber);
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FConnectionName);
  db.setDatabaseName(QStringLiteral(":memory:"));
  if (!db.open())
    throw EReportTables(QStringLiteral("The report tables cannot be made: %1")
                            .arg(db.lastError().text())
                            .toStdString());
  Recreate();
}

TReportTables::~TReportTables() {
  // Prepared queries refer to the connection and must go before it is closed and removed.
  FStatements.clear();
  {
    // The inner block ends the life of this handle before removeDatabase, which expects no handle
    // to be in use.
    QSqlDatabase db = QSqlDatabase::database(FConnectionName, false);
    db.close();
  }
  QSqlDatabase::removeDatabase(FConnectionName);
}

QSqlDatabase TReportTables::Database() const {
  return QSqlDatabase::database(FConnectionName, false);
}

void TReportTables::Recreate() {
  // Closing an in-memory database discards its contents, so statements prepared on it are dropped
  // first.
  FStatements.clear();
  QSqlDatabase db = Database();
  db.close();
  if (!db.open())
    throw EReportTables(db.lastError().text().toStdString());
  for (const TReportTableDef *t : FTables) {
    Exec(QStringLiteral("drop table if exists %1 ;").arg(QLatin1String(t->Name)));
    Exec(ReportCreateStatement(*t));
  }
}

void TReportTables::Exec(const QString &Sql) {
  QSqlQuery q(Database());
  if (!q.exec(Sql))
    throw EReportTables(q.lastError().text().toStdString());
}

// Returns the query prepared earlier for the same text, or prepares and keeps a new one. The
// reference stays valid as the list grows, because queries are held by pointer, but not past
// Recreate.
QSqlQuery &TReportTables::Statement(const QString &Sql) {
  for (auto &[text, query] : FStatements)
    if (text == Sql)
      return *query;
  auto query = std::make_unique<QSqlQuery>(Database());
  if (!query->prepare(Sql))
    throw EReportTables(query->lastError().text().toStdString());
  FStatements.emplace_back(Sql, std::move(query));
  return *FStatements.back().second;
}

void TReportTables::DeleteRows(const TReportTableDef &Table) {
  Exec(QStringLiteral("delete from %1 ;").arg(QLatin1String(Table.Name)));
}

void TReportTables::InsertRow(const TReportTableDef &T, int Id, const QStringList &Values) {
  QSqlQuery &q = Statement(ReportInsertStatement(T));
  q.bindValue(QStringLiteral(":ID"), Id);
  // Values follow the order of the columns, without the ID. Missing ones at the end are bound as a
  // null string, and surplus ones are ignored.
  for (std::size_t i = 0; i < T.Columns.size(); ++i)
    q.bindValue(QLatin1Char(':') + QLatin1String(T.Columns[i].Name),
                int(i) < Values.size() ? Values[int(i)] : QString());
  if (!q.exec())
    throw EReportTables(q.lastError().text().toStdString());
}

void TReportTables::BeginTransaction() {
  Database().transaction();
}

void TReportTables::Commit() {
  Database().commit();
}

TReportData TReportTables::ReportData() const {
  TReportData data;
  for (const TReportTableDef *t : FTables) {
    TReportDataset set;
    set.Name = QLatin1String(t->Name);
    QSqlQuery q(Database());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("Select * from %1").arg(set.Name)))
      throw EReportTables(q.lastError().text().toStdString());
    const QSqlRecord record = q.record();
    // Column names come from the query result, so the ID column is part of the dataset too.
    for (int c = 0; c < record.count(); ++c)
      set.Columns << record.fieldName(c);
    while (q.next()) {
      QStringList row;
      row.reserve(record.count());
      // Every value becomes text here; a NULL reads back as an empty string.
      for (int c = 0; c < record.count(); ++c)
        row << q.value(c).toString();
      set.Rows.push_back(std::move(row));
    }
    data.Datasets.push_back(std::move(set));
  }
  return data;
}

// Empty entries are left out and the rest move up, then blanks fill the list to five. With only an
// address, a town and a number the result is those three lines and two blanks.
QStringList ReportCompanyAddressLines(const CompanyDetailsForPrintRecord &Set) {
  QStringList lines;
  for (const QString &line :
       {Set.CompanyAddress, Set.CompanyAddress2, Set.CompanyTown,
        Set.CompanyNumbers.isEmpty() ? QString()
                                     : QStringLiteral("Tel: %1").arg(Set.CompanyNumbers),
        Set.zCompanyemail.isEmpty() ? QString()
                                    : QStringLiteral("Email: %1").arg(Set.zCompanyemail)})
    if (!line.isEmpty())
      lines << line;
  while (lines.size() < 5)
    lines << QString();
  return lines;
}
