/*
 * Drives the options dialog against the shared settings, the ini file, the registry values and the
 * test folders, then checks what OK or Cancel left behind. Data goes from the settings into the
 * controls when a dialog is constructed, and from the controls back to the settings and both
 * stores on OK, so tests prepare settings before creating the dialog. Prompts are collected in
 * FPrompts, and lambdas replace the folder and picture choosers, which lets the tests run without
 * a user.
 */
#include "AppTestFolders.h"
#include "frmQEL_Zezivuru10_Options.h"
#include "uIniFile.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

class OptionsDialogTest : public TAppTestFolders {
protected:
  // QelSettings() hands out a reference to one shared object, so it is saved here and replaced by
  // defaults; values left by an earlier test would otherwise change what a dialog shows. The
  // startup check is replaced by an empty function while a test runs.
  void SetUp() override {
    TAppTestFolders::SetUp();
    TQelSingle::SetStartupCheckHook([](TQelSingle &) {});
    FKeptSettings = QelSettings();
    QelSettings() = TQelSettings();
    QDir().mkpath(TQelFilenames::QelCommonAppDataDirectory());
  }
  // Undoes SetUp in reverse order, with the base class last.
  void TearDown() override {
    QelSettings() = FKeptSettings;
    TQelSingle::SetStartupCheckHook({});
    TAppTestFolders::TearDown();
  }
  // Builds a new reader on each call, so the value comes from the stored file and not from the
  // dialog's memory. The fallback text makes an absent key differ from an empty one.
  static QString Ini(const QString &section, const QString &key) {
    const TMemIniFile ini(TQelFilenames::IniFileName());
    return ini.ReadString(section, key, "<missing>");
  }
  static QString Reg(const QString &key) {
    const TRegistryIniFile reg;
    return reg.ReadString("Vuvazavi", key, "<missing>");
  }
  // A failed ASSERT leaves only this helper, not the calling test. The file is flushed and closed
  // when f goes out of scope.
  static void Write(const QString &file, const QByteArray &bytes = "x") {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  TQelSettings FKeptSettings;
};

TEST_F(OptionsDialogTest, ShowsTheSettingsAndCancelStoresNothing) {
  QelSettings().DontShowProportionalUvalue = true;
  QelSettings().PrintHeader = true;
  QelSettings().DefaultScreedConductivity = 1.15;
  QelSettings().TwoDirectionTreatment = 2;
  QelSettings().mmTIMSAWidth = 33;
  // The settings must be changed before this line, since the constructor copies them into the
  // controls; the checks below read the controls before the dialog is shown.
  TfrmQEL_Zezivuru10_Options d;
  EXPECT_EQ(d.windowTitle(), "QEL Options");
  ASSERT_EQ(d.PageControl()->count(), 3);
  EXPECT_EQ(d.PageControl()->tabText(0), "Options");
  EXPECT_EQ(d.PageControl()->tabText(1), "TIMSA");
  EXPECT_EQ(d.PageControl()->tabText(2), "U-value");
  EXPECT_EQ(d.CheckBoxOf("PrintHeader")->text(), "Pr&int Logo && Address");
  EXPECT_TRUE(d.CheckBoxOf("PrintHeader")->isChecked());
  // The box shows the opposite of the setting.
  EXPECT_FALSE(d.CheckBoxOf("DontShowProportionalUvalue")->isChecked());
  // Three decimals are used, so 1.15 becomes 1.150; the ini file holds the same form.
  EXPECT_EQ(d.edScreedConductivity()->text(), "1.150");
  EXPECT_TRUE(d.rbAdjustAbove23()->isChecked());
  EXPECT_EQ(d.rbAdjustAbove23()->text(), "Adjust above 23°C ");
  EXPECT_EQ(d.edTIMSAWidth()->text(), "33");
  EXPECT_EQ(d.edWatermarkText()->text(), "DRAFT");
  EXPECT_EQ(d.edWatermarkTextAngle()->text(), "45");
  EXPECT_EQ(d.edWatermarkTextSize()->text(), "80");
  EXPECT_EQ(d.edUserDataFolder()->text(), TQelFilenames::UserDataDirectory());
  // isHidden() reports an explicit hide and so works before the dialog is on screen, when
  // isVisible() would be false for any child.
  EXPECT_TRUE(d.lblFileNotFound()->isHidden());

  // The last tab is chosen on purpose: showing the dialog must go back to tab 0.
  d.PageControl()->setCurrentIndex(2);
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  EXPECT_EQ(d.PageControl()->currentIndex(), 0);
  // An edit is made before Cancel to prove that it is dropped: the setting stays true and no ini
  // file appears.
  d.CheckBoxOf("PrintHeader")->setChecked(false);
  QTest::mouseClick(d.CancelBtn(), Qt::LeftButton);
  EXPECT_EQ(d.result(), QDialog::Rejected);
  EXPECT_TRUE(QelSettings().PrintHeader);
  EXPECT_FALSE(QFileInfo::exists(TQelFilenames::IniFileName()));
  EXPECT_EQ(Reg("mmTIMSAWidth"), "<missing>");
}

TEST_F(OptionsDialogTest, OkWithoutChangesRewritesTheSameValues) {
  {
    TfrmQEL_Zezivuru10_Options d;
    d.show();
    QTest::mouseClick(d.OKBtn(), Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
  }
  // The user folder was not touched, so no restart message is due and its key stays absent in the
  // table below.
  EXPECT_TRUE(FPrompts.Entries().isEmpty()) << qPrintable(FPrompts.Texts().join("|"));
  const TQelSettings defaults;
  // DontShowProportionalUvalue is stored as 1 although its box is unchecked, because the box is
  // inverted both when it is filled and when it is read.
  const struct {
    const char *section, *key, *value;
  } ini[] = {{"SAP_2", "PrintUvalueDisclaimer", "0"},
             {"SAP_2", "OpenDestinationFolderAfterPrintToPDF", "1"},
             {"SAP_2", "DontShowProportionalUvalue", "1"},
             {"SAP_2", "PrintHeader", "0"},
             {"SAP_2", "PrintUvalueWatermark", "0"},
             {"SAP_2", "DefaultScreedConductivity", "1.150"},
             {"SAP_2", "FastenersTo2007_6946", "1"},
             {"Vuvazavi", "TwoDirectionTreatment", "1"},
             {"SAP_2", "GlobalRoundDownThermalResistance", "1"},
             {"SAP_2", "PrintUvalueConstructionTotalThickness", "1"},
             {"SAP_2", "PrintUvalueWatermarkTextBool", "0"},
             {"SAP_2", "PrintUvalueWatermarkText", "DRAFT"},
             {"SAP_2", "PrintUvalueWatermarkTextAngle", "45"},
             {"SAP_2", "PrintUvalueWatermarkTextSize", "80"},
             {"SAP_2", "UserDateSourceFolderUserDefined", "<missing>"}};
  for (const auto &e : ini)
    EXPECT_EQ(Ini(e.section, e.key), e.value) << e.key;
  EXPECT_EQ(Reg("mmTIMSATop"), "10");
  EXPECT_EQ(Reg("mmTIMSALeft"), "10");
  EXPECT_EQ(Reg("mmTIMSAWidth"), "20");
  // The treatment is written to the ini file and to the registry, so both must be checked.
  EXPECT_EQ(Reg("TwoDirectionTreatment"), "1");
  EXPECT_EQ(Reg("DefualtToPrintTIMSALogo"), "0");
  EXPECT_EQ(QelSettings().DefaultScreedConductivity, defaults.DefaultScreedConductivity);
  EXPECT_EQ(QelSettings().DontShowProportionalUvalue, defaults.DontShowProportionalUvalue);

  // A second round trip gives the same file.
  const QByteArray before = TMemIniFile(TQelFilenames::IniFileName()).ContentBytes();
  {
    TfrmQEL_Zezivuru10_Options d;
    d.OKBtnClick();
  }
  EXPECT_EQ(TMemIniFile(TQelFilenames::IniFileName()).ContentBytes(), before);
}

TEST_F(OptionsDialogTest, TypedValuesAreConverted) {
  {
    TfrmQEL_Zezivuru10_Options d;
    // Checking the inverted box turns the setting off, hence false and 0 below.
    d.CheckBoxOf("DontShowProportionalUvalue")->setChecked(true);
    d.CheckBoxOf("PrintUvalueWatermarkTextBool")->setChecked(true);
    d.CheckBoxOf("DefualtToPrintTIMSALogo")->setChecked(true);
    d.edWatermarkText()->setText("COPY");
    d.edWatermarkTextAngle()->setText("abc"); // letters give -1
    d.edWatermarkTextSize()->setText("60");
    d.edScreedConductivity()->setText("1.2abc"); // read as far as it goes
    d.edTIMSATop()->setText("x1");               // not a whole number: kept
    // Surrounding spaces are ignored, so this stores 15, while the unreadable field above leaves
    // the earlier 10 in place.
    d.edTIMSALeft()->setText(" 15 ");
    d.rbAdjustAbove23()->setChecked(true);
    d.OKBtnClick();
  }
  EXPECT_FALSE(QelSettings().DontShowProportionalUvalue);
  EXPECT_EQ(Ini("SAP_2", "DontShowProportionalUvalue"), "0");
  EXPECT_EQ(Ini("SAP_2", "PrintUvalueWatermarkTextBool"), "1");
  EXPECT_EQ(Ini("SAP_2", "PrintUvalueWatermarkText"), "COPY");
  EXPECT_EQ(Ini("SAP_2", "PrintUvalueWatermarkTextAngle"), "-1");
  EXPECT_EQ(Ini("SAP_2", "PrintUvalueWatermarkTextSize"), "60");
  EXPECT_EQ(Ini("SAP_2", "DefaultScreedConductivity"), "1.200");
  EXPECT_DOUBLE_EQ(QelSettings().DefaultScreedConductivity, 1.2);
  EXPECT_EQ(Ini("Vuvazavi", "TwoDirectionTreatment"), "2");
  EXPECT_EQ(Reg("TwoDirectionTreatment"), "2");
  EXPECT_EQ(Reg("mmTIMSATop"), "10");
  EXPECT_EQ(Reg("mmTIMSALeft"), "15");
  EXPECT_EQ(Reg("DefualtToPrintTIMSALogo"), "1");

  // The next opening shows what was stored.
  TfrmQEL_Zezivuru10_Options d;
  EXPECT_TRUE(d.CheckBoxOf("PrintUvalueWatermarkTextBool")->isChecked());
  EXPECT_EQ(d.edWatermarkText()->text(), "COPY");
  EXPECT_EQ(d.edWatermarkTextAngle()->text(), "-1");
}

TEST_F(OptionsDialogTest, NeitherRadioCheckedKeepsTheTreatment) {
  // The value 2 selects the second button, but 7 selects neither, so OK has no choice to store and
  // must leave the number alone.
  QelSettings().TwoDirectionTreatment = 7;
  TfrmQEL_Zezivuru10_Options d;
  EXPECT_FALSE(d.rbAdjustAtAllTemperatures()->isChecked());
  EXPECT_FALSE(d.rbAdjustAbove23()->isChecked());
  d.OKBtnClick();
  EXPECT_EQ(QelSettings().TwoDirectionTreatment, 7);
}

TEST_F(OptionsDialogTest, FolderWithoutDataFilesIsRefused) {
  TfrmQEL_Zezivuru10_Options d;
  const QString before = d.edUserDataFolder()->text();
  // The current folder has to exist, otherwise the click takes the missing-folder path covered by
  // the next test.
  QDir().mkpath(before);
  const QString empty = Path("empty");
  QDir().mkpath(empty);
  QString startedAt;
  d.SetFolderChooser([&](QWidget *, const QString &start) {
    startedAt = start;
    return empty;
  });
  QString shown, errors;
  // Starts as true so that the check fails if the timer function never runs.
  bool supportVisible = true;
  // The click below opens a modal window and blocks until it closes. A zero timer queued
  // beforehand fires inside that window's event loop, where it can read the window's contents and
  // then close it, so that the click returns.
  QTimer::singleShot(0, [&] {
    QWidget *w = QApplication::activeModalWidget();
    ASSERT_NE(w, nullptr);
    shown = w->objectName();
    if (auto *memo = w->findChild<QPlainTextEdit *>())
      errors = memo->toPlainText();
    supportVisible = false;
    for (auto *b : w->findChildren<QPushButton *>())
      if (b->text() == "Send support request" && b->isVisibleTo(w))
        supportVisible = true;
    w->close();
  });
  d.SelectUserDataFolderBTClick();
  EXPECT_EQ(startedAt, before);
  EXPECT_EQ(shown, "frmQelErrors");
  EXPECT_TRUE(errors.contains("USERMATS.TXT")) << qPrintable(errors);
  EXPECT_FALSE(supportVisible);
  EXPECT_EQ(d.edUserDataFolder()->text(), before);
  // The program-wide folder was only borrowed for the check.
  EXPECT_EQ(TQelFilenames::UserDataDirectory(), before);
}

TEST_F(OptionsDialogTest, MissingFolderAsksForAnotherWithoutChecks) {
  TfrmQEL_Zezivuru10_Options d;
  // This folder is never created, so the click warns, opens the chooser at the root and takes the
  // answer as it is, although that path was not created either.
  d.edUserDataFolder()->setText(Path("gone"));
  QString startedAt;
  d.SetFolderChooser([&](QWidget *, const QString &start) {
    startedAt = start;
    return Path("anything");
  });
  d.SelectUserDataFolderBTClick();
  EXPECT_EQ(FPrompts.Texts(), QStringList{"Folder doesn't not exist or is not accessible."});
  EXPECT_EQ(startedAt, QDir::rootPath());
  EXPECT_EQ(d.edUserDataFolder()->text(), QDir::toNativeSeparators(Path("anything")));
}

TEST_F(OptionsDialogTest, NewUserFolderAsksForRestartOnceAndGetsThePcdb) {
  // The source of the copy has to be in the common folder before OK is clicked; its four bytes are
  // compared in the new folder further down.
  Write(TQelFilenames::JoinPath(TQelFilenames::QelCommonAppDataDirectory(), "pcdb10.dat"), "PCDB");
  const QString folder = Path("mydata");
  QDir().mkpath(folder);
  {
    TfrmQEL_Zezivuru10_Options d;
    d.edUserDataFolder()->setText(folder);
    d.OKBtnClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);
  }
  // The whole list is compared, so a repeated prompt would fail here too.
  EXPECT_EQ(FPrompts.Texts(),
            QStringList{"Please restart QEL to use the updated user data folder."});
  EXPECT_EQ(QelSettings().UserDateSourceFolderUserDefined, folder);
  EXPECT_EQ(Ini("SAP_2", "UserDateSourceFolderUserDefined"), folder);
  QFile copied(folder + "/pcdb10.dat");
  ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
  EXPECT_EQ(copied.readAll(), "PCDB");

  // Unchanged on the next OK: no second message.
  FPrompts.Clear();
  // This dialog starts from the folder just stored, so OK finds no difference to report.
  TfrmQEL_Zezivuru10_Options d;
  EXPECT_EQ(d.edUserDataFolder()->text(), folder);
  d.OKBtnClick();
  EXPECT_TRUE(FPrompts.Entries().isEmpty());
}

TEST_F(OptionsDialogTest, FailedCopyIsReportedAndTheDialogStaysOpen) {
  // No pcdb10.dat in the common folder: the copy into the new folder fails.
  const QString folder = Path("mydata");
  QDir().mkpath(folder);
  TfrmQEL_Zezivuru10_Options d;
  // The dialog must be shown first, or the final isVisible() check would fail whatever OK did.
  d.show();
  d.edUserDataFolder()->setText(folder);
  d.OKBtnClick();
  // A successful copy gives one prompt, a failed one gives two; the second is the error and names
  // the file.
  ASSERT_EQ(FPrompts.Entries().size(), 2);
  EXPECT_EQ(FPrompts.Entries()[1].kind, TPromptKind::Error);
  EXPECT_TRUE(FPrompts.Entries()[1].text.contains("pcdb10.dat"));
  EXPECT_TRUE(d.isVisible());
}

TEST_F(OptionsDialogTest, TimsaLogoFile) {
  // A logo path that does not exist is marked as soon as the dialog is built, without a prompt.
  QelSettings().TIMSAFileName = Path("missing.png");
  TfrmQEL_Zezivuru10_Options d;
  EXPECT_FALSE(d.lblFileNotFound()->isHidden());
  EXPECT_EQ(d.lblFileNotFound()->text(), "File not found");

  const QString logo = Path("logo.png");
  QImage image(40, 20, QImage::Format_RGB32);
  image.fill(Qt::blue);
  ASSERT_TRUE(image.save(logo));
  d.SetPictureChooser([&](QWidget *, const QString &) { return logo; });
  d.btnSelectTIMSAImaGEClick();
  EXPECT_EQ(d.edTIMSAFileName()->text(), QDir::toNativeSeparators(logo));
  EXPECT_TRUE(d.lblFileNotFound()->isHidden());
  EXPECT_FALSE(d.imgTIMSA()->pixmap().isNull());
  EXPECT_TRUE(FPrompts.Entries().isEmpty());

  // A file that is no picture is reported; the dialog stays usable.
  const QString junk = Path("junk.png");
  Write(junk, "not a picture");
  d.SetPictureChooser([&](QWidget *, const QString &) { return junk; });
  d.btnSelectTIMSAImaGEClick();
  // The list was empty before this choice, so the single entry belongs to the junk file.
  ASSERT_EQ(FPrompts.Entries().size(), 1);
  EXPECT_EQ(FPrompts.Entries()[0].kind, TPromptKind::Error);
  // The chosen name is still stored on OK, although the picture could not be read.
  d.OKBtnClick();
  EXPECT_EQ(Reg("TIMSAFileName"), QDir::toNativeSeparators(junk));
}

} // namespace
