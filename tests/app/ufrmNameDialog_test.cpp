// The name dialogs: the box says what it asks for, and OK follows the name check.

#include "ufrmBuildingDescription.h"
#include "ufrmUvalueName.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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

} // namespace
