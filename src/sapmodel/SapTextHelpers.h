#pragma once
// Text and code helpers of the older engines that the SAP 10 validation shares: the test
// whether a dwelling has a storage cylinder and the element and opening keys. The fuel lookups
// are those of the fuel table (OlderFuelTable.h).

#include "OlderFuelTable.h"
#include "Sap_Var.h"

#include <QString>

// True when the dwelling has no storage cylinder. UnusedCode is not read; a heat store of
// its own (HeatStoreVolume > 0) always counts as a cylinder.
bool IsWithoutHotWaterCylinder(HotWaterSources Source, CombiBoilerTypes CombiType, int UnusedCode,
                               double CylinderVolume, double HeatStoreVolume);

// Element types 0..19: the display name (raises std::out_of_range above 19), the first type
// 1..19 of a display name (-1 when none), whether the editor offers the type (not semi-exposed
// walls and floors, vehicle access doors or internal ceilings), and the collection key of an
// element: the type's worksheet letter (none for some types), "|", the GUID.
QString GetElementTypeName(int ElementType);
int GetElementTypeByName(const QString &Text);
bool IsEditableElementType(int ElementType);
QString GetElementTypeLetter(int ElementType, const QString &GUID);
// The key of an opening in an element's opening list: the letter of its kind (none for a
// full-glazed door or an undefined kind), then that of its glazing type (none for 0 and
// unknown types).
QString GetOpeningTypeLetter(int GlassElementType, int WindowRooflightDoorElement);
