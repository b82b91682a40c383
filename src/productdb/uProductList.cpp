#include "uProductList.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include <stdexcept>

namespace {

// QString::compare without case, faster for the common case of keys of plain ASCII: the
// letters folded to lower case as Qt folds them; at the first other character Qt decides.
// From: the characters before it are known to be equal so (plain ASCII, equal when folded).
int CompareKeys(const QString &a, const QString &b, qsizetype From = 0) {
  const char16_t *p = QStringView(a).utf16(), *q = QStringView(b).utf16();
  const qsizetype n = std::min(a.size(), b.size());
  for (qsizetype i = std::min(From, n); i < n; ++i) {
    char16_t x = p[i], y = q[i];
    if (x >= 0x80 || y >= 0x80)
      return QString::compare(a, b, Qt::CaseInsensitive);
    if (x >= u'A' && x <= u'Z')
      x += u'a' - u'A';
    if (y >= u'A' && y <= u'Z')
      y += u'a' - u'A';
    if (x != y)
      return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// Characters of a key in its sort key.
constexpr qsizetype SortPrefix = qsizetype(sizeof(TProductList::TSortKey::Folded));

// The sort key of a key: see TSortKey. The first character goes in the highest byte, and a
// key shorter than the prefix is filled out with zeros.
TProductList::TSortKey SortKeyOf(const QString &Key, int Seq) {
  TProductList::TSortKey k;
  k.Size = Key.size();
  k.Seq = Seq;
  const char16_t *key = QStringView(Key).utf16();
  const qsizetype n = std::min(Key.size(), SortPrefix);
  std::uint64_t folded[std::size(k.Folded)] = {};
  qsizetype i = 0;
  // Four characters at a time, as four 16-bit lanes of a word (the first in the lowest); the
  // lanes of plain ASCII hold less than 0x80, so the sums below stay within their lanes.
  constexpr std::uint64_t lanes = 0x0001000100010001u;
  for (; std::endian::native == std::endian::little && i + 4 <= n; i += 4) {
    std::uint64_t w;
    std::memcpy(&w, key + i, sizeof w);
    if (w & 0xFF80 * lanes)
      return k;
    // Bit 7 of a lane: set from 'A' on, and from the character after 'Z' on.
    const std::uint64_t fromA = (w + (0x80 - u'A') * lanes) & 0x80 * lanes;
    const std::uint64_t pastZ = (w + (0x80 - u'Z' - 1) * lanes) & 0x80 * lanes;
    w += (fromA & ~pastZ) >> 2; // 0x20 more for a capital letter
    const std::uint64_t four =
        (w & 0xFF) << 24 | (w >> 16 & 0xFF) << 16 | (w >> 32 & 0xFF) << 8 | (w >> 48 & 0xFF);
    folded[i / 8] |= four << (i % 8 == 0 ? 32 : 0);
  }
  for (; i < n; ++i) {
    char16_t c = key[i];
    if (c >= 0x80)
      return k;
    if (c >= u'A' && c <= u'Z')
      c += u'a' - u'A';
    folded[i / 8] |= std::uint64_t(c) << (56 - 8 * (i % 8));
  }
  std::copy(std::begin(folded), std::end(folded), std::begin(k.Folded));
  k.Ascii = true;
  return k;
}

// Keys of plain ASCII are told apart by their prefixes, and when those are equal and the keys
// no longer than them, by their lengths; the rest by the whole keys. Among equal keys the one
// added last comes first.
bool Before(const TProductList::TSortKey &a, const QString &aKey, const TProductList::TSortKey &b,
            const QString &bKey) {
  qsizetype same = 0; // leading characters known to be equal when folded
  if (a.Ascii && b.Ascii) {
    for (std::size_t i = 0; i < std::size(a.Folded); ++i)
      if (a.Folded[i] != b.Folded[i])
        return a.Folded[i] < b.Folded[i];
    if (a.Size <= SortPrefix && b.Size <= SortPrefix && a.Size == b.Size)
      return a.Seq > b.Seq;
    same = SortPrefix;
  }
  const int c = CompareKeys(aKey, bKey, same);
  return c != 0 ? c < 0 : a.Seq > b.Seq;
}

bool EntryBefore(const TProductList::TEntry &a, const TProductList::TEntry &b) {
  return Before(a.Order, a.Key, b.Order, b.Key);
}

} // namespace

QString TProductList::KeyOf(TKey Key, const TProductRecord &Record) {
  switch (Key) {
  case lkModel:
    return Record.Model();
  case lkIndex:
    return QString::number(Record.Index());
  case lkName:
    return Record.Name();
  case lkNone:
    break;
  }
  return QString();
}

TProductList::TKeys TProductList::KeysOf(TKey Key, TDuplicates Duplicates,
                                         const TProductRecord &Record) {
  TKeys keys;
  keys.Kind = Key;
  keys.Key = KeyOf(Key, Record);
  if (Duplicates != dupAccept) {
    keys.Folded = keys.Key.toCaseFolded();
    keys.HasFolded = true;
  }
  keys.Order = SortKeyOf(keys.Key, 0);
  return keys;
}

const std::vector<TProductList::TEntry> &TProductList::Sorted() const {
  if (FSortPending) {
    // By key without case; among equal keys the one added last first. The entries added since
    // the last time are put in order among themselves, then among those already in order.
    const auto added = FEntries.begin() + FInOrder;
    if (FKey == lkNone) {
      // Every key is empty: the order is that of adding, reversed, the added ones first.
      std::reverse(added, FEntries.end());
      std::rotate(FEntries.begin(), added, FEntries.end());
    } else {
      // The sort moves small copies of the sort keys, then each entry is moved once, into a
      // new list.
      struct TItem {
        TSortKey Order;
        std::size_t At; // from added
      };
      std::vector<TItem> items;
      items.reserve(std::size_t(FEntries.end() - added));
      for (auto e = added; e != FEntries.end(); ++e)
        items.push_back({e->Order, std::size_t(e - added)});
      std::sort(items.begin(), items.end(), [&](const TItem &a, const TItem &b) {
        return Before(a.Order, added[a.At].Key, b.Order, added[b.At].Key);
      });
      std::vector<TEntry> ordered;
      ordered.reserve(items.size());
      for (const TItem &item : items)
        ordered.push_back(std::move(added[item.At]));
      if (added == FEntries.begin()) {
        // None was in order before (the first read after a load): the new list is the list.
        FEntries.swap(ordered);
      } else {
        std::move(ordered.begin(), ordered.end(), added);
        std::inplace_merge(FEntries.begin(), added, FEntries.end(), EntryBefore);
      }
    }
    FInOrder = FEntries.size();
    FSortPending = false;
  }
  return FEntries;
}

int TProductList::IndexOf(const QString &Key) const {
  const std::vector<TEntry> &entries = Sorted();
  if (FSorted) {
    const auto at = std::lower_bound(
        entries.begin(), entries.end(), Key,
        [](const TEntry &e, const QString &k) { return CompareKeys(e.Key, k) < 0; });
    return at != entries.end() && CompareKeys(at->Key, Key) == 0
               ? static_cast<int>(at - entries.begin())
               : -1;
  }
  for (int i = 0; i < Count(); ++i)
    if (QString::compare(entries[i].Key, Key, Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

bool TProductList::Add(std::unique_ptr<TProductRecord> Record) {
  TKeys keys = KeysOf(FKey, FDuplicates, *Record);
  return Add(std::move(Record), std::move(keys));
}

bool TProductList::Add(std::unique_ptr<TProductRecord> Record, TKeys Keys) {
  if (Keys.Kind != FKey || (FDuplicates != dupAccept && !Keys.HasFolded))
    return Add(std::move(Record));
  if (FDuplicates != dupAccept) {
    if (FFoldedKeys.contains(Keys.Folded)) {
      if (FDuplicates == dupIgnore)
        return false;
      throw EProductListError("String list does not allow duplicates");
    }
    FFoldedKeys.insert(std::move(Keys.Folded));
  }
  const int seq = FNextSeq++;
  TEntry &entry = FEntries.emplace_back();
  entry.Key = std::move(Keys.Key);
  entry.Record = std::move(Record);
  if (FSorted) {
    entry.Order = Keys.Order;
    entry.Order.Seq = seq;
    FSortPending = true;
  }
  return true;
}

void TProductList::Reserve(int Count) {
  if (Count > 0)
    FEntries.reserve(FEntries.size() + std::size_t(Count));
}

void TProductList::Clear() {
  FEntries.clear();
  FFoldedKeys.clear();
  FNextSeq = 0;
  FInOrder = 0;
  FSortPending = false;
}

void TProductList::Append(TProductList &&Later) {
  if (&Later == this)
    throw std::logic_error("a product list cannot be appended to itself");
  if (Later.FKey != FKey || Later.FDuplicates != FDuplicates || Later.FSorted != FSorted)
    throw std::logic_error("a product list is appended only to a list keyed alike");
  if (FEntries.empty()) {
    FEntries.swap(Later.FEntries);
    FFoldedKeys.swap(Later.FFoldedKeys);
    std::swap(FNextSeq, Later.FNextSeq);
    std::swap(FInOrder, Later.FInOrder);
    std::swap(FSortPending, Later.FSortPending);
    Later.Clear();
    return;
  }
  if (FDuplicates != dupAccept)
    throw std::logic_error("a product list that checks duplicates takes another only when empty");
  // Later's records go among those still to be sorted, in its order of adding: a list without
  // keys that was read holds those read in reverse.
  if (FKey == lkNone)
    std::reverse(Later.FEntries.begin(), Later.FEntries.begin() + Later.FInOrder);
  FEntries.reserve(FEntries.size() + Later.FEntries.size());
  for (TEntry &e : Later.FEntries) {
    e.Order.Seq += FNextSeq;
    FEntries.push_back(std::move(e));
  }
  FNextSeq += Later.FNextSeq;
  FSortPending = FSorted;
  Later.Clear();
}
