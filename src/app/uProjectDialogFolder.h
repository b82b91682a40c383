#pragma once
// Where the project file dialogs (Open, Open Backup, Save As) start.

#include <QString>

// The folder of the project's own file, else the folder of the project opened last, else the
// user's documents folder, made when it is missing (the home folder when it cannot be made).
// Never the program's folder: the program's own files are no place for projects.
QString ProjectDialogFolder(const QString &ProjectFileName, const QString &LastOpenedFile);
