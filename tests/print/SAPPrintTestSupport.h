#pragma once
// What the SAP print tests share: the application's SAP 10 state in a throw-away home, the print
// context the tests hand the dispatcher (no dwelling is made the application's current one),
// dwellings of the older SAP versions of a given version, a calculation result record like the
// one the calculation-service module registers, a fake section driver that answers from a table,
// and a PDF written page by page through the dispatcher.

#include "PrintTestSupport.h"
#include "TestHomeFolders.h"
#include "TestSupport.h"
#include "uBuilding.h"
#include "uCertificate.h"
#include "uDelphiFormat.h"
#include "uPrintOutput.h"
#include "uPrintReport.h"
#include "uPromptService.h"
#include "uQEL_SAP10.h"
#include "uQelSingle.h"
#include "uSAPPrintContext.h"
#include "uSAPPrintOptions.h"
#include "uSAPPrintRun.h"
#include "uSAPRowKeys.h"
#include "uSingle.h"
#include "uUvalueAndSAPProject.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPicture>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <set>
#include <vector>

// The result record of the calculation-service module, as the group reads it.
class TCalcItem {
public:
  TCalcItemResults Results;
};

namespace saptest {

// A SAP 2009/2012 dwelling of a given version, with the companions of an actual dwelling; the
// engine's values are not needed by the run and the page parts.
class TFakeV99Dwelling : public TSAP_V99_Dwelling {
public:
  explicit TFakeV99Dwelling(int Version) : TSAP_V99_Dwelling(ActualDER_V98SAPTypes) {
    SetSAPVersion(Version);
  }
};

// A SAP 2005 dwelling of version 980 or 981.
class TFakeV98Dwelling : public TSAP_V98_Dwelling {
public:
  explicit TFakeV98Dwelling(int Version) : TSAP_V98_Dwelling(ActualDER_V98SAPTypes) {
    SAP_981 = Version == 981;
  }
};

// A section driver that answers from a table: per section whether the options skip it, its
// height [in] and whether it demands to begin a page. It records every call.
class TFakeSectionDriver : public TSAPSectionDriver {
public:
  struct TSection {
    bool Skipped = false;
    double Height = 0.2;    // [in]
    bool NewPage = false;   // prints only as the first section of a page
    bool Continued = false; // records its rows in section-state list 1 as it goes
  };
  struct TCall {
    int Section, Page;
    bool Print, Counting, FirstOnPage;
    double Y, X;
    bool Skipped = false;
  };

  bool PrintSection(int Section, int Page, bool &Skipped, EPCRecord &, bool Print) override {
    TPrintState &s = PrintState();
    const TSection sec = Sections.count(Section) ? Sections.at(Section) : Default;
    Calls.push_back(
        {Section, Page, Print, s.CountingOnly, s.FirstOnPage, s.PrintY, s.PrintX, sec.Skipped});
    Skipped = sec.Skipped;
    if (Skipped)
      return true;
    const bool first = s.FirstOnPage;
    s.FirstOnPage = false;
    s.FooterSuppressed = Section == SuppressFooterOf;
    if (!Print)
      return true;
    if (sec.NewPage && !first)
      return false;
    if (!s.CountingOnly)
      PrintText(Format("Section %d", Section), -1, false, s.PrintX, s.PrintY);
    if (sec.Continued)
      return ContinuedSection(Section, Page, sec);
    s.PrintY += sec.Height;
    return s.PrintY < s.PageBottomInches || first;
  }

  // Rows of 0.25 in, as many as make up the height; the plain fit test.
  bool ContinuedSection(int Section, int Page, const TSection &Sec);

  std::vector<int> Drawn() const {
    std::vector<int> drawn;
    for (const TCall &c : Calls)
      if (c.Print && !c.Counting && !c.Skipped)
        drawn.push_back(c.Section);
    return drawn;
  }

  TSection Default;
  std::map<int, TSection> Sections;
  int SuppressFooterOf = -1;
  std::vector<TCall> Calls;
  QStringList RowsDrawn; // keys of the continued rows drawn in page passes
};

// The application's SAP 10 state in a throw-away home, a fresh print state and settings, prompts
// recorded, a current project, and the print context of the test: FContext says what is printed
// and is the run's for the whole test, so that section printers called directly see it too.
class SAPPrintTest : public printtest::PrintStateTest {
protected:
  void SetUp() override {
    printtest::PrintStateTest::SetUp();
    ASSERT_TRUE(FRoot.isValid());
    FinalizeSingletons();
    FHome = std::make_unique<TTestHomeFolders>(FRoot.path());
    TQelSingle::SetSubsystemHooks({});
    TQelSingle::SetStartupCheckHook([](TQelSingle &) {});
    FQel = std::make_unique<TSingletonRef<TQelSingle>>();
    auto &seam = TObjectSeam<TCalcItem>::Get();
    seam.CreateBlank = [] { return new TCalcItem(); };
    seam.Free = [](TCalcItem *p) { delete p; };
    SetCalcItemResultsHook(
        [](const TCalcItem *item) { return item ? item->Results : TCalcItemResults{}; });
    FKeptProject = CurrentProject;
    CurrentProject = &FProject;
    FProject.ProjectFileName = QDir(FRoot.path()).filePath("Block.QDP10");
    ClearPrinterOffsets();
    FContextScope = std::make_unique<TSAPPrintContextScope>(FContext);
  }
  void TearDown() override {
    FContextScope.reset();
    for (auto set :
         {TSAPWorksheetSet::SAP2001, TSAPWorksheetSet::SAP2005, TSAPWorksheetSet::SAP2009})
      SetSAPSectionDriver(set, nullptr);
    SetPsiValuePageRoutine({});
    SetPVPaybackPageRoutine({});
    State().SetCurrent_SAP_10_Dwelling(nullptr);
    CurrentProject = FKeptProject;
    FQel.reset();
    FinalizeSingletons();
    TQelSingle::SetStartupCheckHook({});
    FHome.reset();
    printtest::PrintStateTest::TearDown();
  }
  TQelSAP10 &State() { return *(*FQel)->QelSAP10(); }
  QString Path(const QString &Name) const { return QDir(FRoot.path()).filePath(Name); }

  // Counts the report, then writes every page (or First to Last) into a PDF through the
  // dispatcher; returns the page count of the counting pass.
  int WritePdf(const QString &File, int Kind, int First = 1, int Last = -1) {
    PrintState().PageCount = -1;
    {
      QPicture counting;
      QPainter painter(&counting);
      PrintReport(&painter, -1, 0, 0, false, ReportPdfResolution, ReportPdfResolution, -1, Kind, 2,
                  false, nullptr, &FProject, false, false, &FContext);
    }
    const int pages = PrintState().PageCount;
    if (Last < 0)
      Last = pages;
    QPdfWriter writer(File);
    ConfigureReportPdfWriter(writer);
    QPainter painter(&writer);
    for (int page = First; page <= Last; ++page) {
      if (page > First)
        writer.newPage();
      PrintReport(&painter, page, 0, 0, false, ReportPdfResolution, ReportPdfResolution, -1, Kind,
                  2, false, nullptr, &FProject, false, false, &FContext);
    }
    painter.end();
    return pages;
  }

  // One print of the context's dwelling drawn through the dispatcher: the page state its
  // counting pass laid out, and every page as an A4 image at 96 px/in.
  struct TDrawnReport {
    TSAPPageState Layout;
    std::vector<QImage> Pages;
  };
  TDrawnReport DrawReport(int Kind) {
    constexpr int ppi = 96;
    const QSize a4(qRound(A4WidthInches * ppi), qRound(A4HeightInches * ppi));
    TDrawnReport drawn;
    {
      QPicture counting;
      QPainter painter(&counting);
      PrintReport(&painter, -1, a4.width(), a4.height(), false, ppi, ppi, -1, Kind, 2, false,
                  nullptr, &FProject, false, false, &FContext);
    }
    drawn.Layout = FContext.Pages;
    const int pages = PrintState().PageCount;
    for (int page = 1; page <= pages; ++page) {
      QImage image(a4, QImage::Format_RGB32);
      image.fill(Qt::white);
      QPainter painter(&image);
      PrintReport(&painter, page, a4.width(), a4.height(), false, ppi, ppi, -1, Kind, 2, false,
                  nullptr, &FProject, false, false, &FContext);
      painter.end();
      drawn.Pages.push_back(image);
    }
    return drawn;
  }
  // Prints A, then B, then A again with one context, and expects the second print of A to be
  // the first, page for page and pixel for pixel, from the same laid-out state; B must differ
  // (else the test shows nothing). A is drawn once before: the first outlined text drawn in a
  // process may differ from later ones by a pixel of anti-aliasing. Returns the first print of A.
  TDrawnReport ExpectABA(int Kind, TBuilding &A, TBuilding &B) {
    FContext.Dwelling = &A;
    DrawReport(Kind);
    const TDrawnReport first = DrawReport(Kind);
    FContext.Dwelling = &B;
    const TDrawnReport other = DrawReport(Kind);
    FContext.Dwelling = &A;
    const TDrawnReport again = DrawReport(Kind);
    EXPECT_GT(first.Pages.size(), 0u);
    EXPECT_TRUE(other.Pages != first.Pages) << "A and B print the same pages";
    EXPECT_TRUE(again.Layout == first.Layout) << "the print of A after B starts from B's state";
    EXPECT_EQ(again.Pages.size(), first.Pages.size());
    for (std::size_t p = 0; p < std::min(again.Pages.size(), first.Pages.size()); ++p)
      EXPECT_TRUE(again.Pages[p] == first.Pages[p]) << "page " << p + 1 << " differs";
    return first;
  }

  QTemporaryDir FRoot;
  std::unique_ptr<TTestHomeFolders> FHome;
  std::unique_ptr<TSingletonRef<TQelSingle>> FQel;
  TUvalueAndSAPProject FProject;
  TUvalueAndSAPProject *FKeptProject = nullptr;
  TSAPPrintContext FContext;
  std::unique_ptr<TSAPPrintContextScope> FContextScope;
  TRecordingPromptService FPrompts;
  TScopedPromptService FScoped{&FPrompts};
};

inline bool TFakeSectionDriver::ContinuedSection(int Section, int Page, const TSection &Sec) {
  TPrintState &s = PrintState();
  TContinuedRows rows(s.SectionStateList(1), Page);
  const int count = static_cast<int>(Sec.Height / 0.25 + 0.5);
  for (int r = 0; r < count; ++r) {
    const QString key = SAPRowKey(rows.Page(), QStringLiteral("r"), {Section, r});
    if (!rows.Wanted(key))
      continue;
    if (!s.CountingOnly) {
      PrintText(Format("Row %d.%d", Section, r), -1, false, s.PrintX + 3, s.PrintY);
      RowsDrawn << key;
    }
    s.PrintY += 0.25;
    rows.Placed(key);
  }
  return s.PrintY < s.PageBottomInches;
}

// A section driver that prints only the certificate section (66 of the SAP 2005 run, 69 of the
// SAP 2009/2012 run) through the dispatcher; every other section is skipped.
class TCertificateOnlyDriver : public TSAPSectionDriver {
public:
  explicit TCertificateOnlyDriver(bool SAP2005) : FSAP2005(SAP2005) {}
  bool PrintSection(int Section, int Page, bool &Skipped, EPCRecord &Record, bool Print) override {
    Skipped = Section != (FSAP2005 ? 66 : 69);
    if (Skipped || !Print)
      return true;
    const bool fits =
        FSAP2005 ? PrintCertificatePage98(Record, Page) : PrintCertificatePage99(Record, Page);
    PrintState().FirstOnPage = false;
    return fits;
  }
  bool FSAP2005;
};

} // namespace saptest
