#pragma once
// Field tables of the EPC XML: one row per element that maps one field of a record, in the
// document's order, walked by the writer and by the reader so that an element name or a
// number form cannot differ between the two. Elements that depend on several fields or are
// written only in some cases stay in the section writers.

#include "SAP_10_Data.h"
#include "SAP_Data.h"
#include "uBuilding.h"
#include "uDelphiFormat.h"
#include "uXML_Base_Generation.h"

#include <QString>
#include <span>

template <class R> struct TEpcFieldRow {
  const char *Element;
  QString (*Write)(const R &Record);
  // Reads the element's text; a text that does not read leaves the field as it was.
  void (*Read)(R &Record, const QString &Text);
};

namespace epcfields {

// An xs:boolean that is true: "true" or "1", blanks around it allowed (documents of other software
// write "1"); anything else, the empty text included, is false.
inline bool IsXmlTrue(const QString &Text) {
  const QString t = Text.trimmed();
  return t == u"true" || t == u"1";
}

template <class M> struct TMember;
template <class R, class T> struct TMember<T R::*> {
  using Record = R;
  using Type = T;
};
template <auto M> using TRecordOf = typename TMember<decltype(M)>::Record;

// An integer field written as a decimal integer.
template <auto M> constexpr TEpcFieldRow<TRecordOf<M>> Integer(const char *Element) {
  using R = TRecordOf<M>;
  return {Element, [](const R &r) { return QString::number(r.*M); },
          [](R &r, const QString &t) {
            bool ok = false;
            const int v = t.trimmed().toInt(&ok);
            if (ok)
              r.*M = v;
          }};
}

// A real field written in fixed notation with Decimals decimals.
template <auto M, int Decimals> constexpr TEpcFieldRow<TRecordOf<M>> Real(const char *Element) {
  using R = TRecordOf<M>;
  return {Element, [](const R &r) { return XmlReal(r.*M, Decimals); },
          [](R &r, const QString &t) {
            double v = 0;
            if (TryStrToFloat(t.trimmed(), v))
              r.*M = v;
          }};
}

// A Boolean field written "true" / "false".
template <auto M> constexpr TEpcFieldRow<TRecordOf<M>> Boolean(const char *Element) {
  using R = TRecordOf<M>;
  return {Element, [](const R &r) { return XmlBool(r.*M); },
          [](R &r, const QString &t) {
            r.*M = t.trimmed().compare(u"true", Qt::CaseInsensitive) == 0 || IsXmlTrue(t);
          }};
}

} // namespace epcfields

// ---- The reduced-data building parts ----

// The conversions of the reduced-data elements, each giving its value for every text, the empty
// text of an absent element included.
namespace epcrd {
// The first character; #0 for the empty text.
QChar FirstCharacter(const QString &Text);
// A whole number as a real truncated towards zero, the leading number part of a text that is
// not a number; Fallback when nothing reads or the value is outside 32 bits.
int TruncatedInteger(const QString &Text, int Fallback);
// A whole number and nothing else (blanks around it allowed); raises EEpcXmlRead otherwise.
int StrictInteger(const QString &Text, const QString &Name);
} // namespace epcrd

// One value element of a reduced-data record, in the document's order: the writer's text reads
// back as the same value. Read is given the empty text for an absent element.
template <class R> struct TEpcRdRow {
  const char *Element;
  QString (*Write)(const R &Record);
  void (*Read)(R &Record, const QString &Text, const char *Element);
};

// SAP-Building-Part of a reduced-data report (and the own section's copy of the dwelling's).
std::span<const TEpcRdRow<TrdSAPBuildingPart>> RdSAPBuildingPartFields();
// Each child of its SAP-Floor-Dimensions.
std::span<const TEpcRdRow<TrdSAPFloorDimension>> RdSAPFloorDimensionFields();
// Each child of its SAP-Room-In-Roof.
std::span<const TEpcRdRow<TrdSAPRoomInRoof>> RdSAPRoomInRoofFields();

// Energy-Use, after Energy-Rating-Average.
std::span<const TEpcFieldRow<TEnergyUse>> EnergyUseFields();
// SAP-Property-Details, from Is-Dwelling-Export-Capable to Terrain-Type.
std::span<const TEpcFieldRow<TSAP_10_Data>> PropertyDetailsFields();
// SAP-Ventilation: the system's own counts of chimneys and flues per heating system.
std::span<const TEpcFieldRow<TSAP_10_Data>> VentilationSplitCountFields();
