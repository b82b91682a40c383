#pragma once
// Whole-file UTF-8 text reads and writes of the main window's import and export commands.

#include <QString>

// False when the file does not open.
bool ReadTextFile(const QString &file, QString &text);
// Replaces the file; false when it does not open or not every byte is written.
bool WriteTextFile(const QString &file, const QString &text);
