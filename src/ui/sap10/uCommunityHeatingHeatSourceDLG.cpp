/*
 * Collects the particulars of one heat source in plain controls and holds the user at OK until
 * they pass. Each combo entry carries a "number|name" text, from which the delegate draws the name
 * and EntryNumber reads the number. A change of kind runs HeatSourceCBChange, which rebuilds the
 * fuel list, so a fuel has to be chosen after the kind. OK goes through done to FormCloseQuery,
 * and the base class closes the dialog once that returns true.
 */
#include "uCommunityHeatingHeatSourceDLG.h"

#include "OlderFuelTable.h"
#include "common.h"
#include "uContainment.h"
#include "uDelphiFormat.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// AddEntry passes this text as the item's user data, which Qt files under Qt::UserRole, so the
// role has to stay equal to that.
constexpr int EntryRole = Qt::UserRole; // "number|name"
// Equals the place of "CHP" in the constructor's list of kinds, since the place becomes the entry
// number; reordering that list means changing this too.
constexpr int CHPHeatSource = 4;
// Offered for boilers and CHP; choosing it makes FormCloseQuery demand a name and an emission
// factor as well.
constexpr int SpecialFuel = id_HeatFromBoilersSpecialFuel_V98FuelID;

// Entries drawn as their name, 2 pixels in from the left.
class TEntryDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Draws the whole item itself without calling the base class, hence the background fill and the
  // choice of pen for the selected state.
  void paint(QPainter *painter, const QStyleOptionViewItem &option,
             const QModelIndex &index) const override {
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
    painter->setPen(selected ? option.palette.highlightedText().color()
                             : option.palette.text().color());
    // Takes everything after the first bar, so "0|Boilers" is drawn as "Boilers" and a name that
    // holds a bar itself stays whole.
    const QString entry = index.data(EntryRole).toString();
    painter->drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      entry.section(QLatin1Char('|'), 1));
    painter->restore();
  }
};

// The name is stored twice: as the item text, and after the number in the data that the delegate
// and EntryNumber read.
void AddEntry(QComboBox *Combo, int Number, const QString &Name) {
  Combo->addItem(Name, QString::number(Number) + QLatin1Char('|') + Name);
}

// The number before the "|" of the current entry; -1 without one.
int EntryNumber(const QComboBox *Combo) {
  if (Combo->currentIndex() < 0)
    return -1;
  // A failed toInt gives 0, which is also the number of "Boilers"; the flag tells the two apart
  // and turns a failure into -1.
  bool ok = false;
  const int n = Combo->currentData(EntryRole).toString().section(QLatin1Char('|'), 0, 0).toInt(&ok);
  return ok ? n : -1;
}

} // namespace

// A list of one number lets HeatSourceCBChange choose the fuel by itself. The default case also
// takes the -1 of "no kind chosen", which leaves the fuel list empty.
QList<int> CommunityHeatSourceFuelNumbers(int HeatSource) {
  switch (HeatSource) {
  case 0:
  case CHPHeatSource:
    return {29, 30, 31, 32, 33, 34, 35, 40, SpecialFuel};
  case 1:
    return {39};
  case 2:
    return {36};
  case 3:
    return {41};
  default:
    return {};
  }
}

TCommunityHeatingHeatSourceDLG::TCommunityHeatingHeatSourceDLG(QWidget *parent)
    : TfrmQelBase(parent) {
  setObjectName(QStringLiteral("CommunityHeatingHeatSourceDLG"));
  setWindowTitle(QStringLiteral("Community Heating Heat-source"));
  auto named = [](auto *W, const char *Name) {
    W->setObjectName(QString::fromLatin1(Name));
    return W;
  };
  HeatSourceCB = named(new QComboBox(this), "HeatSourceCB");
  FuelCB = named(new QComboBox(this), "FuelCB");
  // A view does not own its delegate, so the combo is made the delegate's parent and deletes it.
  for (QComboBox *combo : {HeatSourceCB, FuelCB}) {
    combo->setItemDelegate(new TEntryDelegate(combo));
    combo->setMaxVisibleItems(20);
  }
  EfficiencyEC = named(new QLineEdit(this), "EfficiencyEC");
  zHeatFractionEC = named(new QLineEdit(this), "zHeatFractionEC");
  CHPHeatToPowerRatioST =
      named(new QLabel(QStringLiteral("CHP heat to power ratio"), this), "CHPHeatToPowerRatioST");
  CHPHeatToPowerRatioEC = named(new QLineEdit(this), "CHPHeatToPowerRatioEC");
  const QString hint = QStringLiteral(
      "From operational records or system design specification. Enter 0 if no CHP involved.");
  CHPHeatToPowerRatioEC->setToolTip(hint);
  CHPHeatToPowerRatioST->setToolTip(hint);
  SpecialFuelNameEC = named(new QLineEdit(this), "SpecialFuelNameEC");
  SpecialFuelEmissionFactorEC = named(new QLineEdit(this), "SpecialFuelEmissionFactorEC");
  SpecialFuelPrimaryFactorEC = named(new QLineEdit(this), "SpecialFuelPrimaryFactorEC");

  auto *main = new QVBoxLayout(this);
  auto *form = new QFormLayout;
  form->addRow(QStringLiteral("Heat-source"), HeatSourceCB);
  form->addRow(QStringLiteral("Fuel"), FuelCB);
  form->addRow(QStringLiteral("Efficiency (%)"), EfficiencyEC);
  form->addRow(QStringLiteral("Heat fraction"), zHeatFractionEC);
  form->addRow(CHPHeatToPowerRatioST, CHPHeatToPowerRatioEC);
  form->addRow(QStringLiteral("Special fuel name"), SpecialFuelNameEC);
  form->addRow(QStringLiteral("Special fuel emission factor "), SpecialFuelEmissionFactorEC);
  form->addRow(QStringLiteral("Special fuel primary factor "), SpecialFuelPrimaryFactorEC);
  main->addLayout(form);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  OKBT = named(new QPushButton(QStringLiteral("OK"), this), "OKBT");
  CancelBT = named(new QPushButton(QStringLiteral("Cancel"), this), "CancelBT");
  OKBT->setDefault(true);
  buttons->addWidget(OKBT);
  buttons->addWidget(CancelBT);
  main->addLayout(buttons);

  const char *const kinds[] = {"Boilers", "Heat pumps", "Waste heat", "Geothermal", "CHP"};
  // The loop index becomes the entry number: "Boilers" is stored as "0|Boilers" and "CHP" as
  // "4|CHP".
  for (int i = 0; i < 5; ++i)
    AddEntry(HeatSourceCB, i, QString::fromLatin1(kinds[i]));
  // Qt selects the first item added to an empty combo, so the choice is taken back here; otherwise
  // "Boilers" would pass as the user's answer.
  HeatSourceCB->setCurrentIndex(-1);
  // Called by hand because the signal is connected further down; it hides the CHP ratio for the
  // first showing.
  HeatSourceCBChange();

  using D = TCommunityHeatingHeatSourceDLG;
  // currentIndexChanged also fires when code sets the index, so an opener that presets the kind
  // gets the matching fuels, but must preset the fuel afterwards.
  ConnectContained(HeatSourceCB, &QComboBox::currentIndexChanged, this, &D::HeatSourceCBChange);
  ConnectContained(OKBT, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  ConnectContained(CancelBT, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  setMinimumWidth(460);
}

TCommunityHeatingHeatSourceDLG::~TCommunityHeatingHeatSourceDLG() = default;

int TCommunityHeatingHeatSourceDLG::HeatSourceNumber() const {
  return EntryNumber(HeatSourceCB);
}

int TCommunityHeatingHeatSourceDLG::FuelNumber() const {
  return EntryNumber(FuelCB);
}

void TCommunityHeatingHeatSourceDLG::HeatSourceCBChange() {
  const int kind = HeatSourceNumber();
  const bool chp = kind == CHPHeatSource;
  CHPHeatToPowerRatioEC->setVisible(chp);
  CHPHeatToPowerRatioST->setVisible(chp);
  // Drops the earlier fuel even when the new kind offers it too, as in a change from boilers to
  // CHP.
  FuelCB->clear();
  const QList<int> offered = CommunityHeatSourceFuelNumbers(kind);
  // Walks the fuel table rather than the offered numbers, so entries appear in table order and a
  // number without a record in the table is left out.
  for (const V98FuelsRecord &fuel : V98FuelsTable())
    if (offered.contains(int(fuel.V98FuelID)))
      AddEntry(FuelCB, int(fuel.V98FuelID), fuel.FuelName);
  // With several fuels, -1 undoes Qt's own choice of the first. For kind 2 the offered list is
  // {36}; with one such record the count is 1, index 0 is set and FuelNumber gives 36.
  FuelCB->setCurrentIndex(FuelCB->count() == 1 ? 0 : -1);
}

bool TCommunityHeatingHeatSourceDLG::FormCloseQuery() {
  bool ok = true;
  // A failure clears the shared flag and a later pass does not set it again, so one failing check
  // is enough to keep the dialog open.
  auto check = [&ok](bool Passes, const char *Message) {
    if (Passes)
      return;
    ShowMsg(QString::fromUtf8(Message));
    ok = false;
  };
  // Numbers start at 0, so 0 is a valid choice and -1 alone means none.
  check(HeatSourceNumber() >= 0, "Select a \"Heat-source\"");
  check(FuelNumber() >= 0, "Select a \"Fuel\"");
  check(ValFloat(zHeatFractionEC->text()) > 0, "Enter a \"Heat fraction\"");
  check(ValFloat(EfficiencyEC->text()) > 0, "Enter a \"Efficiency (%)\"");
  // isHidden reports the state set by HeatSourceCBChange even before the dialog is on screen,
  // where isVisible would be false; a ratio left in the hidden box is not checked.
  check(CHPHeatToPowerRatioEC->isHidden() || ValFloat(CHPHeatToPowerRatioEC->text()) > 0,
        "Enter a \"CHP heat to power ratio\"");
  const bool special = FuelNumber() == SpecialFuel;
  // The name is trimmed first, so one made of blanks counts as empty.
  check(!special || !SpecialFuelNameEC->text().trimmed().isEmpty(),
        "Enter a \"Special fuel name\"");
  check(!special || ValFloat(SpecialFuelEmissionFactorEC->text()) > 0,
        "Enter a \"Special fuel emission factor \"");
  return ok;
}

// Each result other than Rejected has to pass the checks; Cancel skips them. Returning without the
// base call is what keeps the dialog open.
void TCommunityHeatingHeatSourceDLG::done(int Result) {
  if (Result != QDialog::Rejected) {
    bool ok = false;
    // The flag starts false and is set by a finished FormCloseQuery, so the dialog also stays open
    // when Contain returns false.
    if (!Contain(QStringLiteral("CommunityHeatingHeatSourceDLG.FormCloseQuery"),
                 [&] { ok = FormCloseQuery(); }) ||
        !ok)
      return;
  }
  TfrmQelBase::done(Result);
}
