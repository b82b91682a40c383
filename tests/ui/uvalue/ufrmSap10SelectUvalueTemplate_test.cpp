// The U-value template picker: the makers and templates lists built from template files in a
// throw-away user data folder, the OK button's conditions, the name asked for the copy, and
// what happens to the project on every way out of the name box.

#include "TestSupport.h"
#include "UvalueDialogTestHelpers.h"
#include "uConstruction.h"
#include "uUvalueAndSAPProject.h"
#include "uUvalueTemplateReader.h"
#include "ufrmSap10SelectUvalueTemplate.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

using uidlgtest::DialogTest;

namespace {

// Records the value each input box was shown with, as well as what the recorder records.
class TProposalRecorder : public TRecordingPromptService {
public:
  bool InputQuery(const QString &caption, const QString &prompt, QString &value) override {
    Proposals << value;
    return TRecordingPromptService::InputQuery(caption, prompt, value);
  }
  QStringList Proposals;
};

// Runs Act on the template picker once it is modal, then closes it with Result unless Act
// closed it. The picker's scan services the event queue while it is built, before it is
// modal, so this polls instead of answering the first timer tick.
void WhenPickerModal(std::function<void(TfrmSap10SelectUvalueTemplate &)> Act, int Result) {
  auto *poll = new QTimer;
  poll->setInterval(5);
  QObject::connect(poll, &QTimer::timeout, [poll, Act, Result] {
    auto *d = qobject_cast<TfrmSap10SelectUvalueTemplate *>(QApplication::activeModalWidget());
    if (!d)
      return;
    poll->stop();
    poll->deleteLater();
    Act(*d);
    if (d->isVisible())
      d->done(Result);
  });
  poll->start();
}

struct TTemplateWall {
  QString Name;
  UElementTypes Element;
  double InsulationThickness; // [mm]
};

class UvalueTemplateDialog : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    SetUvalueTemplateReader(ReadUvalueTemplateFile);
  }
  void TearDown() override {
    SetUvalueTemplateReader({});
    DialogTest::TearDown();
  }

  static QString TemplatePath(const QString &fileName) {
    return TQelFilenames::UserDataDirectory() + "/" + fileName;
  }

  // A template file as the project writer writes it: a maker and its constructions, each
  // with one insulation layer between the surfaces.
  static void WriteTemplate(const QString &fileName, const QString &maker,
                            const QList<TTemplateWall> &walls) {
    TUvalueAndSAPProject p;
    p.ProjectDescription = maker;
    for (const TTemplateWall &w : walls) {
      auto c = std::make_unique<TConstruction>(w.Name, QString());
      c->ConstructionElement = w.Element;
      TLayerParams lp;
      lp.NewName = "PIR board";
      lp.NewThickness = w.InsulationThickness;
      lp.Newlambda = 0.022;
      lp.NewLayerType = id_Normal;
      c->AddLayer(1, false, std::make_unique<TLayer>(lp));
      p.UvalueObjectsList.Add(w.Name, std::move(c));
    }
    ASSERT_EQ(p.saveProjectFile(TemplatePath(fileName)), 0);
  }

  // Two makers, one of them marked with "$", and a second file of the first maker.
  void WriteStandardTemplates() {
    WriteTemplate("Boards.QTF", "Northfield Boards",
                  {{"Timber frame wall", id_UWall, 120},
                   {"Cavity wall", id_UWall, 100},
                   {"Warm flat roof", id_UFlatRoof, 150}});
    WriteTemplate("Boards2.QTF", "Northfield Boards", {{"Suspended floor", id_UFloor, 90}});
    WriteTemplate("Premium.QTF", "$Premium Panels", {{"Sandwich panel", id_UWall, 80}});
  }

  static QStringList Texts(const QComboBox *cb) {
    QStringList t;
    for (int i = 0; i < cb->count(); ++i)
      t << cb->itemText(i);
    return t;
  }
  static void Choose(QComboBox *cb, const QString &text) {
    const int i = cb->findText(text);
    ASSERT_GE(i, 0) << qPrintable(text);
    cb->setCurrentIndex(i);
  }
  // Chooses the maker and the template, agrees, and clicks OK.
  static void ChooseAndConfirm(TfrmSap10SelectUvalueTemplate &d, const QString &maker,
                               const QString &shown) {
    Choose(d.UvalueTemplatesMakersCB, maker);
    Choose(d.UvalueTemplatesCB, shown);
    QTest::mouseClick(d.chkAgree, Qt::LeftButton, {}, QPoint(5, d.chkAgree->height() / 2));
    ASSERT_TRUE(d.btnOK->isEnabled());
    QTest::mouseClick(d.btnOK, Qt::LeftButton);
  }
  // A project that already holds a construction of that name.
  static void AddConstruction(TUvalueAndSAPProject &p, const QString &name) {
    p.UvalueObjectsList.Add(name, std::make_unique<TConstruction>(name, QString()));
  }
};

} // namespace

TEST_F(UvalueTemplateDialog, ListsMakersAndTheirConstructions) {
  WriteStandardTemplates();
  TUvalueAndSAPProject project;
  TfrmSap10SelectUvalueTemplate d(nullptr, project);
  EXPECT_EQ(d.windowTitle(), "Select U-value Template");
  EXPECT_EQ(d.AllTemplates().size(), 5);
  // Sorted on the makers' texts, so "$"-marked makers come first; shown without the "$".
  EXPECT_EQ(Texts(d.UvalueTemplatesMakersCB), (QStringList{"Premium Panels", "Northfield Boards"}))
      << "one item per maker";
  EXPECT_EQ(d.UvalueTemplatesMakersCB->currentIndex(), -1);
  EXPECT_FALSE(d.UvalueTemplatesCB->isEnabled());
  EXPECT_FALSE(d.btnOK->isEnabled());
  EXPECT_EQ(d.UvalueTemplatesMakersCB->maxVisibleItems(), 30);
  EXPECT_GE(d.UvalueTemplatesCB->view()->minimumWidth(), 800);

  Choose(d.UvalueTemplatesMakersCB, "Northfield Boards");
  EXPECT_TRUE(d.UvalueTemplatesCB->isEnabled());
  // Both files of the maker, by element type ("Flat roof", "Floor", "Wall"), then by name.
  EXPECT_EQ(
      Texts(d.UvalueTemplatesCB),
      (QStringList{"Northfield Boards - Warm flat roof", "Northfield Boards - Suspended floor",
                   "Northfield Boards - Cavity wall", "Northfield Boards - Timber frame wall"}));
  EXPECT_EQ(d.UvalueTemplatesCB->currentIndex(), -1);

  Choose(d.UvalueTemplatesMakersCB, "Premium Panels");
  EXPECT_EQ(Texts(d.UvalueTemplatesCB), QStringList{"Premium Panels - Sandwich panel"});
}

TEST_F(UvalueTemplateDialog, OkNeedsAgreementAndATemplate) {
  WriteStandardTemplates();
  TUvalueAndSAPProject project;
  TfrmSap10SelectUvalueTemplate d(nullptr, project);
  d.show();
  struct Step {
    const char *what;
    std::function<void()> act;
    bool okEnabled;
  } steps[] = {
      {"agreed, no template", [&] { d.chkAgree->setChecked(true); }, false},
      {"maker chosen", [&] { Choose(d.UvalueTemplatesMakersCB, "Premium Panels"); }, false},
      {"template chosen", [&] { d.UvalueTemplatesCB->setCurrentIndex(0); }, true},
      {"unticked", [&] { d.chkAgree->setChecked(false); }, false},
      {"ticked again", [&] { d.chkAgree->setChecked(true); }, true},
      {"another maker", [&] { Choose(d.UvalueTemplatesMakersCB, "Northfield Boards"); }, false},
  };
  for (const Step &s : steps) {
    s.act();
    EXPECT_EQ(d.btnOK->isEnabled(), s.okEnabled) << s.what;
  }
}

TEST_F(UvalueTemplateDialog, OkAddsACopyUnderTheNameGiven) {
  WriteStandardTemplates();
  TUvalueAndSAPProject project;
  AddConstruction(project, "Existing wall");
  project.SetDirty(false);
  TProposalRecorder prompts;
  TScopedPromptService scope(&prompts);
  prompts.QueueInput("Our cavity wall");
  TfrmSap10SelectUvalueTemplate d(nullptr, project);
  d.show();
  ChooseAndConfirm(d, "Northfield Boards", "Northfield Boards - Cavity wall");

  ASSERT_EQ(prompts.Entries().size(), 1);
  EXPECT_EQ(prompts.Entries()[0].caption, "Description");
  EXPECT_EQ(prompts.Entries()[0].text, "Enter a description for the U-value Element:-");
  EXPECT_EQ(prompts.Proposals, QStringList{"U-value Element - Northfield Boards - Cavity wall"});
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(d.AddedConstructionName(), "Our cavity wall");
  EXPECT_TRUE(project.Dirty());
  ASSERT_EQ(project.UvalueObjectsList.Count(), 2);
  const int i = project.UvalueObjectsList.IndexOf("Our cavity wall");
  ASSERT_GE(i, 0);
  const TConstruction &added = *project.UvalueObjectsList.Object(i);
  EXPECT_EQ(added.ConstructionName, "Our cavity wall");
  EXPECT_EQ(added.ConstructionElement, id_UWall);
  // The copy is of the chosen construction, not of its neighbour in the file.
  ASSERT_EQ(added.LayerCount(), 3);
  EXPECT_EQ(added.Layer(1)->LayerName, "PIR board");
  EXPECT_DOUBLE_EQ(added.Layer(1)->GetmmThickness(), 100);
}

TEST_F(UvalueTemplateDialog, DollarMarkedTemplateIsProposedWithoutIt) {
  WriteStandardTemplates();
  TUvalueAndSAPProject project;
  TProposalRecorder prompts;
  TScopedPromptService scope(&prompts);
  TfrmSap10SelectUvalueTemplate d(nullptr, project);
  d.show();
  ChooseAndConfirm(d, "Premium Panels", "Premium Panels - Sandwich panel");
  EXPECT_EQ(prompts.Proposals, QStringList{"U-value Element - Premium Panels - Sandwich panel"});
}

// A name already in the project, in any letter case, is refused and asked again with the
// answer; a blank one is asked again too.
TEST_F(UvalueTemplateDialog, TakenOrBlankNamesAreAskedAgain) {
  WriteStandardTemplates();
  TUvalueAndSAPProject project;
  AddConstruction(project, "Existing wall");
  TProposalRecorder prompts;
  TScopedPromptService scope(&prompts);
  for (const char *answer : {"EXISTING WALL", "   ", "  New wall  "})
    prompts.QueueInput(answer);
  TfrmSap10SelectUvalueTemplate d(nullptr, project);
  d.show();
  ChooseAndConfirm(d, "Premium Panels", "Premium Panels - Sandwich panel");

  EXPECT_EQ(prompts.Texts(),
            (QStringList{"Enter a description for the U-value Element:-",
                         "This project already contains an element named \"EXISTING WALL\". "
                         "Please enter a unique name.",
                         "Enter a description for the U-value Element:-",
                         "Enter a description for the U-value Element:-"}));
  EXPECT_EQ(prompts.Proposals[1], "EXISTING WALL");
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(project.UvalueObjectsList.Count(), 2);
  EXPECT_GE(project.UvalueObjectsList.IndexOf("New wall"), 0) << "kept without its blanks";
}

// Cancel in the name box adds nothing and leaves the picker open: it is not an OK.
TEST_F(UvalueTemplateDialog, CancelledNameAddsNothingAndKeepsTheDialogOpen) {
  WriteStandardTemplates();
  TUvalueAndSAPProject project;
  AddConstruction(project, "Existing wall");
  project.SetDirty(false);
  bool stillOpen = false;
  WhenPickerModal(
      [&](TfrmSap10SelectUvalueTemplate &d) {
        ChooseAndConfirm(d, "Northfield Boards", "Northfield Boards - Cavity wall");
        stillOpen = d.isVisible();
      },
      QDialog::Rejected);
  EXPECT_FALSE(ImportFromUvalueTemplate(nullptr, project)); // no input queued: cancelled
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(project.UvalueObjectsList.Count(), 1);
  EXPECT_FALSE(project.Dirty());
  EXPECT_EQ(FPrompts.Texts(), QStringList{"Enter a description for the U-value Element:-"});
}

TEST_F(UvalueTemplateDialog, ImportReportsTheAddedConstruction) {
  WriteStandardTemplates();
  TUvalueAndSAPProject project;
  FPrompts.QueueInput("Roof from template");
  WhenPickerModal(
      [&](TfrmSap10SelectUvalueTemplate &d) {
        ChooseAndConfirm(d, "Northfield Boards", "Northfield Boards - Warm flat roof");
      },
      QDialog::Rejected);
  EXPECT_TRUE(ImportFromUvalueTemplate(nullptr, project));
  const int i = project.UvalueObjectsList.IndexOf("Roof from template");
  ASSERT_GE(i, 0);
  EXPECT_EQ(project.UvalueObjectsList.Object(i)->ConstructionElement, id_UFlatRoof);
  EXPECT_TRUE(project.Dirty());
}

// The file changes between the scan and OK: nothing is added and the picker stays open.
TEST_F(UvalueTemplateDialog, TemplateGoneAtOkAddsNothing) {
  struct Case {
    const char *what;
    std::function<void()> change;
    QString message;
  } cases[] = {
      {"file deleted", [] { QFile::remove(TemplatePath("Boards.QTF")); }, QString()},
      {"construction gone", [] { WriteTemplate("Boards.QTF", "Northfield Boards", {}); },
       "The U-value template file " +
           QDir::toNativeSeparators(QDir::cleanPath(TemplatePath("Boards.QTF"))) +
           " no longer holds this construction."},
  };
  for (const Case &c : cases) {
    WriteStandardTemplates();
    TUvalueAndSAPProject project;
    project.SetDirty(false);
    TfrmSap10SelectUvalueTemplate d(nullptr, project);
    d.show();
    c.change();
    FPrompts.Clear();
    FPrompts.QueueInput("Copied wall");
    ChooseAndConfirm(d, "Northfield Boards", "Northfield Boards - Timber frame wall");
    EXPECT_TRUE(d.isVisible()) << c.what;
    EXPECT_TRUE(project.UvalueObjectsList.IsEmpty()) << c.what;
    EXPECT_FALSE(project.Dirty()) << c.what;
    EXPECT_TRUE(d.AddedConstructionName().isEmpty()) << c.what;
    ASSERT_EQ(FPrompts.Texts().size(), 2) << c.what << ": the name, then why nothing was added";
    if (!c.message.isEmpty()) {
      EXPECT_EQ(FPrompts.Texts()[1], c.message) << c.what;
    }
  }
}

TEST_F(UvalueTemplateDialog, MakerOfDwellingsOnlyListsNoTemplates) {
  WriteStandardTemplates();
  // A dwelling template: the scan sees its dwellings through the reader.
  WriteTemplate("Houses.QTF", "Hillside Homes", {});
  SetUvalueTemplateReader([](const QString &file, TUvalueTemplateContents &contents) {
    if (!ReadUvalueTemplateFile(file, contents))
      return false;
    if (file.endsWith("Houses.QTF"))
      contents.Buildings = {{5, "Semi-detached house"}, {4, "Bungalow"}};
    return true;
  });
  TUvalueAndSAPProject project;
  TfrmSap10SelectUvalueTemplate d(nullptr, project);
  int dwellings = 0;
  for (const QString &e : d.AllTemplates())
    dwellings += e.endsWith("|2") ? 1 : 0;
  EXPECT_EQ(dwellings, 2);
  Choose(d.UvalueTemplatesMakersCB, "Hillside Homes");
  EXPECT_TRUE(d.UvalueTemplatesCB->isEnabled());
  EXPECT_EQ(d.UvalueTemplatesCB->count(), 0);
  d.chkAgree->setChecked(true);
  EXPECT_FALSE(d.btnOK->isEnabled());
}

TEST_F(UvalueTemplateDialog, Screenshot) {
  WriteStandardTemplates();
  TUvalueAndSAPProject project;
  TfrmSap10SelectUvalueTemplate d(nullptr, project);
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  Choose(d.UvalueTemplatesMakersCB, "Northfield Boards");
  Choose(d.UvalueTemplatesCB, "Northfield Boards - Cavity wall");
  d.chkAgree->setChecked(true);
  QApplication::processEvents();
  EXPECT_TRUE(d.grab().save(vuvtest::ScreenshotDir() + "/select_uvalue_template.png"));
}
