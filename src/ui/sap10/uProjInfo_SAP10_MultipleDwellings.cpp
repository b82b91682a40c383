/*
 * Lays out six address edits above OK and Cancel, with the last edit, index 5, treated apart as
 * the post code. Letters typed there become capitals, and the event filter set on it takes the
 * default mark off OK while it has the focus. Enter goes through keyPressEvent, which moves to the
 * next control unless a push button has the focus.
 */
#include "uProjInfo_SAP10_MultipleDwellings.h"

#include "uContainment.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TProjInfo_SAP10_MultipleDwellings::TProjInfo_SAP10_MultipleDwellings(QWidget *parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("ProjInfo_SAP10_MultipleDwellings"));
  setWindowTitle(QStringLiteral("Project Information & Options"));
  auto *lay = new QVBoxLayout(this);
  auto *group = new QGroupBox(QStringLiteral("Project address"), this);
  auto *form = new QFormLayout(group);
  for (int i = 0; i < 6; ++i) {
    auto *e = new QLineEdit(group);
    e->setObjectName(QStringLiteral("Project%1").arg(i + 1));
    e->setMaxLength(255);
    e->setMinimumWidth(320);
    Project[size_t(i)] = e;
    form->addRow(i == 5   ? QStringLiteral("Post Code:")
                 : i == 0 ? QStringLiteral("Address")
                          : QString(),
                 e);
  }
  QLineEdit *postCode = Project[5];
  // textEdited comes from the user's typing and not from setText, so the handler does not set
  // itself off again, and text put in by code keeps its case.
  ConnectContained(postCode, &QLineEdit::textEdited, this, [postCode] {
    QString t = postCode->text();
    bool changed = false;
    for (QChar &c : t)
      if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) {
        c = c.toUpper();
        changed = true;
      }
    if (changed) {
      // setText sends the cursor to the end, so its place is read first; capitals leave the length
      // as it was, so that place still fits.
      const int at = postCode->cursorPosition();
      postCode->setText(t);
      postCode->setCursorPosition(at);
    }
  });
  postCode->installEventFilter(this);
  lay->addWidget(group);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  OKBtn = buttons->button(QDialogButtonBox::Ok);
  OKBtn->setDefault(true);
  lay->addWidget(buttons);
  ConnectContained(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  ConnectContained(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TProjInfo_SAP10_MultipleDwellings::keyPressEvent(QKeyEvent *Event) {
  if ((Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) &&
      !qobject_cast<QPushButton *>(focusWidget())) {
    Contain(QStringLiteral("ProjInfo_SAP10_MultipleDwellings.Enter"), [this] { focusNextChild(); });
    return;
  }
  QDialog::keyPressEvent(Event);
}

// The event goes on to the base class in either case, so the edit still handles its own focus
// change.
bool TProjInfo_SAP10_MultipleDwellings::eventFilter(QObject *Watched, QEvent *Event) {
  if (Watched == Project[5] &&
      (Event->type() == QEvent::FocusIn || Event->type() == QEvent::FocusOut)) {
    const bool in = Event->type() == QEvent::FocusIn;
    Contain(QStringLiteral("ProjInfo_SAP10_MultipleDwellings.PostCodeFocus"),
            [this, in] { OKBtn->setDefault(!in); });
  }
  return QDialog::eventFilter(Watched, Event);
}
