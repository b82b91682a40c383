/*
 * Shows the region name in a label, coloured once in the constructor, and opens a warning dialog
 * on a left click. Colour and click both compare the stored name, so the exact spelling "United
 * Kingdom" decides them.
 */
#include "uframeCheckRegion.h"

#include "uContainment.h"
#include "ufrmRegionWarning.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>

TframeCheckRegion::TframeCheckRegion(QWidget *parent, const QString &Region)
    : QFrame(parent), FRegion(Region.isEmpty() ? SystemRegionName() : Region) {
  setObjectName(QStringLiteral("frameCheckRegion"));
  auto *lay = new QHBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  pnlRegion = new QLabel(FRegion, this);
  pnlRegion->setObjectName(QStringLiteral("pnlRegion"));
  pnlRegion->setContentsMargins(8, 0, 8, 0);
  pnlRegion->setAutoFillBackground(true);
  // The United States gets light blue, the United Kingdom no colour, and any other name red.
  if (FRegion == QLatin1String("United States"))
    pnlRegion->setStyleSheet(QStringLiteral("background: #87ceeb;"));
  else if (FRegion != QLatin1String("United Kingdom"))
    pnlRegion->setStyleSheet(QStringLiteral("background: red; color: white;"));
  lay->addWidget(pnlRegion);
}

QString TframeCheckRegion::SystemRegionName() {
  // Qt returns English names whatever the system language, which the comparisons here rely on.
  return QLocale::territoryToString(QLocale::system().territory());
}

void TframeCheckRegion::mouseReleaseEvent(QMouseEvent *Event) {
  QFrame::mouseReleaseEvent(Event);
  if (Event->button() != Qt::LeftButton || FRegion == QLatin1String("United Kingdom"))
    return;
  Contain(QStringLiteral("frameCheckRegion.Click"), [this] {
    TfrmRegionWarning w(FRegion, this);
    w.exec();
  });
}
