#pragma once
// Print-all of the U-value constructions of a project: one PDF per construction, drawn locally
// or fetched from the portal, optionally collected in one zip file.
//
// Files go to the folder the caller gives: the project's folder, or the folder the user chose
// for a project without a file name; never the program's current folder. The zip is written
// to a temporary file beside its final name and renamed once complete; a run that saved no
// report leaves no zip (and an earlier zip of that name as it was). A PDF written without a
// zip goes through its own temporary file too (SaveUvalueReportPdf).

#include "uGridAndFileHelpers.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

class TConstruction;
class TUvalueAndSAPProject;

// The entry names of one zip: the cleaned construction name, "Calculation %d" of its 1-based
// position when that is empty, ".PDF" appended; a name already used (any case) becomes
// "%s (%d).PDF" with 2, 3 and so on.
class TZipEntryNames {
public:
  QString GetZipEntryName(const QString &ConstructionName, int Position);

private:
  QSet<QString> FUsed; // upper case
};

class TPrintAllUvalues {
public:
  // Writes one construction's report to File; false with the reason in Error.
  using TWritePdf = std::function<bool(TConstruction &, TUvalueAndSAPProject *, const QString &File,
                                       QString &Error, bool CondensationRisk)>;
  // Readies one construction for its report (section choice, recalculation); answers the
  // condensation flag of the report.
  using TPrepare = std::function<bool(TConstruction &)>;
  // The portal's PDF of one construction; false with the reason in Error.
  using TDownload = std::function<bool(TConstruction &, QByteArray &Pdf, QString &Error)>;

  struct TResult {
    int Saved = 0;
    int Total = 0;
    QString ZipFile;        // empty without a zip
    QString LastOutput;     // the zip, or the last PDF written
    QStringList Failures;   // "%s: %s" of construction name and reason
    bool Stopped = false;   // the local run stopped at a failure
    bool Cancelled = false; // the portal run was cancelled before the last construction
  };

  // Folder: where the files go (must exist). Zip: collect the reports in one file.
  TPrintAllUvalues(TUvalueAndSAPProject &Project, const QString &Folder, bool Zip);

  // The zip's name: the project's file name with ".zip", or "U-value reports.zip" in the
  // folder. False, with "Can't replace %s." / "Is it open in another program?" told, when a file
  // of that name cannot be replaced.
  bool PrepareZipFileName();
  // "%s - %s.PDF" of the project's path without extension (or the folder and k + 1) and the
  // cleaned construction name.
  QString OutputFileName(int k, const QString &ConstructionName) const;

  // The local run: stops at the first report that fails (the failure is in the result).
  TResult RunLocal(const TPrepare &Prepare, const TWritePdf &WritePdf);
  // The portal run: a failing report is listed and the run goes on. Progress, when given, is
  // called before each construction with k and N. Cancelled, when given, is asked before each
  // construction but the first: true stops the run, and what was saved so far is kept whole
  // (the zip is completed with the reports it holds).
  TResult RunPortal(const TPrepare &Prepare, const TDownload &Download,
                    const std::function<void(int, int, const QString &)> &Progress = {},
                    const std::function<bool()> &Cancelled = {});

  const QString &ZipFileName() const { return FZipFileName; }

private:
  TUvalueAndSAPProject &FProject;
  QString FFolder;
  bool FZip;
  QString FZipFileName;
};

// The default local writer: SaveUvalueReportPdf.
bool WriteUvalueReportPdf(TConstruction &Construction, TUvalueAndSAPProject *Project,
                          const QString &File, QString &Error, bool CondensationRisk);
