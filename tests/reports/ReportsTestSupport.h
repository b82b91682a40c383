#pragma once
// What the report module tests share: a throw-away home with the application singleton (which
// holds the current SAP 10 dwelling the modules read), a recording prompt service, fresh
// identity sets, the worksheet JSON fixtures and a PDF read back through QtPdf.

#include "TestSupport.h"
#include "uCompanyDetails.h"
#include "uIniFile.h"
#include "uJsonParse.h"
#include "uPlatformFolders.h"
#include "uPrinting.h"
#include "uPromptService.h"
#include "uQEL_SAP10.h"
#include "uQelSingle.h"
#include "uSingle.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace reportstest {

inline QString FixturePath(const QString &Name) {
  return vuvtest::TestsDir() + QStringLiteral("/reports/fixtures/") + Name;
}

inline QString ReadFixture(const QString &Name) {
  QFile f(FixturePath(Name));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(f.fileName());
  return QString::fromUtf8(f.readAll());
}

// The whole text of a PDF, page by page, read back through QtPdf.
struct TPdfText {
  int Pages = 0;
  QStringList PageText;
  QString All() const { return PageText.join(QLatin1Char('\n')); }
};

inline TPdfText ReadPdf(const QByteArray &Bytes) {
  TPdfText t;
  QByteArray copy = Bytes;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  QPdfDocument pdf;
  pdf.load(&buffer);
  if (pdf.status() != QPdfDocument::Status::Ready)
    return t;
  t.Pages = pdf.pageCount();
  for (int p = 0; p < t.Pages; ++p)
    t.PageText << pdf.getAllText(p).text();
  return t;
}

inline TPdfText ReadPdfFile(const QString &File) {
  QFile f(File);
  if (!f.open(QIODevice::ReadOnly))
    return {};
  return ReadPdf(f.readAll());
}

// Each page of a PDF rendered on white at Dpi and saved as "<Prefix>_<n>.png" in the
// screenshot folder; the number of pages saved.
inline int SavePdfPagesAsPng(const QByteArray &Bytes, const QString &Prefix, int Dpi = 110) {
  QByteArray copy = Bytes;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  QPdfDocument doc;
  doc.load(&buffer);
  for (int p = 0; p < doc.pageCount(); ++p) {
    const QSizeF points = doc.pagePointSize(p);
    const QSize size(int(points.width() / 72 * Dpi), int(points.height() / 72 * Dpi));
    QImage page(size, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.drawImage(0, 0, doc.render(p, size));
    painter.end();
    page.save(vuvtest::ScreenshotDir() + QStringLiteral("/%1_%2.png").arg(Prefix).arg(p + 1));
  }
  return doc.pageCount();
}

// Every run of white space as one blank (PDF text breaks lines where the page does).
inline QString Normalized(const QString &Text) {
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  QString t = Text;
  return t.replace(blanks, QStringLiteral(" "));
}

// Occurrences of Text in the PDF text with every run of white space read as one blank.
inline int Occurrences(const QString &Haystack, const QString &Text) {
  return int(Normalized(Haystack).count(Normalized(Text)));
}

// The 20 identity sets, the default disclaimers and the chosen set as a fresh program has them.
inline void ResetIdentities() {
  for (int n = 1; n <= CompanyDetailsSetCount; ++n) {
    CompanyDetailsForPrintRecord r;
    r.CompanyName = QStringLiteral("Blank %1").arg(n - 1);
    CompanyDetailsArray()[n] = r;
  }
  DefaultSAPDisclaimer().clear();
  DefaultUvalueDisclaimer().clear();
  CompanyDetailsIndex() = 1;
}

class TReportsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(FRoot.isValid());
    FinalizeSingletons();
    for (auto f : {TPlatformFolder::CommonAppData, TPlatformFolder::UserAppData,
                   TPlatformFolder::Documents, TPlatformFolder::Temp})
      SetPlatformFolderOverride(f, FRoot.filePath(QString::number(int(f))));
    TRegistryIniFile::SetStorageFolderOverride(FRoot.filePath(QStringLiteral("registry")));
    TQelSingle::SetSubsystemHooks({});
    TQelSingle::SetStartupCheckHook([](TQelSingle &) {});
    FQel = std::make_unique<TSingletonRef<TQelSingle>>();
    SetPromptService(&FPrompts);
    ResetIdentities();
    ResetPrintState();
  }
  void TearDown() override {
    (*FQel)->QelSAP10()->SetCurrent_SAP_10_Dwelling(nullptr);
    SetPromptService(nullptr);
    FQel.reset();
    FinalizeSingletons();
    TQelSingle::SetStartupCheckHook({});
    TRegistryIniFile::SetStorageFolderOverride(QString());
    for (auto f : {TPlatformFolder::CommonAppData, TPlatformFolder::UserAppData,
                   TPlatformFolder::Documents, TPlatformFolder::Temp})
      SetPlatformFolderOverride(f, QString());
    ResetIdentities();
  }
  void SetCurrentDwelling(TSAP_10_Dwelling *Dwelling) {
    (*FQel)->QelSAP10()->SetCurrent_SAP_10_Dwelling(Dwelling);
  }
  QString Path(const QString &Name) const { return FRoot.filePath(Name); }

  QTemporaryDir FRoot;
  std::unique_ptr<TSingletonRef<TQelSingle>> FQel;
  TRecordingPromptService FPrompts;
};

} // namespace reportstest
