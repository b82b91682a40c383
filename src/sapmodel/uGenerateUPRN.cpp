/*
 * Joins two random numbers, each zero-padded to six digits: 42 and 7 give "NPRN-000042000007".
 */
#include "uGenerateUPRN.h"

#include <QRandomGenerator>

QString TGenerateUPRN::GenerateNewAddressUPRN() {
  QRandomGenerator *g = QRandomGenerator::global();
  // bounded() excludes its upper limit.
  const int a = int(g->bounded(1, 999999));
  const int b = int(g->bounded(1, 999999));
  return QStringLiteral("NPRN-%1%2")
      .arg(a, 6, 10, QLatin1Char('0'))
      .arg(b, 6, 10, QLatin1Char('0'));
}
