// "Import from IES" from the main window: the building choice, the options, new dwellings per
// room group, a re-import into a chosen dwelling, and the hand-made two-flat export taken end
// to end (validation, EPC XML against the schema, save and reopen).

#include "../epcxml/EpcFixtureDwellings.h"
#include "../epcxml/EpcSchemaValidation.h"
#include "../project/IESTestExports.h"
#include "MainWindowTestSupport.h"
#include "Sap10TablesRegistration.h"
#include "uAnomaliesSingle.h"
#include "uEpcCleanup.h"
#include "uIESImportDialogs.h"
#include "uLoadIES.h"
#include "uProductDatabasesSingle.h"
#include "uQEL_SAP10.h"
#include "uQelSingle.h"
#include "uSingle.h"
#include "uXML_SAP10_Generation.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace iestest;

namespace {

// Runs the import action of the main window on exports written into the test's folder and answers
// its modal dialogs from timers. A test puts the file into FChooser, gives Run one step per
// expected dialog, and then looks at the dwellings, the dirty flag and the prompts. The subsystem
// hooks and the import settings are shared by the whole program, so SetUp saves them and TearDown
// puts them back, the hooks only after the base class has finished. The last test goes on from the
// import to validation, XML, saving and loading.
class ImportIES : public TMainWindowTest {
protected:
  void SetUp() override {
    TMainWindowTest::SetUp();
    FSavedHooks = TQelSingle::SubsystemHooks();
    RegisterSapTablesWithQelSingle();
    FSavedSettings = IESImportSettings();
  }
  void TearDown() override {
    IESImportSettings() = FSavedSettings;
    TMainWindowTest::TearDown();
    TQelSingle::SetSubsystemHooks(FSavedHooks);
  }
  // Makes one room per group, named R1, R2 and so on, each with one wall and one window. The file
  // is export.qel on each call, and that name becomes part of the names of new dwellings, such as
  // "Flat A in export.qel SAP 10.00 Dwelling".
  QString ExportOf(const QStringList &Groups) {
    std::vector<TRoom> rooms;
    int n = 0;
    for (const QString &g : Groups)
      rooms.push_back(TRoom{QStringLiteral("R%1").arg(++n),
                            g,
                            0,
                            20,
                            50,
                            6,
                            {TSurface{"wall", "W1", 10, "EXPOSED", 0, 90},
                             TSurface{"window", "G1", 2, "EXPOSED", 0, 90}}});
    const QString file = FDir.filePath(QStringLiteral("export.qel"));
    EXPECT_TRUE(WriteText(file, ExportXml(rooms)));
    return file;
  }
  // Runs the action; each step is called on the modal dialog shown next, in order.
  void Run(std::vector<std::function<void(QWidget *)>> Steps) {
    // Owns the pending timers: when Run returns, its destruction cancels a step that is still
    // waiting, which would otherwise use local variables that are gone.
    QObject timers;
    auto next = std::make_shared<std::function<void(std::size_t)>>();
    *next = [&, next](std::size_t i) {
      if (i >= Steps.size())
        return;
      // The action blocks inside the dialog's own event loop, so the steps can only run from a
      // timer that fires within that loop.
      QTimer::singleShot(50, &timers, [&, i, next] {
        QWidget *w = QApplication::activeModalWidget();
        // The same step is tried again every 50 ms until a dialog is up; the index moves on only
        // after the step has run.
        if (!w) {
          (*next)(i); // not shown yet
          return;
        }
        Steps[i](w);
        (*next)(i + 1);
      });
    };
    (*next)(0);
    // The first timer is set before this call because trigger() returns only when the dialogs are
    // closed. The stored function holds a shared pointer to itself, so it is emptied afterwards to
    // let the memory go.
    Act("actImportIES")->trigger();
    *next = nullptr;
  }
  QStringList Dwellings() {
    QStringList names;
    for (const auto &b : CurrentProject->Buildings())
      names << b->BuildingDescription;
    // Sorted, so the comparisons do not depend on the order in which the project keeps its
    // buildings.
    names.sort();
    return names;
  }
  // The lines where A and B first differ, a few of each.
  static std::string FirstDifference(const QString &A, const QString &B) {
    const QStringList a = A.split(u'\n'), b = B.split(u'\n');
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
      if (a[i] != b[i])
        return (a.mid(i - 3, 8).join(u'\n') + "\n----\n" + b.mid(i - 3, 8).join(u'\n'))
            .toStdString();
    return a.size() == b.size() ? std::string() : "different line counts";
  }
  static QString Section(const QString &Xml, const QString &Name) {
    // Looks for the bare tag without attributes and takes its first occurrence. The result runs
    // from the opening tag up to, but not including, the closing tag, and is empty when either is
    // absent.
    const qsizetype from = Xml.indexOf("<" + Name + ">");
    const qsizetype to = Xml.indexOf("</" + Name + ">");
    return from < 0 || to < from ? QString() : Xml.mid(from, to - from);
  }
  // Has the signature of a step, so it can be given to Run directly when a test has no interest in
  // the options themselves.
  static void AcceptOptions(QWidget *w) {
    auto *o = qobject_cast<TIESImportOptionsDlg *>(w);
    ASSERT_TRUE(o);
    o->btnOK()->click();
  }

  TQelSingle::TSubsystemHooks FSavedHooks;
  TIESImportSettings FSavedSettings;
};

TEST_F(ImportIES, ThreeRoomGroupsMakeThreeDwellingsWithoutAskingWhichToRefresh) {
  Window();
  FChooser.Files << ExportOf({"Flat A", "Flat B", "Flat C"});
  bool choiceShown = false;
  Run({[&](QWidget *w) {
    // Noted before the cast below is asserted, so the flag still tells which dialog came up if
    // that assertion ends the step early.
    choiceShown = qobject_cast<TSelectBuildingToRefreshForm *>(w) != nullptr;
    auto *o = qobject_cast<TIESImportOptionsDlg *>(w);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->windowTitle(), "IES Import Options");
    EXPECT_TRUE(o->SAPVersionGroup()->isHidden());
    EXPECT_EQ(o->ConsolidationGroup()->title(), "Consolidation options ");
    EXPECT_EQ(o->ItemIndex(), 1);
    EXPECT_EQ(o->Item(1)->text(), "Consolidate elements within rooms");
    EXPECT_TRUE(o->grab().save(vuvtest::ScreenshotDir() + "/IESImportOptionsDlg.png"));
    // Item 2 differs from the preselected item 1, so the stored option checked after the import
    // can only have come from this click.
    QTest::mouseClick(o->Item(2), Qt::LeftButton);
    o->btnOK()->click();
  }});
  EXPECT_FALSE(choiceShown);
  EXPECT_EQ(FChooser.Filters.value(0), "QEL (*.qel)");
  EXPECT_EQ(Dwellings(), (QStringList{"Flat A in export.qel SAP 10.00 Dwelling",
                                      "Flat B in export.qel SAP 10.00 Dwelling",
                                      "Flat C in export.qel SAP 10.00 Dwelling"}));
  EXPECT_EQ(IESImportSettings().ConsolidationOption, 2);
  EXPECT_EQ(IESImportSettings().TargetSAPVersion, 1000);
  EXPECT_TRUE(CurrentProject->Dirty());
  EXPECT_NE(Node("Flat B in export.qel SAP 10.00 Dwelling"), nullptr);
}

TEST_F(ImportIES, OneGroupOffersTheProjectsDwellingsAndReImportsIntoTheChosenOne) {
  Window();
  FChooser.Names << "Plot 1";
  Act("actNewSap10Dwelling")->trigger();
  FChooser.Names << "Plot 2";
  Act("actNewSap10Dwelling")->trigger();
  // Adding the dwellings changes the project; with the flag cleared, a dirty project afterwards is
  // the work of the import.
  CurrentProject->SetDirty(false);
  FChooser.Files << ExportOf({"Flat A"});
  QStringList listed;
  bool stayedOpen = false;
  // Only one step is given: a further modal dialog after the choice would leave the action
  // waiting, so this path must finish without the options dialog.
  Run({[&](QWidget *w) {
    auto *c = qobject_cast<TSelectBuildingToRefreshForm *>(w);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->windowTitle(), "Import IES File");
    EXPECT_EQ(c->Label()->text(), "SAP 10 dwellings within the current project :-");
    for (int i = 0; i < c->List()->count(); ++i)
      listed << c->List()->item(i)->text();
    EXPECT_TRUE(c->grab().save(vuvtest::ScreenshotDir() + "/SelectBuildingToRefreshForm.png"));
    // With no row selected the dialog has to give its message and stay open; the second click,
    // with a row chosen, is the one that imports.
    c->btnRetry()->click(); // nothing selected
    stayedOpen = c->isVisible();
    c->List()->setCurrentRow(1);
    c->btnRetry()->click();
  }});
  listed.sort();
  EXPECT_EQ(listed, (QStringList{"Plot 1", "Plot 2"}));
  EXPECT_TRUE(stayedOpen);
  EXPECT_TRUE(FPrompts.Texts().contains("Please select a dwelling to import into / refresh."));
  EXPECT_EQ(Dwellings(), (QStringList{"Plot 1", "Plot 2"}));
  auto *plot2 = dynamic_cast<TSAP_10_Dwelling *>(CurrentProject->FindBuilding("Plot 2"));
  auto *plot1 = dynamic_cast<TSAP_10_Dwelling *>(CurrentProject->FindBuilding("Plot 1"));
  ASSERT_TRUE(plot1 && plot2);
  // Row 1 may be either plot, so the one that received elements is taken. If neither did, this
  // falls back to plot1, and the count of 1 below fails.
  const TSAP_10_Dwelling *chosen =
      plot2->GetElementCollection()->Count() ? plot2 : plot1; // list order is the project's
  EXPECT_EQ(chosen->GetElementCollection()->Count(), 1);
  EXPECT_TRUE(CurrentProject->Dirty());

  // Cancel changes nothing.
  CurrentProject->SetDirty(false);
  FChooser.Files << ExportOf({"Flat A"});
  // Cancelling in the first dialog must end the whole action, so no second step is supplied.
  Run({[](QWidget *w) { qobject_cast<TSelectBuildingToRefreshForm *>(w)->btnCancel()->click(); }});
  EXPECT_FALSE(CurrentProject->Dirty());
  EXPECT_EQ(Dwellings(), (QStringList{"Plot 1", "Plot 2"}));
}

TEST_F(ImportIES, GrossAreasRefuseTheImport) {
  Window();
  QelSettings().NewElementAreasAreGross = true;
  FChooser.Files << ExportOf({"Flat A", "Flat B"});
  // Triggered without Run, since the refusal must come before any dialog of the import is shown.
  Act("actImportIES")->trigger();
  // The setting is shared by the program, so it is reset straight after the action, ahead of the
  // checks.
  QelSettings().NewElementAreasAreGross = false;
  EXPECT_TRUE(FPrompts.Texts().contains(
      "IES import can only be used with Net areas, un-check \"Only Enter gross opaque element "
      "areas\" in Project Information."));
  EXPECT_TRUE(Dwellings().isEmpty());
}

TEST_F(ImportIES, ABrokenExportIsReportedAndAddsNothing) {
  Window();
  const QString file = FDir.filePath("broken.qel");
  // The two rooms carry only their group and scheme names. Two groups lead to the options dialog,
  // so the failure comes after it has been accepted.
  Write(file, "<export><rooms><R1><room_group>A</room_group><grouping_scheme_name>UK Dwellings"
              "</grouping_scheme_name></R1><R2><room_group>B</room_group><grouping_scheme_name>"
              "UK Dwellings</grouping_scheme_name></R2></rooms></export>");
  FChooser.Files << file;
  CurrentProject->SetDirty(false);
  Run({AcceptOptions});
  EXPECT_TRUE(Dwellings().isEmpty());
  EXPECT_FALSE(CurrentProject->Dirty());
  // The message has to name the file; only that part of its wording is fixed here.
  EXPECT_TRUE(FPrompts.Texts().join("\n").contains("broken.qel"))
      << FPrompts.Texts().join("\n").toStdString();
}

TEST_F(ImportIES, TheTwoFlatExportValidatesWritesItsEpcXmlAndReopens) {
  Window();
  const QString file = FDir.filePath("B.qel");
  // Copied so that the import works in the test's own folder; the name B.qel is kept because the
  // dwelling names checked below contain it.
  ASSERT_TRUE(QFile::copy(vuvtest::TestsDir() + "/project/fixtures/ies/B.qel", file));
  FChooser.Files << file;
  Run({AcceptOptions});
  const QStringList names{"Flat 1 in B.qel SAP 10.00 Dwelling",
                          "Flat 2 in B.qel SAP 10.00 Dwelling"};
  ASSERT_EQ(Dwellings(), names) << FPrompts.Texts().join("\n").toStdString();
  // What the export does not carry (address, assessor, heating, ventilation, the product
  // file's revision) comes from a complete dwelling, as "Copy Non Geometry Details" gives it.
  TEpcFixture complete;
  const TSAP_10_Dwelling &c = complete.D();
  QMap<QString, QString> xml;
  for (const QString &name : names) {
    SCOPED_TRACE(name.toStdString());
    auto *d = dynamic_cast<TSAP_10_Dwelling *>(CurrentProject->FindBuilding(name));
    ASSERT_TRUE(d);
    // The clone does not bring over everything needed here, so the assignments after it copy the
    // remaining inputs one by one.
    d->CloneNonGeometryData(&c);
    d->Country = c.Country;
    d->LocationInCountry = c.LocationInCountry;
    d->BuildingClient = c.BuildingClient;
    d->BuildingProjectStrs = c.BuildingProjectStrs;
    d->SetProjectAssessorCompanyRelatedPartDisclosure(
        c.ProjectAssessorCompanyRelatedPartDisclosure());
    d->XMLSAPDataTypeInt = c.XMLSAPDataTypeInt;
    d->SetHouseType(c.HouseType());
    for (int i : {31, 32, 55})
      d->SetAI(i, c.getAI(i));
    d->EPCReferenceNumber = c.EPCReferenceNumber;
    d->GetSAP_Data()->ApplicationDate = c.GetSAP_Data()->ApplicationDate;
    d->GetSAP_Data()->Page3TableCol2Strs = c.GetSAP_Data()->Page3TableCol2Strs;
    d->GetSAP_Data()->Page3TableCol3Strs = c.GetSAP_Data()->Page3TableCol3Strs;
    d->GetSAP_Data()->Page3TableCol4Strs = c.GetSAP_Data()->Page3TableCol4Strs;
    d->GetSAP_Data()->WetHeatingEmitter = c.GetSAP_Data()->WetHeatingEmitter;
    d->GetSAP_Data()->zFlueTypeV98 = c.GetSAP_Data()->zFlueTypeV98;
    ASSERT_TRUE(MainWindowSeams().ValidateDwelling);
    MainWindowSeams().ValidateDwelling(*d);
    QStringList findings;
    {
      // Read only after ValidateDwelling has run for this dwelling. The reference lives just for
      // this block, so it is released before the next dwelling is validated.
      TSingletonRef<TAnomaliesSingle> anomalies;
      for (const auto &section : anomalies->AnomalyGroups())
        for (const auto &item : section->Anomalies())
          findings << item->Title();
    }
    // What the export carries gives no finding: walls, openings, storeys.
    for (const QString &f : findings) {
      // Other findings are allowed; just those on walls, windows and storeys would mean that the
      // import lost something the export holds.
      EXPECT_FALSE(f.contains("Walls (") || f.contains("Windows (") || f.contains("storey"))
          << f.toStdString();
    }
    // Kept as generated, before any cleanup, because the text built after reopening is compared
    // with it in the same form.
    xml[name] = MainWindowSeams().BuildDwellingXml(*d);
    // A reason here, when the schema cannot be used, leaves out the schema check alone; the rest
    // of the test still runs.
    if (const QString why = vuvtest::EpcSchemaSkipReason("SAP-Schema-19.0.0"); why.isEmpty()) {
      EXPECT_EQ(vuvtest::EpcSchemaErrors(TEpcCleanup(xml[name]).GetUpdatedXML(),
                                         "SAP-Schema-19.0.0", "ies"),
                QString());
    }
  }
  // Each opens on the SAP 10 card.
  for (const QString &name : names) {
    Select({name});
    Act("actEditSapDwelling")->trigger();
    // Compares pointers: the card must work on the project's own dwelling and not on a copy of it.
    EXPECT_EQ(TSingletonRef<TQelSingle>()->QelSAP10()->Current_SAP_10_Dwelling(),
              CurrentProject->FindBuilding(name));
  }
  const QString project = FDir.filePath("ies.QDP10");
  ASSERT_EQ(CurrentProject->saveProjectFile(project), 0)
      << FPrompts.Texts().join("\n").toStdString();
  // A second project object leaves CurrentProject loaded, so that both can be compared below.
  TUvalueAndSAPProject reopened;
  ASSERT_EQ(reopened.loadProjectFile(project, false, QString(), false), 0)
      << FPrompts.Texts().join("\n").toStdString();
  for (const QString &name : names) {
    auto *again = dynamic_cast<TSAP_10_Dwelling *>(reopened.FindBuilding(name));
    ASSERT_TRUE(again) << name.toStdString();
    // What the import made (the fabric, the openings and their types) comes back; the other
    // inputs are a new dwelling's defaults, which the export does not carry.
    for (const char *section : {"SAP-Opening-Types", "SAP-Building-Parts"}) {
      EXPECT_EQ(FirstDifference(Section(MainWindowSeams().BuildDwellingXml(*again), section),
                                Section(xml[name], section)),
                "")
          << section;
      // Two empty sections would pass the comparison above, so this makes sure that there was
      // something to compare.
      EXPECT_FALSE(Section(xml[name], section).isEmpty()) << section;
    }
    EXPECT_EQ(again->GetElementCollection()->Count(),
              dynamic_cast<TSAP_10_Dwelling *>(CurrentProject->FindBuilding(name))
                  ->GetElementCollection()
                  ->Count());
  }
}

} // namespace
