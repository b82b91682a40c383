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

// QString::compare(a, b, Qt::CaseInsensitive), the same value. Up to where the texts differ,
// ASCII characters fold A-Z to a-z and are compared here; past any other character Qt decides.
inline int CompareIgnoringCase(const QString &a, const QString &b) {
  const char16_t *x = reinterpret_cast<const char16_t *>(a.constData());
  const char16_t *y = reinterpret_cast<const char16_t *>(b.constData());
  const qsizetype n = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t cx = x[i], cy = y[i];
    if (cx >= 0x80 || cy >= 0x80)
      return QString::compare(a, b, Qt::CaseInsensitive);
    const int fx = cx >= u'A' && cx <= u'Z' ? cx + 32 : cx;
    const int fy = cy >= u'A' && cy <= u'Z' ? cy + 32 : cy;
    if (fx != fy)
      return fx - fy;
  }
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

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
    // A reader adds in key order: then the key goes last.
    if (!FItems.empty() && Compare(FItems.back().first, key) < 0) {
      FItems.emplace_back(key, std::move(object));
      return Count() - 1;
    }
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
    if (FItems.empty() || Compare(FItems.back().first, key) < 0)
      return -1;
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

  static int Compare(const QString &a, const QString &b) { return CompareIgnoringCase(a, b); }

private:
  using Item = std::pair<QString, std::unique_ptr<T>>;
  std::vector<Item> FItems;
};
