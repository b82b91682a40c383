#pragma once
// Saturation vapour pressure over water (t >= 0) and over ice (t < 0) [hPa], t in °C.
double SaturationVapourPressure(double t);
