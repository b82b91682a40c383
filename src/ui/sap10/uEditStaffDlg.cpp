/*
 * Shows the advisor and representative lists in two grids and puts the edited rows back. Showing
 * the dialog loads both grids from the shared lists; until OK, edits live in the grids alone. On
 * OK, done replaces both lists from the grids and then saves them.
 */
#include "uEditStaffDlg.h"

#include "uContactListGrid.h"
#include "uContactLists.h"
#include "uContainment.h"
#include "uQelSingle.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QTableWidget>
#include <QVBoxLayout>

TEditStaffDlg::TEditStaffDlg(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("EditStaffDlg"));
  setWindowTitle(QStringLiteral("Advisors & Representatives"));
  auto *lay = new QVBoxLayout(this);
  auto *advisors = new QGroupBox(QStringLiteral("Technical Advisors"), this);
  auto *al = new QVBoxLayout(advisors);
  TechAdvisorsSG =
      NewContactGrid(advisors, QStringLiteral("TechAdvisorsSG"),
                     {QStringLiteral("Prefix"), QStringLiteral("Name"), QStringLiteral("Phone"),
                      QStringLiteral("Fax"), QStringLiteral("Email")});
  al->addWidget(TechAdvisorsSG);
  lay->addWidget(advisors, 1);
  auto *reps = new QGroupBox(QStringLiteral("Representatives"), this);
  auto *rl = new QVBoxLayout(reps);
  RepsSG = NewContactGrid(
      reps, QStringLiteral("RepsSG"),
      {QStringLiteral("Name"), QStringLiteral("Title"), QStringLiteral("Address 1"),
       QStringLiteral("Address 2"), QStringLiteral("Address 3"), QStringLiteral("Address 4"),
       QStringLiteral("Post Code"), QStringLiteral("Phone"), QStringLiteral("Fax"),
       QStringLiteral("Mobile"), QStringLiteral("email")});
  rl->addWidget(RepsSG);
  lay->addWidget(reps, 1);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  lay->addWidget(buttons);
  ConnectContained(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  ConnectContained(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  resize(1240, 720);
}

// Loading on every show means that rows edited and then cancelled are gone when the same dialog is
// shown again.
void TEditStaffDlg::showEvent(QShowEvent *Event) {
  QDialog::showEvent(Event);
  Contain(QStringLiteral("EditStaffDlg.Show"), [this] {
    FillContactGrid(TechAdvisorsSG, AdvisorsList());
    FillContactGrid(RepsSG, RepresentativesList());
  });
}

void TEditStaffDlg::done(int Result) {
  // A list that cannot be saved keeps the dialog open with the user's rows in it.
  const bool ok = Contain(QStringLiteral("EditStaffDlg.Close"), [&] {
    // Leaving the block early on Cancel keeps the shared lists and their saved copies untouched.
    if (Result != QDialog::Accepted)
      return;
    // Both lists are replaced before either is saved, so when saving fails the program already
    // works with the edited rows while the dialog stays open.
    AdvisorsList() = ContactGridRows(TechAdvisorsSG);
    RepresentativesList() = ContactGridRows(RepsSG);
    SaveAdvisorsList();
    SaveRepresentativesList();
  });
  // Cancel closes whatever the block returned; the outcome of saving matters for OK alone.
  if (ok || Result != QDialog::Accepted)
    QDialog::done(Result);
}
