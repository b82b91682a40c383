#pragma once
// Corrections to the combined-method U-value (air gaps, fasteners, compressed insulation,
// inverted roofs, rainscreen cladding, wind posts, loft hatches). The routines themselves are
// members of TConstruction (uConstruction.h); this header holds the helpers around them.

// The air-gap level of ISO 6946 Annex D for a ΔU'' [W/m2K]: 0, 1 or 2.
int AirGapCorrectionLevel(double AirGapDeltaU);
