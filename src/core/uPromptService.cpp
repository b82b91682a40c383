/*
 * Routes messages and questions from model code to whichever prompt service is registered, without
 * opening a window itself. The Prompt functions look the service up through PromptService on each
 * call, so replacing gService takes effect at once. The recording service and the scoped
 * registration let a run without a user answer from queues and then put the former service back.
 */
#include "uPromptService.h"

#include <cstdio>

namespace {

class TStderrPromptService : public IPromptService {
public:
  void Show(TPromptKind, const QString &text, const QString &caption) override {
    std::fprintf(stderr, "%s%s\n", caption.isEmpty() ? "" : qPrintable(caption + ": "),
                 qPrintable(text));
  }
  // Nobody can answer on stderr, so the offered buttons are ignored and the default is returned.
  int Ask(TPromptKind kind, const QString &text, int, int defaultButton,
          const QString &caption) override {
    Show(kind, text, caption);
    return defaultButton;
  }
};

TStderrPromptService gStandIn;
// Not owned: whoever registers a service must keep it alive until it is replaced.
IPromptService *gService = nullptr;

} // namespace

IPromptService &PromptService() {
  return gService ? *gService : gStandIn;
}

void SetPromptService(IPromptService *service) {
  gService = service;
}

void PromptInformation(const QString &text, const QString &caption) {
  PromptService().Show(TPromptKind::Information, text, caption);
}

void PromptWarning(const QString &text, const QString &caption) {
  PromptService().Show(TPromptKind::Warning, text, caption);
}

void PromptError(const QString &text, const QString &caption) {
  PromptService().Show(TPromptKind::Error, text, caption);
}

int PromptQuestion(const QString &text, int buttons, int defaultButton, const QString &caption) {
  return PromptService().Ask(TPromptKind::Confirmation, text, buttons, defaultButton, caption);
}

bool PromptInputQuery(const QString &caption, const QString &prompt, QString &value) {
  return PromptService().InputQuery(caption, prompt, value);
}

bool TRecordingPromptService::InputQuery(const QString &caption, const QString &prompt,
                                         QString &value) {
  // Recorded before the queue is looked at, so a cancelled query shows up in Entries too.
  FEntries.append({TPromptKind::Plain, prompt, caption, true});
  if (FInputs.isEmpty())
    return false;
  value = FInputs.takeFirst();
  return true;
}

void TRecordingPromptService::Show(TPromptKind kind, const QString &text, const QString &caption) {
  FEntries.append({kind, text, caption, false});
}

int TRecordingPromptService::Ask(TPromptKind kind, const QString &text, int buttons,
                                 int defaultButton, const QString &caption) {
  FEntries.append({kind, text, caption, true});
  // Answers are used in the order queued and are not compared with the buttons offered.
  if (!FAnswers.isEmpty())
    return FAnswers.takeFirst();
  return defaultButton;
}

QStringList TRecordingPromptService::Texts() const {
  QStringList out;
  for (const auto &e : FEntries)
    out << e.text;
  return out;
}

TScopedPromptService::TScopedPromptService(IPromptService *service) : FPrevious(gService) {
  gService = service;
}

// Scopes must end in reverse order of their creation, or an older pointer replaces a newer one.
TScopedPromptService::~TScopedPromptService() {
  gService = FPrevious;
}
