/*
 * Turns a prepared report into a PDF sent to a file, a stream or a byte array. The three routes
 * share WritePdf, so pages and settings come out alike, and they differ in how they tell a
 * failure: a reason in Error, a plain false, or an empty array. The product name and version text
 * and the shared export instance also live here.
 */
#include "udmUniqueFrxExport.h"

#include "WyAppVerInfo.h"
#include "uBandReport.h"
#include "uQelSingle.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace {

bool WritePdf(const TPreparedReport &Report, QIODevice &Device, const QString &Title) {
  if (Report.IsEmpty())
    return false;
  QPdfWriter writer(&Device);
  writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
  writer.setResolution(ReportExportResolution);
  writer.setCreator(QString::fromLatin1(QelProductName));
  writer.setTitle(Title);
  // Pages count from 1. The first page decides the orientation, which must be set before the
  // painter begins because beginning opens the first PDF page.
  const QSizeF first = Report.PageSizeInches(1);
  const auto orientation =
      first.width() > first.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
  // The layouts draw their own margins.
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(0, 0, 0, 0),
                                   QPageLayout::Millimeter));
  QPainter painter;
  if (!painter.begin(&writer))
    return false;
  const bool drawn = Report.DrawAll(painter, writer, ReportExportResolution);
  // end() stands first so that a failed drawing cannot short-circuit past it; the PDF is closed
  // either way.
  return painter.end() && drawn;
}

} // namespace

bool TdmUniqueFrxExport::ExportToFile(const TPreparedReport &Report, const QString &aFileName,
                                      QString &Error) const {
  Error.clear();
  if (Report.IsEmpty()) {
    Error = QStringLiteral("The report has no pages.");
    return false;
  }
  if (aFileName.isEmpty()) {
    Error = QStringLiteral("No file name was given for the PDF.");
    return false;
  }
  QSaveFile file(aFileName);
  if (!file.open(QIODevice::WriteOnly)) {
    Error = file.errorString();
    return false;
  }
  if (!WritePdf(Report, file, Title)) {
    file.cancelWriting();
    Error = QStringLiteral("The report pages could not be written.");
    return false;
  }
  // The target is replaced only here, so errors in finishing or renaming the file show up at this
  // point.
  if (!file.commit()) {
    Error = file.errorString();
    return false;
  }
  return true;
}

bool TdmUniqueFrxExport::ExportToStream(const TPreparedReport &Report, QIODevice &Stream) const {
  return WritePdf(Report, Stream, Title);
}

QByteArray TdmUniqueFrxExport::ExportToBytes(const TPreparedReport &Report) const {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!WritePdf(Report, buffer, Title))
    return QByteArray();
  buffer.close();
  return bytes;
}

// An exception while reading the version costs only the version: the bare product name is returned
// instead.
QString ReportProgramNameAndVersion() {
  try {
    return TVersionInfo(nullptr, ProgramFileName(), ProgramVersionBlock())
        .GetProductNameAndVersion();
  } catch (const std::exception &) {
    return QString::fromLatin1(QelProductName);
  }
}

TdmUniqueFrxExport &dmUniqueFrxExport() {
  static TdmUniqueFrxExport instance;
  return instance;
}
