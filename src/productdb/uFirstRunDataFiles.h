#pragma once
// What a first start on a new machine needs before the data files are checked: the data
// folders, the generic materials database, and the user's own side files the program would
// otherwise only write at their first save. Nothing that exists is touched, so a later start
// does nothing here.

#include <QString>
#include <QStringList>

// Creates the common and user data folders, installs the generic materials from the program
// folder and writes the missing side files (empty lists; the built-in fastener corrections).
// Never raises; returns the files it wrote, for the event log.
QStringList PrepareFirstRunDataFiles(const QString &ProgramFolder);
