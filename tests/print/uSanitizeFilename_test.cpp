#include "uSanitizeFilename.h"

#include <gtest/gtest.h>

namespace {

struct TNameCase {
  const char *Description;
  QString Text;
  QString Expected;
};

TEST(SanitizeFilename, Cases) {
  const TNameCase cases[] = {
      {"only dots", "....", "unnamed"},
      {"only blanks", "    ", "unnamed"},
      {"empty", "", "unnamed"},
      {"dots between blanks lose the outer ones", ". . .", " . "},
      {"one colon", "a:b", "a_b"},
      {"two colons merge", "a::b", "a_b"},
      {"three colons give two", "a:::b", "a__b"},
      {"four underscores give two", "a____b", "a__b"},
      {"blank after a leading dot stays", ". a", " a"},
      {"blanks trimmed before dots", "  .name.  ", "name"},
      {"every unsafe character", "a\"b*c/d:e<f>g?h\\i|j", "a_b_c_d_e_f_g_h_i_j"},
      {"control characters", QString("a") + QChar(1) + "b" + QChar(31) + "c", "a_b_c"},
      {"tab inside", "a\tb", "a_b"},
      {"characters from 127 up pass", QString::fromUtf8("Tŷ Gwyn \u00e9\u007f"),
       QString::fromUtf8("Tŷ Gwyn \u00e9\u007f")},
      {"plain name", "Project - Wall 1.pdf", "Project - Wall 1.pdf"},
      // Windows device names cannot be files in any folder.
      {"device name", "Con", "_Con"},
      {"device name with extension", "nul.pdf", "_nul.pdf"},
      {"device name with blank before the dot", "AUX .pdf", "_AUX .pdf"},
      {"serial port", "COM1", "_COM1"},
      {"printer port", "lpt9.txt", "_lpt9.txt"},
      {"device name inside a longer name", "Con - Wall.pdf", "Con - Wall.pdf"},
      {"not a device name", "COM10", "COM10"},
      {"console after cleaning", ".CON.", "_CON"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(SanitizeFilename(c.Text), c.Expected) << c.Description;
}

TEST(SanitizeFilename, LongNamesKeepTheirFirst255Characters) {
  const QString name = QString(290, QLatin1Char('a')) + QStringLiteral(".pdf");
  const QString safe = SanitizeFilename(name);
  EXPECT_EQ(safe, QString(255, QLatin1Char('a'))); // the extension is lost
  EXPECT_EQ(SanitizeFilename(QString(255, QLatin1Char('b'))), QString(255, QLatin1Char('b')));
}

TEST(SanitizeFilename, LongNamesFitTheFileSystemInBytesToo) {
  // Two bytes each in UTF-8: the file systems of Linux and macOS count bytes.
  const QString welsh = QString(200, QChar(0x0175));
  const QString safe = SanitizeFilename(welsh);
  EXPECT_LE(safe.toUtf8().size(), 255);
  EXPECT_EQ(safe, QString(127, QChar(0x0175)));
  // A character outside the basic plane is never cut in half.
  QString emoji;
  for (int i = 0; i < 100; ++i)
    emoji += QString::fromUcs4(U"\U0001F3E0");
  const QString cut = SanitizeFilename(emoji);
  EXPECT_LE(cut.toUtf8().size(), 255);
  EXPECT_FALSE(cut.back().isHighSurrogate());
  EXPECT_EQ(cut.size() % 2, 0);
}

TEST(SanitizeFilename, CutNeverEndsInBlankOrDot) {
  const QString name = QString(254, QLatin1Char('c')) + QStringLiteral(". tail");
  EXPECT_EQ(SanitizeFilename(name), QString(254, QLatin1Char('c')));
}

} // namespace
