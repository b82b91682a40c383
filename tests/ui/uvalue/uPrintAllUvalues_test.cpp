// Print-all of a project's U-value reports through the sections dialog: the zip's entry names,
// where the files go, that a failed run leaves no zip, and the dialog's settings.

#include "TestSupport.h"
#include "UvalueDialogTestHelpers.h"
#include "uCompanyDetails.h"
#include "uConstruction.h"
#include "uIniFile.h"
#include "uLayer.h"
#include "uMessages.h"
#include "uPagePreview.h"
#include "uPrintAllUvalues.h"
#include "uPromptService.h"
#include "uQelFilenames.h"
#include "uReportSectionsDlg.h"
#include "uUSectionsToPrint.h"
#include "uUvalueAndSAPProject.h"
#include "uUvalueReportItems.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <quazip.h>
#include <quazipfile.h>

using uidlgtest::DialogTest;

namespace {

// Not a readable document, but enough for the tests that compare the bytes written with the bytes
// found in the zip. Tests that read pages use the drawn report instead.
const QByteArray FakePdf = "%PDF-1.4 a report\n%%EOF\n";

// Fills in the values a layer of ordinary material needs. Thickness is in millimetres, and the
// vapour and moisture values are the same for each layer, as no test depends on them.
TLayerParams Material(const QString &name, double mm, double lambda) {
  TLayerParams p;
  p.NewName = name;
  p.NewLayerType = id_Normal;
  p.NewThickness = mm;
  p.Newlambda = lambda;
  p.NewVpResV = 10;
  p.NewMoistSens = 3;
  return p;
}

std::unique_ptr<TConstruction> Wall(const QString &Name) {
  auto c = std::make_unique<TConstruction>(Name, "Brick / mineral wool / block");
  c->ConstructionElement = id_UWall;
  // The index is worked out again for each layer from the current LayerCount, so it follows the
  // construction as it grows.
  for (const auto &p :
       {Material("Brick outer leaf", 102.5, 0.77), Material("Mineral wool cavity batt", 100, 0.037),
        Material("Dense block", 100, 1.13)})
    c->AddLayer(c->LayerCount() - 1, false, new TLayer(p), true);
  return c;
}

// Lists the names in a zip for comparison with an expected list. A zip that cannot be opened gives
// one telling entry, so the comparison fails with a clear text.
QStringList ZipEntries(const QString &File) {
  QuaZip zip(File);
  if (!zip.open(QuaZip::mdUnzip))
    return {"cannot open"};
  QStringList names = zip.getFileNameList();
  // Sorting makes the result independent of the order in which the reports were added.
  names.sort();
  return names;
}

// Runs the real sections dialog with its outside contacts replaced: the folder chooser, the folder
// opener, the modal loop and, unless a test clears it, the PDF writer. Output goes to FOut, while
// FCwd is made the current folder to catch any file written with a relative path.
class PrintAllUvalues : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    // The dialog works on this shared object, so it must exist before the dialog is made and be
    // freed after the dialog is gone.
    CreateSectionsToPrint();
    ASSERT_TRUE(FOut.isValid());
    ASSERT_TRUE(FCwd.isValid());
    // The current folder belongs to the whole process, so it has to be remembered for the tests
    // that follow.
    FKeptCwd = QDir::currentPath();
    QDir::setCurrent(FCwd.path()); // nothing may land here
    FDlg = std::make_unique<TUSectionsToPrintFrm>();
    FDlg->ChooseFolder = [this] { return FOut.path(); };
    FDlg->OpenFolder = [this](const QString &f) { FOpened.append(f); };
    FDlg->WritePdf = [this](TConstruction &c, TUvalueAndSAPProject *, const QString &File,
                            QString &Error, bool) {
      // Recorded before the failure check, so FWritten lists the attempts and not just the
      // successes.
      FWritten.append(c.ConstructionName);
      if (FFailAll) {
        Error = "no pages";
        return false;
      }
      QFile f(File);
      if (!f.open(QIODevice::WriteOnly))
        return false;
      f.write(FakePdf);
      return true;
    };
  }
  void TearDown() override {
    // The dialog goes first, while the shared sections it uses still exist.
    FDlg.reset();
    // Leaves FCwd before its destructor removes it. Some systems cannot delete a folder that is
    // the current one.
    QDir::setCurrent(FKeptCwd);
    FreeSectionsToPrint();
    DialogTest::TearDown();
  }
  // Answers the dialog with OK and the zip box as given.
  void AnswerOk(bool Zip) {
    // Stands in for the modal loop. done() is still called, so the dialog saves its choices as it
    // would after a real click, and the returned value tells the caller that OK was pressed.
    FDlg->ShowModal = [this, Zip] {
      EXPECT_FALSE(FDlg->pnlZip->isHidden());
      FDlg->ZipReportsCB->setChecked(Zip);
      FDlg->done(QDialog::Accepted);
      return int(QDialog::Accepted);
    };
  }
  // The name serves as key and as construction name. The list sorts by it, so a report's position
  // follows the sorted order and not the order given here.
  void AddConstructions(const QStringList &Names) {
    for (const QString &n : Names)
      FProject.UvalueObjectsList.Add(n, Wall(n));
  }

  QTemporaryDir FOut, FCwd;
  QString FKeptCwd;
  TUvalueAndSAPProject FProject;
  std::unique_ptr<TUSectionsToPrintFrm> FDlg;
  QStringList FWritten, FOpened;
  bool FFailAll = false;
  TRecordingPromptService FPrompts;
  // Declared after the recorder it points to, so it is destroyed first.
  TScopedPromptService FPromptScope{&FPrompts};
};

// One object names all the entries, so each row depends on those before it and their order
// matters. "x" clashes with "X", then "x (2)" clashes with "X (2)", so it becomes "x (3)". A name
// with nothing left after cleaning takes its position instead, and a construction really called
// "Calculation 4" then has to give way to that.
TEST(ZipEntryNames, CleanedNamesAreMadeUniqueWithoutRegardToCase) {
  TZipEntryNames names;
  struct {
    const char *Construction;
    int Position;
    const char *Entry;
  } cases[] = {
      {"X", 1, "X.PDF"},
      {"X?", 2, "X (2).PDF"},
      {"x", 3, "x (3).PDF"},
      {" */:<>?\\|\"", 4, "Calculation 4.PDF"},
      {"", 5, "Calculation 5.PDF"},
      {"Calculation 4", 6, "Calculation 4 (2).PDF"},
      {"Wall: \"A\"", 7, "Wall A.PDF"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(names.GetZipEntryName(c.Construction, c.Position), c.Entry) << c.Construction;
}

TEST_F(PrintAllUvalues, AZipOfAnUnnamedProjectGoesToTheChosenFolderWithUniqueEntries) {
  // "*" sorts first and has no usable character, so it becomes "Calculation 1". "X" and "X?" clean
  // to the same name, and the second gets a number.
  AddConstructions({"X", "X?", "*"});
  AnswerOk(true);
  // The closing question is answered from this queue, so the answer must be in place before the
  // run starts.
  FPrompts.QueueAnswer(pbYes);
  const auto result = FDlg->PrintAllUvaluesForCurrentProject(FProject);
  const QString zip = FOut.filePath("U-value reports.zip");
  EXPECT_EQ(result.Saved, 3);
  EXPECT_EQ(result.ZipFile, zip);
  // In sorted order "X (2).PDF" comes before "X.PDF", because a space sorts before a full stop.
  EXPECT_EQ(ZipEntries(zip), (QStringList{"Calculation 1.PDF", "X (2).PDF", "X.PDF"}));
  // Only the zip is left: no temporary zip or PDF beside it, nothing in the current folder.
  EXPECT_EQ(QDir(FOut.path()).entryList(QDir::Files), QStringList{"U-value reports.zip"});
  EXPECT_TRUE(QDir(FCwd.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
  ASSERT_FALSE(FPrompts.Entries().isEmpty());
  EXPECT_EQ(FPrompts.Entries().last().text,
            "All done. 3 reports saved to U-value reports.zip. Do you want to open the project "
            "folder?");
  // The Yes queued above must open the folder that holds the zip, not the zip itself.
  EXPECT_EQ(FOpened, QStringList{QFileInfo(zip).absolutePath()});
  // The entry holds the report's bytes.
  QuaZip read(zip);
  ASSERT_TRUE(read.open(QuaZip::mdUnzip));
  // QuaZipFile reads whichever entry is current in the archive, so the entry has to be selected
  // before the file is opened.
  ASSERT_TRUE(read.setCurrentFile("X.PDF"));
  QuaZipFile entry(&read);
  ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
  EXPECT_EQ(entry.readAll(), FakePdf);
}

TEST_F(PrintAllUvalues, WhenEveryReportFailsNoZipRemains) {
  AddConstructions({"A", "B"});
  FFailAll = true;
  AnswerOk(true);
  const auto result = FDlg->PrintAllUvaluesForCurrentProject(FProject);
  EXPECT_EQ(result.Saved, 0);
  EXPECT_TRUE(result.ZipFile.isEmpty());
  EXPECT_EQ(FWritten, QStringList{"A"}); // the local run stops at the first failure
  // Hidden files are listed too, so a temporary zip with a leading dot would also be found.
  EXPECT_TRUE(QDir(FOut.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
  // The error is the only message: with nothing saved there is no question about opening the
  // folder.
  ASSERT_EQ(FPrompts.Entries().size(), 1);
  EXPECT_EQ(FPrompts.Entries()[0].kind, TPromptKind::Error);
  EXPECT_TRUE(FPrompts.Entries()[0].text.contains("A: no pages"));
}

TEST_F(PrintAllUvalues, WithoutAZipThePdfsGoBesideTheProjectOrToTheChosenFolder) {
  AddConstructions({"Roof", "Wall/1"});
  // An unnamed project numbers its files by position and uses the chosen folder. A saved one puts
  // its own base name in front and uses its own folder. The slash in "Wall/1" has to go in both,
  // or it would be taken for a folder.
  struct {
    const char *Name;
    QString ProjectFile;
    QStringList Files;
    QString Folder;
  } cases[] = {
      {"unnamed project", "", {"1 - Roof.PDF", "2 - Wall1.PDF"}, FOut.path()},
      {"saved project",
       FOut.filePath("sub/House.QDP10"),
       {"House - Roof.PDF", "House - Wall1.PDF"},
       FOut.filePath("sub")},
  };
  // Only the folder of the saved project is made. The project file itself need not exist for its
  // path to decide the name and place.
  QDir().mkpath(FOut.filePath("sub"));
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    FProject.ProjectFileName = c.ProjectFile;
    AnswerOk(false);
    // Each run ends with one question, so each pass queues its own answer.
    FPrompts.QueueAnswer(pbNo);
    const auto result = FDlg->PrintAllUvaluesForCurrentProject(FProject);
    EXPECT_EQ(result.Saved, 2);
    for (const QString &f : c.Files)
      EXPECT_TRUE(QFile::exists(c.Folder + "/" + f)) << f.toStdString();
    EXPECT_TRUE(QDir(FCwd.path()).entryList(QDir::Files).isEmpty());
  }
  // Without a zip the closing text gives neither a count nor a file name.
  EXPECT_EQ(FPrompts.Entries().last().text, "All done. Do you want to open the project folder?");
}

TEST_F(PrintAllUvalues, NoFolderChosenWritesNothing) {
  AddConstructions({"A"});
  // An empty path is what the chooser returns when the user cancels it.
  FDlg->ChooseFolder = [] { return QString(); };
  AnswerOk(true);
  const auto result = FDlg->PrintAllUvaluesForCurrentProject(FProject);
  EXPECT_EQ(result.Saved, 0);
  // The folder is asked for before the first report is made, so no drawing is wasted on a
  // cancelled run.
  EXPECT_TRUE(FWritten.isEmpty());
  EXPECT_TRUE(QDir(FCwd.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(PrintAllUvalues, TheRealReportIsDrawnIntoTheZip) {
  AddConstructions({"Cavity wall"});
  FDlg->WritePdf = nullptr; // the drawn report
  AnswerOk(true);
  FPrompts.QueueAnswer(pbNo);
  const auto result = FDlg->PrintAllUvaluesForCurrentProject(FProject);
  ASSERT_EQ(result.Saved, 1) << FPrompts.Texts().join('\n').toStdString();
  QuaZip read(result.ZipFile);
  ASSERT_TRUE(read.open(QuaZip::mdUnzip));
  ASSERT_TRUE(read.setCurrentFile("Cavity wall.PDF"));
  QuaZipFile entry(&read);
  ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
  const QByteArray bytes = entry.readAll();
  // The entry is copied out to a plain file, which QPdfDocument can load by name. It is closed
  // before loading so that all its bytes are on disk.
  QFile copy(FOut.filePath("check.pdf"));
  ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
  copy.write(bytes);
  copy.close();
  QPdfDocument doc;
  doc.load(copy.fileName());
  EXPECT_GE(doc.pageCount(), 1);
}

// A construction whose environmental conditions were never set (every month 0 °C and 0 %RH)
// gets no condensation pages: its report says why instead. One with a climate keeps them.
TEST_F(PrintAllUvalues, AConstructionWithoutConditionsPrintsNoCondensationPages) {
  AddConstructions({"Climate set", "No climate"});
  TConstruction &set = *FProject.UvalueObjectsList.Object(0);
  // The list sorts by name, so index 0 must be this one. If it were not, the climate below would
  // go to the wrong construction and turn the test upside down.
  ASSERT_EQ(set.ConstructionName, "Climate set");
  // Each array holds twelve temperatures followed by twelve humidities. Outside runs from 4 °C in
  // the first month to 15 °C in the last at 85 %RH, inside stays at 20 °C and 55 %RH.
  for (std::size_t m = 0; m < 12; ++m) {
    set.ExtConditions[m] = 4 + double(m);
    set.ExtConditions[m + 12] = 85;
    set.IntConditions[m] = 20;
    set.IntConditions[m + 12] = 55;
  }
  FDlg->WritePdf = nullptr; // the drawn report
  FDlg->Setup(&set, true);
  // All three moisture sections are ticked, so a page missing from a report is due to the
  // construction and not to the choice made in the dialog.
  FDlg->ShowModal = [this] {
    for (QCheckBox *box : {FDlg->PrintCondensationRiskAnalysisCB, FDlg->PrintSummerCondensationCB,
                           FDlg->ISOMoisturePageCB})
      box->setChecked(true);
    FDlg->ZipReportsCB->setChecked(false);
    FDlg->done(QDialog::Accepted);
    return int(QDialog::Accepted);
  };
  FPrompts.QueueAnswer(pbNo);
  const auto result = FDlg->PrintAllUvaluesForCurrentProject(FProject);
  ASSERT_EQ(result.Saved, 2) << FPrompts.Texts().join('\n').toStdString();

  // An unnamed project's files are numbered by the constructions' order, sorted by name.
  const auto pagesOf = [this](int Position, const QString &Name) {
    // Returns the text page by page, so that a test can say on which page something stands. If the
    // file does not load there are no pages, and the result is an empty list.
    QPdfDocument doc;
    const QString file = FOut.filePath(QStringLiteral("%1 - %2.PDF").arg(Position).arg(Name));
    EXPECT_EQ(doc.load(file), QPdfDocument::Error::None) << qPrintable(file);
    QStringList pages;
    for (int i = 0; i < doc.pageCount(); ++i)
      pages << doc.getAllText(i).text();
    return pages;
  };
  const QString note = QStringLiteral("Condensation risk analysis and ISO moisture table not "
                                      "included: the environmental conditions of this "
                                      "construction have not been set.");
  const QString setText = pagesOf(1, "Climate set").join('\n');
  EXPECT_TRUE(setText.contains("Winter Condensation Risk Analysis")) << qPrintable(setText);
  EXPECT_TRUE(setText.contains("Summer Condensation Risk Analysis"));
  EXPECT_TRUE(setText.contains("BS5250:2021"));
  // The note may be broken over several lines on the page. simplified() turns each run of white
  // space into one space, so the sentence can be matched whole.
  EXPECT_FALSE(setText.simplified().contains(note));

  const QStringList none = pagesOf(2, "No climate");
  // first() is used further down and needs at least one page.
  ASSERT_FALSE(none.isEmpty());
  const QString noneText = none.join('\n');
  EXPECT_FALSE(noneText.contains("Condensation Risk Analysis")) << qPrintable(noneText);
  EXPECT_FALSE(noneText.contains("BS5250:2021")) << "the moisture page is left out too";
  EXPECT_FALSE(noneText.contains("0.0°C @ 0.0%RH"));
  // The note must be on the first page, where the reader sees at once why pages are absent.
  EXPECT_TRUE(none.first().simplified().contains(note)) << qPrintable(none.first());
}

// A ground floor has no moisture page in a print-all, whatever its conditions, as in its report
// window: neither the page nor a note that its conditions were not set. The next construction
// and the reports after the run have the page again.
TEST_F(PrintAllUvalues, AGroundFloorPrintsNoMoisturePage) {
  AddConstructions({"Slab", "A wall", "Wall after"});
  auto &list = FProject.UvalueObjectsList;
  // Objects are looked up by key, since sorting puts "A wall" before "Slab".
  TConstruction &slab = *list.Object(list.IndexOf("Slab"));
  slab.ConstructionElement = id_USolidGroundFloorz;
  slab.FloorPOverA = 0.5;
  for (const QString &name :
       {QStringLiteral("Slab"), QStringLiteral("A wall"), QStringLiteral("Wall after")}) {
    TConstruction &c = *list.Object(list.IndexOf(name));
    // The slab gets the same full climate as the walls, so only its element type can explain a
    // missing moisture page.
    for (std::size_t m = 0; m < 12; ++m) {
      c.ExtConditions[m] = 4 + double(m);
      c.ExtConditions[m + 12] = 85;
      c.IntConditions[m] = 20;
      c.IntConditions[m + 12] = 55;
    }
  }
  FDlg->WritePdf = nullptr; // the drawn report
  FDlg->Setup(list.Object(0), true);
  FDlg->ShowModal = [this] {
    for (QCheckBox *box : {FDlg->PrintCondensationRiskAnalysisCB, FDlg->PrintSummerCondensationCB,
                           FDlg->ISOMoisturePageCB})
      box->setChecked(true);
    FDlg->ZipReportsCB->setChecked(false);
    FDlg->done(QDialog::Accepted);
    return int(QDialog::Accepted);
  };
  FPrompts.QueueAnswer(pbNo);
  const auto result = FDlg->PrintAllUvaluesForCurrentProject(FProject);
  ASSERT_EQ(result.Saved, 3) << FPrompts.Texts().join('\n').toStdString();
  // All pages are joined and their white space evened out, because here it matters only whether a
  // text occurs anywhere in the report.
  const auto textOf = [this](int Position, const QString &Name) {
    QPdfDocument doc;
    const QString file = FOut.filePath(QStringLiteral("%1 - %2.PDF").arg(Position).arg(Name));
    EXPECT_EQ(doc.load(file), QPdfDocument::Error::None) << qPrintable(file);
    QStringList pages;
    for (int i = 0; i < doc.pageCount(); ++i)
      pages << doc.getAllText(i).text();
    return pages.join('\n').simplified();
  };
  // Sorted by name, the slab is the second report, between "A wall" and "Wall after".
  const QString slabText = textOf(2, "Slab");
  EXPECT_FALSE(slabText.contains("BS5250:2021")) << qPrintable(slabText);
  // Part of the note about conditions that were not set. It would be wrong here, as the slab has
  // them.
  EXPECT_FALSE(slabText.contains("not included")) << qPrintable(slabText);
  // The wall that comes after the slab is the telling one: leaving the page out for one
  // construction must not carry over to the next.
  for (const auto &[position, name] : {std::pair{1, "A wall"}, std::pair{3, "Wall after"}})
    EXPECT_TRUE(textOf(position, name).contains("BS5250:2021")) << name;
  EXPECT_TRUE(SectionsToPrint()->ISOMoisturePage) << "the choice is the dialog's again";
}

TEST_F(PrintAllUvalues, ThePortalRunListsFailuresAndGoesOn) {
  AddConstructions({"A", "B", "C"});
  SectionsToPrint()->TemplatesFromPortal.push_back(
      std::make_unique<TReportTemplate>("Plain", false));
  SectionsToPrint()->TemplatesFromPortal.push_back(std::make_unique<TReportTemplate>("Logo", true));
  FDlg->Settings().SavedUvaluetemplate = "Gone"; // no longer offered: the first is chosen
  FDlg->ShowModal = [this] {
    EXPECT_FALSE(FDlg->pnlTemplates->isHidden());
    EXPECT_EQ(FDlg->TemplatesCB->currentText(), "Plain");
    FDlg->ZipReportsCB->setChecked(true);
    // The dialog is never shown here, so it is laid out to its proper size before the picture is
    // taken.
    FDlg->adjustSize();
    QDir().mkpath(vuvtest::ScreenshotDir());
    EXPECT_TRUE(FDlg->grab().save(vuvtest::ScreenshotDir() + "/uReportSectionsDlg.png"));
    FDlg->done(QDialog::Accepted);
    return int(QDialog::Accepted);
  };
  QStringList asked;
  FPrompts.QueueAnswer(pbNo);
  const auto result = FDlg->PrintAllUvaluesForCurrentProjectAPI(
      FProject, true,
      [&](TConstruction &c, const TReportTemplate &t, QByteArray &pdf, QString &error) {
        asked.append(c.ConstructionName + "/" + t.Name);
        // One failure in the middle. Unlike the local run, which stops at the first, this one must
        // still ask for C.
        if (c.ConstructionName == "B") {
          error = "HTTP 500";
          return false;
        }
        pdf = FakePdf;
        return true;
      });
  EXPECT_EQ(asked, (QStringList{"A/Plain", "B/Plain", "C/Plain"}));
  EXPECT_EQ(result.Saved, 2);
  EXPECT_EQ(ZipEntries(FOut.filePath("U-value reports.zip")), (QStringList{"A.PDF", "C.PDF"}));
  ASSERT_GE(FPrompts.Entries().size(), 2);
  // The failures are listed first, with their count and reasons, and then comes the question about
  // the folder. The single queued answer is for that question.
  EXPECT_EQ(FPrompts.Entries()[0].text, "1 of 3 reports could not be created:\n\nB: HTTP 500");
  EXPECT_EQ(FPrompts.Entries()[1].text,
            "2 reports saved to U-value reports.zip. Do you want to open the project folder?");
}

// The progress window that is up while the portal run works, or null.
TProgressBarForm *ShownProgress() {
  // Qt also lists top-level windows that are hidden, so a progress window left from an earlier run
  // must be ruled out by its visibility.
  for (QWidget *w : QApplication::topLevelWidgets())
    if (auto *p = qobject_cast<TProgressBarForm *>(w); p && p->isVisible())
      return p;
  return nullptr;
}

// The portal run shows its progress and the hourglass; Cancel stops it after the report in
// hand, and what was saved stays whole, with a zip and without.
TEST_F(PrintAllUvalues, ThePortalRunShowsItsProgressAndCancelStopsIt) {
  AddConstructions({"A", "B", "C"});
  SectionsToPrint()->TemplatesFromPortal.push_back(
      std::make_unique<TReportTemplate>("Plain", false));
  // Both passes share one output folder, so the first one deletes its PDFs at the end. Otherwise
  // the second would find more than the zip.
  for (const bool zip : {false, true}) {
    SCOPED_TRACE(zip ? "zip" : "PDF files");
    // Drops the messages of the previous pass, so that the last entry belongs to this one.
    FPrompts.Clear();
    FPrompts.QueueAnswer(pbNo);
    AnswerOk(zip);
    QStringList asked;
    // The checks sit inside the fetching callback because that is the one moment when the run is
    // under way and the test has control.
    const auto result = FDlg->PrintAllUvaluesForCurrentProjectAPI(
        FProject, true, [&](TConstruction &c, const TReportTemplate &, QByteArray &pdf, QString &) {
          asked.append(c.ConstructionName);
          TProgressBarForm *progress = ShownProgress();
          EXPECT_NE(progress, nullptr);
          EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
          // The pointer is null when no override cursor is set, so the shape is read only after
          // this test.
          if (QGuiApplication::overrideCursor()) {
            EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
          }
          if (!progress)
            return false;
          EXPECT_EQ(progress->windowTitle(), "Print all U-value calculations");
          EXPECT_EQ(progress->Label1->text(), QString("Creating report %1 of 3").arg(asked.size()));
          EXPECT_EQ(progress->ProgressMessageST->text(), c.ConstructionName);
          EXPECT_EQ(progress->ProgressBar1->maximum(), 3);
          // The label counts the report in hand, the bar the reports finished: during the first
          // one they say 1 and 0.
          EXPECT_EQ(progress->ProgressBar1->value(), asked.size() - 1);
          EXPECT_TRUE(progress->ProgressBar2->isHidden());
          EXPECT_TRUE(progress->CancelBtn->isVisible());
          // The click comes in the middle of B, yet the callback still delivers B. The run has to
          // keep that report and stop before C.
          if (asked.size() == 2) // pressed while B is being fetched
            QTest::mouseClick(progress->CancelBtn, Qt::LeftButton);
          // The name makes each report's bytes different, so a truncated or exchanged file would
          // show up below.
          pdf = FakePdf + c.ConstructionName.toLatin1();
          return true;
        });
    EXPECT_EQ(asked, (QStringList{"A", "B"})) << "C is never asked for";
    EXPECT_TRUE(result.Cancelled);
    EXPECT_EQ(result.Saved, 2);
    // The window and the hourglass must go on the cancelled path as well, or the program would
    // look busy for ever.
    EXPECT_EQ(ShownProgress(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    QStringList files = QDir(FOut.path()).entryList(QDir::Files);
    files.sort();
    if (zip) {
      EXPECT_EQ(files, QStringList{"U-value reports.zip"}) << "no temporary file is left";
      EXPECT_EQ(ZipEntries(FOut.filePath("U-value reports.zip")), (QStringList{"A.PDF", "B.PDF"}));
      // Given a zip name and an entry name, QuaZipFile opens the archive itself, so no separate
      // QuaZip is needed.
      QuaZipFile entry(FOut.filePath("U-value reports.zip"), "B.PDF");
      ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
      EXPECT_EQ(entry.readAll(), FakePdf + "B");
    } else {
      EXPECT_EQ(files, (QStringList{"1 - A.PDF", "2 - B.PDF"}));
      QFile b(FOut.filePath("2 - B.PDF"));
      ASSERT_TRUE(b.open(QIODevice::ReadOnly));
      EXPECT_EQ(b.readAll(), FakePdf + "B");
      for (const QString &f : files)
        QFile::remove(FOut.filePath(f));
    }
    ASSERT_FALSE(FPrompts.Entries().isEmpty());
    EXPECT_TRUE(FPrompts.Entries().last().text.startsWith("2 reports saved"));
  }
}

TEST_F(PrintAllUvalues, OkSavesTheChoicesAndCancelRestoresThem) {
  int broadcasts = 0;
  // The handler refers to a local variable, so it is unsubscribed at the end of the test, before
  // that variable is gone.
  const int id =
      TMessageManager::DefaultManager().SubscribeToMessage<TUpdateUvalueReportFormsMessage>(
          [&](const TUpdateUvalueReportFormsMessage &) { ++broadcasts; });
  // A value that the dialog would not choose by itself, so that any write to the index on
  // cancelling would be noticed.
  CompanyDetailsIndex() = 4;
  // Pointer 0: no identity selected, and closing keeps the index.
  EXPECT_EQ(FDlg->CompanyDetailsArrayCB->currentIndex(), -1);
  FDlg->PrintAdmittanceCB->setChecked(false);
  FDlg->WatermarkTextEC->setText("COPY");
  // Cancelling must put the controls back to the saved values, tell no other window and leave the
  // index alone.
  FDlg->done(QDialog::Rejected);
  EXPECT_TRUE(FDlg->PrintAdmittanceCB->isChecked());
  EXPECT_EQ(FDlg->WatermarkTextEC->text(), "DRAFT");
  EXPECT_EQ(CompanyDetailsIndex(), 4);
  EXPECT_EQ(broadcasts, 0);

  // The same changes are made once more, because the cancel has just undone them.
  FDlg->PrintAdmittanceCB->setChecked(false);
  FDlg->WatermarkTextEC->setText("COPY");
  FDlg->WatermarkTextAngleEC->setText("30");
  FDlg->CompanyDetailsArrayCB->setCurrentIndex(2);
  FDlg->done(QDialog::Accepted);
  // The list counts from 0 and the stored index from 1, so choosing row 2 stores 3 and leaves 0
  // free to mean that nothing is selected.
  EXPECT_EQ(CompanyDetailsIndex(), 3);
  EXPECT_EQ(broadcasts, 1);
  EXPECT_FALSE(SectionsToPrint()->PrintAdmittance);
  // A second dialog starts from the stored settings, so it shows that they were written out and
  // not merely kept in the first one.
  TUSectionsToPrintFrm again;
  EXPECT_FALSE(again.Settings().PrintAdmittanceCBChecked);
  EXPECT_EQ(again.Settings().PrintUvalueWatermarkText, "COPY");
  EXPECT_EQ(again.Settings().PrintUvalueWatermarkTextAngle, 30);
  EXPECT_EQ(again.Settings().SavedCompanyDetailsPointer, 3);
  EXPECT_EQ(again.CompanyDetailsArrayCB->currentIndex(), 2);
  TMessageManager::DefaultManager().Unsubscribe<TUpdateUvalueReportFormsMessage>(id);
}

TEST_F(PrintAllUvalues, TheReportTakesTheWatermarkChosenHereOverTheOptionsDefault) {
  {
    // The block ends the life of the ini object before anything else reads the file.
    TIniFile ini(TQelFilenames::IniFileName());
    ini.WriteString("SAP_2", "PrintUvalueWatermarkText", "OPTIONS");
    ini.WriteBool("SAP_2", "PrintUvalueWatermarkTextBool", true);
  }
  EXPECT_EQ(ReadUvalueWatermarkOptions().PrintUvalueWatermarkText, "OPTIONS");
  // The fixture's dialog was made before the ini file was written, so a new one is needed to pick
  // up these values.
  TUSectionsToPrintFrm fresh;
  EXPECT_EQ(fresh.WatermarkTextEC->text(), "OPTIONS");
  EXPECT_TRUE(fresh.PrintUvalueWatermarkTextCB->isChecked());

  fresh.WatermarkTextEC->setText("COPY");
  fresh.PrintUvalueWatermarkTextCB->setChecked(false);
  fresh.done(QDialog::Accepted);
  // The report reads its watermark through this function. After OK it must give the dialog's text
  // and switch, not the ones written above.
  const TUvalueWatermarkOptions w = ReadUvalueWatermarkOptions();
  EXPECT_EQ(w.PrintUvalueWatermarkText, "COPY");
  EXPECT_FALSE(w.PrintUvalueWatermarkTextBool);
}

} // namespace
