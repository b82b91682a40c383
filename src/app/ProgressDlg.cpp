/*
 * Builds a small dialog with a status line above a read-only log and a Close button; callers write
 * to the first two through lblStatus() and memo().
 */
#include "ProgressDlg.h"

#include "uContainment.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TProgressDlg::TProgressDlg(QWidget *owner)
    : QDialog(owner), FStatus(new QLabel(QStringLiteral("..."), this)),
      FMemo(new QPlainTextEdit(this)), FClose(new QPushButton(QStringLiteral("&Close"), this)) {
  setObjectName(QStringLiteral("ProgressDlg"));
  setWindowTitle(QStringLiteral("Progress"));
  FMemo->setReadOnly(true);
  FMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  FMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  FMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  FMemo->clear();
  auto *lay = new QVBoxLayout(this);
  lay->addWidget(FStatus);
  // Stretch 1 hands the log the extra height when the dialog grows.
  lay->addWidget(FMemo, 1);
  lay->addWidget(FClose, 0, Qt::AlignRight);
  ConnectContained(FClose, &QPushButton::clicked, this, &QDialog::close);
  resize(480, 320);
}
