/*
 * Handles numbers outside the store's range: a write is checked at both ends, a read only below 0,
 * and the owner's rule picks raising or carrying on.
 */
#include "uNumberedInputStore.h"

#include "uDelphiFormat.h"
#include "uPromptService.h"

ENumberedInputRangeError::ENumberedInputRangeError(int Number)
    : std::out_of_range(Format("Input number %d is out of range", Number).toStdString()),
      FNumber(Number) {}

bool TNumberedInputStore::Writable(int n) const {
  if (n >= 0 && n <= MaxInputNumber)
    return true;
  if (FRule == TOutOfRangeRule::Raise)
    throw ENumberedInputRangeError(n);
  PromptError(Format("Input number %d is out of range; the value was not stored.", n));
  return false;
}

// Returning normally lets Read give its blank value, without a prompt.
void TNumberedInputStore::NegativeRead(int n) const {
  if (FRule == TOutOfRangeRule::Raise)
    throw ENumberedInputRangeError(n);
}
