/*
 * Edits a heat source object through a set of controls: SetCommunityHeatSource copies its values
 * in, and FormCloseQuery writes them back after OK. Combo entries hold pointers to kind, fuel and
 * generation objects, whose codes link the controls to the heat source. The kind decides which
 * fuels are listed and whether the CHP controls show, so it is set before the fuel, both when
 * loading and by the user. Until the checks pass, the heat source is not touched.
 */
#include "uCommunityHeatingHeatSourceSAP10DLG.h"

#include "CommunityHeatingSystem.h"
#include "Sap10FuelList.h"
#include "common.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uPromptService.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Compared with the Code of the chosen kind, not with its position in the combo.
constexpr int CHPCode = 1;

// The cast from void is unchecked, so T has to be the type that AddItem stored in this combo. An
// index out of range, such as the -1 of an empty choice, gives null.
template <class T> T *ItemOf(const QComboBox *Combo, int Index) {
  if (Index < 0 || Index >= Combo->count())
    return nullptr;
  return static_cast<T *>(Combo->itemData(Index).value<void *>());
}

// Stores the bare pointer and takes no ownership; the list the object comes from has to live as
// long as the entry is used.
template <class T> void AddItem(QComboBox *Combo, const QString &Text, T *Object) {
  Combo->addItem(Text, QVariant::fromValue(static_cast<void *>(const_cast<T *>(Object))));
}

// Tests the hidden flag set by HeatSourceCBChange, so the answer is also right while the dialog
// itself is not on screen.
bool Shown(const QWidget *W) {
  return !W->isHidden();
}

} // namespace

TCommunityHeatingHeatSourceSAP10DLG::TCommunityHeatingHeatSourceSAP10DLG(
    QWidget *parent, const TSap10FuelList *Fuels)
    : TfrmQelBase(parent), FFuels(Fuels),
      FHeatSourceTypes(std::make_unique<TSap10HeatSourceTypeList>()),
      FCHPGenerations(std::make_unique<TSap10CHPGenerationList>()) {
  setObjectName(QStringLiteral("CommunityHeatingHeatSourceSAP10DLG"));
  setWindowTitle(QStringLiteral("Community Heating Heat-source"));
  auto *main = new QVBoxLayout(this);
  auto *form = new QFormLayout;
  auto named = [](auto *W, const char *Name) {
    W->setObjectName(QString::fromLatin1(Name));
    return W;
  };
  HeatSourceCB = named(new QComboBox(this), "HeatSourceCB");
  FuelCB = named(new QComboBox(this), "FuelCB");
  zHeatFractionEC = named(new QLineEdit(this), "zHeatFractionEC");
  EfficiencyEC = named(new QLineEdit(this), "EfficiencyEC");
  CHPHeatToPowerRatioST =
      named(new QLabel(QStringLiteral("Power efficiency"), this), "CHPHeatToPowerRatioST");
  PowerEfficiencyEC = named(new QLineEdit(this), "PowerEfficiencyEC");
  CHPElecGenLB = named(new QLabel(QStringLiteral("CHP Electricity "), this), "CHPElecGenLB");
  CHPElecGenCB = named(new QComboBox(this), "CHPElecGenCB");
  DescriptionEC = named(new QPlainTextEdit(this), "DescriptionEC");
  DescriptionEC->setFixedHeight(80);
  form->addRow(QStringLiteral("Heat-source"), HeatSourceCB);
  form->addRow(QStringLiteral("Fuel"), FuelCB);
  form->addRow(QStringLiteral("Heat fraction"), zHeatFractionEC);
  form->addRow(QStringLiteral("Efficiency (%)"), EfficiencyEC);
  form->addRow(CHPHeatToPowerRatioST, PowerEfficiencyEC);
  form->addRow(CHPElecGenLB, CHPElecGenCB);
  form->addRow(QStringLiteral("Description"), DescriptionEC);
  main->addLayout(form);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  OKBT = named(new QPushButton(QStringLiteral("OK"), this), "OKBT");
  CancelBT = named(new QPushButton(QStringLiteral("Cancel"), this), "CancelBT");
  OKBT->setDefault(true);
  buttons->addWidget(OKBT);
  buttons->addWidget(CancelBT);
  main->addLayout(buttons);

  // The entries point into the two lists the dialog owns, which is why these are kept as members
  // and not as locals.
  for (const auto &t : FHeatSourceTypes->Items())
    AddItem(HeatSourceCB, t->Name(), t.get());
  for (const auto &g : FCHPGenerations->Items())
    AddItem(CHPElecGenCB, g->Name(), g.get());
  // Adding to an empty combo selects its first item; both choices are cleared so that the user has
  // to make them.
  HeatSourceCB->setCurrentIndex(-1);
  CHPElecGenCB->setCurrentIndex(-1);
  // Sets the starting state, with the CHP controls hidden and no fuels, as no kind is chosen yet.
  HeatSourceCBChange();

  using D = TCommunityHeatingHeatSourceSAP10DLG;
  // activated fires for a choice by the user and not for setCurrentIndex, so code that sets the
  // kind has to call HeatSourceCBChange itself. It also fires when the same kind is picked again,
  // which rebuilds the fuel list and drops the chosen fuel.
  ConnectContained(HeatSourceCB, &QComboBox::activated, this, &D::HeatSourceCBChange);
  ConnectContained(OKBT, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  ConnectContained(CancelBT, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  setMinimumWidth(520);
}

TCommunityHeatingHeatSourceSAP10DLG::~TCommunityHeatingHeatSourceSAP10DLG() = default;

// The table given to the constructor wins over the heat source's own; null when there is neither,
// and then no fuels are listed.
const TSap10FuelList *TCommunityHeatingHeatSourceSAP10DLG::Fuels() const {
  if (FFuels)
    return FFuels;
  return FCommunityHeatSource ? &FCommunityHeatSource->Sap10FuelList() : nullptr;
}

// Null detaches the dialog from its heat source and leaves the controls as they stand; OK then
// still runs the checks but writes nothing.
void TCommunityHeatingHeatSourceSAP10DLG::SetCommunityHeatSource(TCommunityHeatSource *Value) {
  FCommunityHeatSource = Value;
  if (!Value)
    return;
  // Cleared before the search, so a code that matches no entry shows as no choice instead of the
  // previous one.
  HeatSourceCB->setCurrentIndex(-1);
  for (int i = 0; i < HeatSourceCB->count(); ++i)
    if (ItemOf<TSap10HeatSourceType>(HeatSourceCB, i)->Code() == Value->HeatSourceTypeCode())
      HeatSourceCB->setCurrentIndex(i);
  // The fuel list follows the kind; without a kind it stays empty.
  HeatSourceCBChange();
  // Undoes the automatic choice of a sole fuel. If the stored code is not among the offered fuels,
  // the box stays empty and OK asks for one.
  FuelCB->setCurrentIndex(-1);
  for (int i = 0; i < FuelCB->count(); ++i)
    if (ItemOf<TSap10Fuel>(FuelCB, i)->Code() == Value->FuelTypeCode())
      FuelCB->setCurrentIndex(i);
  // A fraction of 0.25 shows as "0.2500". OK parses these texts again, so a value left unedited is
  // written back as rounded to four decimals.
  zHeatFractionEC->setText(Format("%0.4f", Value->HeatFraction()));
  EfficiencyEC->setText(Format("%0.4f", Value->HeatEfficiency()));
  PowerEfficiencyEC->setText(Format("%0.4f", Value->PowerEfficiency()));
  DescriptionEC->setPlainText(Value->Description());
  CHPElecGenCB->setCurrentIndex(-1);
  for (int i = 0; i < CHPElecGenCB->count(); ++i)
    if (ItemOf<TSap10CHPGeneration>(CHPElecGenCB, i)->Code() ==
        Value->CHPElectricityGenerationCode())
      CHPElecGenCB->setCurrentIndex(i);
}

void TCommunityHeatingHeatSourceSAP10DLG::HeatSourceCBChange() {
  const auto *kind = ItemOf<TSap10HeatSourceType>(HeatSourceCB, HeatSourceCB->currentIndex());
  const bool chp = kind && kind->Code() == CHPCode;
  CHPElecGenCB->setVisible(chp);
  CHPElecGenLB->setVisible(chp);
  PowerEfficiencyEC->setVisible(chp);
  CHPHeatToPowerRatioST->setVisible(chp);
  // Cleared before the early return, so that without a kind or a fuel table no fuels of an earlier
  // kind remain.
  FuelCB->clear();
  const TSap10FuelList *fuels = Fuels();
  if (!kind || !fuels)
    return;
  // A null list for the kind leaves the combo empty, and OK then stops at the fuel check.
  if (const std::vector<TSap10Fuel *> *allowed = fuels->GetListForHeatSourceType(kind->Code()))
    for (TSap10Fuel *f : *allowed)
      AddItem(FuelCB, f->ShortName(), f);
  // One fuel is chosen at once; with several, -1 takes back Qt's choice of the first, and with
  // none it changes nothing.
  FuelCB->setCurrentIndex(FuelCB->count() == 1 ? 0 : -1);
}

// All the checks come before the first setter, so a refusal cannot leave the heat source half
// changed.
bool TCommunityHeatingHeatSourceSAP10DLG::FormCloseQuery() {
  auto refuse = [](QWidget *Control, const QString &Message) {
    PromptInformation(Message);
    Control->setFocus();
    return false;
  };
  const auto *kind = ItemOf<TSap10HeatSourceType>(HeatSourceCB, HeatSourceCB->currentIndex());
  if (!kind)
    return refuse(HeatSourceCB, QStringLiteral("Select a \"Heat-source\""));
  // The text is empty when no entry is current, so this catches both an empty list and a missing
  // choice.
  if (FuelCB->currentText().isEmpty())
    return refuse(FuelCB, QStringLiteral("Select a \"Fuel\""));
  const double fraction = ValFloat(zHeatFractionEC->text());
  // Written as a negated comparison so that a NaN is refused along with zero and negative numbers.
  if (!(fraction > 0))
    return refuse(zHeatFractionEC, QStringLiteral("Enter a \"Heat fraction\""));
  const double efficiency = ValFloat(EfficiencyEC->text());
  if (!(efficiency > 0))
    return refuse(EfficiencyEC, QStringLiteral("Enter a \"Efficiency (%)\""));
  // Read whether shown or not; the value counts for CHP alone, in the check below and in the write
  // further down.
  const double power = ValFloat(PowerEfficiencyEC->text());
  if (Shown(PowerEfficiencyEC) && !(power > 0))
    return refuse(PowerEfficiencyEC, QStringLiteral("Enter \"Power efficiency\""));
  // Index 0 is refused together with -1, so the first entry counts as no answer and those from
  // index 1 on pass.
  if (Shown(CHPElecGenCB) && CHPElecGenCB->currentIndex() <= 0)
    return refuse(CHPElecGenCB, QStringLiteral("Enter \"CHP Electricity\""));

  if (TCommunityHeatSource *h = FCommunityHeatSource) {
    h->SetHeatSourceTypeCode(kind->Code());
    const auto *fuel = ItemOf<TSap10Fuel>(FuelCB, FuelCB->currentIndex());
    h->SetFuelTypeCode(fuel ? fuel->Code() : 0);
    h->SetHeatFraction(fraction);
    h->SetHeatEfficiency(efficiency);
    // For other kinds the heat source keeps the power efficiency and generation code it had. The
    // item cannot be null here: for CHP the box is shown, so the check above has ensured an index
    // of at least 1.
    if (kind->Code() == CHPCode) {
      h->SetPowerEfficiency(power);
      h->SetCHPElectricityGenerationCode(
          ItemOf<TSap10CHPGeneration>(CHPElecGenCB, CHPElecGenCB->currentIndex())->Code());
    }
    h->SetDescription(DescriptionEC->toPlainText());
  }
  return true;
}

// Checks run for Accepted alone; other results go straight to the base class and leave the heat
// source as it was.
void TCommunityHeatingHeatSourceSAP10DLG::done(int Result) {
  if (Result == QDialog::Accepted) {
    bool ok = false;
    // Both a false from Contain and a refused check end here without the base call, so the dialog
    // stays open with the user's entries intact.
    if (!Contain(QStringLiteral("CommunityHeatingHeatSourceSAP10DLG.FormCloseQuery"),
                 [&] { ok = FormCloseQuery(); }) ||
        !ok)
      return;
  }
  TfrmQelBase::done(Result);
}
