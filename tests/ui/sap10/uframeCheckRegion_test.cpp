// The region check panel and its warning, for the United Kingdom, the United States and any
// other country.

#include "../uvalue/UvalueDialogTestHelpers.h"
#include "uframeCheckRegion.h"
#include "ufrmRegionWarning.h"

#include <QLabel>
#include <QTest>

// Both widgets are built from the same region text, so a row fails if either one sorts that region
// differently. Germany stands for every region that is neither of the two named ones.
TEST(RegionCheck, ThePanelAndTheWarningFollowTheRegion) {
  const struct {
    const char *Region;
    const char *Style; // of the panel
    const char *Warning;
    bool Recommended;
  } cases[] = {
      {"United Kingdom", "", "Your region is correct", false},
      {"United States", "background: #87ceeb;", "You may get date errors using this region", true},
      {"Germany", "background: red; color: white;",
       "You may get date errors or calculation errors in U-values using this region.", true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Region);
    TframeCheckRegion frame(nullptr, QString::fromLatin1(c.Region));
    EXPECT_EQ(frame.pnlRegion->text(), c.Region);
    EXPECT_EQ(frame.pnlRegion->styleSheet(), c.Style);
    TfrmRegionWarning w(QString::fromLatin1(c.Region));
    // The warning must be shown before the checks: isVisible() on a child label is false while its
    // window is hidden, so the "United States" and "Germany" rows would fail on lblRecommended.
    w.show();
    EXPECT_EQ(w.windowTitle(), "Region Warning");
    EXPECT_EQ(w.lblRegion->text(), QStringLiteral("Your region is - %1").arg(c.Region));
    EXPECT_EQ(w.lblWarning->text(), c.Warning);
    EXPECT_EQ(w.lblRecommended->isVisible(), c.Recommended);
    if (c.Recommended) {
      EXPECT_EQ(w.lblRecommended->text(), "Recommended region is United Kingdom");
    }
  }
}

TEST(RegionCheck, AClickWarnsUnlessTheRegionIsTheUnitedKingdom) {
  TframeCheckRegion other(nullptr, "France");
  other.show();
  // Set from inside the dialog's own event loop, which runs within mouseClick. It is therefore
  // settled when the click returns, and stays false if no warning opened.
  bool warned = false;
  uidlgtest::WhenModal<TfrmRegionWarning>([&](TfrmRegionWarning &w) {
    warned = true;
    EXPECT_EQ(w.lblRegion->text(), "Your region is - France");
  });
  QTest::mouseClick(&other, Qt::LeftButton);
  EXPECT_TRUE(warned);

  TframeCheckRegion uk(nullptr, "United Kingdom");
  uk.show();
  QTest::mouseClick(&uk, Qt::LeftButton); // a dialog here would never close
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // Only non-emptiness can be checked, as the name depends on the machine running the test.
  EXPECT_FALSE(TframeCheckRegion::SystemRegionName().isEmpty());
}
