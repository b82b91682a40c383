// Calls the slot lint must refuse; this file is never compiled.
void Sample(TSAP_10_Dwelling &d, bool first) {
  d.SetAR(AR_CooledFraction, d.getAR(AR_PVArray2PeakPower)); // named: allowed
  d.SetAS(first ? 4 : 5, QString());
  // clang-format off
  const double area = d.getAR(
      25);
  // clang-format on
}
