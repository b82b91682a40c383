#pragma once
// One table of fields per input record, listing every data member in declaration order with
// its name and what copying the non-geometry data of a dwelling does with it. The copy walks
// the table, and a test holds the table against the record's declaration, so a member added
// to the record cannot be forgotten by the copy; readers and writers of the record's formats
// can walk the same rows.

#include <cstddef>
#include <typeinfo>

enum class TCloneRule : unsigned char {
  crCopied,  // the value is copied from the source dwelling
  crKept,    // each dwelling keeps its own (geometry, results, descriptive data, own objects)
  crRebuilt, // an owned product record, rebuilt by the dwelling from the source's table header
             // and raw line
};

template <class R> struct TRecordField {
  const char *Name; // the member's name as declared
  TCloneRule Clone;
  const std::type_info *Type; // of the member
  std::size_t Size;           // of the member [bytes]
  void *(*Address)(R &record);
  // Copies the member from source to target; set for crCopied rows only.
  void (*Copy)(R &target, const R &source);
};

namespace recordfields_detail {
template <class M> struct TMemberOf;
template <class R, class T> struct TMemberOf<T R::*> {
  using Record = R;
  using Type = T;
};
} // namespace recordfields_detail

template <auto M> using TRecordOf = typename recordfields_detail::TMemberOf<decltype(M)>::Record;

// A row for the member M; a copied row assigns the value.
template <auto M, TCloneRule Rule> TRecordField<TRecordOf<M>> FieldRow(const char *Name) {
  using R = TRecordOf<M>;
  using T = typename recordfields_detail::TMemberOf<decltype(M)>::Type;
  void (*copy)(R &, const R &) = nullptr;
  if constexpr (Rule == TCloneRule::crCopied)
    copy = [](R &target, const R &source) { target.*M = source.*M; };
  return {Name, Rule, &typeid(T), sizeof(T), [](R &record) -> void * { return &(record.*M); },
          copy};
}

// A copied row with a copy of its own: a deep copy, or a mapping the plain value would get
// wrong.
template <auto M>
TRecordField<TRecordOf<M>> CopiedFieldRow(const char *Name,
                                          void (*Copy)(TRecordOf<M> &, const TRecordOf<M> &)) {
  TRecordField<TRecordOf<M>> row = FieldRow<M, TCloneRule::crKept>(Name);
  row.Clone = TCloneRule::crCopied;
  row.Copy = Copy;
  return row;
}

// Copies every row of the record's table that is copied; the others keep the target's value.
template <class R> void CopyFieldRows(R &Target, const R &Source) {
  for (const TRecordField<R> &field : R::Fields())
    if (field.Copy)
      field.Copy(Target, Source);
}
