#pragma once
// The help files installed beside the program ("QELD10UserManual.chm", "QELD10 User Manual.pdf"),
// opened with the desktop's program for them. A help file that is not installed, or that no
// program opens, is told to the user in a message; it never fails in silence.

#include <QString>
#include <functional>

class QUrl;

inline const QString WinHelpFileName = QStringLiteral("QELD10UserManual.chm");
inline const QString PdfHelpFileName = QStringLiteral("QELD10 User Manual.pdf");

// The help file of that name in the program's folder.
QString HelpFilePath(const QString &Name);

// Opens the file; false, after saying so, when it is missing or could not be opened.
bool OpenHelpFile(const QString &Path);

// How a file is handed to the desktop (QDesktopServices by default); tests register their own.
using THelpFileOpener = std::function<bool(const QUrl &Url)>;
void SetHelpFileOpener(THelpFileOpener Handler);
