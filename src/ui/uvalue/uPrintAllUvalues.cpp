/*
 * Runs through a project's constructions and turns each into a PDF, either as separate files or as
 * entries of one zip. RunLocal has a callback write a file and stops at the first failure;
 * RunPortal receives bytes from a callback, notes failures and carries on. For a zip,
 * PrepareZipFileName must succeed first, since both runs write to the FZipFileName it sets. Both
 * count a report as saved once it is stored or added, and take that back if the zip's Commit
 * fails.
 */
#include "uPrintAllUvalues.h"

#include "uConstruction.h"
#include "uPromptService.h"
#include "uUvalueAndSAPProject.h"
#include "uUvalueReportPdf.h"
#include "uZipWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <memory>
#include <stdexcept>

// Names are compared in upper case because a zip unpacked on a case-insensitive file system would
// otherwise overwrite its own files. "Wall", "wall", "Wall" become "Wall.PDF", "wall (2).PDF",
// "Wall (3).PDF". Numbered names are checked too, so an entry already called "Wall (2).PDF" is
// passed over.
QString TZipEntryNames::GetZipEntryName(const QString &ConstructionName, int Position) {
  QString base = RemoveInvalidFileNameChars(ConstructionName);
  if (base.isEmpty())
    base = QStringLiteral("Calculation %1").arg(Position);
  QString name = base + QStringLiteral(".PDF");
  for (int n = 2; FUsed.contains(name.toUpper()); ++n)
    name = QStringLiteral("%1 (%2).PDF").arg(base).arg(n);
  FUsed.insert(name.toUpper());
  return name;
}

TPrintAllUvalues::TPrintAllUvalues(TUvalueAndSAPProject &Project, const QString &Folder, bool Zip)
    : FProject(Project), FFolder(Folder), FZip(Zip) {}

bool TPrintAllUvalues::PrepareZipFileName() {
  const QString project = FProject.ProjectFileName;
  // completeBaseName drops only the last extension: a project file "House.v2.abc" gives
  // "House.v2.zip" beside it.
  FZipFileName = project.isEmpty()
                     ? QDir(FFolder).absoluteFilePath(QStringLiteral("U-value reports.zip"))
                     : QFileInfo(project).absolutePath() + QLatin1Char('/') +
                           QFileInfo(project).completeBaseName() + QStringLiteral(".zip");
  // The old zip stays until the new one is complete; here only whether it can be replaced.
  QFile existing(FZipFileName);
  // ReadWrite opens without truncating, so this test leaves the old zip's content intact. A file
  // that does not exist yet passes without a test.
  if (existing.exists() && !existing.open(QIODevice::ReadWrite)) {
    PromptError(
        QStringLiteral("Can't replace %1.\nIs it open in another program?").arg(FZipFileName));
    return false;
  }
  return true;
}

QString TPrintAllUvalues::OutputFileName(int k, const QString &ConstructionName) const {
  const QString project = FProject.ProjectFileName;
  const QString base = project.isEmpty() ? QDir(FFolder).absoluteFilePath(QString::number(k + 1))
                                         : QFileInfo(project).absolutePath() + QLatin1Char('/') +
                                               QFileInfo(project).completeBaseName();
  return QStringLiteral("%1 - %2.PDF").arg(base, RemoveInvalidFileNameChars(ConstructionName));
}

TPrintAllUvalues::TResult TPrintAllUvalues::RunLocal(const TPrepare &Prepare,
                                                     const TWritePdf &WritePdf) {
  TResult result;
  auto &list = FProject.UvalueObjectsList;
  result.Total = list.Count();
  std::unique_ptr<TZipWriter> zip;
  // Removed with whatever is left in it when the run returns, also after a failure.
  QTemporaryDir temp; // the PDFs on their way into the zip
  if (FZip) {
    zip = std::make_unique<TZipWriter>(FZipFileName);
    result.ZipFile = FZipFileName;
  }
  TZipEntryNames names;
  for (int k = 0; k < list.Count(); ++k) {
    TConstruction &con = *list.Object(k);
    const bool condensation = Prepare ? Prepare(con) : false;
    // Numbered names keep the temporary files apart whatever the constructions are called.
    const QString file = FZip ? temp.filePath(QStringLiteral("%1.PDF").arg(k + 1))
                              : OutputFileName(k, con.ConstructionName);
    QString error;
    bool ok = WritePdf(con, &FProject, file, error, condensation);
    // The PDF is read whole and deleted before it is added, so the temporary folder does not fill
    // up over a long run.
    if (ok && zip) {
      QFile pdf(file);
      ok = pdf.open(QIODevice::ReadOnly);
      const QByteArray bytes = ok ? pdf.readAll() : QByteArray();
      pdf.close();
      QFile::remove(file);
      if (!ok)
        error = QStringLiteral("Can't read %1").arg(file);
      else
        ok = zip->Add(names.GetZipEntryName(con.ConstructionName, k + 1), bytes, error);
    }
    // If the third of five fails, Saved is 2, Total 5 and Stopped true; the loop ends, but the two
    // reports already in the zip are still committed below.
    if (!ok) {
      result.Failures.append(QStringLiteral("%1: %2").arg(con.ConstructionName, error));
      result.Stopped = true;
      break;
    }
    result.LastOutput = FZip ? FZipFileName : file;
    ++result.Saved;
  }
  if (zip && result.Saved > 0) {
    QString error;
    // The reports exist only inside the zip, so a failed Commit means none was saved, and the
    // count goes back to 0.
    if (!zip->Commit(error)) {
      result.Failures.append(error);
      result.Saved = 0;
      result.LastOutput.clear();
    }
  }
  if (result.Saved == 0)
    result.ZipFile.clear();
  return result;
}

TPrintAllUvalues::TResult
TPrintAllUvalues::RunPortal(const TPrepare &Prepare, const TDownload &Download,
                            const std::function<void(int, int, const QString &)> &Progress,
                            const std::function<bool()> &Cancelled) {
  TResult result;
  auto &list = FProject.UvalueObjectsList;
  result.Total = list.Count();
  std::unique_ptr<TZipWriter> zip;
  if (FZip) {
    zip = std::make_unique<TZipWriter>(FZipFileName);
    result.ZipFile = FZipFileName;
  }
  TZipEntryNames names;
  for (int k = 0; k < list.Count(); ++k) {
    // Not asked at k = 0, so at least one construction is attempted. Total keeps the full count,
    // and leaving the loop still reaches the Commit below.
    if (k > 0 && Cancelled && Cancelled()) {
      result.Cancelled = true;
      break;
    }
    TConstruction &con = *list.Object(k);
    if (Progress)
      Progress(k, list.Count(), con.ConstructionName);
    QString error;
    bool ok = false;
    // An exception becomes this construction's failure, with its text as the reason, so the
    // remaining ones still get their turn.
    try {
      // Called for what it does to the construction; its condensation answer is not used in this
      // run.
      if (Prepare)
        Prepare(con);
      QByteArray pdf;
      ok = Download(con, pdf, error);
      if (ok && zip) {
        // An entry name is taken only after a successful download, so a failed one uses up no name
        // or number.
        ok = zip->Add(names.GetZipEntryName(con.ConstructionName, k + 1), pdf, error);
      } else if (ok) {
        const QString file = OutputFileName(k, con.ConstructionName);
        QSaveFile out(file);
        // QSaveFile replaces the target only at commit(). A failed open, a short write or a failed
        // commit leaves an earlier file of that name as it was.
        ok = out.open(QIODevice::WriteOnly) && out.write(pdf) == pdf.size() && out.commit();
        if (!ok)
          error = QStringLiteral("Can't write %1").arg(file);
        else
          result.LastOutput = file;
      }
    } catch (const std::exception &e) {
      ok = false;
      error = QString::fromUtf8(e.what());
    }
    if (!ok) {
      result.Failures.append(QStringLiteral("%1: %2").arg(con.ConstructionName, error));
      continue;
    }
    if (zip)
      result.LastOutput = FZipFileName;
    ++result.Saved;
  }
  if (zip && result.Saved > 0) {
    QString error;
    if (!zip->Commit(error)) {
      result.Failures.append(error);
      result.Saved = 0;
      result.LastOutput.clear();
    }
  }
  // Covers both a run in which every report failed and a failed Commit: the result then names no
  // zip.
  if (result.Saved == 0)
    result.ZipFile.clear();
  return result;
}

// Matches TWritePdf, so it can be passed to RunLocal as it stands.
bool WriteUvalueReportPdf(TConstruction &Construction, TUvalueAndSAPProject *Project,
                          const QString &File, QString &Error, bool CondensationRisk) {
  return SaveUvalueReportPdf(Construction, Project, File, Error, CondensationRisk);
}
