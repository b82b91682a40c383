#pragma once
// The operating system's folders that the program keeps its data in, mapped to their
// counterparts on each platform. Tests and portable set-ups redirect the roots with the
// environment variables VUV_COMMON_APPDATA, VUV_USER_APPDATA and VUV_DOCUMENTS, or in-process
// with SetPlatformFolderOverride.

#include <QString>

enum class TPlatformFolder {
  CommonAppData, // data shared by all users of the computer (ProgramData on Windows)
  UserAppData,   // the current user's roaming application data
  Documents,     // the current user's documents
  Temp,          // temporary files
};

// Absolute path without a trailing separator. Never empty.
QString PlatformFolder(TPlatformFolder folder);

// Redirects one folder for this process; an empty path removes the redirection.
void SetPlatformFolderOverride(TPlatformFolder folder, const QString &path);

// Network name of this computer.
QString ComputerName();

// The running program's file name without folder and extension (e.g. "QEL_Designer_10").
QString ProgramBaseName();
