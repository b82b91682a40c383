#pragma once
// The reference dwelling of the target emission rate of England, Wales and Northern Ireland
// (SAP 2009 Appendix R below version 9.92, the SAP 2012 notional dwelling at 9.92), built into
// the target companion from the actual dwelling's geometry. The Scottish builder reuses the
// element and opening routines here.

#include "Sap_Var.h"

#include <QString>

class TElement;
class TSAP_V99_Dwelling;
struct TV99CalcRun;

// The target's floor area and room height of the extra storey (every actual dwelling).
void CopyExtraStoreyToTarget(const TSAP_V99_Dwelling &D, TSAP_V99_Dwelling &T);

// Builds the reference dwelling of D into T (its companion of kind TargetTER).
void BuildReferenceDwelling(const TSAP_V99_Dwelling &D, TSAP_V99_Dwelling &T);

// The driver's step: the extra storey for every actual dwelling; outside RatingsOnly mode the
// reference dwelling of the country (Scotland's own builder there).
void ReferenceDwellingStep(TV99CalcRun &Run);

// ---- Shared with the Scottish reference dwelling ----

// A copy of an element without its openings: the area given, the U-value given, everything
// else (resistance, perimeter, texts, flags, storey, heat capacity) as the source.
TElement *CopyReferenceElement(const TElement &Source, double Uvalue, double Area);
// Adds a copy to T's collection under the worksheet key of its type, with the next number of
// T's elements as its GUID (the copy's own GUID is replaced).
void AddReferenceElement(TSAP_V99_Dwelling &T, TElement *Element);
// T's exposed wall of largest net area without an unheated-space resistance; null when none.
TElement *LargestExposedWallWithoutResistance(const TSAP_V99_Dwelling &T);
// "Reference Glazing" (a window of Glazing - 1.85 m2, never below 0) and "Reference Door"
// (a solid door of 1.85 m2) into Wall, both of that glazing and U-value; the wall's entered
// area drops by Glazing when the areas are net.
void AddReferenceOpenings(TElement &Wall, double Glazing, GlassElementTypesNew Glazing_,
                          double Uvalue, bool AreasAreNet);
// The settings both countries' reference dwellings share (building, storeys, ventilation
// openings, draught stripping, construction); T's elements are cleared.
void CopyReferenceGeometry(const TSAP_V99_Dwelling &D, TSAP_V99_Dwelling &T);

// ---- Parts of the SAP 2012 notional dwelling ----

// The scale of the windows and rooflights so that the openings come to 25 % of the floor area
// (1 when they are no more than that).
double NotionalGlazingScale(const TSAP_V99_Dwelling &D);
// The junction rows of a list with the notional psi of the junction table ("%0.3f"), and their
// heat loss [W/K].
QString NotionalJunctionRows(const QString &Rows, double &Htb);
