/*
 * Lets the user edit the company details, logos, positions, disclaimers and watermark that printed
 * reports use, and try them out on a sample construction. The edited values live in shared
 * records: RecordToControls shows the selected identity, ControlsToRecord writes the controls
 * back, and SaveIdentities stores the result in the ini and in the U-value print settings. A
 * snapshot taken on opening, and again after each save, is what the dialog returns to when it
 * closes without OK. While the dialog is open a preview project stands in as CurrentProject.
 * Closing runs through done, which restores the snapshot if needed, puts the real project back and
 * then tells the report windows, in that order.
 */
#include "ufrmIdentityOptions.h"

#include "common.h"
#include "uCalculateUvalue.h"
#include "uConstruction.h"
#include "uContainment.h"
#include "uIniFile.h"
#include "uLayer.h"
#include "uMessages.h"
#include "uPrinting.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"
#include "uReportSectionsDlg.h"
#include "uUSectionsToPrint.h"
#include "uUvalueAndSAPProject.h"
#include "uUvalueReport.h"
#include "uUvalueReportWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// "Default Printer: %s\r\nPaper Size: %.2f in x %.2f in", or the text for none.
QString DefaultPrinterString() {
  // Asked afresh on each call. A machine without printers gives a null QPrinterInfo, whose page
  // size would mean nothing, so that case is answered before the size is read.
  const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
  if (printer.isNull() || printer.printerName().isEmpty())
    return QStringLiteral("No default printer is set or available.");
  // The size comes in inches whatever unit the paper is defined in: an A4 default page reads "8.27
  // in x 11.69 in".
  const QSizeF inches = printer.defaultPageSize().size(QPageSize::Inch);
  return QStringLiteral("Default Printer: %1\r\nPaper Size: %2 in x %3 in")
      .arg(printer.printerName())
      .arg(inches.width(), 0, 'f', 2)
      .arg(inches.height(), 0, 'f', 2);
}

// The text of a numeric box; an empty box keeps the value the set had (the boxes take digits
// only, so nothing else needs reading).
void ReadNumber(const QLineEdit *Box, int &Value) {
  // toInt also fails when the digits do not fit an int, so "99999999999" leaves Value as it was,
  // just as an empty box does. With Value 12, a box of "15" gives 15 and a box of "" gives 12.
  bool ok = false;
  const int v = Box->text().toInt(&ok);
  if (ok)
    Value = v;
}

} // namespace

// ---- the preview project ----

TfrmIdentityOptions::TPreviewProjectSwap::TPreviewProjectSwap() {
  // The layer on the clipboard is held aside while the project is created and then put back, so
  // the user can still paste it whatever creating a project does to the clipboard.
  std::unique_ptr<TLayer> copied = TakeLayerClipboard();
  FPreview = std::make_unique<TUvalueAndSAPProject>();
  SetLayerClipboard(std::move(copied));
  FPreview->ProjectDescription = QStringLiteral("Preview Project");
  FPreview->ProjectRef = QStringLiteral("Preview Ref");
  FPreview->ProjectFileName = QStringLiteral("Preview.qdp10");
  FReal = CurrentProject;
  CurrentProject = FPreview.get();
  FSwapped = true;
}

// Covers a dialog that is destroyed without passing through done. CurrentProject is moved off the
// preview project before that project is freed, so it is not left pointing at a deleted object.
// The clipboard is held aside here for the same reason as in the constructor.
TfrmIdentityOptions::TPreviewProjectSwap::~TPreviewProjectSwap() {
  PutRealProjectBack();
  std::unique_ptr<TLayer> copied = TakeLayerClipboard();
  FPreview.reset();
  SetLayerClipboard(std::move(copied));
}

// Can be called more than once: FormClose calls it and the destructor calls it again. The flag
// makes the second call do nothing, so a project opened in between is not replaced by the older
// FReal.
void TfrmIdentityOptions::TPreviewProjectSwap::PutRealProjectBack() {
  if (!FSwapped)
    return;
  CurrentProject = FReal;
  FSwapped = false;
}

// ---- construction ----

TfrmIdentityOptions::TfrmIdentityOptions(QWidget *Owner) : QDialog(Owner) {
  // The order of this constructor matters: the watermark is read before the snapshot that copies
  // it, the controls exist before the handlers are connected, and the fields are filled last, when
  // every control that RecordToControls touches has been created.
  setObjectName(QStringLiteral("frmIdentityOptions"));
  setWindowTitle(QStringLiteral("Identity Options"));

  // The sample construction of the preview.
  FConstruction = std::make_unique<TConstruction>(QStringLiteral("Test U-value"),
                                                  QStringLiteral("Test Description"));
  // The sample is built in code, so a preview needs no construction from the user's project. The
  // dialog owns it, which is why the report windows must let go of it in FormClose.
  TLayerParams layer;
  layer.NewName = QStringLiteral("Layer 1");
  layer.NewLayerType = id_Normal;
  layer.NewThickness = 12;
  layer.Newlambda = 0.133;
  TLayer *added =
      FConstruction->AddLayer(FConstruction->LayerCount() - 1, false, new TLayer(layer), true);
  // Works on the pointer AddLayer returned, the layer as the construction holds it, and so has to
  // come after the layer was added.
  added->ResetThermalResistance(true);
  FConstruction->ConstructionProjectRef = QStringLiteral("A Ref");

  // FWatermark is the dialog's own working copy. Edits reach the print settings in SaveIdentities
  // and not before.
  FWatermark = ReadUvalueWatermarkOptions();
  // The state that closing without OK returns to. It is taken before any control or handler
  // exists, so nothing done in the dialog can be part of it.
  FSaved = TakeSnapshot();

  auto *outer = new QVBoxLayout(this);
  auto *top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("Identity"), this));
  CompanyDetailsArrayCB = new QComboBox(this);
  CompanyDetailsArrayCB->setObjectName(QStringLiteral("CompanyDetailsArrayCB"));
  CompanyDetailsArrayCB->setMaxVisibleItems(20);
  CompanyDetailsArrayCB->setMinimumWidth(280);
  top->addWidget(CompanyDetailsArrayCB);
  top->addStretch(1);
  outer->addLayout(top);

  // The helpers below create each control as a child of the dialog; adding it to a layout later
  // moves it to the group box or page that owns the layout. The object name repeats the member's
  // name, so a control can be found by it.
  const auto edit = [this](const char *Name) {
    auto *e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(Name));
    return e;
  };
  // The validator limits typing to digits: no sign, no decimal point. An empty box is still
  // acceptable, and ReadNumber deals with it. Text set by code is not filtered, so a negative
  // value already in a set is shown as it is.
  const auto number = [this](const char *Name) {
    auto *e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(Name));
    e->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    e->setMaximumWidth(70);
    return e;
  };
  const auto check = [this](const char *Name, const char *Caption) {
    auto *c = new QCheckBox(QString::fromUtf8(Caption), this);
    c->setObjectName(QString::fromLatin1(Name));
    return c;
  };
  const auto memo = [this](const char *Name) {
    auto *m = new QPlainTextEdit(this);
    m->setObjectName(QString::fromLatin1(Name));
    return m;
  };
  const auto note = [](const char *Text, QWidget *Parent) {
    auto *l = new QLabel(QString::fromUtf8(Text), Parent);
    l->setStyleSheet(QStringLiteral("font-style: italic;"));
    return l;
  };
  // The explicit hide keeps the label hidden when its page is shown for the first time; otherwise
  // it would appear together with its parent. ShowPicture decides from then on.
  const auto notFound = [this](const char *Name) {
    auto *l = new QLabel(QStringLiteral("File not found"), this);
    l->setObjectName(QString::fromLatin1(Name));
    l->setStyleSheet(QStringLiteral("color: red;"));
    l->hide();
    return l;
  };
  // The fixed size is also the frame ShowPicture scales into. It holds from creation on, which
  // matters because the first pictures are drawn from the constructor, before any layout has run.
  const auto picture = [this](const char *Name) {
    auto *l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(Name));
    l->setFixedSize(160, 60);
    l->setFrameShape(QFrame::StyledPanel);
    l->setAlignment(Qt::AlignCenter);
    return l;
  };

  PageControl = new QTabWidget(this);
  PageControl->setObjectName(QStringLiteral("PageControl"));

  // Identity
  auto *identity = new QWidget;
  identity->setObjectName(QStringLiteral("tsIdentity"));
  auto *identityLayout = new QVBoxLayout(identity);
  // The doubled ampersand shows as one; a single one would mark the next character as a shortcut
  // key.
  auto *company = new QGroupBox(QStringLiteral("Company name && address"), identity);
  auto *companyForm = new QFormLayout(company);
  NameEC = edit("NameEC");
  Address1EC = edit("Address1EC");
  Address2EC = edit("Address2EC");
  Address3EC = edit("Address3EC");
  PhoneFaxEC = edit("PhoneFaxEC");
  EmailEC = edit("EmailEC");
  companyForm->addRow(QStringLiteral("Name"), NameEC);
  companyForm->addRow(QStringLiteral("Address"), Address1EC);
  companyForm->addRow(QString(), Address2EC);
  companyForm->addRow(QString(), Address3EC);
  companyForm->addRow(QStringLiteral("Phone"), PhoneFaxEC);
  companyForm->addRow(QStringLiteral("E-mail"), EmailEC);
  cbPrintCompanyDetails = check("cbPrintCompanyDetails", "Print company details");
  companyForm->addRow(QString(), cbPrintCompanyDetails);
  identityLayout->addWidget(company);

  auto *header = new QGroupBox(QStringLiteral("Header"), identity);
  auto *headerGrid = new QGridLayout(header);
  LogoFileNameEC = edit("LogoFileNameEC");
  LocateImageBT = new QPushButton(QStringLiteral("Select..."), header);
  LocateImageBT->setObjectName(QStringLiteral("LocateImageBT"));
  imgLogo = picture("imgLogo");
  lblLogoFileNotFound = notFound("lblLogoFileNotFound");
  edtLogoTop = number("edtLogoTop");
  edtLogoLeft = number("edtLogoLeft");
  edtLogoWidth = number("edtLogoWidth");
  edtAddressTop = number("edtAddressTop");
  edtAddressLeft = number("edtAddressLeft");
  cbShowOnAllPages = check("cbShowOnAllPages", "Show logo on all pages");
  headerGrid->addWidget(new QLabel(QStringLiteral("Logo"), header), 0, 0);
  headerGrid->addWidget(LogoFileNameEC, 0, 1, 1, 4);
  headerGrid->addWidget(LocateImageBT, 0, 5);
  // The picture spans rows 1 to 3 beside the position boxes, and its message sits in row 4 below
  // it, so showing or hiding the message does not cover the picture.
  headerGrid->addWidget(imgLogo, 1, 0, 3, 2);
  headerGrid->addWidget(lblLogoFileNotFound, 4, 0, 1, 2);
  headerGrid->addWidget(new QLabel(QStringLiteral("Top"), header), 1, 2);
  headerGrid->addWidget(edtLogoTop, 1, 3);
  headerGrid->addWidget(new QLabel(QStringLiteral("Left"), header), 2, 2);
  headerGrid->addWidget(edtLogoLeft, 2, 3);
  headerGrid->addWidget(new QLabel(QStringLiteral("Width"), header), 3, 2);
  headerGrid->addWidget(edtLogoWidth, 3, 3);
  headerGrid->addWidget(new QLabel(QStringLiteral("Address Top"), header), 1, 4);
  headerGrid->addWidget(edtAddressTop, 1, 5);
  headerGrid->addWidget(new QLabel(QStringLiteral("Address Left"), header), 2, 4);
  headerGrid->addWidget(edtAddressLeft, 2, 5);
  headerGrid->addWidget(cbShowOnAllPages, 4, 2, 1, 4);
  identityLayout->addWidget(header);

  auto *footer = new QGroupBox(QStringLiteral("Footer"), identity);
  auto *footerGrid = new QGridLayout(footer);
  FooterLogoFileNameEC = edit("FooterLogoFileNameEC");
  LocateFooterImageBtn = new QPushButton(QStringLiteral("Select..."), footer);
  LocateFooterImageBtn->setObjectName(QStringLiteral("LocateFooterImageBtn"));
  imgFooterLogo = picture("imgFooterLogo");
  lblFooterFileNotFound = notFound("lblFooterFileNotFound");
  edtFooterLogoTop = number("edtFooterLogoTop");
  edtFooterLogoLeft = number("edtFooterLogoLeft");
  edtFooterLogoWidth = number("edtFooterLogoWidth");
  edtFooterDisclaimerTop = number("edtFooterDisclaimerTop");
  footerGrid->addWidget(new QLabel(QStringLiteral("Logo"), footer), 0, 0);
  footerGrid->addWidget(FooterLogoFileNameEC, 0, 1, 1, 4);
  footerGrid->addWidget(LocateFooterImageBtn, 0, 5);
  footerGrid->addWidget(imgFooterLogo, 1, 0, 3, 2);
  footerGrid->addWidget(lblFooterFileNotFound, 4, 0, 1, 2);
  footerGrid->addWidget(new QLabel(QStringLiteral("Top"), footer), 1, 2);
  footerGrid->addWidget(edtFooterLogoTop, 1, 3);
  footerGrid->addWidget(new QLabel(QStringLiteral("Left"), footer), 2, 2);
  footerGrid->addWidget(edtFooterLogoLeft, 2, 3);
  footerGrid->addWidget(new QLabel(QStringLiteral("Width"), footer), 3, 2);
  footerGrid->addWidget(edtFooterLogoWidth, 3, 3);
  footerGrid->addWidget(new QLabel(QStringLiteral("Disclaimer Top"), footer), 1, 4);
  footerGrid->addWidget(edtFooterDisclaimerTop, 1, 5);
  identityLayout->addWidget(footer);
  identityLayout->addStretch(1);
  // The page was created without a parent; addTab hands it to the tab widget, which deletes it
  // along with the dialog. The other pages are handed over in the same way.
  PageControl->addTab(identity, QStringLiteral("Identity"));

  // Additional
  auto *additional = new QWidget;
  additional->setObjectName(QStringLiteral("tsAdditional"));
  auto *additionalLayout = new QVBoxLayout(additional);
  cbPrintConstructionDate = check("cbPrintConstructionDate", "Print Construction Date");
  additionalLayout->addWidget(cbPrintConstructionDate);
  auto *date = new QGroupBox(QStringLiteral("Date"), additional);
  auto *dateForm = new QFormLayout(date);
  cbPrintDate = check("cbPrintDate", "Print Date");
  cbPrintDateOnAllPages = check("cbPrintDateOnAllPages", "Print On All Pages");
  cbDateIncludeTime = check("cbDateIncludeTime", "Include time");
  cbDateFontColour = new QComboBox(date);
  cbDateFontColour->setObjectName(QStringLiteral("cbDateFontColour"));
  // The row number is the stored colour code: 0 for black, 1 for white. RecordToControls and
  // ControlsToRecord both treat anything but 1 as black, so a further colour needs a change in
  // both as well as here.
  cbDateFontColour->addItems({QStringLiteral("Black"), QStringLiteral("White")});
  edtDateFontSize = number("edtDateFontSize");
  fontDate = new QFontComboBox(date);
  fontDate->setObjectName(QStringLiteral("fontDate"));
  edtDateTop = number("edtDateTop");
  edtDateLeft = number("edtDateLeft");
  dateForm->addRow(cbPrintDate);
  dateForm->addRow(cbPrintDateOnAllPages);
  dateForm->addRow(cbDateIncludeTime);
  dateForm->addRow(QStringLiteral("Font Colour"), cbDateFontColour);
  dateForm->addRow(QStringLiteral("Font size"), edtDateFontSize);
  dateForm->addRow(QStringLiteral("Font"), fontDate);
  dateForm->addRow(QStringLiteral("Top"), edtDateTop);
  dateForm->addRow(QStringLiteral("Left"), edtDateLeft);
  additionalLayout->addWidget(date);
  auto *items = new QGroupBox(QStringLiteral("Project name and ref"), additional);
  auto *itemsForm = new QFormLayout(items);
  cbPrintProjectItems =
      check("cbPrintProjectItems", "Print project name and ref in header or footer");
  cbPrintProjectItemsOnAllPages = check("cbPrintProjectItemsOnAllPages", "Print On All Pages");
  edtProjectItemsFontSize = number("edtProjectItemsFontSize");
  edtProjectItemsTop = number("edtProjectItemsTop");
  edtProjectItemsLeft = number("edtProjectItemsLeft");
  itemsForm->addRow(cbPrintProjectItems);
  itemsForm->addRow(cbPrintProjectItemsOnAllPages);
  itemsForm->addRow(QStringLiteral("Font size"), edtProjectItemsFontSize);
  itemsForm->addRow(QStringLiteral("Top"), edtProjectItemsTop);
  itemsForm->addRow(QStringLiteral("Left"), edtProjectItemsLeft);
  additionalLayout->addWidget(items);
  additionalLayout->addStretch(1);
  PageControl->addTab(additional, QStringLiteral("Additional"));

  // U-value Competent Members
  auto *ucm = new QWidget;
  ucm->setObjectName(QStringLiteral("tsUvalueCompetentMembers"));
  auto *ucmLayout = new QVBoxLayout(ucm);
  auto *position = new QGroupBox(QStringLiteral("Position"), ucm);
  auto *positionForm = new QFormLayout(position);
  edt_UCM_Top = number("edt_UCM_Top");
  edt_UCM_Left = number("edt_UCM_Left");
  positionForm->addRow(QStringLiteral("Top"), edt_UCM_Top);
  positionForm->addRow(QStringLiteral("Left"), edt_UCM_Left);
  ucmLayout->addWidget(position);
  ucmLayout->addStretch(1);
  PageControl->addTab(ucm, QStringLiteral("U-value Competent Members"));

  // Default Disclaimers
  auto *defaults = new QWidget;
  defaults->setObjectName(QStringLiteral("tsDefaultDisclaimers"));
  auto *defaultsLayout = new QVBoxLayout(defaults);
  // This page and "All Options" hold values shared by all identities. RecordToControls therefore
  // fills them outside its test for a selected identity, unlike the fields of the other pages.
  defaultsLayout->addWidget(note("These options apply to all identities", defaults));
  defaultsLayout->addWidget(new QLabel(QStringLiteral("Uvalue disclaimer"), defaults));
  DefaultUvalueDisclaimerEC = memo("DefaultUvalueDisclaimerEC");
  defaultsLayout->addWidget(DefaultUvalueDisclaimerEC);
  defaultsLayout->addWidget(new QLabel(QStringLiteral("SAP disclaimer"), defaults));
  DefaultSAPDisclaimerEC = memo("DefaultSAPDisclaimerEC");
  defaultsLayout->addWidget(DefaultSAPDisclaimerEC);
  PageControl->addTab(defaults, QStringLiteral("Default Disclaimers"));

  // U-value Disclaimer, SAP Disclaimer
  auto *uvalue = new QWidget;
  uvalue->setObjectName(QStringLiteral("tsUvalueDisclaimer"));
  auto *uvalueLayout = new QVBoxLayout(uvalue);
  uvalueLayout->addWidget(
      note("This disclaimer overrides the default disclaimer for this identity", uvalue));
  // Stored with the selected identity, whereas the default text of the earlier page is one text
  // for all of them. The two are kept apart, and neither is copied into the other here.
  UvalueDisclaimerEC = memo("UvalueDisclaimerEC");
  uvalueLayout->addWidget(UvalueDisclaimerEC);
  auto *uvalueRow = new QHBoxLayout;
  edtDisclaimerUvalueFontSize = number("edtDisclaimerUvalueFontSize");
  uvalueRow->addWidget(new QLabel(QStringLiteral("Font size"), uvalue));
  uvalueRow->addWidget(edtDisclaimerUvalueFontSize);
  cbPrintUvalueDisclaimerOnSeparatePage =
      check("cbPrintUvalueDisclaimerOnSeparatePage", "Print disclaimer on separate page");
  uvalueRow->addWidget(cbPrintUvalueDisclaimerOnSeparatePage);
  uvalueRow->addStretch(1);
  uvalueLayout->addLayout(uvalueRow);
  PageControl->addTab(uvalue, QStringLiteral("U-value Disclaimer"));

  auto *sap = new QWidget;
  sap->setObjectName(QStringLiteral("tsSAPDisclaimer"));
  auto *sapLayout = new QVBoxLayout(sap);
  sapLayout->addWidget(
      note("This disclaimer overrides the default disclaimer for this identity", sap));
  SAPDisclaimerEC = memo("SAPDisclaimerEC");
  sapLayout->addWidget(SAPDisclaimerEC);
  auto *sapRow = new QHBoxLayout;
  edtDisclaimerSAPFontSize = number("edtDisclaimerSAPFontSize");
  sapRow->addWidget(new QLabel(QStringLiteral("Font size"), sap));
  sapRow->addWidget(edtDisclaimerSAPFontSize);
  sapRow->addStretch(1);
  sapLayout->addLayout(sapRow);
  PageControl->addTab(sap, QStringLiteral("SAP Disclaimer"));

  // All Options
  auto *all = new QWidget;
  all->setObjectName(QStringLiteral("tsAllOptions"));
  auto *allLayout = new QVBoxLayout(all);
  allLayout->addWidget(note("These options apply to all identities", all));
  PrintUvalueDisclaimerCB = check("PrintUvalueDisclaimerCB", "Print U-value disclaimer");
  zPrintLogoCB = check("zPrintLogoCB", "Pr&int Logo && Address");
  OmitFilenameOnPrintoutCB = check("OmitFilenameOnPrintoutCB", "Omit filename on printout");
  for (QCheckBox *c : {PrintUvalueDisclaimerCB, zPrintLogoCB, OmitFilenameOnPrintoutCB})
    allLayout->addWidget(c);
  auto *watermark = new QGroupBox(QStringLiteral("Watermark"), all);
  auto *watermarkForm = new QFormLayout(watermark);
  WatermarkTextEC = edit("WatermarkTextEC");
  // Angle and size are plain edits without the digits-only validator, so a minus sign can be
  // typed. They are read with ValInt instead of ReadNumber, and so do not follow its rule of
  // keeping the old value when the box is empty.
  WatermarkAngleEC = edit("WatermarkAngleEC");
  WatermarkSizeEC = edit("WatermarkSizeEC");
  PrintWatermarkTextCB = check("PrintWatermarkTextCB", "Print watermark text");
  watermarkForm->addRow(QStringLiteral("Default watermark text"), WatermarkTextEC);
  watermarkForm->addRow(QStringLiteral("Default watermark text angle (degrees)"), WatermarkAngleEC);
  watermarkForm->addRow(QStringLiteral("Default watermark text font size (points)"),
                        WatermarkSizeEC);
  watermarkForm->addRow(PrintWatermarkTextCB);
  allLayout->addWidget(watermark);
  allLayout->addStretch(1);
  PageControl->addTab(all, QStringLiteral("All Options"));
  outer->addWidget(PageControl, 1);

  auto *buttons = new QDialogButtonBox(this);
  // The roles give the buttons their place in the platform's usual order. The box's own accepted
  // and rejected signals are not connected; each button's click is, further down. OK can therefore
  // save before the dialog closes.
  OKBtn = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  CancelBtn = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  // An action button does not close the dialog, so the user can change a value and preview again.
  btnSaveAndPreview =
      buttons->addButton(QStringLiteral("Save And Preview"), QDialogButtonBox::ActionRole);
  btnSaveAndPreview->setObjectName(QStringLiteral("btnSaveAndPreview"));
  BitBtn1 = buttons->addButton(QStringLiteral("Help"), QDialogButtonBox::HelpRole);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  outer->addWidget(buttons);
  StatusBar = new QStatusBar(this);
  StatusBar->setObjectName(QStringLiteral("StatusBar"));
  StatusBar->setSizeGripEnabled(false);
  // The status bar has one line, so the line break in the printer text is replaced by spaces.
  StatusBar->showMessage(
      DefaultPrinterString().replace(QLatin1String("\r\n"), QLatin1String("   ")));
  outer->addWidget(StatusBar);

  // The file dialog and the opening of links are replaceable functions, so a caller can answer
  // them without a modal window. An empty result means the user cancelled, and the handlers then
  // leave everything as it was.
  ChooseImageFile = [](QWidget *Parent) {
    return QFileDialog::getOpenFileName(
        Parent, QString(), QString(),
        QStringLiteral("All (*.jpg *.bmp *.png);;JPEG (*.jpg);;BITMAP (*.bmp);;PNG (*.png)"));
  };
  OpenUrl = [](const QUrl &Url) { QDesktopServices::openUrl(Url); };

  // activated fires when the user picks a row, not when code sets the index. Filling the list or
  // setting its row therefore does not store and reload the fields; SelectIdentity calls the
  // handler itself.
  ConnectContained(CompanyDetailsArrayCB, &QComboBox::activated, this,
                   [this] { CompanyDetailsArrayCBChange(); });
  ConnectContained(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
  ConnectContained(CancelBtn, &QPushButton::clicked, this, [this] { reject(); });
  ConnectContained(btnSaveAndPreview, &QPushButton::clicked, this,
                   [this] { btnSaveAndPreviewClick(); });
  ConnectContained(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  ConnectContained(LocateImageBT, &QPushButton::clicked, this, [this] { LocateImageBTClick(); });
  ConnectContained(LocateFooterImageBtn, &QPushButton::clicked, this,
                   [this] { LocateFooterImageBtnClick(); });
  // Fires on Enter or when the box loses the focus, so the file is not looked up after every typed
  // character.
  ConnectContained(LogoFileNameEC, &QLineEdit::editingFinished, this,
                   [this] { LogoFileNameECExit(); });
  ConnectContained(FooterLogoFileNameEC, &QLineEdit::editingFinished, this,
                   [this] { FooterLogoFileNameECExit(); });
  // toggled also fires when RecordToControls sets a box to a different state, so the dependent
  // controls follow both the user and the loaded record.
  ConnectContained(cbPrintDate, &QCheckBox::toggled, this, [this] { cbPrintDateClick(); });
  ConnectContained(cbPrintProjectItems, &QCheckBox::toggled, this,
                   [this] { cbPrintProjectItemsClick(); });

  // Identities count from 1, list rows from 0. This start value keeps FCurrentIdentity on an
  // existing set until RecordToControls takes it from the selected row.
  FCurrentIdentity = 1;
  FillIdentityNames();
  PageControl->setCurrentIndex(0);
  const int index = CompanyDetailsIndex();
  // A stored index of 3 selects row 2. An index outside the range, such as 0, falls back to the
  // first row so that a set is shown; the stored index itself is not changed by this.
  CompanyDetailsArrayCB->setCurrentIndex(index >= 1 && index <= CompanyDetailsSetCount ? index - 1
                                                                                       : 0);
  RecordToControls();
}

// Defined here, where the full types of the owned objects are included, because deleting them
// needs more than a forward declaration.
TfrmIdentityOptions::~TfrmIdentityOptions() = default;

// ---- snapshot ----

TfrmIdentityOptions::TSnapshot TfrmIdentityOptions::TakeSnapshot() const {
  // Copies the values, not references to them, so later edits of the shared records do not reach
  // the snapshot. Identity n goes to slot n - 1: identity 1 to slot 0. It reads the records, not
  // the controls, so text still sitting in a box is not included until ControlsToRecord has run.
  TSnapshot s;
  for (int n = 1; n <= CompanyDetailsSetCount; ++n)
    s.Sets[std::size_t(n - 1)] = CompanyDetailsArray()[n];
  s.DefaultSAP = DefaultSAPDisclaimer();
  s.DefaultUvalue = DefaultUvalueDisclaimer();
  const TQelSettings &q = QelSettings();
  s.PrintUvalueDisclaimer = q.PrintUvalueDisclaimer;
  s.PrintHeader = q.PrintHeader;
  s.OmitFilenameOnPrintout = q.OmitFilenameOnPrintout;
  s.CompanyDetailsIndex = CompanyDetailsIndex();
  s.Watermark = FWatermark;
  return s;
}

// The mirror of TakeSnapshot: a setting added to one must be added to the other, or closing
// without OK would leave it changed. It puts back the values in memory and neither writes the ini
// nor refills the controls, which is enough for done, where the dialog is going away.
void TfrmIdentityOptions::Restore(const TSnapshot &S) {
  for (int n = 1; n <= CompanyDetailsSetCount; ++n)
    CompanyDetailsArray()[n] = S.Sets[std::size_t(n - 1)];
  DefaultSAPDisclaimer() = S.DefaultSAP;
  DefaultUvalueDisclaimer() = S.DefaultUvalue;
  TQelSettings &q = QelSettings();
  q.PrintUvalueDisclaimer = S.PrintUvalueDisclaimer;
  q.PrintHeader = S.PrintHeader;
  q.OmitFilenameOnPrintout = S.OmitFilenameOnPrintout;
  CompanyDetailsIndex() = S.CompanyDetailsIndex;
  FWatermark = S.Watermark;
}

// ---- controls ----

void TfrmIdentityOptions::FillIdentityNames() {
  // The earlier blocking state is kept and put back rather than simply switched off, so a caller
  // that had already blocked the list's signals finds them still blocked.
  const bool blocked = CompanyDetailsArrayCB->blockSignals(true);
  // clear resets the selection to -1, so the row is remembered first. The list is rebuilt from the
  // records, which is how a company name just edited appears in it.
  const int selected = CompanyDetailsArrayCB->currentIndex();
  CompanyDetailsArrayCB->clear();
  for (int n = 1; n <= CompanyDetailsSetCount; ++n)
    CompanyDetailsArrayCB->addItem(CompanyDetailsArray()[n].CompanyName);
  CompanyDetailsArrayCB->setCurrentIndex(selected);
  CompanyDetailsArrayCB->blockSignals(blocked);
}

// Three outcomes: a readable image is shown and the message hidden; an empty name clears the
// picture without a message; a name that gives no image clears the picture and shows the message.
// That last case includes a file that exists but cannot be read as an image, as its pixmap is null
// too.
void TfrmIdentityOptions::ShowPicture(QLabel *Picture, QLabel *NotFound, const QString &FileName) {
  // Hidden first, because the branch for a good image returns early and would otherwise leave the
  // message of an earlier name standing.
  NotFound->hide();
  const QPixmap image =
      !FileName.isEmpty() && QFileInfo::exists(FileName) ? QPixmap(FileName) : QPixmap();
  if (!image.isNull()) {
    // The scale keeps the proportions and fits the tighter side. In the 160 x 60 frame a 320 x 240
    // image is limited by its height (60 / 240 = 0.25) and becomes 80 x 60. Smaller images are
    // enlarged by the same rule.
    Picture->setPixmap(
        image.scaled(Picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return;
  }
  Picture->clear();
  if (!FileName.isEmpty())
    NotFound->show();
}

// Fills every page from the records and discards whatever the controls held, so edits that are to
// be kept must have gone through ControlsToRecord first.
void TfrmIdentityOptions::RecordToControls() {
  FFilling = true;
  struct TDone {
    bool &Flag;
    ~TDone() { Flag = false; }
  } done{FFilling};
  lblLogoFileNotFound->hide();
  lblFooterFileNotFound->hide();
  const int index = CompanyDetailsArrayCB->currentIndex();
  // Without a selected row the identity's fields and FCurrentIdentity stay as they are, and just
  // the shared values below are refreshed.
  if (index >= 0) {
    // From here on ControlsToRecord writes to this identity. The number changes together with the
    // fields, so the two always describe the same set.
    FCurrentIdentity = index + 1;
    const CompanyDetailsForPrintRecord &r = CompanyDetailsArray()[FCurrentIdentity];
    const auto text = [](QLineEdit *Box, int Value) { Box->setText(QString::number(Value)); };
    NameEC->setText(r.CompanyName);
    Address1EC->setText(r.CompanyAddress);
    Address2EC->setText(r.CompanyAddress2);
    Address3EC->setText(r.CompanyTown);
    PhoneFaxEC->setText(r.CompanyNumbers);
    EmailEC->setText(r.zCompanyemail);
    cbPrintCompanyDetails->setChecked(r.PrintCompanyDetails);
    cbPrintConstructionDate->setChecked(r.PrintConstructionDate);
    SAPDisclaimerEC->setPlainText(r.DisclaimerSAPText);
    text(edtDisclaimerSAPFontSize, r.DisclaimerSAPFontSize);
    UvalueDisclaimerEC->setPlainText(r.DisclaimerUvalueText);
    text(edtDisclaimerUvalueFontSize, r.DisclaimerUvalueFontSize);
    LogoFileNameEC->setText(r.LogoFileName);
    ShowPicture(imgLogo, lblLogoFileNotFound, r.LogoFileName);
    text(edtLogoTop, r.mmLogoTop);
    text(edtLogoLeft, r.mmLogoLeft);
    text(edtLogoWidth, r.mmLogoWidth);
    text(edtAddressTop, r.mmAddressTop);
    text(edtAddressLeft, r.mmAddressCL);
    cbShowOnAllPages->setChecked(r.PrintHeaderLogoOnAllPages);
    text(edt_UCM_Top, r.mm_UCM_Top);
    text(edt_UCM_Left, r.mm_UCM_CL);
    cbPrintUvalueDisclaimerOnSeparatePage->setChecked(r.UvalueDisclaimerOnLastPage);
    FooterLogoFileNameEC->setText(r.FooterLogoFileName);
    ShowPicture(imgFooterLogo, lblFooterFileNotFound, r.FooterLogoFileName);
    text(edtFooterLogoTop, r.mmFooterLogoTop);
    text(edtFooterLogoLeft, r.mmFooterLogoLeft);
    text(edtFooterLogoWidth, r.mmFooterLogoWidth);
    text(edtFooterDisclaimerTop, r.mmFooterDisclaimerTop);
    cbPrintDate->setChecked(r.PrintDate);
    cbPrintDateOnAllPages->setChecked(r.PrintDateOnAllPages);
    cbDateIncludeTime->setChecked(r.DateIncludeTime);
    // Any code other than 1 shows as black, so an unexpected value in the ini cannot select a
    // missing row.
    cbDateFontColour->setCurrentIndex(r.DateFontColourCode == 1 ? 1 : 0);
    text(edtDateFontSize, r.DateFontSize);
    fontDate->setCurrentFont(QFont(r.DateFontName));
    text(edtDateTop, r.mmDateTop);
    text(edtDateLeft, r.mmDateLeft);
    cbPrintProjectItems->setChecked(r.PrintProjectItems);
    cbPrintProjectItemsOnAllPages->setChecked(r.PrintProjectItemsOnAllPages);
    text(edtProjectItemsFontSize, r.ProjectItemsFontSize);
    text(edtProjectItemsTop, r.mmProjectItemsTop);
    text(edtProjectItemsLeft, r.mmProjectItemsLeft);
  }
  DefaultUvalueDisclaimerEC->setPlainText(DefaultUvalueDisclaimer());
  DefaultSAPDisclaimerEC->setPlainText(DefaultSAPDisclaimer());
  const TQelSettings &q = QelSettings();
  PrintUvalueDisclaimerCB->setChecked(q.PrintUvalueDisclaimer);
  zPrintLogoCB->setChecked(q.PrintHeader);
  OmitFilenameOnPrintoutCB->setChecked(q.OmitFilenameOnPrintout);
  WatermarkTextEC->setText(FWatermark.PrintUvalueWatermarkText);
  WatermarkAngleEC->setText(QString::number(FWatermark.PrintUvalueWatermarkTextAngle));
  WatermarkSizeEC->setText(QString::number(FWatermark.PrintUvalueWatermarkTextSize));
  PrintWatermarkTextCB->setChecked(FWatermark.PrintUvalueWatermarkTextBool);
  // Called directly because setChecked emits toggled just when the state changes. If the box
  // already had the loaded state, the dependent controls would otherwise not be brought into line.
  cbPrintDateClick();
  cbPrintProjectItemsClick();
}

// Writes to the identity the fields were loaded from, FCurrentIdentity, and not to the row now
// selected in the list. CompanyDetailsArrayCBChange relies on this, because by then the list is
// already on the new row.
void TfrmIdentityOptions::ControlsToRecord() {
  CompanyDetailsForPrintRecord &r = CompanyDetailsArray()[FCurrentIdentity];
  r.CompanyName = NameEC->text();
  r.CompanyAddress = Address1EC->text();
  r.CompanyAddress2 = Address2EC->text();
  r.CompanyTown = Address3EC->text();
  r.CompanyNumbers = PhoneFaxEC->text();
  r.zCompanyemail = EmailEC->text();
  r.PrintCompanyDetails = cbPrintCompanyDetails->isChecked();
  r.PrintConstructionDate = cbPrintConstructionDate->isChecked();
  r.DisclaimerSAPText = SAPDisclaimerEC->toPlainText();
  // A number box left empty keeps the stored number, and the next RecordToControls shows that
  // number again.
  ReadNumber(edtDisclaimerSAPFontSize, r.DisclaimerSAPFontSize);
  r.DisclaimerUvalueText = UvalueDisclaimerEC->toPlainText();
  ReadNumber(edtDisclaimerUvalueFontSize, r.DisclaimerUvalueFontSize);
  r.LogoFileName = LogoFileNameEC->text();
  ReadNumber(edtLogoTop, r.mmLogoTop);
  ReadNumber(edtLogoLeft, r.mmLogoLeft);
  ReadNumber(edtLogoWidth, r.mmLogoWidth);
  ReadNumber(edtAddressTop, r.mmAddressTop);
  ReadNumber(edtAddressLeft, r.mmAddressCL);
  r.PrintHeaderLogoOnAllPages = cbShowOnAllPages->isChecked();
  ReadNumber(edt_UCM_Top, r.mm_UCM_Top);
  ReadNumber(edt_UCM_Left, r.mm_UCM_CL);
  r.UvalueDisclaimerOnLastPage = cbPrintUvalueDisclaimerOnSeparatePage->isChecked();
  r.FooterLogoFileName = FooterLogoFileNameEC->text();
  ReadNumber(edtFooterLogoTop, r.mmFooterLogoTop);
  ReadNumber(edtFooterLogoLeft, r.mmFooterLogoLeft);
  ReadNumber(edtFooterLogoWidth, r.mmFooterLogoWidth);
  ReadNumber(edtFooterDisclaimerTop, r.mmFooterDisclaimerTop);
  r.PrintDate = cbPrintDate->isChecked();
  r.PrintDateOnAllPages = cbPrintDateOnAllPages->isChecked();
  r.DateIncludeTime = cbDateIncludeTime->isChecked();
  r.DateFontColourCode = cbDateFontColour->currentIndex() == 1 ? 1 : 0;
  ReadNumber(edtDateFontSize, r.DateFontSize);
  r.DateFontName = fontDate->currentFont().family();
  ReadNumber(edtDateTop, r.mmDateTop);
  ReadNumber(edtDateLeft, r.mmDateLeft);
  r.PrintProjectItems = cbPrintProjectItems->isChecked();
  r.PrintProjectItemsOnAllPages = cbPrintProjectItemsOnAllPages->isChecked();
  ReadNumber(edtProjectItemsFontSize, r.ProjectItemsFontSize);
  ReadNumber(edtProjectItemsTop, r.mmProjectItemsTop);
  ReadNumber(edtProjectItemsLeft, r.mmProjectItemsLeft);

  // These shared values are written on each call, whichever identity is current, so changing the
  // identity also takes over edits made on the shared pages.
  DefaultUvalueDisclaimer() = DefaultUvalueDisclaimerEC->toPlainText();
  DefaultSAPDisclaimer() = DefaultSAPDisclaimerEC->toPlainText();
  TQelSettings &q = QelSettings();
  q.PrintUvalueDisclaimer = PrintUvalueDisclaimerCB->isChecked();
  q.PrintHeader = zPrintLogoCB->isChecked();
  q.OmitFilenameOnPrintout = OmitFilenameOnPrintoutCB->isChecked();
  FWatermark.PrintUvalueWatermarkText = WatermarkTextEC->text();
  FWatermark.PrintUvalueWatermarkTextAngle = ValInt(WatermarkAngleEC->text(), true);
  FWatermark.PrintUvalueWatermarkTextSize = ValInt(WatermarkSizeEC->text(), true);
  FWatermark.PrintUvalueWatermarkTextBool = PrintWatermarkTextCB->isChecked();
}

// ---- handlers ----

void TfrmIdentityOptions::SelectIdentity(int ListIndex) {
  // ListIndex counts from 1: 2 selects row 1. A value outside the range selects no row, and the
  // handler then stores the current fields but loads no other identity. The handler is called by
  // hand because setCurrentIndex does not emit activated.
  CompanyDetailsArrayCB->setCurrentIndex(
      ListIndex >= 1 && ListIndex <= CompanyDetailsSetCount ? ListIndex - 1 : -1);
  CompanyDetailsArrayCBChange();
}

// Stores the old identity before loading the new one. With identity 1 shown and row 2 picked, the
// chosen index becomes 3, the fields go to set 1, the names are rebuilt, and then set 3 is loaded
// and becomes current. Loading before storing would lose the edits to set 1.
void TfrmIdentityOptions::CompanyDetailsArrayCBChange() {
  const int index = CompanyDetailsArrayCB->currentIndex();
  if (index >= 0)
    CompanyDetailsIndex() = index + 1;
  ControlsToRecord();
  FillIdentityNames();
  RecordToControls();
}

// Disables the dependent controls without clearing them. ControlsToRecord reads disabled controls
// as well, so the date's font and position survive switching the date off and on again.
void TfrmIdentityOptions::cbPrintDateClick() {
  const bool on = cbPrintDate->isChecked();
  for (QWidget *w :
       std::initializer_list<QWidget *>{cbPrintDateOnAllPages, cbDateIncludeTime, edtDateLeft,
                                        edtDateTop, edtDateFontSize, cbDateFontColour, fontDate})
    w->setEnabled(on);
}

// As for the date: position and font size are kept while the option is off.
void TfrmIdentityOptions::cbPrintProjectItemsClick() {
  const bool on = cbPrintProjectItems->isChecked();
  for (QWidget *w :
       std::initializer_list<QWidget *>{cbPrintProjectItemsOnAllPages, edtProjectItemsLeft,
                                        edtProjectItemsTop, edtProjectItemsFontSize})
    w->setEnabled(on);
}

void TfrmIdentityOptions::LocateImageBTClick() {
  const QString file = ChooseImageFile ? ChooseImageFile(this) : QString();
  if (file.isEmpty())
    return;
  // setText does not emit editingFinished, so the picture is refreshed by hand. The record gets
  // the new name later, through ControlsToRecord.
  LogoFileNameEC->setText(file);
  ShowPicture(imgLogo, lblLogoFileNotFound, file);
}

void TfrmIdentityOptions::LocateFooterImageBtnClick() {
  const QString file = ChooseImageFile ? ChooseImageFile(this) : QString();
  if (file.isEmpty())
    return;
  FooterLogoFileNameEC->setText(file);
  ShowPicture(imgFooterLogo, lblFooterFileNotFound, file);
}

// Refreshes just the picture and its message; a name that cannot be found stays in the box and is
// still stored with the identity.
void TfrmIdentityOptions::LogoFileNameECExit() {
  ShowPicture(imgLogo, lblLogoFileNotFound, LogoFileNameEC->text());
}

void TfrmIdentityOptions::FooterLogoFileNameECExit() {
  ShowPicture(imgFooterLogo, lblFooterFileNotFound, FooterLogoFileNameEC->text());
}

void TfrmIdentityOptions::BitBtn1Click() {
  // fromLocalFile turns the path into a proper file URL, including a drive letter or spaces in the
  // program folder.
  if (OpenUrl)
    OpenUrl(QUrl::fromLocalFile(
        QDir(TQelFilenames::ProgramDirectory()).filePath(QStringLiteral("QELD10UserManual.chm"))));
}

// Everything is first collected into the records, since the ini is written from them and not from
// the controls. The new snapshot comes last, so that a save that fails part way leaves the earlier
// restore point in place.
void TfrmIdentityOptions::SaveIdentities() {
  ControlsToRecord();
  // The free function of the same name is called with a leading "::"; without it the name would
  // find this method, which takes no argument, and the call would not compile.
  TMemIniFile ini(TQelFilenames::IniFileName());
  ::SaveIdentities(ini);
  ini.UpdateFile();
  // The watermark belongs to the U-value report's print settings, which store it.
  TUvaluePrintSettings &print = USectionsToPrintFrm().Settings();
  print.PrintUvalueWatermarkText = FWatermark.PrintUvalueWatermarkText;
  print.PrintUvalueWatermarkTextAngle = FWatermark.PrintUvalueWatermarkTextAngle;
  print.PrintUvalueWatermarkTextSize = FWatermark.PrintUvalueWatermarkTextSize;
  print.PrintUvalueWatermarkTextBool = FWatermark.PrintUvalueWatermarkTextBool;
  USectionsToPrintFrm().SaveSettings();
  // Moves the restore point: a Cancel after "Save And Preview" goes back to what was saved here,
  // not to the state at opening, so memory and the saved settings stay in step.
  FSaved = TakeSnapshot();
}

// To be called before SaveAndPreview, because it notes whether the window was visible and which
// construction it showed, and the preview changes both. FormClose uses these notes to put the
// window back. A null form is accepted and leaves the preview without a target.
void TfrmIdentityOptions::SetPreviewForm(TfrmUValueReport *Value) {
  FPreviewForm = Value;
  FPreviewFormIsShowing = Value && Value->isVisible();
  FCardConstruction = Value ? Value->Construction() : nullptr;
}

void TfrmIdentityOptions::SaveAndPreview() {
  // Checked before anything is saved, so a missing form raises the exception with the records and
  // the ini untouched.
  if (!FPreviewForm)
    throw std::runtime_error("Preview form not set in TfrmIdentityOptions.SaveAndPreview");
  // The report reads the shared settings and not the controls, so the edits have to be saved for
  // the preview to show them.
  SaveIdentities();
  // Sets a fixed choice of sections for the sample, independent of what was ticked for the user's
  // own report. Bridge details are included just when the construction is bridged and contains no
  // var layer. Without a sections object this step is skipped and the preview still goes ahead.
  if (TUSectionsToPrint *s = SectionsToPrint()) {
    s->CoverSheet = false;
    s->ISOMoisturePage = true;
    s->PrintAdmittance = true;
    s->PrintCondensationRiskAnalysis = true;
    s->PrintSummerCondensation = true;
    s->PrintUvalueCalculation = true;
    s->zPrintTIMSALogo = false;
    s->TaperedInsulation = false;
    s->PrintBridgeDetails =
        FConstruction->isConstructionBridged(false) && !FConstruction->ContainsVarLayer();
  }
  USectionsToPrintFrm().Settings().PrintBridgeDetailsCBChecked = true;
  // The page lists and the page count are reset before the window is shown, so pages of an earlier
  // report are not counted into this one.
  ClearUvaluePageLists();
  PrintState().PageCount = 0;
  // A construction never calculated would print no U-value.
  CalculateUvalue(*FConstruction, false);
  FPreviewForm->show();
  // Set before the message hands the sample to the report windows, so that FormClose knows it has
  // to send them back to the card's construction.
  FPreviewShown = true;
  TMessageManager::DefaultManager().SendMessage(
      TUpdateUvalueReportFormsMessage(uurfmConstructionUpdated, FConstruction.get()));
}

// If saving raises an exception, accept is not reached and the dialog stays open with the user's
// input.
void TfrmIdentityOptions::OKBtnClick() {
  SaveIdentities();
  accept();
}

void TfrmIdentityOptions::btnSaveAndPreviewClick() {
  SaveAndPreview();
}

// Called from done while the dialog and its sample construction still exist. The project goes back
// first, because the messages that follow make the report windows read CurrentProject.
void TfrmIdentityOptions::FormClose() {
  // The report windows go back to the user's project and construction before they redraw:
  // the sample construction goes with this dialog.
  FProjectSwap.PutRealProjectBack();
  auto &bus = TMessageManager::DefaultManager();
  // "Selected" rather than "closed": the results and graph windows keep the card's construction.
  if (FPreviewShown)
    bus.SendMessage(TUpdateUvalueReportFormsMessage(uurfrmConstructionSelected, FCardConstruction));
  // A window the user already had open stays open; one that was hidden when SetPreviewForm was
  // called is hidden again.
  if (FPreviewForm && !FPreviewFormIsShowing)
    FPreviewForm->hide();
  // Sent however the dialog was closed and even if nothing was previewed: OK brings new options,
  // and Cancel may have undone values that a preview had displayed.
  bus.SendMessage(TUpdateUvalueReportFormsMessage(uurfmPrintOptionsChanged, nullptr));
}

// OK, Cancel, Escape and the window's close button all end here, as accept and reject both call
// done. The restore comes before FormClose so that the redraws it triggers already use the
// restored options, and QDialog::done comes last, when the clean-up has run.
void TfrmIdentityOptions::done(int Result) {
  if (Result != QDialog::Accepted)
    Restore(FSaved);
  Contain(QStringLiteral("frmIdentityOptions.FormClose"), [this] { FormClose(); });
  QDialog::done(Result);
}
