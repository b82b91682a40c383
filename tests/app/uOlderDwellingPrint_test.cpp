// The print of an older dwelling from the project tree, driven through the real windows: a project
// of one dwelling of each older version opens; the tree's menu and the print command calculate
// the chosen dwelling with its own engine, ask for the sections, and show the report in the
// preview, whose Save PDF and Print write what is shown. A dwelling that cannot be calculated
// says why and prints nothing.

#include "../legacysap/Sap2005WorkedDwellings.h"
#include "../legacysap/V99WorkedDwelling.h"
#include "MainWindowTestSupport.h"
#include "uCalculationRefusal.h"
#include "uCalculationRefused.h"
#include "uDelphiFormat.h"
#include "uMessageBoxPromptService.h"
#include "uOlderDwellingPrint.h"
#include "uPrinting.h"
#include "uQEL_SAP10.h"
#include "uQelSingle.h"
#include "uReportPreviewWindow.h"
#include "uSAPPrintContext.h"
#include "uSAPPrintOptions.h"
#include "uSAPSectionsToPrintDlg.h"
#include "uV99Rating.h"

#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QMessageBox>
#include <QPdfDocument>
#include <QPrinter>
#include <QTimer>
#include <QToolButton>
#include <functional>

namespace {

const QString Sap2001Name = QStringLiteral("Cottage");
const QString Sap2005Name = QStringLiteral("Plot 5 gas semi (SAP 2005)");
const QString Sap2012Name = QStringLiteral("Plot 7 boiler semi (SAP 2012)");

QString FixtureFile() {
  return vuvtest::TestsDir() +
         QStringLiteral("/app/fixtures/one_dwelling_of_each_older_version.QDP10");
}

// Writes the fixture: the SAP 2001 dwelling of the older-dwellings golden file, and the SAP 2005
// and SAP 2012 dwellings whose worksheets are worked by hand beside the engines' tests, with an
// address for their certificates.
void WriteFixture() {
  TUvalueAndSAPProject p;
  TUvalueAndSAPProject *kept = CurrentProject;
  CurrentProject = &p;
  ASSERT_EQ(p.loadProjectFile(vuvtest::TestsDir() +
                                  QStringLiteral("/project/fixtures/golden_older.QDP10"),
                              false, QString(), true),
            0);
  for (const char *other : {"Flat 1", "House 2012"})
    p.ExtractBuilding(p.FindBuilding(QString::fromLatin1(other)));
  ASSERT_EQ(p.BuildingCount(), 1);
  const auto address = [](TBuilding &D, const char *Plot, const char *Street) {
    D.BuildingProjectStrs = {QString::fromLatin1(Plot),
                             QString::fromLatin1(Street),
                             QString(),
                             QStringLiteral("Leeds"),
                             QString(),
                             QStringLiteral("LS1 1AA")};
    D.SetHouseType(QStringLiteral("Semi-detached house"));
  };
  auto sap2005 = std::make_unique<TSAP_V98_Dwelling>(ActualDER_V98SAPTypes);
  sap2005worked::MakeGasSemiWithSolarAndGasFire(*sap2005);
  // Its walls are entered gross; the file keeps that once for the dwelling, not per element.
  sap2005->ElementAreasAreGross = true;
  sap2005->BuildingDescription = Sap2005Name;
  address(*sap2005, "Plot 5", "5 Worked Sheet Lane");
  p.AddBuilding(std::move(sap2005));
  auto sap2012 = std::make_unique<TSAP_V99_Dwelling>(ActualDER_V98SAPTypes);
  MakeRegularBoilerSemi(*sap2012);
  sap2012->BuildingDescription = Sap2012Name;
  address(*sap2012, "Plot 7", "7 Worked Sheet Lane");
  p.AddBuilding(std::move(sap2012));
  p.ProjectDescription = QStringLiteral("One dwelling of each older version");
  ASSERT_EQ(p.saveProjectFile(FixtureFile()), 0);
  CurrentProject = kept;
}

// Runs Act on the next modal dialog of type T once it is the active one, then closes it with
// Result unless Act closed it. Call before the code that runs exec(). The tries are many: a
// calculation or a print may keep the event loop busy between two dialogs. Expected false: a
// dialog that must not show, so that its absence is no failure. The watch ends with Context, so
// that it never outlives what Act refers to.
template <class T>
void WhenModalShows(QObject *Context, std::function<void(T &)> Act, int Result = QDialog::Rejected,
                    int Tries = 6000, bool Expected = true) {
  QTimer::singleShot(5, Context, [Context, Act, Result, Tries, Expected] {
    auto *dlg = qobject_cast<T *>(QApplication::activeModalWidget());
    if (!dlg) {
      if (Tries > 0)
        WhenModalShows<T>(Context, Act, Result, Tries - 1, Expected);
      else if (Expected)
        ADD_FAILURE() << "the expected modal dialog never showed";
      return;
    }
    Act(*dlg);
    if (dlg->isVisible())
      dlg->done(Result);
  });
}

void Shoot(QWidget &W, const QString &Name) {
  const QString dir = vuvtest::ScreenshotDir();
  if (!dir.isEmpty()) {
    EXPECT_TRUE(W.grab().save(QDir(dir).filePath(Name + QStringLiteral(".png"))));
  }
}

// Every page's text (an empty entry per page without WithText), and each page rendered beside
// the screenshots. The printer's PDF is only counted: QtPdf's text of it keeps memory it never
// frees.
QStringList ReadBack(const QString &File, const QString &PngName, bool WithText = true) {
  QPdfDocument pdf;
  EXPECT_EQ(pdf.load(File), QPdfDocument::Error::None) << qPrintable(File);
  QStringList pages;
  const QString dir = vuvtest::ScreenshotDir();
  for (int p = 0; p < pdf.pageCount(); ++p) {
    pages << (WithText ? pdf.getAllText(p).text() : QString());
    if (!dir.isEmpty())
      pdf.render(p, (pdf.pagePointSize(p) * 100 / 72).toSize())
          .save(QDir(dir).filePath(Format("%s %d.png", PngName, p + 1)));
  }
  return pages;
}

class OlderDwellingPrint : public TMainWindowTest {
protected:
  // The fixture opened in the window, from a copy.
  TQEL_DESIGNER_10_MAIN &OpenFixture() {
    if (qEnvironmentVariableIsSet("VUV_WRITE_GOLDEN")) {
      Window();
      WriteFixture();
    }
    const QString file = Path(QStringLiteral("Older.QDP10"));
    EXPECT_TRUE(QFile::copy(FixtureFile(), file));
    TQEL_DESIGNER_10_MAIN &w = Window();
    w.OpenRecentProject(file);
    FPrompts.Clear();
    return w;
  }
  template <class T> T *Building(const QString &Name) {
    auto *b = dynamic_cast<T *>(CurrentProject->FindBuilding(Name));
    EXPECT_NE(b, nullptr) << qPrintable(Name);
    return b;
  }
  TQelSAP10 &State() { return *TSingleton::Create<TQelSingle>()->QelSAP10(); }

  // The dialogs of one print: the sections chosen by name and confirmed, then the preview, where
  // Save PDF writes File and Print prints to a PDF file beside it. Returns the text of every
  // page of the saved file; Shots names the screenshots.
  QStringList PrintThrough(QAction *Command, const QStringList &Choices, const QString &File,
                           const QString &Shots) {
    QObject watch;
    bool sectionsShown = false, previewShown = false;
    QByteArray shownPdf;
    int shownPages = 0, printed = 0;
    WhenModalShows<TSAPSectionsToPrintDlg>(&watch, [&](TSAPSectionsToPrintDlg &d) {
      sectionsShown = true;
      for (const QString &c : Choices) {
        QCheckBox *box = c == QLatin1String("FinalIssueCB") ? d.FinalIssueCB
                                                            : d.Choice(c.toLatin1().constData());
        EXPECT_NE(box, nullptr) << qPrintable(c);
        if (box)
          box->setChecked(true);
      }
      Shoot(d, Shots + QStringLiteral(" sections"));
      d.accept();
    });
    WhenModalShows<TfrmReportPreview>(&watch, [&](TfrmReportPreview &p) {
      previewShown = true;
      shownPdf = p.Pdf();
      shownPages = p.PageCount();
      EXPECT_TRUE(p.btnPrint->isEnabled());
      EXPECT_TRUE(p.btnSavePdf->isEnabled());
      EXPECT_TRUE(p.ProposedFileName().endsWith(QStringLiteral(" - SAP Report.pdf")))
          << qPrintable(p.ProposedFileName());
      p.resize(1100, 820);
      QTest::qWait(50);
      Shoot(p, Shots + QStringLiteral(" preview"));
      p.ChooseSaveFileName = [&](QWidget *, const QString &) { return File; };
      p.btnSavePdf->click();
      EXPECT_EQ(p.LastSavedPDF(), QFileInfo(File).absoluteFilePath());
      p.ChoosePrinter = [&](QWidget *, QPrinter &Printer, int Pages) {
        printed = Pages;
        Printer.setOutputFormat(QPrinter::PdfFormat);
        Printer.setOutputFileName(File + QStringLiteral(".printed.pdf"));
        return true;
      };
      p.btnPrint->click();
    });
    Command->trigger();
    EXPECT_TRUE(sectionsShown);
    EXPECT_TRUE(previewShown);
    EXPECT_GT(shownPages, 0);
    EXPECT_EQ(printed, shownPages);
    EXPECT_EQ(Read(File), shownPdf) << "Save PDF writes what the preview shows";
    EXPECT_EQ(
        ReadBack(File + QStringLiteral(".printed.pdf"), Shots + QStringLiteral(" printed"), false)
            .size(),
        shownPages);
    return ReadBack(File, Shots + QStringLiteral(" page"));
  }
};

TEST_F(OlderDwellingPrint, TheFixtureHoldsOneDwellingOfEachOlderVersion) {
  TQEL_DESIGNER_10_MAIN &w = OpenFixture();
  ASSERT_NE(w.OtherDwellingNode(), nullptr);
  QStringList children;
  for (int i = 0; i < w.OtherDwellingNode()->childCount(); ++i)
    children << w.OtherDwellingNode()->child(i)->text(0);
  EXPECT_EQ(children, (QStringList{Sap2001Name, Sap2005Name, Sap2012Name}));
  ASSERT_NE(Building<TDwelling>(Sap2001Name), nullptr);
  TSAP_V98_Dwelling *sap2005 = Building<TSAP_V98_Dwelling>(Sap2005Name);
  ASSERT_NE(sap2005, nullptr);
  EXPECT_EQ(dynamic_cast<TSAP_V99_Dwelling *>(sap2005), nullptr);
  EXPECT_EQ(static_cast<ISAP_V98_Dwelling *>(sap2005)->getSAPVersion(), 981);
  TSAP_V99_Dwelling *sap2012 = Building<TSAP_V99_Dwelling>(Sap2012Name);
  ASSERT_NE(sap2012, nullptr);
  EXPECT_EQ(static_cast<ISAP_V99_Dwelling *>(sap2012)->getSAPVersion(), 992);
}

TEST_F(OlderDwellingPrint, OneOlderDwellingAloneHasItsPrintInTheMenuAndOnThePrintCommand) {
  TQEL_DESIGNER_10_MAIN &w = OpenFixture();
  w.resize(1280, 900);
  const struct {
    QStringList Selected;
    bool Enabled;
  } cases[] = {
      {{Sap2001Name}, true},
      {{Sap2012Name}, true},
      {{Sap2005Name, Sap2012Name}, false},
      {{QStringLiteral("Other SAP Dwelling")}, false},
      {{}, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Selected.join(QLatin1Char(',')).toStdString());
    Select(c.Selected);
    EXPECT_EQ(Rule("actPrintOtherSapDwelling"), c.Enabled);
    EXPECT_EQ(Rule("actPrintSapReports"), c.Enabled);
    EXPECT_FALSE(Rule("actEditSapDwelling")) << "an older dwelling opens on no card";
  }

  // The tree's menu on the SAP 2005 dwelling offers it, enabled.
  Select({Sap2005Name});
  QTreeWidget *tree = w.ProjectTree();
  const QRect row = tree->visualItemRect(Node(Sap2005Name));
  emit tree->customContextMenuRequested(row.center());
  QMenu *menu = nullptr;
  for (QWidget *top : QApplication::topLevelWidgets())
    if (auto *m = qobject_cast<QMenu *>(top); m && m->isVisible())
      menu = m;
  ASSERT_NE(menu, nullptr);
  QAction *entry = nullptr;
  for (QAction *a : menu->actions())
    if (a->text() == QLatin1String("Print SAP Dwelling..."))
      entry = a;
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->isEnabled());
  QTest::qWait(50);
  Shoot(*menu, QStringLiteral("older tree menu"));
  Shoot(w, QStringLiteral("older tree menu window"));
  menu->close();
}

TEST_F(OlderDwellingPrint, ASap2005DwellingIsCalculatedPreviewedSavedAndPrinted) {
  OpenFixture();
  TSAP_V98_Dwelling *d = Building<TSAP_V98_Dwelling>(Sap2005Name);
  ASSERT_NE(d, nullptr);
  Select({Sap2005Name});
  d->NeedsRecalc = true;
  // The tree menu's command, which is the window's action.
  const QStringList pages = PrintThrough(
      Act("actPrintOtherSapDwelling"), {"zSAPWorksheetCB", "EnergyRatingNoticeCB", "FinalIssueCB"},
      Path(QStringLiteral("sap2005.pdf")), QStringLiteral("older sap2005"));
  EXPECT_FALSE(d->NeedsRecalc);
  EXPECT_FALSE(d->isCalculationRefused()) << qPrintable(d->CalculationRefusal);
  EXPECT_TRUE(FPrompts.Entries().isEmpty()) << qPrintable(FPrompts.Texts().join("\n"));
  ASSERT_FALSE(pages.isEmpty());
  const QString all = pages.join(QLatin1Char('\n'));
  // The hand-worked sheet: 84 m2 and the SAP rating 82.
  EXPECT_EQ(d->getV98SAPrating(), 82);
  EXPECT_TRUE(all.contains(QStringLiteral("84.00"))) << qPrintable(pages.first());
  EXPECT_TRUE(all.contains(QStringLiteral("82"))) << qPrintable(pages.first());
  EXPECT_TRUE(all.contains(Sap2005Name) || all.contains(QStringLiteral("5 Worked Sheet Lane")));
  EXPECT_EQ(State().Current_OlderSAPDwelling(), nullptr) << "the print makes nothing current";
}

TEST_F(OlderDwellingPrint, ASap2012DwellingIsCalculatedPreviewedSavedAndPrinted) {
  OpenFixture();
  TSAP_V99_Dwelling *d = Building<TSAP_V99_Dwelling>(Sap2012Name);
  ASSERT_NE(d, nullptr);
  Select({Sap2012Name});
  // The main window's print command this time.
  const QStringList pages =
      PrintThrough(Act("actPrintSapReports"), {"zSAPWorksheetCB", "EnergyRatingNoticeCB"},
                   Path(QStringLiteral("sap2012.pdf")), QStringLiteral("older sap2012"));
  EXPECT_FALSE(d->isCalculationRefused()) << qPrintable(d->CalculationRefusal);
  EXPECT_TRUE(FPrompts.Entries().isEmpty()) << qPrintable(FPrompts.Texts().join("\n"));
  ASSERT_FALSE(pages.isEmpty());
  const QString all = pages.join(QLatin1Char('\n'));
  // The hand-worked sheet: 88 m2 and the SAP rating 77.
  EXPECT_EQ(getV99SAPrating(*d), 77);
  EXPECT_TRUE(all.contains(QStringLiteral("88.00"))) << qPrintable(pages.first());
  EXPECT_TRUE(all.contains(QStringLiteral("77"))) << qPrintable(pages.first());
}

TEST_F(OlderDwellingPrint, ASap2001DwellingIsCalculatedPreviewedSavedAndPrinted) {
  OpenFixture();
  TDwelling *d = Building<TDwelling>(Sap2001Name);
  ASSERT_NE(d, nullptr);
  Select({Sap2001Name});
  d->NeedsRecalc = true;
  const QStringList pages =
      PrintThrough(Act("actPrintOtherSapDwelling"), {"zSAPWorksheetCB", "EnergyRatingNoticeCB"},
                   Path(QStringLiteral("sap2001.pdf")), QStringLiteral("older sap2001"));
  EXPECT_FALSE(d->isCalculationRefused()) << qPrintable(d->CalculationRefusal);
  EXPECT_TRUE(FPrompts.Entries().isEmpty()) << qPrintable(FPrompts.Texts().join("\n"));
  ASSERT_FALSE(pages.isEmpty());
  const QString all = pages.join(QLatin1Char('\n'));
  // The engine's floor area and rating, as the worksheet prints them.
  ASSERT_GT(d->TotalFloorArea, 0);
  EXPECT_TRUE(all.contains(Format("%0.2f", d->TotalFloorArea))) << qPrintable(pages.first());
  EXPECT_TRUE(all.contains(QString::number(d->getSAPrating()))) << qPrintable(pages.first());
}

TEST_F(OlderDwellingPrint, ADwellingThatCannotBeCalculatedSaysWhyAndPrintsNothing) {
  OpenFixture();
  TDwelling *d = Building<TDwelling>(Sap2001Name);
  ASSERT_NE(d, nullptr);
  // An engine that refuses as the installed tables do when a value is missing; the window's
  // engine is registered again by the next window.
  const QString reason = QStringLiteral("Error finding heating system. \"Not in the table\"");
  TDwelling::RegisterSap2001Engine([reason](TDwelling &D, bool) {
    RunRefusableCalculation(
        D, [&] { throw ESAPCalculationRefused(reason); }, nullptr);
  });
  Select({Sap2001Name});
  // The program's own message boxes, so that the message is seen as the user sees it.
  TMessageBoxPromptService boxes;
  TScopedPromptService scope(&boxes);
  QObject watch;
  QStringList shown;
  int sectionDialogs = 0;
  WhenModalShows<QMessageBox>(
      &watch,
      [&](QMessageBox &box) {
        shown << box.text();
        Shoot(box, QStringLiteral("older refused message"));
        WhenModalShows<QDialog>(
            &watch, [&](QDialog &) { ++sectionDialogs; }, QDialog::Rejected, 40, false);
      },
      QMessageBox::Ok);
  Act("actPrintOtherSapDwelling")->trigger();
  QTest::qWait(400); // a dialog the refusal must not open would show by now
  EXPECT_TRUE(d->isCalculationRefused());
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown.first().contains(d->CalculationRefusal)) << qPrintable(shown.first());
  EXPECT_EQ(d->CalculationRefusal, reason);
  EXPECT_TRUE(shown.first().contains(reason)) << qPrintable(shown.first());
  EXPECT_EQ(sectionDialogs, 0);
}

// The print routine on its own prints the dwelling of its context and leaves the current
// dwelling as it was.
TEST_F(OlderDwellingPrint, TheDwellingIsCurrentForItsPrintOnly) {
  OpenFixture();
  TSAP_V99_Dwelling *d = Building<TSAP_V99_Dwelling>(Sap2012Name);
  ASSERT_NE(d, nullptr);
  TSAP_10_Dwelling sap10;
  State().SetCurrent_SAP_10_Dwelling(&sap10);
  TSAPPrintContext print(d);
  print.Options.Sections.zSAPWorksheetCB = true;
  d->RecalcV99(false, false, false, false, false, false, 0);
  const TOlderDwellingPages pages = PrintOlderDwellingPages(print);
  EXPECT_GT(pages.PageCount, 0);
  EXPECT_TRUE(pages.Pdf.startsWith("%PDF"));
  EXPECT_EQ(State().Current_SAP_10_Dwelling(), &sap10);
  EXPECT_EQ(State().Current_OlderSAPDwelling(), nullptr);
  State().SetCurrent_SAP_10_Dwelling(nullptr);
  TSAPPrintContext sap10Print(&sap10);
  EXPECT_THROW(PrintOlderDwellingPages(sap10Print), std::logic_error);
  EXPECT_EQ(OlderDwellingReportKind(*d), 9);
  EXPECT_EQ(OlderDwellingReportKind(*Building<TDwelling>(Sap2001Name)), 0);
  EXPECT_EQ(OlderDwellingReportKind(sap10), -1);
}

TEST_F(OlderDwellingPrint, NoSectionChosenPrintsNothingAndSaysSo) {
  OpenFixture();
  Select({Sap2012Name});
  QObject watch;
  bool previewShown = false;
  WhenModalShows<TSAPSectionsToPrintDlg>(&watch, [&](TSAPSectionsToPrintDlg &d) {
    // only a choice that changes how the pages look
    d.Choice("OmitCostRatingCB")->setChecked(true);
    d.accept();
  });
  WhenModalShows<TfrmReportPreview>(
      &watch, [&](TfrmReportPreview &) { previewShown = true; }, QDialog::Rejected, 100, false);
  Act("actPrintOtherSapDwelling")->trigger();
  QTest::qWait(600);
  EXPECT_FALSE(previewShown);
  EXPECT_EQ(FPrompts.Texts(), QStringList{QStringLiteral(
                                  "No section was chosen in \"Sections To Print\": nothing has "
                                  "been printed.")});
}

} // namespace
