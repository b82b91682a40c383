#pragma once
// J2 provides: uTaperedInsulation.h CalculateTaperAverageUvalue
// Tapered insulation of a flat roof: the area-weighted mean of the U-values of the tapered
// areas, each by ISO 6946 Annex C.

class TConstruction;

// Fills each tapered area's TaperUvalue and UA and the construction's TaperTotalA,
// TaperTotalUA and TaperAverageUvalue from CurrentUvalue, the construction's U-value before the
// taper (combined method, ground floor applied) [W/m2K]; returns TaperAverageUvalue, 0 when the
// construction has no tapered areas (the caller reports that as not calculated).
double CalculateTaperAverageUvalue(TConstruction &Con, double CurrentUvalue);
