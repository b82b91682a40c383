#pragma once
// Helpers shared by the test programs: where the reference data and fixtures are.

#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

// Readable QString values in failure messages.
inline void PrintTo(const QString &s, std::ostream *os) {
  *os << '"' << s.toStdString() << '"';
}

namespace vuvtest {

// Folder of the public reference data (anchors/, data/); empty when it is absent.
QString SharedDir();
// The repository's own data/ folder (installed tables authored here).
QString DataDir();
// The tests/ folder (fixtures live beside the tests that use them).
QString TestsDir();
// Where GUI tests put their screenshots: a folder of the build, never the working folder.
QString ScreenshotDir();

} // namespace vuvtest

// A test-case name made of a case's description (letters and digits, words joined), numbered
// so that two alike descriptions stay apart: "3_BridgeFlag0001FollowsTheMaterial".
std::string ReadableTestName(std::size_t Index, const char *Description);

// Skips the current test with a clear message when a reference file or folder is absent.
#define VUV_REQUIRE_SHARED(relPath)                                                                \
  do {                                                                                             \
    const QString vuvPath_ = vuvtest::SharedDir() + "/" + QStringLiteral(relPath);                 \
    if (vuvtest::SharedDir().isEmpty() || !QFileInfo::exists(vuvPath_))                            \
      GTEST_SKIP() << "reference data not found: " << qPrintable(vuvPath_);                        \
  } while (0)
