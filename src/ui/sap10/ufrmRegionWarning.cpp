/*
 * Shows a region name together with advice that depends on it. The constructor does all the work:
 * it stores the name, picks the texts and wires OK, so a changed region needs a new dialog.
 */
#include "ufrmRegionWarning.h"

#include "uContainment.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

TfrmRegionWarning::TfrmRegionWarning(const QString &Region, QWidget *parent)
    : QDialog(parent), FRegion(Region) {
  setObjectName(QStringLiteral("frmRegionWarning"));
  setWindowTitle(QStringLiteral("Region Warning"));
  auto *lay = new QVBoxLayout(this);
  lblRegion = new QLabel(QStringLiteral("Your region is - %1").arg(FRegion), this);
  lblRegion->setObjectName(QStringLiteral("lblRegion"));
  lblWarning = new QLabel(this);
  lblWarning->setObjectName(QStringLiteral("lblWarning"));
  lblRecommended = new QLabel(QStringLiteral("Recommended region is United Kingdom"), this);
  lblRecommended->setObjectName(QStringLiteral("lblRecommended"));
  // The match is exact and case-sensitive: "united kingdom" or an empty name falls through to the
  // last branch, which warns about dates and U-values.
  if (FRegion == QLatin1String("United Kingdom")) {
    lblWarning->setText(QStringLiteral("Your region is correct"));
    lblRecommended->hide();
  } else if (FRegion == QLatin1String("United States")) {
    lblWarning->setText(QStringLiteral("You may get date errors using this region"));
  } else {
    lblWarning->setText(
        QStringLiteral("You may get date errors or calculation errors in U-values using this "
                       "region."));
  }
  // The order here is the order on screen; a hidden recommendation takes no room in the layout.
  for (QLabel *l : {lblRegion, lblWarning, lblRecommended})
    lay->addWidget(l);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  lay->addWidget(buttons);
  ConnectContained(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
}
