// The competent member's badge on a U-value report page: the selected member's number and name,
// and nothing for the placeholder or without a registered member.

#include "ReportPdfTestSupport.h"
#include "TestHomeFolders.h"
#include "uUvalueReportItems.h"

#include <QPdfDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

class CompetentMemberBadge : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    FHome.emplace(FDir.path());
  }
  void TearDown() override {
    SetSelectedCompetentMemberAccessor(nullptr);
    FHome.reset();
  }
  QString PageText() {
    const QString file = FDir.filePath("badge.pdf");
    // A page without any text is not read back cleanly by the PDF reader: a marker stays on it.
    EXPECT_TRUE(reportpdf::DrawSectionPdf(file, [] {
      PrintWhiteText(QStringLiteral("Marker"), 1, 1);
      PrintCompetentMemberBadge();
    }));
    QPdfDocument pdf;
    pdf.load(file);
    return pdf.pageCount() > 0 ? pdf.getAllText(0).text() : QString();
  }

  QTemporaryDir FDir;
  std::optional<TTestHomeFolders> FHome;
};

TEST_F(CompetentMemberBadge, TheSelectedMemberIsPrintedThePlaceholderIsNot) {
  EXPECT_FALSE(PageText().contains("Number"));
  const struct {
    TReportCompetentMember Member;
    bool Printed;
  } cases[] = {{{12, "CM-012", "Ann Smith"}, true}, {{-1, "", ""}, false}};
  for (const auto &c : cases) {
    SetSelectedCompetentMemberAccessor([m = c.Member] { return m; });
    const QString text = PageText();
    EXPECT_EQ(text.contains("Number CM-012"), c.Printed) << qPrintable(text);
    EXPECT_EQ(text.contains("Ann Smith"), c.Printed);
  }
}

} // namespace
