/*
 * Shows the dwelling's secondary heater as a chain of dependent lists and writes the choice back.
 * Picking a group refills the sub-groups, and picking a sub-group refills the systems and fuels.
 * The entries carry pointers to the heating table objects, so reading a selection means reading
 * its pointer back. TransferData loads with direction 1, running the same handlers from the group
 * downwards, and stores with other values. Two mutually exclusive check boxes decide whether the
 * system list or the declared-efficiency fields are in use, and a hidden control is not trusted
 * for its value when storing.
 */
#include "uSap10SecondaryHeatingPage.h"

#include "SAP10HeatingObjects.h"
#include "SAP_10_Data.h"
#include "SAP_Data.h"
#include "Sap10FuelList.h"
#include "SapTablesContext.h"
#include "common.h"
#include "uBuilding.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uSap10PrimaryHeatingPage.h"
#include "uSap10PrimaryHeatingRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Gives the object behind an entry, or null for an index outside the list, which covers the -1 a
// combo box reports with nothing selected. T must be the type AddItem was given for that list,
// since the pointer travels as void * and nothing checks the cast.
template <class T> T *ItemOf(const QComboBox *Combo, int Index) {
  if (Index < 0 || Index >= Combo->count())
    return nullptr;
  return static_cast<T *>(Combo->itemData(Index).value<void *>());
}

// Stores the bare pointer; the list does not own the object. The tables must therefore outlive the
// entries, or the list must be refilled first.
template <class T> void AddItem(QComboBox *Combo, const QString &Text, T *Object) {
  Combo->addItem(Text, QVariant::fromValue(static_cast<void *>(Object)));
}

// Sets the object name and returns the widget with its own type, so that creating, naming and
// assigning fit in one expression.
template <class W> W *Named(W *Widget, const char *Name) {
  Widget->setObjectName(QString::fromLatin1(Name));
  return Widget;
}

// Tests the widget's own hidden flag. isVisible would also be false whenever a parent is not on
// screen, and storing from a page that is not in front would then take its controls for hidden.
bool Shown(const QWidget *W) {
  return !W->isHidden();
}

// A stored index shown as it is (no shift); one the list does not hold shows none.
void SelectStoredIndex(QComboBox *Combo, int Index) {
  // With five entries, a stored 4 selects the last one, while 5 or -1 leaves the box empty.
  Combo->setCurrentIndex(Index >= 0 && Index < Combo->count() ? Index : -1);
}

} // namespace

// The controls are built before the connections because these need the widget pointers. The two
// set-up calls at the end bring visibility and enabling in line with the empty lists and unchecked
// boxes, as no signal has fired yet to do so.
TSap10SecondaryHeatingPage::TSap10SecondaryHeatingPage(QWidget *parent) : TSap10EditorPage(parent) {
  BuildControls();
  using P = TSap10SecondaryHeatingPage;
  // Lists: the user's choice only; code that selects an item runs the rule itself.
  ConnectContained(SecondSpaceHeatingGroupCB, &QComboBox::activated, this,
                   &P::SecondSpaceHeatingGroupCBChange);
  // activated is emitted for a user's choice and not for setCurrentIndex, so TransferData can
  // select entries without starting a rule halfway through a load.
  ConnectContained(secondSpaceHeatingSubGroupCB, &QComboBox::activated, this,
                   &P::secondSpaceHeatingSubGroupCBChange);
  ConnectContained(SecondSpaceHeatingSystemCB, &QComboBox::activated, this,
                   &P::SecondSpaceHeatingSystemCBChange);
  // Check boxes run their rule on every change of state.
  ConnectContained(SecondHeatingUseManuSEDBUKCB, &QCheckBox::toggled, this,
                   &P::SecondHeatingUseManuSEDBUKCBClick);
  ConnectContained(isHETASSecondSolidFuelRoomHeaterCB, &QCheckBox::toggled, this,
                   &P::HETASSecondSolidFuelRoomHeaterOrManuDeclaredCBClick);
  // OnApplyPrimaryHeatingRules is still empty at this point, so only this page's own controls are
  // set.
  SetupSecondaryDeclaredEfficiencyControls();
  SetupEfficiencySourceControls();
}

// Creates the widgets and their layout; the Qt parents own them, and the members are plain
// pointers. No signals are connected yet, so the initial selections made here run no rule.
void TSap10SecondaryHeatingPage::BuildControls() {
  auto *main = new QHBoxLayout(this);
  auto *left = new QVBoxLayout;
  auto *right = new QVBoxLayout;
  main->addLayout(left, 3);
  main->addLayout(right, 2);

  auto *systemGB = new QGroupBox(QStringLiteral("Secondary heating system"), this);
  auto *grid = new QGridLayout(systemGB);
  SecondSpaceHeatingGroupCB = Named(new QComboBox(systemGB), "SecondSpaceHeatingGroupCB");
  secondSpaceHeatingSubGroupCB = Named(new QComboBox(systemGB), "secondSpaceHeatingSubGroupCB");
  SecondSpaceHeatingSystemLB =
      Named(new QLabel(QStringLiteral("System"), systemGB), "SecondSpaceHeatingSystemLB");
  SecondSpaceHeatingSystemCB = Named(new QComboBox(systemGB), "SecondSpaceHeatingSystemCB");
  SecondSpaceHeatingFuelCB = Named(new TSap10FuelComboBox(systemGB), "SecondSpaceHeatingFuelCB");
  // The size policy keeps long system and fuel names from widening the page. The cast is needed
  // because a braced list in a range-for must hold a single type.
  for (QComboBox *c :
       {SecondSpaceHeatingGroupCB, secondSpaceHeatingSubGroupCB, SecondSpaceHeatingSystemCB,
        static_cast<QComboBox *>(SecondSpaceHeatingFuelCB)})
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  grid->addWidget(new QLabel(QStringLiteral("Group"), systemGB), 0, 0);
  grid->addWidget(SecondSpaceHeatingGroupCB, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Sub-group"), systemGB), 1, 0);
  grid->addWidget(secondSpaceHeatingSubGroupCB, 1, 1);
  grid->addWidget(SecondSpaceHeatingSystemLB, 2, 0);
  grid->addWidget(SecondSpaceHeatingSystemCB, 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("Fuel"), systemGB), 3, 0);
  grid->addWidget(SecondSpaceHeatingFuelCB, 3, 1);
  grid->setColumnStretch(1, 1);
  isHETASSecondSolidFuelRoomHeaterCB =
      Named(new QCheckBox(QStringLiteral("Solid fuel room heater is HETAS approved"), systemGB),
            "isHETASSecondSolidFuelRoomHeaterCB");
  grid->addWidget(isHETASSecondSolidFuelRoomHeaterCB, 4, 1);
  SecondGasRoomheaterBSTestStdLB =
      Named(new QLabel(QStringLiteral("BS for gas room heaters"), systemGB),
            "SecondGasRoomheaterBSTestStdLB");
  SecondGasRoomheaterBSTestStdCB = Named(new QComboBox(systemGB), "SecondGasRoomheaterBSTestStdCB");
  SecondGasRoomheaterBSTestStdCB->addItems({QStringLiteral("BS613"), QStringLiteral("BS EN 13278"),
                                            QStringLiteral("BS EN 1266"),
                                            QStringLiteral("BS 7977-1 not Live Fuel Effect"),
                                            QStringLiteral("BS 7977-1 Live Fuel Effect")});
  // Qt selects the first entry when an empty combo box is filled, so -1 has to be set afterwards
  // to show no choice.
  SecondGasRoomheaterBSTestStdCB->setCurrentIndex(-1);
  grid->addWidget(SecondGasRoomheaterBSTestStdLB, 5, 0);
  grid->addWidget(SecondGasRoomheaterBSTestStdCB, 5, 1);
  // Hidden from the start; nothing on the page shows them.
  SecondGasRoomheaterBSTestStdLB->hide();
  // Although hidden, the box still carries the stored index through a load and a store.
  SecondGasRoomheaterBSTestStdCB->hide();
  left->addWidget(systemGB);
  left->addStretch();

  auto *declaredGB = new QGroupBox(QStringLiteral("Manufacturer's declared efficiency"), this);
  auto *declared = new QVBoxLayout(declaredGB);
  SecondHeatingUseManuSEDBUKCB =
      Named(new QCheckBox(QStringLiteral("Use manufacturer's declared efficiency"), declaredGB),
            "SecondHeatingUseManuSEDBUKCB");
  declared->addWidget(SecondHeatingUseManuSEDBUKCB);
  auto *form = new QFormLayout;
  SecondHeatingMakeEC = Named(new QLineEdit(declaredGB), "SecondHeatingMakeEC");
  SecondHeatingModelEC = Named(new QLineEdit(declaredGB), "SecondHeatingModelEC");
  SecondHeatingDeclaredSEDBUKEC = Named(new QLineEdit(declaredGB), "SecondHeatingDeclaredSEDBUKEC");
  SecondHeaterTestMethodCB = Named(new QComboBox(declaredGB), "SecondHeaterTestMethodCB");
  // The position in this list is what is stored, so inserting or reordering entries would change
  // the meaning of saved dwellings.
  SecondHeaterTestMethodCB->addItems({QStringLiteral("BS EN 13229"), QStringLiteral("BS EN 13240"),
                                      QStringLiteral("BS EN 14785"), QStringLiteral("BS EN 13278"),
                                      QStringLiteral("OFS A102")});
  SecondHeaterTestMethodCB->setCurrentIndex(-1);
  form->addRow(QStringLiteral("Make"), SecondHeatingMakeEC);
  form->addRow(QStringLiteral("Model"), SecondHeatingModelEC);
  form->addRow(QStringLiteral("Declared efficiency, %"), SecondHeatingDeclaredSEDBUKEC);
  form->addRow(QStringLiteral("BS Test Method"), SecondHeaterTestMethodCB);
  declared->addLayout(form);
  right->addWidget(declaredGB);
  right->addStretch();
}

// ---- Lists and readers --------------------------------------------------------------------

void TSap10SecondaryHeatingPage::FillGroupList() {
  const TSAP10HeatingObjects *objects = Dwelling()->Tables().HeatingObjects();
  // Refills only when the dwelling uses other tables than last time or the list is empty. Entries
  // point into the tables, so a list kept after a change of tables would offer objects of the old
  // set.
  if (FGroupsOf == objects && SecondSpaceHeatingGroupCB->count() > 0)
    return;
  FGroupsOf = objects;
  SecondSpaceHeatingGroupCB->clear();
  if (!objects)
    return;
  for (const auto &g : objects->HeatingGroups()->Groups())
    if (g->HeatingSystemGroup() == TSAPHeatingSystemGroup::id_UndefinedHeatingSystemGroup ||
        g->HeatingSystemGroup() == TSAPHeatingSystemGroup::id_RoomHeaters)
      AddItem(SecondSpaceHeatingGroupCB, g->HeatingGroupName(), g.get());
  // Undoes Qt's automatic selection of the first entry, leaving the choice to the caller.
  SecondSpaceHeatingGroupCB->setCurrentIndex(-1);
}

TSAP10HeatingGroup *TSap10SecondaryHeatingPage::GetSelectedSecondaryHeatingGroup() const {
  return ItemOf<TSAP10HeatingGroup>(SecondSpaceHeatingGroupCB,
                                    SecondSpaceHeatingGroupCB->currentIndex());
}

TSAP10HeatingSubGroup *TSap10SecondaryHeatingPage::GetSelectedSecondarySubGroup() const {
  return ItemOf<TSAP10HeatingSubGroup>(secondSpaceHeatingSubGroupCB,
                                       secondSpaceHeatingSubGroupCB->currentIndex());
}

TSAP10HeatingSystem *TSap10SecondaryHeatingPage::GetSelectedSecondaryHeatingSystem() const {
  return ItemOf<TSAP10HeatingSystem>(SecondSpaceHeatingSystemCB,
                                     SecondSpaceHeatingSystemCB->currentIndex());
}

TSap10Fuel *TSap10SecondaryHeatingPage::GetSelectedSecondaryFuel() const {
  return ItemOf<TSap10Fuel>(SecondSpaceHeatingFuelCB, SecondSpaceHeatingFuelCB->currentIndex());
}

// ---- Rules ------------------------------------------------------------------------------------

void TSap10SecondaryHeatingPage::SetupEfficiencySourceControls() {
  // An empty sub-group selection gives an empty text and so hides the box. Comparing in upper case
  // lets "Solid fuel" match as well as "SOLID FUEL".
  isHETASSecondSolidFuelRoomHeaterCB->setVisible(
      secondSpaceHeatingSubGroupCB->currentText().toUpper() == QLatin1String("SOLID FUEL"));
  // Calling an empty std::function throws, so the page has to test it to work before or without
  // the editor's hook.
  if (OnApplyPrimaryHeatingRules)
    OnApplyPrimaryHeatingRules();
}

// Empties the three dependent lists before refilling, because their entries belong to the previous
// group. With no group selected they stay empty, and the efficiency rules still run.
void TSap10SecondaryHeatingPage::SecondSpaceHeatingGroupCBChange() {
  secondSpaceHeatingSubGroupCB->clear();
  SecondSpaceHeatingSystemCB->clear();
  SecondSpaceHeatingFuelCB->clear();
  if (TSAP10HeatingGroup *group = GetSelectedSecondaryHeatingGroup()) {
    for (TSAP10HeatingSubGroup *s : group->SubGroups())
      AddItem(secondSpaceHeatingSubGroupCB, s->SubGroupName(), s);
    // Selected without running the sub-group rule.
    secondSpaceHeatingSubGroupCB->setCurrentIndex(secondSpaceHeatingSubGroupCB->count() == 1 ? 0
                                                                                             : -1);
  }
  SecondSpaceHeatingSystemCB->setCurrentIndex(-1);
  SecondSpaceHeatingFuelCB->setCurrentIndex(-1);
  SetupEfficiencySourceControls();
}

// Rebuilds systems and fuels for the selected sub-group. Both lists are cleared before the null
// test, so a missing sub-group leaves them empty instead of showing the previous entries.
void TSap10SecondaryHeatingPage::secondSpaceHeatingSubGroupCBChange() {
  SecondSpaceHeatingSystemCB->clear();
  SecondSpaceHeatingFuelCB->clear();
  TSAP10HeatingSubGroup *sub = GetSelectedSecondarySubGroup();
  if (!sub)
    return;
  for (TSAP10HeatingSystem *s : sub->HeatingSystems())
    AddItem(SecondSpaceHeatingSystemCB, s->SystemName(), s);
  for (TSap10Fuel *f : sub->Fuels())
    AddItem(SecondSpaceHeatingFuelCB, f->Name(), f);
  SecondSpaceHeatingSystemCB->setCurrentIndex(-1);
  // A single fuel leaves nothing to choose and is preselected; with two or more the user must
  // pick. The system is left open even when there is only one.
  SecondSpaceHeatingFuelCB->setCurrentIndex(SecondSpaceHeatingFuelCB->count() == 1 ? 0 : -1);
  SetupEfficiencySourceControls();
}

void TSap10SecondaryHeatingPage::SecondSpaceHeatingSystemCBChange() {
  SetupEfficiencySourceControls();
}

// Unchecking the other box emits its toggled signal and runs that handler at once. It finds its
// own box unchecked and leaves this one alone, so the exchange ends after one nested call.
void TSap10SecondaryHeatingPage::SecondHeatingUseManuSEDBUKCBClick() {
  if (SecondHeatingUseManuSEDBUKCB->isChecked())
    isHETASSecondSolidFuelRoomHeaterCB->setChecked(false);
  SetupSecondaryDeclaredEfficiencyControls();
}

// Mirror of the declared-efficiency handler: checking this box turns the declared efficiency off,
// which brings the system list back.
void TSap10SecondaryHeatingPage::HETASSecondSolidFuelRoomHeaterOrManuDeclaredCBClick() {
  if (isHETASSecondSolidFuelRoomHeaterCB->isChecked())
    SecondHeatingUseManuSEDBUKCB->setChecked(false);
  SetupSecondaryDeclaredEfficiencyControls();
}

// Derives everything from the one check box, so it can be run repeatedly. Hiding the system list
// also affects storing, where a hidden list counts as no selection.
void TSap10SecondaryHeatingPage::SetupSecondaryDeclaredEfficiencyControls() {
  const bool declared = SecondHeatingUseManuSEDBUKCB->isChecked();
  SecondSpaceHeatingSystemCB->setVisible(!declared);
  SecondSpaceHeatingSystemLB->setVisible(!declared);
  for (QWidget *w :
       std::initializer_list<QWidget *>{SecondHeatingMakeEC, SecondHeatingModelEC,
                                        SecondHeatingDeclaredSEDBUKEC, SecondHeaterTestMethodCB})
    w->setEnabled(declared);
}

// Selects the first group in table order and runs the group rule by hand, since setCurrentIndex
// does not emit activated. Before the list is first filled there is nothing to select and the call
// does nothing.
void TSap10SecondaryHeatingPage::SetGroupToNone() {
  if (SecondSpaceHeatingGroupCB->count() == 0)
    return;
  SecondSpaceHeatingGroupCB->setCurrentIndex(0);
  SecondSpaceHeatingGroupCBChange();
}

// Only the selection goes; the entries remain for the user to choose from, and no rule runs.
void TSap10SecondaryHeatingPage::ClearSecondarySystem() {
  SecondSpaceHeatingSystemCB->setCurrentIndex(-1);
}

// ---- Transfer -------------------------------------------------------------------------------

void TSap10SecondaryHeatingPage::TransferData(int Direction) {
  TSAP_10_Dwelling *d = Dwelling();
  if (!d)
    return;
  TSAP_10_Data &t = *d->SAP_10_Data();
  TSAP_Data &s = *d->SAP_Data();
  const TSapTablesContext &tables = d->Tables();
  if (Direction == 1) {
    FillGroupList();
    const TSAP10HeatingGroup *stored =
        t.SecondHeatingGroup() ? t.SecondHeatingGroup() : tables.UndefinedHeatingGroup();
    // Matching is by name, and a name that is not listed gives -1, so a group other than those
    // offered shows as no selection.
    SecondSpaceHeatingGroupCB->setCurrentIndex(
        SecondSpaceHeatingGroupCB->findText(stored->HeatingGroupName(), Qt::MatchExactly));
    // Loading must go from the top down: each rule clears the lists below it, so a system or fuel
    // selected earlier would be lost.
    SecondSpaceHeatingGroupCBChange();

    const TSAP10HeatingSystem *system = t.GetSecondHeatingSystem();
    const TSap10Fuel *fuel = t.SecondaryFuel();
    // The sub-group itself is not stored; it is worked out from the stored system and fuel within
    // the group shown.
    if (const TSAP10HeatingGroup *shown = GetSelectedSecondaryHeatingGroup())
      secondSpaceHeatingSubGroupCB->setCurrentIndex(StoredSubGroupIndex(*shown, system, fuel));
    secondSpaceHeatingSubGroupCBChange();
    // Replaces the preselection made by the sub-group rule, so a dwelling without a stored fuel
    // shows none even where only one is offered.
    SecondSpaceHeatingFuelCB->setCurrentIndex(
        fuel ? SecondSpaceHeatingFuelCB->findText(fuel->Name(), Qt::MatchExactly) : -1);
    SecondSpaceHeatingSystemCB->setCurrentIndex(
        system ? SecondSpaceHeatingSystemCB->findText(system->SystemName(), Qt::MatchExactly) : -1);
    SecondSpaceHeatingSystemCBChange();

    SecondHeatingMakeEC->setText(s.SecondHeatingBoilerMake);
    SecondHeatingModelEC->setText(s.SecondHeatingBoilerModel);
    // The field holds two decimals and storing reads the text back, so 72.456 is shown as 72.46
    // and stored as that.
    SecondHeatingDeclaredSEDBUKEC->setText(Format("%0.2f", s.SecondHeatingDeclaredSEDBUK));
    SecondHeatingUseManuSEDBUKCB->setChecked(s.SecondHeatingUseManuSEDBUK);
    SelectStoredIndex(SecondHeaterTestMethodCB, s.SecondHeaterTestMethod);
    // Set after the declared-efficiency box, so if both flags are stored as true this one wins:
    // its handler unchecks the other.
    isHETASSecondSolidFuelRoomHeaterCB->setChecked(s.isHETASSecondSolidFuelRoomHeater);
    SelectStoredIndex(SecondGasRoomheaterBSTestStdCB, s.SecondGasRoomheaterBSTestStd);
    // toggled fires only when a box changes state, so the controls are set explicitly for a load
    // that changes neither box.
    SetupSecondaryDeclaredEfficiencyControls();
    return;
  }

  // A stored group the list does not offer stays as it is.
  if (TSAP10HeatingGroup *group = GetSelectedSecondaryHeatingGroup())
    t.SetSecondHeatingGroup(group);
  TSAP10HeatingSystem *system = GetSelectedSecondaryHeatingSystem();
  // With no system selected, or with the list hidden by the declared efficiency, the system looked
  // up under code 0 is stored, or null when there are no heating tables.
  if (!system || !Shown(SecondSpaceHeatingSystemCB))
    system =
        tables.HasHeatingTables() ? tables.HeatingSystemByCode(t.PrimeHeatingGroup(), 0) : nullptr;
  t.SetSecondHeatingSystem(system);
  TSap10Fuel *fuel = GetSelectedSecondaryFuel();
  // No fuel selected is stored as the tables' blank fuel and not as null.
  t.SetSecondaryFuel(fuel ? fuel : tables.BlankFuel());
  s.SecondHeatingBoilerMake = SecondHeatingMakeEC->text();
  s.SecondHeatingBoilerModel = SecondHeatingModelEC->text();
  s.SecondHeatingDeclaredSEDBUK = ValFloat(SecondHeatingDeclaredSEDBUKEC->text());
  s.SecondHeatingUseManuSEDBUK = SecondHeatingUseManuSEDBUKCB->isChecked();
  s.SecondHeaterTestMethod = SecondHeaterTestMethodCB->currentIndex();
  // A tick left on a box that has since been hidden, for example by a change away from solid fuel,
  // is stored as false.
  s.isHETASSecondSolidFuelRoomHeater =
      Shown(isHETASSecondSolidFuelRoomHeaterCB) && isHETASSecondSolidFuelRoomHeaterCB->isChecked();
  s.SecondGasRoomheaterBSTestStd = SecondGasRoomheaterBSTestStdCB->currentIndex();
}
