/*
 * Hands Qt's event delivery to the containment helper as a callable.
 */
#include "uQelApplication.h"

#include "uContainment.h"

bool TQelApplication::notify(QObject *receiver, QEvent *event) {
  return NotifyContained(receiver, [&] { return QApplication::notify(receiver, event); });
}
