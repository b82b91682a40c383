#pragma once
// Field tables: one table per record and file format, one row per field in the format's order,
// walked by both the writer and the reader of that format, so that a key or a line cannot
// differ between the two. A row names its field, says what kind of value it holds and how the
// reader treats it, and points at the routines that write and read it: generic ones over a
// field accessor for single values, routines of the format for groups and lists. The row types
// of the two formats are in uUvalueImportExport.h (construction JSON) and uProjectFileParts.h
// (project file); this header has what they share.

#include "uLayer.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

// What a row holds, so that a test can give it a value of its own.
enum class TValueKind : std::uint8_t {
  fkText,    // QString
  fkInteger, // int
  fkEnum,    // an enumeration, stored by its ordinal
  fkReal,    // double
  fkBool,
  fkGroup, // several values or a list, written and read by the row's own routines
  fkNone,  // no value of the record: reserved lines, or a step of the reader
};

// A layer while a reader takes it in: the values it is created with, then the layer made from
// them, into which the rest is read.
struct TLayerRead {
  TLayerParams Params;
  std::unique_ptr<TLayer> Layer;
};

// Field accessors, given to the generic routines as template arguments: a data member
// (&TLayer::Density), a getter or a setter member function (&TLayer::GetmmThickness,
// &TConstruction::SetUse2003CondensationMethod), or a free function: R& -> T* (the field's
// place), R& -> value (a getter) or (R&, value) (a setter).
namespace fieldtable {

// The record an accessor belongs to.
template <class A> struct TRecordOf;
template <class R, class T> struct TRecordOf<T R::*> { using Type = R; };
template <class R, class T, class... P> struct TRecordOf<T (R::*)(P...)> { using Type = R; };
template <class R, class T, class... P> struct TRecordOf<T (R::*)(P...) const> { using Type = R; };
template <class R, class T, class... P> struct TRecordOf<T (*)(R &, P...)> { using Type = R; };
template <auto A> using TRecord = typename TRecordOf<decltype(A)>::Type;

template <auto A> constexpr bool IsMember = std::is_member_object_pointer_v<decltype(A)>;
template <auto A> constexpr bool IsPlace() {
  if constexpr (IsMember<A> || std::is_member_function_pointer_v<decltype(A)>)
    return false;
  else if constexpr (std::is_invocable_v<decltype(A), TRecord<A> &>)
    return std::is_pointer_v<std::invoke_result_t<decltype(A), TRecord<A> &>>;
  else
    return false;
}

// The value of the field.
template <auto A> decltype(auto) Get(TRecord<A> &r) {
  if constexpr (IsMember<A>)
    return (r.*A);
  else if constexpr (std::is_member_function_pointer_v<decltype(A)>)
    return (r.*A)();
  else if constexpr (IsPlace<A>())
    return *A(r);
  else
    return A(r);
}

template <auto A>
using TValueOf = std::remove_cvref_t<decltype(Get<A>(std::declval<TRecord<A> &>()))>;

// Sets the field, through its setter when it has one.
template <auto A, class V> void Set(TRecord<A> &r, V &&v) {
  if constexpr (IsMember<A>)
    r.*A = std::forward<V>(v);
  else if constexpr (IsPlace<A>())
    *A(r) = std::forward<V>(v);
  else if constexpr (std::is_member_function_pointer_v<decltype(A)>)
    (r.*A)(std::forward<V>(v));
  else
    A(r, std::forward<V>(v));
}

template <class T> constexpr TValueKind KindOf() {
  if constexpr (std::is_same_v<T, QString>)
    return TValueKind::fkText;
  else if constexpr (std::is_same_v<T, bool>)
    return TValueKind::fkBool;
  else if constexpr (std::is_same_v<T, double>)
    return TValueKind::fkReal;
  else if constexpr (std::is_enum_v<T>)
    return TValueKind::fkEnum;
  else {
    static_assert(std::is_same_v<T, int>, "a field of a kind the tables do not know");
    return TValueKind::fkInteger;
  }
}

// Element I of an array member.
template <auto Array, std::size_t I> auto *Element(TRecord<Array> &r) {
  return &(r.*Array)[I];
}

// A creation value of a layer being read, and a field of the layer once it is made.
template <auto M> auto *InParams(TLayerRead &t) {
  return &(t.Params.*M);
}
template <auto M> auto *InLayer(TLayerRead &t) {
  return &(t.Layer.get()->*M);
}

} // namespace fieldtable
