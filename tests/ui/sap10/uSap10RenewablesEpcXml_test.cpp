// Two dwellings entered through the renewables pages, one with solar water heating and a WWHRS
// chosen in its picker, one with photovoltaics and a battery: they validate with no finding of
// the renewables sections, write EPC XML that validates against its national schema after
// clean-up, and read back to the same page values.

#include "../../epcxml/EpcFixtureDwellings.h"
#include "../../epcxml/EpcSchemaValidation.h"
#include "../uvalue/UvalueDialogTestHelpers.h"
#include "Sap10TablesRegistration.h"
#include "WWHR.h"
#include "uAnomaliesSingle.h"
#include "uEpcCleanup.h"
#include "uProductList.h"
#include "uProductRecord.h"
#include "uSap10RadioGroup.h"
#include "uSap10RenewableHWSPage.h"
#include "uSap10RenewablesPage.h"
#include "uXML_SAP10_Reading.h"
#include "uzWHRRDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

using uidlgtest::WhenModal;

namespace {

// Enters values on the renewables pages as a user would, through edits, radio groups and the WWHRS
// picker, and follows them into the dwelling and its EPC XML. A test loads a page with
// TransferData(1), fills it, and stores it with CheckFields and TransferData(2).
// RenewablesFindings must then be empty, and CheckWrittenAndReadBack turns the XML into a second
// dwelling and compares new pages over both dwellings by the text PageState collects. The record
// below is the one product the picker offers; its first field, 717001, is the index number
// expected in the XML.
const QString TrayA = QStringLiteral("717001,020900,0,2021/Mar/01 10:00,Fixture Products Ltd,"
                                     "Fixture,Shower Tray A,System A,2019,current,,1,A,,37.6,0."
                                     "979,,,,0");

// What a page shows: every named edit, box, radio group, label, list and grid cell.
QStringList PageState(QWidget &Page) {
  QStringList out;
  for (QWidget *w : Page.findChildren<QWidget *>()) {
    // findChildren also returns the inner parts of compound widgets, such as the line edit of a
    // spin box. Those have no name or one that starts with "qt_", and are left out.
    const QString name = w->objectName();
    if (name.isEmpty() || name.startsWith(u"qt_"))
      continue;
    // The first cast that matches decides how a widget is reported. A list gives one line per item
    // and a grid one line per column of row 0; a grid cell without an item gives an empty text, so
    // the missing item is not dereferenced.
    if (auto *e = qobject_cast<QLineEdit *>(w))
      out << name + "=" + e->text();
    else if (auto *box = qobject_cast<QCheckBox *>(w))
      out << name + "=" + (box->isChecked() ? "1" : "0");
    else if (auto *g = dynamic_cast<TSap10RadioGroup *>(w))
      out << name + "=" + QString::number(g->ItemIndex());
    else if (auto *l = qobject_cast<QLabel *>(w))
      out << name + "=" + l->text();
    else if (auto *list = qobject_cast<QListWidget *>(w))
      for (int i = 0; i < list->count(); ++i)
        out << name + QString("[%1]=").arg(i) + list->item(i)->text();
    else if (auto *grid = qobject_cast<QTableWidget *>(w))
      for (int col = 0; col < grid->columnCount(); ++col)
        out << name + QString("[%1]=").arg(col) +
                   (grid->item(0, col) ? grid->item(0, col)->text() : "");
  }
  return out;
}

class RenewablesEpcXml : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterSapTableSeams();
    RegisterWWHRSeams();
    // The XML writer gets the index number of a WWHRS product through this hook. It is global
    // state, so TearDown sets it back to null.
    EpcXmlSeams().WWHRIndex = [](const TWWHR *p) { return p->Index; };
  }
  void TearDown() override { EpcXmlSeams().WWHRIndex = nullptr; }

  // Findings of the two renewables sections, as "section: title".
  static QStringList RenewablesFindings(TSAP_10_Dwelling &D) {
    TSingletonRef<TAnomaliesSingle> anomalies;
    // The anomalies object is a shared singleton. Its former dwelling is put back before
    // returning, so that it does not keep a pointer to a dwelling local to one test.
    TSAP_10_Dwelling *previous = anomalies->SAP_10_Dwelling();
    anomalies->SetSAP_10_Dwelling(&D);
    anomalies->Validate();
    QStringList out;
    for (TAnomalySectionType section : {id_DlgOverheating, id_DlgAltTechnologies})
      if (TAnomalySection *s = anomalies->GetAnomolySection(section))
        for (const auto &a : s->Anomalies())
          out << QString::number(int(section)) + ": " + a->Title();
    anomalies->SetSAP_10_Dwelling(previous);
    return out;
  }

  // Validates the written document and reads it back; the two pages show the same values for
  // the dwelling read back as for the one written.
  void CheckWrittenAndReadBack(TEpcFixture &F, const char *Name) {
    const QString xml = F.Text();
    QString result;
    // The reader needs the fixture's own fuel and heating tables to resolve codes. It reports
    // failure in the result text, and the two assertions stop here before a null dwelling reaches
    // the pages.
    std::unique_ptr<TSAP_10_Dwelling> back =
        ReadSap10DwellingFromXml(xml, TSapTablesContext(&F.Fuels, F.Heating.get()), result);
    ASSERT_EQ(result, "");
    ASSERT_TRUE(back);
    // These pages are new, so they can show just what their dwelling holds and nothing left over
    // from the page the test typed into.
    TSap10RenewableHWSPage hws(nullptr), hwsBack(nullptr);
    TSap10RenewablesPage ren(nullptr), renBack(nullptr);
    hws.SetDwelling(&F.D());
    ren.SetDwelling(&F.D());
    hwsBack.SetDwelling(back.get());
    renBack.SetDwelling(back.get());
    for (TSap10EditorPage *p :
         std::initializer_list<TSap10EditorPage *>{&hws, &ren, &hwsBack, &renBack})
      p->TransferData(1);
    // The lines are joined into one string so that a failure prints a readable line-by-line
    // difference.
    EXPECT_EQ(PageState(hwsBack).join('\n').toStdString(), PageState(hws).join('\n').toStdString());
    const QStringList shown = PageState(ren), shownBack = PageState(renBack);
    EXPECT_EQ(shownBack.join('\n').toStdString(), shown.join('\n').toStdString());
    // The schema check comes last, so the comparisons above still run where the schema is not
    // available. GTEST_SKIP returns from this helper only; the calling test goes on to its own
    // clean-up.
    if (const QString skip = vuvtest::EpcSchemaSkipReason("SAP-Schema-19.1.0"); !skip.isEmpty())
      GTEST_SKIP() << qPrintable(skip);
    EXPECT_EQ(vuvtest::EpcSchemaErrors(TEpcCleanup(xml).GetUpdatedXML(), "SAP-Schema-19.1.0", Name),
              QString());
  }

  // Declared before Scoped, which takes its address, and therefore destroyed after it.
  TRecordingPromptService Prompts;
  TScopedPromptService Scoped{&Prompts};
};

TEST_F(RenewablesEpcXml, SolarWaterHeatingAndWWHRS) {
  TEpcFixture f;
  if (!f.Products->PCDBListsCreated())
    f.Products->CreatePCDBLists();
  // With the list emptied first, the record added next is the only one, and row 0 of the picker's
  // grid must be TrayA.
  f.Products->WWHRSAP10List().Clear();
  ASSERT_TRUE(f.Products->AddProductRecord(f.Products->WWHRSAP10List(), TProductRecordClass::TWWHR,
                                           "$353,454", TrayA));
  TSap10RenewableHWSPage page(nullptr);
  page.SetDwelling(&f.D());
  page.TransferData(1);
  page.SolarPanelAreaEC->setText("3.50");
  page.SolarCollectorTypeRG->ClickItem(0);
  // click() toggles the box and also emits clicked, as a user's click does; setChecked would not
  // emit it.
  page.DeclaredValuesCB->click();
  page.SolarPannelDirectionRG->ClickItem(4);
  page.SolarPannelPitchRG->ClickItem(2);
  page.SolarPannelsOvershadingRG->ClickItem(4);
  page.DedecatedSolarTankVolumeEC->setText("150");
  page.SolarServiceProvisionRG->ClickItem(3);
  page.CollectorLoopEfficiencyEC->setText("0.80");
  page.IncidenceAngleModifierEC->setText("0.94");
  page.SolarPoweredPumpCB->click();
  // The handler has to be queued before the button is clicked, because the click opens a modal
  // dialog and does not return until it closes. It describes two bathrooms: one shower with a bath
  // and one without.
  WhenModal<TzWHRRDlg>([](TzWHRRDlg &Dlg) {
    Dlg.WWHRManufacturersCB->setCurrentIndex(Dlg.WWHRManufacturersCB->findText("Fixture"));
    Dlg.WWHRSG->setCurrentCell(0, 0);
    Dlg.SelectSystem1BT->click();
    Dlg.WWHR_TotalBatherroomsEC->setValue(2);
    Dlg.WWHR_ShowersWithBath1EC->setValue(1);
    Dlg.WWHR_ShowersWithOUTBath1EC->setValue(1);
  });
  page.WasteWaterHeatRecovery1DBBT->click();
  page.CheckFields();
  page.TransferData(2);
  // The dwelling keeps the whole record text of the chosen product, not just its index number.
  ASSERT_EQ(f.D().getAS(4), TrayA);
  EXPECT_DOUBLE_EQ(f.D().getAR(24), 0.00807);

  EXPECT_EQ(RenewablesFindings(f.D()), QStringList());
  const QString xml = f.Text();
  EXPECT_TRUE(xml.contains("<WWHRS-Index-Number1>717001</WWHRS-Index-Number1>"));
  EXPECT_TRUE(xml.contains("<Solar-Panel-Aperture-Area>3.50</Solar-Panel-Aperture-Area>"));
  CheckWrittenAndReadBack(f, "SolarAndWWHRS");
  FreezWHRRDlg();
  f.Products->WWHRSAP10List().Clear();
}

TEST_F(RenewablesEpcXml, PhotovoltaicsAndBattery) {
  TEpcFixture f;
  TSap10RenewablesPage page(nullptr);
  page.SetDwelling(&f.D());
  page.TransferData(1);
  page.PhotovoltaicsPeakkWEC->setText("2.50");
  page.PVPitchRG->ClickItem(1);
  page.PVDirectionRG->ClickItem(4);
  page.PVOvershadingRG->ClickItem(4);
  // The first array has controls of its own on the page; further arrays are reached through PV,
  // where index 1 is the second array.
  page.PV[1].PeakkWEC->setText("1.25");
  page.PV[1].PitchRG->ClickItem(4);
  page.PV[1].DirectionRG->ClickItem(6);
  page.PV[1].OvershadingRG->ClickItem(3);
  page.PVConnectionCB->click();
  page.BatteryCapacityEC->setText("5.00");
  page.CheckFields();
  page.TransferData(2);
  // The typed texts "2.50" and "5.00" are stored as the numbers 2.5 and 5; the XML below writes
  // the battery with two decimals again.
  EXPECT_DOUBLE_EQ(f.Sap().PhotovoltaicsPeakkW, 2.5);
  EXPECT_DOUBLE_EQ(f.Sap10().BatteryCapacity, 5);

  EXPECT_EQ(RenewablesFindings(f.D()), QStringList());
  const QString xml = f.Text();
  EXPECT_TRUE(xml.contains("<Battery-Capacity>5.00</Battery-Capacity>"));
  CheckWrittenAndReadBack(f, "PhotovoltaicsAndBattery");
}

} // namespace
