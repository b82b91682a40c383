#pragma once
// An owning list of objects under text keys, the shape the U-value model keeps its layers,
// elements, tapered areas and paths in. Sorted lists keep their keys in ascending order
// (compared without regard to case); what a duplicate key does is fixed per list.

#include "uDuplicates.h"

#include <QString>
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

class EKeyedListError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

template <class T> class TOwnedKeyedList {
public:
  TOwnedKeyedList(bool sorted, TDuplicates duplicates) : FSorted(sorted), FDuplicates(duplicates) {}

  int Count() const { return int(FItems.size()); }
  bool IsEmpty() const { return FItems.empty(); }
  bool Sorted() const { return FSorted; }

  const QString &Key(int index) const { return FItems.at(size_t(index)).first; }
  T *Object(int index) const { return FItems.at(size_t(index)).second.get(); }
  T *operator[](int index) const { return Object(index); }

  // Adds under the key and returns the index, or -1 when an ignored duplicate was dropped
  // (the object is then freed). A refused duplicate raises and frees nothing of the list.
  int Add(const QString &key, std::unique_ptr<T> object) {
    if (!FSorted) {
      if (FDuplicates != TDuplicates::dupAccept && IndexOf(key) >= 0) {
        if (FDuplicates == TDuplicates::dupError)
          throw EKeyedListError("String list does not allow duplicates");
        return -1;
      }
      FItems.emplace_back(key, std::move(object));
      return Count() - 1;
    }
    auto pos =
        std::lower_bound(FItems.begin(), FItems.end(), key,
                         [](const Item &item, const QString &k) { return Less(item.first, k); });
    if (pos != FItems.end() && Compare(pos->first, key) == 0) {
      if (FDuplicates == TDuplicates::dupError)
        throw EKeyedListError("String list does not allow duplicates");
      if (FDuplicates == TDuplicates::dupIgnore)
        return -1;
    }
    const int index = int(pos - FItems.begin());
    FItems.emplace(pos, key, std::move(object));
    return index;
  }

  // Adds at the end without looking for the key, for a caller that knows the key is new (a
  // list numbered as it is filled); a sorted list still takes the entry in its place.
  void Append(const QString &key, std::unique_ptr<T> object) {
    if (FSorted)
      Add(key, std::move(object));
    else
      FItems.emplace_back(key, std::move(object));
  }

  // Adds at the index without looking at the keys, for a caller that keeps a sorted list in
  // order and its keys unique (as with SetKey).
  void Insert(int index, const QString &key, std::unique_ptr<T> object) {
    FItems.emplace(FItems.begin() + index, key, std::move(object));
  }

  int IndexOf(const QString &key) const {
    for (int i = 0; i < Count(); ++i)
      if (Compare(FItems[size_t(i)].first, key) == 0)
        return i;
    return -1;
  }

  int IndexOfObject(const T *object) const {
    for (int i = 0; i < Count(); ++i)
      if (FItems[size_t(i)].second.get() == object)
        return i;
    return -1;
  }

  // Frees the object at the index.
  void Delete(int index) { FItems.erase(FItems.begin() + index); }
  // Hands the object at the index to the caller and removes the entry.
  std::unique_ptr<T> Extract(int index) {
    std::unique_ptr<T> object = std::move(FItems.at(size_t(index)).second);
    FItems.erase(FItems.begin() + index);
    return object;
  }
  void Clear() { FItems.clear(); }

  // Renames the entry in place; the caller keeps a sorted list in order.
  void SetKey(int index, const QString &key) { FItems.at(size_t(index)).first = key; }

  static int Compare(const QString &a, const QString &b) {
    return QString::compare(a, b, Qt::CaseInsensitive);
  }

private:
  using Item = std::pair<QString, std::unique_ptr<T>>;
  static bool Less(const QString &a, const QString &b) { return Compare(a, b) < 0; }

  std::vector<Item> FItems;
  bool FSorted;
  TDuplicates FDuplicates;
};
