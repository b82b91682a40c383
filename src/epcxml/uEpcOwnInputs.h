#pragma once
// Inputs of a SAP 10 dwelling that the national elements cannot carry back to the reader: the
// register has no element for them, or writes them folded into a code or a text that does not
// tell them apart again (the ventilation type from the fan and vent counts, the pressure-test
// source and design stage in one code, make and model in one text, the draught type not at
// all). The writer keeps them in the document's own section (QEL-SAP-Project/Inputs), which
// never leaves the system; the reader applies them after everything else it has read or
// derived, so a dwelling saved in a project file reopens as it was entered. A document without
// them (another program's, or an older project file) reads as before.
//
// One table for the dwelling and one for each main heating system, walked by the writer and
// the reader alike.

#include "uEpcXmlFields.h"

#include <span>

// QEL-SAP-Project/Inputs: the dwelling.
std::span<const TEpcFieldRow<TSAP_10_Base_Dwelling>> OwnDwellingInputFields();
// QEL-SAP-Project/Inputs/Main-Heating-1 and Main-Heating-2: each main heating system.
std::span<const TEpcFieldRow<TSAP_10_Base_Dwelling>> OwnMainHeatingInputFields();
