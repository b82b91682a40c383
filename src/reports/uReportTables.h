#pragma once
// The private in-memory SQLite tables of a SAP report data module. Each instance opens its own
// uniquely named connection, so two modules (or two windows' instances of one) never share
// rows; closing the connection drops every row, which is how Recreate starts afresh.
//
// SQL is built from the fixed table and column names of the definitions only; every value is
// a bound named parameter, so no text of a reply or a dwelling reaches SQL as code.
//
// GUI thread only, like the modules that own it.

#include "uBandReport.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

class QSqlQuery;
struct CompanyDetailsForPrintRecord;

// A database step of a report module failed (it cannot be opened, a statement is refused).
class EReportTables : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

struct TReportColumnDef {
  const char *Name;
  const char *Type; // "VARCHAR[255]" and the like
};

// A table: "ID integer NOT NULL" first (its primary key), then Columns in order.
struct TReportTableDef {
  const char *Name;
  std::vector<TReportColumnDef> Columns;
};

inline constexpr const char *ReportText255 = "VARCHAR[255]";

// "create table if not exists <name> (ID integer NOT NULL, <columns>, PRIMARY KEY (ID));"
QString ReportCreateStatement(const TReportTableDef &Table);
// "INSERT OR REPLACE INTO <name> VALUES (:ID, :<column>, ...)": one named parameter a column.
QString ReportInsertStatement(const TReportTableDef &Table);

class TReportTables {
public:
  // Opens the connection "<Prefix>_<n>" and makes the tables. The definitions must outlive
  // the instance.
  TReportTables(const QString &Prefix, std::vector<const TReportTableDef *> Tables);
  ~TReportTables();
  TReportTables(const TReportTables &) = delete;
  TReportTables &operator=(const TReportTables &) = delete;

  QSqlDatabase Database() const;
  const QString &ConnectionName() const { return FConnectionName; }

  // Closes and reopens the connection, then drops and makes every table.
  void Recreate();
  void Exec(const QString &Sql);
  // The prepared statement of Sql, kept until the tables are made again.
  QSqlQuery &Statement(const QString &Sql);
  void DeleteRows(const TReportTableDef &Table);
  // One row, "INSERT OR REPLACE"; missing values are empty texts.
  void InsertRow(const TReportTableDef &Table, int Id, const QStringList &Values);
  void BeginTransaction();
  void Commit();
  // Every table as the band printer reads it ("Select * from <table>").
  TReportData ReportData() const;

private:
  QString FConnectionName;
  std::vector<const TReportTableDef *> FTables;
  std::vector<std::pair<QString, std::unique_ptr<QSqlQuery>>> FStatements;
};

// The address lines a company-details set prints under its name: address, address 2, town,
// "Tel: %s" and "Email: %s", each only when not empty, padded with empty lines to five.
QStringList ReportCompanyAddressLines(const CompanyDetailsForPrintRecord &Set);
