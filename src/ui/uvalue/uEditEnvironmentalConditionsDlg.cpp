/*
 * Runs two cooperating dialogs for the user's environmental pre-sets: an entry editor for one
 * pre-set and a list that manages them. The list dialog loads the shared editor with PrepareNew()
 * or FillFromPreset(), runs it, and on OK turns its fields into a stored line through
 * AddEditorLine(). After that the list is rebuilt from the stored lines, with kind and name kept
 * in each item's data so that a selection can be traced back to its line. Changes set ChangesMade,
 * and the user file is written when the list dialog closes.
 */
#include "uEditEnvironmentalConditionsDlg.h"

#include "common.h"
#include "commonGui.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uEnvironmentalConditions.h"
#include "uPromptService.h"
#include "uSharedUvalueDialogs.h"
#include "uUvalueAndSAPProject.h"
#include "uUvalueSingle.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Stored as the kind of a heading item. It differs from the "0" and "1" of real pre-sets, which is
// how SelectedPreset() refuses a heading.
const QString kHeadingKind = QStringLiteral("-1");

// The two buttons are children of their own group box, because Qt makes radio buttons exclusive
// among siblings. Sharing the dialog as parent would tie "Condition" and "Climate" into one group
// of four.
QGroupBox *PairBox(const QString &title, const QString &first, const QString &second,
                   QRadioButton *&firstRB, QRadioButton *&secondRB, QWidget *parent) {
  auto *box = new QGroupBox(title, parent);
  auto *l = new QHBoxLayout(box);
  firstRB = new QRadioButton(first, box);
  secondRB = new QRadioButton(second, box);
  l->addWidget(firstRB);
  l->addWidget(secondRB);
  l->addStretch(1);
  return box;
}

// Qt refuses to uncheck the checked button of an auto-exclusive group, so exclusivity is lifted
// while both are cleared and then restored. Without this a shared editor would keep showing the
// choice of the previous pre-set.
void ClearPair(QRadioButton *a, QRadioButton *b) {
  a->setAutoExclusive(false);
  b->setAutoExclusive(false);
  a->setChecked(false);
  b->setChecked(false);
  a->setAutoExclusive(true);
  b->setAutoExclusive(true);
}

} // namespace

// ---- Entry editor ----

TEditEnvironmentalConditionDlg::TEditEnvironmentalConditionDlg(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("EditEnvironmentalConditionDlg"));
  setWindowTitle(QStringLiteral("Edit pre-set"));
  auto *main = new QVBoxLayout(this);
  auto *form = new QFormLayout;
  NameEC = new QLineEdit(this);
  NameEC->setMinimumWidth(280);
  form->addRow(QStringLiteral("Name"), NameEC);
  RegionCB = new QComboBox(this);
  // Regions are added in numeric order, so an item's index equals its region number; PrepareNew()
  // and FillFromPreset() rely on this when they select by number.
  for (int r = 0; r < int(UValueRegionNames.size()); ++r)
    RegionCB->addItem(UValueRegionNames[r], Format("%d|%s", r, UValueRegionNames[r]));
  form->addRow(QStringLiteral("Region"), RegionCB);
  main->addLayout(form);
  main->addWidget(PairBox(QStringLiteral("Condition"), QStringLiteral("Internal"),
                          QStringLiteral("External"), InternalRB, ExternalRB, this));
  main->addWidget(PairBox(QStringLiteral("Climate"), QStringLiteral("Maritime"),
                          QStringLiteral("'Continental' or tropical"), MaritimeRB, ContinentalRB,
                          this));
  ConditionSG = new QTableWidget(12, 2, this);
  ConditionSG->setHorizontalHeaderLabels({QStringLiteral("°C"), QStringLiteral("%RH")});
  QStringList months;
  for (const QString &m : MonthShortNames)
    months << m;
  ConditionSG->setVerticalHeaderLabels(months);
  ConditionSG->verticalHeader()->setDefaultSectionSize(20);
  ConditionSG->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  // Leaves room for the header and twelve rows of 20 pixels, 240 in all, plus 4 pixels, so the
  // whole year can show without scrolling.
  ConditionSG->setMinimumHeight(ConditionSG->horizontalHeader()->sizeHint().height() + 12 * 20 + 4);
  main->addWidget(ConditionSG, 1);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ConnectContained(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  ConnectContained(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  main->addWidget(buttons);
}

TEditEnvironmentalConditionDlg &TEditEnvironmentalConditionDlg::Shared() {
  return SharedUvalueDialog<TEditEnvironmentalConditionDlg>();
}

// Resets what the last use of the shared editor left behind. setItem() deletes the item it
// replaces, so the fresh empty items do not pile up.
void TEditEnvironmentalConditionDlg::PrepareNew(int Region) {
  for (int r = 0; r < 12; ++r)
    for (int c = 0; c < 2; ++c)
      ConditionSG->setItem(r, c, new QTableWidgetItem);
  ClearPair(InternalRB, ExternalRB);
  ClearPair(MaritimeRB, ContinentalRB);
  NameEC->clear();
  // Index -1 leaves the box without a selection, and Validate() then asks for a region.
  RegionCB->setCurrentIndex(Region >= 0 && Region < RegionCB->count() ? Region : -1);
}

void TEditEnvironmentalConditionDlg::FillFromPreset(const QString &Kind, const QString &Name) {
  ConditionArray values{};
  // -1 stands for "not chosen"; if it is still there after the lookup, the climate buttons and the
  // region box stay unselected.
  int region = -1, climate = -1;
  LookupEnvironmentalPreset(Name, Kind, values, region, climate, 0);
  for (int m = 0; m < 12; ++m) {
    ConditionSG->setItem(m, 0, new QTableWidgetItem(Format("%0.1f", values[m])));
    // The array holds twelve temperatures followed by twelve humidities, so April (m = 3) takes
    // values[3] and values[15].
    ConditionSG->setItem(m, 1, new QTableWidgetItem(Format("%0.1f", values[12 + m])));
  }
  // Needed before the buttons are set: setChecked(false) alone cannot clear a checked button of an
  // exclusive pair.
  ClearPair(InternalRB, ExternalRB);
  InternalRB->setChecked(Kind == EnvKindInternal);
  ExternalRB->setChecked(Kind == EnvKindExternal);
  ClearPair(MaritimeRB, ContinentalRB);
  MaritimeRB->setChecked(climate == 0);
  ContinentalRB->setChecked(climate == 1);
  NameEC->setText(Name);
  RegionCB->setCurrentIndex(region >= 0 && region < RegionCB->count() ? region : -1);
}

QString TEditEnvironmentalConditionDlg::Kind() const {
  if (InternalRB->isChecked())
    return EnvKindInternal;
  if (ExternalRB->isChecked())
    return EnvKindExternal;
  return QString();
}

int TEditEnvironmentalConditionDlg::Climate() const {
  if (MaritimeRB->isChecked())
    return 0;
  if (ContinentalRB->isChecked())
    return 1;
  return -1;
}

int TEditEnvironmentalConditionDlg::Region() const {
  if (RegionCB->currentIndex() < 0)
    return -1;
  return GetField(RegionCB->currentData().toString(), QLatin1Char('|'), 1).toInt();
}

QStringList TEditEnvironmentalConditionDlg::Cells() const {
  QStringList cells;
  // Here the two values of a month lie side by side, unlike the array in FillFromPreset(): cell
  // (m, c) becomes entry 2 * m + c, so March humidity (m = 2, c = 1) is entry 5. A cell without an
  // item still adds an empty string, which keeps the count at 24.
  for (int m = 0; m < 12; ++m)
    for (int c = 0; c < 2; ++c) {
      const QTableWidgetItem *item = ConditionSG->item(m, c);
      cells << (item ? item->text() : QString());
    }
  return cells;
}

bool TEditEnvironmentalConditionDlg::Validate() {
  // Tests the cleaned name, since that is what AddEditorLine() stores; a name that cleaning leaves
  // empty is refused here.
  if (CleanEnvPresetName(NameEC->text()).isEmpty()) {
    PromptInformation(QStringLiteral("Enter a \"Name\""));
    NameEC->setFocus();
    return false;
  }
  if (Kind().isEmpty()) {
    PromptInformation(QStringLiteral("Select a \"Condition\""));
    return false;
  }
  if (Climate() < 0) {
    PromptInformation(QStringLiteral("Select a \"Climate\""));
    return false;
  }
  if (RegionCB->currentIndex() < 0) {
    PromptInformation(QStringLiteral("Select a \"Region\""));
    RegionCB->setFocus();
    return false;
  }
  return true;
}

void TEditEnvironmentalConditionDlg::done(int result) {
  if (DialogMayClose(result, QStringLiteral("Validate"), [this] { return Validate(); }))
    QDialog::done(result);
}

// ---- Management dialog ----

TEditEnvironmentalConditionsDlg::TEditEnvironmentalConditionsDlg(QWidget *parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("EditEnvironmentalConditionsDlg"));
  setWindowTitle(QStringLiteral("Manage environmental pre-sets"));
  auto *main = new QHBoxLayout(this);
  ConditionsLB = new QListWidget(this);
  ConditionsLB->setMinimumSize(320, 300);
  main->addWidget(ConditionsLB, 1);
  auto *side = new QVBoxLayout;
  NewBT = new QPushButton(QStringLiteral("New..."), this);
  EditBT = new QPushButton(QStringLiteral("Edit..."), this);
  DeleteBT = new QPushButton(QStringLiteral("Delete"), this);
  CloseBT = new QPushButton(QStringLiteral("Close"), this);
  side->addWidget(NewBT);
  side->addWidget(EditBT);
  side->addWidget(DeleteBT);
  side->addStretch(1);
  side->addWidget(CloseBT);
  main->addLayout(side);
  ConnectContained(NewBT, &QPushButton::clicked, this,
                   &TEditEnvironmentalConditionsDlg::NewBTClick);
  ConnectContained(EditBT, &QPushButton::clicked, this,
                   &TEditEnvironmentalConditionsDlg::EditBTClick);
  ConnectContained(DeleteBT, &QPushButton::clicked, this,
                   &TEditEnvironmentalConditionsDlg::DeleteBTClick);
  // The handler works on the current item, so a double-click on a heading ends in the "Select a
  // condition" message.
  ConnectContained(ConditionsLB, &QListWidget::itemDoubleClicked, this,
                   &TEditEnvironmentalConditionsDlg::EditBTClick);
  ConnectContained(CloseBT, &QPushButton::clicked, this, &QDialog::accept);
}

TEditEnvironmentalConditionsDlg &TEditEnvironmentalConditionsDlg::Shared() {
  return SharedUvalueDialog<TEditEnvironmentalConditionsDlg>();
}

void TEditEnvironmentalConditionsDlg::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for example when a minimised window is
  // restored. Refilling then would lose the user's selection.
  if (!event->spontaneous())
    Contain(QStringLiteral("FillList"), [this] { FillList(); });
}

// Places a heading where a kind begins, which relies on the stored lines having the internal
// pre-sets before the external ones. Two internal lines and one external give "Internal", two
// items, "External", one item; external lines alone start directly with "External".
void TEditEnvironmentalConditionsDlg::FillList() {
  ConditionsLB->clear();
  QString previousKind;
  const auto heading = [this](const QString &text) {
    auto *h = new QListWidgetItem(text, ConditionsLB);
    QFont bold = h->font();
    bold.setBold(true);
    h->setFont(bold);
    h->setData(Qt::UserRole, kHeadingKind + QLatin1Char('|') + text);
  };
  for (const QString &line : UserEnvPresetLines()) {
    const QString kind = EnvPresetKind(line);
    const bool first = ConditionsLB->count() == 0;
    if (kind == EnvKindInternal && first)
      heading(QStringLiteral("Internal"));
    else if (kind == EnvKindExternal && (first || previousKind == EnvKindInternal))
      heading(QStringLiteral("External"));
    const QString name = EnvPresetName(line);
    // The blanks only indent the shown text; the item's data carries the bare name, which is what
    // edit and delete use.
    auto *item = new QListWidgetItem(QStringLiteral("   ") + name, ConditionsLB);
    item->setData(Qt::UserRole, kind + QLatin1Char('|') + name);
    previousKind = kind;
  }
}

bool TEditEnvironmentalConditionsDlg::SelectedPreset(QString &Kind, QString &Name) {
  const QListWidgetItem *item = ConditionsLB->currentItem();
  const QString entry = item ? item->data(Qt::UserRole).toString() : QString();
  // Splits at the first bar, so a later bar would stay in the name. With no current item the entry
  // is empty and the index is -1, which the test below catches; Kind and Name have been
  // overwritten by then, so callers must not use them after false.
  const int bar = entry.indexOf(QLatin1Char('|'));
  Kind = entry.left(bar);
  Name = entry.mid(bar + 1);
  if (!item || bar < 0 || Kind == kHeadingKind) {
    PromptInformation(QStringLiteral("Select a condition"));
    return false;
  }
  return true;
}

void TEditEnvironmentalConditionsDlg::AddEditorLine(const QString &KeepName) {
  const TEditEnvironmentalConditionDlg &editor = TEditEnvironmentalConditionDlg::Shared();
  QString name = CleanEnvPresetName(editor.NameEC->text());
  // An edited pre-set whose cleaned name is unchanged keeps it; a renamed or new one gets a name
  // from UniqueEnvPresetName().
  if (KeepName.isEmpty() || name != KeepName)
    name = UniqueEnvPresetName(name);
  AddEnvPresetLine(MakeUserEnvPresetLine(editor.Kind(), name, editor.Cells(), editor.Region(),
                                         editor.Climate()));
  ChangesMade = true;
}

void TEditEnvironmentalConditionsDlg::NewBTClick() {
  TEditEnvironmentalConditionDlg &editor = TEditEnvironmentalConditionDlg::Shared();
  // Without an open project no region is preselected.
  editor.PrepareNew(CurrentProject ? int(CurrentProject->ProjectRegion) : -1);
  if (editor.exec() != QDialog::Accepted)
    return;
  AddEditorLine(QString());
  FillList();
}

void TEditEnvironmentalConditionsDlg::EditBTClick() {
  QString kind, name;
  if (!SelectedPreset(kind, name))
    return;
  TEditEnvironmentalConditionDlg &editor = TEditEnvironmentalConditionDlg::Shared();
  editor.FillFromPreset(kind, name);
  if (editor.exec() != QDialog::Accepted)
    return;
  // The old line goes first, so that the pre-set never meets its own name.
  RemoveUserEnvPreset(kind, name);
  // Passing the old name as KeepName lets an unrenamed pre-set keep it. Cancelling has already
  // returned above, so the old line is removed only when a new one follows.
  AddEditorLine(name);
  FillList();
}

void TEditEnvironmentalConditionsDlg::DeleteBTClick() {
  QString kind, name;
  if (!SelectedPreset(kind, name))
    return;
  // A removal that reports false leaves ChangesMade alone, but the list is rebuilt either way so
  // that it shows what is stored.
  if (RemoveUserEnvPreset(kind, name))
    ChangesMade = true;
  FillList();
}

void TEditEnvironmentalConditionsDlg::done(int result) {
  // The result is not looked at, so leaving with Esc saves the changes just as "Close" does.
  if (ChangesMade)
    Contain(QStringLiteral("SaveUserEnvironmentalConditions"),
            [] { SaveUserEnvironmentalConditions(); });
  QDialog::done(result);
}
