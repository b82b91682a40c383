#pragma once
// The generic rows of the project file's field tables: single values written from a field and
// read into one, values a file older than a row's version does not hold, reserved runs, steps
// of a reader and groups with routines of their own. The tables of every record of the
// project file are made of these.

#include "uProjectFileParts.h"

namespace filerows {

using namespace fieldtable;

// ---- Single values ----

template <class V> void WriteAs(TProjectLineWriter &w, const V &v) {
  if constexpr (std::is_same_v<V, QString>)
    w.Text(v);
  else if constexpr (std::is_same_v<V, bool>)
    w.Bool(v);
  else if constexpr (std::is_same_v<V, double>)
    w.Real(v);
  else
    w.Int(int(v));
}

// Enumerations are the low byte of their line.
template <class V> V ReadAs(TRecordReads &r) {
  if constexpr (std::is_same_v<V, QString>)
    return r.T();
  else if constexpr (std::is_same_v<V, bool>)
    return r.B();
  else if constexpr (std::is_same_v<V, double>)
    return r.D();
  else if constexpr (std::is_enum_v<V>)
    return V(r.E());
  else
    return r.I();
}

template <auto Source, class T>
void WriteValue(const TFileLine<TRecord<Source>, T> &, TFileOut &out, TRecord<Source> &s) {
  WriteAs(out.W, Get<Source>(s));
}

template <auto Source, auto Target>
void ReadValue(const TFileLine<TRecord<Source>, TRecord<Target>> &, TFileIn &in,
               TRecord<Target> &t) {
  Set<Target>(t, ReadAs<TValueOf<Source>>(in.R));
}

// A 0 read stands for a value the older program did not store.
template <auto Source, auto Target>
void ReadZeroAs(const TFileLine<TRecord<Source>, TRecord<Target>> &l, TFileIn &in,
                TRecord<Target> &t) {
  using V = TValueOf<Source>;
  const V v = ReadAs<V>(in.R);
  if constexpr (std::is_same_v<V, double>)
    Set<Target>(t, v == 0 ? l.ZeroReadsAs : v);
  else
    Set<Target>(t, v == V(0) ? V(int(l.ZeroReadsAs)) : v);
}

template <auto Source, auto Target>
void SetAbsentValue(const TFileLine<TRecord<Source>, TRecord<Target>> &l, TFileIn &,
                    TRecord<Target> &t) {
  using V = TValueOf<Source>;
  if constexpr (std::is_same_v<V, bool>)
    Set<Target>(t, l.Absent != 0);
  else if constexpr (std::is_same_v<V, double>)
    Set<Target>(t, l.Absent);
  else
    Set<Target>(t, V(int(l.Absent)));
}

template <class S, class T> void SkipLines(const TFileLine<S, T> &l, TFileIn &in, T &) {
  in.R.S(l.Count);
}

template <class S, class T> void WriteRun(const TFileLine<S, T> &l, TFileOut &out, S &) {
  if (l.Text)
    out.W.Repeat(QLatin1String(l.Text), l.Count);
  else
    for (int i = 0; i < l.Count; ++i)
      out.W.Real(0);
}

// The line of a field: written from Source, read through Target; a file older than From leaves
// the field as it is.
template <auto Source, auto Target = Source>
constexpr TFileLine<TRecord<Source>, TRecord<Target>> Line(const char *name, int from = 0) {
  TFileLine<TRecord<Source>, TRecord<Target>> l{name, KindOf<TValueOf<Source>>(),
                                                TFileRead::frLines};
  l.From = std::int16_t(from);
  l.Write = &WriteValue<Source, TRecord<Target>>;
  l.Read = &ReadValue<Source, Target>;
  return l;
}

// As Line, and a file older than From sets the field to absent.
template <auto Source, auto Target = Source>
constexpr TFileLine<TRecord<Source>, TRecord<Target>> LineOr(const char *name, int from,
                                                             double absent) {
  auto l = Line<Source, Target>(name, from);
  l.Absent = absent;
  l.SetAbsent = &SetAbsentValue<Source, Target>;
  return l;
}

// As Line, and a 0 read becomes zeroReadsAs.
template <auto Source, auto Target = Source>
constexpr TFileLine<TRecord<Source>, TRecord<Target>> LineZeroAs(const char *name, int from,
                                                                 double zeroReadsAs) {
  auto l = Line<Source, Target>(name, from);
  l.ZeroReadsAs = zeroReadsAs;
  l.Read = &ReadZeroAs<Source, Target>;
  return l;
}

template <class S, class T>
constexpr TFileLine<S, T> WithAbsent(TFileLine<S, T> l,
                                     void (*absent)(const TFileLine<S, T> &, TFileIn &, T &)) {
  l.SetAbsent = absent;
  return l;
}

// A value written and passed over by the reader.
template <auto Source, class T = TRecord<Source>>
constexpr TFileLine<TRecord<Source>, T> Skipped(const char *name) {
  TFileLine<TRecord<Source>, T> l{name, KindOf<TValueOf<Source>>(), TFileRead::frSkipped};
  l.Count = 1;
  l.Write = &WriteValue<Source, T>;
  l.Read = &SkipLines<TRecord<Source>, T>;
  return l;
}

// Lines written by the row's own routine and passed over by the reader.
template <class S, class T = S>
constexpr TFileLine<S, T> SkippedGroup(const char *name, int count,
                                       void (*write)(const TFileLine<S, T> &, TFileOut &, S &)) {
  TFileLine<S, T> l{name, TValueKind::fkNone, TFileRead::frSkipped};
  l.Count = std::int16_t(count);
  l.Write = write;
  l.Read = &SkipLines<S, T>;
  return l;
}

// Reserved lines: always written with the same text (the real 0 when text is null) and passed
// over by the reader.
template <class S, class T = S>
constexpr TFileLine<S, T> Reserved(const char *name, int count, const char *text, int from = 0) {
  TFileLine<S, T> l{name, TValueKind::fkNone, TFileRead::frSkipped};
  l.From = std::int16_t(from);
  l.Count = std::int16_t(count);
  l.Text = text;
  l.Write = &WriteRun<S, T>;
  l.Read = &SkipLines<S, T>;
  return l;
}

// Lines that only the versions from to before - 1 have; passed over.
template <class S, class T = S>
constexpr TFileLine<S, T> OldLines(const char *name, int from, int before, int count) {
  TFileLine<S, T> l{name, TValueKind::fkNone, TFileRead::frOldLines};
  l.From = std::int16_t(from);
  l.Before = std::int16_t(before);
  l.Count = std::int16_t(count);
  l.Read = &SkipLines<S, T>;
  return l;
}

template <class S, class T = S>
constexpr TFileLine<S, T>
Step(const char *name, void (*step)(const TFileLine<S, T> &, TFileIn &, T &), int from = 0) {
  TFileLine<S, T> l{name, TValueKind::fkNone, TFileRead::frStep};
  l.From = std::int16_t(from);
  l.Read = step;
  return l;
}

// Lines written and read by the row's own routines.
template <class S, class T = S>
constexpr TFileLine<S, T> Group(const char *name, int from,
                                void (*write)(const TFileLine<S, T> &, TFileOut &, S &),
                                void (*read)(const TFileLine<S, T> &, TFileIn &, T &),
                                void (*absent)(const TFileLine<S, T> &, TFileIn &, T &) = nullptr) {
  TFileLine<S, T> l{name, TValueKind::fkGroup, TFileRead::frLines};
  l.From = std::int16_t(from);
  l.Write = write;
  l.Read = read;
  l.SetAbsent = absent;
  return l;
}

} // namespace filerows
