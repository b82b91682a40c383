#include "uPrintFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <mutex>

namespace {

struct TSubstitution {
  const char *Family;
  const char *Substitutes; // ';'-separated, nearest first
};

// Metric-compatible families first (same advance widths), then what a bare Linux has.
constexpr TSubstitution Substitutions[] = {
    {"Arial", "Liberation Sans;Arimo;Helvetica;Nimbus Sans;DejaVu Sans"},
    {"Arial Narrow", "Liberation Sans Narrow;Nimbus Sans Narrow;Arial;DejaVu Sans Condensed;"
                     "DejaVu Sans"},
    {"Times New Roman", "Liberation Serif;Tinos;Times;Nimbus Roman;DejaVu Serif"},
    // The worksheets' blank-padded columns need a fixed pitch as much as the metrics.
    {"Courier New", "Liberation Mono;Cousine;Courier Prime;Nimbus Mono PS;DejaVu Sans Mono"},
    {"Segoe UI", "Noto Sans;Open Sans;DejaVu Sans"},
};

} // namespace

QStringList PrintFontSubstitutes(const QString &Family) {
  for (const auto &s : Substitutions)
    if (Family.compare(QLatin1String(s.Family), Qt::CaseInsensitive) == 0)
      return QString::fromLatin1(s.Substitutes).split(QLatin1Char(';'));
  return {};
}

void InstallPrintFontSubstitutions() {
  static std::once_flag once;
  std::call_once(once, [] {
    const QStringList installed = QFontDatabase::families();
    for (const auto &s : Substitutions) {
      const QString family = QString::fromLatin1(s.Family);
      if (installed.contains(family, Qt::CaseInsensitive))
        continue;
      QFont::insertSubstitutions(family, PrintFontSubstitutes(family));
    }
  });
}
