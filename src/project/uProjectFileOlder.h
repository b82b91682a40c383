#pragma once
// The records of the older dwellings in the project file: the SAP 2005 / SAP 2009-2012 dwelling
// record (with the blocks of the numbered input store), the SAP 2001 dwelling record, the
// element record with its SAP 2001 or SAP 2005 openings, and the description blocks. Each
// record is one field table walked by its writer and its reader.

#include "uProjectFileParts.h"

#include <QString>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>

class TDwelling;
class TElement;
class TGlassElementOld;
class TGlassElementV98;
class TProductList;
class TSAP_V98_Dwelling;
class TSAP_V99_Dwelling;

// A record of an older dwelling that cannot be read: a count larger than the rest of the file
// can hold, or a product line its record class refuses. Code is an input/output error code.
class EOlderRecordError : public EProjectInOutError {
public:
  EOlderRecordError(int code, QString why) : EProjectInOutError(code), Why(std::move(why)) {}
  QString Why;
};

// What the readers of one older dwelling record share.
struct TOlderRead {
  // Called with the description as soon as it is read.
  std::function<void(const QString &)> Progress;
};

// ---- Dwelling records ----

// The record version follows the class: 990 for a SAP 2009/2012 dwelling (store blocks
// included), 981 for a SAP 2005 one.
void WriteSap2005Record(TProjectLineWriter &w, TSAP_V98_Dwelling &d);
// Fills a new dwelling from the next lines, runs the corrections and, for a SAP 2009/2012
// dwelling, the steps after its store; the dwelling is not added anywhere.
void ReadSap2005Record(TRecordReads &r, int version, TSAP_V98_Dwelling &d, TOlderRead &older);

void WriteSap2001Record(TProjectLineWriter &w, TDwelling &d);
void ReadSap2001Record(TRecordReads &r, int version, TDwelling &d, TOlderRead &older);

// The steps after the store blocks of a SAP 2009/2012 record, in their order: product records
// rebuilt from the text inputs, junction numbers turned into codes, heat-network sources
// completed.
void RebuildStoredProductRecords(TSAP_V99_Dwelling &d);
void ConvertStoredJunctionRows(TSAP_V99_Dwelling &d);
void CompleteStoredHeatSources(TSAP_V99_Dwelling &d);

// The boiler-details check of a SAP 2001 dwelling against the loaded lists of TBoiler and
// TBoilerMaker records (either may be null); tells the user through the prompt service.
void RefreshSap2001BoilerDetails(TDwelling &d, const TProductList *boilers,
                                 const TProductList *makers);

// ---- Elements, openings and descriptions ----

enum class TDescriptionKind { dkElement, dkSap2001Opening, dkSap2005Opening };
// A line of the text that the reader of that kind would take for the end line is escaped.
void WriteDescriptionBlock(TProjectLineWriter &w, const QString &text,
                           TDescriptionKind kind = TDescriptionKind::dkElement);
QString ReadDescriptionBlock(TRecordReads &r, TDescriptionKind kind);
// The longest description a SAP 2001 opening keeps.
inline constexpr int Sap2001OpeningDescriptionMax = 255;

// The elements of a collection, each followed by its openings (SAP 2005 ones when V98), after
// the element count.
void WriteElementCollection(TProjectLineWriter &w, const TOwnedStringList<TElement> &elements,
                            bool V98);
// Reads the count and the elements and adds them under their keys; a count larger than the rest
// of the file can hold raises EOlderRecordError before anything is made.
void ReadElementCollection(TRecordReads &r, int version, TOwnedStringList<TElement> &elements,
                           bool V98, bool AreasAreGross);

void WriteSap2001Opening(TProjectLineWriter &w, const TGlassElementOld &g);
std::unique_ptr<TGlassElementOld> ReadSap2001Opening(TRecordReads &r, int version);
void WriteSap2005Opening(TProjectLineWriter &w, const TGlassElementV98 &g);
// Null for an opening of a glazing type outside 0 to 22, read to its end.
std::unique_ptr<TGlassElementV98> ReadSap2005Opening(TRecordReads &r, int version);

// A count read from the file, each record at least minLines long; raises EOlderRecordError when
// the rest of the file cannot hold them. Below 0 is 0.
int ReadRecordCount(TRecordReads &r, int minLines, const char *what);

// ---- The field tables, in file order ----

// What the element reader holds while it reads: the element, and the number of openings that
// follow it.
struct TElementRead {
  std::unique_ptr<TElement> Element;
  int Openings = 0;
  bool V98 = false;
  bool AreasAreGross = false;
};

std::span<const TFileLine<TSAP_V98_Dwelling>> Sap2005FileLines();
std::span<const TFileLine<TDwelling>> Sap2001FileLines();
std::span<const TFileLine<TElement, TElementRead>> ElementFileLines();
std::span<const TFileLine<TGlassElementOld>> Sap2001OpeningFileLines();
std::span<const TFileLine<TGlassElementV98>> Sap2005OpeningFileLines();
