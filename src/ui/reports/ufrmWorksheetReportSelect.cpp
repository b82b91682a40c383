/*
 * Lets the user tick reports and pick an identity, and turns that state into a TWorksheetSelection
 * for printing. The owner enables the boxes of the worksheet kinds that exist; a kind counts when
 * its box is both enabled and checked, which CanPrint decides for the OK button as well as for the
 * selection. FKindBoxes links a kind to its box by enum value, apart from the layout on screen.
 * Showing the form refreshes the identity names and the OK button, because both can go stale while
 * it is closed.
 */
#include "ufrmWorksheetReportSelect.h"

#include "uCompanyDetails.h"
#include "uContainment.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmWorksheetReportSelect::TfrmWorksheetReportSelect(QWidget *Owner) : QDialog(Owner) {
  setObjectName(QStringLiteral("frmWorksheetReportSelect"));
  setWindowTitle(QStringLiteral("Worksheet Reports"));
  auto *outer = new QVBoxLayout(this);

  auto *identity = new QHBoxLayout;
  identity->addWidget(new QLabel(QStringLiteral("Identity"), this));
  CompanyDetailsArrayCB = new QComboBox(this);
  CompanyDetailsArrayCB->setObjectName(QStringLiteral("CompanyDetailsArrayCB"));
  CompanyDetailsArrayCB->setMaxVisibleItems(20);
  CompanyDetailsArrayCB->setMinimumWidth(260);
  identity->addWidget(CompanyDetailsArrayCB, 1);
  outer->addLayout(identity);

  const auto box = [this](const char *Name, const char *Caption) {
    auto *c = new QCheckBox(QString::fromUtf8(Caption), this);
    c->setObjectName(QString::fromLatin1(Name));
    c->setChecked(true);
    // clicked comes from the user and not from setChecked, so code that ticks boxes itself has to
    // call OnCheckClick afterwards.
    ConnectContained(c, &QCheckBox::clicked, this, [this] { OnCheckClick(); });
    return c;
  };
  chkDER = box("chkDER", "DER");
  chkDFEE = box("chkDFEE", "DFEE");
  chkDSHD = box("chkDSHD", "DSHD");
  chkImproved = box("chkImproved", "Improved Ratings");
  chkEPCCosts = box("chkEPCCosts", "EPC Costs");
  chkImprovedEPCCosts = box("chkImprovedEPCCosts", "Improved EPC Costs");
  chkPEA = box("chkPEA", "PEA");
  chkCompliance = box("chkCompliance", "Compliance");
  chkISHD = box("chkISHD", "ISHD");
  chkTER_2 = box("chkTER_2", "TER 2");
  chkTFEE = box("chkTFEE", "TFEE");
  chkTER_1 = box("chkTER_1", "TER 1");
  chkTER = box("chkTER", "TER");
  chkISHD_1 = box("chkISHD_1", "ISHD 1");
  chkISHD_2 = box("chkISHD_2", "ISHD 2");
  chkRatings = box("chkRatings", "Ratings");
  chkSapInputsReport = box("chkSapInputsReport", "SAP Inputs Report");

  auto *columns = new QGridLayout;
  // These two lists set nothing but the places on screen and can be reordered freely, unlike
  // FKindBoxes.
  QCheckBox *const left[] = {chkDER,      chkDFEE,      chkDSHD,
                             chkImproved, chkEPCCosts,  chkImprovedEPCCosts,
                             chkPEA,      chkCompliance};
  QCheckBox *const right[] = {chkISHD,   chkTER_2,  chkTFEE,    chkTER_1,          chkTER,
                              chkISHD_1, chkISHD_2, chkRatings, chkSapInputsReport};
  int row = 0;
  for (QCheckBox *c : left)
    columns->addWidget(c, row++, 0);
  row = 0;
  for (QCheckBox *c : right)
    columns->addWidget(c, row++, 1);
  outer->addLayout(columns);

  // Indexed by the numeric value of TWorksheetType, so the order must match the enum: the kind
  // with value 0 gets chkDER. A swap here would print another worksheet than the one ticked.
  FKindBoxes = {chkDER,     chkTER,      chkTER_1,    chkTER_2,           chkDFEE,
                chkTFEE,    chkDSHD,     chkISHD,     chkISHD_1,          chkISHD_2,
                chkRatings, chkImproved, chkEPCCosts, chkImprovedEPCCosts};

  // Made without the helper above: it starts unchecked, and a click on it has no say in whether OK
  // is enabled.
  chkZipReports = new QCheckBox(QStringLiteral("Zip the reports into one file"), this);
  chkZipReports->setObjectName(QStringLiteral("chkZipReports"));
  outer->addWidget(chkZipReports);

  auto *buttons = new QDialogButtonBox(this);
  OKBtn = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  // Stays off until FormShow works out the real state.
  OKBtn->setEnabled(false);
  CancelBtn = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  ConnectContained(OKBtn, &QPushButton::clicked, this, [this] { accept(); });
  ConnectContained(CancelBtn, &QPushButton::clicked, this, [this] { reject(); });
  outer->addWidget(buttons);

  setContextMenuPolicy(Qt::ActionsContextMenu);
  auto *selectAll = new QAction(QStringLiteral("Select all"), this);
  selectAll->setObjectName(QStringLiteral("SelectAll1"));
  auto *deselectAll = new QAction(QStringLiteral("Deselect all"), this);
  deselectAll->setObjectName(QStringLiteral("Deselectall1"));
  addAction(selectAll);
  addAction(deselectAll);
  ConnectContained(selectAll, &QAction::triggered, this, [this] { SelectAll1Click(); });
  ConnectContained(deselectAll, &QAction::triggered, this, [this] { Deselectall1Click(); });

  FillIdentityList();
  CompanyDetailsArrayCB->setCurrentIndex(0);
}

void TfrmWorksheetReportSelect::SetWorkSheetsOnly(bool Value) {
  FWorkSheetsOnly = Value;
  // Hiding leaves the ticks as they are, so full mode finds them again later.
  for (QCheckBox *c : {chkPEA, chkCompliance, chkSapInputsReport, chkZipReports})
    c->setVisible(!Value);
}

QCheckBox *TfrmWorksheetReportSelect::WorksheetCheckBox(TWorksheetType Type) const {
  // at() throws std::out_of_range for a value beyond the last kind.
  return FKindBoxes.at(std::size_t(Type));
}

// isEnabledTo(this) looks at the box and its parents below the form. A disabled form or owner
// window therefore does not make a kind drop out of the selection.
bool TfrmWorksheetReportSelect::CanPrint(TWorksheetType Type) const {
  const QCheckBox *c = WorksheetCheckBox(Type);
  // The form's own state: it is closed when the print roads read it.
  return c->isEnabledTo(this) && c->isChecked();
}

int TfrmWorksheetReportSelect::IdentityIndex() const {
  // A list without a current row reports -1, which becomes 0, no identity.
  return std::max(0, CompanyDetailsArrayCB->currentIndex());
}

TWorksheetSelection TfrmWorksheetReportSelect::WorksheetSelection() const {
  TWorksheetSelection s;
  s.CompanyIndex = IdentityIndex();
  for (int k = 0; k < WorksheetTypeCount; ++k)
    s.Chosen[std::size_t(k)] = CanPrint(TWorksheetType(k));
  return s;
}

std::array<QCheckBox *, 17> TfrmWorksheetReportSelect::ReportBoxes() const {
  std::array<QCheckBox *, 17> boxes{};
  std::copy(FKindBoxes.begin(), FKindBoxes.end(), boxes.begin());
  // The fourteen kinds fill places 0 to 13. A new kind would need a larger array and these three
  // indexes moved up, or they would overwrite a kind's box.
  boxes[14] = chkPEA;
  boxes[15] = chkCompliance;
  boxes[16] = chkSapInputsReport;
  return boxes;
}

void TfrmWorksheetReportSelect::OnCheckClick() {
  // These three count by their tick alone; the loop is then needed only until the first printable
  // kind.
  bool any = chkCompliance->isChecked() || chkSapInputsReport->isChecked() || chkPEA->isChecked();
  for (int k = 0; k < WorksheetTypeCount && !any; ++k)
    any = CanPrint(TWorksheetType(k));
  OKBtn->setEnabled(any);
}

void TfrmWorksheetReportSelect::SelectAll1Click() {
  // Disabled boxes are ticked too, so a kind that a later reply enables is already chosen.
  for (QCheckBox *c : ReportBoxes())
    c->setChecked(true);
  OnCheckClick();
}

void TfrmWorksheetReportSelect::Deselectall1Click() {
  for (QCheckBox *c : ReportBoxes())
    c->setChecked(false);
  OnCheckClick();
}

void TfrmWorksheetReportSelect::FillIdentityList() {
  // Read before clear, which resets the index to -1. Row 3 is selected again after the refill; -1
  // or a row past the end falls back to the empty entry.
  const int selected = CompanyDetailsArrayCB->currentIndex();
  CompanyDetailsArrayCB->clear();
  CompanyDetailsArrayCB->addItem(QString());
  for (int n = 1; n <= CompanyDetailsSetCount; ++n)
    CompanyDetailsArrayCB->addItem(CompanyDetailsArray()[n].CompanyName);
  CompanyDetailsArrayCB->setCurrentIndex(
      selected >= 0 && selected < CompanyDetailsArrayCB->count() ? selected : 0);
}

void TfrmWorksheetReportSelect::FormShow() {
  // Identity names and the enabled kinds may have changed since the form was last open.
  FillIdentityList();
  OnCheckClick();
}

void TfrmWorksheetReportSelect::showEvent(QShowEvent *Event) {
  QDialog::showEvent(Event);
  Contain(QStringLiteral("frmWorksheetReportSelect.FormShow"), [this] { FormShow(); });
}
