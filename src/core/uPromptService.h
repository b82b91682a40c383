#pragma once
// How model and calculation code tells the user something or asks a question without
// opening a window itself. The GUI registers an implementation with message boxes;
// headless runs and tests register their own (see TRecordingPromptService).

#include <QString>
#include <QStringList>

enum class TPromptKind { Plain, Information, Warning, Error, Confirmation };

// Buttons of a question, as flags; the answer is one of them.
enum TPromptButton : int {
  pbNone = 0,
  pbOK = 1,
  pbCancel = 2,
  pbYes = 4,
  pbNo = 8,
  pbAbort = 16,
  pbRetry = 32,
  pbIgnore = 64,
};

class IPromptService {
public:
  virtual ~IPromptService() = default;
  // Shows a message with an OK button and waits until the user closes it.
  virtual void Show(TPromptKind kind, const QString &text, const QString &caption) = 0;
  // Asks a question; returns the button pressed (a TPromptButton value).
  virtual int Ask(TPromptKind kind, const QString &text, int buttons, int defaultButton,
                  const QString &caption) = 0;
  // Shows a message with OK and one more button captioned Choice; true when the user pressed
  // it. A service without such a button shows the plain message and answers false.
  virtual bool ShowOffering(TPromptKind kind, const QString &text, const QString &choice,
                            const QString &caption) {
    Show(kind, text, caption);
    return false;
  }
  // Asks for one line of text, `value` holding the proposal; false when the user cancels.
  virtual bool InputQuery(const QString &caption, const QString &prompt, QString &value) {
    return false;
  }
};

// The service in use. Never null: when nothing is registered a service that writes to
// stderr and answers every question with its default button stands in.
IPromptService &PromptService();
// Registers a service (not owned); nullptr goes back to the stand-in.
void SetPromptService(IPromptService *service);

// Short forms used throughout the model code.
void PromptInformation(const QString &text, const QString &caption = QString());
void PromptWarning(const QString &text, const QString &caption = QString());
void PromptError(const QString &text, const QString &caption = QString());
int PromptQuestion(const QString &text, int buttons = pbYes | pbNo, int defaultButton = pbYes,
                   const QString &caption = QString());
bool PromptInputQuery(const QString &caption, const QString &prompt, QString &value);

// A service that records every message and answers questions from a queue of prepared
// answers (else with the default button). Used by tests and by headless tools.
class TRecordingPromptService : public IPromptService {
public:
  struct Entry {
    TPromptKind kind;
    QString text;
    QString caption;
    bool question;
  };

  void Show(TPromptKind kind, const QString &text, const QString &caption) override;
  int Ask(TPromptKind kind, const QString &text, int buttons, int defaultButton,
          const QString &caption) override;

  bool InputQuery(const QString &caption, const QString &prompt, QString &value) override;

  void QueueAnswer(int button) { FAnswers.append(button); }
  // Text typed at the next input query; an empty queue cancels the query.
  void QueueInput(const QString &text) { FInputs.append(text); }
  const QList<Entry> &Entries() const { return FEntries; }
  QStringList Texts() const;
  void Clear() { FEntries.clear(); }

private:
  QList<Entry> FEntries;
  QList<int> FAnswers;
  QStringList FInputs;
};

// Registers a service for the life of a scope and restores the previous one after.
class TScopedPromptService {
public:
  explicit TScopedPromptService(IPromptService *service);
  ~TScopedPromptService();
  TScopedPromptService(const TScopedPromptService &) = delete;
  TScopedPromptService &operator=(const TScopedPromptService &) = delete;

private:
  IPromptService *FPrevious;
};
