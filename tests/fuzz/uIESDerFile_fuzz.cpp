// libFuzzer target of the IES text export's room file (".DER", Windows-1252): any bytes give
// room groups, the version message or the reader's refusal, never a crash or a hang.
// Seeds: corpus/ies_der_file.

#include "FuzzSupport.h"
#include "uIESRoomGroups.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  QDir(vuvfuzz::Folder().path()).mkpath(QStringLiteral("apache"));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (!vuvfuzz::WriteInput(vuvfuzz::PathOf(QStringLiteral("apache/input.DER")), data, size))
    return 0;
  ResetIESTextExportFields();
  QStringList groups;
  try {
    LoadIESRoomListFromDER(vuvfuzz::PathOf(QStringLiteral("input.mit")), groups);
  } catch (const EIESImport &) {
  }
  return 0;
}
