// libFuzzer target of the project file reader: any bytes give a result or a raised error,
// never a crash, a sanitizer report or a hang. Seeds: corpus/project_reader.

#include "FuzzSupport.h"
#include "uUvalueAndSAPProject.h"

#include <exception>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  vuvfuzz::Folder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QString path = vuvfuzz::PathOf(QStringLiteral("input.QDP10"));
  if (!vuvfuzz::WriteInput(path, data, size))
    return 0;
  TUvalueAndSAPProject project;
  try {
    project.loadProjectFile(path, false, QString(), false);
  } catch (const std::exception &) {
    // Errors the reader raises to its caller by design.
  }
  return 0;
}
