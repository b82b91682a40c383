/*
 * Carries one special feature between its object and a form of edits, two fuel lists and a row of
 * twelve month cells. FillFrom writes the figures as text and ReadInto parses them back, while
 * CodeOf and SelectCode translate between fuel codes and the names shown. The fuel lists start
 * empty, so UseSAP10Values has to run before FillFrom can choose a fuel. A result other than
 * Rejected passes through the checks in CloseQuery before the dialog closes.
 */
#include "uNewEditAppendixQItem.h"

#include "SAP_10_Data.h"
#include "common.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uPromptService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Indexed from 0 like the grid's columns, whereas the feature counts its months from 1.
const char *const Months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// No validator is set, so the edit takes any text; turning it into a number is left to ValFloat
// when the dialog is read. Parent owns the edit.
QLineEdit *NumberEdit(QWidget *Parent, const char *Name) {
  auto *e = new QLineEdit(Parent);
  e->setObjectName(QString::fromLatin1(Name));
  e->setMaximumWidth(120);
  return e;
}

} // namespace

TNewEditAppendixQItem::TNewEditAppendixQItem(QWidget *Parent)
    : QDialog(Parent), FHeatingTypesList(std::make_unique<THeatingTypesList>()) {
  setObjectName(QStringLiteral("NewEditAppendixQItem"));
  setWindowTitle(QStringLiteral("New energy-saving technologies (Appendix Q)"));
  auto *main = new QVBoxLayout(this);
  auto *form = new QFormLayout;
  DescriptionEC = new QLineEdit(this);
  DescriptionEC->setObjectName(QStringLiteral("DescriptionEC"));
  DescriptionEC->setMinimumWidth(360);
  form->addRow(QStringLiteral("Description of new technology"), DescriptionEC);
  FuelTypeSavedCB = new QComboBox(this);
  FuelTypeSavedCB->setObjectName(QStringLiteral("FuelTypeSavedCB"));
  FuelTypeUsedCB = new QComboBox(this);
  FuelTypeUsedCB->setObjectName(QStringLiteral("FuelTypeUsedCB"));
  EnergySavedEC = NumberEdit(this, "EnergySavedEC");
  EnergyUsedEC = NumberEdit(this, "EnergyUsedEC");
  EmissionsSavedEC = NumberEdit(this, "EmissionsSavedEC");
  EmissionsCreatedEC = NumberEdit(this, "EmissionsCreatedEC");
  form->addRow(QStringLiteral("Type of fuel saved"), FuelTypeSavedCB);
  form->addRow(QStringLiteral("Energy saved (kWh/year)"), EnergySavedEC);
  form->addRow(QStringLiteral("Type of fuel used"), FuelTypeUsedCB);
  form->addRow(QStringLiteral("Energy used (kWh/year)"), EnergyUsedEC);
  form->addRow(QStringLiteral("Emissions saved (kg CO2/year)"), EmissionsSavedEC);
  form->addRow(QStringLiteral("Emissions created (kg CO2/year)"), EmissionsCreatedEC);
  main->addLayout(form);

  auto *monthly = new QHBoxLayout;
  MonthlyValuesCB = new QCheckBox(QStringLiteral("Monthly values"), this);
  MonthlyValuesCB->setObjectName(QStringLiteral("MonthlyValuesCB"));
  ValuesForCB = new QComboBox(this);
  ValuesForCB->setObjectName(QStringLiteral("ValuesForCB"));
  // The item's text is "0|Air change rates"; the list shows its second field.
  ValuesForCB->addItem(QStringLiteral("Air change rates"), QStringLiteral("0|Air change rates"));
  monthly->addWidget(MonthlyValuesCB);
  monthly->addWidget(new QLabel(QStringLiteral("Values for"), this));
  monthly->addWidget(ValuesForCB);
  monthly->addStretch();
  main->addLayout(monthly);
  MonthlyValuesSG = new QTableWidget(1, 12, this);
  MonthlyValuesSG->setObjectName(QStringLiteral("MonthlyValuesSG"));
  for (int c = 0; c < 12; ++c)
    MonthlyValuesSG->setHorizontalHeaderItem(c,
                                             new QTableWidgetItem(QString::fromLatin1(Months[c])));
  MonthlyValuesSG->verticalHeader()->hide();
  MonthlyValuesSG->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  MonthlyValuesSG->setFixedHeight(MonthlyValuesSG->horizontalHeader()->sizeHint().height() +
                                  MonthlyValuesSG->verticalHeader()->defaultSectionSize() + 6);
  // Twelve columns of about 62 pixels each, 744 in all; the stretch mode shares out whatever width
  // there is.
  MonthlyValuesSG->setMinimumWidth(12 * 62);
  main->addWidget(MonthlyValuesSG);

  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  main->addWidget(buttons);
  ConnectContained(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  ConnectContained(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Has to come last, because it writes to the edits, boxes and grid made above without checking
  // them for null.
  ResetForNew();
}

// Defined here because the header only forward-declares THeatingTypesList, and the unique_ptr
// needs the complete type to delete it.
TNewEditAppendixQItem::~TNewEditAppendixQItem() = default;

// Refilling drops the fuels chosen before, so call this ahead of FillFrom, not after it.
void TNewEditAppendixQItem::UseSAP10Values() {
  for (QComboBox *cb : {FuelTypeSavedCB, FuelTypeUsedCB}) {
    cb->clear();
    const auto &items = FHeatingTypesList->Items();
    for (int i = 0; i < items.Count(); ++i)
      cb->addItem(items.Strings(i));
    // Adding the first item to an empty box makes Qt select it; this puts the box back to no fuel
    // chosen.
    cb->setCurrentIndex(-1);
  }
}

void TNewEditAppendixQItem::ResetForNew() {
  MonthlyValuesCB->setChecked(false);
  ValuesForCB->setCurrentIndex(0);
  for (QLineEdit *e :
       {EnergyUsedEC, EnergySavedEC, EmissionsSavedEC, EmissionsCreatedEC, DescriptionEC})
    e->clear();
  // The table owns its items and deletes the old one when a new one takes its cell, so repeated
  // resets do not pile up items.
  for (int c = 0; c < 12; ++c)
    MonthlyValuesSG->setItem(0, c, new QTableWidgetItem(QStringLiteral("0.0")));
  FuelTypeSavedCB->setCurrentIndex(-1);
  FuelTypeUsedCB->setCurrentIndex(-1);
}

void TNewEditAppendixQItem::FillFrom(const TSpecialFeature &Feature) {
  DescriptionEC->setText(Feature.Description());
  EnergySavedEC->setText(Format("%0.4f", Feature.EnergySaved()));
  EnergyUsedEC->setText(Format("%0.4f", Feature.EnergyUsed()));
  EmissionsSavedEC->setText(Format("%0.4f", Feature.EmissionsSaved()));
  EmissionsCreatedEC->setText(Format("%0.4f", Feature.EmissionsCreated()));
  SelectCode(FuelTypeSavedCB, Feature.FuelTypeSaved());
  SelectCode(FuelTypeUsedCB, Feature.FuelTypeUsed());
  ValuesForCB->setCurrentIndex(0);
  MonthlyValuesCB->setChecked(Feature.AirChangeRatesUsed());
  // Month 1 goes to column 0 and month 12 to column 11; ReadInto uses the same shift.
  for (int m = 1; m <= 12; ++m)
    MonthlyValuesSG->setItem(0, m - 1,
                             new QTableWidgetItem(Format("%0.4f", Feature.AirChangeRate(m))));
}

// The twelve rates are stored even when the monthly box is not checked; the flag set before them
// records whether it was.
void TNewEditAppendixQItem::ReadInto(TSpecialFeature &Feature) const {
  Feature.SetDescription(DescriptionEC->text());
  Feature.SetFuelTypeSaved(CodeOf(FuelTypeSavedCB));
  Feature.SetFuelTypeUsed(CodeOf(FuelTypeUsedCB));
  Feature.SetEnergySaved(ValFloat(EnergySavedEC->text()));
  Feature.SetEnergyUsed(ValFloat(EnergyUsedEC->text()));
  Feature.SetEmissionsSaved(ValFloat(EmissionsSavedEC->text()));
  Feature.SetEmissionsCreated(ValFloat(EmissionsCreatedEC->text()));
  Feature.SetAirChangeRatesUsed(MonthlyValuesCB->isChecked());
  for (int m = 1; m <= 12; ++m) {
    // item() gives null for a cell that holds no item, so such a cell is read as empty text
    // instead of being dereferenced.
    const QTableWidgetItem *cell = MonthlyValuesSG->item(0, m - 1);
    Feature.SetAirChangeRate(m, ValFloat(cell ? cell->text() : QString()));
  }
}

// Looks the code up by the name shown, which works because the names came from the same heating
// types list. With no fuel chosen there is no name to look up, hence the early -1.
int TNewEditAppendixQItem::CodeOf(const QComboBox *Fuels) const {
  if (Fuels->currentIndex() < 0)
    return -1;
  return FHeatingTypesList->GetHeatingCodeFromName(Fuels->currentText());
}

// findText gives -1 for a name that is not in the box, so an unlisted fuel ends as no choice, just
// like a negative code.
void TNewEditAppendixQItem::SelectCode(QComboBox *Fuels, int Code) {
  Fuels->setCurrentIndex(
      Code < 0 ? -1 : Fuels->findText(FHeatingTypesList->GetHeatingTypeFromCode(Code)));
}

// Stops at the first failed check and puts the focus on the edit to correct, so the user sees one
// message at a time.
bool TNewEditAppendixQItem::CloseQuery() {
  if (DescriptionEC->text().trimmed().isEmpty()) {
    PromptInformation(QStringLiteral("Enter a \"Description of new technology\"."));
    DescriptionEC->setFocus();
    return false;
  }
  // An edit shows both figures, one of them 0: only two figures other than 0 are refused.
  const auto filled = [](const QLineEdit *e) {
    return !e->text().trimmed().isEmpty() && ValFloat(e->text()) != 0;
  };
  // "12.5" with "0.0000" passes, since the second parses to 0; "12.5" with "3" is refused. A
  // negative figure counts as filled too.
  if (filled(EmissionsSavedEC) && filled(EmissionsCreatedEC)) {
    PromptInformation(
        QStringLiteral("Enter either Emissions Saved OR Emissions Created. Not both."));
    EmissionsSavedEC->setFocus();
    return false;
  }
  return true;
}

// QDialog's accept and reject both end here, so this one override covers the buttons and the
// keyboard. Rejected skips the checks, which lets the user leave a half-filled form.
void TNewEditAppendixQItem::done(int Result) {
  if (Result != QDialog::Rejected) {
    // Starts as false so that a check that does not run to its end leaves the dialog open.
    bool ok = false;
    Contain(QStringLiteral("NewEditAppendixQItem.FormCloseQuery"), [&] { ok = CloseQuery(); });
    if (!ok)
      return;
  }
  QDialog::done(Result);
}
