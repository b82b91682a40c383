#pragma once
// A construction's U-value report onto a device: written as a PDF file, or shown in a print
// preview from which the user may print. Both run the counting run first and then draw each
// page on a new page of the device at the device's resolution.

#include <QString>

class QPagedPaintDevice;
class QPainter;
class QWidget;
class TConstruction;
class TUvalueAndSAPProject;

// Draws pages First to Last of the report whose counting run has been made, a new device page
// between them; returns the number of pages drawn.
int DrawUvaluePages(QPainter &Painter, QPagedPaintDevice &Device, int First, int Last, int PpiX,
                    int PpiY, TConstruction &Construction, TUvalueAndSAPProject *Project,
                    bool CondensationRisk);

// The counting run at the given resolution; returns the report's page count.
int CountUvaluePages(TConstruction &Construction, TUvalueAndSAPProject *Project,
                     bool CondensationRisk, int PpiX, int PpiY);

// Writes the report as an A4 PDF. The file is written beside its final name and renamed when
// complete, so a failed save leaves no partial file (and an existing file as it was). False with
// the reason in Error when the report has no pages or the file cannot be written.
bool SaveUvalueReportPdf(TConstruction &Construction, TUvalueAndSAPProject *Project,
                         const QString &FileName, QString &Error, bool CondensationRisk = false);

// The print preview of the report (modal); printing from it sends the chosen pages.
void PreviewUvalueReport(TConstruction &Construction, TUvalueAndSAPProject *Project,
                         QWidget *Parent = nullptr, bool CondensationRisk = false);
