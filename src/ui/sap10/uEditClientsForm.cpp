/*
 * Shows the shared clients list in an editable grid and writes it back on OK. Each show fills the
 * grid from ClientsList(), so edits dropped by Cancel are gone the next time. Closing with
 * Accepted replaces the whole list by the grid's rows; other results leave it alone.
 */
#include "uEditClientsForm.h"

#include "uContactListGrid.h"
#include "uContainment.h"
#include "uQelSingle.h"

#include <QDialogButtonBox>
#include <QTableWidget>
#include <QVBoxLayout>

TEditClientsForm::TEditClientsForm(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("EditClientsForm"));
  setWindowTitle(QStringLiteral("Edit Clients"));
  auto *lay = new QVBoxLayout(this);
  ClientsListSG =
      NewContactGrid(this, QStringLiteral("ClientsListSG"),
                     {QStringLiteral("Name"), QStringLiteral("Address"), QString(), QString(),
                      QString(), QStringLiteral("Postcode"), QStringLiteral("Phone"),
                      QStringLiteral("Fax"), QStringLiteral("Email")});
  lay->addWidget(ClientsListSG, 1);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  lay->addWidget(buttons);
  ConnectContained(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  ConnectContained(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  resize(1040, 560);
}

void TEditClientsForm::showEvent(QShowEvent *Event) {
  QDialog::showEvent(Event);
  Contain(QStringLiteral("EditClientsForm.Show"),
          [this] { FillContactGrid(ClientsListSG, ClientsList()); });
}

void TEditClientsForm::done(int Result) {
  Contain(QStringLiteral("EditClientsForm.Close"), [&] {
    // The list is replaced before QDialog::done ends exec(), so a caller that saves after an
    // accepted exec() already finds the new rows.
    if (Result == QDialog::Accepted)
      ClientsList() = ContactGridRows(ClientsListSG);
  });
  QDialog::done(Result);
}
