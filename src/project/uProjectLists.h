#pragma once
// The project's keyed lists: sorted by key without regard to case, a duplicate key raises, and
// the list owns its objects. Kept free of the model headers so that the project can name
// constructions and dwellings side by side; functions that free objects are instantiated only
// where the object's class is complete.

#include <QString>
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

class EProjectListDuplicate : public std::runtime_error {
public:
  EProjectListDuplicate() : std::runtime_error("String list does not allow duplicates") {}
};

template <class T> class TProjectObjectList {
public:
  TProjectObjectList() = default;
  TProjectObjectList(const TProjectObjectList &) = delete;
  TProjectObjectList &operator=(const TProjectObjectList &) = delete;

  int Count() const { return int(FItems.size()); }
  bool IsEmpty() const { return FItems.empty(); }
  const QString &Key(int index) const { return FItems.at(size_t(index)).first; }
  T *Object(int index) const { return FItems.at(size_t(index)).second.get(); }

  // Adds in key order and returns the index; a key already present raises and adds nothing
  // (the object is then freed with the argument).
  int Add(const QString &key, std::unique_ptr<T> object) {
    auto pos =
        std::lower_bound(FItems.begin(), FItems.end(), key, [](const Item &item, const QString &k) {
          return Compare(item.first, k) < 0;
        });
    if (pos != FItems.end() && Compare(pos->first, key) == 0)
      throw EProjectListDuplicate();
    const int index = int(pos - FItems.begin());
    FItems.emplace(pos, key, std::move(object));
    return index;
  }

  int IndexOf(const QString &key) const {
    auto pos =
        std::lower_bound(FItems.begin(), FItems.end(), key, [](const Item &item, const QString &k) {
          return Compare(item.first, k) < 0;
        });
    if (pos != FItems.end() && Compare(pos->first, key) == 0)
      return int(pos - FItems.begin());
    return -1;
  }

  void Delete(int index) { FItems.erase(FItems.begin() + index); }
  std::unique_ptr<T> Extract(int index) {
    std::unique_ptr<T> object = std::move(FItems.at(size_t(index)).second);
    FItems.erase(FItems.begin() + index);
    return object;
  }
  void Clear() { FItems.clear(); }

  static int Compare(const QString &a, const QString &b) {
    return QString::compare(a, b, Qt::CaseInsensitive);
  }

private:
  using Item = std::pair<QString, std::unique_ptr<T>>;
  std::vector<Item> FItems;
};
