// The help documents of the documentation site: the chooser's three answers, the addresses and
// the failures that must not read as success.

#include "SapHelpDocuments.h"
#include "uPlatformFolders.h"
#include "uPromptService.h"
#include "uQelFilenames.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class SapHelpDocumentsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, FDir.path());
    SetPromptService(&FPrompts);
    // The lambda captures this and reads FResult at call time, so a test can change the result
    // after SetUp. TearDown must remove it before the fixture is destroyed.
    SetHelpDocumentOpener([this](const QUrl &Url) {
      FOpened << Url.toString();
      return FResult;
    });
  }
  void TearDown() override {
    SetHelpDocumentOpener(nullptr);
    SetPromptService(nullptr);
    SetPlatformFolderOverride(TPlatformFolder::CommonAppData, QString());
  }
  // WriteOnly truncates the file, so each call leaves just the one host. The file closes when ini
  // goes out of scope, which puts the text on disk before ShowHelpPDF reads it.
  void SetSite(const char *Host) {
    QFile ini(TQelFilenames::IniFileName());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QByteArray("[Hosts]\r\nDocumentationSite=") + Host + "\r\n");
  }

  QTemporaryDir FDir;
  TRecordingPromptService FPrompts;
  QStringList FOpened;
  // The opener's result; a successful message shows it in brackets, hence the "(42)" expected
  // below.
  int FResult = 42;
};

TEST_F(SapHelpDocumentsTest, TheChooserPicksTheDocument) {
  SetSite("docs.example.test");
  struct TCase {
    bool Choose;
    int Answer;
    const char *Opened;
  } cases[] = {
      {false, 0, "https://docs.example.test/downloads/Manual.pdf"},
      {true, pbOK, "https://docs.example.test/downloads/SAP2005_9-83.pdf"},
      {true, pbNo, "https://docs.example.test/downloads/Manual.pdf"},
      {true, pbCancel, nullptr},
  };
  for (const TCase &c : cases) {
    FOpened.clear();
    FPrompts.Clear();
    if (c.Choose)
      FPrompts.QueueAnswer(c.Answer);
    ShowHelpPDF("ignored", c.Choose);
    // Cancelling opens nothing and adds no message after the question.
    if (!c.Opened) {
      EXPECT_TRUE(FOpened.isEmpty());
      EXPECT_EQ(FPrompts.Entries().size(), 1); // the question only
      continue;
    }
    ASSERT_EQ(FOpened.size(), 1);
    EXPECT_EQ(FOpened[0], c.Opened);
    ASSERT_FALSE(FPrompts.Entries().isEmpty());
    // The last entry is checked because the chooser's question, when asked, is recorded before it.
    EXPECT_EQ(FPrompts.Entries().last().text,
              "The help you requested should appear in your browser in a few seconds. (42)");
    EXPECT_EQ(FPrompts.Entries().last().kind, TPromptKind::Information);
  }
}

// Three failures in turn: no site configured, a host with a path in it, and an opener that reports
// 0. In the first and last, the single prompt is an error, so no success message went out as well.
TEST_F(SapHelpDocumentsTest, NoSiteOrNothingOpeningIsAnError) {
  ShowHelpPDF(QString(), false);
  EXPECT_TRUE(FOpened.isEmpty());
  ASSERT_EQ(FPrompts.Entries().size(), 1);
  EXPECT_EQ(FPrompts.Entries()[0].kind, TPromptKind::Error);

  SetSite("docs.example.test/path"); // not a plain host
  FPrompts.Clear();
  ShowHelpPDF(QString(), false);
  EXPECT_TRUE(FOpened.isEmpty());

  SetSite("docs.example.test");
  // A result of 0 means the opener failed, even though the address itself was good.
  FResult = 0;
  FPrompts.Clear();
  ShowHelpPDF(QString(), false);
  ASSERT_EQ(FPrompts.Entries().size(), 1);
  EXPECT_EQ(FPrompts.Entries()[0].kind, TPromptKind::Error);
  EXPECT_TRUE(FPrompts.Entries()[0].text.contains("could not be opened"));
}
