#pragma once
// Reading the comma-separated lines of the product-characteristics database into record
// fields: each line layout is one table of rows, {field kind, member}, in line order, walked
// by ReadFields over a cursor on the line. Runs of fields that several layouts share are
// tables of their own (below), named in a row of each layout that has them. Also: building a
// record so that a line it cannot read is logged and skipped.

#include "uLogEvent.h"

#include <QString>
#include <QStringView>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <type_traits>

// A product line that its record class cannot read; the text says why.
class EProductRecordError : public std::runtime_error {
public:
  explicit EProductRecordError(const QString &message)
      : std::runtime_error(message.toStdString()) {}
};

// A count of the line (equations, tested configurations, table rows ...) that the rest of the
// line cannot hold: the record refuses the line, even where it otherwise keeps what it read.
class EProductCountError : public EProductRecordError {
public:
  using EProductRecordError::EProductRecordError;
};

// Refuses Count groups of GroupSize fields starting at field First of a line of FieldCount
// fields when the last group would begin past the end of the line. A short last group is let
// through (its missing fields read as empty): real files drop the trailing empty fields of a
// line. A count of 0 or less asks for nothing. Raises EProductCountError naming What.
void CheckGroupCount(const char *What, std::int64_t Count, std::int64_t GroupSize,
                     std::int64_t First, std::int64_t FieldCount);

// Number of comma-separated fields of a line (an empty line has none).
int FieldCountOf(const QString &Line);

namespace productfields_detail {

// The plain forms most fields have, read here without the general converters: "-"? and at
// most nine digits. What they give is what the converters give; anything else goes to those.
// The field runs from p to its comma or to e: the reader gives where it ends when the whole
// field is of the form, else null (and leaves Value as it was).
inline const char16_t *PlainWholeField(const char16_t *p, const char16_t *e, std::int32_t &Value) {
  const bool minus = p != e && *p == u'-';
  p += minus;
  const char16_t *const first = p;
  const char16_t *const last = e - p > 9 ? p + 9 : e;
  std::int32_t v = 0;
  // A digit is one whose distance from '0' is at most 9, compared unsigned.
  for (unsigned d; p != last && (d = unsigned(*p) - u'0') <= 9; ++p)
    v = v * 10 + std::int32_t(d);
  // A tenth digit, like any other character but the comma, makes it another form.
  if (p == first || (p != e && *p != u','))
    return nullptr;
  Value = minus ? -v : v;
  return p;
}

inline bool PlainWhole(QStringView s, std::int32_t &Value) {
  const char16_t *const e = s.utf16() + s.size();
  return PlainWholeField(s.utf16(), e, Value) == e && !s.isEmpty();
}

// "-"? digits ["." digits] with at most fifteen digits in all: the digits are exact as a
// double and so is the power of ten, so the one division is rounded as the converter rounds.
// Read as PlainWholeField.
inline const char16_t *PlainRealField(const char16_t *p, const char16_t *e, double &Value) {
  static constexpr double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const bool minus = p != e && *p == u'-';
  p += minus;
  const char16_t *const whole = p;
  std::uint64_t digits = 0;
  unsigned d;
  for (; p != e && (d = unsigned(*p) - u'0') <= 9; ++p)
    digits = digits * 10 + d;
  if (p == whole)
    return nullptr;
  qsizetype count = p - whole, decimals = 0;
  if (p != e && *p == u'.') {
    const char16_t *const fraction = ++p;
    for (; p != e && (d = unsigned(*p) - u'0') <= 9; ++p)
      digits = digits * 10 + d;
    decimals = p - fraction;
    if (decimals == 0)
      return nullptr;
    count += decimals;
  }
  if (count > 15 || (p != e && *p != u','))
    return nullptr;
  // Below 10^15, so exact as a signed whole number and as a double.
  const double v = double(std::int64_t(digits)) / powers[decimals];
  Value = minus ? -v : v;
  return p;
}

inline bool PlainReal(QStringView s, double &Value) {
  const char16_t *const e = s.utf16() + s.size();
  return PlainRealField(s.utf16(), e, Value) == e && !s.isEmpty();
}

// Equality of two short texts (fields, table headers), without a call into the library.
inline bool SameText(QStringView a, QStringView b) {
  if (a.size() != b.size())
    return false;
  const char16_t *p = a.utf16(), *q = b.utf16();
  for (qsizetype i = 0, n = a.size(); i < n; ++i)
    if (p[i] != q[i])
      return false;
  return true;
}
// Against a text of plain ASCII.
inline bool SameText(QStringView a, const char *b) {
  const char16_t *p = a.utf16();
  const qsizetype n = a.size();
  qsizetype i = 0;
  for (; i < n && b[i]; ++i)
    if (p[i] != char16_t(static_cast<unsigned char>(b[i])))
      return false;
  return i == n && !b[i];
}

} // namespace productfields_detail

// Successive lines of a table repeat many texts (the maker, brand, years, classes ...): while
// a data file is loaded, a text field that reads as the same field of the line before shares
// that text (a QString shares its characters) instead of holding a copy of its own. The loader
// installs one with a TScope for the thread it loads on; without one every text field is a
// copy of its own.
class TProductTextPool {
public:
  TProductTextPool() = default;
  TProductTextPool(const TProductTextPool &) = delete;
  TProductTextPool &operator=(const TProductTextPool &) = delete;

  class TScope {
  public:
    explicit TScope(TProductTextPool &Pool);
    ~TScope();
    TScope(const TScope &) = delete;
    TScope &operator=(const TScope &) = delete;

  private:
    TProductTextPool *FPrevious;
  };

  // The pool installed on this thread, or null.
  static TProductTextPool *Current();
  // The text of the field read for Key (the row of a layout): the one given for Key last time
  // when that is the same text.
  QString Text(const void *Key, QStringView Field) {
    TLast &last = LastOf(Key);
    if (last.Key != Key || !productfields_detail::SameText(last.Text, Field))
      Keep(last, Key, Field);
    return last.Text;
  }
  // The text given for Key last time when the field that begins at Text[At] (of a line of N
  // characters, split at commas) is that text; else null. The field need not be found first.
  const QString *Repeated(const void *Key, const char16_t *Text, qsizetype At, qsizetype N) {
    const TLast &last = LastOf(Key);
    const qsizetype size = last.Text.size();
    if (last.Key != Key || size == 0 || N - At < size ||
        (N - At > size && Text[At + size] != u',') ||
        std::memcmp(Text + At, last.Text.constData(), std::size_t(size) * sizeof(char16_t)) != 0)
      return nullptr;
    return &last.Text;
  }

private:
  friend class TFieldCursor;
  struct TLast {
    const void *Key = nullptr;
    QString Text;
  };
  // The slot of the key: its own while the table has room, so that whether a text is shared
  // never depends on where the rows happen to lie. Found by a hash of the address and the
  // slots after it; a key met when every slot is taken shares the one slot past them with
  // others, which costs them only the sharing.
  TLast &LastOf(const void *Key) {
    const auto key = reinterpret_cast<std::uintptr_t>(Key);
    std::size_t at = std::size_t((std::uint64_t(key) * 0x9E3779B97F4A7C15u) >> (64 - SlotBits));
    for (std::size_t tried = 0; tried < Slots; ++tried, at = (at + 1) & (Slots - 1)) {
      TLast &last = FLast[at];
      if (last.Key == Key || last.Key == nullptr)
        return last;
    }
    return FLast[Slots];
  }
  static void Keep(TLast &Last, const void *Key, QStringView Field);
  // More slots than the text rows of every layout of a data file together.
  static constexpr int SlotBits = 9;
  static constexpr std::size_t Slots = std::size_t(1) << SlotBits;
  TLast FLast[Slots + 1];
};

// The fields of one line, taken in order, split at every comma (no quoting) and numbered from
// 0. The records of the older databases read a field past the end of the line as empty
// (EmptyPastEnd); those of the SAP 10 database refuse it (RaisePastEnd) once the Padding empty
// fields are used up that stand for commas appended to the line. Fields passed over are never
// checked. The line must outlive the cursor.
class TFieldCursor {
public:
  enum TPastEnd : std::uint8_t { EmptyPastEnd, RaisePastEnd };

  explicit TFieldCursor(const QString &Line, TPastEnd PastEnd = EmptyPastEnd, int Padding = 0)
      : FLine(Line), FPastEnd(PastEnd), FPadding(Padding), FFullPadding(Padding),
        FPool(TProductTextPool::Current()) {}

  // The next field; raises EProductRecordError "List index out of bounds (%d)" for a field
  // the line does not have when past the end raises.
  QStringView Next() {
    FLastAt = FAt;
    ++FIndex;
    if (FAt > FLine.size())
      return PastEnd();
    const qsizetype start = FAt;
    const qsizetype end = FieldEnd(start);
    FAt = end + 1;
    return QStringView(FLine.utf16() + start, end - start);
  }
  void Skip(int n);
  // Passes over the fields before field n (nothing when it is already there).
  void SkipTo(int n) { Skip(n - FIndex); }
  // The next field read is the last one read again (right after reading it).
  void Back() {
    // Past the end the last field was an empty one of the padding.
    if (FLastAt > FLine.size() && FPastEnd == RaisePastEnd)
      ++FPadding;
    FAt = FLastAt;
    --FIndex;
  }

  // Number of the next field, from 0.
  int Index() const { return FIndex; }
  // Fields of the line with the padding (the empty line has one, the empty field).
  int Count() const { return int(FLine.count(u',')) + 1 + FFullPadding; }
  // Fields not yet taken, not counting the empty field after a trailing comma.
  int Left() const;
  // The line from the first field not yet taken.
  QString Rest() const { return FLine.mid(std::min(FAt, FLine.size())).toString(); }

  // The field as it stands; with a Key (see TProductTextPool), shared where it can be.
  QString Text(const void *Key = nullptr) {
    if (Key && FPool && FAt <= FLine.size())
      return PooledText(Key);
    return Next().toString();
  }
  // The plain forms are read straight from the line; the others by the general converters
  // (the ...Of below). The first 20 characters as a whole number; -1 when empty or unreadable.
  std::int32_t Int() {
    std::int32_t v = 0;
    if (TakeEmptyOrPlain(v, -1, productfields_detail::PlainWholeField))
      return v;
    const QStringView f = Next();
    return f.isEmpty() ? -1 : IntOf(f);
  }
  // A real ("." decimal point); -1 (or 0) when empty or unreadable.
  double Real() {
    double v = 0;
    if (TakeEmptyOrPlain(v, -1.0, productfields_detail::PlainRealField))
      return v;
    const QStringView f = Next();
    return f.isEmpty() ? -1 : RealOf(f, -1);
  }
  double RealOr0() {
    double v = 0;
    if (TakeEmptyOrPlain(v, 0.0, productfields_detail::PlainRealField))
      return v;
    const QStringView f = Next();
    return f.isEmpty() ? 0 : RealOf(f, 0);
  }
  // A whole number; raises EConvertError "'%s' is not a valid integer value" otherwise.
  std::int32_t Whole() {
    std::int32_t v = 0;
    return TakePlainWhole(v) ? v : WholeOf(Next());
  }
  // -1 for a blank field, else as Whole.
  std::int32_t IntOrMinus1() {
    std::int32_t v = 0;
    if (TakeEmptyOrPlain(v, -1, productfields_detail::PlainWholeField))
      return v;
    const QStringView f = Next();
    return f.isEmpty() ? -1 : IntOrMinus1Of(f);
  }
  // -1 for a blank field, else a real; raises EConvertError otherwise.
  double RealOrMinus1() {
    double v = 0;
    return TakeEmptyOrPlain(v, -1.0, productfields_detail::PlainRealField) ? v
                                                                           : RealOrMinus1Of(Next());
  }
  // As RealOrMinus1, the text ">70kW" reading as 99 (an output above the table's range).
  double OutputOrMinus1();

private:
  static std::int32_t IntOf(QStringView Field);
  static double RealOf(QStringView Field, double Unreadable);
  static std::int32_t WholeOf(QStringView Field);
  static std::int32_t IntOrMinus1Of(QStringView Field);
  static double RealOrMinus1Of(QStringView Field) {
    double v = 0;
    return Field.isEmpty()                             ? -1.0
           : productfields_detail::PlainReal(Field, v) ? v
                                                       : RealOrMinus1General(Field);
  }
  static double RealOrMinus1General(QStringView Field);
  // Position of the comma that ends the field from From, or the end of the line. Most fields
  // are a few characters long, too short for Qt's search to pay for its setting up.
  qsizetype FieldEnd(qsizetype From) const {
    const char16_t *text = FLine.utf16();
    const qsizetype n = FLine.size();
    while (From < n && text[From] != u',')
      ++From;
    return From;
  }
  // Takes the next field as Next does when the reader (PlainWholeField, PlainRealField) reads
  // the whole of it; otherwise takes nothing and gives false.
  template <class TValue, class TRead> bool TakePlain(TValue &Value, TRead Read) {
    const qsizetype at = FAt;
    if (at > FLine.size())
      return false;
    const char16_t *const text = FLine.utf16();
    const char16_t *const end = Read(text + at, text + FLine.size(), Value);
    if (!end)
      return false;
    FLastAt = at;
    ++FIndex;
    FAt = (end - text) + 1;
    return true;
  }
  // Takes the next field as Next does when it is empty and on the line (most fields of some
  // layouts are), giving Empty, or when TakePlain would take it; otherwise takes nothing and
  // gives false. The line and the position are read once for both.
  template <class TValue, class TRead>
  bool TakeEmptyOrPlain(TValue &Value, std::type_identity_t<TValue> Empty, TRead Read) {
    const qsizetype n = FLine.size(), at = FAt;
    if (at > n)
      return false;
    const char16_t *const text = FLine.utf16();
    const char16_t *const e = text + n;
    const char16_t *end = text + at;
    if (end == e || *end == u',') {
      Value = Empty;
    } else {
      end = Read(end, e, Value);
      if (!end)
        return false;
    }
    FLastAt = at;
    ++FIndex;
    FAt = (end - text) + 1;
    return true;
  }
  bool TakePlainWhole(std::int32_t &Value) {
    return TakePlain(Value, productfields_detail::PlainWholeField);
  }
  // A field past the last one.
  QStringView PastEnd();
  // Text with the pool: the pool's slot for the key is looked up once, for both the test for
  // the text of the line before and the keeping of a new one.
  QString PooledText(const void *Key) {
    const char16_t *text = FLine.utf16();
    const qsizetype n = FLine.size();
    TProductTextPool::TLast &last = FPool->LastOf(Key);
    const qsizetype size = last.Text.size();
    // Most texts are those of the line before: seen at once, without looking for the comma.
    if (last.Key == Key && size != 0 && n - FAt >= size &&
        (n - FAt == size || text[FAt + size] == u',') &&
        std::memcmp(text + FAt, last.Text.constData(), std::size_t(size) * sizeof(char16_t)) == 0) {
      FLastAt = FAt;
      ++FIndex;
      FAt += size + 1;
      return last.Text;
    }
    const QStringView field = Next();
    if (field.isEmpty())
      return EmptyText(field);
    // Not the text of the line before (that was just tested for), so it is kept.
    TProductTextPool::Keep(last, Key, field);
    return last.Text;
  }
  // An empty field as toString gives it (null past the end, else empty and not null), without
  // the call into the library.
  static QString EmptyText(QStringView Field) {
    return Field.isNull() ? QString() : QStringLiteral("");
  }

  QStringView FLine;
  TPastEnd FPastEnd;
  int FPadding; // empty fields still to come past the end
  int FFullPadding;
  int FIndex = 0;
  // Start of the next field; one past the end of the line once the last field is taken.
  qsizetype FAt = 0;
  qsizetype FLastAt = 0; // FAt before the last field taken
  // The pool of the load the line is read in, if any.
  TProductTextPool *FPool;
};

// How a row reads its field.
enum class TFieldKind : std::uint8_t {
  fkText,           // the field as it stands
  fkInt,            // TFieldCursor::Int (into an integer or a real member)
  fkReal,           // TFieldCursor::Real
  fkRealOr0,        // TFieldCursor::RealOr0
  fkWhole,          // TFieldCursor::Whole
  fkIntOrMinus1,    // TFieldCursor::IntOrMinus1
  fkRealOrMinus1,   // TFieldCursor::RealOrMinus1
  fkOutputOrMinus1, // TFieldCursor::OutputOrMinus1
  fkSkip,           // Count fields passed over
  fkAgain,          // the next row reads the same field as the row before
  fkRun,            // the rows of a run that other layouts share
  fkStep,           // a step of the record's own, in line order
};

// A row that puts its field into a member of the wrong type (never called: it stops the
// compilation of a constant table).
[[noreturn]] void FieldRowDoesNotFitItsMember();

// One row of a line layout of records of class R.
template <class R> struct TFieldRow {
  using TStep = void (*)(TFieldCursor &f, R &Record);

  constexpr TFieldRow(TFieldKind k, QString R::*m) : Kind(k), Text(m) {
    if (k != TFieldKind::fkText)
      FieldRowDoesNotFitItsMember();
  }
  constexpr TFieldRow(TFieldKind k, std::int32_t R::*m) : Kind(k), Int(m) {
    if (k != TFieldKind::fkInt && k != TFieldKind::fkWhole && k != TFieldKind::fkIntOrMinus1)
      FieldRowDoesNotFitItsMember();
  }
  // fkInt reads a whole number into a real member (Temp).
  constexpr TFieldRow(TFieldKind k, double R::*m) : Kind(k), Real(m) {
    if (k == TFieldKind::fkText || k == TFieldKind::fkWhole || k == TFieldKind::fkIntOrMinus1 ||
        k >= TFieldKind::fkSkip)
      FieldRowDoesNotFitItsMember();
  }
  constexpr TFieldRow(TFieldKind k, int n) : Kind(k), Count(n) {
    if (k != TFieldKind::fkSkip)
      FieldRowDoesNotFitItsMember();
  }
  constexpr explicit TFieldRow(TFieldKind k) : Kind(k) {
    if (k != TFieldKind::fkAgain)
      FieldRowDoesNotFitItsMember();
  }
  // A run: the rows of a table of R or of a class R derives from.
  template <class B, std::size_t N>
  requires std::is_base_of_v<B, R>
  constexpr TFieldRow(const TFieldRow<B> (&Rows)[N]) // NOLINT: a run stands in a table as it is
      : Kind(TFieldKind::fkRun), SameClass(std::is_same_v<B, R>), Run(Rows), RunSize(N),
        ReadRun(&ReadRunOf<B>) {}
  constexpr TFieldRow(TStep s) : Kind(TFieldKind::fkStep), Step(s) {}

  TFieldKind Kind;
  bool SameClass = false; // a run of rows of R itself, walked without a call
  QString R::*Text = nullptr;
  std::int32_t R::*Int = nullptr;
  double R::*Real = nullptr;
  int Count = 0;
  const void *Run = nullptr; // rows of class B, read by ReadRun
  std::size_t RunSize = 0;
  void (*ReadRun)(TFieldCursor &f, R &Record, const void *Rows, std::size_t Size) = nullptr;
  TStep Step = nullptr;

private:
  template <class B>
  static void ReadRunOf(TFieldCursor &f, R &Record, const void *Rows, std::size_t Size);
};

// Walks the rows over the cursor into the record (of class R or one derived from it).
template <class R, class T>
void ReadFields(TFieldCursor &f, const TFieldRow<R> *Rows, std::size_t Size, T &Record) {
  R &r = Record;
  // A run of rows of R is walked in this loop, where the rows after it are kept to go on
  // with; a run of a base class, or one nested deeper than that, by a call of its own.
  struct TResume {
    const TFieldRow<R> *Row, *End;
  };
  constexpr int Depth = 6;
  TResume resume[Depth];
  int depth = 0;
  const TFieldRow<R> *row = Rows, *end = Rows + Size;
  for (;;) {
    while (row == end) {
      if (depth == 0)
        return;
      --depth;
      row = resume[depth].Row;
      end = resume[depth].End;
    }
    const TFieldRow<R> &field = *row++;
    switch (field.Kind) {
    case TFieldKind::fkText:
      r.*field.Text = f.Text(&field);
      break;
    case TFieldKind::fkInt:
      if (field.Int)
        r.*field.Int = f.Int();
      else
        r.*field.Real = f.Int();
      break;
    case TFieldKind::fkReal:
      r.*field.Real = f.Real();
      break;
    case TFieldKind::fkRealOr0:
      r.*field.Real = f.RealOr0();
      break;
    case TFieldKind::fkWhole:
      r.*field.Int = f.Whole();
      break;
    case TFieldKind::fkIntOrMinus1:
      r.*field.Int = f.IntOrMinus1();
      break;
    case TFieldKind::fkRealOrMinus1:
      r.*field.Real = f.RealOrMinus1();
      break;
    case TFieldKind::fkOutputOrMinus1:
      r.*field.Real = f.OutputOrMinus1();
      break;
    case TFieldKind::fkSkip:
      f.Skip(field.Count);
      break;
    case TFieldKind::fkAgain:
      f.Back();
      break;
    case TFieldKind::fkRun:
      if (field.SameClass && depth < Depth) {
        resume[depth++] = {row, end};
        row = static_cast<const TFieldRow<R> *>(field.Run);
        end = row + field.RunSize;
      } else {
        field.ReadRun(f, r, field.Run, field.RunSize);
      }
      break;
    case TFieldKind::fkStep:
      field.Step(f, r);
      break;
    }
  }
}

template <class R, std::size_t N, class T>
void ReadFields(TFieldCursor &f, const TFieldRow<R> (&Rows)[N], T &Record) {
  ReadFields(f, Rows, N, Record);
}

template <class R>
template <class B>
void TFieldRow<R>::ReadRunOf(TFieldCursor &f, R &Record, const void *Rows, std::size_t Size) {
  ReadFields(f, static_cast<const TFieldRow<B> *>(Rows), Size, Record);
}

// One layout of a record class: the table header it is for and its rows.
template <class R> struct TLineLayout {
  const char *Table; // "$105,210"
  const TFieldRow<R> *Rows;
  std::size_t Size;
};

template <class R, std::size_t N>
constexpr TLineLayout<R> Layout(const char *Table, const TFieldRow<R> (&Rows)[N]) {
  return {Table, Rows, N};
}

template <class R, class T>
void ReadFields(TFieldCursor &f, const TLineLayout<R> &Layout, T &Record) {
  ReadFields(f, Layout.Rows, Layout.Size, Record);
}

// The layout of the header among Layouts; Other (may be null) when none is for it.
template <class R, std::size_t N>
const TLineLayout<R> *FindLayout(const TLineLayout<R> (&Layouts)[N], const QString &Table,
                                 const TLineLayout<R> *Other = nullptr) {
  for (const TLineLayout<R> &layout : Layouts)
    if (productfields_detail::SameText(Table, layout.Table))
      return &layout;
  return Other;
}

// ---- Runs that several layouts share ----------------------------------------------------------

namespace productfields {

using enum TFieldKind;

// The product and maker index that open most lines.
template <class R>
inline constexpr TFieldRow<R> IndexAndManuRef[] = {
    {fkInt, &R::Index},
    {fkInt, &R::ManuRef},
};

// The names and years of the model, after its maker's name; with the ID after the qualifier
// where the layout has one.
template <class R>
inline constexpr TFieldRow<R> BrandToLastyear[] = {
    {fkText, &R::Brand},     {fkText, &R::Model},    {fkText, &R::Quaifier},
    {fkText, &R::Firstyear}, {fkText, &R::Lastyear},
};
template <class R>
inline constexpr TFieldRow<R> MakerAndModel[] = {{fkText, &R::Manu}, BrandToLastyear<R>};
template <class R>
inline constexpr TFieldRow<R> MakerModelAndID[] = {
    {fkText, &R::Manu}, {fkText, &R::Brand},     {fkText, &R::Model},    {fkText, &R::Quaifier},
    {fkText, &R::ID},   {fkText, &R::Firstyear}, {fkText, &R::Lastyear},
};
// The ventilation records keep the maker's name in ManuName.
template <class R>
inline constexpr TFieldRow<R> ManuNameAndModel[] = {{fkText, &R::ManuName}, BrandToLastyear<R>};

// The heat pumps of the 2009, 2012 and SAP 10 databases: all texts, so one run serves them all.
template <class R>
inline constexpr TFieldRow<R> HeatPumpNames[] = {
    {fkText, &R::Updated},
    {fkText, &R::APMVersionNumber},
    MakerAndModel<R>,
};

// The boiler's integral flue-gas heat-recovery unit, if any (gas and oil boilers).
template <class R>
inline constexpr TFieldRow<R> SubsiduaryTypes[] = {
    {fkText, &R::SubsiduaryType},
    {fkText, &R::SubsiduaryTypeTable},
    {fkText, &R::SubsiduaryTypeIndex},
};

// Runs of the boiler layouts of the 2005, 2009 and 2012 databases.
template <class R>
inline constexpr TFieldRow<R> FlueTypeToOutputHi[] = {
    {fkInt, &R::FlueType},
    {fkInt, &R::FanAssist},
    {fkReal, &R::OutputLo},
    {fkReal, &R::OutputHi},
};
template <class R>
inline constexpr TFieldRow<R> CondensingToOutputHi[] = {{fkInt, &R::Condensing},
                                                        FlueTypeToOutputHi<R>};
template <class R>
inline constexpr TFieldRow<R> IgnitionToElect2[] = {
    {fkInt, &R::Ignition},
    {fkInt, &R::Burner},
    {fkReal, &R::Elect1},
    {fkReal, &R::Elect2},
};
template <class R>
inline constexpr TFieldRow<R> CategoryToElect2[] = {
    {fkInt, &R::Category},
    {fkInt, &R::TestGasForLPG},
    {fkReal, &R::Equation},
    IgnitionToElect2<R>,
};
template <class R>
inline constexpr TFieldRow<R> StoreTypeToStoreVol[] = {
    {fkInt, &R::StoreType},
    {fkInt, &R::LossInTest},
    {fkInt, &R::SepStore},
    {fkReal, &R::StoreVol},
};
// Temp is read as a whole number and kept as a real.
template <class R>
inline constexpr TFieldRow<R> InsulationAndStoreLoss[] = {
    {fkReal, &R::InsThick},
    {fkInt, &R::InsType},
    {fkInt, &R::Temp},
    {fkReal, &R::StoreLoss},
};
template <class R>
inline constexpr TFieldRow<R> RangeCookerBody[] = {
    {fkInt, &R::Maintype},         CondensingToOutputHi<R>, {fkReal, &R::CaseLossAtFullOutput},
    {fkReal, &R::FullOutputPower}, {fkText, &R::Band},
};
// "$131,231" of the 2005 database, after the fuel.
template <class R>
inline constexpr TFieldRow<R> RangeCooker2005Body[] = {
    RangeCookerBody<R>,
    {fkText, &R::BoilerClass},
    {fkReal, &R::PrivEfficiency},
    CategoryToElect2<R>,
};
template <class R>
inline constexpr TFieldRow<R> SolidFuelTests[] = {
    {fkText, &R::BoilerClass},
    {fkReal, &R::PrivEfficiency},
    {fkInt, &R::Category},
    {fkReal, &R::FuelInAtFullPower},
    {fkReal, &R::HeatToWaterAtFullPower},
    {fkReal, &R::HeatToRoomAtFullPower},
    {fkReal, &R::FuelInAtPartPower},
    {fkReal, &R::HeatToWaterAtPartPower},
    {fkReal, &R::HeatToRoomAtPartPower},
    {fkInt, &R::PLETestMethod},
    {fkInt, &R::Burner},
    {fkReal, &R::Elect1},
    {fkReal, &R::Elect2},
    {fkReal, &R::AdditionalVentilationRate},
};

} // namespace productfields

void LogProductLineIgnored(const QString &Table, const QString &Line, const QString &Reason);

// Builds a record from its table header and line; a line the class cannot read is written to
// the event log as "Error Parsing Data File, entry ignored" with the line, and null returned.
template <class T>
std::unique_ptr<T> CreateProductRecordOrLog(const QString &Table, const QString &Line) {
  try {
    return std::make_unique<T>(Table, Line);
  } catch (const std::exception &e) {
    LogProductLineIgnored(Table, Line, QString::fromUtf8(e.what()));
    return nullptr;
  }
}
