#pragma once
// Hands the SAP 2009/2012 print the results and report lines its engine computes, and
// registers the print with the print run.

void RegisterSap2009PrintWithEngine();
void UnregisterSap2009PrintWithEngine();
