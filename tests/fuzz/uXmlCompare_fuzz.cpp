// libFuzzer target of the XML comparer: any two texts (the input split at its first NUL byte)
// compare, or give the comparer's error, in both modes; never a crash, a sanitizer report or a
// hang. Seeds: corpus/xml_compare.

#include "FuzzSupport.h"
#include "uXMLCompare.h"
#include "uXmlToolSupport.h"

#include <QCoreApplication>
#include <cstring>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  vuvfuzz::Folder();
  static QCoreApplication application(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const char *text = reinterpret_cast<const char *>(data);
  const void *nul = std::memchr(text, 0, size);
  const std::size_t first = nul ? std::size_t(static_cast<const char *>(nul) - text) : size;
  TXMLCompare compare;
  compare.SetXmlString1(QString::fromUtf8(text, qsizetype(first)));
  compare.SetXmlString2(
      first < size ? QString::fromUtf8(text + first + 1, qsizetype(size - first - 1)) : QString());
  for (TXMLCompareType type : {xctAll, xctNonGeometry}) {
    compare.SetXMLCompareType(type);
    try {
      compare.Compare();
      if (!compare.NodeItemRoot())
        std::abort(); // a comparison that returns has a tree
    } catch (const EXmlToolError &) {
      if (compare.NodeItemRoot())
        std::abort(); // one that fails has none
    }
  }
  return 0;
}
