/*
 * Sets up a dialog around one text view that fills it, with a status bar below that stays hidden
 * until the text is flagged as invalid XML.
 */
#include "ufrmShowText.h"

#include "uContainment.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QVBoxLayout>

TfrmShowText::TfrmShowText(QWidget *Parent) : QDialog(Parent) {
  setObjectName(QStringLiteral("frmShowText"));
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  FMemo = new QPlainTextEdit(this);
  FMemo->setObjectName(QStringLiteral("Memo1"));
  FMemo->setReadOnly(true);
  FMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // With this policy the widget's own actions replace the standard edit menu, so a right click
  // offers just the action added below, which copies the whole text and not the selection.
  FMemo->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto *copy = new QAction(QStringLiteral("Copy to clipboard"), this);
  copy->setObjectName(QStringLiteral("actCopyToClipboard"));
  ConnectContained(copy, &QAction::triggered, this,
                   [this] { QGuiApplication::clipboard()->setText(FMemo->toPlainText()); });
  FMemo->addAction(copy);
  layout->addWidget(FMemo, 1);
  FStatusBar = new QStatusBar(this);
  FStatusBar->setObjectName(QStringLiteral("StatusBar1"));
  FStatusBar->addWidget(new QLabel(QStringLiteral("XML Invalid"), FStatusBar));
  FStatusBar->hide();
  layout->addWidget(FStatusBar);
  resize(900, 640);
}

void TfrmShowText::SetXmlInvalid(bool Value) {
  // The flag is kept apart from the bar, whose visibility also depends on the dialog being shown.
  FXmlInvalid = Value;
  FStatusBar->setVisible(Value);
}
