/*
 * Stands in for the prompt service during start-up and gathers messages instead of showing them.
 * The constructor saves the current services and installs this object; Show, Ask and
 * ShowDataFileErrors then add to the kept lines, the one question and the gravest kind. Finish
 * puts the services back and shows the result through the saved target. InputQuery, AskNow and
 * ShowSeriousErrors skip the gathering and reach the user at once.
 */
#include "uStartupMessages.h"

#include "uQelFilenames.h"

namespace {

int Gravity(TPromptKind kind) {
  switch (kind) {
  case TPromptKind::Error:
    return 3;
  case TPromptKind::Warning:
    return 2;
  case TPromptKind::Information:
  case TPromptKind::Confirmation:
    return 1;
  case TPromptKind::Plain:
    break;
  }
  return 0;
}

} // namespace

// FTarget must be read before the scope replaces the service; afterwards PromptService() would be
// this object and the final message would come back here.
TStartupMessages::TStartupMessages() : FTarget(&PromptService()) {
  FScope = std::make_unique<TScopedPromptService>(this);
  FPreviousWindows = StartupErrorWindows();
  SetStartupErrorWindows(this);
  FActive = true;
}

TStartupMessages::~TStartupMessages() {
  Restore();
}

// Both Finish and the destructor come here; FActive lets only the first call act.
void TStartupMessages::Restore() {
  if (!FActive)
    return;
  FActive = false;
  FScope.reset();
  SetStartupErrorWindows(FPreviousWindows);
}

// An empty or repeated text adds no line but can still raise the kind.
void TStartupMessages::Keep(const QString &text, TPromptKind kind) {
  const QString t = text.trimmed();
  if (!t.isEmpty() && !FLines.contains(t))
    FLines << t;
  if (Gravity(kind) > Gravity(FKind))
    FKind = kind;
}

void TStartupMessages::Show(TPromptKind kind, const QString &text, const QString &) {
  Keep(text, kind);
}

// The answer given for now is pbNo if offered, else pbCancel, else the default button. Buttons and
// default are kept from the first question only.
int TStartupMessages::Ask(TPromptKind kind, const QString &text, int buttons, int defaultButton,
                          const QString &) {
  const QString t = text.trimmed();
  if (FQuestion.isEmpty()) {
    FQuestion = t;
    FQuestionButtons = buttons;
    FQuestionDefault = defaultButton;
    if (Gravity(kind) > Gravity(FKind))
      FKind = kind;
  } else {
    // The same question for another file (bedf.dat, then bedf2005.dat): the one question kept
    // names what both looked for.
    const qsizetype cut = t.indexOf(QStringLiteral("\n\n"));
    // With "Get data?", a blank line and "bedf.dat" kept, the same opening with "bedf2005.dat" has
    // cut 9; the first 11 characters match, so only the line "bedf2005.dat" is added.
    if (cut > 0 && FQuestion.startsWith(t.left(cut + 2))) {
      QStringList kept = FQuestion.split(QLatin1Char('\n'));
      for (const QString &line : t.mid(cut + 2).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty() && !kept.contains(line))
          kept << line;
      FQuestion = kept.join(QLatin1Char('\n'));
    }
  }
  // Nothing acts on the question yet: it is asked once, when start-up is over.
  return (buttons & pbNo) ? pbNo : (buttons & pbCancel) ? pbCancel : defaultButton;
}

int TStartupMessages::AskNow(TPromptKind kind, const QString &text, int buttons, int defaultButton,
                             const QString &caption) {
  return FTarget->Ask(kind, text, buttons, defaultButton, caption);
}

bool TStartupMessages::InputQuery(const QString &caption, const QString &prompt, QString &value) {
  return FTarget->InputQuery(caption, prompt, value);
}

void TStartupMessages::ShowSeriousErrors(const QStringList &lines) {
  if (FPreviousWindows)
    FPreviousWindows->ShowSeriousErrors(lines);
  else
    FTarget->Show(TPromptKind::Error, lines.join(QLatin1Char('\n')), QStringLiteral("Errors"));
}

void TStartupMessages::ShowDataFileErrors(const TQelFilenames &filenames) {
  for (const QString &line : filenames.Errors())
    Keep(line, TPromptKind::Warning);
}

int TStartupMessages::Finish() {
  if (!FActive)
    return pbNone;
  // Restoring first means that prompts raised while the message is open reach the real service
  // instead of being kept after the end.
  Restore();
  if (Empty())
    return pbNone;
  const QString caption = QStringLiteral("QEL Vuvazavi 10");
  QString text = FLines.join(QStringLiteral("\n\n"));
  if (FQuestion.isEmpty()) {
    FTarget->Show(FKind, text, caption);
    return pbNone;
  }
  if (!text.isEmpty())
    text += QStringLiteral("\n\n");
  text += FQuestion;
  return FTarget->Ask(FKind, text, FQuestionButtons, FQuestionDefault, caption);
}
