#pragma once
// Report pages written to PDF and read back: one section drawn on a page of its own, the text
// and glyph boxes of each page, and the pages rendered as pictures for looking at, with a check
// that no ink runs off the paper or into its edges.

#include "PrintTestSupport.h"
#include "TestSupport.h"
#include "uDelphiFormat.h"
#include "uPrintOutput.h"
#include "uPrinting.h"

#include <QDir>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPdfWriter>
#include <QStringList>
#include <functional>

namespace reportpdf {

// A portrait A4 PDF page at the report resolution on which Draw draws as a page call (page 2,
// so no first-page items); false when the file cannot be written.
inline bool DrawSectionPdf(const QString &File, const std::function<void()> &Draw) {
  QPdfWriter writer(File);
  ConfigureReportPdfWriter(writer);
  QPainter painter;
  if (!painter.begin(&writer))
    return false;
  BeginPrintPage(&painter, 2, ReportPdfResolution, ReportPdfResolution);
  TPrintState &s = PrintState();
  s.PrintX = LeftMarginInches(false);
  s.ColumnX(1) = s.PrintX;
  s.PrintY = GetHeaderBottom(false);
  Draw();
  return painter.end();
}

inline QStringList PageTexts(QPdfDocument &Pdf) {
  QStringList pages;
  for (int page = 0; page < Pdf.pageCount(); ++page)
    pages << Pdf.getAllText(page).text();
  return pages;
}

// The glyph boxes of the first occurrence of Text on Page at or after From [pt].
inline QRectF TextBox(QPdfDocument &Pdf, int Page, const QString &Text, qsizetype From = 0) {
  const qsizetype at = Pdf.getAllText(Page).text().indexOf(Text, From);
  EXPECT_GE(at, 0) << qPrintable(Text);
  if (at < 0)
    return {};
  return Pdf.getSelectionAtIndex(Page, int(at), int(Text.size())).boundingRectangle();
}

// Renders every page at 100 px per inch into the screenshot folder as "<Name> <page>.png" and
// checks that the ink keeps Edge pixels (a quarter inch by default) off every side.
inline void ExpectPagesOnPaper(QPdfDocument &Pdf, const QString &Name, int Edge = 25) {
  const QString shots = vuvtest::ScreenshotDir();
  for (int page = 0; page < Pdf.pageCount(); ++page) {
    SCOPED_TRACE(page + 1);
    const QImage image = Pdf.render(page, (Pdf.pagePointSize(page) * 100 / 72).toSize());
    ASSERT_FALSE(image.isNull());
    if (!shots.isEmpty())
      image.save(QDir(shots).filePath(Format("%s %d.png", Name, page + 1)));
    const QRect ink = printtest::InkBounds(image);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), Edge);
    EXPECT_GE(ink.top(), Edge);
    EXPECT_LE(ink.right(), image.width() - Edge);
    EXPECT_LE(ink.bottom(), image.height() - Edge);
  }
}

} // namespace reportpdf
