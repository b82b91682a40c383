#pragma once
// The layout of a SAP 10 worksheet on landscape A4 (margins 10 mm): the page header with the
// worksheet title, print date and the identity's company block and logo; the property block;
// one band group per worksheet section over the DataLines and Headings rows of its section
// codes; the page footer with the engine and program versions, the page number and the SAP
// disclaimer. Every value, box number and column heading is set in a fixed-pitch font so that
// the blank-padded columns of the print module line up; titles and fixed texts in a
// proportional one.

#include "uBandReport.h"

const TBandLayout &WorksheetReportLayout();

// The heading of the glazed-openings table ("6b"): the layout's six column names over the
// engine's seven 12-character columns, the fourth (the constant factor between g and FF) left
// without a name.
QString SolarGainsDetailsHeading();
