/*
 * Drives the environmental conditions dialog, and the two dialogs that manage pre-sets, through
 * their own widgets, then checks what lands in the TConstruction, the grid, the user's pre-set
 * file and the prompts. The fixture fills the global pre-set list with known lines, swaps in its
 * own CurrentProject and keeps one wall, FCon, for the dialog to edit. A typical test prepares
 * FCon, opens the dialog on it without blocking, changes widgets, and closes with done() or
 * reject(). Order matters: the construction must be ready before the dialog is shown, and a
 * WhenModal handler must be set up before the call that opens a modal dialog.
 */
#include "TestSupport.h"
#include "UvalueDialogTestHelpers.h"
#include "common.h"
#include "uCalculateUvalue.h"
#include "uConstruction.h"
#include "uDelphiFormat.h"
#include "uEditEnvironmentalConditionsDlg.h"
#include "uEnvironmentalConditions.h"
#include "uUvalueAndSAPProject.h"
#include "uVapourPressure.h"
#include "uframeSAP10Uvalue.h"
#include "uzEnvironmentalDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

using uidlgtest::DialogTest;
using uidlgtest::WhenModal;

namespace {

// A UK site, month-by-month pairs (°C, %).
const double kManchesterT[12] = {4.3, 4.4, 6.3, 8.4, 11.6, 14.3, 16.2, 15.9, 13.6, 10.4, 6.8, 4.8};
const double kManchesterRH[12] = {87, 85, 82, 78, 76, 77, 78, 80, 83, 86, 88, 88};
// A continental site, held as twelve temperatures then twelve humidities.
const double kWarsawT[12] = {-1.9, -0.8, 3.1, 9.1, 14.5, 17.4, 19.6, 18.9, 13.9, 8.6, 3.4, -0.6};
const double kWarsawRH[12] = {86, 83, 77, 70, 69, 71, 71, 72, 79, 84, 88, 88};

// Writes the interleaved form: kind|origin|name, twelve temperature|humidity pairs, then
// region|climate, 29 fields in all. Manchester starts "1|0|Manchester|4.3|87.0|4.4|85.0|". Kind
// "1" is an outside condition and "0" an inside one. Origin "1" marks a line as the user's own,
// and such lines are the ones the managing dialog lists.
QString PairsLine(const QString &kind, const QString &name, const double *t, const double *rh,
                  int region, int climate, const QString &origin = "0") {
  QStringList f{kind, origin, name};
  for (int m = 0; m < 12; ++m)
    f << QString::number(t[m], 'f', 1) << QString::number(rh[m], 'f', 1);
  f << QString::number(region) << QString::number(climate);
  return f.join('|');
}

// Repeats one temperature and humidity for the twelve months, so an expected grid value is the
// same in any row. The local arrays can be passed on because PairsLine turns them into text before
// it returns.
QString ConstantLine(const QString &kind, const QString &name, double t, double rh, int region,
                     int climate) {
  double ts[12], rhs[12];
  for (int m = 0; m < 12; ++m)
    ts[m] = t, rhs[m] = rh;
  return PairsLine(kind, name, ts, rhs, region, climate);
}

// Writes the second line form, in which the twelve temperatures come before the twelve humidities.
// The "~" in front of the name marks this form and is not part of the name: the dialog lists this
// entry as plain "Warsaw".
QString BlocksLine(const QString &name, const double *t, const double *rh, int region,
                   int climate) {
  QStringList f{"1", "0", "~" + name};
  for (int m = 0; m < 12; ++m)
    f << QString::number(t[m], 'f', 1);
  for (int m = 0; m < 12; ++m)
    f << QString::number(rh[m], 'f', 1);
  f << QString::number(region) << QString::number(climate);
  return f.join('|');
}

// Sets the fields in which the test layers differ, resistance and vapour resistance, and gives the
// others one common value, so that differences in condensation come from those two figures.
TLayerParams Vapour(const QString &name, double resistance, double vpRes) {
  TLayerParams p;
  p.NewName = name;
  p.NewLayerType = id_Normal;
  p.NewResistance = resistance;
  p.NewVpResT = vpRes;
  p.NewMoistSens = 3;
  p.NewBridgeThicknessFlag = id_BridgeThicknessFollowsMaterial;
  return p;
}

// Tight cladding outside, insulation and plaster inside: condenses behind the cladding.
void BuildWall(TConstruction &c) {
  // Surface resistances go in before the layers. The insertion position is worked out again for
  // each layer, because every insertion makes the construction longer.
  c.SetSurfRes(0.13, 0.04, 0, 0);
  for (const TLayerParams &p :
       {Vapour("Cladding", 0.1, 50), Vapour("Insulation", 2.5, 1), Vapour("Plaster", 0.05, 1)})
    c.AddLayer(c.LayerCount() - 1, false, new TLayer(p), true);
}

// Every environmental condition of a construction, as texts to compare.
QStringList Conditions(const TConstruction &c) {
  QStringList s;
  // Seventeen significant digits identify a double exactly, so two equal lists mean the numbers
  // are unchanged to the last bit, not just equal when rounded for display.
  for (double v :
       {c.InternalWntTemp, c.ExternalWntTemp, c.InternalWntRH, c.ExternalWntRH, c.InternalWntPress,
        c.ExternalWntPress, c.InternalSumTemp, c.ExternalSumTemp, c.InternalSumRH, c.ExternalSumRH,
        c.InternalSumPress, c.ExternalSumPress, c.BuildUpPeriod, c.ISOInternalTemperature})
    s << QString::number(v, 'g', 17);
  for (double v : c.ExtConditions)
    s << QString::number(v, 'g', 17);
  for (double v : c.IntConditions)
    s << QString::number(v, 'g', 17);
  // The texts, codes and flags belong in the snapshot too: a cancelled dialog that kept its
  // numbers but switched the method or the climate would otherwise pass. A condition added to
  // TConstruction needs adding here as well.
  s << c.BuildingUseStr << c.NewBuildingUse << c.NewBuildingLocation << c.InternalConditionsStr
    << QString::number(c.RiskLevel) << QString::number(c.EnvironmentalClimat)
    << QString::number(c.EnvironmentalOccupancy) << QString::number(c.UseInternalDesignData)
    << QString::number(c.CalcIntBasedOnExt) << QString::number(c.Use2003CondensationMethod());
  return s;
}

// Rows are months from 0 for January. Columns are 0 inside temperature, 1 inside humidity, 2
// outside temperature and 3 outside humidity. A cell that has no item reads as an empty string, so
// a comparison fails rather than crashing.
QString Cell(const TzEnvironmentalDlg &dlg, int month, int column) {
  const QTableWidgetItem *item = dlg.ConditionsSG->item(month, column);
  return item ? item->text() : QString();
}

// Selects by index so that the box's change signal runs as it would for a user. Qt sends no index
// change when the entry is already current, so choosing the same text twice does nothing the
// second time. A failed ASSERT leaves just this helper; the calling test carries on.
void Choose(QComboBox *box, const QString &text) {
  const int i = box->findText(text);
  ASSERT_GE(i, 0) << text.toStdString();
  box->setCurrentIndex(i);
}

QStringList Items(const QComboBox *box) {
  QStringList out;
  for (int i = 0; i < box->count(); ++i)
    out << box->itemText(i);
  return out;
}

QStringList Items(const QListWidget *list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i)
    out << list->item(i)->text();
  return out;
}

// Holds the state shared by the tests: the project behind CurrentProject and the wall under edit.
// Both are built afresh for each test, so a test may change them freely.
class EnvironmentalDialog : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    EnvironmentalConditionsList.Clear();
    // The entries cover both line forms, both kinds, three regions (0, 1 and 6) and both climates
    // (0 and 1). "Cold coast" and "Dry desert" are extremes that push a derived humidity past its
    // limits. They are added out of alphabetical order, which lets the list tests notice sorting.
    for (const QString &l :
         {PairsLine("1", "Manchester", kManchesterT, kManchesterRH, 0, 0),
          BlocksLine("Warsaw", kWarsawT, kWarsawRH, 6, 1),
          ConstantLine("1", "Cold coast", 0, 95, 0, 0),
          ConstantLine("1", "Dry desert", 30, 0, 0, 0), ConstantLine("1", "Dublin", 5.5, 88, 1, 0),
          ConstantLine("0", "Living room", 20, 60, 0, 0),
          ConstantLine("0", "Pool hall", 28, 70, 1, 0)})
      EnvironmentalConditionsList.Add(l);
    FProject = std::make_unique<TUvalueAndSAPProject>();
    // The earlier global pointer is kept so that TearDown can put it back; later tests in the same
    // program may rely on it.
    FPreviousProject = CurrentProject;
    CurrentProject = FProject.get();
    FCon = std::make_unique<TConstruction>("Wall 1", "Rendered timber frame");
    BuildWall(*FCon);
    FCon->SetUse2003CondensationMethod(false);
  }
  void TearDown() override {
    // The shared dialogs would carry their state into the next test.
    delete &TEditEnvironmentalConditionsDlg::Shared();
    delete &TEditEnvironmentalConditionDlg::Shared();
    // CurrentProject is restored before FProject is destroyed, so the global never points at a
    // deleted project.
    CurrentProject = FPreviousProject;
    FProject.reset();
    FCon.reset();
    EnvironmentalConditionsList.Clear();
    DialogTest::TearDown();
  }
  // A monthly construction whose inside is derived from the outside in a maritime climate.
  TConstruction &Monthly(int humidityClass = 0) {
    // Call this before Open, as the dialog takes its starting state from the construction. The
    // flags choose the monthly method with a derived inside.
    FCon->SetUse2003CondensationMethod(true);
    FCon->UseInternalDesignData = false;
    FCon->CalcIntBasedOnExt = true;
    FCon->EnvironmentalClimat = 0;
    // Classes count from 1 while the name array counts from 0, so class 2 takes element 1. Class 0
    // stands for no class chosen and stores an empty text.
    FCon->NewBuildingUse =
        humidityClass > 0 ? InternalHumidityClassNames[humidityClass - 1] : QString();
    return *FCon;
  }
  void Open(TzEnvironmentalDlg &dlg) {
    // The construction has to be assigned before show(), since the dialog loads its controls from
    // it. show() returns at once, unlike exec(), which lets the test go on working the widgets.
    dlg.Construction = FCon.get();
    dlg.show();
    // Prompts raised while the dialog was loading are dropped, so a test sees just those caused by
    // its own actions.
    FPrompts.Clear();
  }

  std::unique_ptr<TUvalueAndSAPProject> FProject;
  TUvalueAndSAPProject *FPreviousProject = nullptr;
  std::unique_ptr<TConstruction> FCon;
};

} // namespace

// ---- Risk levels and derived humidities ----

TEST_F(EnvironmentalDialog, RiskLevelsMakeTheOutsideColderAndDamper) {
  Monthly(2);
  TzEnvironmentalDlg dlg;
  Open(dlg);
  Choose(dlg.NewBuildingLocationCB, "Manchester");
  const struct {
    const char *level;
    double dt, drh;
  } cases[] = {{"1 in 5 years", -1, 2},
               {"1 in 10 years", -1, 4},
               {"1 in 20 years", -2, 4},
               {"Average", 0, 0},
               {"1 in 50 years", -4, 6}};
  // The location stays selected while the level changes. "Average" follows a level that took 2 °C
  // off, and must show 4.3 again for January: the offsets are applied to the pre-set's own figures
  // and do not add up from level to level.
  for (const auto &c : cases) {
    Choose(dlg.RiskLevelCB, c.level);
    for (int m = 0; m < 12; ++m) {
      EXPECT_EQ(Cell(dlg, m, 2), Format("%0.1f", kManchesterT[m] + c.dt)) << c.level << " " << m;
      EXPECT_EQ(Cell(dlg, m, 3), Format("%0.1f", kManchesterRH[m] + c.drh)) << c.level << " " << m;
    }
  }
  // Accepting can be refused by the checks behind OK, and then the dialog stays open. Testing
  // isVisible() first gives the prompt text as the reason, instead of a string of mismatched
  // values below.
  dlg.done(QDialog::Accepted);
  ASSERT_FALSE(dlg.isVisible()) << FPrompts.Texts().join(';').toStdString();
  EXPECT_EQ(FCon->RiskLevel, 4);
  EXPECT_EQ(FCon->NewBuildingLocation, "Manchester");
  // The last level chosen was "1 in 50 years", so January is 4.3 - 4 = 0.3 °C and 87 + 6 = 93 %,
  // and December is 4.8 - 4 = 0.8 °C. The array holds the temperatures at 0 to 11 and the
  // humidities at 12 to 23.
  EXPECT_NEAR(FCon->ExtConditions[0], 0.3, 1e-9);
  EXPECT_NEAR(FCon->ExtConditions[12], 93, 1e-9);
  EXPECT_NEAR(FCon->ExtConditions[11], 0.8, 1e-9);
}

// Checks that a derived humidity is held within 1.0 to 99.0, both in the grid and in the stored
// value. An extreme result is limited silently, so OK must go through without a prompt.
TEST_F(EnvironmentalDialog, HumidityClassDerivationClampsTheInsideHumidity) {
  const struct {
    const char *location;
    int humidityClass;
    const char *ti;
    const char *janRH;
  } cases[] = {
      {"Manchester", 4, "20", "68.1"}, // 4.3 °C, 87 %: 0.78 kPa excess
      {"Cold coast", 5, "15", "99.0"}, // 113 % stored as 99.0
      {"Dry desert", 1, "60", "1.0"},  // 0.5 % stored as 1.0
  };
  for (const auto &c : cases) {
    // Each case starts from a new wall, so no value is left over from the case before. The
    // previous dialog was destroyed at the end of its loop pass, so it no longer points to the
    // wall being replaced.
    FCon = std::make_unique<TConstruction>("Wall 1", "");
    BuildWall(*FCon);
    Monthly(c.humidityClass);
    TzEnvironmentalDlg dlg;
    Open(dlg);
    ASSERT_TRUE(dlg.NewBuildingUseCB->isVisibleTo(&dlg));
    // Changing the temperature and changing the location each derive the inside again. The
    // expected figures are those after the second change, when both inputs are in place.
    dlg.ISOInternalTemperatureEC->setText(c.ti);
    Choose(dlg.NewBuildingLocationCB, c.location);
    EXPECT_EQ(Cell(dlg, 0, 0), Format("%0.1f", ValFloat(c.ti))) << c.location;
    EXPECT_EQ(Cell(dlg, 0, 1), c.janRH) << c.location;
    dlg.done(QDialog::Accepted);
    ASSERT_FALSE(dlg.isVisible()) << FPrompts.Texts().join(';').toStdString();
    EXPECT_EQ(Format("%0.1f", FCon->IntConditions[12]), c.janRH) << c.location;
    EXPECT_EQ(FCon->IntConditions[0], ValFloat(c.ti));
    EXPECT_EQ(FCon->NewBuildingUse, InternalHumidityClassNames[c.humidityClass - 1]);
    EXPECT_TRUE(FPrompts.Texts().isEmpty()) << FPrompts.Texts().join(';').toStdString();
  }
}

TEST_F(EnvironmentalDialog, DerivingWithoutAHumidityClassAsksForOne) {
  Monthly(0);
  TzEnvironmentalDlg dlg;
  Open(dlg);
  dlg.ISOInternalTemperatureEC->setText("21");
  // With the class missing, the edit raises one prompt and leaves the inside columns at zero, so
  // no half-derived figures appear in the grid.
  EXPECT_EQ(FPrompts.Texts(), QStringList{"Select an \"Internal humidity class\""});
  EXPECT_EQ(Cell(dlg, 0, 0), "0.0"); // nothing derived
  // Choosing the class derives at once.
  FPrompts.Clear();
  Choose(dlg.NewBuildingUseCB, InternalHumidityClassNames[2]);
  EXPECT_EQ(Cell(dlg, 0, 0), "21.0");
  EXPECT_TRUE(FPrompts.Texts().isEmpty());
}

TEST_F(EnvironmentalDialog, ContinentalClimateDerivesFromOccupancy) {
  // The region filters the location list when the dialog is shown, so it must be set before Open.
  // With Europe, Warsaw is the sole entry.
  FCon->ConstructionProjectRegion = id_Europe_UvalueRegion;
  Monthly(3);
  TzEnvironmentalDlg dlg;
  Open(dlg);
  ASSERT_EQ(Items(dlg.NewBuildingLocationCB), QStringList{"Warsaw"});
  // Monthly() stored the maritime climate, 0, while Warsaw's line carries climate 1. Picking the
  // location must therefore switch the radio button and replace the humidity class and temperature
  // controls with the occupancy group.
  Choose(dlg.NewBuildingLocationCB, "Warsaw");
  // The location's climate takes over the controls.
  EXPECT_TRUE(dlg.ContinentalRB->isChecked());
  EXPECT_TRUE(dlg.OccupancyGB->isVisibleTo(&dlg));
  EXPECT_FALSE(dlg.NewBuildingUseCB->isVisibleTo(&dlg));
  EXPECT_FALSE(dlg.ISOInternalTemperatureEC->isVisibleTo(&dlg));
  EXPECT_EQ(Cell(dlg, 0, 2), "-1.9");
  EXPECT_EQ(Cell(dlg, 0, 3), "86.0");
  // Normal occupancy adds one percentage point of humidity per degree: -1.9 °C is 8.1 above -10,
  // giving 35 + 8.1 = 43.1 %, and 19.6 °C gives 35 + 29.6 = 64.6 %. High occupancy lies 5 points
  // above, at 48.1 % and 69.6 %.
  const struct {
    QRadioButton *button;
    const char *janT, *janRH, *julT, *julRH;
  } cases[] = {
      {dlg.OccupancyHighRB, "20.0", "48.1", "24.8", "69.6"},   // -1.9 °C and 19.6 °C outside
      {dlg.OccupancyNormalRB, "20.0", "43.1", "24.8", "64.6"}, // 35 % to 65 % over -10..20 °C
  };
  for (const auto &c : cases) {
    c.button->click();
    EXPECT_EQ(Cell(dlg, 0, 0), c.janT);
    EXPECT_EQ(Cell(dlg, 0, 1), c.janRH);
    EXPECT_EQ(Cell(dlg, 6, 0), c.julT);
    EXPECT_EQ(Cell(dlg, 6, 1), c.julRH);
  }
  dlg.done(QDialog::Accepted);
  ASSERT_FALSE(dlg.isVisible());
  // The loop ended on normal occupancy, so code 0 and its January humidity of 43.1 % are what OK
  // must store, not the high occupancy values shown before.
  EXPECT_EQ(FCon->EnvironmentalClimat, 1);
  EXPECT_EQ(FCon->EnvironmentalOccupancy, 0);
  EXPECT_NEAR(FCon->IntConditions[12], 43.1, 1e-9);
}

TEST_F(EnvironmentalDialog, DesignDataFillsTheInsideAndKeepsTypedValues) {
  FCon->SetUse2003CondensationMethod(true);
  FCon->UseInternalDesignData = true;
  FCon->CalcIntBasedOnExt = false;
  TzEnvironmentalDlg dlg;
  Open(dlg);
  // isVisibleTo(&dlg) asks whether the control would show within the dialog, so it follows the
  // control's own hidden state and that of its parents below the dialog.
  EXPECT_TRUE(dlg.InternalConditionsCB->isVisibleTo(&dlg));
  EXPECT_TRUE(dlg.ShowAllZonesCB->isVisibleTo(&dlg));
  EXPECT_FALSE(dlg.ClimateGB->isVisibleTo(&dlg));
  EXPECT_FALSE(dlg.OccupancyGB->isVisibleTo(&dlg));
  EXPECT_FALSE(dlg.NewBuildingUseCB->isVisibleTo(&dlg));
  EXPECT_EQ(Items(dlg.InternalConditionsCB), QStringList{"Living room"});
  Choose(dlg.InternalConditionsCB, "Living room");
  EXPECT_EQ(Cell(dlg, 0, 0), "20.0");
  EXPECT_EQ(Cell(dlg, 11, 1), "60.0");
  // A value typed into the grid survives choosing the other side's pre-set.
  dlg.ConditionsSG->item(0, 1)->setText("62.5");
  Choose(dlg.NewBuildingLocationCB, "Manchester");
  EXPECT_EQ(Cell(dlg, 0, 1), "62.5");
  EXPECT_EQ(Cell(dlg, 0, 2), "4.3");
  // Back to deriving: the design pre-sets go, the climate's controls come.
  dlg.CalcIntBasedOnExtRB->click();
  EXPECT_FALSE(dlg.UseInternalDesignDataRB->isChecked());
  EXPECT_FALSE(dlg.InternalConditionsCB->isVisibleTo(&dlg));
  EXPECT_TRUE(dlg.ClimateGB->isVisibleTo(&dlg));
  EXPECT_TRUE(dlg.NewBuildingUseCB->isVisibleTo(&dlg));
}

// ---- The conditions reach the calculation ----

TEST_F(EnvironmentalDialog, BothMethodsReachTheCondensationCalculation) {
  // Each case reaches the same conditions by two routes: through the dialog's widgets, and by
  // writing the fields of a second wall directly. Equal results show that the dialog stored what
  // the calculation reads.
  struct Case {
    bool monthly;
    std::function<void(TzEnvironmentalDlg &)> edit;
    std::function<void(TConstruction &)> twin; // the same conditions set on the model
  };
  const Case cases[] = {
      {false,
       [](TzEnvironmentalDlg &d) {
         d.IntWinterTempEC->setText("22");
         d.IntWinterRHEC->setText("70");
         d.ExtWinterTempEC->setText("-2");
         d.ExtWinterRHEC->setText("92");
         d.BuildUpPeriodEC->setText("90");
       },
       [](TConstruction &t) {
         t.InternalWntTemp = 22, t.InternalWntRH = 70;
         t.ExternalWntTemp = -2, t.ExternalWntRH = 92;
         t.BuildUpPeriod = 90;
       }},
      {true,
       [](TzEnvironmentalDlg &d) {
         d.UseInternalDesignDataRB->click();
         Choose(d.InternalConditionsCB, "Living room");
         // The risk level is chosen while no location is selected yet, so the location that
         // follows must be filled in with the level already applied: January becomes 4.3 - 2 = 2.3
         // °C and 87 + 4 = 91 %.
         Choose(d.RiskLevelCB, "1 in 20 years");
         Choose(d.NewBuildingLocationCB, "Manchester");
       },
       [](TConstruction &t) {
         t.SetUse2003CondensationMethod(true);
         for (int m = 0; m < 12; ++m) {
           t.ExtConditions[m] = kManchesterT[m] - 2;
           t.ExtConditions[12 + m] = kManchesterRH[m] + 4;
           t.IntConditions[m] = 20;
           t.IntConditions[12 + m] = 60;
         }
       }},
  };
  for (const Case &c : cases) {
    FCon = std::make_unique<TConstruction>("Wall 1", "");
    BuildWall(*FCon);
    FCon->SetUse2003CondensationMethod(c.monthly);
    FCon->UseInternalDesignData = false;
    // Calculates once with the wall's starting conditions, to have a figure that the dialog's edit
    // must move away from.
    CalculateUvalue(*FCon, false);
    const double before = FCon->Layer(1)->GetWinterBuildupBelow();

    TzEnvironmentalDlg dlg;
    Open(dlg);
    c.edit(dlg);
    dlg.done(QDialog::Accepted);
    ASSERT_FALSE(dlg.isVisible()) << FPrompts.Texts().join(';').toStdString();
    CalculateUvalue(*FCon, false);

    TConstruction twin("Wall 1", "");
    BuildWall(twin);
    // The twin starts on the two-season method; the monthly case switches it over in its own
    // function. Conditions that neither route sets keep their starting values on both walls, so
    // they must survive a pass through the dialog unchanged.
    twin.SetUse2003CondensationMethod(false);
    c.twin(twin);
    CalculateUvalue(twin, false);
    const TLayer &got = *FCon->Layer(1), &want = *twin.Layer(1);
    // These two checks guard the comparisons below. Without condensation both walls would agree at
    // zero, and without a change from the first result a dialog that stored nothing might go
    // unnoticed.
    EXPECT_GT(want.GetWinterBuildupBelow(), 0) << c.monthly; // the case condenses
    EXPECT_NE(got.GetWinterBuildupBelow(), before) << c.monthly;
    EXPECT_NEAR(got.GetWinterBuildupBelow(), want.GetWinterBuildupBelow(), 1e-9) << c.monthly;
    EXPECT_NEAR(got.InterfaceTempBelow, want.InterfaceTempBelow, 1e-9) << c.monthly;
    EXPECT_NEAR(got.VPBelow, want.VPBelow, 1e-9) << c.monthly;
    EXPECT_NEAR(FCon->OverallPeakCumlative, twin.OverallPeakCumlative, 1e-9) << c.monthly;
    EXPECT_EQ(FCon->ColdestMonth, twin.ColdestMonth) << c.monthly;
    for (int m = 0; m < 12; ++m)
      EXPECT_NEAR(got.CumlativeBuildup[m], want.CumlativeBuildup[m], 1e-9) << c.monthly << m;
  }
}

TEST_F(EnvironmentalDialog, OkWritesTheTwoSeasonBoxesAndTheirPressures) {
  TzEnvironmentalDlg dlg;
  Open(dlg);
  // Picking a use from the list fills both seasons at once, here with 25 °C and 70 %.
  Choose(dlg.BuildingUseCB, "Swimming pool hall");
  EXPECT_EQ(dlg.IntSummerTempEC->text(), "25.0");
  EXPECT_EQ(dlg.IntWinterTempEC->text(), "25.0");
  EXPECT_EQ(dlg.IntSummerRHEC->text(), "70.0");
  EXPECT_EQ(dlg.IntWinterRHEC->text(), "70.0");
  // A use that is not in the list changes nothing.
  dlg.BuildingUseCB->setEditText("Greenhouse");
  EXPECT_EQ(dlg.IntWinterTempEC->text(), "25.0");
  // Moves the box away from 18 first, so the expected 18.0 can only come from the button. The
  // button resets the outside boxes and the build-up period; the inside values from the building
  // use stay, as the stored 25 °C shows.
  dlg.ExtSummerTempEC->setText("30");
  dlg.Button1->click();
  EXPECT_EQ(dlg.ExtSummerTempEC->text(), "18.0");
  EXPECT_EQ(dlg.ExtSummerRHEC->text(), "65.0");
  EXPECT_EQ(dlg.ExtWinterTempEC->text(), "5.0");
  EXPECT_EQ(dlg.ExtWinterRHEC->text(), "95.0");
  EXPECT_EQ(dlg.BuildUpPeriodEC->text(), "60.0");
  dlg.ExtWinterTempEC->setText("-3 C"); // read leniently
  dlg.done(QDialog::Accepted);
  ASSERT_FALSE(dlg.isVisible());
  EXPECT_EQ(FCon->BuildingUseStr, "Greenhouse");
  EXPECT_EQ(FCon->InternalWntTemp, 25);
  EXPECT_EQ(FCon->InternalSumRH, 70);
  EXPECT_EQ(FCon->ExternalWntTemp, -3);
  // OK stores a vapour pressure beside each temperature and humidity: saturation pressure at that
  // temperature times the humidity as a fraction, so 95 % outside in winter becomes 0.95. Code
  // that changes a temperature or humidity in these fields must keep the pressure in step.
  EXPECT_NEAR(FCon->ExternalWntPress, SaturationVapourPressure(-3) * 0.95, 1e-12);
  EXPECT_NEAR(FCon->InternalSumPress, SaturationVapourPressure(25) * 0.70, 1e-12);
  EXPECT_NEAR(FCon->ExternalSumPress, SaturationVapourPressure(18) * 0.65, 1e-12);
  EXPECT_NEAR(FCon->InternalWntPress, SaturationVapourPressure(25) * 0.70, 1e-12);
}

TEST_F(EnvironmentalDialog, BuildingUseCompletesWhatIsTyped) {
  // The completed part stays selected, so the next key replaces it. Typing "sc" shows "School"
  // with "hool" selected; an "x" then overwrites "hool" and leaves "Scx", whose capital S comes
  // from the earlier completion.
  const struct {
    const char *keys;
    const char *text;
    const char *selected;
  } cases[] = {
      {"sc", "School", "hool"},
      {"SW", "Swimming pool hall", "imming pool hall"},
      {"bs5", "BS5", ""}, // only letters complete; what was completed keeps the use's spelling
      {"scx", "Scx", ""},
  };
  TzEnvironmentalDlg dlg;
  Open(dlg);
  for (const auto &c : cases) {
    dlg.BuildingUseCB->setEditText(QString());
    QTest::keyClicks(dlg.BuildingUseCB->lineEdit(), c.keys);
    EXPECT_EQ(dlg.BuildingUseCB->currentText(), c.text) << c.keys;
    EXPECT_EQ(dlg.BuildingUseCB->lineEdit()->selectedText(), c.selected) << c.keys;
  }
  // The completed use sets its conditions.
  dlg.BuildingUseCB->setEditText(QString());
  QTest::keyClicks(dlg.BuildingUseCB->lineEdit(), "sc");
  EXPECT_EQ(dlg.IntWinterTempEC->text(), "20.0");
  EXPECT_EQ(dlg.IntWinterRHEC->text(), "50.0");
}

// ---- Cancel and the checks of OK ----

TEST_F(EnvironmentalDialog, CancelLeavesEveryConditionAsItWas) {
  Monthly(2);
  FCon->InternalSumTemp = 21.5;
  FCon->NewBuildingLocation = "Dublin";
  FCon->RiskLevel = 1;
  for (int m = 0; m < 12; ++m)
    FCon->ExtConditions[m] = 7, FCon->IntConditions[12 + m] = 55;
  // The snapshot is taken before the dialog opens, so it would also catch a dialog that writes to
  // the construction while loading. The stored 7 °C and 55 % match none of the pre-sets used here,
  // which makes an overwritten value stand out.
  const QStringList before = Conditions(*FCon);
  TzEnvironmentalDlg dlg;
  Open(dlg);
  dlg.IntSummerTempEC->setText("30");
  dlg.ExtWinterRHEC->setText("50");
  dlg.BuildUpPeriodEC->setText("10");
  dlg.BuildingUseCB->setEditText("Offices");
  Choose(dlg.NewBuildingUseCB, InternalHumidityClassNames[4]);
  dlg.ISOInternalTemperatureEC->setText("18");
  Choose(dlg.NewBuildingLocationCB, "Manchester");
  Choose(dlg.RiskLevelCB, "1 in 50 years");
  dlg.ContinentalRB->click();
  dlg.OccupancyHighRB->click();
  dlg.UseInternalDesignDataRB->click();
  Choose(dlg.InternalConditionsCB, "Living room");
  dlg.ConditionsSG->item(3, 2)->setText("12");
  dlg.Use2003CondensationMethodCB->click();
  ASSERT_NE(Cell(dlg, 0, 2), "7.0"); // the grid did change
  // By now nearly every kind of control has been changed, including the method itself. Cancel must
  // leave the construction alone and must not ask or warn about anything.
  dlg.reject();
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(Conditions(*FCon), before);
  EXPECT_TRUE(FPrompts.Texts().isEmpty()) << FPrompts.Texts().join(';').toStdString();
}

TEST_F(EnvironmentalDialog, OkRefusesWhatTheCalculationCannotUse) {
  // A null message means OK must accept. Climate codes such as 5 and occupancy codes such as 7 or
  // 9 match no radio button, which is how a case opens with nothing selected in that group.
  struct Case {
    const char *what;
    bool monthly;
    bool designData;
    int climate, occupancy;
    const char *rhBox; // two-season humidity typed, or null
    const char *message;
  };
  // The checks depend on the method. Two seasons need valid humidities, with 0 and 100 both
  // refused. The monthly method needs a climate even with design data; when deriving, a maritime
  // climate also needs a humidity class and a continental one an occupancy. Design data needs
  // neither, so occupancy 9 passes.
  const Case cases[] = {
      {"humidity 100", false, false, 0, 0, "100",
       "%RHs should be greater than 0% and less than 100%."},
      {"humidity 0", false, false, 0, 0, "0", "%RHs should be greater than 0% and less than 100%."},
      {"humidity not a number", false, false, 0, 0, "damp",
       "%RHs should be greater than 0% and less than 100%."},
      {"two seasons need no climate", false, false, 5, 5, "99.9", nullptr},
      {"no climate", true, false, 5, 0, nullptr, "Select a \"Climate\""},
      {"no climate with design data", true, true, 5, 0, nullptr, "Select a \"Climate\""},
      {"no humidity class", true, false, 0, 0, nullptr, "Select a \"Internal humidity class\""},
      {"no occupancy", true, false, 1, 7, nullptr, "Select an \"Occupancy\""},
      {"occupancy chosen", true, false, 1, 1, nullptr, nullptr},
      {"design data", true, true, 0, 9, nullptr, nullptr},
  };
  for (const Case &c : cases) {
    FCon = std::make_unique<TConstruction>("Wall 1", "");
    BuildWall(*FCon);
    FCon->SetUse2003CondensationMethod(c.monthly);
    FCon->UseInternalDesignData = c.designData;
    FCon->CalcIntBasedOnExt = !c.designData;
    FCon->EnvironmentalClimat = c.climate;
    FCon->EnvironmentalOccupancy = c.occupancy;
    // A known stored value: if a refused OK had already written part of its input, this 60 would
    // have become the typed humidity.
    FCon->InternalWntRH = 60;
    TzEnvironmentalDlg dlg;
    Open(dlg);
    if (c.rhBox)
      dlg.IntWinterRHEC->setText(c.rhBox);
    dlg.done(QDialog::Accepted);
    EXPECT_EQ(dlg.isVisible(), c.message != nullptr) << c.what;
    EXPECT_EQ(FPrompts.Texts(), c.message ? QStringList{c.message} : QStringList()) << c.what;
    if (c.message) {
      EXPECT_EQ(FCon->InternalWntRH, 60) << c.what; // nothing written while refused
      // The refusal's prompt is cleared first, so that the check after reject() sees only what
      // Cancel itself might raise.
      FPrompts.Clear();
      dlg.reject(); // Cancel is never checked
      EXPECT_FALSE(dlg.isVisible()) << c.what;
      EXPECT_TRUE(FPrompts.Texts().isEmpty()) << c.what;
    } else {
      // A group with no button checked keeps its stored code.
      EXPECT_EQ(FCon->EnvironmentalClimat, c.climate) << c.what;
      EXPECT_EQ(FCon->EnvironmentalOccupancy, c.occupancy) << c.what;
    }
  }
}

// ---- Lists, zones and the entry point ----

TEST_F(EnvironmentalDialog, ZonesDecideThePreSetsAndTheMapLink) {
  // Without "all zones" a list holds the pre-sets of the construction's own region; with it, the
  // region no longer matters. Names appear in alphabetical order. The map link follows the region
  // and not the checkbox: shown for the UK and Ireland, hidden for Europe and Asia.
  const struct {
    UValueRegions region;
    bool allZones;
    QStringList locations;
    QStringList internal;
    bool map;
  } cases[] = {
      {id_UK_UvalueRegion,
       false,
       {"Cold coast", "Dry desert", "Manchester"},
       {"Living room"},
       true},
      {id_Ireland_UvalueRegion, false, {"Dublin"}, {"Pool hall"}, true},
      {id_Europe_UvalueRegion, false, {"Warsaw"}, {}, false},
      {id_Asia_UvalueRegion,
       true,
       {"Cold coast", "Dry desert", "Dublin", "Manchester", "Warsaw"},
       {"Living room", "Pool hall"},
       false},
  };
  for (const auto &c : cases) {
    FCon->ConstructionProjectRegion = c.region;
    TzEnvironmentalDlg dlg;
    // Set before Open so that the lists are already filled with this choice when the dialog is
    // shown.
    dlg.ShowAllZonesCB->setChecked(c.allZones);
    Open(dlg);
    EXPECT_EQ(Items(dlg.NewBuildingLocationCB), c.locations) << c.region;
    EXPECT_EQ(Items(dlg.InternalConditionsCB), c.internal) << c.region;
    EXPECT_EQ(!dlg.MapURLST->isHidden(), c.map) << c.region;
    EXPECT_EQ(dlg.MapURLST->cursor().shape(), Qt::PointingHandCursor);
  }
  // "Show all zones" rebuilds the lists and keeps what is shown.
  FCon->ConstructionProjectRegion = id_UK_UvalueRegion;
  FCon->NewBuildingLocation = "Manchester";
  FCon->UseInternalDesignData = true;
  FCon->CalcIntBasedOnExt = false;
  FCon->SetUse2003CondensationMethod(true);
  TzEnvironmentalDlg dlg;
  Open(dlg);
  ASSERT_EQ(dlg.NewBuildingLocationCB->currentText(), "Manchester");
  const QString jan = Cell(dlg, 0, 2);
  dlg.ShowAllZonesCB->click();
  EXPECT_EQ(dlg.NewBuildingLocationCB->count(), 5);
  EXPECT_EQ(dlg.NewBuildingLocationCB->currentText(), "Manchester");
  EXPECT_EQ(Cell(dlg, 0, 2), jan); // rebuilding reads no pre-set
  dlg.ShowAllZonesCB->click();
  // Two clicks bring the filter back: five outside pre-sets across the zones, then the three of
  // the UK again.
  EXPECT_EQ(dlg.NewBuildingLocationCB->count(), 3);
}

TEST_F(EnvironmentalDialog, EntryKeepsTheZonesBoxAndAlwaysReportsAChange) {
  const struct {
    bool setting;
    int result;
  } cases[] = {{false, QDialog::Accepted}, {true, QDialog::Rejected}};
  for (const auto &c : cases) {
    QelSettings().ShowAllZonesInternalConditions = c.setting;
    // Without this flag the test could pass although the handler, and the checks inside it, never
    // ran.
    bool seen = false;
    WhenModal<TzEnvironmentalDlg>(
        [&](TzEnvironmentalDlg &d) {
          seen = true;
          EXPECT_EQ(d.Construction, FCon.get());
          EXPECT_EQ(d.ShowAllZonesCB->isChecked(), c.setting);
          d.ShowAllZonesCB->click();
        },
        c.result);
    // This call blocks until the modal dialog closes, so the handler had to be registered
    // beforehand. The function returns true after OK and after Cancel alike, and the checkbox
    // state is saved to the settings in both cases.
    EXPECT_TRUE(EditEnvironmentalConditions(nullptr, *FCon));
    EXPECT_TRUE(seen);
    EXPECT_EQ(QelSettings().ShowAllZonesInternalConditions, !c.setting);
  }
}

TEST_F(EnvironmentalDialog, CardOpensTheDialogAndMarksTheProjectChanged) {
  TframeSAP10Uvalue card;
  TframeSAP10Uvalue::TCardHandlers h;
  h.EditEnvironmentalConditions = [](TConstruction &c) {
    return EditEnvironmentalConditions(nullptr, c);
  };
  card.SetHandlers(h);
  card.OpenUvalueCard(FCon.get());
  // Cleared after the card has opened, so that a dirty flag seen later comes from the edit action
  // and not from setting up the card. The entry function reports a change even on Cancel, which is
  // why the project ends up dirty while the temperature is untouched.
  FProject->SetDirty(false);
  ASSERT_TRUE(card.actEditEnvirnomentalConditions->isEnabled());
  WhenModal<TzEnvironmentalDlg>([](TzEnvironmentalDlg &d) { d.IntSummerTempEC->setText("19"); },
                                QDialog::Rejected);
  card.actEditEnvirnomentalConditions->trigger();
  EXPECT_TRUE(FProject->Dirty());
  EXPECT_NE(FCon->InternalSumTemp, 19); // cancelled
}

TEST_F(EnvironmentalDialog, MemoLinesBecomeOnePreSetLine) {
  FCon->SetUse2003CondensationMethod(true);
  TzEnvironmentalDlg dlg;
  Open(dlg);
  // The double click trims the lines, drops the blank one and joins the rest with "|", giving
  // "Prague|-1.2|80|3.0". The fixed start "1|0|~CZ |" and the end "|2" are then put around it, and
  // the memo is emptied for the next entry.
  dlg.PresetLinesMemo->setPlainText("Prague\n\n  -1.2|80 \n3.0\n");
  QTest::mouseDClick(dlg.PresetLineEC, Qt::LeftButton);
  EXPECT_EQ(dlg.PresetLineEC->text(), "1|0|~CZ |Prague|-1.2|80|3.0|2");
  EXPECT_TRUE(dlg.PresetLinesMemo->toPlainText().isEmpty());
}

// ---- Managing the user's pre-sets ----

namespace {

// Fills the editor the way a user would, by clicking the radio buttons. Temperatures rise by one
// degree a month, so a shifted or swapped month shows: starting from 3, the second row holds 4.
void FillEditor(TEditEnvironmentalConditionDlg &e, const QString &name, bool internal,
                bool maritime, double t, double rh) {
  e.NameEC->setText(name);
  (internal ? e.InternalRB : e.ExternalRB)->click();
  (maritime ? e.MaritimeRB : e.ContinentalRB)->click();
  for (int m = 0; m < 12; ++m) {
    e.ConditionSG->item(m, 0)->setText(QString::number(t + m));
    e.ConditionSG->item(m, 1)->setText(QString::number(rh));
  }
}

// The text must match in full, including the three spaces that indent a pre-set under its heading.
// Exactly one match is required, so a duplicate name fails here and not later on the wrong row.
void SelectItem(QListWidget *list, const QString &text) {
  const auto found = list->findItems(text, Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1) << text.toStdString();
  list->setCurrentItem(found[0]);
}

// Returns the saved lines without the empty text after the last line break. A missing file gives
// the marker "(no file)", which keeps it apart from a file that exists but holds nothing.
QStringList UserFile() {
  QFile f(TQelFilenames::UserDefinedEnvironmentalConditionsFileName());
  if (!f.open(QIODevice::ReadOnly))
    return {"(no file)"};
  return QString::fromLatin1(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
}

} // namespace

TEST_F(EnvironmentalDialog, DuplicatePreSetNamesGetACopyNumber) {
  FProject->ProjectRegion = id_Ireland_UvalueRegion;
  auto &m = TEditEnvironmentalConditionsDlg::Shared();
  m.show();
  for (int i = 0; i < 2; ++i) {
    WhenModal<TEditEnvironmentalConditionDlg>([](TEditEnvironmentalConditionDlg &e) {
      // The editor is one shared dialog, so the second pass also proves that nothing typed in the
      // first is carried over.
      EXPECT_TRUE(e.NameEC->text().isEmpty());
      EXPECT_TRUE(e.Kind().isEmpty());
      EXPECT_EQ(e.Climate(), -1);
      EXPECT_EQ(e.RegionCB->currentText(), "Ireland"); // the project's region
      EXPECT_TRUE(e.ConditionSG->item(0, 0)->text().isEmpty());
      FillEditor(e, "Manchester", false, true, 3, 85); // a built-in location's name
    });
    m.NewBTClick();
  }
  WhenModal<TEditEnvironmentalConditionDlg>(
      [](TEditEnvironmentalConditionDlg &e) { FillEditor(e, "Living room", true, false, 18, 55); });
  m.NewBTClick();
  // Built-in names count as taken, so even the first "Manchester" becomes copy 1 and the second
  // copy 2. The list shows the user's pre-sets alone, internal before external, sorted by name
  // within each heading.
  EXPECT_EQ(Items(m.ConditionsLB),
            (QStringList{"Internal", "   Living room (copy 1)", "External",
                         "   Manchester (copy 1)", "   Manchester (copy 2)"}));

  // Editing without renaming keeps the name; renaming to a taken name numbers it.
  SelectItem(m.ConditionsLB, "   Manchester (copy 1)");
  WhenModal<TEditEnvironmentalConditionDlg>([](TEditEnvironmentalConditionDlg &e) {
    EXPECT_EQ(e.NameEC->text(), "Manchester (copy 1)");
    EXPECT_EQ(e.ConditionSG->item(1, 0)->text(), "4.0");
    EXPECT_EQ(e.ConditionSG->item(1, 1)->text(), "85.0");
    EXPECT_TRUE(e.ExternalRB->isChecked());
    EXPECT_TRUE(e.MaritimeRB->isChecked());
    EXPECT_EQ(e.RegionCB->currentText(), "Ireland");
    e.ConditionSG->item(0, 0)->setText("-1.5");
  });
  m.EditBTClick();
  SelectItem(m.ConditionsLB, "   Manchester (copy 2)");
  WhenModal<TEditEnvironmentalConditionDlg>(
      [](TEditEnvironmentalConditionDlg &e) { e.NameEC->setText("Dublin"); });
  m.EditBTClick();
  EXPECT_EQ(Items(m.ConditionsLB), (QStringList{"Internal", "   Living room (copy 1)", "External",
                                                "   Dublin (copy 1)", "   Manchester (copy 1)"}));
  // Region and climate start at -1, a value that neither expected result has, so the checks below
  // pass only if the lookup fills them in.
  ConditionArray v{};
  int region = -1, climate = -1;
  ASSERT_TRUE(
      LookupEnvironmentalPreset("Manchester (copy 1)", EnvKindExternal, v, region, climate, 0));
  EXPECT_EQ(v[0], -1.5);
  EXPECT_EQ(region, int(id_Ireland_UvalueRegion));
  EXPECT_EQ(climate, 0);

  // Closing after changes writes the user's lines only.
  m.done(QDialog::Accepted);
  const QStringList file = UserFile();
  ASSERT_EQ(file.size(), 3) << file.join('\n').toStdString();
  // "Living room" was never reopened, so its numbers stand as typed: 18, 55, 19. The other two
  // went through the editor a second time, which shows values with one decimal, and were saved as
  // 3.0 and 85.0. The ending "|1|1" is region Ireland and the continental climate.
  EXPECT_TRUE(file[0].startsWith("0|1|Living room (copy 1)|18|55|19|55|"));
  EXPECT_TRUE(file[0].endsWith("|1|1"));
  EXPECT_TRUE(file[1].startsWith("1|1|Dublin (copy 1)|3.0|85.0|4.0|"));
  EXPECT_TRUE(file[2].startsWith("1|1|Manchester (copy 1)|-1.5|85.0|4.0|85.0|"));
  EXPECT_TRUE(FPrompts.Texts().isEmpty()) << FPrompts.Texts().join(';').toStdString();
}

TEST_F(EnvironmentalDialog, DeleteAndSelectionOfPreSets) {
  double t[12], rh[12];
  for (int i = 0; i < 12; ++i)
    t[i] = i, rh[i] = 80;
  EnvironmentalConditionsList.Add(PairsLine("1", "Leeds", t, rh, 0, 0, "1"));
  EnvironmentalConditionsList.Add(PairsLine("1", "York", t, rh, 0, 0, "1"));
  auto &m = TEditEnvironmentalConditionsDlg::Shared();
  m.show();
  EXPECT_EQ(Items(m.ConditionsLB), (QStringList{"External", "   Leeds", "   York"}));
  // A heading is a row but not a pre-set, so selecting it must be treated like selecting nothing:
  // both Delete and Edit answer with the same prompt.
  for (const char *row : {"External", ""}) {
    if (*row)
      SelectItem(m.ConditionsLB, row);
    else
      m.ConditionsLB->setCurrentItem(nullptr);
    m.DeleteBT->click();
    m.EditBT->click();
    EXPECT_EQ(FPrompts.Texts(), (QStringList{"Select a condition", "Select a condition"})) << row;
    FPrompts.Clear();
  }
  SelectItem(m.ConditionsLB, "   Leeds");
  m.DeleteBT->click(); // at once, without a question
  EXPECT_TRUE(FPrompts.Entries().isEmpty());
  EXPECT_EQ(Items(m.ConditionsLB), (QStringList{"External", "   York"}));
  // Closing with reject() still writes the file. A deletion takes effect at once and is not undone
  // by leaving the list this way.
  m.reject();
  EXPECT_EQ(UserFile().size(), 1);
  EXPECT_TRUE(UserFile()[0].startsWith("1|1|York|"));
}

TEST_F(EnvironmentalDialog, PreSetEditorChecksInOrder) {
  // The checks run in the order name, condition, climate, region, and stop at the first that
  // fails, so a case with several gaps expects a single message. "~" and "|" have a meaning in the
  // stored lines and are removed from a name, which leaves "~|" empty.
  const struct {
    const char *name;
    bool kind, climate, region;
    const char *message;
  } cases[] = {
      {"  ", true, true, true, "Enter a \"Name\""},
      {"~|", true, true, true, "Enter a \"Name\""}, // nothing left once cleaned
      {"Leeds", false, false, false, "Select a \"Condition\""},
      {"Leeds", true, false, false, "Select a \"Climate\""},
      {"Leeds", true, true, false, "Select a \"Region\""},
      {"Leeds", true, true, true, nullptr},
  };
  auto &e = TEditEnvironmentalConditionDlg::Shared();
  for (const auto &c : cases) {
    // The shared editor still holds the previous case, so it is reset first. Passing -1 leaves the
    // region unselected, which the "Region" case depends on.
    e.PrepareNew(-1);
    e.NameEC->setText(c.name);
    if (c.kind)
      e.ExternalRB->click();
    if (c.climate)
      e.ContinentalRB->click();
    if (c.region)
      e.RegionCB->setCurrentIndex(6);
    e.show();
    e.done(QDialog::Accepted);
    EXPECT_EQ(e.isVisible(), c.message != nullptr) << c.name;
    EXPECT_EQ(FPrompts.Texts(), c.message ? QStringList{c.message} : QStringList()) << c.name;
    FPrompts.Clear();
    e.reject();
  }
  // The choices of the last, accepted case can still be read after the editor has closed. Code
  // that takes the result from the editor once it is closed relies on this.
  EXPECT_EQ(e.Region(), 6);
  EXPECT_EQ(e.Kind(), EnvKindExternal);
  EXPECT_EQ(e.Climate(), 1);
}

TEST_F(EnvironmentalDialog, ManagingPreSetsRefreshesTheDialogsLists) {
  FCon->SetUse2003CondensationMethod(true);
  TzEnvironmentalDlg dlg;
  Open(dlg);
  ASSERT_EQ(dlg.NewBuildingLocationCB->findText("Leeds"), -1);
  // The handlers are nested because the dialogs are: the manager opens from the button, and the
  // editor opens from within the manager. The inner handler must be registered before NewBTClick,
  // which blocks until the editor closes.
  WhenModal<TEditEnvironmentalConditionsDlg>([](TEditEnvironmentalConditionsDlg &m) {
    WhenModal<TEditEnvironmentalConditionDlg>([](TEditEnvironmentalConditionDlg &e) {
      FillEditor(e, "Leeds", false, true, 2, 90);
      // The pre-set needs the construction's region, or the location list would filter it out and
      // the lookup below would not find it.
      e.RegionCB->setCurrentIndex(int(id_UK_UvalueRegion));
    });
    m.NewBTClick();
  });
  dlg.EditInternalEnvironmentalConditionsBT->click();
  ASSERT_GE(dlg.NewBuildingLocationCB->findText("Leeds"), 0);
  Choose(dlg.NewBuildingLocationCB, "Leeds");
  EXPECT_EQ(Cell(dlg, 0, 2), "2.0");
  EXPECT_EQ(Cell(dlg, 11, 2), "13.0");
  EXPECT_EQ(Cell(dlg, 0, 3), "90.0");
  EXPECT_TRUE(UserFile()[0].startsWith("1|1|Leeds|2|90|3|90|"));
}

// ---- As the user sees it ----

TEST_F(EnvironmentalDialog, Screenshots) {
  Monthly(3);
  FCon->NewBuildingLocation = "Manchester";
  FCon->RiskLevel = 2;
  TzEnvironmentalDlg dlg;
  Open(dlg);
  // "Manchester" is already current when the dialog opens, so choosing it straight away would send
  // no change. Going through another location makes the second choice load its figures into the
  // grid before the picture is taken.
  Choose(dlg.NewBuildingLocationCB, "Cold coast");
  Choose(dlg.NewBuildingLocationCB, "Manchester");
  const QString folder = vuvtest::ScreenshotDir();
  EXPECT_TRUE(dlg.grab().save(folder + "/environmental_conditions_monthly.png"));
  dlg.UseInternalDesignDataRB->click();
  EXPECT_TRUE(dlg.grab().save(folder + "/environmental_conditions_design_data.png"));
  // This click switches the monthly method off, so the third picture shows the two-season boxes.
  dlg.Use2003CondensationMethodCB->click();
  EXPECT_TRUE(dlg.grab().save(folder + "/environmental_conditions_two_season.png"));
  dlg.reject();

  double t[12], rh[12];
  for (int i = 0; i < 12; ++i)
    t[i] = 3 + i, rh[i] = 85;
  // Origin "1" makes both lines the user's own, so the manager lists them; one of each kind brings
  // up both headings in the picture.
  EnvironmentalConditionsList.Add(PairsLine("1", "Leeds", t, rh, 0, 0, "1"));
  EnvironmentalConditionsList.Add(PairsLine("0", "Bathroom", t, rh, 0, 0, "1"));
  auto &m = TEditEnvironmentalConditionsDlg::Shared();
  m.show();
  EXPECT_TRUE(m.grab().save(folder + "/environmental_presets.png"));
  SelectItem(m.ConditionsLB, "   Leeds");
  WhenModal<TEditEnvironmentalConditionDlg>([folder](TEditEnvironmentalConditionDlg &e) {
    EXPECT_TRUE(e.grab().save(folder + "/environmental_preset_editor.png"));
  });
  m.EditBTClick();
  m.reject();
}
