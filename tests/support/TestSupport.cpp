/*
 * Folder paths for the tests are worked out afresh at each call, some from an environment variable
 * with a compiled-in default, and case descriptions are turned into test names.
 */
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <cctype>

namespace vuvtest {

namespace {
QString FromEnvOr(const char *name, const char *fallback) {
  // A variable that is set but empty counts as unset.
  const QByteArray v = qgetenv(name);
  return QDir::cleanPath(v.isEmpty() ? QString::fromUtf8(fallback) : QString::fromLocal8Bit(v));
}
} // namespace

QString SharedDir() {
  const QString d = FromEnvOr("VUV_SHARED_DIR", VUV_SHARED_DIR_DEFAULT);
  return QFileInfo(d).isDir() ? d : QString();
}

QString DataDir() {
  return FromEnvOr("VUV_DATA_DIR", VUV_DATA_DIR_DEFAULT);
}

QString TestsDir() {
  return QDir::cleanPath(QStringLiteral(VUV_TESTS_DIR));
}

QString ScreenshotDir() {
  const QString d = FromEnvOr("VUV_SCREENSHOT_DIR", VUV_SCREENSHOT_DIR_DEFAULT);
  QDir().mkpath(d);
  return d;
}

} // namespace vuvtest

std::string ReadableTestName(std::size_t Index, const char *Description) {
  std::string name = std::to_string(Index) + "_";
  bool upper = true;
  for (const char *c = Description; c && *c; ++c) {
    const unsigned char ch = static_cast<unsigned char>(*c);
    if (std::isalnum(ch)) {
      // Only the first character after a break is raised: index 3 with "roof U-value" gives
      // "3_RoofUValue".
      name += upper ? char(std::toupper(ch)) : char(ch);
      upper = false;
    } else {
      upper = true;
    }
    // Stops at 61 characters, prefix included; the leading index keeps shortened names apart.
    if (name.size() > 60)
      break;
  }
  return name;
}
