// libFuzzer target of the product-characteristics data files: the bytes are put in place of
// every data file the product databases load (pcdb10.dat, pcdf2012.dat, pcdf2009.dat, bedf.dat,
// bedf2005.dat) and the start-up load runs over them. Whatever a line holds, the load reports
// and goes on; it never crashes or hangs. Seeds: corpus/pcdb.

#include "FuzzSupport.h"
#include "uProductDatabasesSingle.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"
#include "udmQelLogging.h"

#include <cstdlib>
#include <exception>
#include <optional>

namespace {

// Held for the whole run: the event log is opened once, not once per ignored line.
std::optional<TSingletonRef<TdmQelLoggingSingle>> gLogging;
std::optional<TSingletonRef<TProductDatabasesSingle>> gDatabases;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  const QString user = vuvfuzz::PathOf(QStringLiteral("data"));
  QDir().mkpath(user);
  QelSettings().UserDateSourceFolderUserDefined = user;
  QDir().mkpath(TdmQelLoggingSingle::LogsFolder());
  gLogging.emplace();
  gDatabases.emplace();
  // libFuzzer ends the run with exit(): give the singletons back while the registry still
  // stands (it is a static that goes before ours).
  std::atexit([] {
    gDatabases.reset();
    gLogging.reset();
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QString user = TQelFilenames::UserDataDirectory();
  for (const char *name :
       {"pcdb10.dat", "pcdf2012.dat", "pcdf2009.dat", "bedf2005.dat", "bedf.dat"})
    if (!vuvfuzz::WriteInput(TQelFilenames::JoinPath(user, QString::fromLatin1(name)), data, size))
      return 0;
  try {
    (*gDatabases)->LoadProductsDatabase();
  } catch (const std::exception &) {
    // Errors the loader raises to its caller by design.
  }
  return 0;
}
