#pragma once
// The reference given to an address the address service does not list, stored in place of a
// UPRN: "NPRN-" and two six-digit numbers.

#include <QString>

class TGenerateUPRN {
public:
  // "NPRN-%0.6d%0.6d", each number drawn uniformly from 1 to 999998 by the system-seeded
  // generator (never one re-seeded from the clock, which repeats within a clock tick).
  static QString GenerateNewAddressUPRN();
};
