#pragma once
// Validates an EPC XML document against a national schema of the shared reference data with
// xmllint, the referee for what the writer makes.

#include "TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vuvtest {

// The schema of a folder under anchors/epc-schema (e.g. "SAP-Schema-19.0.0").
inline QString EpcSchemaFile(const QString &SchemaFolder) {
  return SharedDir() + "/anchors/epc-schema/" + SchemaFolder +
         "/schema/SAP/Templates/SAP-Report.xsd";
}

// Why a schema test cannot run here, or "" when it can.
inline QString EpcSchemaSkipReason(const QString &SchemaFolder) {
  if (SharedDir().isEmpty() || !QFileInfo::exists(EpcSchemaFile(SchemaFolder)))
    return QStringLiteral("EPC schema %1 not found under the shared reference data")
        .arg(SchemaFolder);
  if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty())
    return QStringLiteral("xmllint not found (Debian package libxml2-utils)");
  return QString();
}

// The first lines of xmllint's findings, or "" when the document validates. With
// VUV_KEEP_EPC_XML set, a refused document is kept there under Name for a person to read.
inline QString EpcSchemaErrors(const QString &Xml, const QString &SchemaFolder,
                               const QString &Name = QStringLiteral("document")) {
  QTemporaryDir dir;
  if (!dir.isValid())
    return QStringLiteral("no temporary folder");
  const QString file = dir.filePath(Name + QStringLiteral(".xml"));
  QFile out(file);
  if (!out.open(QIODevice::WriteOnly))
    return QStringLiteral("cannot write ") + file;
  out.write(Xml.toUtf8());
  out.close();
  QProcess lint;
  lint.start(
      QStandardPaths::findExecutable(QStringLiteral("xmllint")),
      {QStringLiteral("--noout"), QStringLiteral("--schema"), EpcSchemaFile(SchemaFolder), file});
  if (!lint.waitForFinished(60000))
    return QStringLiteral("xmllint did not finish");
  if (lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0)
    return QString();
  if (qEnvironmentVariableIsSet("VUV_KEEP_EPC_XML"))
    QFile::copy(file, qEnvironmentVariable("VUV_KEEP_EPC_XML") + "/" + Name + ".xml");
  const QString errors = QString::fromUtf8(lint.readAllStandardError());
  return errors.isEmpty() ? QStringLiteral("xmllint failed")
                          : errors.split('\n').mid(0, 12).join('\n');
}

} // namespace vuvtest

// Skips the test when the schema or xmllint is not there.
#define VUV_REQUIRE_EPC_SCHEMA(folder)                                                             \
  do {                                                                                             \
    const QString vuvSkip = vuvtest::EpcSchemaSkipReason(folder);                                  \
    if (!vuvSkip.isEmpty())                                                                        \
      GTEST_SKIP() << vuvSkip.toStdString();                                                       \
  } while (false)
