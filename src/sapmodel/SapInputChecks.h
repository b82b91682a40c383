#pragma once
// Guards of the model's setters: a code outside its enumeration or a negative area is not
// stored; the value already held stays and the user is told.

#include "Sap_Var.h"
#include "uDelphiFormat.h"
#include "uPromptService.h"

#include <QString>

template <class E> bool AcceptSapOrdinal(int value, const char *what) {
  if (IsValidSapOrdinal<E>(value))
    return true;
  PromptError(Format("Unknown %s code %d; the value was not changed.", QString(what), value));
  return false;
}

inline bool AcceptArea(double value, const char *what) {
  if (value >= 0)
    return true;
  PromptError(Format("The %s area cannot be negative (%s m2); the value was not changed.",
                     QString(what), FloatToStr(value)));
  return false;
}
