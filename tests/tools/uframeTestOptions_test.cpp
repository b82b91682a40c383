// The SAP test toolbar: which view actions the calculation and lodgement messages enable, how a
// text is shown (XML viewer or text window) and titled, the source-against-generated comparison,
// the endpoint labels, and the documents it opens.

#include "../epcxml/EpcFixtureDwellings.h"
#include "SAP10HeatingObjects.h"
#include "TestHomeFolders.h"
#include "ToolTestSupport.h"
#include "common.h"
#include "uIniFile.h"
#include "uMessages.h"
#include "uProcess_SAP_XSD_Files.h"
#include "uProductsDatabaseParser.h"
#include "uQEL_SAP10.h"
#include "uQelFilenames.h"
#include "uSap10ServiceSettings.h"
#include "uUvalueAndSAPProject.h"
#include "uXmlCompareModel.h"
#include "uframeTestOptions.h"
#include "ufrmBrowsePCD.h"
#include "ufrmComplexTypes.h"
#include "ufrmShowElements.h"
#include "ufrmShowText.h"
#include "ufrmViewHeatingObjects.h"
#include "ufrmXmlCompare.h"
#include "ufrmXmlView.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>

using namespace tooltest;

namespace {

// Gives each test a shown toolbar, a named project, a fixture dwelling and recorded prompts. The
// order of the members matters, since they are destroyed in reverse: FDir comes before FHome,
// which makes its folders inside it, and both outlive the objects declared after them.
class TestToolbar : public ::testing::Test {
protected:
  void SetUp() override {
    // Taken before the toolbar is made and released after it is gone, so the singleton is held for
    // the toolbar's whole life.
    FQel.emplace();
    FProject.ProjectDescription = "Riverside";
    // CurrentProject is global, while FProject dies with the fixture; TearDown puts the old
    // pointer back so that no later test sees a dead project.
    FPreviousProject = CurrentProject;
    CurrentProject = &FProject;
    F.D().BuildingDescription = "Plot 7";
    W = std::make_unique<TframeTestOptions>();
    // The lambda reads FShown at each call, so MakeCurrent takes effect without setting the source
    // again.
    W->SetDwellingSource([this] { return FShown; });
    W->resize(1280, 56);
    W->show();
  }
  void TearDown() override {
    // The toolbar goes first, while the project and the singleton it was made with are still in
    // place.
    W.reset();
    CurrentProject = FPreviousProject;
    FQel.reset();
  }
  // The dwelling the card's owner hands the toolbar; the application's current dwelling stays
  // none.
  void MakeCurrent(TSAP_10_Dwelling *Dwelling) { FShown = Dwelling; }
  TSAP_10_Dwelling *FShown = nullptr;
  // Goes through the default message manager instead of calling the toolbar. The code is 200 for
  // cmsFinishedOK and 0 for any other status, including the ones that aren't failures, such as
  // cmsCalcStarted.
  static void Send(TCalcMessageStatus Status, const QString &Results, const QString &Sent,
                   const QString &Error = QString()) {
    TMessageManager::DefaultManager().SendMessage(
        TCalculateMessage(Status == cmsFinishedOK ? 200 : 0, Results, Sent, Status, Error));
  }
  // Enabled state of the four view actions: results, sent to calc, sent to lodgement, error.
  std::vector<bool> Views() const {
    // The tests compare this with literal vectors, so the order of the four must stay as it is.
    return {W->actViewCalcResults->isEnabled(), W->actViewSentToCalc->isEnabled(),
            W->actViewSentToEpcLodgement->isEnabled(), W->actViewCalcErrorMessage->isEnabled()};
  }
  // Writes the key to the ini file in the services section. An empty Value makes the address count
  // as not set, which the endpoint test uses at its end.
  static void SetHost(const char *Key, const char *Value) {
    TIniFile(TQelFilenames::IniFileName())
        .WriteString(QLatin1String(ServicesIniSection), QLatin1String(Key), QLatin1String(Value));
  }

  QTemporaryDir FDir;
  TTestHomeFolders FHome{FDir.path()};
  TEpcFixture F;
  std::optional<TSingletonRef<TQelSingle>> FQel;
  TUvalueAndSAPProject FProject;
  TUvalueAndSAPProject *FPreviousProject = nullptr;
  TRecordingPromptService FPrompts;
  TScopedPromptService FScope{&FPrompts};
  std::unique_ptr<TframeTestOptions> W;
};

} // namespace

TEST_F(TestToolbar, ButtonsInOrderWithTheirHintsAndStartState) {
  QStringList captions, hints;
  for (QAction *a : W->ToolBar()->actions()) {
    // A separator is written as "|", so the comparison below also fixes its place among the tiles.
    captions << (a->isSeparator() ? "|" : a->text());
    if (!a->isSeparator()) {
      // Hints are collected without the separator, so their indices match those of captions only
      // up to it.
      hints << a->toolTip();
      QWidget *button = W->ToolBar()->widgetForAction(a);
      EXPECT_EQ(button->size(), QSize(31, 44)) << qPrintable(a->text());
    }
  }
  EXPECT_EQ(captions, (QStringList{"View Calc Results", "View Sent To Calc",
                                   "View Sent To EPC Lodgement", "View Calc Error Message",
                                   "&Compare Source and Generated", "Show Elements",
                                   "View Heat Objects", "View Complex Types", "Browse SAP10 PCD",
                                   "Browse SAP2012 PCD", "|", "PCDB Spec", "SAP10 Spec"}));
  // The two blanks after "View" are expected; the caption of the same tile has one.
  EXPECT_EQ(hints[2], "View  Sent To EPC Lodgement");
  // The hint is the caption without the "&" that marks its shortcut key.
  EXPECT_EQ(hints[4], "Compare Source and Generated");
  // No calculation or lodgement message has been sent yet, so there is nothing to view.
  EXPECT_EQ(Views(), (std::vector<bool>{false, false, false, false}));
  for (QAction *a : {W->actCompareSourceAndGenerated, W->actShowElements, W->actViewHeatObjects,
                     W->actViewComplexTypes, W->actBrowseSAP10PCD, W->actBrowseSAP2012PCD,
                     W->actPCDBSpec, W->actSAP10Spec}) {
    EXPECT_TRUE(a->isEnabled()) << qPrintable(a->text());
    EXPECT_FALSE(a->property("waiting").toBool()) << qPrintable(a->text());
  }
  // Every tool window is made on first use.
  EXPECT_EQ(W->frmXmlCompare(), nullptr);
  EXPECT_EQ(W->frmShowElements(), nullptr);
  EXPECT_EQ(W->frmViewHeatingObjects(), nullptr);
  EXPECT_EQ(W->frmBrowseSAP10PCD(), nullptr);
  EXPECT_EQ(W->frmBrowseSAP2012PCD(), nullptr);
  // This accessor gives a window before its tile is used, so the check is for hidden, not for
  // null.
  EXPECT_FALSE(W->frmComplexTypes()->isVisible());
  EXPECT_EQ(W->lblEndpointTitle()->font().pointSize(), 10);
  EXPECT_TRUE(W->lblEndpointTitle()->font().bold());
  EXPECT_EQ(W->lblEndpoint()->font().pointSize(), 8);
  EXPECT_EQ(W->lblEndpoint()->indent(), 15);
}

// The tiles drawn ahead on another thread, as the main window has them drawn while it is built,
// are the pictures the frame draws itself, pixel for pixel.
TEST_F(TestToolbar, TilesDrawnAheadAreThePicturesDrawnHere) {
  // Every icon is drawn at one size and converted to one format, because QImage counts images of
  // different formats as unequal.
  const auto pictures = [](const TframeTestOptions &Frame) {
    std::vector<QImage> out;
    for (QAction *a : Frame.ToolBar()->actions())
      if (!a->isSeparator())
        out.push_back(a->icon().pixmap(24, 24).toImage().convertToFormat(
            QImage::Format_ARGB32_Premultiplied));
    return out;
  };
  const std::vector<QImage> drawnHere = pictures(*W);
  // The 13 captions of the toolbar less its separator.
  ASSERT_EQ(drawnHere.size(), 12u);
  // W's pictures are already taken, and the second frame is made only after this call, so the two
  // sets come from the two ways of drawing.
  TframeTestOptions::DrawTilesAhead();
  TframeTestOptions ahead;
  const std::vector<QImage> drawnAhead = pictures(ahead);
  ASSERT_EQ(drawnAhead.size(), drawnHere.size());
  // Two empty pictures would be equal as well, so each tile must also differ from a transparent
  // one.
  QImage blank(24, 24, QImage::Format_ARGB32_Premultiplied);
  blank.fill(Qt::transparent);
  for (std::size_t k = 0; k < drawnHere.size(); ++k) {
    EXPECT_NE(drawnHere[k], blank) << k;
    EXPECT_EQ(drawnAhead[k], drawnHere[k]) << k;
  }
}

TEST_F(TestToolbar, CalculationAndLodgementMessagesEnableTheViews) {
  // The steps run in order on one toolbar and each starts from what the one before left, so they
  // can't be reordered: the "<sent/>" expected at "calculation needed" and "started" comes from
  // "finished".
  const struct {
    const char *Step;
    TCalcMessageStatus Status;
    const char *Results, *Sent, *Error;
    std::vector<bool> Views; // results, sent to calc, sent to lodgement, error
    // What SentToCalc() holds after the step, which can differ from what was sent. A finished
    // calculation, good or failed, replaces it even with an empty text; "calculation needed" and
    // "started" send an empty text and leave it alone, although its view is disabled.
    const char *SentKept;
  } steps[] = {
      {"finished without the sent XML",
       cmsFinishedOK,
       "<r/>",
       "",
       "",
       {true, false, false, false},
       ""},
      {"finished", cmsFinishedOK, "<r/>", "<sent/>", "", {true, true, false, false}, "<sent/>"},
      {"calculation needed", cmsCalcNeeded, "", "", "", {false, false, false, false}, "<sent/>"},
      {"started", cmsCalcStarted, "", "", "", {false, false, false, false}, "<sent/>"},
      {"failed",
       cmsFinishedFailed,
       "",
       "<again/>",
       "Bad request",
       {false, true, false, true},
       "<again/>"},
      {"failed without the sent XML",
       cmsFinishedFailed,
       "",
       "",
       "No answer",
       {false, false, false, true},
       ""},
  };
  for (const auto &s : steps) {
    Send(s.Status, s.Results, s.Sent, s.Error);
    EXPECT_EQ(Views(), s.Views) << s.Step;
    EXPECT_EQ(W->SentToCalc(), s.SentKept) << s.Step;
    // Results and error text, unlike the sent XML, follow each message, so an empty one clears
    // them.
    EXPECT_EQ(W->CalcResults(), s.Results) << s.Step;
    EXPECT_EQ(W->CalcExceptionMsg(), s.Error) << s.Step;
  }
  // The lodged XML has its own message; none of the steps above enabled its view.
  TMessageManager::DefaultManager().SendMessage(TSAP10SentToEpcLodgement("<lodged/>"));
  EXPECT_TRUE(W->actViewSentToEpcLodgement->isEnabled());
  EXPECT_EQ(W->SentToEpcLodgmentXML(), "<lodged/>");
  // A needed calculation disables the lodgement view but keeps its text, just as it does with the
  // XML sent to calculation.
  Send(cmsCalcNeeded, "", "");
  EXPECT_FALSE(W->actViewSentToEpcLodgement->isEnabled());
  EXPECT_EQ(W->SentToEpcLodgmentXML(), "<lodged/>");
}

TEST_F(TestToolbar, EachViewShowsItsTextTitledWithTheProjectAndTheDwelling) {
  // Supplies "Plot 7", the second half of the titles below; "Riverside" comes from the project.
  MakeCurrent(&F.D());
  const QString xml = "  \r\n <?xml version=\"1.0\" encoding=\"UTF-8\"?><SAP-Report><RRN>1</RRN>"
                      "</SAP-Report>";
  Send(cmsFinishedOK, xml, "<?xml version=\"1.0\"?><Sent/>");
  TMessageManager::DefaultManager().SendMessage(TSAP10SentToEpcLodgement("<Lodged/>"));

  // Leading blanks before the declaration: the XML viewer.
  bool seen = false;
  // Has to be set up before the trigger, which doesn't return until the modal window is closed.
  WhenModal<TfrmXmlView>([&](TfrmXmlView &v) {
    seen = true;
    EXPECT_EQ(v.CaptionLabel()->text(), "Calc Results for Riverside - Plot 7");
    EXPECT_EQ(v.XmlString(), xml);
    // The root element is the only top row; the blanks and the declaration add none.
    EXPECT_EQ(v.Model()->rowCount(), 1);
  });
  W->actViewCalcResults->trigger();
  // If no window had opened, no event loop would have run the timer by now, and seen would still
  // be false.
  EXPECT_TRUE(seen);

  seen = false;
  WhenModal<TfrmXmlView>([&](TfrmXmlView &v) {
    seen = true;
    EXPECT_EQ(v.CaptionLabel()->text(), "Sent To Calc for Riverside - Plot 7");
  });
  W->actViewSentToCalc->trigger();
  EXPECT_TRUE(seen);

  // No declaration: the text window.
  seen = false;
  WhenModal<TfrmShowText>([&](TfrmShowText &t) {
    seen = true;
    EXPECT_EQ(t.windowTitle(), "Sent to EPC Lodgement for Riverside - Plot 7");
    EXPECT_EQ(t.Memo()->toPlainText(), "<Lodged/>");
    // Text without a declaration isn't reported as invalid XML.
    EXPECT_FALSE(t.XmlInvalid());
  });
  W->actViewSentToEpcLodgement->trigger();
  EXPECT_TRUE(seen);

  // A failure with no results and no sent XML; its message is plain text and so goes to the text
  // window.
  Send(cmsFinishedFailed, "", "", "HTTP 500");
  seen = false;
  WhenModal<TfrmShowText>([&](TfrmShowText &t) {
    seen = true;
    EXPECT_EQ(t.windowTitle(), "Calc Error from Riverside - Plot 7");
    EXPECT_EQ(t.Memo()->toPlainText(), "HTTP 500");
  });
  W->actViewCalcErrorMessage->trigger();
  EXPECT_TRUE(seen);
}

TEST_F(TestToolbar, TheDeclarationDecidesTheWindow) {
  // In these cases the viewer takes only well-formed text whose declaration, after blanks, is in
  // lower case with double quotes. Single quotes or "<?XML" lead to the text window with no
  // complaint. The fourth case has the right declaration but an unclosed <b>, so it goes to the
  // text window and is marked invalid.
  const struct {
    const char *Text;
    bool Viewer;
    bool Invalid;
  } cases[] = {
      {"   <?xml version=\"1.0\"?><a/>", true, false},
      {"<?xml version='1.0'?><a/>", false, false},
      {"<?XML version=\"1.0\"?><a/>", false, false},
      {"<?xml version=\"1.0\"?><a><b></a>", false, true},
      {"Calculation service did not answer", false, false},
  };
  for (const auto &c : cases) {
    bool viewer = false, text = false, invalid = false, statusShown = false;
    // WhenModal expects one window type and reports a failure for another; here the type is the
    // result being tested, so the timer looks for either.
    QTimer::singleShot(0, [&] {
      QWidget *modal = QApplication::activeModalWidget();
      viewer = qobject_cast<TfrmXmlView *>(modal) != nullptr;
      if (auto *t = qobject_cast<TfrmShowText *>(modal)) {
        text = true;
        invalid = t->XmlInvalid();
        statusShown = t->StatusBar()->isVisible();
        EXPECT_EQ(t->Memo()->toPlainText(), c.Text);
      }
      // Closes whichever dialog came up, since ShowXmlOrText would otherwise stay in it and the
      // test would hang.
      if (auto *d = qobject_cast<QDialog *>(modal))
        d->reject();
    });
    W->ShowXmlOrText(c.Text, "Title");
    EXPECT_EQ(viewer, c.Viewer) << c.Text;
    // With the check before it, this demands exactly one of the two windows.
    EXPECT_EQ(text, !c.Viewer) << c.Text;
    EXPECT_EQ(invalid, c.Invalid) << c.Text;
    EXPECT_EQ(statusShown, c.Invalid) << c.Text;
  }
  // Without a current dwelling the second part of a title is empty.
  EXPECT_EQ(W->Title("Calc Results for %1 - %2"), "Calc Results for Riverside - ");
}

TEST_F(TestToolbar, RefreshCompareBeforeTheComparerWasOpenedDoesNothing) {
  MakeCurrent(&F.D());
  // A direct refresh and a calculation message are both tried, and neither may create the
  // comparer; that is left to its tile.
  W->RefreshCompare();
  Send(cmsCalcNeeded, "", "");
  EXPECT_EQ(W->frmXmlCompare(), nullptr);
}

TEST_F(TestToolbar, WithNoDwellingMadeCurrentTheSourceIsEmptyAndNothingIsCompared) {
  W->LoadSourceFromCurrentProject();
  EXPECT_TRUE(W->SourceXML().isEmpty());
  W->actCompareSourceAndGenerated->trigger();
  TfrmXmlCompare *c = W->frmXmlCompare();
  // An ASSERT, because the checks that follow dereference the pointer.
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->isVisible());
  EXPECT_FALSE(c->DragDropEnabled());
  // There is no source to compare again, so refreshing is off; in the next test, with a dwelling,
  // it is on.
  EXPECT_FALSE(c->actRefresh->isEnabled());
  EXPECT_EQ(c->Model()->rowCount(), 0);
  EXPECT_EQ(c->File1Box()->text(), "Source XML");
  EXPECT_EQ(c->File2Box()->text(), "Generated XML");
  // Having no dwelling is an ordinary state and must not raise a prompt.
  EXPECT_TRUE(FPrompts.Entries().isEmpty()) << qPrintable(FPrompts.Texts().join('\n'));
  // Used again, the same window shows.
  W->actCompareSourceAndGenerated->trigger();
  EXPECT_EQ(W->frmXmlCompare(), c);
}

TEST_F(TestToolbar, TheSourceAgainstTheXmlGeneratedNow) {
  MakeCurrent(&F.D());
  // Keeps the source XML as it is now. Later edits to the dwelling change only the generated side.
  W->LoadSourceFromCurrentProject();
  ASSERT_TRUE(W->SourceXML().contains("<SAP-Report")) << qPrintable(W->SourceXML().left(200));
  W->actCompareSourceAndGenerated->trigger();
  TfrmXmlCompare *c = W->frmXmlCompare();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->actRefresh->isEnabled());
  ASSERT_EQ(c->Model()->rowCount(), 1);
  // Source and generated XML come from the same unedited dwelling, so no kind of difference is
  // counted.
  EXPECT_EQ(c->CountsList()->topLevelItemCount(), 0);

  // An edit shows at the next refresh while the comparer is shown.
  F.D().SAP_Data()->zRoomHeightV98[2] = 2.75;
  // The room height was changed after the source was taken, so the generated value now differs
  // from it.
  W->RefreshCompare();
  ASSERT_GE(c->CountsList()->topLevelItemCount(), 1);
  EXPECT_EQ(c->CountsList()->topLevelItem(0)->text(0), "Different Values");
  SaveScreenshot(c, "CompareSourceAndGenerated");

  // A calculation message compares again; hidden, the comparer is left alone.
  c->Clear();
  // The tree was emptied just before, so its one row can only come from this message.
  Send(cmsCalcNeeded, "", "");
  EXPECT_EQ(c->Model()->rowCount(), 1);
  c->hide();
  c->Clear();
  W->RefreshCompare();
  // Both routes are tried on the hidden window; the tree emptied above has to stay empty.
  Send(cmsCalcNeeded, "", "");
  EXPECT_EQ(c->Model()->rowCount(), 0);

  // A dwelling made current or an item opened empties the comparer's tree.
  c->show();
  // Filled again before each of the two messages, as an already empty tree would prove nothing.
  W->RefreshCompare();
  ASSERT_EQ(c->Model()->rowCount(), 1);
  TMessageManager::DefaultManager().SendMessage(TSAP10FileNameChanged("Plot 8"));
  EXPECT_EQ(c->Model()->rowCount(), 0);
  W->RefreshCompare();
  ASSERT_EQ(c->Model()->rowCount(), 1);
  TMessageManager::DefaultManager().SendMessage(TOpenSap10ItemMessage(osiUvalue));
  EXPECT_EQ(c->Model()->rowCount(), 0);
  EXPECT_TRUE(FPrompts.Entries().isEmpty()) << qPrintable(FPrompts.Texts().join('\n'));
}

TEST_F(TestToolbar, TheEndpointTitleAndAddressAlwaysAgree) {
  SetHost(ServiceKeySap102CalcHost, "calc102.example");
  SetHost(ServiceKeySap103CalcHost, "calc103.example");
  // v102 keeps the version a new dwelling has, for which the 10.2 endpoint is expected.
  TSAP_10_Dwelling v102, v103;
  v103.SAP_10_Data()->SAP10_Version = SAP_10_3;
  // Value is handed to the toolbar and AppSetting to the application's own option. Where they
  // disagree Value wins: v103 with Value false and AppSetting true still shows LIVE. Without a
  // dwelling the 10.2 endpoint is used.
  const struct {
    TSAP_10_Dwelling *Dwelling;
    bool Value;
    bool AppSetting;
    const char *Title;
    const char *Address;
  } cases[] = {
      {&v103, true, false, "Using DEV 10.3 endpoint", "https://calc103.example/103/dev/v2"},
      {&v103, true, true, "Using DEV 10.3 endpoint", "https://calc103.example/103/dev/v2"},
      {&v103, false, true, "Using LIVE 10.3 endpoint", "https://calc103.example/103/live/v2"},
      {&v103, false, false, "Using LIVE 10.3 endpoint", "https://calc103.example/103/live/v2"},
      {&v102, true, false, "Using DEV 10.2 endpoint", "https://calc102.example/sap10dev/v2"},
      {&v102, false, false, "Using LIVE 10.2 endpoint", "https://calc102.example/sap10/v2"},
      {nullptr, true, true, "Using DEV 10.2 endpoint", "https://calc102.example/sap10dev/v2"},
      {nullptr, false, false, "Using LIVE 10.2 endpoint", "https://calc102.example/sap10/v2"},
  };
  for (const auto &c : cases) {
    (*FQel)->SetUseDevCalcEndpoint(c.AppSetting);
    MakeCurrent(c.Dwelling);
    // MakeCurrent only changes the pointer that the dwelling source returns, so this call must
    // come after it for the labels to be worked out for the dwelling of this row.
    W->SetUseDevEndpoint(c.Value);
    EXPECT_EQ(W->UseDevEndpoint(), c.Value);
    EXPECT_EQ(W->lblEndpointTitle()->text(), c.Title) << c.Address;
    EXPECT_EQ(W->lblEndpoint()->text(), c.Address) << c.Title;
  }
  // With no dwelling the 10.2 host is the one consulted, and that is the one emptied on the next
  // line.
  MakeCurrent(nullptr);
  SetHost(ServiceKeySap102CalcHost, "");
  W->SetUseDevEndpoint(false);
  EXPECT_EQ(W->lblEndpoint()->text(), "(address not set)");
  SaveScreenshot(W.get(), "TestToolbar");
}

TEST_F(TestToolbar, TheSpecificationDocumentsAndTheSchemaBrowser) {
  // Records the paths the tiles open, so no document viewer is started.
  TScopedToolSeams seams;
  const QDir folder(ExeFolder());
  const struct {
    QAction *Tile;
    QString File;
  } documents[] = {
      {W->actPCDBSpec, "v5.SAP 10-PRODUCT CHARACTERISTICS DATABASE SPECIFICATION-Pre-Issue "
                       "1.0-Test-Version-5.pdf"},
      {W->actSAP10Spec, "SAP 10.2.6.pdf"},
  };
  for (const auto &d : documents) {
    SCOPED_TRACE(d.File.toStdString());
    const QString path = folder.filePath(d.File);
    // Stops the test if a real document is there, since the steps below would overwrite it and
    // then delete it.
    ASSERT_FALSE(QFileInfo::exists(path)) << "the documents are not installed with the tests";
    // Absent: the tile says which file it needs and where, and opens nothing.
    FPrompts.Clear();
    d.Tile->trigger();
    EXPECT_TRUE(seams.Opened.isEmpty());
    ASSERT_EQ(FPrompts.Texts().size(), 1);
    EXPECT_TRUE(FPrompts.Texts().first().contains(d.File))
        << FPrompts.Texts().first().toStdString();
    // The message shows the folder with the platform's separators, so the expected path is
    // converted too.
    EXPECT_TRUE(FPrompts.Texts().first().contains(QDir::toNativeSeparators(folder.absolutePath())))
        << FPrompts.Texts().first().toStdString();
    // There: it opens it and says nothing.
    {
      // The inner block closes the file, so it is completely written before the tile looks for it.
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("%PDF-1.4\n");
    }
    FPrompts.Clear();
    d.Tile->trigger();
    // Removed before the results are checked; a file left behind would stop the next run at the
    // absence check.
    QFile::remove(path);
    EXPECT_EQ(seams.Opened, QStringList{path});
    EXPECT_TRUE(FPrompts.Texts().isEmpty());
    // The seams last for both documents, so the first path must not show up in the second round.
    seams.Opened.clear();
  }
  // No schema files in this home: the browser shows when asked and says which files it needs.
  EXPECT_FALSE(W->Process_SAP_XSD_Files()->LoadError().isEmpty());
  W->actViewComplexTypes->trigger();
  TfrmComplexTypes *browser = W->frmComplexTypes();
  EXPECT_TRUE(browser->isVisible());
  EXPECT_EQ(browser->Model()->rowCount(), 0);
  // The browser works on the toolbar's own schema object, so both report the same load error.
  EXPECT_EQ(browser->Process_SAP_XSD_Files(), W->Process_SAP_XSD_Files());
  EXPECT_TRUE(browser->lblLoadError->isVisible());
  for (const QString &file :
       {TProcess_SAP_XSD_Files::TypesFilename(), TProcess_SAP_XSD_Files::CollectedDataFilename()})
    EXPECT_TRUE(browser->lblLoadError->text().contains(QDir::toNativeSeparators(file)))
        << browser->lblLoadError->text().toStdString();
  QDir().mkpath("/tmp/i75everyday");
  browser->resize(900, 300);
  QCoreApplication::processEvents();
  EXPECT_TRUE(browser->grab().save("/tmp/i75everyday/schema_browser_without_files.png"));
}

TEST_F(TestToolbar, TheItemListAndTheHeatingViewerAreMadeOnceAndShownAgain) {
  // A setting outside the fixture, so it is set back to empty at the end of the test.
  SetSap10TablesFolder(vuvtest::DataDir());
  MakeCurrent(&F.D());
  W->actShowElements->trigger();
  TfrmShowElements *list = W->frmShowElements();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->isVisible());
  // The fixture's wall with its window and door, the roof and the two floors.
  EXPECT_EQ(list->Model()->rowCount(), 4);
  // One wall, one roof and two floors make the 4 rows; the window and the door are rows beneath
  // their wall and are counted through the children.
  int glazings = 0;
  for (int r = 0; r < 4; ++r)
    glazings += list->Model()->rowCount(list->Model()->index(r, 0));
  EXPECT_EQ(glazings, 2);
  list->hide();
  MakeCurrent(nullptr);
  W->actShowElements->trigger();
  // Comparing the pointers shows that the hidden window was used again and not replaced.
  EXPECT_EQ(W->frmShowElements(), list);
  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(list->Model()->rowCount(), 0) << "shown again, it follows the current dwelling";

  W->actViewHeatObjects->trigger();
  TfrmViewHeatingObjects *viewer = W->frmViewHeatingObjects();
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(viewer->isVisible());
  EXPECT_GT(viewer->Tree()->topLevelItemCount(), 0);
  viewer->hide();
  // The viewer is hidden and asked for again with no dwelling current, and still the same window
  // returns.
  W->actViewHeatObjects->trigger();
  EXPECT_EQ(W->frmViewHeatingObjects(), viewer);
  EXPECT_TRUE(viewer->isVisible());
  EXPECT_TRUE(FPrompts.Entries().isEmpty());
  SetSap10TablesFolder(QString());
}

TEST_F(TestToolbar, TheHeatingViewerOpensWhenItsTablesCannotBeRead) {
  // A folder that was never created inside the temporary one, so no table can be found there.
  SetSap10TablesFolder(FDir.filePath("no tables here"));
  W->actViewHeatObjects->trigger();
  // Put back straight after use, because a failing ASSERT below would leave the test before a
  // later reset.
  SetSap10TablesFolder(QString());
  ASSERT_NE(W->frmViewHeatingObjects(), nullptr);
  EXPECT_TRUE(W->frmViewHeatingObjects()->isVisible());
  EXPECT_EQ(W->frmViewHeatingObjects()->Tree()->topLevelItemCount(), 0);
  // One prompt naming the file, and the window opens all the same with an empty tree.
  ASSERT_EQ(FPrompts.Entries().size(), 1);
  EXPECT_TRUE(FPrompts.Entries()[0].text.contains("CONTROLSSAP10.TXT"))
      << qPrintable(FPrompts.Entries()[0].text);
}

TEST_F(TestToolbar, EachPcdbBrowserReadsTheLoadedFileOnce) {
  // Writes a tiny database file and returns its path. The revision in the "$001" line tells later
  // which writing of the file was read; writing the same name again replaces the content.
  auto write = [&](const char *Name, const char *Revision) {
    const QString path = FDir.filePath(Name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("$001,") + Revision + ",2024,1,1\r\n$105,211,1,2024,1,1\r\n$999\r\n");
    return path;
  };
  F.Products->PCDF2012_Inf()->SetFilename(write("pcdf2012.dat", "386"));
  // The name is set while the file is absent, so the first use of this browser has to fail to read
  // it.
  F.Products->PCDF10_Inf()->SetFilename(FDir.filePath("pcdb10.dat")); // not there yet
  W->actBrowseSAP2012PCD->trigger();
  TfrmBrowsePCD *sap2012 = W->frmBrowseSAP2012PCD();
  ASSERT_NE(sap2012, nullptr);
  EXPECT_TRUE(sap2012->isVisible());
  EXPECT_EQ(sap2012->windowTitle(), "SAP 2012 PCD");
  EXPECT_FALSE(sap2012->IsSAP10());
  EXPECT_EQ(sap2012->lblFileName()->text(), "pcdf2012.dat");
  EXPECT_EQ(sap2012->Parser()->RevisionLine(), "$001,386,2024,1,1");
  // Later uses show the same window with the file as it was read.
  write("pcdf2012.dat", "387");
  sap2012->hide();
  W->actBrowseSAP2012PCD->trigger();
  EXPECT_EQ(W->frmBrowseSAP2012PCD(), sap2012);
  EXPECT_TRUE(sap2012->isVisible());
  // Still 386 although the file now says 387: once loaded, it isn't read again.
  EXPECT_EQ(sap2012->Parser()->RevisionLine(), "$001,386,2024,1,1");

  // A file that cannot be read is reported with the window open, and read on the next use.
  W->actBrowseSAP10PCD->trigger();
  TfrmBrowsePCD *sap10 = W->frmBrowseSAP10PCD();
  ASSERT_NE(sap10, nullptr);
  // Each database has a browser of its own.
  EXPECT_NE(sap10, sap2012);
  EXPECT_TRUE(sap10->isVisible());
  EXPECT_EQ(sap10->windowTitle(), "SAP 10 PCD");
  EXPECT_TRUE(sap10->IsSAP10());
  EXPECT_FALSE(sap10->HasFile());
  // Exactly one prompt also shows that the two uses of the SAP 2012 browser raised none.
  ASSERT_EQ(FPrompts.Entries().size(), 1);
  EXPECT_TRUE(FPrompts.Entries()[0].text.contains("pcdb10.dat"));
  write("pcdb10.dat", "501");
  // Nothing was loaded the first time, so this use tries again, in the same window, and finds
  // revision 501.
  W->actBrowseSAP10PCD->trigger();
  EXPECT_EQ(W->frmBrowseSAP10PCD(), sap10);
  ASSERT_TRUE(sap10->HasFile());
  EXPECT_EQ(sap10->Parser()->RevisionLine(), "$001,501,2024,1,1");
}
