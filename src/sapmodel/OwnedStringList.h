#pragma once
// A list of texts with an object each, like the platform string lists the model was built
// on: optionally kept sorted (case-insensitive), with a duplicates rule, and owning its
// objects (freed on removal and with the list).

#include "uDuplicates.h"

#include <QString>
#include <memory>
#include <stdexcept>
#include <vector>

// Object of a list that holds texts only.
struct TNoObject {};

template <class T> class TOwnedStringList {
public:
  explicit TOwnedStringList(bool sorted = false, TDuplicates duplicates = TDuplicates::dupAccept)
      : FSorted(sorted), FDuplicates(duplicates) {}
  TOwnedStringList(const TOwnedStringList &) = delete;
  TOwnedStringList &operator=(const TOwnedStringList &) = delete;

  int Count() const { return static_cast<int>(FItems.size()); }
  bool Sorted() const { return FSorted; }
  TDuplicates Duplicates() const { return FDuplicates; }

  const QString &Strings(int i) const { return FItems.at(Checked(i)).Text; }
  T *Objects(int i) const { return FItems.at(Checked(i)).Object.get(); }

  // Adds the text and takes ownership of the object. Returns the index, or -1 when a
  // duplicate was ignored (the object is then freed). A duplicate under dupError raises.
  int AddObject(const QString &text, T *object) {
    std::unique_ptr<T> owned(object);
    int index = Count();
    if (FSorted) {
      bool found = false;
      // after the last entry: the whole list is below the text, nothing equals it
      if (FItems.empty() || QString::compare(FItems.back().Text, text, Qt::CaseInsensitive) >= 0)
        index = FindPosition(text, found);
      if (found && FDuplicates == TDuplicates::dupIgnore)
        return -1;
      if (found && FDuplicates == TDuplicates::dupError)
        throw std::runtime_error("String list does not allow duplicates");
    }
    FItems.insert(FItems.begin() + index, Item{text, std::move(owned)});
    return index;
  }
  int Add(const QString &text) { return AddObject(text, nullptr); }

  // Index of the first entry equal to the text (case-insensitive), else -1.
  int IndexOf(const QString &text) const {
    for (int i = 0; i < Count(); ++i)
      if (QString::compare(FItems[i].Text, text, Qt::CaseInsensitive) == 0)
        return i;
    return -1;
  }

  // Removes entry i and frees its object.
  void Delete(int i) { FItems.erase(FItems.begin() + Checked(i)); }
  // Removes entry i and hands its object to the caller.
  T *Extract(int i) {
    T *object = FItems.at(Checked(i)).Object.release();
    FItems.erase(FItems.begin() + i);
    return object;
  }
  void Clear() { FItems.clear(); }

private:
  struct Item {
    QString Text;
    std::unique_ptr<T> Object;
  };

  int Checked(int i) const {
    if (i < 0 || i >= Count())
      throw std::out_of_range("List index out of bounds (" + std::to_string(i) + ")");
    return i;
  }

  // Binary search as the sorted lists do it: equal texts go in front of the existing ones.
  int FindPosition(const QString &text, bool &found) const {
    int low = 0;
    int high = Count() - 1;
    found = false;
    while (low <= high) {
      const int mid = (low + high) / 2;
      const int c = QString::compare(FItems[mid].Text, text, Qt::CaseInsensitive);
      if (c < 0) {
        low = mid + 1;
      } else {
        high = mid - 1;
        if (c == 0)
          found = true;
      }
    }
    return low;
  }

  bool FSorted;
  TDuplicates FDuplicates;
  std::vector<Item> FItems;
};
