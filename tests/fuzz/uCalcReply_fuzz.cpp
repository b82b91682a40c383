// libFuzzer target of the calculation service's reply as the result record reads it: any text
// gives the record's values or ECalcResultsParse, never a crash, a sanitizer report or a hang.
// Seeds: corpus/calc_reply, among them replies that break the limits of outside XML.

#include "FuzzSupport.h"
#include "uCalcItem.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  vuvfuzz::Folder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QString reply = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
  TCalcItem item;
  try {
    item.SetCalcResults(reply);
  } catch (const ECalcResultsParse &) {
    item.Clear();
  }
  // What the windows show of it.
  item.GetSAPRatingDisplay();
  item.GetSAPRatingColor();
  item.GetEnvironmentalImpactRating();
  item.GetIsCompliance();
  return 0;
}
