// The feature table's texts written over those of the last calculation: a text written into
// the string it replaces must never show through a copy of the old one, leave the old one's
// tail behind, or turn a null text into an empty one.
#include "uV99FeatureText.h"

#include <gtest/gtest.h>

namespace {

TEST(V99FeatureText, AssignToOverEveryKindOfOldText) {
  const QString longText(1500, QChar(u'x')); // longer than the buffer: it spills
  const QString texts[] = {QString(), QStringLiteral(""), QStringLiteral("abc"),
                           QStringLiteral("a much longer text than abc"), longText};
  for (const QString &newText : texts)
    for (const QString &oldText : texts)
      for (bool copied : {false, true}) {
        QString target = oldText;
        target.detach(); // an unshared buffer of its own, as a row holds it
        const QString copy = copied ? target : QString();
        TFeatureText text;
        text << newText;
        text.AssignTo(target);
        const std::string at = newText.left(20).toStdString() + " over " +
                               oldText.left(20).toStdString() + (copied ? ", copied" : "");
        EXPECT_EQ(target, text.Text()) << at;
        EXPECT_EQ(target.isNull(), text.Text().isNull()) << at;
        if (copied) {
          EXPECT_EQ(copy, oldText) << at;
        }
      }
}

TEST(V99FeatureText, AssignToKeepsTheSameTextsBuffer) {
  QString target = QStringLiteral("Boiler and radiators");
  target.detach();
  const QChar *before = target.constData();
  TFeatureText text;
  text << u"Boiler and radiators";
  text.AssignTo(target);
  EXPECT_EQ(target.constData(), before);
  text << u", mains gas";
  text.AssignTo(target);
  EXPECT_EQ(target, "Boiler and radiators, mains gas");
}

TEST(V99FeatureText, AssignSharedAndTheStarTexts) {
  for (int stars = -1; stars <= 6; ++stars) {
    EXPECT_EQ(StarTextOf(stars), GetStarText(stars)) << stars;
    EXPECT_EQ(StarTextOf(stars).isNull(), GetStarText(stars).isNull()) << stars;
  }
  // the same characters of another string are assigned; its own text is kept
  QString target = StarTextOf(3);
  QString other = StarTextOf(3);
  other.detach();
  AssignShared(target, other);
  EXPECT_TRUE(target.isSharedWith(other));
  AssignShared(target, StarTextOf(4));
  EXPECT_EQ(target, GetStarText(4));
  AssignShared(target, QString());
  EXPECT_TRUE(target.isNull());
}

// A kept figure's text is that figure's own: asked in turn, each answer is what Fixed writes,
// also for a figure that differs in its last digit, other decimals, and -0 after 0.
TEST(V99FeatureText, KeptDigitsFollowTheFigure) {
  const std::pair<double, int> asked[] = {{1.23456, 4}, {1.23456, 4}, {1.23456, 2}, {1.23457, 4},
                                          {0.0, 2},     {-0.0, 2},    {-0.0, 2},    {0.0, 2},
                                          {1e-5, 4},    {-1e-5, 4},   {3.82, 2},    {3.82, 2}};
  TFixedDigits kept;
  for (const auto &[x, decimals] : asked) {
    TFeatureText fresh;
    fresh.Fixed(x, decimals);
    TFeatureText fromKept;
    fromKept << kept.Of(x, decimals);
    EXPECT_EQ(fromKept.Text(), fresh.Text()) << x << " to " << decimals;
  }
}

} // namespace
