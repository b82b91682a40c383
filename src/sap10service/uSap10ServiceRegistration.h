#pragma once
// Connects the dwelling model, the validation, the multiple-dwelling averages and the EPC XML
// reader to the calculation result record: every SAP 10 dwelling made after the registration
// owns a TCalcItem, a result stored in the project comes back on load, and the validation can
// read and clear it. The main window registers at start-up and clears at shut-down.

void RegisterSap10ServiceHooks();
// Takes the hooks back. Records still alive are freed as before (freeing stays registered, as a
// record made under the registration must never leak).
void ClearSap10ServiceHooks();
