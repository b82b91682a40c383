#pragma once
// The factors the target emission rate multiplies in, asked of the target companion whose
// parent is the actual dwelling: the fuel factor of Approved Document L1A Table 2 (2010 and
// 2013 editions) and the emission factor adjustments for heating and lighting. They read inputs
// only and store nothing but the deciding dwelling.

class TSAP_V99_Dwelling;

// The fuel factor; ObjectToUse becomes the dwelling whose main fuel decided it, or null when
// some system of the actual dwelling burns mains gas. A dwelling without a parent is its own
// actual dwelling.
double getFuelFactor(const TSAP_V99_Dwelling &Asked, TSAP_V99_Dwelling *&ObjectToUse);
// Emission factor adjustment for heating; writes the deciding dwelling to the asked dwelling's
// TempSAP_V99_Dwelling.
double getEFAH(TSAP_V99_Dwelling &Asked);
// Emission factor adjustment for lighting: grid electricity of SAP 2009 over that of SAP 2005.
double getEFAL();
