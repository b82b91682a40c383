#include "UvalueDialogTestHelpers.h"
#include "uMaterialsUtil.h"
#include "uPromptService.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using uidlgtest::DialogTest;

namespace {

// Fixture with three products in two categories, plus raw pointers to the objects in the lists, so
// that a test can see or make a change behind the window's back.
class MaterialsUtil : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    // The flag is global, so a value left by another test would make the later checks on it
    // meaningless. It is cleared again in TearDown.
    MaterialsDatabaseChanged = false;
    // The runner is static and outlives the window, so the current one is kept here and restored
    // in TearDown after tests have replaced it.
    FSavedRunner = TfrmMaterialsUtil::MaterialEditorRunner();
    Boards = AddCategory(5, "Boards");
    Boards->CategoryNotes = "First line\nSecond line";
    Empty = AddCategory(6, "Empty");
    Board = AddProduct(5, "12mm board", 12.5, 0.19, true);
    Old = AddProduct(5, "Old board", 9.5, 0.25, false);
    // Category 7 is never added, so this product must stay out of the tree and the CSV while it
    // still counts in the product list.
    AddProduct(7, "Elsewhere", 100, 0.04, true);
  }
  void TearDown() override {
    TfrmMaterialsUtil::MaterialEditorRunner() = FSavedRunner;
    TfrmMaterialsUtil::OpenFileHook() = nullptr;
    MaterialsDatabaseChanged = false;
    DialogTest::TearDown();
  }

  TUvalueCategory *AddCategory(int id, const QString &name) {
    auto c = std::make_unique<TUvalueCategory>(false);
    c->Category_ID = id;
    c->CategoryName = name;
    // The raw pointer has to be taken before Add, which receives the unique_ptr itself and may
    // leave it empty.
    TUvalueCategory *raw = c.get();
    EXPECT_GE(UvalueCategoriesList.Add(CategoryKeyText(id), c), 0);
    return raw;
  }
  TUvalueProduct *AddProduct(int category, const QString &name, double mm, double lambda,
                             bool active) {
    auto p = std::make_unique<TUvalueProduct>(false);
    p->ProductCategory_ID = category;
    p->Name = name;
    p->ProductType = id_Normal;
    p->Thickness = mm;
    // The product stores the reciprocal of the conductivity, so lambda must not be zero. For 0.19
    // it holds about 5.263, which the window turns back into the 0.190 that the tests expect.
    p->zThResV = 1 / lambda;
    p->Active = active;
    // Ids start at 1 and follow the order of the calls: Board gets 1, Old 2 and the product of
    // category 7 gets 3. The details test relies on the 2.
    p->UProduct_ProdIDz = ++FNextId;
    TUvalueProduct *raw = p.get();
    EXPECT_GE(UvalueProductsList.Add(p->GetKeyText(), p), 0);
    return raw;
  }

  // Gives a window that is really on screen, because Qt reports a child widget as visible only
  // when its ancestors are shown too.
  std::unique_ptr<TfrmMaterialsUtil> ShownWindow() {
    auto w = std::make_unique<TfrmMaterialsUtil>(nullptr, nullptr);
    w->AddCategory(Boards);
    w->AddCategory(Empty);
    w->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    return w;
  }
  // Looks the label up in column 0 and returns column 1 of the first match. An absent label gives
  // a text that no test expects, so the comparison fails and shows why.
  static QString Detail(const TfrmMaterialsUtil &w, const QString &label) {
    for (int r = 0; r < w.grdDetails->rowCount(); ++r)
      if (w.grdDetails->item(r, 0)->text() == label)
        return w.grdDetails->item(r, 1)->text();
    return "<missing>";
  }

  TUvalueCategory *Boards = nullptr;
  TUvalueCategory *Empty = nullptr;
  TUvalueProduct *Board = nullptr;
  TUvalueProduct *Old = nullptr;
  int FNextId = 0;
  TfrmMaterialsUtil::TMaterialEditorRunner FSavedRunner;
  TRecordingPromptService FPrompts;
  // Holds a pointer to FPrompts, so it must be declared after it. Members are destroyed in reverse
  // order, and this one therefore goes while the recorder still exists.
  TScopedPromptService FScopedPrompts{&FPrompts};
};

} // namespace

TEST_F(MaterialsUtil, CsvHasOneRowPerProductOfTheChosenCategories) {
  TfrmMaterialsUtil w(nullptr, nullptr);
  w.AddCategory(Boards);
  w.AddCategory(Empty);
  // A product row leaves the category column empty, since the category has its own row above.
  // Thickness is written as short as it can be, conductivity with three decimals: 12.5 and 0.190.
  const QString row1 =
      QString("\"\",\"12mm board\",12.5,0.190,%1,%2,%3,1,0,0,0,0,TRUE,No\r\n")
          .arg(Board->GetResistanceStr(), Board->GetVpResVStr(), Board->GetVpResTStr());
  const QString row2 = QString("\"\",\"Old board\",9.5,0.250,%1,%2,%3,1,0,0,0,0,FALSE,No\r\n")
                           .arg(Old->GetResistanceStr(), Old->GetVpResVStr(), Old->GetVpResTStr());
  // The category without products gives no row at all; products of other categories neither.
  EXPECT_EQ(w.GetCSV(), "\"Category Name\",\"Product Name\",Thickness,Thermal Conductivity,"
                        "Thermal Resistance,Vapour Resistivity,Vapour Resistance,Layer Type,"
                        "Bridge Type,Bridge Width,Non Bridge Width,Non Bridge Height,Active,New\r\n"
                        "\"Boards\",\"\",,,,,,,,,,,,\r\n" +
                            row1 + row2);
  // Fourteen columns need thirteen commas in the heading, category and product rows alike. Commas
  // are counted without regard to quotes, so this holds only while no name in the fixture contains
  // one.
  for (const QString &line : w.GetCSV().split("\r\n", Qt::SkipEmptyParts))
    EXPECT_EQ(line.count(','), 13) << qPrintable(line);
}

TEST_F(MaterialsUtil, TreeShowsCategoriesWithTheirProductsAndGreysInactiveOnes) {
  auto w = ShownWindow();
  ASSERT_EQ(w->vsTree->topLevelItemCount(), 2);
  QTreeWidgetItem *boards = w->vsTree->topLevelItem(0);
  EXPECT_EQ(boards->text(0), "Boards");
  EXPECT_EQ(boards->text(6), "5");
  ASSERT_EQ(boards->childCount(), 2);
  EXPECT_EQ(boards->child(0)->text(0), "12mm board");
  EXPECT_EQ(boards->child(0)->text(1), "12.5");
  EXPECT_EQ(boards->child(0)->text(2), "0.190");
  EXPECT_EQ(w->vsTree->topLevelItem(1)->childCount(), 0);
  // Nothing is selected yet, so there are no details to show.
  EXPECT_FALSE(w->pnlDetails->isVisible());
  // The colour comes from the window's own palette, so the test does not depend on the desktop
  // theme.
  const QColor grey = w->palette().color(QPalette::Disabled, QPalette::Text);
  EXPECT_EQ(boards->child(1)->foreground(0).color(), grey);
  EXPECT_NE(boards->child(0)->foreground(0).color(), grey);

  // A category: its values and notes.
  w->vsTree->setCurrentItem(boards);
  EXPECT_TRUE(w->pnlDetails->isVisible());
  // A panel can be visible and still be squeezed to nothing by the layout, which the visibility
  // check alone would miss.
  EXPECT_GT(w->pnlDetails->width(), 200);
  EXPECT_EQ(Detail(*w, "Name"), "Boards");
  EXPECT_EQ(Detail(*w, "User Category"), "0");
  EXPECT_TRUE(w->memNotes->isVisible());
  EXPECT_EQ(w->memNotes->toPlainText(), "First line\nSecond line");
  EXPECT_FALSE(w->miSetActive->isEnabled());
  EXPECT_FALSE(w->miSetInactive->isEnabled());

  // The inactive product: "false", and only "Set Active" offered; it applies at once.
  w->vsTree->setCurrentItem(boards->child(1));
  EXPECT_FALSE(w->memNotes->isVisible());
  EXPECT_EQ(Detail(*w, "Active"), "false");
  EXPECT_EQ(Detail(*w, "Thickness"), "9.5");
  EXPECT_EQ(Detail(*w, "Product Type"), "id_Normal");
  EXPECT_EQ(Detail(*w, "Bridge Thickness Flag"), "id_BridgeThicknessFixedAtValue");
  EXPECT_EQ(Detail(*w, "UvalueProduct.UProduct_ProdIDz"), "2");
  EXPECT_EQ(w->grdDetails->rowCount(), 54);
  EXPECT_TRUE(w->miSetActive->isEnabled());
  EXPECT_FALSE(w->miSetInactive->isEnabled());
  // The action changes the object in the list itself, which is why the result can be read through
  // Old straight away.
  w->miSetActive->trigger();
  EXPECT_TRUE(Old->Active);
  EXPECT_TRUE(MaterialsDatabaseChanged);
  EXPECT_EQ(Detail(*w, "Active"), "true");
  // The same tree item is looked at again: it must be recoloured in place, not only after the tree
  // is filled anew.
  EXPECT_NE(boards->child(1)->foreground(0).color(), grey);
  EXPECT_TRUE(w->miSetInactive->isEnabled());
  EXPECT_TRUE(w->grab().save(vuvtest::ScreenshotDir() + "/materials_util.png"));
}

TEST_F(MaterialsUtil, CloningRefusesADuplicateAndAddsANewProduct) {
  auto w = ShownWindow();
  QTreeWidgetItem *boards = w->vsTree->topLevelItem(0);
  w->vsTree->setCurrentItem(boards->child(0));
  // This is 3, as the product of the unlisted category counts too.
  const int before = UvalueProductsList.Count();

  // Accepted unchanged: the same key as the source.
  TfrmMaterialsUtil::MaterialEditorRunner() = [](QWidget *, TUvalueProduct &, int) { return true; };
  w->btnClone->click();
  EXPECT_EQ(UvalueProductsList.Count(), before);
  EXPECT_EQ(boards->childCount(), 2);
  // Comparing the whole list of texts also proves that no second message appeared.
  EXPECT_EQ(FPrompts.Texts(), QStringList{"There is already a product with that name and "
                                          "thickness in the selected category."});
  EXPECT_FALSE(MaterialsDatabaseChanged);

  // Cancelled: nothing.
  TfrmMaterialsUtil::MaterialEditorRunner() = [](QWidget *, TUvalueProduct &, int) {
    return false;
  };
  w->btnClone->click();
  EXPECT_EQ(UvalueProductsList.Count(), before);

  // Renamed: added to the list and under the category.
  TfrmMaterialsUtil::MaterialEditorRunner() = [](QWidget *, TUvalueProduct &p, int) {
    // The thickness stays 12.5 whatever the new name says. A different name alone is enough to
    // make the clone a new product.
    p.Name = "15mm board";
    return true;
  };
  w->btnClone->click();
  EXPECT_EQ(UvalueProductsList.Count(), before + 1);
  // Must stop the test on failure, because the next line dereferences the third child.
  ASSERT_EQ(boards->childCount(), 3);
  EXPECT_EQ(boards->child(2)->text(0), "15mm board");
  EXPECT_TRUE(MaterialsDatabaseChanged);
  EXPECT_NE(w->GetCSV().indexOf("\"15mm board\""), -1);
}

TEST_F(MaterialsUtil, EditingWritesBackAndMarksTheDatabaseChanged) {
  auto w = ShownWindow();
  QTreeWidgetItem *node = w->vsTree->topLevelItem(0)->child(0);
  w->vsTree->setCurrentItem(node);
  // The runner receives the product by reference, so what it changes before returning true is what
  // the window takes over.
  TfrmMaterialsUtil::MaterialEditorRunner() = [](QWidget *, TUvalueProduct &p, int) {
    p.Thickness = 15;
    return true;
  };
  w->btnEdit->click();
  EXPECT_TRUE(MaterialsDatabaseChanged);
  // Both the tree item and the details grid must follow the edit without a new selection. A whole
  // number appears without decimals.
  EXPECT_EQ(node->text(1), "15");
  EXPECT_EQ(Detail(*w, "Thickness"), "15");
}

TEST_F(MaterialsUtil, ValidateProductIdsReportsOnlySharedIds) {
  TfrmMaterialsUtil w(nullptr, nullptr);
  w.ValidateProductIdsClick();
  EXPECT_TRUE(FPrompts.Texts().isEmpty());
  // The ids were 1, 2 and 3, which gave no message. Now Board and Old share 1, and that one clash
  // must give one warning.
  Old->UProduct_ProdIDz = Board->UProduct_ProdIDz;
  w.ValidateProductIdsClick();
  ASSERT_EQ(FPrompts.Entries().size(), 1);
  EXPECT_EQ(FPrompts.Entries()[0].kind, TPromptKind::Warning);
}

namespace {

struct TMimePart {
  QMap<QByteArray, QByteArray> Headers; // names in lower case
  QByteArray Body;
};

// Headers of a message or part: unfolded "name: value" lines up to the empty line.
QMap<QByteArray, QByteArray> ParseHeaders(const QByteArray &Text, QByteArray &Rest) {
  QMap<QByteArray, QByteArray> headers;
  // The empty line is the first CR LF CR LF, and the body starts four bytes after it. Without one,
  // the whole text is taken as headers and Rest becomes empty.
  const qsizetype end = Text.indexOf("\r\n\r\n");
  const QByteArray head = end < 0 ? Text : Text.left(end);
  Rest = end < 0 ? QByteArray() : Text.mid(end + 4);
  // Splitting at LF leaves a CR at the end of each line, which trimmed() removes.
  for (const QByteArray &line : head.split('\n')) {
    const QByteArray l = line.trimmed();
    // Only the first colon separates, so a value may contain more of them. A line without a name
    // before the colon is skipped, and a repeated name keeps its last value.
    const qsizetype colon = l.indexOf(':');
    if (colon > 0)
      headers.insert(l.left(colon).trimmed().toLower(), l.mid(colon + 1).trimmed());
  }
  return headers;
}

} // namespace

TEST_F(MaterialsUtil, UploadEmailIsAWellFormedUnsentMessageWithItsAttachments) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // On Unix, Qt takes the temporary folder from TMPDIR, so the message lands in this test's own
  // folder. It must be set before EmailClick runs.
  qputenv("TMPDIR", dir.path().toLocal8Bit());
  TfrmMaterialsUtil w(nullptr, nullptr);
  w.AddCategory(Boards);
  QString opened;
  TfrmMaterialsUtil::OpenFileHook() = [&](const QString &f) { opened = f; };
  QFile::remove(dir.filePath("QEL_Materials_Message.eml"));
  {
    // An older message is already there and must be replaced as a whole. The block closes the
    // file, so its text is on disk before the window writes.
    QFile older(dir.filePath("QEL_Materials_Message.eml"));
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("an older message");
  }
  w.EmailClick();
  qunsetenv("TMPDIR");
  EXPECT_EQ(opened, dir.filePath("QEL_Materials_Message.eml"));
  QFile file(opened);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray eml = file.readAll();

  // Every line ends CR LF, is 7-bit and not longer than the standard allows.
  ASSERT_TRUE(eml.endsWith("\r\n"));
  // Each piece still carries its CR, which counts towards the 998.
  for (const QByteArray &line : eml.split('\n')) {
    EXPECT_LE(line.size(), 998);
    // The cast is needed because char may be signed, and then a byte above 127 would be negative
    // and pass the comparison.
    for (char c : line)
      EXPECT_TRUE(uchar(c) < 128) << "8-bit byte in the message";
  }
  // Equal counts mean that no LF stands without a CR before it.
  EXPECT_EQ(eml.count("\n"), eml.count("\r\n"));

  QByteArray body;
  const auto headers = ParseHeaders(eml, body);
  EXPECT_EQ(headers.value("subject"), "Materials Upload");
  // Mail programs that know this header open the message as a draft, so the user can still add the
  // addresses that are left out below.
  EXPECT_EQ(headers.value("x-unsent"), "1");
  EXPECT_EQ(headers.value("mime-version"), "1.0");
  EXPECT_FALSE(headers.contains("from"));
  EXPECT_FALSE(headers.contains("to"));
  const QRegularExpression boundaryRe("^multipart/mixed; boundary=\"([^\"]+)\"$");
  const auto match = boundaryRe.match(QString::fromLatin1(headers.value("content-type")));
  ASSERT_TRUE(match.hasMatch()) << headers.value("content-type").constData();
  const QByteArray boundary = "--" + match.captured(1).toLatin1();

  // The parts between the boundaries, then the closing one.
  ASSERT_TRUE(body.contains("\r\n" + boundary + "--\r\n"));
  // Cutting before the closing boundary makes the last part end where inner ends.
  const QByteArray inner = body.left(body.indexOf("\r\n" + boundary + "--"));
  QList<QByteArray> chunks;
  // The first boundary may open the body, so it is searched for without a CR LF before it.
  qsizetype at = inner.indexOf(boundary + "\r\n");
  while (at >= 0) {
    const qsizetype from = at + boundary.size() + 2;
    // The CR LF before a later boundary belongs to the boundary, not to the part. It is therefore
    // included in the search, and the step of 2 below moves past it to the dashes.
    const qsizetype next = inner.indexOf("\r\n" + boundary + "\r\n", from);
    chunks << inner.mid(from, next < 0 ? -1 : next - from);
    at = next < 0 ? -1 : next + 2;
  }
  ASSERT_EQ(chunks.size(), 3);
  QList<TMimePart> parts;
  for (const QByteArray &chunk : chunks) {
    TMimePart part;
    QByteArray rest;
    part.Headers = ParseHeaders(chunk, rest);
    EXPECT_EQ(part.Headers.value("content-transfer-encoding"), "base64");
    // Line breaks are taken out first, because strict decoding would reject them. On a bad
    // character it returns an empty array, which the next check catches.
    part.Body =
        QByteArray::fromBase64(rest.replace("\r\n", ""), QByteArray::AbortOnBase64DecodingErrors);
    EXPECT_FALSE(part.Body.isEmpty());
    parts << part;
  }
  EXPECT_EQ(parts[0].Headers.value("content-type"), "text/html; charset=iso-8859-1");
  // The first part is the text of the message itself, so it must not be marked as an attachment.
  EXPECT_FALSE(parts[0].Headers.contains("content-disposition"));
  EXPECT_TRUE(parts[0].Body.contains("<h1>Materials Upload</h1>"));
  EXPECT_EQ(parts[0].Body.count("<p>"), 5);

  EXPECT_TRUE(parts[1].Headers.value("content-type").startsWith("text/html"));
  EXPECT_EQ(parts[1].Headers.value("content-disposition"),
            "attachment; filename=\"Product Codes.htm\"");
  for (const char *text : {"Bridge Thickness Flags", "Bridge Types", "Layer Types",
                           "<td>20</td><td>AuzSubfloorAirFilm</td>",
                           "<td>1</td><td>Bridge Thickness Follows Material</td>"})
    EXPECT_TRUE(parts[1].Body.contains(text)) << text;

  EXPECT_TRUE(parts[2].Headers.value("content-type").startsWith("text/plain"));
  EXPECT_EQ(parts[2].Headers.value("content-disposition"), "attachment; filename=\"Products.csv\"");
  // The attached list must equal what the window exports now, including any character outside
  // ASCII, as the part is read as UTF-8.
  EXPECT_EQ(QString::fromUtf8(parts[2].Body), w.GetCSV());
}
