#pragma once
// Start-up wiring of the SAP 10 reference tables and product records: the application
// singleton's hooks that make and free the fuel table and the heating objects (which dwellings
// then reach through TSapTablesContext::Application), and the seams through which the
// dwelling model makes, copies and reads product records.

// Registers the hooks with TQelSingle (in force from its next Init) and the dwelling
// model's seams. The heating objects are read from the program's folder; a table file that
// cannot be read is reported ("Cannot open file ...") and leaves its table empty.
void RegisterSapTablesWithQelSingle();
// The dwelling model's product-record seams alone (tests and tools without the application
// singleton).
void RegisterSapTableSeams();
