// libFuzzer target of the worksheet JSON reader: any reply text gives a tree or no root, never
// a crash. A tree read is written out again and must read back to the same text, and every node
// answers the look-ups the print module makes. Seeds: corpus/worksheet_json.

#include "FuzzSupport.h"
#include "uJsonParse.h"

#include <cstdlib>
#include <iostream>

namespace {

void Walk(const TJSONItem &Node, int &Visited) {
  ++Visited;
  Node.GetPair(QStringLiteral("Details"));
  Node.GetPairValue(QStringLiteral("Title"));
  Node.PairName();
  Node.ValueText();
  for (const auto &child : Node.Items())
    Walk(*child, Visited);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  vuvfuzz::Folder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
  TJsonParse parse;
  parse.Parse(text);
  if (!parse.Root())
    return 0;
  int visited = 0;
  Walk(*parse.Root(), visited);
  const QString written = parse.Root()->Value()->ToJsonText();
  TJsonParse again;
  again.Parse(written);
  if (!again.Root() || again.Root()->Value()->ToJsonText() != written) {
    std::cerr << "the tree written out does not read back:\n" << written.toStdString() << "\n";
    std::abort();
  }
  return 0;
}
