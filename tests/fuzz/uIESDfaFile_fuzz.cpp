// libFuzzer target of the IES text export's construction file (".DFA", Windows-1252), read with
// a fixed room file that uses every kind of construction: any bytes give a dwelling, the
// version message or the reader's refusal, never a crash or a hang. Each input
// replaces the elements of one dwelling. Seeds: corpus/ies_dfa_file.

#include "FuzzSupport.h"
#include "uBuildingSap2009.h"
#include "uLoadIESV99.h"

namespace {

const char RoomFile[] =
    "DER,4.0\r\nORIENT,90\r\nROOM,R1\r\nH2\r\nLiving,room\r\n"
    "50,0,20,0,0,0,6,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,UK Dwellings,0,Flat 1\r\n"
    "H5\r\nH6\r\nH7\r\nW,EW1,x,10,EXPOSED,x,0,90\r\nG,GL1,x,2,EXPOSED,x,0,90\r\n"
    "D,DR1,x,2,EXPOSED,x,0,90\r\nL,GL1,x,1,EXPOSED,x,0,30\r\nS,GF1,x,20,EXPOSED,x,0,180\r\n"
    "END\r\n";

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  QDir(vuvfuzz::Folder().path()).mkpath(QStringLiteral("apache"));
  const QByteArray der(RoomFile);
  vuvfuzz::WriteInput(vuvfuzz::PathOf(QStringLiteral("apache/input.DER")),
                      reinterpret_cast<const std::uint8_t *>(der.constData()),
                      std::size_t(der.size()));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (!vuvfuzz::WriteInput(vuvfuzz::PathOf(QStringLiteral("apache/input.DFA")), data, size))
    return 0;
  // One dwelling an input (a new one is costly); the consolidation option varies with it.
  IESImportSettings().ConsolidationOption = int(size % 3);
  static TSAP_V99_Dwelling dwelling(ActualDER_V98SAPTypes);
  try {
    TLoadIESV99(&dwelling).loadIESMITorXMLFile(vuvfuzz::PathOf(QStringLiteral("input.mit")),
                                               QStringLiteral("Flat 1"), true);
  } catch (const EIESImport &) {
  }
  return 0;
}
