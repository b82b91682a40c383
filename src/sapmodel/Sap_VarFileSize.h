#pragma once
// File-size helpers of the shared SAP routines: the size of a file, and the warning shown before
// a lodgement when the local EPC database is near the size its format allows.

#include <QString>
#include <QtGlobal>

// The file's size in bytes; -1 when it is not found.
qint64 GetFileSize(const QString &Path);

// Above this the EPC database is close to the 2 GB limit [bytes].
inline constexpr double EPCDatabaseSizeWarningBytes = 1.8e9;

// Warns through the prompt service when the file is larger than EPCDatabaseSizeWarningBytes;
// shows nothing otherwise (also for a missing file).
void CheckEPCDatabaseSize(const QString &Path);
