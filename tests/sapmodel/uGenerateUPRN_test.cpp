// The reference given to an address the address service does not list.

#include "uGenerateUPRN.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <set>

TEST(GenerateUPRN, ReferencesHaveTheirFormAndDoNotRepeat) {
  const QRegularExpression form(QStringLiteral("^NPRN-[0-9]{12}$"));
  std::set<QString> seen;
  for (int i = 0; i < 2000; ++i) {
    const QString ref = TGenerateUPRN::GenerateNewAddressUPRN();
    ASSERT_EQ(ref.size(), 17) << ref.toStdString();
    ASSERT_TRUE(form.match(ref).hasMatch()) << ref.toStdString();
    const int first = ref.mid(5, 6).toInt(), second = ref.mid(11, 6).toInt();
    EXPECT_GE(first, 1);
    EXPECT_LE(first, 999998);
    EXPECT_GE(second, 1);
    EXPECT_LE(second, 999998);
    seen.insert(ref);
  }
  // Calls within one clock tick must not give the same reference.
  EXPECT_EQ(seen.size(), 2000u);
}
