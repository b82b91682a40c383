/*
 * Runs the options dialog: it builds three tabs, fills them with the values in force and, on OK,
 * copies the controls into the program-wide settings and then into the main ini file and the
 * registry. Check boxes are found by a key string, so BuildControls, AfterConstruction and
 * OKBtnClick must spell each key alike. BuildControls has to run first, because the other methods
 * use the controls without testing them. The folder and picture handlers change only what the
 * dialog shows; the settings take the new values on OK, so Cancel has nothing to undo.
 */
#include "frmQEL_Zezivuru10_Options.h"

#include "common.h"
#include "frmSeriousError.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uIniFile.h"
#include "uPromptService.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Section names. OKBtnClick writes its ini values under kSAP2, except TwoDirectionTreatment, which
// goes under kVuvazavi; its registry values are all under kVuvazavi.
const QString kSAP2 = QStringLiteral("SAP_2");
const QString kVuvazavi = QStringLiteral("Vuvazavi");

// The U-value watermark options are kept in the main ini file only (read here, written on OK).
struct TWatermarkOptions {
  // The initialisers double as the defaults for the ini reads below: with no stored keys, both
  // flags are off and the text is DRAFT at 45 degrees in 80 points.
  bool PrintUvalueWatermark = false;
  bool PrintUvalueWatermarkTextBool = false;
  QString PrintUvalueWatermarkText = QStringLiteral("DRAFT");
  int PrintUvalueWatermarkTextAngle = 45; // [degrees]
  int PrintUvalueWatermarkTextSize = 80;  // [points]
};

// Opens the ini file anew on each call. Each field is passed in as its own default and then
// overwritten by the result, so a key that is absent leaves the initialiser's value in place.
TWatermarkOptions ReadWatermarkOptions() {
  const TMemIniFile ini(TQelFilenames::IniFileName());
  TWatermarkOptions w;
  w.PrintUvalueWatermark = ini.ReadBool(kSAP2, "PrintUvalueWatermark", w.PrintUvalueWatermark);
  w.PrintUvalueWatermarkTextBool =
      ini.ReadBool(kSAP2, "PrintUvalueWatermarkTextBool", w.PrintUvalueWatermarkTextBool);
  w.PrintUvalueWatermarkText =
      ini.ReadString(kSAP2, "PrintUvalueWatermarkText", w.PrintUvalueWatermarkText);
  w.PrintUvalueWatermarkTextAngle =
      ini.ReadInteger(kSAP2, "PrintUvalueWatermarkTextAngle", w.PrintUvalueWatermarkTextAngle);
  w.PrintUvalueWatermarkTextSize =
      ini.ReadInteger(kSAP2, "PrintUvalueWatermarkTextSize", w.PrintUvalueWatermarkTextSize);
  return w;
}

// Returns an empty string when the user cancels, as ChoosePicture does; the callers take an empty
// result to mean that nothing was chosen.
QString ChooseFolder(QWidget *parent, const QString &start) {
  return QFileDialog::getExistingDirectory(parent, QString(), start);
}

QString ChoosePicture(QWidget *parent, const QString &start) {
  return QFileDialog::getOpenFileName(parent, QString(), start,
                                      QStringLiteral("Images (*.bmp *.png *.jpg *.jpeg *.gif)"));
}

// Compares spelling, not the disk: on Windows "C:\Data\" becomes "C:/Data/" and then "C:/Data", so
// it equals "C:/Data". This keeps a trailing or different separator from counting as a change of
// folder in OKBtnClick.
bool SameFolder(const QString &a, const QString &b) {
  return QDir::cleanPath(QDir::fromNativeSeparators(a)) ==
         QDir::cleanPath(QDir::fromNativeSeparators(b));
}

// A label whose "&&" shows one "&" and whose accelerator moves to the control.
QLabel *BuddyLabel(const QString &Caption, QWidget *Buddy, QWidget *Parent) {
  auto *label = new QLabel(Caption, Parent);
  label->setBuddy(Buddy);
  return label;
}

// Sets no validator, so any text can be typed here; OKBtnClick has to turn it into a number and
// deal with text that is none.
QLineEdit *NumberEdit(QWidget *Parent, const QString &Name) {
  auto *edit = new QLineEdit(Parent);
  edit->setObjectName(Name);
  edit->setMaximumWidth(90);
  return edit;
}

} // namespace

TfrmQEL_Zezivuru10_Options::TfrmQEL_Zezivuru10_Options(QWidget *parent)
    : TfrmQelBase(parent), FFolderChooser(ChooseFolder), FPictureChooser(ChoosePicture) {
  // The two choosers are callables held in members, and the click handlers test them before the
  // call; an empty one acts like a cancelled dialog.
  setObjectName(QStringLiteral("frmQEL_Zezivuru10_Options"));
  setWindowTitle(QStringLiteral("QEL Options"));
  BuildControls();
  AfterConstruction();
}

TfrmQEL_Zezivuru10_Options::~TfrmQEL_Zezivuru10_Options() = default;

// Creates the box and registers it in FCheckBoxes. The key "PrintHeader" gives the object name
// "cbPrintHeader" and is also kept bare in the "settingKey" property, which CheckBoxOf searches.
// Keys must be unique, since the search stops at the first match.
QCheckBox *TfrmQEL_Zezivuru10_Options::AddCheckBox(const QString &Key, const QString &Caption,
                                                   QWidget *Parent) {
  auto *box = new QCheckBox(Caption, Parent);
  box->setObjectName(QStringLiteral("cb") + Key);
  box->setProperty("settingKey", Key);
  FCheckBoxes.append(box);
  return box;
}

QCheckBox *TfrmQEL_Zezivuru10_Options::CheckBoxOf(const QString &Key) const {
  for (QCheckBox *box : FCheckBoxes)
    if (box->property("settingKey").toString() == Key)
      return box;
  // AfterConstruction and OKBtnClick use the result without a null test, so a key they name must
  // have been passed to AddCheckBox in BuildControls.
  return nullptr;
}

// Only creates, names and connects the controls; the values come later from AfterConstruction.
// Each widget gets a parent here or through its layout, so Qt deletes it with the dialog.
void TfrmQEL_Zezivuru10_Options::BuildControls() {
  FPageControl = new QTabWidget(this);
  FPageControl->setObjectName(QStringLiteral("PageControl"));

  // "Options"
  FtsOptions = new QWidget(FPageControl);
  {
    auto *options = new QGroupBox(QStringLiteral("Options"), FtsOptions);
    auto *ol = new QVBoxLayout(options);
    // In captions "&" marks the Alt key letter and "&&" shows one "&": this one reads "Print Logo
    // & Address" and answers to Alt+I.
    ol->addWidget(AddCheckBox("PrintHeader", QStringLiteral("Pr&int Logo && Address"), options));
    ol->addWidget(
        AddCheckBox("PrintUvalueWatermark", QStringLiteral("Print U-value watermark"), options));
    ol->addWidget(
        AddCheckBox("PrintUvalueDisclaimer", QStringLiteral("Print U-value disclaimer"), options));
    // The caption says "Display" while the key says "DontShow", so the box holds the opposite of
    // the setting. AfterConstruction and OKBtnClick both invert it, and must go on doing so
    // together.
    ol->addWidget(AddCheckBox(
        "DontShowProportionalUvalue",
        QStringLiteral("Display Proportional Area U-values in variable layers list"), options));
    ol->addWidget(
        AddCheckBox("OmitDateOnPrintout", QStringLiteral("Omit date on printout"), options));
    ol->addWidget(AddCheckBox("OmitFilenameOnPrintout", QStringLiteral("Omit filename on printout"),
                              options));
    ol->addWidget(AddCheckBox("OpenDestinationFolderAfterPrintToPDF",
                              QStringLiteral("Open destination folder after print to PDF"),
                              options));

    auto *folder = new QGroupBox(QStringLiteral("User data folder"), FtsOptions);
    // The folder can be typed as well as selected; OKBtnClick goes by the text of this edit alone.
    FedUserDataFolder = new QLineEdit(folder);
    FedUserDataFolder->setObjectName(QStringLiteral("edUserDataFolder"));
    auto *open = new QPushButton(QStringLiteral("Open folder"), folder);
    open->setObjectName(QStringLiteral("OpenUserDataFolderBT"));
    auto *select = new QPushButton(QStringLiteral("Select..."), folder);
    select->setObjectName(QStringLiteral("SelectUserDataFolderBT"));
    ConnectContained(open, &QPushButton::clicked, this,
                     &TfrmQEL_Zezivuru10_Options::OpenUserDataFolderBTClick);
    ConnectContained(select, &QPushButton::clicked, this,
                     &TfrmQEL_Zezivuru10_Options::SelectUserDataFolderBTClick);
    auto *fl = new QHBoxLayout(folder);
    fl->addWidget(FedUserDataFolder, 1);
    fl->addWidget(open);
    fl->addWidget(select);

    auto *lay = new QVBoxLayout(FtsOptions);
    lay->addWidget(options);
    lay->addWidget(folder);
    lay->addStretch();
  }
  FPageControl->addTab(FtsOptions, QStringLiteral("Options"));

  // "TIMSA"
  auto *tsTIMSA = new QWidget(FPageControl);
  {
    auto *title = new QLabel(
        QStringLiteral("Thermal Insulation Manufacturers and Suppliers Association"), tsTIMSA);
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    auto *logo = new QGroupBox(QStringLiteral("Logo"), tsTIMSA);
    FimgTIMSA = new QLabel(logo);
    FimgTIMSA->setObjectName(QStringLiteral("imgTIMSA"));
    // LoadTIMSAImage scales the picture to the size of this label and may run before the dialog is
    // first shown and laid out. The fixed size makes that size right from the start.
    FimgTIMSA->setFixedSize(160, 100);
    FimgTIMSA->setFrameShape(QFrame::StyledPanel);
    FimgTIMSA->setAlignment(Qt::AlignCenter);
    FedTIMSAFileName = new QLineEdit(logo);
    FedTIMSAFileName->setObjectName(QStringLiteral("edTIMSAFileName"));
    auto *select = new QPushButton(QStringLiteral("Select..."), logo);
    select->setObjectName(QStringLiteral("btnSelectTIMSAImaGE"));
    ConnectContained(select, &QPushButton::clicked, this,
                     &TfrmQEL_Zezivuru10_Options::btnSelectTIMSAImaGEClick);
    FlblFileNotFound = new QLabel(QStringLiteral("File not found"), logo);
    FlblFileNotFound->setObjectName(QStringLiteral("lblFileNotFound"));
    FlblFileNotFound->setStyleSheet(QStringLiteral("color: red;"));
    // Hidden explicitly, as otherwise it would appear along with the dialog. AfterConstruction
    // shows it when the stored logo file does not exist.
    FlblFileNotFound->hide();
    FedTIMSATop = NumberEdit(logo, QStringLiteral("edTIMSATop"));
    FedTIMSALeft = NumberEdit(logo, QStringLiteral("edTIMSALeft"));
    FedTIMSAWidth = NumberEdit(logo, QStringLiteral("edTIMSAWidth"));
    auto *file = new QHBoxLayout;
    file->addWidget(FedTIMSAFileName, 1);
    file->addWidget(select);
    auto *place = new QFormLayout;
    place->addRow(BuddyLabel(QStringLiteral("Top"), FedTIMSATop, logo), FedTIMSATop);
    place->addRow(BuddyLabel(QStringLiteral("Left"), FedTIMSALeft, logo), FedTIMSALeft);
    place->addRow(BuddyLabel(QStringLiteral("Width"), FedTIMSAWidth, logo), FedTIMSAWidth);
    auto *gl = new QGridLayout(logo);
    // The picture spans rows 0 and 1 of the left column, beside the file name and the "File not
    // found" message; the placement fields and the check box below span both columns.
    gl->addWidget(FimgTIMSA, 0, 0, 2, 1);
    gl->addLayout(file, 0, 1);
    gl->addWidget(FlblFileNotFound, 1, 1, Qt::AlignTop);
    gl->addLayout(place, 2, 0, 1, 2);
    // The key's spelling matches the settings member and the registry value name. Changing it here
    // alone would make CheckBoxOf return null for the key used elsewhere.
    gl->addWidget(
        AddCheckBox("DefualtToPrintTIMSALogo", QStringLiteral("Default to print TIMSA logo"), logo),
        3, 0, 1, 2);
    auto *lay = new QVBoxLayout(tsTIMSA);
    lay->addWidget(title);
    lay->addWidget(logo);
    lay->addStretch();
  }
  FPageControl->addTab(tsTIMSA, QStringLiteral("TIMSA"));

  // "U-value"
  auto *tsUvalue = new QWidget(FPageControl);
  {
    FedScreedConductivity = NumberEdit(tsUvalue, QStringLiteral("edScreedConductivity"));
    auto *screed = new QHBoxLayout;
    screed->addWidget(
        BuddyLabel(QStringLiteral("Block && Beam floor default screed conductivity (W/mK)"),
                   FedScreedConductivity, tsUvalue));
    screed->addWidget(FedScreedConductivity);
    screed->addStretch();

    auto *lay = new QVBoxLayout(tsUvalue);
    lay->addLayout(screed);
    lay->addWidget(AddCheckBox(
        "FastenersTo2007_6946",
        QStringLiteral("Mechanical fastener calculations to 2007 version of BS EN ISO 6946"),
        tsUvalue));
    lay->addWidget(AddCheckBox("GlobalRoundDownThermalResistance",
                               QStringLiteral("Round down thermal resistance of Insulation "
                                              "products to the nearest 0.05m²K/W"),
                               tsUvalue));
    lay->addWidget(AddCheckBox(
        "SetAllToZero",
        QStringLiteral("&Set vapour resistance of layers  above vented cavity to zero *"),
        tsUvalue));
    // A plain label shows "&" as it stands.
    auto *note = new QLabel(QStringLiteral("* use this option with extreme caution, see "
                                           "BS5250:1989 pg 76 for explanations & limitations"),
                            tsUvalue);
    note->setTextFormat(Qt::PlainText);
    // Moves the note to the right, so that it reads as belonging to the check box above it.
    note->setIndent(20);
    lay->addWidget(note);
    lay->addWidget(AddCheckBox("PrintUvalueConstructionTotalThickness",
                               QStringLiteral("Print total thickness on U-value report"),
                               tsUvalue));
    lay->addWidget(AddCheckBox("PrintUvalueTableRowShading",
                               QStringLiteral("Print U-value table row shading"), tsUvalue));

    auto *watermark = new QGroupBox(tsUvalue);
    watermark->setFlat(true);
    FedWatermarkText = new QLineEdit(watermark);
    FedWatermarkText->setObjectName(QStringLiteral("edWatermarkText"));
    FedWatermarkTextAngle = NumberEdit(watermark, QStringLiteral("edWatermarkTextAngle"));
    FedWatermarkTextSize = NumberEdit(watermark, QStringLiteral("edWatermarkTextSize"));
    auto *wl = new QFormLayout(watermark);
    wl->addRow(AddCheckBox("PrintUvalueWatermarkTextBool", QStringLiteral("Print watermark text"),
                           watermark));
    wl->addRow(BuddyLabel(QStringLiteral("Default watermark text"), FedWatermarkText, watermark),
               FedWatermarkText);
    wl->addRow(BuddyLabel(QStringLiteral("Default watermark text angle (degrees)"),
                          FedWatermarkTextAngle, watermark),
               FedWatermarkTextAngle);
    wl->addRow(BuddyLabel(QStringLiteral("Default watermark text font size (points)"),
                          FedWatermarkTextSize, watermark),
               FedWatermarkTextSize);
    lay->addWidget(watermark);

    lay->addWidget(AddCheckBox("ShowGenericProductDataForAllRegions",
                               QStringLiteral("Show generic product data for all regions"),
                               tsUvalue));
    lay->addWidget(AddCheckBox("AddSpaceBetweenValueAndUnit",
                               QStringLiteral("Add space between U-value && units"), tsUvalue));
    lay->addWidget(AddCheckBox("PrintCombinedUvalueTo2DPs",
                               QStringLiteral("Print combined U-value to 2dps on report"),
                               tsUvalue));

    auto *two =
        new QGroupBox(QStringLiteral("2 directional heat-flow product treatment"), tsUvalue);
    // Radio buttons with the same parent exclude each other, so both must stay children of this
    // group box. Neither is ticked until AfterConstruction picks one.
    FrbAdjustAll = new QRadioButton(QStringLiteral("Adjust at all temperaturers"), two);
    FrbAdjustAll->setObjectName(QStringLiteral("rbAdjustAtAllTemperatures"));
    FrbAdjustAbove23 = new QRadioButton(QStringLiteral("Adjust above 23°C "), two);
    FrbAdjustAbove23->setObjectName(QStringLiteral("rbAdjustAbove23"));
    auto *tl = new QVBoxLayout(two);
    tl->addWidget(FrbAdjustAll);
    tl->addWidget(FrbAdjustAbove23);
    lay->addWidget(two);
    lay->addStretch();
  }
  FPageControl->addTab(tsUvalue, QStringLiteral("U-value"));

  FOKBtn = new QPushButton(QStringLiteral("OK"), this);
  FOKBtn->setObjectName(QStringLiteral("OKBtn"));
  // Makes Enter press OK.
  FOKBtn->setDefault(true);
  FCancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  FCancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  ConnectContained(FOKBtn, &QPushButton::clicked, this, &TfrmQEL_Zezivuru10_Options::OKBtnClick);
  // Cancel goes straight to reject, which closes the dialog without reading any control.
  ConnectContained(FCancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(FOKBtn);
  buttons->addWidget(FCancelBtn);
  auto *lay = new QVBoxLayout(this);
  lay->addWidget(FPageControl, 1);
  lay->addLayout(buttons);
}

// Fills the controls from three sources: most values come from the settings in memory, the
// watermark values from the ini file, and the folder from TQelFilenames, so that the edit shows
// the folder in use. It is called once, from the constructor; showing the same dialog again does
// not refresh the values.
void TfrmQEL_Zezivuru10_Options::AfterConstruction() {
  const TQelSettings &s = QelSettings();
  const TWatermarkOptions w = ReadWatermarkOptions();
  FedUserDataFolder->setText(TQelFilenames::UserDataDirectory());
  // The key must belong to a box made in BuildControls, since the pointer is used unchecked.
  const auto set = [this](const char *key, bool value) { CheckBoxOf(key)->setChecked(value); };
  set("PrintHeader", s.PrintHeader);
  set("PrintUvalueWatermark", w.PrintUvalueWatermark);
  set("PrintUvalueDisclaimer", s.PrintUvalueDisclaimer);
  set("DontShowProportionalUvalue", !s.DontShowProportionalUvalue);
  set("OmitDateOnPrintout", s.OmitDateOnPrintout);
  set("OmitFilenameOnPrintout", s.OmitFilenameOnPrintout);
  set("OpenDestinationFolderAfterPrintToPDF", s.OpenDestinationFolderAfterPrintToPDF);
  set("DefualtToPrintTIMSALogo", s.DefualtToPrintTIMSALogo);
  set("FastenersTo2007_6946", s.FastenersTo2007_6946);
  set("GlobalRoundDownThermalResistance", s.GlobalRoundDownThermalResistance);
  set("SetAllToZero", s.SetAllToZero);
  set("PrintUvalueConstructionTotalThickness", s.PrintUvalueConstructionTotalThickness);
  set("PrintUvalueTableRowShading", s.PrintUvalueTableRowShading);
  set("PrintUvalueWatermarkTextBool", w.PrintUvalueWatermarkTextBool);
  set("ShowGenericProductDataForAllRegions", s.ShowGenericProductDataForAllRegions);
  set("AddSpaceBetweenValueAndUnit", s.AddSpaceBetweenValueAndUnit);
  set("PrintCombinedUvalueTo2DPs", s.PrintCombinedUvalueTo2DPs);

  FedTIMSAFileName->setText(s.TIMSAFileName);
  FedTIMSATop->setText(QString::number(s.mmTIMSATop));
  FedTIMSALeft->setText(QString::number(s.mmTIMSALeft));
  FedTIMSAWidth->setText(QString::number(s.mmTIMSAWidth));
  // There are three cases: an empty name leaves the picture blank without a message, an existing
  // file is loaded, and a name whose file is gone shows "File not found" while the name stays in
  // the edit.
  if (!s.TIMSAFileName.isEmpty()) {
    if (QFileInfo::exists(s.TIMSAFileName))
      LoadTIMSAImage(s.TIMSAFileName);
    else
      FlblFileNotFound->show();
  }

  // Uses the same three decimals as the ini file, so 1.15 is shown as 1.150.
  FedScreedConductivity->setText(Format(QStringLiteral("%0.3f"), s.DefaultScreedConductivity));
  FedWatermarkText->setText(w.PrintUvalueWatermarkText);
  FedWatermarkTextAngle->setText(QString::number(w.PrintUvalueWatermarkTextAngle));
  FedWatermarkTextSize->setText(QString::number(w.PrintUvalueWatermarkTextSize));
  // 1 selects the first button and 2 the second. Any other value leaves both unticked, and
  // OKBtnClick then keeps that value.
  FrbAdjustAll->setChecked(s.TwoDirectionTreatment == 1);
  FrbAdjustAbove23->setChecked(s.TwoDirectionTreatment == 2);
}

void TfrmQEL_Zezivuru10_Options::showEvent(QShowEvent *event) {
  TfrmQelBase::showEvent(event);
  // Spontaneous show events come from the window system, for example when a minimised window is
  // restored. Skipping them keeps the user on the tab they had open.
  if (!event->spontaneous())
    Contain(QStringLiteral("FormShow"), [this] { FormShow(); });
}

// Makes the dialog open on the first tab whenever the program shows it.
void TfrmQEL_Zezivuru10_Options::FormShow() {
  FPageControl->setCurrentWidget(FtsOptions);
}

// Changes only the picture label: after a failed load the name stays in the edit and is still
// stored on OK. "File not found" is left to the callers.
void TfrmQEL_Zezivuru10_Options::LoadTIMSAImage(const QString &FileName) {
  QPixmap picture;
  if (!picture.load(FileName)) {
    // A broken logo file must not keep the user out of the options.
    FimgTIMSA->clear();
    PromptError(QStringLiteral("The picture \"%1\" cannot be loaded.").arg(FileName));
    return;
  }
  // Fits the whole picture into the 160 by 100 label without distortion: one of 800 by 600 pixels
  // is limited by the height and becomes 133 by 100.
  FimgTIMSA->setPixmap(
      picture.scaled(FimgTIMSA->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TfrmQEL_Zezivuru10_Options::OpenUserDataFolderBTClick() {
  // Opens what the edit holds now, even if it has not been saved yet. fromLocalFile is needed
  // because in a bare path such as "C:/Data" the drive letter would be read as a URL scheme.
  QDesktopServices::openUrl(QUrl::fromLocalFile(FedUserDataFolder->text()));
}

// Puts the chosen folder into the edit and nowhere else; it becomes a setting in OKBtnClick. The
// way taken depends on whether the folder in the edit exists and can serve as the starting point.
void TfrmQEL_Zezivuru10_Options::SelectUserDataFolderBTClick() {
  const QString current = FedUserDataFolder->text();
  // The empty text needs its own test, because QDir takes an empty path as the current directory,
  // which would normally pass as existing.
  if (current.isEmpty() || !QDir(current).exists()) {
#ifdef Q_OS_WIN
    const QString start = QStringLiteral("c:\\");
#else
    const QString start = QDir::rootPath();
#endif
    ShowMsg(QStringLiteral("Folder doesn't not exist or is not accessible."));
    const QString chosen = FFolderChooser ? FFolderChooser(this, start) : QString();
    if (!chosen.isEmpty())
      FedUserDataFolder->setText(QDir::toNativeSeparators(chosen));
    return;
  }
  // The chooser starts in the present folder; a cancelled choice leaves the edit untouched.
  const QString chosen = FFolderChooser ? FFolderChooser(this, current) : QString();
  if (chosen.isEmpty())
    return;
  // The data files are checked where they would be found after the switch.
  TQelSettings &s = QelSettings();
  // The chosen folder is put into the program-wide settings just for the check, so the old value
  // is kept here to be put back.
  const QString kept = s.UserDateSourceFolderUserDefined;
  s.UserDateSourceFolderUserDefined = QDir::toNativeSeparators(chosen);
  // Has to be created and validated while the swapped folder is in place; moved above the
  // assignment or below the restore, it could check the old folder.
  TQelFilenames filenames;
  const bool valid = filenames.Validate();
  // Restored whatever the result, and before the error form opens, so the rest of the program does
  // not go on with a folder that has not been confirmed with OK.
  s.UserDateSourceFolderUserDefined = kept;
  if (valid) {
    FedUserDataFolder->setText(QDir::toNativeSeparators(chosen));
    return;
  }
  // Reached when the check failed: the edit keeps its old folder and the form gets the same
  // filenames object that was validated. The button to hide is found by its caption, so the text
  // compared below must match the one in that form exactly.
  TfrmQelErrors errors(filenames, this);
  // Support requests are not offered from here.
  for (QPushButton *b : errors.findChildren<QPushButton *>())
    if (b->text() == QLatin1String("Send support request"))
      b->hide();
  errors.exec();
}

// Starts from the file name in the edit. The edit gets the path with native separators, while the
// picture is loaded from the path as the chooser returned it.
void TfrmQEL_Zezivuru10_Options::btnSelectTIMSAImaGEClick() {
  const QString chosen =
      FPictureChooser ? FPictureChooser(this, FedTIMSAFileName->text()) : QString();
  if (chosen.isEmpty())
    return;
  FedTIMSAFileName->setText(QDir::toNativeSeparators(chosen));
  LoadTIMSAImage(chosen);
  // The message concerns the earlier name, so it goes once a file has been picked. If that file is
  // no readable picture, LoadTIMSAImage has already said so.
  FlblFileNotFound->hide();
}

// Works in a fixed order: controls into the settings, then the ini file, then the registry, then
// accept. The stores are written from the settings and from w, not from the controls, so a new
// option needs its line in the first part as well as in a store.
void TfrmQEL_Zezivuru10_Options::OKBtnClick() {
  TQelSettings &s = QelSettings();
  const auto checked = [this](const char *key) { return CheckBoxOf(key)->isChecked(); };
  // A placement that is not a whole number keeps the one in force.
  const auto millimetres = [](const QLineEdit *edit, int current) {
    // " 25 " is trimmed and gives 25, while "12.5" fails the conversion and returns current.
    int32_t value = 0;
    return TryStrToInt(edit->text().trimmed(), value) ? int(value) : current;
  };

  // Controls into the program-wide settings.
  s.PrintHeader = checked("PrintHeader");
  s.PrintUvalueDisclaimer = checked("PrintUvalueDisclaimer");
  // The box is the inverse of the setting: ticked stores false, which AfterConstruction turns back
  // into a tick.
  s.DontShowProportionalUvalue = !checked("DontShowProportionalUvalue");
  s.OmitDateOnPrintout = checked("OmitDateOnPrintout");
  s.OmitFilenameOnPrintout = checked("OmitFilenameOnPrintout");
  s.OpenDestinationFolderAfterPrintToPDF = checked("OpenDestinationFolderAfterPrintToPDF");
  // Stored as it stands, without looking for the file; AfterConstruction does that the next time
  // the dialog is created.
  s.TIMSAFileName = FedTIMSAFileName->text();
  s.mmTIMSATop = millimetres(FedTIMSATop, s.mmTIMSATop);
  s.mmTIMSALeft = millimetres(FedTIMSALeft, s.mmTIMSALeft);
  s.mmTIMSAWidth = millimetres(FedTIMSAWidth, s.mmTIMSAWidth);
  s.DefualtToPrintTIMSALogo = checked("DefualtToPrintTIMSALogo");
  // Takes the number from the displayed text, so digits beyond the third decimal are lost even if
  // the edit was not touched: 0.4567 is shown as 0.457 and comes back as 0.457.
  s.DefaultScreedConductivity = ValFloat(FedScreedConductivity->text());
  s.FastenersTo2007_6946 = checked("FastenersTo2007_6946");
  s.GlobalRoundDownThermalResistance = checked("GlobalRoundDownThermalResistance");
  s.SetAllToZero = checked("SetAllToZero");
  s.PrintUvalueConstructionTotalThickness = checked("PrintUvalueConstructionTotalThickness");
  s.PrintUvalueTableRowShading = checked("PrintUvalueTableRowShading");
  s.ShowGenericProductDataForAllRegions = checked("ShowGenericProductDataForAllRegions");
  s.AddSpaceBetweenValueAndUnit = checked("AddSpaceBetweenValueAndUnit");
  s.PrintCombinedUvalueTo2DPs = checked("PrintCombinedUvalueTo2DPs");
  // There is no final else: with neither button ticked the setting keeps its value.
  if (FrbAdjustAll->isChecked())
    s.TwoDirectionTreatment = 1;
  else if (FrbAdjustAbove23->isChecked())
    s.TwoDirectionTreatment = 2;
  // The watermark values have no place in the settings object, so they travel in this local from
  // the controls to the ini file.
  TWatermarkOptions w;
  w.PrintUvalueWatermark = checked("PrintUvalueWatermark");
  w.PrintUvalueWatermarkTextBool = checked("PrintUvalueWatermarkTextBool");
  w.PrintUvalueWatermarkText = FedWatermarkText->text();
  w.PrintUvalueWatermarkTextAngle = ValInt(FedWatermarkTextAngle->text(), true);
  w.PrintUvalueWatermarkTextSize = ValInt(FedWatermarkTextSize->text(), true);

  // Covers both stores. An exception from either one skips accept at the end.
  try {
    // Then into the main ini file.
    TMemIniFile ini(TQelFilenames::IniFileName());
    ini.WriteBool(kSAP2, "PrintUvalueDisclaimer", s.PrintUvalueDisclaimer);
    ini.WriteBool(kSAP2, "OpenDestinationFolderAfterPrintToPDF",
                  s.OpenDestinationFolderAfterPrintToPDF);
    ini.WriteBool(kSAP2, "DontShowProportionalUvalue", s.DontShowProportionalUvalue);
    ini.WriteBool(kSAP2, "OmitFilenameOnPrintout", s.OmitFilenameOnPrintout);
    ini.WriteBool(kSAP2, "OmitDateOnPrintout", s.OmitDateOnPrintout);
    ini.WriteBool(kSAP2, "PrintHeader", s.PrintHeader);
    ini.WriteBool(kSAP2, "PrintUvalueWatermark", w.PrintUvalueWatermark);
    const QString folder = FedUserDataFolder->text();
    // The folder is handled only when it differs from the one in use. Without this test every OK
    // would ask for a restart and write the current folder into the ini file as the user's own
    // choice.
    if (!SameFolder(folder, TQelFilenames::UserDataDirectory())) {
      ShowMsg(QStringLiteral("Please restart QEL to use the updated user data folder."));
      // Assigned after the comparison above and before CheckUserDirectoryForSAP10Files, so that
      // the check runs with the new folder already in the settings.
      s.UserDateSourceFolderUserDefined = folder;
      ini.WriteString(kSAP2, "UserDateSourceFolderUserDefined", folder);
      FQelSingle->CheckUserDirectoryForSAP10Files();
    }
    // Written as text with three decimals, matching what the edit shows.
    ini.WriteString(kSAP2, "DefaultScreedConductivity",
                    Format(QStringLiteral("%0.3f"), s.DefaultScreedConductivity));
    ini.WriteBool(kSAP2, "FastenersTo2007_6946", s.FastenersTo2007_6946);
    // This number goes to the registry as well, further down; a change to its name or meaning has
    // to be made in both places.
    ini.WriteInteger(kVuvazavi, "TwoDirectionTreatment", s.TwoDirectionTreatment);
    ini.WriteBool(kSAP2, "GlobalRoundDownThermalResistance", s.GlobalRoundDownThermalResistance);
    ini.WriteBool(kSAP2, "SetAllToZero", s.SetAllToZero);
    ini.WriteBool(kSAP2, "PrintUvalueConstructionTotalThickness",
                  s.PrintUvalueConstructionTotalThickness);
    ini.WriteBool(kSAP2, "ShowGenericProductDataForAllRegions",
                  s.ShowGenericProductDataForAllRegions);
    ini.WriteBool(kSAP2, "PrintUvalueWatermarkTextBool", w.PrintUvalueWatermarkTextBool);
    ini.WriteBool(kSAP2, "PrintUvalueTableRowShading", s.PrintUvalueTableRowShading);
    ini.WriteBool(kSAP2, "AddSpaceBetweenValueAndUnit", s.AddSpaceBetweenValueAndUnit);
    ini.WriteBool(kSAP2, "PrintCombinedUvalueTo2DPs", s.PrintCombinedUvalueTo2DPs);
    ini.WriteString(kSAP2, "PrintUvalueWatermarkText", w.PrintUvalueWatermarkText);
    ini.WriteInteger(kSAP2, "PrintUvalueWatermarkTextAngle", w.PrintUvalueWatermarkTextAngle);
    ini.WriteInteger(kSAP2, "PrintUvalueWatermarkTextSize", w.PrintUvalueWatermarkTextSize);
    // Must stay after the last Write call, since a TMemIniFile collects changes in memory and
    // UpdateFile puts them on disk. It also comes before the registry part, so if that part fails
    // the ini file has already been changed.
    ini.UpdateFile();

    // And the values kept in the registry.
    TRegistryIniFile reg;
    // The logo's file name, placement and default flag are stored here only and not in the ini
    // file.
    reg.WriteString(kVuvazavi, "TIMSAFileName", s.TIMSAFileName);
    reg.WriteInteger(kVuvazavi, "mmTIMSATop", s.mmTIMSATop);
    reg.WriteInteger(kVuvazavi, "mmTIMSALeft", s.mmTIMSALeft);
    reg.WriteInteger(kVuvazavi, "mmTIMSAWidth", s.mmTIMSAWidth);
    reg.WriteBool(kVuvazavi, "DefualtToPrintTIMSALogo", s.DefualtToPrintTIMSALogo);
    reg.WriteInteger(kVuvazavi, "TwoDirectionTreatment", s.TwoDirectionTreatment);
    reg.Sync();
  } catch (const std::exception &e) {
    // The values already copied stay in force for this run; the dialog stays open.
    PromptError(QString::fromUtf8(e.what()));
    return;
  }
  // Reached only if neither store raised an exception, so an accepted result means that both parts
  // ran to their end.
  accept();
}
