#include "uProductList.h"

#include <algorithm>

QString TProductList::KeyOf(const TProductRecord &Record) const {
  switch (FKey) {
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

const std::vector<TProductList::TEntry> &TProductList::Sorted() const {
  if (FSortPending) {
    // By key without case; among equal keys the one added last first.
    std::sort(FEntries.begin(), FEntries.end(), [](const TEntry &a, const TEntry &b) {
      const int c = QString::compare(a.Key, b.Key, Qt::CaseInsensitive);
      return c != 0 ? c < 0 : a.Seq > b.Seq;
    });
    FSortPending = false;
  }
  return FEntries;
}

int TProductList::IndexOf(const QString &Key) const {
  const std::vector<TEntry> &entries = Sorted();
  if (FSorted) {
    const auto at = std::lower_bound(entries.begin(), entries.end(), Key,
                                     [](const TEntry &e, const QString &k) {
                                       return QString::compare(e.Key, k, Qt::CaseInsensitive) < 0;
                                     });
    return at != entries.end() && QString::compare(at->Key, Key, Qt::CaseInsensitive) == 0
               ? static_cast<int>(at - entries.begin())
               : -1;
  }
  for (int i = 0; i < Count(); ++i)
    if (QString::compare(entries[i].Key, Key, Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

bool TProductList::Add(std::unique_ptr<TProductRecord> Record) {
  QString key = KeyOf(*Record);
  if (FDuplicates != dupAccept) {
    const QString folded = key.toCaseFolded();
    if (FFoldedKeys.contains(folded)) {
      if (FDuplicates == dupIgnore)
        return false;
      throw EProductListError("String list does not allow duplicates");
    }
    FFoldedKeys.insert(folded);
  }
  FEntries.push_back({std::move(key), FNextSeq++, std::move(Record)});
  if (FSorted)
    FSortPending = true;
  return true;
}

void TProductList::Clear() {
  FEntries.clear();
  FFoldedKeys.clear();
  FNextSeq = 0;
  FSortPending = false;
}
