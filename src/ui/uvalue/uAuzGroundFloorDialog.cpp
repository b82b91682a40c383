/*
 * Edits the subfloor air film and ground resistances of a ground floor, each in the outward and
 * inward direction. FillFrom loads the stored choices and figures; a click on a radio button then
 * replaces all four figures with the presets of the current choices, which can still be edited.
 * Closing with OK goes through FormCloseQuery, and WriteTo copies the result to the construction
 * and rebuilds its air-film layer. The full values behind the rounded texts are kept in FFilled,
 * so that opening and accepting the dialog does not round stored data.
 */
#include "uAuzGroundFloorDialog.h"

#include "common.h"
#include "uConstruction.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uLayer.h"
#include "uPromptService.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Checks one button of an exclusive pair, or clears both when Button is null.
void CheckOnly(QButtonGroup *group, QAbstractButton *button) {
  // An exclusive group does not let its checked button be unchecked, so clearing both buttons
  // works only while exclusivity is off. It must be switched on again afterwards, or the user
  // could check both.
  group->setExclusive(false);
  for (QAbstractButton *b : group->buttons())
    b->setChecked(b == button);
  group->setExclusive(true);
}

} // namespace

TAuzGroundFloorDialog::TAuzGroundFloorDialog(QWidget *parent) : TfrmQelBase(parent) {
  setWindowTitle(QStringLiteral("Ground Floor Details"));
  auto *main = new QVBoxLayout(this);

  // Builds one titled box with two radio buttons. The pointers come in by reference, so the lambda
  // sets the dialog's own members, and each pair gets its own button group so that the choices
  // stay independent.
  auto pair = [this, main](const QString &caption, QGroupBox *&gb, QButtonGroup *&group,
                           QRadioButton *&first, const QString &firstText, const char *firstName,
                           QRadioButton *&second, const QString &secondText,
                           const char *secondName) {
    gb = new QGroupBox(caption, this);
    auto *l = new QVBoxLayout(gb);
    first = new QRadioButton(firstText, gb);
    first->setObjectName(QString::fromLatin1(firstName));
    second = new QRadioButton(secondText, gb);
    second->setObjectName(QString::fromLatin1(secondName));
    l->addWidget(first);
    l->addWidget(second);
    group = new QButtonGroup(this);
    group->addButton(first);
    group->addButton(second);
    main->addWidget(gb);
  };
  pair(QStringLiteral("Ventilation"), VentilationRG, FVentilationGroup, NonVentilatedRB,
       QStringLiteral("Non-ventilated"), "NonVentilatedRB", VentilatedRB,
       QStringLiteral("Ventilated"), "VentilatedRB");
  pair(QStringLiteral("Material facing the cavity"), CavityFacingRG, FFacingGroup, LowEmissivityRB,
       QStringLiteral("Low emissivity, reflective"), "LowEmissivityRB", HighEmissivityRB,
       QStringLiteral("High emissivity, non-reflective"), "HighEmissivityRB");

  auto *grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("Outward"), this), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Inward"), this), 0, 2);
  // Adds one line of the grid: caption, outward box, inward box. The boxes are returned through
  // the reference parameters into the members.
  auto row = [this, grid](int r, const QString &caption, QLineEdit *&out, const char *outName,
                          QLineEdit *&in, const char *inName) {
    grid->addWidget(new QLabel(caption, this), r, 0);
    out = new QLineEdit(this);
    out->setObjectName(QString::fromLatin1(outName));
    in = new QLineEdit(this);
    in->setObjectName(QString::fromLatin1(inName));
    out->setMaximumWidth(80);
    in->setMaximumWidth(80);
    grid->addWidget(out, r, 1);
    grid->addWidget(in, r, 2);
  };
  row(1, QStringLiteral("Subfloor air film resistance (m²K/W)"), OutwardSubfloorAirFilmEC,
      "OutwardSubfloorAirFilmEC", InwardSubfloorAirFilmEC, "InwardSubfloorAirFilmEC");
  row(2, QStringLiteral("Ground thermal resistance (m²K/W)"), OutwardGroundResistanceEC,
      "OutwardGroundResistanceEC", InwardGroundResistanceEC, "InwardGroundResistanceEC");
  main->addLayout(grid);

  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ConnectContained(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  ConnectContained(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  main->addWidget(buttons);

  // Connected to clicked, not toggled: clicked is sent for the user's action but not for
  // setChecked. FillFrom can therefore check buttons without the presets overwriting the stored
  // resistances.
  for (QRadioButton *b : {NonVentilatedRB, VentilatedRB, LowEmissivityRB, HighEmissivityRB})
    ConnectContained(b, &QRadioButton::clicked, this, [this] { VentilationOrFacingClick(); });
}

void TAuzGroundFloorDialog::FillNumber(QLineEdit *box, double value) {
  const QString text = Format("%0.3f", value);
  // Remembers the exact value next to the rounded text. Filling the same box again replaces its
  // earlier entry.
  FFilled.insert(box, {text, value});
  box->setText(text);
}

double TAuzGroundFloorDialog::BoxValue(const QLineEdit *box) const {
  const auto it = FFilled.constFind(box);
  // A stored 0.12345 is shown as "0.123"; while the box still reads "0.123" the result is 0.12345.
  // Once the user types "0.2", the texts differ and 0.2 is parsed from the box. Typing "0.123"
  // again brings back the full value.
  if (it != FFilled.cend() && it->first == box->text())
    return it->second;
  return ValFloat(box->text().trimmed());
}

void TAuzGroundFloorDialog::FillFrom(const TConstruction &c) {
  // A stored value that is neither of the two known ones leaves both buttons clear, and
  // FormCloseQuery then asks for a choice before OK is accepted.
  CheckOnly(FVentilationGroup, c.AuzVentedGroundFloor == id_NonVented ? NonVentilatedRB
                               : c.AuzVentedGroundFloor == id_Vented  ? VentilatedRB
                                                                      : nullptr);
  CheckOnly(FFacingGroup, c.AuzEmmGroundFloorCavity == id_LowEmmGroundFloorCavity ? LowEmissivityRB
                          : c.AuzEmmGroundFloorCavity == id_HighEmmGroundFloorCavity
                              ? HighEmissivityRB
                              : nullptr);
  FillNumber(OutwardSubfloorAirFilmEC, c.AuzOutwardSubfloorAirfilmResistance);
  FillNumber(InwardSubfloorAirFilmEC, c.AuzInwardSubfloorAirfilmResistance);
  FillNumber(OutwardGroundResistanceEC, c.AuzOutwardGroundResistance);
  FillNumber(InwardGroundResistanceEC, c.AuzIntwardGroundResistance);
}

void TAuzGroundFloorDialog::VentilationOrFacingClick() {
  // All four boxes are emptied first, so no figure of the previous choice remains where the code
  // below sets none. Figures typed by the user are replaced too.
  for (QLineEdit *e : {OutwardSubfloorAirFilmEC, InwardSubfloorAirFilmEC, OutwardGroundResistanceEC,
                       InwardGroundResistanceEC})
    e->clear();
  auto set = [](QLineEdit *e, double v) { e->setText(Format("%0.3f", v)); };
  // The facing material makes no difference for a ventilated subfloor: the film is 0.08 both ways
  // and the ground resistances are zero, so the method ends here.
  if (VentilatedRB->isChecked()) {
    set(OutwardSubfloorAirFilmEC, 0.08);
    set(InwardSubfloorAirFilmEC, 0.08);
    OutwardGroundResistanceEC->setText(QStringLiteral("0"));
    InwardGroundResistanceEC->setText(QStringLiteral("0"));
    return;
  }
  set(OutwardGroundResistanceEC, 0.58);
  set(InwardGroundResistanceEC, 0.56);
  // Reached when Ventilated is not checked, even if neither ventilation button is. Non-ventilated
  // with low emissivity gives films of 0.80 outward and 0.23 inward above ground values of 0.58
  // and 0.56; high emissivity gives 0.16 and 0.11. With no facing chosen, the film boxes stay
  // empty.
  if (LowEmissivityRB->isChecked()) {
    set(OutwardSubfloorAirFilmEC, 0.80);
    set(InwardSubfloorAirFilmEC, 0.23);
  } else if (HighEmissivityRB->isChecked()) {
    set(OutwardSubfloorAirFilmEC, 0.16);
    set(InwardSubfloorAirFilmEC, 0.11);
  }
}

// Stops at the first failed check, so the user sees one message at a time and the focus goes to
// the control concerned. The choices are checked before the figures because clicking a choice
// rewrites the figures.
bool TAuzGroundFloorDialog::FormCloseQuery() {
  auto refuse = [](const QString &text, QWidget *focus) {
    PromptInformation(text);
    if (focus)
      focus->setFocus();
    return false;
  };
  if (!NonVentilatedRB->isChecked() && !VentilatedRB->isChecked())
    return refuse(QStringLiteral("Select a Ventilation."), NonVentilatedRB);
  if (!LowEmissivityRB->isChecked() && !HighEmissivityRB->isChecked())
    return refuse(QStringLiteral("Select a Material facing the cavity."), LowEmissivityRB);
  // Zero is refused as well as a negative figure, for both film directions and whatever the
  // ventilation.
  if (BoxValue(OutwardSubfloorAirFilmEC) <= 0)
    return refuse(QStringLiteral("Enter an outward Subfloor air film resistance."),
                  OutwardSubfloorAirFilmEC);
  if (BoxValue(InwardSubfloorAirFilmEC) <= 0)
    return refuse(QStringLiteral("Enter an inward Subfloor air film resistance."),
                  InwardSubfloorAirFilmEC);
  // A ventilated subfloor has no ground resistance of its own.
  if (NonVentilatedRB->isChecked()) {
    // Checked only without ventilation, because the ventilated preset puts "0" in these two boxes
    // and would otherwise be refused.
    if (BoxValue(OutwardGroundResistanceEC) <= 0)
      return refuse(QStringLiteral("Enter an outward Ground thermal resistance."),
                    OutwardGroundResistanceEC);
    if (BoxValue(InwardGroundResistanceEC) <= 0)
      return refuse(QStringLiteral("Enter an inward Ground thermal resistance."),
                    InwardGroundResistanceEC);
  }
  return true;
}

void TAuzGroundFloorDialog::done(int r) {
  // Any result other than Accepted closes without checks. For OK, mayClose starts as false and
  // changes only when FormCloseQuery returns true, so a check that does not run to its end leaves
  // the dialog open.
  bool mayClose = r != QDialog::Accepted;
  if (!mayClose)
    Contain(QStringLiteral("FormCloseQuery"), [&] { mayClose = FormCloseQuery(); });
  if (mayClose)
    QDialog::done(r);
}

void TAuzGroundFloorDialog::WriteTo(TConstruction &c) const {
  // The four resistances are stored first because the film layer and the surface resistances below
  // are built from these fields, not from the boxes.
  c.AuzOutwardSubfloorAirfilmResistance = BoxValue(OutwardSubfloorAirFilmEC);
  c.AuzInwardSubfloorAirfilmResistance = BoxValue(InwardSubfloorAirFilmEC);
  c.AuzOutwardGroundResistance = BoxValue(OutwardGroundResistanceEC);
  c.AuzIntwardGroundResistance = BoxValue(InwardGroundResistanceEC);
  c.AuzVentedGroundFloor = NonVentilatedRB->isChecked() ? id_NonVented
                           : VentilatedRB->isChecked()  ? id_Vented
                                                        : id_UndefinedVented;
  c.AuzEmmGroundFloorCavity = LowEmissivityRB->isChecked()    ? id_LowEmmGroundFloorCavity
                              : HighEmissivityRB->isChecked() ? id_HighEmmGroundFloorCavity
                                                              : id_UndefinedAuzEmmGroundFloorCavity;

  // The old film must go before LayerCount is read below; otherwise the position would count it
  // and the construction would hold two films.
  c.ClearAuzSubFloorAirFilm();
  TLayerParams p;
  p.NewName = QStringLiteral("Subfloor Air Film");
  p.NewLayerType = id_AuzSubfloorAirFilm;
  p.NewMoistSens = 1;
  p.NewBridgeThicknessFlag = id_BridgeThicknessFollowsMaterial;
  auto film = std::make_unique<TLayer>(p);
  // Resistances in both directions, as an Australian product has them.
  film->TLayer_AustralianProductCB = true;
  film->TLayer_OutwardThermalResistance = c.AuzOutwardSubfloorAirfilmResistance;
  film->TLayer_InwardThermalResistance = c.AuzInwardSubfloorAirfilmResistance;
  // The film goes in at the position of the last layer, the ground: with 4 layers left the index
  // is 3. The max keeps the index at 0 when there are no layers. Ownership of the film passes to
  // the construction.
  c.AddLayer(std::max(c.LayerCount() - 1, 0), false, std::move(film));
  c.SetSurfRes(c.AuzOutwardGroundResistance, -1, c.AuzIntwardGroundResistance, -1);
}
