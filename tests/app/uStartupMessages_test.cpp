// What start-up tells the user, kept and shown as one message: the product database question,
// asked once for both older boiler files, names every place each file was looked for.

#include "TestSupport.h"
#include "uPromptService.h"
#include "uStartupMessages.h"

#include <gtest/gtest.h>

namespace {

// Sends prompts through the prompt service while a TStartupMessages object is alive, then checks
// the single box that reaches the recorder. The recording service is put in place first and
// TStartupMessages is made inside its scope, so the prompts are held back until Finish shows them
// as one text. Question is the shared opening of the prompts, and the lines after "Looked for:"
// are what differs between calls.
const QString Question = QStringLiteral(
    "No Boiler Database could be found. You should visit https://pcdb.example and download the "
    "database to /home/u/QEL. Do you want to go to the web site now?");

TEST(StartupMessages, TheSameQuestionForAnotherFileAddsTheFilesItLookedFor) {
  TRecordingPromptService prompts;
  TScopedPromptService scope(&prompts);
  int answer = pbNone;
  {
    TStartupMessages messages;
    PromptError(QStringLiteral("File not found : \"/home/u/QEL/pcdf2012.dat\"."));
    // A question held back returns pbNo at once, so the calling code goes on as if the user had
    // declined.
    EXPECT_EQ(
        PromptService().Ask(TPromptKind::Error,
                            Question + "\n\nLooked for:\n/home/u/QEL/bedf.dat\n/opt/qel/bedf.dat",
                            pbYes | pbNo, pbYes, QString()),
        pbNo)
        << "nothing acts on the question until start-up is over";
    PromptService().Ask(TPromptKind::Error,
                        Question +
                            "\n\nLooked for:\n/home/u/QEL/bedf2005.dat\n/opt/qel/bedf2005.dat",
                        pbYes | pbNo, pbYes, QString());
    // The one queued answer is for the merged box: Finish shows it and returns the button chosen.
    prompts.QueueAnswer(pbYes);
    answer = messages.Finish();
  }
  EXPECT_EQ(answer, pbYes);
  // Three calls give one entry: the plain error first, the question once, then the four paths in
  // the order they came in.
  ASSERT_EQ(prompts.Entries().size(), 1);
  EXPECT_EQ(prompts.Texts()[0], "File not found : \"/home/u/QEL/pcdf2012.dat\".\n\n" + Question +
                                    "\n\nLooked for:\n/home/u/QEL/bedf.dat\n/opt/qel/bedf.dat\n"
                                    "/home/u/QEL/bedf2005.dat\n/opt/qel/bedf2005.dat");
}

TEST(StartupMessages, ADifferentQuestionAfterTheFirstIsNotMixedIn) {
  TRecordingPromptService prompts;
  TScopedPromptService scope(&prompts);
  {
    TStartupMessages messages;
    PromptService().Ask(TPromptKind::Error, Question + "\n\nLooked for:\n/a/bedf.dat", pbYes | pbNo,
                        pbYes, QString());
    // This question has another opening, so neither its text nor its details may be added to the
    // first one.
    PromptService().Ask(TPromptKind::Confirmation, "Something else?\n\nDetails here", pbYes | pbNo,
                        pbNo, QString());
    messages.Finish();
  }
  ASSERT_EQ(prompts.Entries().size(), 1);
  EXPECT_EQ(prompts.Texts()[0], Question + "\n\nLooked for:\n/a/bedf.dat");
}

} // namespace
