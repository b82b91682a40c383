// The name dialogs: the box says what it asks for, and OK follows the name check.

#include "ufrmBuildingDescription.h"
#include "ufrmUvalueName.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

template <class T> void ExpectPromptedBox() {
  T d;
  d.show();
  auto *box = d.template findChild<QLineEdit *>("edtName");
  ASSERT_NE(box, nullptr);
  auto *prompt = d.template findChild<QLabel *>("lblDescription");
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->text(), "Description");
  EXPECT_EQ(prompt->buddy(), box);
  EXPECT_TRUE(prompt->isVisible());
  EXPECT_LT(prompt->geometry().bottom(), box->geometry().top()) << "the prompt stands above";
  auto *ok = d.template findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
  EXPECT_FALSE(ok->isEnabled());
  QTest::keyClicks(box, "Wall 1");
  EXPECT_TRUE(ok->isEnabled());
}

TEST(NameDialogs, TheBoxHasItsPrompt) {
  ExpectPromptedBox<TfrmUvalueName>();
  ExpectPromptedBox<TfrmBuildingDescription>();
}

// The U-value name is checked on showing and on OK, against every name of the project (the
// one being renamed included), without regard to case; typing hides the message.
TEST(NameDialogs, AUvalueNameIsCheckedOnShowingAndOnOK) {
  const QStringList names = {"Wall 1", "Roof"};
  const auto taken = [&](const QString &n) {
    for (const QString &m : names)
      if (m.compare(n, Qt::CaseInsensitive) == 0)
        return true;
    return false;
  };
  struct {
    const char *typed;
    bool closes;
  } cases[] = {{"Wall 1", false}, {"wall 1", false}, {"  Roof ", false}, {"Wall 2", true}};
  for (const auto &c : cases) {
    TfrmUvalueName d;
    d.SetNameTaken(taken);
    d.SetName(QStringLiteral("Wall 1")); // as for a rename
    d.show();
    EXPECT_TRUE(d.lblError()->isVisible()) << "the current name is refused on showing";
    d.edtName()->clear();
    QTest::keyClicks(d.edtName(), QString::fromUtf8(c.typed));
    EXPECT_FALSE(d.lblError()->isVisible()) << "typing hides the message";
    QPushButton *ok = d.findChild<QPushButton *>("OKBtn");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "&OK");
    ASSERT_TRUE(ok->isEnabled());
    ok->click();
    EXPECT_EQ(d.isVisible(), !c.closes) << c.typed;
    EXPECT_EQ(d.lblError()->isVisible(), !c.closes) << c.typed;
    EXPECT_EQ(d.edtName()->text(), QString::fromUtf8(c.typed).trimmed()) << "written back trimmed";
    EXPECT_EQ(d.result(), c.closes ? QDialog::Accepted : QDialog::Rejected) << c.typed;
  }
}

TEST(NameDialogs, AUvalueNameOfBlanksCannotBeConfirmed) {
  TfrmUvalueName d;
  d.show();
  QTest::keyClicks(d.edtName(), "   ");
  EXPECT_FALSE(d.findChild<QPushButton *>("OKBtn")->isEnabled());
}

// A name is one line: what a paste brings in besides is refused with the reason, blanks and a
// line break at either end are trimmed, and letters of any script are taken.
template <class T> void ExpectOneLineNames() {
  const struct {
    const char *Description;
    QString Pasted;
    QString Problem; // empty: OK is enabled
  } cases[] = {
      {"a line break pasted at the end", "Flat 1\r\n", ""},
      {"a line break inside", "Flat\n1", "A name is one line: remove the line break from it."},
      {"a line separator inside", QString("Flat") + QChar(0x2028) + "1",
       "A name is one line: remove the line break from it."},
      {"a control character", QString("Flat") + QChar(1),
       "A name cannot hold the control character U+0001: remove it."},
      {"a tab inside", "Flat\t1", "A name cannot hold the control character U+0009: remove it."},
      {"half of a character", QString("Flat ") + QChar(0xD83D) + "1",
       "A name cannot hold half of a character (U+D83D): remove it."},
      {"Welsh, Polish, CJK and emoji",
       QString::fromUtf8("T\u0177 \u0141\u00f3d\u017a \u4e2d \U0001F600"), ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Description);
    T d;
    d.show();
    d.edtName()->insert(c.Pasted); // as a paste puts it in
    EXPECT_EQ(d.edtName()->text(), c.Pasted) << "the box keeps what is pasted";
    QPushButton *ok = d.Buttons()->button(QDialogButtonBox::Ok);
    EXPECT_EQ(ok->isEnabled(), c.Problem.isEmpty());
    EXPECT_EQ(d.lblError()->isVisible(), !c.Problem.isEmpty());
    if (!c.Problem.isEmpty())
      EXPECT_EQ(d.lblError()->text(), c.Problem);
    else
      EXPECT_EQ(d.Name(), c.Pasted.trimmed());
    EXPECT_EQ(NameTextProblem(c.Pasted), c.Problem);
  }
}

TEST(NameDialogs, ANameIsOneLine) {
  ExpectOneLineNames<TfrmUvalueName>();
  ExpectOneLineNames<TfrmBuildingDescription>();
}

// Once the name is one line again the message is the dialog's own.
TEST(NameDialogs, TheTakenMessageComesBackOnceTheNameIsOneLine) {
  TfrmBuildingDescription d;
  d.SetNameTaken([](const QString &n) { return n == "Flat 1"; });
  d.show();
  const QString taken = d.lblError()->text();
  d.edtName()->insert("Flat\n1");
  EXPECT_NE(d.lblError()->text(), taken);
  d.edtName()->setText("Flat 1");
  EXPECT_TRUE(d.lblError()->isVisible());
  EXPECT_EQ(d.lblError()->text(), taken);
}

} // namespace
