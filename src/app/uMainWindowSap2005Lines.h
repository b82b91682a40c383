#pragma once
// Registers the SAP 2005 dwelling's checklist and input data lines with its print.

void RegisterSap2005PrintLines();
void UnregisterSap2005PrintLines();
