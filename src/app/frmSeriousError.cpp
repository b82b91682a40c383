/*
 * Builds two modal error windows, each with a read-only memo of error lines, a closing button and
 * a button that starts a support request. One receives finished lines and attaches them to the
 * request; the other takes its lines from a TQelFilenames object. TStartupErrorWindows makes the
 * window on the stack and runs it with exec, so the start-up check waits until the user has closed
 * it.
 */
#include "frmSeriousError.h"

#include "SendToMantis.h"
#include "uContainment.h"
#include "uQelFilenames.h"
#include "ufrmMantisSupportRequest.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Joins the lines with a newline, the same character the support handler later splits on to get
// the list back.
QPlainTextEdit *MakeMemo(QWidget *parent, const QStringList &lines) {
  auto *memo = new QPlainTextEdit(parent);
  memo->setObjectName(QStringLiteral("memErrors"));
  memo->setReadOnly(true);
  memo->setPlainText(lines.join(QLatin1Char('\n')));
  return memo;
}

QPushButton *MakeSupportButton(QWidget *parent, const QString &caption) {
  auto *b = new QPushButton(caption, parent);
  b->setObjectName(QStringLiteral("btnSendSupportRequest"));
  return b;
}

} // namespace

TfrmSeriousError::TfrmSeriousError(const QStringList &lines, QWidget *parent)
    : QDialog(parent), FMemErrors(MakeMemo(this, lines)),
      FSupport(MakeSupportButton(this, QStringLiteral("Send Support Request"))) {
  setObjectName(QStringLiteral("frmSeriousError"));
  setWindowTitle(QStringLiteral("Errors"));
  auto *label = new QLabel(
      QStringLiteral("QEL Has encountered the above error(s). These are often due to permission "
                     "problems. This will cause issues and needs to be resolved, Please contact "
                     "your technical support team"),
      this);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  auto *close = new QPushButton(QStringLiteral("Close"), this);
  // accept ends the exec loop in ShowSeriousErrors, which lets start-up go on.
  ConnectContained(close, &QPushButton::clicked, this, &QDialog::accept);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(FSupport);
  buttons->addWidget(close);
  auto *lay = new QVBoxLayout(this);
  lay->addWidget(FMemErrors, 1);
  lay->addWidget(label);
  lay->addLayout(buttons);
  // The log may be what failed: this report writes no event.
  ConnectContained(FSupport, &QPushButton::clicked, this, [this] {
    // The lines are read back from the memo because the constructor's argument is a reference that
    // need not exist any more when the button is clicked. An empty memo gives a list of one empty
    // line.
    const QStringList errorLines = FMemErrors->toPlainText().split(QLatin1Char('\n'));
    RunSupportRequest(
        this, QStringLiteral("%1 Support Request").arg(QStringLiteral("QELD10")),
        QStringLiteral("Serious error on start\n\n%1").arg(FMemErrors->toPlainText()),
        [&errorLines](TMantisSend &Send) {
          // errorLines is captured by reference, so this callback may run only before
          // RunSupportRequest returns.
          Send.AddTextFileFromStringList(QStringLiteral("SeriousErrors.txt"), errorLines);
        },
        false);
  });
  resize(560, 360);
  // Needs the size set just above. On a 1920 x 1080 area the centre is (959, 539) and that of the
  // window (279, 179), so it moves to (680, 360). Without a screen the position is left alone.
  if (auto *screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

// The memo takes a copy of the errors as they are now and does not follow later ones. The
// reference kept in FQelFilenames requires the object to outlive the window.
TfrmQelErrors::TfrmQelErrors(const TQelFilenames &filenames, QWidget *parent)
    : QDialog(parent), FQelFilenames(filenames), FMemErrors(MakeMemo(this, filenames.Errors())) {
  setObjectName(QStringLiteral("frmQelErrors"));
  setWindowTitle(QStringLiteral("Errors"));
  auto *title = new QLabel(QStringLiteral("The following errors have been found"), this);
  auto *ok = new QPushButton(QStringLiteral("OK"), this);
  ConnectContained(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto *support = MakeSupportButton(this, QStringLiteral("Send support request"));
  ConnectContained(support, &QPushButton::clicked, this, [this] {
    RunSupportRequest(this, QStringLiteral("SAP10 Support Request"), QString());
  });
  // This policy replaces the memo's built-in menu with the signal connected below; without it the
  // signal would not be sent.
  FMemErrors->setContextMenuPolicy(Qt::CustomContextMenu);
  ConnectContained(
      FMemErrors, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        QMenu menu(this);
        menu.addAction(
            QStringLiteral("Open User Directory"), this, Contained("OpenUserDirectory", [] {
              QDesktopServices::openUrl(QUrl::fromLocalFile(TQelFilenames::UserDataDirectory()));
            }));
        // The position arrives in widget coordinates while exec expects screen coordinates. exec
        // blocks until the menu closes, so the menu can live on the stack.
        menu.exec(FMemErrors->mapToGlobal(pos));
      });
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(support);
  buttons->addWidget(ok);
  auto *lay = new QVBoxLayout(this);
  lay->addWidget(title);
  lay->addWidget(FMemErrors, 1);
  lay->addLayout(buttons);
  resize(560, 360);
  if (parent)
    move(parent->frameGeometry().center() - rect().center());
}

void TStartupErrorWindows::ShowSeriousErrors(const QStringList &lines) {
  // activeWindow is null when the program has no active window, and the dialog then opens without
  // a parent.
  TfrmSeriousError w(lines, QApplication::activeWindow());
  w.exec();
}

void TStartupErrorWindows::ShowDataFileErrors(const TQelFilenames &filenames) {
  TfrmQelErrors w(filenames, QApplication::activeWindow());
  w.exec();
}
