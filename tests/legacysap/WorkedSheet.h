#pragma once
// A hand-worked sheet of tests/legacysap/fixtures: one line per value, "key value tolerance
// working", with # comments and blank lines between.

#include "TestSupport.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <vector>

namespace workedsheet {

struct TSheetLine {
  QString Key;
  double Value = 0;
  double Tolerance = 0;
  QString Working;
};

// The lines of fixtures/<Name>; empty when the file is not there.
inline std::vector<TSheetLine> ReadWorkedSheet(const QString &Name) {
  std::vector<TSheetLine> sheet;
  QFile f(vuvtest::TestsDir() + QStringLiteral("/legacysap/fixtures/") + Name);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
    return sheet;
  while (!f.atEnd()) {
    const QString line = QString::fromUtf8(f.readLine()).trimmed();
    if (line.startsWith(u'#') || line.isEmpty())
      continue;
    const QStringList parts = line.split(u' ');
    if (parts.size() >= 4)
      sheet.push_back({parts[0], parts[1].toDouble(), parts[2].toDouble(), line.section(u' ', 3)});
  }
  return sheet;
}

} // namespace workedsheet
