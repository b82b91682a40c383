#pragma once
// The generic materials database installed beside the program ("category.txt" and
// "products.txt", system records): copied into the user data folder when that folder has
// neither file, so that a machine that has never downloaded the maker's materials still offers
// materials in the products picker.
//
// The two files are one database (products name their category by id), so they are installed
// together or not at all: when either exists in the target, nothing is copied, and a pair
// half-written by a failure is taken away again. The user's own files (USERCATS.TXT,
// USERMATS.TXT) are never read or written here. The installed files carry an old modification
// time, so the materials check of the next online start-up still fetches the maker's files.

#include <QString>

enum class TInstallMaterialsResult {
  Installed,           // both files copied
  TargetHasFiles,      // category.txt or products.txt already in the target: nothing copied
  NoSource,            // the pair is not (wholly) beside the program: nothing to install
  TargetFolderMissing, // the target folder does not exist: nothing copied
  Failed,              // reading or writing failed; nothing of the pair left in the target
};

// Copies the pair from SourceFolder into TargetFolder when the target holds neither file.
// Never raises; an installation and a failure are written to the event log. ErrorText, when
// given, receives the reason of a failure.
TInstallMaterialsResult InstallMaterialsDatabase(const QString &SourceFolder,
                                                 const QString &TargetFolder,
                                                 QString *ErrorText = nullptr);
