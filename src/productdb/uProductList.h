#pragma once
// An owning list of product records under key texts, as the product lists hold them: sorted by
// key without regard to case, a new record placed before any record of an equal key (so among
// equal keys, and in the lists without a key, the record added last comes first).

#include "uProductRecord.h"

#include <QSet>
#include <QString>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

// Raised when a list that rejects duplicates is given a key it already holds.
class EProductListError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class TProductList {
public:
  // What a record is held under.
  enum TKey {
    lkNone,  // every key empty
    lkModel, // the model name
    lkIndex, // the index written as a decimal number
    lkName,  // the maker name
  };
  enum TDuplicates { dupAccept, dupIgnore, dupError };

  // Sorted lists order by key; an unsorted list (a plain collection) keeps the order of adding.
  TProductList(TKey Key, TDuplicates Duplicates, bool Sorted = true)
      : FKey(Key), FDuplicates(Duplicates), FSorted(Sorted) {}
  TProductList(const TProductList &) = delete;
  TProductList &operator=(const TProductList &) = delete;

  // Adds the record under its key; false when a duplicate is ignored. Raises EProductListError
  // for a duplicate the list rejects (the record is then freed).
  bool Add(std::unique_ptr<TProductRecord> Record);
  // What a record is held under, worked out where the record is made (on any thread), so that
  // adding it reads nothing of the record: see KeysOf.
  struct TKeys;
  // The same as Add(Record), under keys KeysOf made of the record for a list of this key (keys
  // for another key are worked out again, from the record).
  bool Add(std::unique_ptr<TProductRecord> Record, TKeys Keys);
  // Room for Count more entries than the list holds.
  void Reserve(int Count);
  // Every record of Later after those of this list, as though each had been added here in
  // Later's order of adding; Later is left empty. Later decided its duplicates itself, so a
  // list that refuses or ignores them takes Later only when it is empty (else it raises
  // std::logic_error, as for a list keyed otherwise).
  void Append(TProductList &&Later);

  void Clear();

  int Count() const { return static_cast<int>(FEntries.size()); }
  TProductRecord *Items(int i) const { return Sorted().at(i).Record.get(); }
  // The record of entry i as its class; null when it is not one.
  template <class T> T *ItemAs(int i) const { return Items(i)->template As<T>(); }
  const QString &Keys(int i) const { return Sorted().at(i).Key; }
  // Position of the first record under the key (compared without case); -1 when none.
  int IndexOf(const QString &Key) const;
  QString KeyOf(const TProductRecord &Record) const { return KeyOf(FKey, Record); }
  // The key of the record in a list of the key given.
  static QString KeyOf(TKey Key, const TProductRecord &Record);

  TKey Key() const { return FKey; }
  TDuplicates Duplicates() const { return FDuplicates; }

  // What the order of an entry is decided by, before the whole key is needed.
  struct TSortKey {
    // The first thirty-two characters of the key folded to lower case, one byte each, when
    // they are plain ASCII (Ascii): nearly all keys are put in order by these alone, without
    // a look at the keys themselves (which by the sort are no longer in the cache).
    std::uint64_t Folded[4] = {0, 0, 0, 0};
    qsizetype Size = 0; // of the key
    int Seq = 0;        // order of adding
    bool Ascii = false;
  };
  struct TKeys {
    TKey Kind = lkNone;
    QString Key;
    // Key folded for case, when the keys are for a list that refuses or ignores duplicates.
    QString Folded;
    bool HasFolded = false;
    TSortKey Order; // its order of adding is set by Add
  };
  // The keys of the record in a list of the key and duplicates given.
  static TKeys KeysOf(TKey Key, TDuplicates Duplicates, const TProductRecord &Record);

  struct TEntry {
    QString Key;
    std::unique_ptr<TProductRecord> Record;
    TSortKey Order;
  };
  class TIterator {
  public:
    explicit TIterator(std::vector<TEntry>::const_iterator At) : FAt(At) {}
    const std::unique_ptr<TProductRecord> &operator*() const { return FAt->Record; }
    TIterator &operator++() {
      ++FAt;
      return *this;
    }
    bool operator!=(const TIterator &Other) const { return FAt != Other.FAt; }

  private:
    std::vector<TEntry>::const_iterator FAt;
  };
  TIterator begin() const { return TIterator(Sorted().begin()); }
  TIterator end() const { return TIterator(Sorted().end()); }

private:
  // A load adds thousands of records; they are put in order once, when the list is next read.
  const std::vector<TEntry> &Sorted() const;

  TKey FKey;
  TDuplicates FDuplicates;
  bool FSorted;
  int FNextSeq = 0;
  mutable bool FSortPending = false;
  mutable std::vector<TEntry> FEntries;
  mutable std::size_t FInOrder = 0; // the entries, from the first, that are in order
  QSet<QString> FFoldedKeys;        // kept only by the lists that refuse or ignore duplicates
};
