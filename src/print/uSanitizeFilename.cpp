#include "uSanitizeFilename.h"

#include <QStringList>

namespace {

// The longest file name component: 255 UTF-16 units on Windows, 255 bytes on most others.
constexpr int MaxNameLength = 255;

bool IsBlankOrDot(QChar c) {
  return c == QLatin1Char(' ') || c == QLatin1Char('.');
}

// Cuts to MaxNameLength characters and UTF-8 bytes without splitting a surrogate pair.
QString CutToLength(const QString &Name) {
  int end = 0;
  int bytes = 0;
  while (end < Name.size()) {
    const bool pair =
        Name[end].isHighSurrogate() && end + 1 < Name.size() && Name[end + 1].isLowSurrogate();
    const int units = pair ? 2 : 1;
    const int size = static_cast<int>(Name.mid(end, units).toUtf8().size());
    if (end + units > MaxNameLength || bytes + size > MaxNameLength)
      break;
    end += units;
    bytes += size;
  }
  return Name.left(end);
}

} // namespace

bool IsReservedDeviceName(const QString &Name) {
  QString base = Name.section(QLatin1Char('.'), 0, 0);
  while (!base.isEmpty() && base.back() == QLatin1Char(' '))
    base.chop(1);
  base = base.toUpper();
  static const QStringList plain = {"CON", "PRN", "AUX", "NUL"};
  if (plain.contains(base))
    return true;
  if (base.size() == 4 &&
      (base.startsWith(QLatin1String("COM")) || base.startsWith(QLatin1String("LPT")))) {
    const QChar d = base[3];
    return (d >= QLatin1Char('0') && d <= QLatin1Char('9')) || d == QChar(0x00B9) ||
           d == QChar(0x00B2) || d == QChar(0x00B3);
  }
  return false;
}

QString SanitizeFilename(const QString &Text) {
  QString name = Text;
  for (QChar &c : name) {
    if (QStringLiteral("\"*/:<>?\\|").contains(c) || c.unicode() < 32)
      c = QLatin1Char('_');
  }
  // Only blanks are left to trim: every other control character is already "_".
  while (name.startsWith(QLatin1Char(' ')))
    name.remove(0, 1);
  while (name.endsWith(QLatin1Char(' ')))
    name.chop(1);
  while (name.startsWith(QLatin1Char('.')))
    name.remove(0, 1);
  while (name.endsWith(QLatin1Char('.')))
    name.chop(1);
  name.replace(QLatin1String("__"), QLatin1String("_"));
  if (name.isEmpty())
    name = QStringLiteral("unnamed");
  if (name.size() > MaxNameLength || name.toUtf8().size() > MaxNameLength) {
    name = CutToLength(name);
    // Windows drops trailing blanks and dots, so the file would not get the name proposed.
    while (!name.isEmpty() && IsBlankOrDot(name.back()))
      name.chop(1);
    if (name.isEmpty())
      name = QStringLiteral("unnamed");
  }
  // A dwelling called "Con" must still give a file.
  if (IsReservedDeviceName(name))
    name.prepend(QLatin1Char('_'));
  if (name.size() > MaxNameLength)
    name = CutToLength(name);
  return name;
}
