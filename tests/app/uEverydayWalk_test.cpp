// Everyday commands walked as a new user meets them, through the real windows: a file that is
// not a project, a calculation that fails, the tree's finding counts, the U-value messages of
// an opened project, Calculate after the last finding, the hints of disabled commands, a
// support message without recipients and the name of a new construction. Each point that shows
// on screen leaves a picture in /tmp/i75everyday.

#include "../epcxml/EpcFixtureDwellings.h"
#include "../sap10service/CalcReplies.h"
#include "../sapmodel/Sap10ValidDwelling.h"
#include "../ui/uvalue/UvalueDialogTestHelpers.h"
#include "../uvalue/UvalueTestHelpers.h"
#include "MainWindowTestSupport.h"
#include "SAP_10_Data.h"
#include "Sap10TablesRegistration.h"
#include "SendToMantis.h"
#include "TestSupport.h"
#include "uAnomaliesSingle.h"
#include "uCalcItem.h"
#include "uConstruction.h"
#include "uDelphiFormat.h"
#include "uFrameSAP10Controls.h"
#include "uFrameSAP10Values.h"
#include "uGridAndFileHelpers.h"
#include "uIESImportDialogs.h"
#include "uIniFile.h"
#include "uMainWindowSeams.h"
#include "uQelFilenames.h"
#include "uQelMadexceptSupportFile.h"
#include "uQelSingle.h"
#include "uSAP_10_EditWorksheetValuesDlg.h"
#include "uSap10GeneralPage.h"
#include "ufrmInputDataReport.h"
#include "ufrmMantisSupportRequest.h"
#include "ufrmUvalueName.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

namespace {

const QString Shots = QStringLiteral("/tmp/i75everyday");

void Shoot(QWidget &W, const QString &Name) {
  QCoreApplication::processEvents();
  EXPECT_TRUE(W.grab().save(Shots + QLatin1Char('/') + Name + QStringLiteral(".png")))
      << Name.toStdString();
}

class EverydayWalk : public TMainWindowTest {
protected:
  void SetUp() override {
    TMainWindowTest::SetUp();
    FSavedHooks = TQelSingle::SubsystemHooks();
    RegisterSapTablesWithQelSingle();
    QDir().mkpath(Shots);
    // The crash report is offered and declined, as a user would who reads the message first.
    CrashReportOfferAnswer() = [this](const QString &Message) {
      FOffered << Message;
      return false;
    };
  }
  void TearDown() override {
    CrashReportOfferAnswer() = nullptr;
    TMainWindowTest::TearDown();
    TQelSingle::SetSubsystemHooks(FSavedHooks);
  }
  TframeSAP10Controls &Frame() { return *Window().SAP10Controls(); }
  void OpenFromTree(const QString &Name) {
    Select({Name});
    Window().TreeDoubleClick();
    ASSERT_EQ(Window().Cards()->currentWidget(), Window().SAP10DwellingCard());
  }
  TSAP_10_Dwelling *Dwelling(const QString &Name) {
    return dynamic_cast<TSAP_10_Dwelling *>(CurrentProject->FindBuilding(Name));
  }
  // The lights of the card, section by section.
  QList<int> Lights() {
    QList<int> lights;
    for (int s = 1; s <= 12; ++s)
      if (TLedImage *led = Frame().Led(s))
        lights << led->Status();
    return lights;
  }
  QStringList Achieved() {
    QStringList values;
    for (int r = 1; r <= TFrameSAP10Values::WindowsRow; ++r)
      values << Window().SAP10Values()->AchievedPanel(r)->text();
    return values;
  }
  // What the tree shows beside a dwelling and what validating it now finds.
  static QString CountText(int Findings) {
    return Findings == 1 ? QStringLiteral("1 Anomaly") : Format("%d Anomalies", Findings);
  }
  int FindingsNow(TSAP_10_Dwelling &D) {
    EXPECT_TRUE(MainWindowSeams().ValidateDwelling);
    return MainWindowSeams().ValidateDwelling ? MainWindowSeams().ValidateDwelling(D) : -1;
  }
  QString SaveAs(const QString &Name) {
    const QString file = Path(Name);
    FChooser.Files << file;
    Act("actSaveAs")->trigger();
    EXPECT_TRUE(QFileInfo::exists(file)) << FPrompts.Texts().join("\n").toStdString();
    return file;
  }

  TQelSingle::TSubsystemHooks FSavedHooks;
  QStringList FOffered; // the errors that came with the offer of a crash report
};

// ---- File, Open of what is not a project ----

TEST_F(EverydayWalk, OpeningWhatIsNoProjectSaysSoOnceAndKeepsTheOpenProject) {
  TQEL_DESIGNER_10_MAIN &w = Window();
  w.resize(1280, 800);
  FChooser.Names << "Kept dwelling";
  Act("actNewSap10Dwelling")->trigger();
  const QString kept = SaveAs("kept.qdp10");
  const QByteArray keptBytes = Read(kept);
  // A change not saved yet: the user will answer No when asked.
  FChooser.Names << "Second dwelling";
  Act("actNewSap10Dwelling")->trigger();
  ASSERT_TRUE(CurrentProject->Dirty());
  const QString projectName = CurrentProject->ProjectDescription;

  const struct {
    const char *Name, *File;
    QByteArray Bytes;
    const char *Says; // the one message, in part
  } cases[] = {
      {"a text file", "notes.qdp10", "Shopping list\r\nmilk\r\n", "not a QEL Vuvazavi Project"},
      {"an empty file", "empty.qdp10", "", "not a QEL Vuvazavi Project"},
      {"a project cut after its header", "cut.qdp10", keptBytes.left(keptBytes.indexOf("\n") + 40),
       "QDP10"},
  };
  bool shot = false;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    const QString file = Path(QString::fromLatin1(c.File));
    Write(file, c.Bytes);
    FPrompts.Clear();
    FPrompts.QueueAnswer(pbNo); // do not save the changes
    FChooser.Files << file;
    if (!shot)
      Shoot(w, "open_not_a_project_before");
    Act("actOpen")->trigger();
    const QList<TRecordingPromptService::Entry> &said = FPrompts.Entries();
    ASSERT_GE(said.size(), 1);
    EXPECT_TRUE(said.first().question) << "the question about the changes comes first";
    QStringList messages;
    for (const auto &e : said)
      if (!e.question)
        messages << e.text;
    ASSERT_EQ(messages.size(), 1) << messages.join("\n----\n").toStdString();
    EXPECT_TRUE(messages.first().contains(QLatin1String(c.Says))) << messages.first().toStdString();
    EXPECT_FALSE(messages.first().contains("Error -1")) << messages.first().toStdString();
    // The project as it was: its file, its dwellings, its unsaved change, its lock.
    EXPECT_EQ(CurrentProject->ProjectFileName, kept);
    EXPECT_EQ(CurrentProject->ProjectDescription, projectName);
    EXPECT_NE(Node("Kept dwelling"), nullptr);
    EXPECT_NE(Node("Second dwelling"), nullptr);
    EXPECT_TRUE(CurrentProject->Dirty()) << "the change given up for the open is kept";
    EXPECT_TRUE(QFileInfo::exists(kept + ".lock") || QFileInfo::exists(kept + ".LCK") ||
                w.windowTitle().contains(QDir::toNativeSeparators(kept)));
    EXPECT_EQ(Read(file), c.Bytes) << "the file that did not open is left alone";
    if (!shot) {
      Shoot(w, "open_not_a_project_after");
      shot = true;
    }
  }
  // Saving still writes the project where it lives.
  Act("actSave")->trigger();
  EXPECT_NE(Read(kept), keptBytes);
  EXPECT_TRUE(Read(kept).contains("Second dwelling"));
}

// ---- A calculation that fails ----

TEST_F(EverydayWalk, AFailedCalculateAndASaveLeaveTheCardShowingItsOwnDwelling) {
  TQEL_DESIGNER_10_MAIN &w = Window();
  w.resize(1280, 900);
  TValidSap10Dwelling fixture;
  fixture.D().BuildingDescription = QStringLiteral("Plot 2");
  CurrentProject->AddBuilding(std::move(fixture.Dwelling));
  // A second, new dwelling: many findings of its own, none of Plot 2's.
  FChooser.Names << "Plot 9";
  Act("actNewSap10Dwelling")->trigger();
  OpenFromTree(QStringLiteral("Plot 2"));
  const QList<int> lights = Lights();
  const QStringList achieved = Achieved();
  ASSERT_EQ(lights, QList<int>(12, 2)) << "the complete dwelling's lights are all green";
  ASSERT_EQ(achieved.at(5), "0.25 / 0.25"); // its walls
  Shoot(w, "failed_calculate_before");

  // No calculation service is set up here: Calculate fails and says where to set it.
  FPrompts.Clear();
  Act("actCalculate")->trigger();
  const QString said = (FPrompts.Texts() + FOffered).join("\n");
  EXPECT_TRUE(said.contains("The address of the SAP 10 calculation service is not set"))
      << said.toStdString();
  EXPECT_TRUE(said.contains(QDir::toNativeSeparators(TQelFilenames::IniFileName())))
      << said.toStdString();
  EXPECT_FALSE(said.contains("main ini")) << said.toStdString();
  EXPECT_EQ(Lights(), lights);
  EXPECT_EQ(Achieved(), achieved);
  Shoot(w, "failed_calculate_after");

  // A save writes every dwelling, Plot 9 last; the card still shows Plot 2.
  SaveAs("plots.qdp10");
  EXPECT_EQ(Lights(), lights);
  EXPECT_EQ(Achieved(), achieved);
  EXPECT_EQ(Node("Plot 2")->text(1), "");
}

// ---- The tree's finding counts ----

TEST_F(EverydayWalk, TheTreeCountsWhatTheValidationFindsAfterAnImportAndAfterReopening) {
  TQEL_DESIGNER_10_MAIN &w = Window();
  const QString file = Path("B.qel");
  ASSERT_TRUE(QFile::copy(vuvtest::TestsDir() + "/project/fixtures/ies/B.qel", file));
  FChooser.Files << file;
  QObject timers;
  QTimer::singleShot(50, &timers, [] {
    auto *options = qobject_cast<TIESImportOptionsDlg *>(QApplication::activeModalWidget());
    ASSERT_NE(options, nullptr);
    options->btnOK()->click();
  });
  Act("actImportIES")->trigger();
  const QStringList flats{"Flat 1 in B.qel SAP 10.00 Dwelling",
                          "Flat 2 in B.qel SAP 10.00 Dwelling"};
  // What the export does not carry comes from a complete dwelling, as the user copies it.
  TEpcFixture complete;
  complete.D().BuildingDescription = QStringLiteral("Complete");
  CurrentProject->AddBuilding(std::move(complete.Dwelling));
  w.RebuildProjectTree();
  Select({"Complete"});
  FPrompts.QueueAnswer(pbYes);
  Act("actCopyNonGeometryDetailsToOtherDwellings")->trigger();

  QMap<QString, QString> shown;
  for (const QString &name : flats) {
    SCOPED_TRACE(name.toStdString());
    TSAP_10_Dwelling *d = Dwelling(name);
    ASSERT_NE(d, nullptr);
    ASSERT_NE(Node(name), nullptr);
    shown[name] = Node(name)->text(1);
    EXPECT_EQ(shown[name], CountText(FindingsNow(*d))) << "the tree shows the validation's count";
    bool doorFinding = false;
    {
      TSingletonRef<TAnomaliesSingle> anomalies;
      anomalies->SetSAP_10_Dwelling(d);
      anomalies->Validate();
      for (const auto &section : anomalies->AnomalyGroups())
        for (const auto &item : section->Anomalies())
          doorFinding = doorFinding || item->Title().startsWith("Invalid frame type in Doors");
      anomalies->SetSAP_10_Dwelling(nullptr);
    }
    EXPECT_FALSE(doorFinding) << "a door's type has no frame of its own to define";
  }
  Shoot(w, "tree_counts_after_import");
  // Saved and opened again with no edit: the same counts, and still the validation's.
  const QString project = SaveAs("ies.qdp10");
  w.OpenProject(project, false);
  for (const QString &name : flats) {
    SCOPED_TRACE(name.toStdString());
    TSAP_10_Dwelling *d = Dwelling(name);
    ASSERT_NE(d, nullptr);
    ASSERT_NE(Node(name), nullptr);
    EXPECT_EQ(Node(name)->text(1), shown[name]);
    EXPECT_EQ(Node(name)->text(1), CountText(FindingsNow(*d)));
  }
  Shoot(w, "tree_counts_after_reopen");
}

// ---- The U-value messages of an opened project ----

TEST_F(EverydayWalk, OpeningAProjectSaysWhatItsConstructionsCalculationsSayInOneMessage) {
  TQEL_DESIGNER_10_MAIN &w = Window();
  const QStringList names{"Roof A", "Roof B", "Roof C", "Wall D"};
  for (const QString &name : names) {
    FChooser.Names << name;
    Act("actNewUvalue")->trigger();
    TConstruction *c =
        CurrentProject->UvalueObjectsList.Object(CurrentProject->UvalueObjectsList.IndexOf(name));
    ASSERT_NE(c, nullptr) << name.toStdString();
    if (name == "Wall D")
      continue; // nothing to say about this one
    // Two air-gap corrections that differ: each calculation says it uses the first.
    c->isSCI_P312 = true;
    for (double delta : {0.01, 0.04}) {
      auto *layer = new TLayer(uvtest::Fixed("Insulation", id_Normal, 2.0));
      layer->AirGapDeltaU = delta;
      c->AddLayer(c->LayerCount() - 1, false, layer, true);
    }
  }
  const QString project = SaveAs("roofs.qdp10");
  FPrompts.Clear();
  w.OpenProject(project, false);
  const QStringList said = FPrompts.Texts();
  ASSERT_EQ(said.size(), 1) << said.join("\n----\n").toStdString();
  for (const QString &name : names.mid(0, 3))
    EXPECT_TRUE(said.first().contains(Format("\"%s\": All air gap delta U values", name)))
        << name.toStdString() << "\n"
        << said.first().toStdString();
  EXPECT_FALSE(said.first().contains("Wall D"));
  EXPECT_EQ(said.first().count("All air gap delta U values"), 3);
}

// ---- Calculate once the last finding is gone ----

TEST_F(EverydayWalk, CalculateComesAtOnceWhenTheEditorClearsTheLastFinding) {
  TQEL_DESIGNER_10_MAIN &w = Window();
  w.resize(1280, 900);
  TValidSap10Dwelling fixture;
  fixture.D().BuildingDescription = QStringLiteral("Plot 4");
  fixture.Sap().LivingArea = 0; // the one finding
  CurrentProject->AddBuilding(std::move(fixture.Dwelling));
  w.RebuildProjectTree();
  OpenFromTree(QStringLiteral("Plot 4"));
  ASSERT_EQ(Node("Plot 4")->text(1), "1 Anomaly");
  EXPECT_FALSE(Rule("actCalculate"));
  bool panelInEditor = false, ruleInEditor = false;
  uidlgtest::WhenModal<TSAP_10_EditWorksheetValuesDlg>([&](TSAP_10_EditWorksheetValuesDlg &dlg) {
    Shoot(w, "calculate_in_editor_before");
    dlg.GeneralPage()->LivingAreaEC->setText("20");
    QTest::mouseClick(dlg.ApplyBT, Qt::LeftButton);
    // Still in the editor: the card behind it offers Calculate.
    panelInEditor = w.CalculatePanel()->isVisible();
    ruleInEditor = Rule("actCalculate");
    Shoot(w, "calculate_in_editor_after");
  });
  QTest::mouseClick(Frame().PageButton[0], Qt::LeftButton);
  EXPECT_TRUE(panelInEditor);
  EXPECT_TRUE(ruleInEditor);
  EXPECT_TRUE(Rule("actCalculate"));
  EXPECT_EQ(Node("Plot 4")->text(1), "");
}

// ---- The hints of disabled commands ----

TEST_F(EverydayWalk, DisabledPrintAndLodgementSayWhatTheyAreMissing) {
  TQEL_DESIGNER_10_MAIN &w = Window();
  w.resize(1280, 900);
  TValidSap10Dwelling fixture;
  fixture.D().BuildingDescription = QStringLiteral("Plot 5");
  CurrentProject->AddBuilding(std::move(fixture.Dwelling));
  w.RebuildProjectTree();
  QAction *print = Act("actPrintSapReports");
  QAction *epc = Act("actEpcRequest");
  const struct {
    QStringList Selected;
    const char *Print, *Epc; // the words after the caption
  } cases[] = {
      {{}, "select one or more SAP 10 dwellings", "select one or more SAP 10 dwellings"},
      {{"Plot 5"}, "\"Plot 5\" has no calculation results", "\"Plot 5\" has no calculation"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Selected.join(",").toStdString());
    Select(c.Selected);
    EXPECT_FALSE(Rule("actPrintSapReports"));
    EXPECT_FALSE(Rule("actEpcRequest"));
    EXPECT_TRUE(print->toolTip().startsWith("Print SAP Reports: "))
        << print->toolTip().toStdString();
    EXPECT_TRUE(print->toolTip().contains(QLatin1String(c.Print)))
        << print->toolTip().toStdString();
    EXPECT_TRUE(epc->toolTip().startsWith("EPC Request: ")) << epc->toolTip().toStdString();
    EXPECT_TRUE(epc->toolTip().contains(QLatin1String(c.Epc))) << epc->toolTip().toStdString();
  }
  // The card's EPC Request of the uncalculated dwelling.
  OpenFromTree(QStringLiteral("Plot 5"));
  QToolButton *request = Frame().sbEpcRequest;
  EXPECT_FALSE(request->isEnabled());
  EXPECT_EQ(request->toolTip(),
            "EPC Request: the dwelling has no calculation results: run Calculate first");
  // Calculated: the commands are there and say only what they are.
  Dwelling("Plot 5")->SAP_10_Data()->CalcItem()->SetCalcResults(calcreplies::ComplianceReply());
  QTest::mouseClick(Frame().sbBackToProject, Qt::LeftButton);
  Select({"Plot 5"});
  EXPECT_TRUE(Rule("actPrintSapReports"));
  EXPECT_EQ(print->toolTip(), print->text());
  Shoot(w, "hints_project_card");
}

// ---- A support message with no recipient ----

TEST_F(EverydayWalk, ASupportMessageWithoutRecipientsSaysWhichSettingIsMissingAndWhere) {
  Window();
  QList<QUrl> opened;
  const auto savedOpener = DesktopOpener();
  DesktopOpener() = [&](const QUrl &Url) {
    opened << Url;
    return true;
  };
  SupportRequestDialogRunner() = [](TfrmMantisSupportRequest &Dialog) {
    Dialog.SetDescription(QStringLiteral("The window does not open"));
    return true;
  };
  FPrompts.Clear();
  ASSERT_TRUE(Act("actSendSupportRequest")->isEnabled());
  Act("actSendSupportRequest")->trigger();
  SupportRequestDialogRunner() = nullptr;
  DesktopOpener() = savedOpener;
  const QString said = FPrompts.Texts().join("\n");
  EXPECT_TRUE(said.contains("Mailbox1")) << said.toStdString();
  EXPECT_TRUE(said.contains("[Support]")) << said.toStdString();
  EXPECT_TRUE(said.contains(QDir::toNativeSeparators(TQelFilenames::IniFileName())))
      << said.toStdString();
  EXPECT_TRUE(said.contains(QDir::toNativeSeparators(TMantisSend::EmailFileName())))
      << said.toStdString();
  // The message is still written and opened, so that nothing typed is lost.
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened.first().toLocalFile(), TMantisSend::EmailFileName());
  EXPECT_TRUE(Read(TMantisSend::EmailFileName()).contains("To: \r\n"));
}

// ---- A new construction's name ----

TEST_F(EverydayWalk, TypingANewConstructionsNameReplacesTheOfferedOne) {
  TfrmUvalueName dialog;
  dialog.SetName(QStringLiteral("Uvalue Element 1"));
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("edtName"));
  ASSERT_NE(edit, nullptr);
  Shoot(dialog, "construction_name_offered");
  QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : edit,
                   QStringLiteral("Three layer wall"));
  Shoot(dialog, "construction_name_typed");
  EXPECT_EQ(QApplication::focusWidget(), edit);
  EXPECT_EQ(dialog.Name(), "Three layer wall");
}

// ---- The input data window before a calculation ----

TEST_F(EverydayWalk, TheInputDataWindowOfAnUncalculatedDwellingSaysRunCalculate) {
  TQEL_DESIGNER_10_MAIN &w = Window();
  TValidSap10Dwelling fixture;
  fixture.D().BuildingDescription = QStringLiteral("Plot 6");
  CurrentProject->AddBuilding(std::move(fixture.Dwelling));
  w.RebuildProjectTree();
  OpenFromTree(QStringLiteral("Plot 6"));
  QTest::mouseClick(Frame().sbInputDataReport, Qt::LeftButton);
  auto *window = w.findChild<TfrmInputDataReport *>();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  EXPECT_TRUE(window->lblBody->isVisible());
  EXPECT_EQ(window->lblBody->text(), "Run Calculate");
  EXPECT_FALSE(window->tbSavePDF->isEnabled());
  Shoot(*window, "input_data_uncalculated");
  window->hide();
}

} // namespace
