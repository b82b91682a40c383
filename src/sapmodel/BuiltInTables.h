#pragma once
// Reader of the reference tables compiled into the program: text files of data/ built in as Qt
// resources under ":/tables/" (listed in the libraries' CMakeLists.txt). One record a line,
// fields separated by "|"; lines starting with "//" and blank lines are skipped. Each table is
// read once, on first use, by the code that owns it.
//
// A table is part of the build, not something a user installs: a line that does not read (a
// wrong number of fields, a number that does not parse, a count that is not the one the code
// expects) is a fault of the build. The reader then raises std::runtime_error naming the file
// and the line; it never fills a 0 in place of a value.

#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <vector>

struct TBuiltInTableLine {
  int Number = 0; // line number in the file, from 1
  QStringList Fields;
};

class TBuiltInTable {
public:
  // Reads ":/tables/<FileName>"; every record must have FieldCount fields and, when Rows is
  // not -1, there must be exactly Rows records.
  static TBuiltInTable Read(const QString &FileName, int FieldCount, int Rows = -1);
  // The same rules over text held in memory (FileName only names it in messages).
  static TBuiltInTable FromText(const QString &FileName, const QString &Text, int FieldCount,
                                int Rows = -1);

  const QString &FileName() const { return FFileName; }
  const std::vector<TBuiltInTableLine> &Lines() const { return FLines; }
  int Count() const { return int(FLines.size()); }

  // Field Field (from 0) of record Record (from 0), read strictly: a real or whole number with
  // "." as decimal point and no blanks; a whole number within [Min, Max]; a flag "0" or "1".
  double Real(int Record, int Field) const;
  int Integer(int Record, int Field, int Min, int Max) const;
  bool Flag(int Record, int Field) const;
  const QString &Text(int Record, int Field) const;
  // A field that names the record's source: raises when it is empty.
  const QString &Source(int Record, int Field) const;

  // Raises the reader's error for a record, for checks of the table's owner (row order, keys).
  [[noreturn]] void Fault(int Record, const QString &What) const;

private:
  QString FFileName;
  std::vector<TBuiltInTableLine> FLines;
};

// The file names under ":/tables/", sorted.
QStringList BuiltInTableFileNames();

// A table of N rows kept where an array of them was: indexed, sized and walked like the array,
// read by its loader on first use (the loader keeps the rows in a function-local static). It is
// constant-initialised, so it may be used by other static objects in any order.
template <typename Row, std::size_t N> class TBuiltInRows {
public:
  using TLoader = const std::array<Row, N> &(*)();
  constexpr explicit TBuiltInRows(TLoader Loader) : FLoader(Loader) {}

  const std::array<Row, N> &Rows() const { return FLoader(); }
  const Row &operator[](std::size_t i) const { return FLoader()[i]; }
  const Row &at(std::size_t i) const { return FLoader().at(i); }
  const Row &front() const { return FLoader().front(); }
  const Row &back() const { return FLoader().back(); }
  static constexpr std::size_t size() { return N; }
  auto begin() const { return FLoader().begin(); }
  auto end() const { return FLoader().end(); }

private:
  TLoader FLoader;
};
