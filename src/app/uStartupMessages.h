#pragma once
// Everything start-up would tell the user, kept while the window is being built and shown, then
// shown as one message: a first start on a new machine meets one box, not one per missing file.
// A question asked meanwhile (the product database download) is answered "No" for now and asked
// once, at the end of that message; the caller acts on the answer.

#include "uPromptService.h"
#include "ufrmSeriousError.h"

#include <QString>
#include <QStringList>
#include <memory>

class TStartupMessages : public IPromptService, public IStartupErrorWindows {
public:
  // Takes over the prompt service and the data-file errors window until Finish (or
  // destruction); Target receives the one message.
  TStartupMessages();
  ~TStartupMessages() override;
  TStartupMessages(const TStartupMessages &) = delete;
  TStartupMessages &operator=(const TStartupMessages &) = delete;

  void Show(TPromptKind kind, const QString &text, const QString &caption) override;
  int Ask(TPromptKind kind, const QString &text, int buttons, int defaultButton,
          const QString &caption) override;
  bool InputQuery(const QString &caption, const QString &prompt, QString &value) override;
  // A question start-up cannot leave for later (which copy of a project to open): asked now.
  int AskNow(TPromptKind kind, const QString &text, int buttons, int defaultButton,
             const QString &caption);

  // Problems that stop the program working stay a window of their own, at once.
  void ShowSeriousErrors(const QStringList &lines) override;
  void ShowDataFileErrors(const TQelFilenames &filenames) override;

  // Gives the services back and shows what was kept as one message. Returns the answer to the
  // kept question (pbYes, pbNo, ...), pbNone when there was none. Later calls do nothing.
  int Finish();
  // The question kept, empty when none was asked.
  const QString &Question() const { return FQuestion; }
  bool Empty() const { return FLines.isEmpty() && FQuestion.isEmpty(); }

private:
  void Keep(const QString &text, TPromptKind kind);
  void Restore();

  IPromptService *FTarget; // the service that shows the one message
  std::unique_ptr<TScopedPromptService> FScope;
  IStartupErrorWindows *FPreviousWindows = nullptr;
  bool FActive = false;
  QStringList FLines;
  TPromptKind FKind = TPromptKind::Information; // the gravest kind kept
  QString FQuestion;
  int FQuestionButtons = pbYes | pbNo;
  int FQuestionDefault = pbNo;
};
