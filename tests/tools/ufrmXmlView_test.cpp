// The "Xml View" window and the text window: the rows and their columns, the search, the
// subtree as text, refreshing, saving, dropped files; and the "XML Invalid" mark.

#include "ToolTestSupport.h"
#include "uMessages.h"
#include "uPromptService.h"
#include "uXmlToolSupport.h"
#include "ufrmShowText.h"
#include "ufrmXmlView.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <memory>

using namespace tooltest;

namespace {

// Drives the real Xml View window and the plain text window, and checks rows, captions, files and
// clipboard. Each viewer test loads a document as a string or from a file, and this source decides
// much of what follows: a string can be saved but refuses drops, a file accepts drops but hides
// saving. Searching hides rows, while clearing the search or refreshing reloads from the text the
// window keeps and changes the caption to "XML String". File dialogs and folder opening go through
// scoped seams, and prompts are recorded instead of shown.
const char *const Report = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<SAP-Report><Report-Header><RRN>1234</RRN><Status>draft</Status>"
                           "</Report-Header><Energy-Use><Fuel name=\"gas\" type=\"Mains\" "
                           "value=\"wonderful\"/><Fuel name=\"oil\" type=\"Bulk\"/></Energy-Use>"
                           "<Empty><Nothing/></Empty></SAP-Report>";

class XmlViewWindow : public ::testing::Test {
protected:
  // Runs after the members are initialised, so the window is created with the recording prompt
  // service already in place.
  void SetUp() override {
    W = std::make_unique<TfrmXmlView>();
    W->show();
  }
  QModelIndex Row(const QString &Name, int n = 0) {
    QModelIndex found;
    // Matches the exact name, and lowers n only on a match: Row("Fuel", 1) passes over the gas row
    // and returns the oil one. With no match the result is an invalid index.
    ForEachRow(W->Tree(), [&](const QModelIndex &i) {
      if (!found.isValid() && TXmlViewModel::RowOf(i)->NodeName == Name && n-- == 0)
        found = i;
    });
    return found;
  }
  // Takes any index of the row and reads another column of it, going through the parent because
  // row numbers repeat under different parents.
  QString CellText(const QModelIndex &Row, int Column) {
    return W->Model()->index(Row.row(), Column, Row.parent()).data().toString();
  }
  // Clears first, since typed keys would otherwise be added to the previous search, and ends with
  // Return, which runs the search.
  void SearchFor(const QString &Text) {
    W->SearchBox()->clear();
    QTest::keyClicks(W->SearchBox(), Text);
    QTest::keyClick(W->SearchBox(), Qt::Key_Return);
  }

  // Destruction runs from the bottom up: the window goes before the scope, and the scope before
  // the service it points to.
  TRecordingPromptService FPrompts;
  TScopedPromptService FScope{&FPrompts};
  std::unique_ptr<TfrmXmlView> W;
};

} // namespace

TEST_F(XmlViewWindow, RowsAndTheirColumns) {
  W->LoadXmlString(Report, "Calc Results for Project - Plot 1");
  EXPECT_EQ(W->windowTitle(), "Xml View");
  EXPECT_EQ(W->CaptionLabel()->text(), "Calc Results for Project - Plot 1");
  const QAbstractItemModel *m = W->Model();
  EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "Description");
  EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), "Name attribute");
  EXPECT_EQ(m->headerData(3, Qt::Horizontal).toString(), "Type");
  EXPECT_EQ(CellText(Row("RRN"), 1), "1234");
  // The text 1234 fills the Description column and does not become a child row of its own.
  EXPECT_EQ(W->Model()->rowCount(Row("RRN")), 0);
  const QModelIndex gas = Row("Fuel");
  EXPECT_EQ(CellText(gas, 2), "gas");
  // Type and value share one column. The oil row has no value attribute, so it shows its bare type
  // without the "Value=" part.
  EXPECT_EQ(CellText(gas, 3), "Mains Value=wonderful");
  EXPECT_EQ(CellText(Row("Fuel", 1), 3), "Bulk");
  // An element that holds just other elements has no text of its own, so its description is empty.
  EXPECT_EQ(CellText(Row("Report-Header"), 1), "");
  EXPECT_TRUE(W->Tree()->isExpanded(Row("Energy-Use")));
  EXPECT_EQ(W->actTreeExpand->text(), "Collapse Tree");
  EXPECT_TRUE(W->actSaveXml->isVisible());
  EXPECT_TRUE(W->actSaveXml->isEnabled());
  // There is no folder to open until something has been saved.
  EXPECT_FALSE(W->actOpenSaveXmlFolder->isEnabled());
  EXPECT_FALSE(W->DropsAccepted());
  SearchFor("status");
  SaveScreenshot(W.get(), "XmlView");
}

TEST_F(XmlViewWindow, LongNamesAndValuesAreCut) {
  const QString name = QString("N").repeated(120);
  const QString value = QString("v").repeated(300);
  // Both lengths exceed their limits: the name of 120 characters is cut to 100 and the value of
  // 300 to 250. The "T Value=" in front is not counted in the 250.
  W->LoadXmlString(QStringLiteral("<r><%1 value=\"%2\" type=\"T\"/></r>").arg(name, value), "x");
  const QModelIndex row = W->Model()->index(0, 0, W->Model()->index(0, 0));
  EXPECT_EQ(row.data().toString(), QString("N").repeated(100));
  EXPECT_EQ(CellText(row, 3), "T Value=" + QString("v").repeated(250));
}

TEST_F(XmlViewWindow, TheSearchLooksAtNamesAttributesAndTextsButNotValues) {
  W->LoadXmlString(Report, "x");
  // "wonderful" stands in a value attribute and nowhere else, so no row passes, not even the root.
  SearchFor("wonderful");
  EXPECT_EQ(VisibleRowCount(W->Tree()), 0);
  // Upper case finds the text "draft", so case is ignored. The match keeps its ancestors but not
  // its sibling RRN.
  SearchFor("DRAFT");
  QStringList shown;
  ForEachRow(W->Tree(), [&](const QModelIndex &i) {
    if (RowIsVisible(W->Tree(), i))
      shown << TXmlViewModel::RowOf(i)->NodeName;
  });
  EXPECT_EQ(shown, (QStringList{"SAP-Report", "Report-Header", "Status"}));
  // A passing row shows its whole subtree.
  SearchFor("Energy-Use");
  EXPECT_TRUE(RowIsVisible(W->Tree(), Row("Fuel", 1)));
  // Found through the name attribute. The gas row is hidden although its parent is shown, because
  // the parent is there as an ancestor and did not match itself.
  SearchFor("oil");
  EXPECT_TRUE(RowIsVisible(W->Tree(), Row("Fuel", 1)));
  EXPECT_FALSE(RowIsVisible(W->Tree(), Row("Fuel")));
  // "Clear Search" reloads from the text with every row.
  W->actClearSearch->trigger();
  EXPECT_TRUE(W->SearchBox()->text().isEmpty());
  EXPECT_TRUE(RowIsVisible(W->Tree(), Row("Fuel")));
  // The caption given at loading, "x", is lost, which shows that the text was loaded anew and not
  // just unfiltered.
  EXPECT_EQ(W->CaptionLabel()->text(), "XML String");
}

TEST_F(XmlViewWindow, RefreshAfterATextKeepsTheTreeAndCaptionsItXmlString) {
  W->LoadXmlString(Report, "Sent To Calc for A - B");
  // Counted before the refresh, so the check does not depend on how many rows the document has.
  const int rows = VisibleRowCount(W->Tree());
  W->actRefresh->trigger();
  EXPECT_EQ(W->CaptionLabel()->text(), "XML String");
  EXPECT_EQ(VisibleRowCount(W->Tree()), rows);
  EXPECT_EQ(CellText(Row("RRN"), 1), "1234");
}

TEST_F(XmlViewWindow, TheSubtreeAsNamesOrAsTexts) {
  W->LoadXmlString(Report, "x");
  SelectRow(W->Tree(), Row("Report-Header"));
  W->actGetNodesAsText->trigger();
  EXPECT_TRUE(W->TextPanel()->isVisible());
  // The selected row starts at the margin and each level below it is indented by two spaces.
  EXPECT_EQ(W->Memo()->toPlainText(), "Report-Header\n  RRN\n  Status");
  W->actGetTextItemsAsText->trigger();
  // The header has no text and gets no line, but its children keep the indent of their level.
  EXPECT_EQ(W->Memo()->toPlainText(), "  1234\n  draft");
  // Nothing with a text below the row: the memo is emptied, the panel shown.
  W->actCloseTextPanel->trigger();
  EXPECT_FALSE(W->TextPanel()->isVisible());
  // The memo still holds the texts of the header at this point, so the empty result proves that it
  // was overwritten.
  SelectRow(W->Tree(), Row("Empty"));
  W->actGetTextItemsAsText->trigger();
  EXPECT_TRUE(W->TextPanel()->isVisible());
  EXPECT_EQ(W->Memo()->toPlainText(), "");
}

TEST_F(XmlViewWindow, CopyNameShowTypeAndTheXmlToTheClipboard) {
  W->LoadXmlString(Report, "x");
  SelectRow(W->Tree(), Row("Status"));
  QStringList asked;
  const int id =
      TMessageManager::DefaultManager().SubscribeToMessage<TComplexTypeFindElementMessage>(
          [&](const TComplexTypeFindElementMessage &m) { asked << m.ElementToFind(); });
  W->actShowType->trigger();
  // The handler refers to the local list and must not stay subscribed once the test is over.
  TMessageManager::DefaultManager().Unsubscribe<TComplexTypeFindElementMessage>(id);
  EXPECT_EQ(asked, QStringList{"Status"});
  W->actCopyName->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "Status");
  W->actSaveXmlToClipboard->trigger();
  // This is the whole document as loaded, with its declaration, whatever row is selected.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), Report);
}

TEST_F(XmlViewWindow, SaveXmlWritesUtf8WithoutAByteOrderMark) {
  QTemporaryDir dir;
  TScopedToolSeams seams;
  // Holds two characters outside ASCII, one of two bytes in UTF-8 and one of three, so a save in a
  // narrower encoding would change the bytes.
  const QString xml = QString::fromUtf8("<?xml version=\"1.0\"?><r>T\xC5\xB4 \xE2\x82\xAC</r>");
  W->LoadXmlString(xml, "Sent To Calc for A - B");
  // Queued before the trigger, because the seam uses it to answer the save dialog.
  seams.SaveFiles << dir.filePath("out.xml");
  W->actSaveXml->trigger();
  // The proposed file name is the caption with ".xml" added.
  EXPECT_EQ(seams.Proposals, QStringList{"Sent To Calc for A - B.xml"});
  QFile f(dir.filePath("out.xml"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Compares the whole file byte for byte; a byte order mark would put three extra bytes in front
  // and fail here.
  EXPECT_EQ(f.readAll(), xml.toUtf8());
  EXPECT_EQ(W->SavedXMLDirectory(), QFileInfo(dir.path()).absoluteFilePath());
  EXPECT_TRUE(W->actOpenSaveXmlFolder->isVisible());
  EXPECT_TRUE(W->actOpenSaveXmlFolder->isEnabled());
  W->actOpenSaveXmlFolder->trigger();
  // The folder opened is the one remembered from the save, as an absolute path.
  EXPECT_EQ(seams.Opened, QStringList{W->SavedXMLDirectory()});

  // An existing file is replaced; a folder that cannot be written is reported.
  seams.SaveFiles << dir.filePath("out.xml");
  W->LoadXmlString("<a/>", "x");
  W->actSaveXml->trigger();
  // QFile refuses to open a file that is already open, and opening it again also starts reading
  // from the beginning of the new content.
  f.close();
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "<a/>");
  // The folders on this path do not exist and saving does not create them, so the write fails and
  // is reported by a prompt.
  seams.SaveFiles << dir.filePath("no/such/folder/out.xml");
  W->actSaveXml->trigger();
  ASSERT_EQ(FPrompts.Entries().size(), 1);
  EXPECT_TRUE(FPrompts.Texts().constFirst().contains("Cannot write"));
}

TEST_F(XmlViewWindow, TextThatDoesNotParseRaisesTheReadersError) {
  // The b element is never closed. The error reaches the caller as an exception, with no prompt
  // from the window, and the model is left without rows.
  EXPECT_THROW(W->LoadXmlString("<?xml version=\"1.0\"?><a><b></a>", "x"), EXmlToolError);
  EXPECT_EQ(W->Model()->rowCount(), 0);
}

TEST_F(XmlViewWindow, FilesOpenedAndDropped) {
  QTemporaryDir dir;
  // Takes bytes, not a string, so that a file can be written in an encoding other than UTF-8. The
  // file is closed when the lambda returns.
  auto write = [&](const QString &Name, const QByteArray &Bytes) {
    QFile f(dir.filePath(Name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Bytes);
    return f.fileName();
  };
  // In windows-1252 the single byte E9 is an accented e. It reads correctly only if the encoding
  // named in the declaration is followed.
  const QString schema =
      write("types.XSD", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><s name=\"caf\xE9\"/>");
  const QString xml = write("a.xml", "<a><b>1</b></a>");
  const QString text = write("a.txt", "<a/>");

  // After a text, drops are refused.
  W->LoadXmlString("<a/>", "x");
  EXPECT_FALSE(DropFiles(W->Tree()->viewport(), {xml}));

  // Opening a file reverses what the string did: saving disappears and drops are accepted from now
  // on.
  W->OpenXmlFile(xml);
  EXPECT_EQ(W->CaptionLabel()->text(), xml);
  EXPECT_FALSE(W->actSaveXml->isVisible());
  EXPECT_FALSE(W->actSaveXml->isEnabled());
  EXPECT_EQ(W->XmlString(), "<a><b>1</b></a>");
  EXPECT_TRUE(W->DropsAccepted());

  EXPECT_TRUE(DropFiles(W->Tree()->viewport(), {text}));
  EXPECT_EQ(FPrompts.Texts(), QStringList{"Files must be xml/xsd"});
  // The wrong file type brings a message, and the document already open stays.
  EXPECT_EQ(W->CaptionLabel()->text(), xml);

  // The first of the two files is opened, and its upper-case extension is accepted.
  EXPECT_TRUE(DropFiles(W->Tree()->viewport(), {schema, xml}));
  EXPECT_EQ(W->CaptionLabel()->text(), schema);
  // C3 A9 is the UTF-8 form of the character stored as E9 in the file, so the text was converted
  // on reading.
  EXPECT_EQ(CellText(W->Model()->index(0, 0), 2), QString::fromUtf8("caf\xC3\xA9"));
  EXPECT_EQ(W->XmlString(),
            QString::fromUtf8(
                "<?xml version=\"1.0\" encoding=\"windows-1252\"?><s name=\"caf\xC3\xA9\"/>"));
  // Refresh reloads from the text read.
  W->actRefresh->trigger();
  // Refreshing treats even a document that came from a file as a string, so the path disappears
  // from the caption.
  EXPECT_EQ(W->CaptionLabel()->text(), "XML String");
  EXPECT_EQ(W->Model()->rowCount(), 1);
}

TEST(ShowTextWindow, XmlInvalidShowsTheStatusBarAndTheMemoCopies) {
  TfrmShowText w;
  // The window must be shown, because isVisible() is false for a child of a hidden window whatever
  // its own state.
  w.show();
  EXPECT_FALSE(w.XmlInvalid());
  EXPECT_FALSE(w.StatusBar()->isVisible());
  w.Memo()->setPlainText("some text");
  // The mark and the status bar go together: setting it shows the bar and resetting it hides the
  // bar again.
  w.SetXmlInvalid(true);
  EXPECT_TRUE(w.StatusBar()->isVisible());
  EXPECT_TRUE(w.StatusBar()->findChild<QLabel *>()->text() == "XML Invalid");
  EXPECT_TRUE(w.Memo()->isReadOnly());
  // Nothing is selected in the memo, so the action must copy the whole text and not a selection.
  w.Memo()->actions().constFirst()->trigger();
  EXPECT_EQ(w.Memo()->actions().constFirst()->text(), "Copy to clipboard");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "some text");
  w.SetXmlInvalid(false);
  EXPECT_FALSE(w.StatusBar()->isVisible());
}
