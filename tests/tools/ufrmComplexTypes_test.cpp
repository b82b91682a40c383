// The "Complex Types" browser over the public national schema: the search over names,
// documentation, types and the documentation of a type's enumerations, the details of a row,
// and the requests of the other tools through the bus.

#include "TestHomeFolders.h"
#include "ToolTestSupport.h"
#include "uMessages.h"
#include "uProcess_SAP_XSD_Files.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"
#include "ufrmComplexTypes.h"

#include <QClipboard>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <optional>

using namespace tooltest;

namespace {

// Drives the schema browser through its widgets and compares the tree rows still visible with what
// the schema reader holds. A test first calls Open or OpenWithWhatIsInstalled, since SetUp
// prepares folders and hooks but leaves Reader and W null. The reader parses the installed files
// and is sorted, then the window gets a plain pointer to it, so the reader has to outlive the
// window. SearchFor types a text and presses Return, and Visible turns the remaining rows into
// strings that can be compared as one list. Expected rows mostly come from the reader itself, with
// a few fixed facts about the schema beside them.
class ComplexTypesBrowser : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    FHome.emplace(FDir.path());
    TQelSingle::SetSubsystemHooks({});
    // The startup check is replaced by a function that does nothing, not by an empty one, so
    // creating the singleton runs no real check; TearDown puts the empty one back.
    TQelSingle::SetStartupCheckHook([](TQelSingle &) {});
    // QFile::copy creates no missing folders, so the folder has to exist before Open installs the
    // schema files.
    QDir().mkpath(TQelFilenames::QelCommonAppDataDirectory());
  }
  // The window goes before the reader it points to, and the singletons are finalized while the
  // temporary home is still in place. FHome goes last for that reason.
  void TearDown() override {
    W.reset();
    Reader.reset();
    FinalizeSingletons();
    TQelSingle::SetStartupCheckHook({});
    FHome.reset();
  }
  // The browser over the SAP 10.3 schema, as the test toolbar makes it.
  bool Open() {
    const QString from = vuvtest::SharedDir() + "/anchors/epc-schema/SAP-Schema-19.2.0/schema/SAP/";
    // An empty shared folder would leave a path starting at the root, so it is tested on its own.
    // Returning false makes the caller skip; once the domains file is there, a failed copy or a
    // load error counts as a failure instead.
    if (vuvtest::SharedDir().isEmpty() || !QFile::exists(from + "UDT/SAP-Domains.xsd"))
      return false;
    EXPECT_TRUE(QFile::copy(from + "UDT/SAP-Domains.xsd", TProcess_SAP_XSD_Files::TypesFilename()));
    EXPECT_TRUE(QFile::copy(from + "Templates/SAP-CollectedData.xsd",
                            TProcess_SAP_XSD_Files::CollectedDataFilename()));
    OpenWithWhatIsInstalled();
    EXPECT_EQ(Reader->LoadError(), "");
    return true;
  }
  // Also used with nothing installed: the reader then carries a LoadError and no types, and the
  // window still has to accept it.
  void OpenWithWhatIsInstalled() {
    Reader = std::make_unique<TProcess_SAP_XSD_Files>();
    Reader->Sort();
    W = std::make_unique<TfrmComplexTypes>();
    W->SetProcess_SAP_XSD_Files(Reader.get());
  }
  void SearchFor(const QString &Text) {
    // Key clicks add to the text already in the box, so an earlier search is cleared first. Return
    // then applies the search at once.
    W->SearchBox()->clear();
    QTest::keyClicks(W->SearchBox(), Text);
    QTest::keyClick(W->SearchBox(), Qt::Key_Return);
  }
  // "type" or "type/element" of every visible row.
  QStringList Visible() {
    QStringList rows;
    ForEachRow(W->Tree(), [&](const QModelIndex &i) {
      if (!RowIsVisible(W->Tree(), i))
        return;
      // A null element marks the row of a complex type. Rows are collected in tree order, so
      // comparing with an expected list checks the order as well.
      const TXSD_Element *e = W->Model()->ElementOf(i);
      rows << (e ? W->Model()->TypeOf(i)->Name + "/" + e->Name : W->Model()->TypeOf(i)->Name);
    });
    return rows;
  }
  // A click on the row, as the user explains it.
  void ClickRow(const QModelIndex &Row) {
    // A mouse click needs a position on a shown window, and a row scrolled out of view has no
    // usable rectangle, hence the wait and the scrollTo before the click.
    W->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(W.get()));
    W->Tree()->scrollTo(Row);
    QTest::mouseClick(W->Tree()->viewport(), Qt::LeftButton, {},
                      W->Tree()->visualRect(Row).center());
    ASSERT_EQ(W->Tree()->currentIndex(), Row);
  }
  // An unknown name gives an invalid index. A model takes that as the root when it is used as a
  // parent, so index(1, 0, row) would then quietly give a top-level row.
  QModelIndex TypeRow(const QString &Name) {
    for (int r = 0; r < W->Model()->rowCount(); ++r)
      if (W->Model()->TypeOf(W->Model()->index(r, 0))->Name == Name)
        return W->Model()->index(r, 0);
    return QModelIndex();
  }

  QTemporaryDir FDir;
  std::optional<TTestHomeFolders> FHome;
  std::unique_ptr<TProcess_SAP_XSD_Files> Reader;
  std::unique_ptr<TfrmComplexTypes> W;
};

// A macro and not a function, because GTEST_SKIP returns from the function it stands in and here
// that must be the test body. The do-while lets it be used as a single statement.
#define OPEN_OR_SKIP()                                                                             \
  do {                                                                                             \
    if (!Open())                                                                                   \
      GTEST_SKIP() << "the public SAP schemas are not in " << qPrintable(vuvtest::SharedDir());    \
  } while (0)

} // namespace

TEST_F(ComplexTypesBrowser, EveryComplexTypeWithItsElementsSortedAndExpanded) {
  OPEN_OR_SKIP();
  EXPECT_EQ(W->windowTitle(), "Complex Types");
  ASSERT_EQ(W->Model()->rowCount(), int(Reader->ComplexTypes().size()));
  const QModelIndex wall = TypeRow("SAP-Wall");
  ASSERT_TRUE(wall.isValid());
  EXPECT_TRUE(W->Tree()->isExpanded(wall));
  EXPECT_EQ(W->Model()->rowCount(wall), 7);
  const QModelIndex name = W->Model()->index(0, 0, wall);
  EXPECT_EQ(name.data().toString(), "Name");
  // Columns are name, documentation and type, in that order. A complex type's own row leaves the
  // third one blank.
  EXPECT_EQ(W->Model()->index(0, 2, wall).data().toString(), "xs:string");
  EXPECT_TRUE(W->Model()->index(0, 1, wall).data().toString().startsWith("Unique name"));
  EXPECT_EQ(W->Model()->index(wall.row(), 2).data().toString(), "");
  // The window has not been shown, so isVisible would be false for every child. isVisibleTo asks
  // whether the panel would appear if the window did.
  EXPECT_FALSE(W->DetailsPanel()->isVisibleTo(W.get()));
}

TEST_F(ComplexTypesBrowser, ASimpleTypesNameShowsEveryElementOfThatTypeUnderItsComplexType) {
  OPEN_OR_SKIP();
  SearchFor("SAP-WallTypeCode");
  // Built in the reader's order: the complex type once, before its first matching element, then
  // each match. Siblings of another type are left out, so a hit on an element must not bring in
  // the rest of its type.
  QStringList expected;
  for (const auto &t : Reader->ComplexTypes())
    for (const auto &e : t->Elements)
      if (e->XSDType == "SAP-WallTypeCode") {
        if (!expected.contains(t->Name))
          expected << t->Name;
        expected << t->Name + "/" + e->Name;
      }
  ASSERT_FALSE(expected.isEmpty());
  EXPECT_EQ(Visible(), expected);
  // The first passing row is selected and explained.
  const QModelIndex current = W->Tree()->currentIndex();
  ASSERT_NE(W->Model()->ElementOf(current), nullptr);
  EXPECT_EQ(W->Model()->ElementOf(current)->XSDType, "SAP-WallTypeCode");
  EXPECT_TRUE(W->DetailsPanel()->isVisibleTo(W.get()));
  EXPECT_TRUE(W->ElementPart()->isVisibleTo(W.get()));
  EXPECT_EQ(W->lblType->text(), "SAP-WallTypeCode");
  EXPECT_TRUE(W->memoEnumerations->isVisibleTo(W.get()));
  const TXSD_SimpleType *type = Reader->GetSimpleType("SAP-WallTypeCode");
  ASSERT_NE(type, nullptr);
  const TXSD_Enumeration &first = *type->Enumerations.front();
  // The first line reads "name - value", with " - documentation" added when there is
  // documentation, so an undocumented enumeration leaves no dangling dash.
  EXPECT_TRUE(W->memoEnumerations->toPlainText().startsWith(
      first.Name + " - " + first.Value +
      (first.Documentation.isEmpty() ? "" : " - " + first.Documentation)));
  EXPECT_EQ(W->lblSimpleTypeBase->text(), type->BaseType);
  // The search leaves the tree expanded, so the action offers the opposite.
  EXPECT_EQ(W->actTreeExpand->text(), "Collapse Tree");
  SaveScreenshot(W.get(), "ComplexTypes");
}

TEST_F(ComplexTypesBrowser, AMatchingComplexTypeShowsAllItsElements) {
  OPEN_OR_SKIP();
  const QModelIndex wall = TypeRow("SAP-Wall");
  ASSERT_TRUE(wall.isValid());
  // The phrase comes from the type's documentation. A hit on the type itself keeps its whole list
  // of elements, whether or not they hold the phrase, unlike a hit on a single element.
  QStringList expected{"SAP-Wall"};
  for (const auto &e : W->Model()->TypeOf(wall)->Elements)
    expected << "SAP-Wall/" + e->Name;
  SearchFor("various measurements for each wall of a particular");
  EXPECT_EQ(Visible(), expected);
  // A type row explains its documentation and name only.
  EXPECT_EQ(W->lblName->text(), "SAP-Wall");
  EXPECT_FALSE(W->ElementPart()->isVisibleTo(W.get()));
}

TEST_F(ComplexTypesBrowser, EnumerationDocumentationMakesAnElementPassItsValuesNever) {
  OPEN_OR_SKIP();
  // The schema side is lowered here, but the helpers below take their search text as it is, so
  // callers must pass it in lower case.
  auto lower = [](const QString &s) { return s.toLower(); };
  // A documentation text of an enumeration that no name, description or type holds, and a
  // value that nothing but the enumeration holds.
  auto appearsElsewhere = [&](const QString &Text) {
    for (const auto &t : Reader->ComplexTypes()) {
      if (lower(t->Name).contains(Text) || lower(t->Documentation).contains(Text))
        return true;
      for (const auto &e : t->Elements)
        if (lower(e->Name).contains(Text) || lower(e->Documentation).contains(Text) ||
            lower(e->XSDType).contains(Text))
          return true;
    }
    return false;
  };
  // Documentation of enumerations is searched too, so a value that also occurs in such a text
  // would bring up rows and could not show that values are ignored.
  auto anyEnumerationDocumentation = [&](const QString &Text) {
    for (const auto &s : Reader->SimpleTypes())
      for (const auto &e : s->Enumerations)
        if (lower(e->Documentation).contains(Text))
          return true;
    return false;
  };
  const TXSD_SimpleType *storey = Reader->GetSimpleType("SAP-StoreyFloorCode");
  ASSERT_NE(storey, nullptr);
  // With the phrase found in no name, description or type, a visible element can have passed only
  // through its type's enumerations. The search below uses capitals, so case must not matter.
  ASSERT_FALSE(appearsElsewhere("lower ground"));
  SearchFor("Lower Ground");
  const QStringList shown = Visible();
  ASSERT_FALSE(shown.isEmpty());
  ForEachRow(W->Tree(), [&](const QModelIndex &i) {
    const TXSD_Element *e = W->Model()->ElementOf(i);
    if (e && RowIsVisible(W->Tree(), i)) {
      EXPECT_TRUE(Reader->GetSimpleType(e->XSDType) &&
                  std::any_of(Reader->GetSimpleType(e->XSDType)->Enumerations.begin(),
                              Reader->GetSimpleType(e->XSDType)->Enumerations.end(),
                              [](const auto &x) {
                                return x->Documentation.toLower().contains("lower ground");
                              }))
          << qPrintable(e->Name);
    }
  });
  // The loop above is satisfied when no element row is visible, so at least one row with a slash
  // is required.
  EXPECT_TRUE(
      std::any_of(shown.begin(), shown.end(), [](const QString &r) { return r.contains('/'); }));

  // Takes the first value of four or more characters that occurs in none of the searched texts.
  // Shorter codes are passed over because they easily turn up inside other words.
  QString value;
  for (const auto &s : Reader->SimpleTypes())
    for (const auto &e : s->Enumerations)
      if (value.isEmpty() && e->Value.size() >= 4 && !appearsElsewhere(lower(e->Value)) &&
          !anyEnumerationDocumentation(lower(e->Value)))
        value = e->Value;
  ASSERT_FALSE(value.isEmpty());
  SearchFor(value);
  EXPECT_EQ(Visible(), QStringList()) << qPrintable(value);
}

TEST_F(ComplexTypesBrowser, AChoiceIsAnElementRowHoldingTheChoicesXml) {
  OPEN_OR_SKIP();
  const QModelIndex feature = TypeRow("SAP-Special-Feature");
  ASSERT_TRUE(feature.isValid());
  const QModelIndex choice = W->Model()->index(1, 0, feature);
  EXPECT_EQ(choice.data().toString(), "Choice");
  EXPECT_TRUE(W->Model()->index(1, 1, feature).data().toString().contains("Energy-Feature"));
  ClickRow(choice);
  EXPECT_EQ(W->lblName->text(), "Choice");
  EXPECT_TRUE(W->lblDescription->text().startsWith("<xs:choice>"));
  // A choice has no MinOccurs of its own and no simple type, so the label stays empty and the
  // enumerations stay hidden.
  EXPECT_TRUE(W->lblMinOccurs->text().isEmpty());
  EXPECT_FALSE(W->memoEnumerations->isVisibleTo(W.get()));
}

TEST_F(ComplexTypesBrowser, MinOccursCopyNameAndClearSearch) {
  OPEN_OR_SKIP();
  const QModelIndex wall = TypeRow("SAP-Wall");
  ClickRow(W->Model()->index(1, 0, wall));
  EXPECT_EQ(W->lblMinOccurs->text(), "MinOccurs 0");
  W->actCopyName->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "Description");

  // Counted before the search, so that clearing can be shown to bring back the same number of rows
  // and not just more than the search left.
  const int all = VisibleRowCount(W->Tree());
  SearchFor("SAP-WallTypeCode");
  EXPECT_LT(VisibleRowCount(W->Tree()), all);
  W->actClearSearch->trigger();
  EXPECT_TRUE(W->SearchBox()->text().isEmpty());
  EXPECT_FALSE(W->DetailsPanel()->isVisibleTo(W.get()));
  EXPECT_EQ(VisibleRowCount(W->Tree()), all);
}

TEST_F(ComplexTypesBrowser, ARequestFromAnotherToolShowsTheBrowserEvenWhenNothingMatches) {
  OPEN_OR_SKIP();
  // Open does not show the window, so its becoming visible below is the work of the message.
  ASSERT_FALSE(W->isVisible());
  TMessageManager::DefaultManager().SendMessage(TComplexTypeFindElementMessage("Wall-Type"));
  EXPECT_TRUE(W->isVisible());
  EXPECT_EQ(W->SearchBox()->text(), "Wall-Type");
  EXPECT_TRUE(Visible().contains("SAP-Wall/Wall-Type"));
  // Hidden again so that the second request has to show the window by itself, although its search
  // leaves no row.
  W->hide();
  TMessageManager::DefaultManager().SendMessage(
      TComplexTypeFindElementMessage("No-Such-Element-Anywhere"));
  EXPECT_TRUE(W->isVisible());
  EXPECT_EQ(VisibleRowCount(W->Tree()), 0);
}

TEST_F(ComplexTypesBrowser, WithoutTheSchemaFilesTheBrowserIsEmpty) {
  OpenWithWhatIsInstalled();
  EXPECT_FALSE(Reader->LoadError().isEmpty());
  EXPECT_EQ(W->Model()->rowCount(), 0);
  // Search, clear and copy are run with no rows and no current index, which they have to
  // withstand. Needing no schema files, this test also runs where the others are skipped.
  SearchFor("Wall");
  W->actClearSearch->trigger();
  W->actCopyName->trigger();
  EXPECT_EQ(VisibleRowCount(W->Tree()), 0);
}
