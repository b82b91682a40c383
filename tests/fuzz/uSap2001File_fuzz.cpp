// libFuzzer target of the stand-alone SAP 2001 file reader: any bytes end as a read dwelling, a
// refused file or ESap2001FileError; nothing else may escape and nothing may be written past
// an array (the sanitizers watch). Seeds: corpus/sap2001_file.

#include "FuzzSupport.h"
#include "common.h"
#include "uBuilding.h"
#include "uSap2001File.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QString path = vuvfuzz::PathOf(QStringLiteral("input.sap"));
  if (!vuvfuzz::WriteInput(path, data, size))
    return 0;
  QuietMode = true;
  TDwelling dwelling;
  try {
    dwelling.loadSAPFile(path);
  } catch (const ESap2001FileError &) {
  }
  return 0;
}
