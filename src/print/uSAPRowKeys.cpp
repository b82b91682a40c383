/*
 * Builds the row keys of continued sections and decides from them which rows and blocks a call
 * lays out or draws. The counting pass writes the keys and block pages that a page pass later
 * reads, so it must run first, and a row must get the same numbers in both. The mode, the print
 * position and the page list come from the shared print state.
 */
#include "uSAPRowKeys.h"

#include "uPrinting.h"

namespace {

// The page being laid out or drawn, as the keys carry it.
int KeyPage(int DriverPage) {
  const TPrintState &s = PrintState();
  // With two entries already in the page list the counting pass keys its rows to page 2, although
  // the driver passes 1.
  return s.CountingOnly ? static_cast<int>(s.PageList.size()) : DriverPage;
}

} // namespace

QString SAPRowKey(int Page, const QString &Tag, std::initializer_list<int> Numbers) {
  QString key = QString::number(Page);
  // An empty tag adds no bar of its own: page 3 and entry 12 give "3|12", not "3||12".
  if (!Tag.isEmpty())
    key += QLatin1Char('|') + Tag;
  for (int n : Numbers)
    key += QLatin1Char('|') + QString::number(n);
  return key;
}

QString OpeningRowKey99(int Page, int OpeningKind, int GlazingType, int ElementIndex,
                        int OpeningIndex, int WorksheetState) {
  return SAPRowKey(Page, QStringLiteral("a"),
                   {OpeningKind, GlazingType, ElementIndex, OpeningIndex, WorksheetState});
}

QString ElementRowKey99(int Page, int ElementType, int ElementIndex, int WorksheetState) {
  return SAPRowKey(Page, QStringLiteral("b"), {ElementType, ElementIndex, WorksheetState});
}

QString OpeningRowKey2001(int Page, int OpeningKind, int GlassType, int ElementIndex,
                          int OpeningIndex) {
  return SAPRowKey(Page, QStringLiteral("a"), {OpeningKind, GlassType, ElementIndex, OpeningIndex});
}

QString ElementRowKey2001(int Page, int ElementType, int ElementIndex) {
  return SAPRowKey(Page, QStringLiteral("b"), {ElementType, ElementIndex});
}

QString EntryRowKey(int Page, int Entry) {
  return SAPRowKey(Page, QString(), {Entry});
}

QString RowKeyWithoutPage(const QString &Key) {
  const qsizetype bar = Key.indexOf(QLatin1Char('|'));
  return bar < 0 ? QString() : Key.mid(bar + 1);
}

bool ListContainsRowKeyAnyPage(const QStringList &List, const QString &Key) {
  const QString rest = RowKeyWithoutPage(Key);
  for (const QString &entry : List)
    if (RowKeyWithoutPage(entry) == rest)
      return true;
  return false;
}

TContinuedRows::TContinuedRows(QStringList &List, int DriverPage, bool ListTestInSingleDocument)
    : FList(List), FPage(KeyPage(DriverPage)), FCounting(PrintState().CountingOnly),
      FEveryRow(PrintState().SelectorMode && !ListTestInSingleDocument) {}

bool TContinuedRows::Wanted(const QString &Key) const {
  if (FEveryRow)
    return true;
  if (FCounting)
    return !ListContainsRowKeyAnyPage(FList, Key);
  return FList.contains(Key);
}

void TContinuedRows::Placed(const QString &Key) {
  if (!FCounting || FOverflowed)
    return;
  const TPrintState &s = PrintState();
  // A row ending exactly on the limit still counts as placed. After an overflow later rows stay
  // unrecorded even if they end higher.
  if (s.PrintY <= s.PageBottomInches)
    FList.append(Key);
  else
    FOverflowed = true;
}

bool BlockWanted(int &PlacedOnPage, int DriverPage, bool RoomLeft) {
  const TPrintState &s = PrintState();
  if (s.SelectorMode)
    return true;
  if (s.CountingOnly) {
    // With no room the integer stays -1, so a later page can still take the block.
    if (PlacedOnPage != -1 || !RoomLeft)
      return false;
    PlacedOnPage = KeyPage(DriverPage);
    return true;
  }
  return PlacedOnPage == DriverPage;
}
