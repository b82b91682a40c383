// libFuzzer target of the materials files (categories and products, system and user halves):
// any bytes load or raise the loader's file error. Every record read is saved as its line and
// read back twice: the second save must give the line of the first, since the program saves
// over these files at every run. (The first save may differ from what was read where the file
// held more than the format keeps, a bridge thickness below 0.05 mm for one.)
// Seeds: corpus/materials_lines.

#include "FuzzSupport.h"
#include "uMaterialsObjects.h"

#include <cstdlib>
#include <exception>
#include <iostream>

namespace {

[[noreturn]] void Lost(const char *what, const QString &first, const QString &second) {
  std::cerr << what << " does not read back as written:\n"
            << first.toStdString() << "\n"
            << second.toStdString() << "\n";
  std::abort();
}

// A user file moves ids below 100000 up by 100000 on every read; only a negative id is still
// below it afterwards (the program never writes one), and it moves again on the next read.
bool MovesOnEveryRead(bool user, int id) {
  return user && id < 100000 && id > -2000000000;
}

void CheckRoundTrips() {
  using M = TMaterialsLoadAndSave;
  for (int i = 0; i < UvalueCategoriesList.Count(); ++i) {
    const TUvalueCategory &c = *UvalueCategoriesList[i];
    if (MovesOnEveryRead(c.UserCategory, c.Category_ID))
      continue;
    const QString line =
        M::CategoryToLine(*M::CategoryFromLine(M::CategoryToLine(c), c.UserCategory));
    const QString again = M::CategoryToLine(*M::CategoryFromLine(line, c.UserCategory));
    if (again != line)
      Lost("a category", line, again);
  }
  for (int i = 0; i < UvalueProductsList.Count(); ++i) {
    const TUvalueProduct &p = *UvalueProductsList[i];
    if (MovesOnEveryRead(p.UserProduct, p.ProductCategory_ID))
      continue;
    const QString line = M::ProductToLine(*M::ProductFromLine(M::ProductToLine(p), p.UserProduct));
    const QString again = M::ProductToLine(*M::ProductFromLine(line, p.UserProduct));
    if (again != line)
      Lost("a product", line, again);
  }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  vuvfuzz::Folder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QString path = vuvfuzz::PathOf(QStringLiteral("input.txt"));
  if (!vuvfuzz::WriteInput(path, data, size))
    return 0;
  UvalueCategoriesList.Clear();
  UvalueProductsList.Clear();
  try {
    // As at start-up: the user's half first, then the system half over it.
    TMaterialsLoadAndSave::LoadProductTable(path, true, false);
    TMaterialsLoadAndSave::LoadCategoryTable(path, true, false);
    CheckRoundTrips();
    TMaterialsLoadAndSave::LoadProductTable(path, false, true);
    TMaterialsLoadAndSave::LoadCategoryTable(path, false, true);
    CheckRoundTrips();
  } catch (const std::exception &) {
    // The file errors the loaders raise by design.
  }
  return 0;
}
