/*
 * Lets the user pick what a U-value report prints and drives the two print-all runs that use the
 * picks. Choices move from the ini file through FSettings to the widgets, and from there into the
 * shared SectionsToPrint(), where a hidden, disabled or unticked box counts as off. Setup fits the
 * boxes to one construction before a show; closing goes through done(), which saves on OK and
 * otherwise puts the widgets back. The print-all runs show the same dialog, then give
 * TPrintAllUvalues a callback that sets the sections and recalculates one construction at a time.
 */
#include "uReportSectionsDlg.h"

#include "WYSystemInformation.h"
#include "uCalculateUvalue.h"
#include "uCompanyDetails.h"
#include "uConstruction.h"
#include "uContainment.h"
#include "uIniFile.h"
#include "uMessages.h"
#include "uPagePreview.h"
#include "uPromptService.h"
#include "uQelFilenames.h"
#include "uUSectionsToPrint.h"
#include "uUvalueAndSAPProject.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QUrl>
#include <QVBoxLayout>
#include <memory>

namespace {

// Has no parent widget, so nothing in Qt deletes it. FreeUSectionsToPrintFrm has to run while the
// QApplication still exists, because a widget must not outlive it.
std::unique_ptr<TUSectionsToPrintFrm> gUSectionsToPrintFrm;

// The hourglass while a run works, put back however it ends.
class TBusyCursor {
public:
  // Qt keeps override cursors on a stack: this pushes one and the destructor pops one, so nested
  // instances work.
  TBusyCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
  ~TBusyCursor() { QGuiApplication::restoreOverrideCursor(); }
  // A copy would pop the cursor stack a second time, so copying is ruled out.
  TBusyCursor(const TBusyCursor &) = delete;
  TBusyCursor &operator=(const TBusyCursor &) = delete;
};

// Goes by the numeric value of ConstructionElement, both ends included: 6 and 9 count as ground, 5
// and 10 do not. Renumbering those values would silently change which constructions lose their
// moisture sections in both print-all runs.
bool IsGroundElement(const TConstruction &Con) {
  const int type = int(Con.ConstructionElement);
  return type >= 6 && type <= 9;
}

// The layout must already belong to a group box: adding the check box to it makes that group box
// the parent and so the owner.
QCheckBox *AddCheck(QVBoxLayout *Layout, const char *Name, const QString &Caption) {
  auto *box = new QCheckBox(Caption);
  box->setObjectName(QString::fromLatin1(Name));
  Layout->addWidget(box);
  return box;
}

// For the watermark angle and size. The pattern admits nothing at all or up to four digits, so no
// sign can be typed and 9999 is the largest entry. Because an empty field is allowed, FormClose
// has to cope with text that does not convert.
QLineEdit *DigitsEdit(const char *Name) {
  auto *edit = new QLineEdit;
  edit->setObjectName(QString::fromLatin1(Name));
  // The validator is a child of the edit and is deleted with it.
  edit->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), edit));
  return edit;
}

} // namespace

// Builds the widgets first and loads the settings last, since SettingsToControls writes to nearly
// all of them. The paper warning, template row and zip row start hidden; showEvent and the
// print-all runs bring them up when they apply.
TUSectionsToPrintFrm::TUSectionsToPrintFrm(QWidget *Parent) : QDialog(Parent) {
  setObjectName(QStringLiteral("USectionsToPrintFrm"));
  setWindowTitle(QStringLiteral("Sections To Print"));
  auto *outer = new QVBoxLayout(this);

  auto *identity = new QHBoxLayout;
  auto *Label47 = new QLabel(QStringLiteral("Identity"));
  Label47->setObjectName(QStringLiteral("Label47"));
  CompanyDetailsArrayCB = new QComboBox;
  CompanyDetailsArrayCB->setObjectName(QStringLiteral("CompanyDetailsArrayCB"));
  identity->addWidget(Label47);
  identity->addWidget(CompanyDetailsArrayCB, 1);
  outer->addLayout(identity);

  lblPrinterPaperSizeWarning = new QLabel;
  lblPrinterPaperSizeWarning->setObjectName(QStringLiteral("lblPrinterPaperSizeWarning"));
  lblPrinterPaperSizeWarning->setWordWrap(true);
  lblPrinterPaperSizeWarning->hide();
  outer->addWidget(lblPrinterPaperSizeWarning);

  auto *GroupBox2 = new QGroupBox(QStringLiteral("&Sections to print"));
  GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
  auto *sections = new QVBoxLayout(GroupBox2);
  PrintSummerCondensationCB = AddCheck(sections, "PrintSummerCondensationCB",
                                       QStringLiteral("Summer time condensation results"));
  PrintBridgeDetailsCB =
      AddCheck(sections, "PrintBridgeDetailsCB", QStringLiteral("Bridge details"));
  CoverSheetCB = AddCheck(sections, "CoverSheetCB", QStringLiteral("Cover sheet"));
  CoverSheetCB->hide();
  ISOMoisturePageCB = AddCheck(sections, "ISOMoisturePageCB", QStringLiteral("ISO moisture table"));
  PrintAdmittanceCB = AddCheck(sections, "PrintAdmittanceCB", QStringLiteral("Thermal mass"));
  TaperedInsulationCB =
      AddCheck(sections, "TaperedInsulationCB", QStringLiteral("Tapered insulation"));
  PrintCondensationRiskAnalysisCB = AddCheck(sections, "PrintCondensationRiskAnalysisCB",
                                             QStringLiteral("Condensation risk analysis"));
  PrintUvalueCalculationCB =
      AddCheck(sections, "PrintUvalueCalculationCB", QStringLiteral("U-value calculation"));
  // This box has no entry in the stored settings and SettingsToControls leaves it alone, so it
  // starts ticked here and a change lasts as long as the dialog object.
  PrintUvalueCalculationCB->setChecked(true);
  outer->addWidget(GroupBox2);

  auto *GroupBox1 = new QGroupBox(QStringLiteral("Options"));
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  auto *options = new QVBoxLayout(GroupBox1);
  zPrintTIMSALogoCB = AddCheck(options, "zPrintTIMSALogoCB", QStringLiteral("Print TIMSA logo"));
  PrintUvalueWatermarkTextCB =
      AddCheck(options, "PrintUvalueWatermarkTextCB", QStringLiteral("Print watermark text"));
  auto *watermark = new QFormLayout;
  WatermarkTextEC = new QLineEdit;
  WatermarkTextEC->setObjectName(QStringLiteral("WatermarkTextEC"));
  WatermarkTextAngleEC = DigitsEdit("WatermarkTextAngleEC");
  WatermarkTextSizeEC = DigitsEdit("WatermarkTextSizeEC");
  watermark->addRow(QStringLiteral("Text"), WatermarkTextEC);
  watermark->addRow(QStringLiteral("Angle (degrees)"), WatermarkTextAngleEC);
  watermark->addRow(QStringLiteral("Font size (points)"), WatermarkTextSizeEC);
  options->addLayout(watermark);
  outer->addWidget(GroupBox1);

  pnlTemplates = new QWidget;
  pnlTemplates->setObjectName(QStringLiteral("pnlTemplates"));
  auto *templates = new QHBoxLayout(pnlTemplates);
  templates->setContentsMargins(0, 0, 0, 0);
  templates->addWidget(new QLabel(QStringLiteral("Template")));
  TemplatesCB = new QComboBox;
  TemplatesCB->setObjectName(QStringLiteral("TemplatesCB"));
  templates->addWidget(TemplatesCB, 1);
  pnlTemplates->hide();
  outer->addWidget(pnlTemplates);

  pnlZip = new QWidget;
  pnlZip->setObjectName(QStringLiteral("pnlZip"));
  auto *zip = new QHBoxLayout(pnlZip);
  zip->setContentsMargins(0, 0, 0, 0);
  ZipReportsCB = new QCheckBox(QStringLiteral("Zip the reports into one file"));
  ZipReportsCB->setObjectName(QStringLiteral("ZipReportsCB"));
  zip->addWidget(ZipReportsCB);
  pnlZip->hide();
  outer->addWidget(pnlZip);

  auto *pnlBottom = new QDialogButtonBox;
  pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
  auto *OKBtn = pnlBottom->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  auto *CancelBtn = pnlBottom->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  outer->addWidget(pnlBottom);
  // accept() and reject() both end in done(), where saving or undoing takes place, so the buttons
  // need no work of their own.
  ConnectContained(OKBtn, &QPushButton::clicked, this, [this] { accept(); });
  ConnectContained(CancelBtn, &QPushButton::clicked, this, [this] { reject(); });

  LoadSettings();
  SettingsToControls();
}

// The one test of whether a section counts as chosen. A box that Setup hid or disabled keeps its
// tick but yields false here, so the user's preference survives a construction it does not suit. A
// null box gives false.
bool TUSectionsToPrintFrm::CanPrint(const QCheckBox *aCheckBox) {
  // "Visible" is the box's own state: the dialog itself is closed during a print-all.
  return aCheckBox && !aCheckBox->isHidden() && aCheckBox->isEnabled() && aCheckBox->isChecked();
}

// Looks the template up by name and not by list index, because SettingsToControls skips null
// entries: with a null first entry, combo index 0 is entry 1 of TemplatesFromPortal. Of two
// templates with the same name the first is returned. The pointer belongs to that list and is
// valid only as long as the entry is; null means no selection or no match.
TReportTemplate *TUSectionsToPrintFrm::GetSelectedReportTemplate() const {
  TUSectionsToPrint *sections = SectionsToPrint();
  const int index = TemplatesCB->currentIndex();
  if (!sections || index < 0)
    return nullptr;
  const QString name = TemplatesCB->itemText(index);
  for (const auto &t : sections->TemplatesFromPortal)
    if (t && t->Name == name)
      return t.get();
  return nullptr;
}

// Fills FSettings only; SettingsToControls must follow for the widgets to show it. The key texts
// have to match those in SaveSettings letter for letter, odd spellings included, or a saved choice
// is not found again.
void TUSectionsToPrintFrm::LoadSettings() {
  const TMemIniFile ini(TQelFilenames::IniFileName());
  const QString s = QString::fromLatin1(UvaluePrintSettingsSection);
  // A fresh struct supplies the defaults, so a key absent from the file gives the initial value in
  // the header, such as true for the bridge details.
  TUvaluePrintSettings d;
  auto &v = FSettings;
  v.PrintBridgeDetailsCBChecked =
      ini.ReadBool(s, "PrintBridgeDetailsCBChecked", d.PrintBridgeDetailsCBChecked);
  v.PrintTaperedInsulationCBChecked =
      ini.ReadBool(s, "PrintTaperedInsulationCBChecked", d.PrintTaperedInsulationCBChecked);
  v.PrintCondensationRiskAnaysisCBChecked = ini.ReadBool(s, "PrintCondensationRiskAnaysisCBChecked",
                                                         d.PrintCondensationRiskAnaysisCBChecked);
  v.PrintIsoMoistureTableCBChecked =
      ini.ReadBool(s, "PrintIsoMoistureTableCBChecked", d.PrintIsoMoistureTableCBChecked);
  v.PrintSummertimeCondensationResultsCBChecked =
      ini.ReadBool(s, "PrintSummertimeCondensationResultsCBChecked",
                   d.PrintSummertimeCondensationResultsCBChecked);
  v.PrintAdmittanceCBChecked =
      ini.ReadBool(s, "PrintAdmittanceCBChecked", d.PrintAdmittanceCBChecked);
  // The watermark text as the report reads it: the program options' default until chosen here.
  const TUvalueWatermarkOptions watermark = ReadUvalueWatermarkOptions();
  v.PrintUvalueWatermarkText = watermark.PrintUvalueWatermarkText;
  v.PrintUvalueWatermarkTextAngle = watermark.PrintUvalueWatermarkTextAngle;
  v.PrintUvalueWatermarkTextSize = watermark.PrintUvalueWatermarkTextSize;
  v.PrintUvalueWatermarkTextBool = watermark.PrintUvalueWatermarkTextBool;
  v.DefualtToPrintTIMSALogo = ini.ReadBool(s, "DefualtToPrintTIMSALogo", d.DefualtToPrintTIMSALogo);
  v.SavedCompanyDetailsPointer =
      ini.ReadInteger(s, "SavedCompanyDetailsPointer", d.SavedCompanyDetailsPointer);
  v.SavedUvaluetemplate = ini.ReadString(s, "SavedUvaluetemplate", d.SavedUvaluetemplate);
  v.ZipAllUvalueReports = ini.ReadBool(s, "ZipAllUvalueReports", d.ZipAllUvalueReports);
}

// Writes FSettings, not the widgets, so FormClose copies the widgets over first.
// DefualtToPrintTIMSALogo is left out on purpose of the key list: the logo choice made here stays
// in memory and the file keeps the value of the program options.
void TUSectionsToPrintFrm::SaveSettings() const {
  TIniFile ini(TQelFilenames::IniFileName());
  const QString s = QString::fromLatin1(UvaluePrintSettingsSection);
  const auto &v = FSettings;
  ini.WriteBool(s, "PrintBridgeDetailsCBChecked", v.PrintBridgeDetailsCBChecked);
  ini.WriteBool(s, "PrintTaperedInsulationCBChecked", v.PrintTaperedInsulationCBChecked);
  ini.WriteBool(s, "PrintCondensationRiskAnaysisCBChecked",
                v.PrintCondensationRiskAnaysisCBChecked);
  ini.WriteBool(s, "PrintIsoMoistureTableCBChecked", v.PrintIsoMoistureTableCBChecked);
  ini.WriteBool(s, "PrintSummertimeCondensationResultsCBChecked",
                v.PrintSummertimeCondensationResultsCBChecked);
  ini.WriteBool(s, "PrintAdmittanceCBChecked", v.PrintAdmittanceCBChecked);
  ini.WriteString(s, "PrintUvalueWatermarkText", v.PrintUvalueWatermarkText);
  ini.WriteInteger(s, "PrintUvalueWatermarkTextAngle", v.PrintUvalueWatermarkTextAngle);
  ini.WriteInteger(s, "PrintUvalueWatermarkTextSize", v.PrintUvalueWatermarkTextSize);
  ini.WriteBool(s, "PrintUvalueWatermarkTextBool", v.PrintUvalueWatermarkTextBool);
  ini.WriteInteger(s, "SavedCompanyDetailsPointer", v.SavedCompanyDetailsPointer);
  ini.WriteString(s, "SavedUvaluetemplate", v.SavedUvaluetemplate);
  ini.WriteBool(s, "ZipAllUvalueReports", v.ZipAllUvalueReports);
  ini.UpdateFile();
}

// Overwrites what the widgets hold with FSettings, which is how a cancelled edit is undone, and
// rebuilds the identity and template lists from their present sources. Call it again after either
// source changes.
void TUSectionsToPrintFrm::SettingsToControls() {
  const auto &v = FSettings;
  PrintBridgeDetailsCB->setChecked(v.PrintBridgeDetailsCBChecked);
  TaperedInsulationCB->setChecked(v.PrintTaperedInsulationCBChecked);
  PrintCondensationRiskAnalysisCB->setChecked(v.PrintCondensationRiskAnaysisCBChecked);
  ISOMoisturePageCB->setChecked(v.PrintIsoMoistureTableCBChecked);
  PrintSummerCondensationCB->setChecked(v.PrintSummertimeCondensationResultsCBChecked);
  PrintAdmittanceCB->setChecked(v.PrintAdmittanceCBChecked);
  zPrintTIMSALogoCB->setChecked(v.DefualtToPrintTIMSALogo);
  PrintUvalueWatermarkTextCB->setChecked(v.PrintUvalueWatermarkTextBool);
  ZipReportsCB->setChecked(v.ZipAllUvalueReports);
  WatermarkTextEC->setText(v.PrintUvalueWatermarkText);
  WatermarkTextAngleEC->setText(QString::number(v.PrintUvalueWatermarkTextAngle));
  WatermarkTextSizeEC->setText(QString::number(v.PrintUvalueWatermarkTextSize));
  CoverSheetCB->setChecked(false);

  // CompanyDetailsArray() is counted from 1 and the combo box from 0, so a saved pointer of 3
  // selects index 2. A pointer of 0 or beyond the list selects -1, no identity. That has to be set
  // explicitly, because a combo box selects its first item by itself when items are added to an
  // empty list.
  CompanyDetailsArrayCB->clear();
  for (int set = 1; set <= CompanyDetailsSetCount; ++set)
    CompanyDetailsArrayCB->addItem(CompanyDetailsArray()[set].CompanyName);
  const int pointer = v.SavedCompanyDetailsPointer;
  CompanyDetailsArrayCB->setCurrentIndex(
      pointer >= 1 && pointer <= CompanyDetailsArrayCB->count() ? pointer - 1 : -1);

  TemplatesCB->clear();
  if (TUSectionsToPrint *sections = SectionsToPrint()) {
    for (const auto &t : sections->TemplatesFromPortal)
      if (t)
        TemplatesCB->addItem(t->Name);
  }
  if (TemplatesCB->count() > 0) {
    // findText gives -1 when the saved template is no longer offered; the first one is then
    // selected, so a filled list has a selection.
    const int saved = TemplatesCB->findText(v.SavedUvaluetemplate, Qt::MatchExactly);
    TemplatesCB->setCurrentIndex(saved >= 0 ? saved : 0);
  }
}

// Copies the boxes into the shared section flags by way of CanPrint, so visibility and enabled
// state must be settled before the call. Does nothing when there is no SectionsToPrint().
void TUSectionsToPrintFrm::ControlsToSectionsToPrint() {
  TUSectionsToPrint *s = SectionsToPrint();
  if (!s)
    return;
  s->CoverSheet = CanPrint(CoverSheetCB);
  s->ISOMoisturePage = CanPrint(ISOMoisturePageCB);
  s->PrintAdmittance = CanPrint(PrintAdmittanceCB);
  s->PrintBridgeDetails = CanPrint(PrintBridgeDetailsCB);
  s->PrintCondensationRiskAnalysis = CanPrint(PrintCondensationRiskAnalysisCB);
  s->PrintSummerCondensation = CanPrint(PrintSummerCondensationCB);
  s->PrintUvalueCalculation = CanPrint(PrintUvalueCalculationCB);
  s->zPrintTIMSALogo = CanPrint(zPrintTIMSALogoCB);
  s->TaperedInsulation = CanPrint(TaperedInsulationCB);
}

// Call before each show for a construction. The order matters: visibility and enabled state first,
// then the ticks from the settings, then the copy into SectionsToPrint(), which depends on both.
// Unsaved ticks are dropped. A null construction hides the bridge details and disables tapered
// insulation.
void TUSectionsToPrintFrm::Setup(TConstruction *aConstruction, bool CondensationRisk) {
  CoverSheetCB->hide();
  PrintCondensationRiskAnalysisCB->setVisible(CondensationRisk);
  PrintSummerCondensationCB->setVisible(CondensationRisk);
  ISOMoisturePageCB->setVisible(CondensationRisk);
  // Bridge details are offered for a bridged construction without a variable layer; a bridged one
  // that contains such a layer has the box hidden, and its flag becomes false.
  const bool bridged = aConstruction && aConstruction->isConstructionBridged(false);
  PrintBridgeDetailsCB->setVisible(bridged &&
                                   !(aConstruction && aConstruction->ContainsVarLayer()));
  TaperedInsulationCB->setEnabled(aConstruction && aConstruction->ConstructionIsTapered());
  SettingsToControls();
  ControlsToSectionsToPrint();
}

// The paper is looked up again at each show, so a changed default printer is noticed. An unknown
// (empty) name gives no warning, "A4" gives none, and a name such as "Letter" does.
void TUSectionsToPrintFrm::showEvent(QShowEvent *Event) {
  QDialog::showEvent(Event);
  Contain(QStringLiteral("USectionsToPrintFrm.FormShow"), [this] {
    TSingletonRef<TWYSystemInformation> info;
    const QString paper = info->GetDefaultPaperName();
    const bool warn = !paper.isEmpty() && paper != QLatin1String("A4");
    lblPrinterPaperSizeWarning->setText(
        warn ? QStringLiteral("Warning default paper size is %1 expecting A4").arg(paper)
             : QString());
    lblPrinterPaperSizeWarning->setVisible(warn);
  });
}

// Overridden because accept(), reject(), Escape and the window's close button all arrive here. The
// undo must come before FormClose, which reads the identity list: with identity 2 saved, picking 4
// and cancelling puts the list back to 2, and 2 becomes the current identity.
void TUSectionsToPrintFrm::done(int Result) {
  Contain(QStringLiteral("USectionsToPrintFrm.FormClose"), [&] {
    if (Result != QDialog::Accepted)
      SettingsToControls(); // Cancel undoes the edits
    FormClose(Result);
  });
  QDialog::done(Result);
}

// Applies the identity on any result and the rest on OK only. With nothing selected the current
// identity is left as it was.
void TUSectionsToPrintFrm::FormClose(int Result) {
  const int identity = CompanyDetailsArrayCB->currentIndex();
  if (identity >= 0)
    CompanyDetailsIndex() = identity + 1;
  if (Result != QDialog::Accepted)
    return;
  // The shared flags get the CanPrint result, while the settings below take the plain ticks. A
  // ticked box that is hidden for this construction is thus off in this report but still saved as
  // ticked for the next one.
  ControlsToSectionsToPrint();
  auto &v = FSettings;
  v.PrintBridgeDetailsCBChecked = PrintBridgeDetailsCB->isChecked();
  v.PrintTaperedInsulationCBChecked = TaperedInsulationCB->isChecked();
  v.PrintCondensationRiskAnaysisCBChecked = PrintCondensationRiskAnalysisCB->isChecked();
  v.PrintIsoMoistureTableCBChecked = ISOMoisturePageCB->isChecked();
  v.PrintSummertimeCondensationResultsCBChecked = PrintSummerCondensationCB->isChecked();
  v.PrintAdmittanceCBChecked = PrintAdmittanceCB->isChecked();
  v.PrintUvalueWatermarkTextBool = PrintUvalueWatermarkTextCB->isChecked();
  v.PrintUvalueWatermarkText = WatermarkTextEC->text();
  // An empty angle or size keeps the value before.
  bool ok = false;
  const int angle = WatermarkTextAngleEC->text().toInt(&ok);
  if (ok)
    v.PrintUvalueWatermarkTextAngle = angle;
  const int size = WatermarkTextSizeEC->text().toInt(&ok);
  if (ok)
    v.PrintUvalueWatermarkTextSize = size;
  v.DefualtToPrintTIMSALogo = zPrintTIMSALogoCB->isChecked();
  // No selection is -1 and so is stored as 0, the value for none chosen.
  v.SavedCompanyDetailsPointer = identity + 1;
  v.SavedUvaluetemplate = TemplatesCB->currentText();
  v.ZipAllUvalueReports = ZipReportsCB->isChecked();
  // The file is written before the message goes out, so a receiver that rereads the settings or
  // SectionsToPrint() finds the new choice.
  SaveSettings();
  TMessageManager::DefaultManager().SendMessage(
      TUpdateUvalueReportFormsMessage(uurfmPrintOptionsChanged, nullptr));
}

// Callers compare the result with QDialog::Accepted. A ShowModal hook that merely returns a code
// does not pass through done(), so in that case nothing is saved or copied to SectionsToPrint().
int TUSectionsToPrintFrm::RunModal() {
  return ShowModal ? ShowModal() : exec();
}

// A saved project writes beside its own file without asking. Otherwise the user is asked, and an
// empty answer means cancelled, which both print-all runs take as the signal to stop.
QString TUSectionsToPrintFrm::OutputFolder(TUvalueAndSAPProject &Project) {
  if (!Project.ProjectFileName.isEmpty())
    return QFileInfo(Project.ProjectFileName).absolutePath();
  if (ChooseFolder)
    return ChooseFolder();
  return QFileDialog::getExistingDirectory(this, QStringLiteral("Save the U-value reports in"));
}

// The folder is taken from the last file written, so call this only after something was saved.
void TUSectionsToPrintFrm::OfferToOpenFolder(const QString &Message, const QString &LastOutput) {
  if (PromptQuestion(Message + QStringLiteral(" Do you want to open the project folder?"),
                     pbYes | pbNo, pbYes) != pbYes)
    return;
  const QString folder = QFileInfo(LastOutput).absolutePath();
  if (OpenFolder)
    OpenFolder(folder);
  else
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

// Shows the dialog with the zip row, settles folder and zip name, then lets RunLocal work through
// the project. An empty result comes back when the user cancels any of these steps, before a
// construction has been recalculated. Failures are reported first, and the folder is offered when
// at least one report was saved.
TPrintAllUvalues::TResult
TUSectionsToPrintFrm::PrintAllUvaluesForCurrentProject(TUvalueAndSAPProject &Project) {
  pnlZip->show();
  const int result = RunModal();
  pnlZip->hide();
  if (result != QDialog::Accepted)
    return {};
  const QString folder = OutputFolder(Project);
  if (folder.isEmpty())
    return {};
  TPrintAllUvalues run(Project, folder, ZipReportsCB->isChecked());
  if (ZipReportsCB->isChecked() && !run.PrepareZipFileName())
    return {};
  // Called for one construction at a time: adapts settings and flags to it, recalculates it and
  // returns whether the condensation risk analysis is wanted.
  const auto prepare = [this](TConstruction &con) {
    // A hidden box was ruled out by an earlier Setup, so its tick is no answer to this show and
    // the setting stays as it is.
    if (!PrintBridgeDetailsCB->isHidden())
      FSettings.PrintBridgeDetailsCBChecked = PrintBridgeDetailsCB->isChecked();
    if (!IsGroundElement(con)) {
      // Enabled again each time, because a ground element earlier in the project may have disabled
      // it and CanPrint would then refuse it here too.
      PrintCondensationRiskAnalysisCB->setEnabled(true);
      FSettings.PrintCondensationRiskAnaysisCBChecked =
          PrintCondensationRiskAnalysisCB->isChecked();
      FSettings.PrintIsoMoistureTableCBChecked = ISOMoisturePageCB->isChecked();
      FSettings.PrintSummertimeCondensationResultsCBChecked =
          PrintSummerCondensationCB->isChecked();
    } else {
      // Disabling the box makes CanPrint below return false whatever its tick, so a ground element
      // gets no condensation analysis and the user's tick is kept for the constructions after it.
      PrintCondensationRiskAnalysisCB->setEnabled(false);
      FSettings.PrintCondensationRiskAnaysisCBChecked = false;
      FSettings.PrintIsoMoistureTableCBChecked = false;
      FSettings.PrintSummertimeCondensationResultsCBChecked = false;
    }
    const bool condensation = CanPrint(PrintCondensationRiskAnalysisCB);
    CalculateUvalue(con, false);
    if (TUSectionsToPrint *s = SectionsToPrint()) {
      s->TaperedInsulation = con.ConstructionIsTapered() && CanPrint(TaperedInsulationCB);
      // A ground element has no moisture page, as in its report window and the portal run.
      s->ISOMoisturePage = !IsGroundElement(con) && CanPrint(ISOMoisturePageCB);
    }
    return condensation;
  };
  TPrintAllUvalues::TResult done;
  {
    // The callback may leave ISOMoisturePage off after a ground element. The destructor sets it
    // from the box again, also when the run throws, and the enclosing block makes that happen
    // before any message is shown.
    struct TRestore {
      TUSectionsToPrintFrm *Dlg;
      ~TRestore() {
        if (TUSectionsToPrint *s = SectionsToPrint())
          s->ISOMoisturePage = CanPrint(Dlg->ISOMoisturePageCB);
      }
    } restore{this};
    done = run.RunLocal(prepare,
                        WritePdf ? WritePdf : TPrintAllUvalues::TWritePdf(&WriteUvalueReportPdf));
  }
  if (!done.Failures.isEmpty())
    PromptError(QStringLiteral("The reports could not all be created:\n\n") +
                done.Failures.join('\n'));
  if (done.Saved > 0)
    OfferToOpenFolder(done.ZipFile.isEmpty() ? QStringLiteral("All done.")
                                             : QStringLiteral("All done. %1 reports saved to %2.")
                                                   .arg(done.Saved)
                                                   .arg(QFileInfo(done.ZipFile).fileName()),
                      done.LastOutput);
  return done;
}

// Needs at least one construction and fetched templates; otherwise it returns an empty result
// without showing anything. It differs from the local run in asking for a template, getting each
// PDF through Download, and showing progress that can be cancelled.
TPrintAllUvalues::TResult TUSectionsToPrintFrm::PrintAllUvaluesForCurrentProjectAPI(
    TUvalueAndSAPProject &Project, bool TemplatesOK, const TDownloadWithTemplate &Download) {
  if (Project.UvalueObjectsList.IsEmpty() || !TemplatesOK)
    return {};
  // Rebuilds the template list, which may have been filled from the portal after the dialog was
  // made.
  SettingsToControls();
  pnlTemplates->show();
  pnlZip->show();
  const int result = RunModal();
  pnlTemplates->hide();
  pnlZip->hide();
  if (result != QDialog::Accepted)
    return {};
  const TReportTemplate *chosen = GetSelectedReportTemplate();
  if (!chosen) {
    PromptError(QStringLiteral("No report template selected."));
    return {};
  }
  // Copied by value, so the run does not depend on the fetched list keeping this entry while it
  // works.
  const TReportTemplate chosenTemplate = *chosen;
  const QString folder = OutputFolder(Project);
  if (folder.isEmpty())
    return {};
  TPrintAllUvalues run(Project, folder, ZipReportsCB->isChecked());
  if (ZipReportsCB->isChecked() && !run.PrepareZipFileName())
    return {};
  // ControlsToSectionsToPrint sets all flags first, then those that depend on the construction are
  // overwritten; the other order would lose them. These lines read isChecked() instead of
  // CanPrint, because hidden and disabled states left by an earlier Setup belong to another
  // construction. The result is true when any of the three moisture sections remains, so it is
  // false for a ground element.
  const auto prepare = [this](TConstruction &con) {
    ControlsToSectionsToPrint();
    TUSectionsToPrint *s = SectionsToPrint();
    if (!s)
      return false;
    const bool ground = IsGroundElement(con);
    s->PrintCondensationRiskAnalysis = !ground && PrintCondensationRiskAnalysisCB->isChecked();
    s->ISOMoisturePage = !ground && ISOMoisturePageCB->isChecked();
    s->PrintSummerCondensation = !ground && PrintSummerCondensationCB->isChecked();
    s->TaperedInsulation = TaperedInsulationCB->isChecked() && con.ConstructionIsTapered();
    s->PrintBridgeDetails = PrintBridgeDetailsCB->isChecked() && con.isConstructionBridged(false) &&
                            !con.ContainsVarLayer();
    CalculateUvalue(con, false);
    return s->PrintCondensationRiskAnalysis || s->PrintSummerCondensation || s->ISOMoisturePage;
  };
  const auto download = [&](TConstruction &con, QByteArray &pdf, QString &error) {
    return Download(con, chosenTemplate, pdf, error);
  };
  TPrintAllUvalues::TResult done;
  {
    // Sets the flags from the boxes again once the per-construction values are no longer wanted,
    // on an exception as well.
    struct TRestore {
      TUSectionsToPrintFrm *Dlg;
      ~TRestore() { Dlg->ControlsToSectionsToPrint(); }
    } restore{this};
    const int count = Project.UvalueObjectsList.Count();
    TProgressBarForm progress;
    progress.setWindowTitle(QStringLiteral("Print all U-value calculations"));
    progress.ProgressBar1->setRange(0, count);
    progress.ProgressBar1->setValue(0);
    progress.ProgressBar2->hide();
    progress.SetCancelOffered(true);
    progress.show();
    // Declared after the progress window, so it is destroyed first; cursor and window are both
    // gone before the messages below.
    const TBusyCursor busy;
    // k counts from 0: for k = 0 and n = 5 the label reads "Creating report 1 of 5" and the bar
    // stands at 0, the number already finished. repaint() draws at once instead of waiting for the
    // event loop.
    const auto step = [&progress](int k, int n, const QString &name) {
      progress.Label1->setText(QStringLiteral("Creating report %1 of %2").arg(k + 1).arg(n));
      progress.ProgressMessageST->setText(name);
      progress.ProgressBar1->setValue(k);
      progress.repaint();
    };
    done =
        run.RunPortal(prepare, download, step, [&progress] { return progress.CancelRequested(); });
  }
  // The failure texts go in with the last arg(), so a percent sign followed by a digit in one of
  // them is not taken for a placeholder.
  if (!done.Failures.isEmpty())
    PromptWarning(QStringLiteral("%1 of %2 reports could not be created:\n\n%3")
                      .arg(done.Failures.size())
                      .arg(done.Total)
                      .arg(done.Failures.join('\n')));
  if (done.Saved > 0)
    OfferToOpenFolder(done.ZipFile.isEmpty() ? QStringLiteral("%1 reports saved.").arg(done.Saved)
                                             : QStringLiteral("%1 reports saved to %2.")
                                                   .arg(done.Saved)
                                                   .arg(QFileInfo(done.ZipFile).fileName()),
                      done.LastOutput);
  return done;
}

// The first call reads the ini file through the constructor; later calls return the same object
// with its widgets as they were left.
TUSectionsToPrintFrm &USectionsToPrintFrm() {
  if (!gUSectionsToPrintFrm)
    gUSectionsToPrintFrm = std::make_unique<TUSectionsToPrintFrm>();
  return *gUSectionsToPrintFrm;
}

// References obtained earlier are invalid after this. A later USectionsToPrintFrm() would make a
// new dialog from the saved settings.
void FreeUSectionsToPrintFrm() {
  gUSectionsToPrintFrm.reset();
}
