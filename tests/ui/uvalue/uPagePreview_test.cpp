// The page preview of the hand-drawn reports, the printer job's progress window and the general
// progress window.

#include "UvalueReportTestHelpers.h"
#include "uConstruction.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uPagePreview.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using uvreporttest::ReportWindowTest;

namespace {

// Adds nothing to its base, which supplies the page count the report answers with (FPages) and the
// record of drawing calls (FCalls).
class PagePreview : public ReportWindowTest {};

TEST_F(PagePreview, CountsThenPagesForwardAndBackWithinTheReport) {
  FPages = 3;
  // A count of -1 stands for "not counted yet" and makes the preview count the pages before it
  // draws the first one.
  PrintState().PageCount = -1;
  TConstruction wall("Wall", "");
  TzPreviewForm preview(nullptr, QString(), true, &wall, 7);
  EXPECT_EQ(preview.RegistryPositionName(), "PreviewForm");
  EXPECT_EQ(preview.windowTitle(), "Preview");
  preview.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));

  // Two calls are needed before indexing: the counting pass, which asks for page -1, and then the
  // drawing of page 1.
  ASSERT_GE(FCalls.size(), 2u);
  EXPECT_EQ(FCalls[0].Page, -1);
  EXPECT_EQ(FCalls[1].Page, 1);
  EXPECT_TRUE(FCalls[1].Preview);
  EXPECT_TRUE(FCalls[1].CondensationRisk);
  EXPECT_EQ(FCalls[1].Construction, &wall);
  EXPECT_EQ(FCalls[1].ReportKind, 7);
  // A4 at the form's resolution.
  EXPECT_EQ(preview.PreBits().width(), int(Trunc(preview.logicalDpiX() * 8.2677)));
  // The tolerance covers the truncation to whole pixels. At 96 dpi the page is 793 by 1122, a
  // ratio of 1.4149 against the exact 1.4143.
  EXPECT_NEAR(double(preview.PreBits().height()) / preview.PreBits().width(), 11.6929 / 8.2677,
              0.002);
  EXPECT_EQ(FCalls[1].PpiX, preview.PpiX());
  EXPECT_EQ(preview.Page(), 1);
  EXPECT_TRUE(preview.LeftPageSB->isEnabled());
  EXPECT_TRUE(preview.RightPageSB->isEnabled());
  // Waits with the event loop running, so the text may also be set after the window first appears.
  EXPECT_TRUE(QTest::qWaitFor([&] { return preview.PageDisplayST->text() == "Page 1 of 3"; }));
  EXPECT_TRUE(preview.grab().save(vuvtest::ScreenshotDir() + "/PagePreview.png"));

  // Previous on the first page and Next on the last do nothing.
  FCalls.clear();
  preview.LeftPageSB->click();
  EXPECT_EQ(preview.Page(), 1);
  EXPECT_TRUE(FCalls.empty());
  // Two clicks go from page 1 to 3, and the third has nowhere to go. The counts below show that it
  // did not draw page 3 again.
  preview.RightPageSB->click();
  preview.RightPageSB->click();
  EXPECT_EQ(preview.Page(), 3);
  preview.RightPageSB->click();
  EXPECT_EQ(preview.Page(), 3);
  EXPECT_EQ(CountCalls(2), 1);
  EXPECT_EQ(CountCalls(3), 1);
  // Paging uses the count already known and never starts another counting pass.
  EXPECT_EQ(CountCalls(-1), 0);
  preview.LeftPageSB->click();
  EXPECT_EQ(preview.Page(), 2);

  // Resizing keeps the page, redraws it and puts the page back at the top.
  preview.ScrollBar1->setValue(400);
  FCalls.clear();
  // Both sides grow, so the new size cannot be mistaken for the old one while waiting.
  const QSize grown(preview.width() + 80, preview.height() + 60);
  preview.resize(grown);
  ASSERT_TRUE(QTest::qWaitFor([&] { return preview.size() == grown && CountCalls(2) > 0; }));
  // Gives a second redraw the chance to arrive, so that the count of exactly one below means
  // something.
  QCoreApplication::processEvents();
  EXPECT_EQ(preview.Page(), 2);
  EXPECT_EQ(preview.ScrollBar1->value(), 0);
  EXPECT_EQ(CountCalls(2), 1);
  EXPECT_EQ(CountCalls(-1), 0);
}

TEST_F(PagePreview, OnePageDisablesPagingAndPrintMeansOK) {
  FPages = 1;
  PrintState().PageCount = -1;
  TzPreviewForm preview(nullptr, "SummaryPreview", false, nullptr, 7);
  // exec() blocks, so the clicks are queued beforehand and run from its event loop. Without a
  // click that closes the dialog, the test would hang.
  QTimer::singleShot(0, &preview, Contained(QStringLiteral("test"), [&] {
                       EXPECT_FALSE(preview.LeftPageSB->isEnabled());
                       EXPECT_FALSE(preview.RightPageSB->isEnabled());
                       EXPECT_TRUE(preview.PrintBT->isEnabled());
                       preview.PrintBT->click();
                     }));
  EXPECT_EQ(preview.exec(), QDialog::Accepted);
  EXPECT_EQ(preview.RegistryPositionName(), "SummaryPreview");

  // The first preview left its count behind, so it is reset to make this one count for itself.
  PrintState().PageCount = -1;
  TzPreviewForm cancelled(nullptr, QString(), false, nullptr, 7);
  QTimer::singleShot(0, &cancelled,
                     Contained(QStringLiteral("test"), [&] { cancelled.CloseSB->click(); }));
  EXPECT_EQ(cancelled.exec(), QDialog::Rejected);
}

TEST_F(PagePreview, ReusesTheLastCountUnlessReset) {
  // A counting pass would find 4 pages. The texts below say 2, which proves that the leftover
  // count was used and also limits the paging.
  FPages = 4;
  PrintState().PageCount = 2; // a count left by an earlier run
  TzPreviewForm preview(nullptr, QString(), false, nullptr, 7);
  preview.show();
  EXPECT_EQ(CountCalls(-1), 0);
  EXPECT_EQ(preview.PageDisplayText(), "Page 1 of 2");
  // The second click is past the end of the two pages and is ignored.
  preview.RightPageSB->click();
  preview.RightPageSB->click();
  EXPECT_EQ(preview.Page(), 2);
}

TEST_F(PagePreview, PrintAbortCancelAndEscSetTheFlagShowingClearsIt) {
  TPrintAbort abort;
  abort.FileNameLB->setText("Smith House.qel");
  // Set beforehand, so that the next check can only pass if showing the window clears it.
  PrintAbortRequested = true;
  abort.show();
  EXPECT_FALSE(PrintAbortRequested);
  EXPECT_EQ(abort.PageNumberLB->text(), "Page Number");
  abort.PageNumberLB->setText(QStringLiteral("Page %1 of %2").arg(1).arg(3));
  QCoreApplication::processEvents();
  EXPECT_TRUE(abort.grab().save(vuvtest::ScreenshotDir() + "/PrintAbort.png"));

  abort.CancelBtn->click();
  EXPECT_TRUE(PrintAbortRequested);
  EXPECT_TRUE(abort.isVisible()); // the caller's loop ends the job and frees the window

  // Showing a window that is already visible sends no show event, so it has to be hidden first for
  // the flag to be cleared again.
  abort.hide();
  abort.show();
  EXPECT_FALSE(PrintAbortRequested);
  QTest::keyClick(&abort, Qt::Key_Escape);
  EXPECT_TRUE(PrintAbortRequested);
}

TEST_F(PagePreview, ProgressWindowHasItsCaptionLabelsAndBars) {
  TProgressBarForm progress;
  EXPECT_EQ(progress.windowTitle(), "Progress");
  EXPECT_EQ(progress.Label1->text(), "Working, please wait.");
  EXPECT_EQ(progress.ProgressMessageST->text(), "...");
  progress.ProgressBar1->setRange(0, 4);
  progress.ProgressBar1->setValue(1);
  progress.ProgressBar2->setRange(0, 10);
  progress.ProgressBar2->setValue(7);
  progress.ProgressMessageST->setText("Cavity wall");
  progress.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&progress));
  EXPECT_TRUE(progress.CancelBtn->isHidden()) << "offered by the callers that can stop";
  EXPECT_TRUE(progress.grab().save(vuvtest::ScreenshotDir() + "/ProgressBarForm.png"));
}

// Offered, Cancel, Esc and the close box ask the caller to stop and leave the window up for it
// to free; not offered, Esc closes as any dialog.
TEST_F(PagePreview, ProgressWindowCancelAsksTheCallerToStop) {
  const std::function<void(TProgressBarForm &)> ways[] = {
      [](TProgressBarForm &p) { QTest::mouseClick(p.CancelBtn, Qt::LeftButton); },
      [](TProgressBarForm &p) { QTest::keyClick(&p, Qt::Key_Escape); },
      [](TProgressBarForm &p) { p.close(); },
  };
  for (const auto &cancel : ways) {
    TProgressBarForm progress;
    // Cancel is hidden by default, as the test above shows, so it must be offered before it can be
    // clicked.
    progress.SetCancelOffered(true);
    progress.show();
    EXPECT_TRUE(progress.CancelBtn->isVisible());
    EXPECT_FALSE(progress.CancelRequested());
    cancel(progress);
    EXPECT_TRUE(progress.CancelRequested());
    EXPECT_TRUE(progress.isVisible());
    // Once pressed, the button is disabled while the caller winds up its work.
    EXPECT_FALSE(progress.CancelBtn->isEnabled());
  }
  TProgressBarForm plain;
  plain.show();
  QTest::keyClick(&plain, Qt::Key_Escape);
  EXPECT_FALSE(plain.isVisible());
  EXPECT_FALSE(plain.CancelRequested());
}

// A calculation reports through the progress interface; the window shows its caption and steps,
// never runs past its maximum, and goes away when the run is over.
TEST_F(PagePreview, CalculationProgressOnTheProgressWindow) {
  QWidget owner;
  TProgressBarFormProgress progress(&owner);
  // The window is made by Start, so a caption or step that comes earlier has nothing to act on and
  // is dropped.
  EXPECT_EQ(progress.Form(), nullptr);
  progress.Caption("ignored before the start");
  progress.Step();
  progress.Start(11);
  ASSERT_NE(progress.Form(), nullptr);
  TProgressBarForm &form = *progress.Form();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.ProgressBar1->minimum(), 0);
  EXPECT_EQ(form.ProgressBar1->maximum(), 11);
  EXPECT_EQ(form.ProgressBar1->value(), 0);
  progress.Caption("LEL Improvement");
  progress.Step();
  EXPECT_EQ(form.ProgressMessageST->text(), "LEL Improvement");
  EXPECT_EQ(form.ProgressBar1->value(), 1);
  // One step was made already, so these bring the total to 13, and the bar has to stay at its
  // maximum of 11.
  for (int i = 0; i < 12; ++i)
    progress.Step();
  EXPECT_EQ(form.ProgressBar1->value(), 11);
  progress.Finish();
  EXPECT_FALSE(form.isVisible());
  // Finish hides the window without destroying it, so the reference taken above is still valid and
  // the bar starts from 0 again.
  progress.Start(11); // the same window again
  EXPECT_EQ(progress.Form(), &form);
  EXPECT_EQ(form.ProgressBar1->value(), 0);

  // The owner is destroyed before the run starts. The progress object must notice this and do
  // nothing, not use a dangling parent.
  auto gone = std::make_unique<QWidget>();
  TProgressBarFormProgress orphan(gone.get());
  gone.reset();
  orphan.Start(11); // its window went with its owner
  orphan.Step();
  orphan.Finish();
  EXPECT_EQ(orphan.Form(), nullptr);
}

} // namespace
