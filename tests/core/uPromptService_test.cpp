/*
 * Exercises the prompt functions with a recording service in place of real dialogs: a scope object
 * installs the recorder, and the free functions then reach it.
 */
#include "uPromptService.h"

#include <gtest/gtest.h>

TEST(PromptService, RecorderKeepsTextsAndAnswersFromQueue) {
  TRecordingPromptService rec;
  TScopedPromptService scope(&rec);
  PromptWarning("first");
  rec.QueueAnswer(pbNo);
  EXPECT_EQ(PromptQuestion("save?", pbYes | pbNo | pbCancel, pbYes), pbNo);
  // The queue held one answer and is now used up, so the default button, pbYes, is returned.
  EXPECT_EQ(PromptQuestion("again?", pbYes | pbNo, pbYes), pbYes);
  EXPECT_EQ(rec.Texts(), QStringList({"first", "save?", "again?"}));
  EXPECT_TRUE(rec.Entries()[1].question);
}

TEST(PromptService, ScopeRestoresPreviousService) {
  TRecordingPromptService outer, inner;
  TScopedPromptService a(&outer);
  {
    // The inner scope ends at the closing brace, which puts outer back in charge.
    TScopedPromptService b(&inner);
    PromptError("inner");
  }
  PromptError("outer");
  EXPECT_EQ(inner.Texts(), QStringList({"inner"}));
  EXPECT_EQ(outer.Texts(), QStringList({"outer"}));
}

TEST(PromptService, InputQueryTakesQueuedTextOrCancels) {
  TRecordingPromptService rec;
  TScopedPromptService scope(&rec);
  rec.QueueInput("0.25");
  QString value = "1";
  EXPECT_TRUE(PromptInputQuery("Loft", "Thickness", value));
  EXPECT_EQ(value, "0.25");
  // With no text queued the query counts as cancelled, and value keeps 0.25.
  EXPECT_FALSE(PromptInputQuery("Loft", "Thickness", value));
  EXPECT_EQ(value, "0.25");
}
