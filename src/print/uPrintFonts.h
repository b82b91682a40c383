#pragma once
// The one place where the fonts the reports name are mapped to fonts this machine has. A named
// font that is installed is used as it is; otherwise Qt is told to substitute the metric-
// compatible or nearest family. Installed once per process.

#include <QString>
#include <QStringList>

void InstallPrintFontSubstitutions();
// The families tried, in order, for a report font name that may be missing.
QStringList PrintFontSubstitutes(const QString &Family);
