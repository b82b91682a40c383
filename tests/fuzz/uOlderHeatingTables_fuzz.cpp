// libFuzzer target of the heating-system and control tables of the older engines: the same
// bytes are read as each of the six files. Nothing may be written past an array (the sanitizers
// watch) and a lookup over what was read must not fail. Seeds: corpus/older_heating_tables.

#include "FuzzSupport.h"
#include "OlderHeatingLookups.h"
#include "uOlderHeatingTables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QString path = vuvfuzz::PathOf(QStringLiteral("input.txt"));
  if (!vuvfuzz::WriteInput(path, data, size))
    return 0;
  ReadOlderHeatingTables({path, path, path, path, path, path});
  HeatingSystemRecord system;
  GetHeatingSystemRecord(system, 1, QStringLiteral("Oil boilers"), QStringLiteral("A"), 992);
  HeatingControlsRecord controls;
  GetHeatingControlsRecord(controls, 1, QStringLiteral("2207 A"), QString(),
                           QStringLiteral("Heat pumps"), true, 992);
  return 0;
}
