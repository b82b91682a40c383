/*
 * Asks and informs the user through modal Qt dialogs over the active window, each call blocking
 * until its dialog closes. The prompt kind selects the icon and, without a caption, the title.
 * Button sets travel as bits that one table translates to Qt's buttons and back.
 */
#include "uMessageBoxPromptService.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::Icon IconOf(TPromptKind kind) {
  switch (kind) {
  case TPromptKind::Plain:
    return QMessageBox::NoIcon;
  case TPromptKind::Information:
    return QMessageBox::Information;
  case TPromptKind::Warning:
    return QMessageBox::Warning;
  case TPromptKind::Error:
    return QMessageBox::Critical;
  case TPromptKind::Confirmation:
    return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

// A given caption wins. Plain leaves the switch and gets the application's display name.
QString TitleOf(TPromptKind kind, const QString &caption) {
  if (!caption.isEmpty())
    return caption;
  switch (kind) {
  case TPromptKind::Warning:
    return QStringLiteral("Warning");
  case TPromptKind::Error:
    return QStringLiteral("Error");
  case TPromptKind::Information:
    return QStringLiteral("Information");
  case TPromptKind::Confirmation:
    return QStringLiteral("Confirm");
  case TPromptKind::Plain:
    break;
  }
  return QApplication::applicationDisplayName();
}

// Ask reads the table in both directions, so a new button bit needs a row here; without one it
// would be left out of the box.
const struct {
  int ours;
  QMessageBox::StandardButton qt;
} kButtons[] = {
    {pbOK, QMessageBox::Ok},         {pbCancel, QMessageBox::Cancel}, {pbYes, QMessageBox::Yes},
    {pbNo, QMessageBox::No},         {pbAbort, QMessageBox::Abort},   {pbRetry, QMessageBox::Retry},
    {pbIgnore, QMessageBox::Ignore},
};

} // namespace

void TMessageBoxPromptService::Show(TPromptKind kind, const QString &text, const QString &caption) {
  QMessageBox box(IconOf(kind), TitleOf(kind, caption), text, QMessageBox::Ok,
                  QApplication::activeWindow());
  box.exec();
}

int TMessageBoxPromptService::Ask(TPromptKind kind, const QString &text, int buttons,
                                  int defaultButton, const QString &caption) {
  QMessageBox box(IconOf(kind), TitleOf(kind, caption), text, QMessageBox::NoButton,
                  QApplication::activeWindow());
  for (const auto &b : kButtons) {
    if (buttons & b.ours) {
      auto *button = box.addButton(b.qt);
      if (b.ours == defaultButton)
        box.setDefaultButton(button);
    }
  }
  box.exec();
  // When no button counts as clicked, this is NoButton, which matches no row, and the fallbacks
  // below decide.
  const auto pressed = box.standardButton(box.clickedButton());
  for (const auto &b : kButtons)
    if (b.qt == pressed)
      return b.ours;
  // Closed with Escape or the title bar: the Cancel answer when offered, else No.
  if (buttons & pbCancel)
    return pbCancel;
  // With neither Cancel nor No offered, for example pbOK alone, the caller gets its own default
  // back.
  return (buttons & pbNo) ? pbNo : defaultButton;
}

// The present value is offered for editing and is replaced only on OK.
bool TMessageBoxPromptService::InputQuery(const QString &caption, const QString &prompt,
                                          QString &value) {
  bool ok = false;
  const QString text = QInputDialog::getText(QApplication::activeWindow(), caption, prompt,
                                             QLineEdit::Normal, value, &ok);
  if (ok)
    value = text;
  return ok;
}

bool TMessageBoxPromptService::ShowOffering(TPromptKind kind, const QString &text,
                                            const QString &choice, const QString &caption) {
  QMessageBox box(IconOf(kind), TitleOf(kind, caption), text, QMessageBox::Ok,
                  QApplication::activeWindow());
  QAbstractButton *offered = box.addButton(choice, QMessageBox::ActionRole);
  box.exec();
  // Compares the button itself, since a custom button has no standard code; OK and closing the box
  // both give false.
  return box.clickedButton() == offered;
}
