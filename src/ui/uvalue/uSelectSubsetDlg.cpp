/*
 * Shows a modal list of subset lines and lets OK through once a line is selected. The buttons call
 * accept() and reject(), which both arrive in done(); there FormCloseQuery decides whether an OK
 * may close the dialog.
 */
#include "uSelectSubsetDlg.h"

#include "common.h"
#include "uContainment.h"
#include "uSharedUvalueDialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TSelectSubsetDlg::TSelectSubsetDlg(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("SelectSubsetDlg"));
  setWindowTitle(QStringLiteral("Subset Selection"));
  auto *main = new QVBoxLayout(this);
  main->addWidget(new QLabel(QStringLiteral("Select a subset to import:"), this));
  SubsetLB = new QListWidget(this);
  SubsetLB->setSelectionMode(QAbstractItemView::SingleSelection);
  SubsetLB->setMinimumSize(360, 180);
  main->addWidget(SubsetLB);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  main->addLayout(buttons);
  main->setSizeConstraint(QLayout::SetFixedSize);
  ConnectContained(OKBtn, &QPushButton::clicked, this, [this] { accept(); });
  ConnectContained(CancelBtn, &QPushButton::clicked, this, [this] { reject(); });
}

TSelectSubsetDlg &TSelectSubsetDlg::Shared() {
  return SharedUvalueDialog<TSelectSubsetDlg>();
}

// Both tests are needed: in a Qt list an item can be current without being selected.
bool TSelectSubsetDlg::FormCloseQuery() {
  if (SubsetLB->currentItem() && SubsetLB->currentItem()->isSelected())
    return true;
  ShowMsg(QStringLiteral("Select a subset."));
  return false;
}

// Cancel passes unchecked. For OK, valid stays false until FormCloseQuery returns true, so an OK
// that fails inside Contain leaves the dialog open.
void TSelectSubsetDlg::done(int result) {
  bool valid = result != QDialog::Accepted;
  if (!valid)
    Contain(QStringLiteral("SelectSubsetDlg"), [&] { valid = FormCloseQuery(); });
  if (valid)
    QDialog::done(result);
}
