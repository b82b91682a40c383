/*
 * Holds the single definition of each shared heating table; every row starts at its defaults until
 * it is filled.
 */
#include "Sap_Var.h"

std::array<HeatingSystemRecord, 90> HeatingSystemsTable{};
std::array<HeatingSystemRecord, 135> HeatingSystems2005Table{};
std::array<HeatingSystemRecord, 142> HeatingSystems2012Table{};
std::array<HeatingControlsRecord, 38> HeatingControlsTable{};
std::array<HeatingControlsRecord, 61> HeatingControls2005Table{};
std::array<HeatingControlsRecord, 69> HeatingControls2012Table{};
