#pragma once
// A text built from user data (project and construction names) made into a name that Windows
// and the other desktop systems accept for a file, without a folder. Never fails, no side
// effects.

#include <QString>

QString SanitizeFilename(const QString &Text);

// Whether the name (with or without extension) is a Windows device name such as "CON",
// "nul.pdf" or "COM1", which no folder can hold as a file.
bool IsReservedDeviceName(const QString &Name);
