/*
 * Builds one check box per entry of SAPSectionChoices, ticked from the caller's options, and keeps
 * each box in a map under the name of its choice. The constructor and accept() walk the same
 * table, so a choice added there gets a box and is written back without more code here. The
 * options are held by reference, and only accept() changes them.
 */
#include "uSAPSectionsToPrintDlg.h"

#include "uContainment.h"
#include "uSAPPrintOptions.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

TSAPSectionsToPrintDlg::TSAPSectionsToPrintDlg(QWidget *Parent, TSAPPrintOptions &Options)
    : QDialog(Parent), FOptions(Options) {
  setObjectName(QStringLiteral("SAPSectionsToPrintDlg"));
  setWindowTitle(QStringLiteral("Sections To Print"));
  auto *layout = new QVBoxLayout(this);
  auto *group = new QGroupBox(QStringLiteral("&Sections to print"), this);
  auto *grid = new QGridLayout(group);
  constexpr int count = sizeof(SAPSectionChoices) / sizeof(SAPSectionChoices[0]);
  // Rounded up, so the first column takes the extra box of an odd count: 7 choices give 4 rows,
  // with entries 0 to 3 in column 0 and 4 to 6 in column 1.
  constexpr int rows = (count + 1) / 2;
  for (int i = 0; i < count; ++i) {
    const TSAPSectionChoice &c = SAPSectionChoices[i];
    auto *box = new QCheckBox(QString::fromLatin1(c.Caption), group);
    box->setObjectName(QString::fromLatin1(c.Name));
    box->setChecked(Options.Sections.*c.Member);
    grid->addWidget(box, i % rows, i / rows);
    FChoices[c.Name] = box;
  }
  layout->addWidget(group);
  FinalIssueCB = new QCheckBox(QStringLiteral("Final issue"), this);
  FinalIssueCB->setObjectName(QStringLiteral("FinalIssueCB"));
  FinalIssueCB->setChecked(Options.FinalIssue);
  layout->addWidget(FinalIssueCB);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  ConnectContained(buttons, &QDialogButtonBox::accepted, this, [this] { accept(); });
  ConnectContained(buttons, &QDialogButtonBox::rejected, this, [this] { reject(); });
}

QCheckBox *TSAPSectionsToPrintDlg::Choice(const char *Name) const {
  const auto it = FChoices.find(Name);
  return it == FChoices.end() ? nullptr : it->second;
}

void TSAPSectionsToPrintDlg::accept() {
  // at() finds a box for each entry because the constructor filled the map from this same table.
  for (const TSAPSectionChoice &c : SAPSectionChoices)
    FOptions.Sections.*c.Member = FChoices.at(c.Name)->isChecked();
  FOptions.FinalIssue = FinalIssueCB->isChecked();
  QDialog::accept();
}
