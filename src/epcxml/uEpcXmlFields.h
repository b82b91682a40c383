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
            r.*M = t.trimmed().compare(u"true", Qt::CaseInsensitive) == 0;
          }};
}

} // namespace epcfields

// Energy-Use, after Energy-Rating-Average.
std::span<const TEpcFieldRow<TEnergyUse>> EnergyUseFields();
// SAP-Property-Details, from Is-Dwelling-Export-Capable to Terrain-Type.
std::span<const TEpcFieldRow<TSAP_10_Data>> PropertyDetailsFields();
// SAP-Ventilation: the system's own counts of chimneys and flues per heating system.
std::span<const TEpcFieldRow<TSAP_10_Data>> VentilationSplitCountFields();
