#pragma once
// One page of the SAP 10 dwelling editor. The editor window hosts the pages in its page
// control and hands each the dwelling it edits (not owned); TransferData(1) fills the page's
// controls from the dwelling, TransferData(2) writes them back. A page whose fields fail their
// strict reading raises (EConvertError) before writing anything, so the editor can refuse the
// whole write. List pages that change the dwelling at once call Changed().

#include <QWidget>
#include <functional>

class TSAP_10_Dwelling;

class TSap10EditorPage : public QWidget {
  Q_OBJECT
public:
  explicit TSap10EditorPage(QWidget *parent = nullptr) : QWidget(parent) {}

  void SetDwelling(TSAP_10_Dwelling *Dwelling) { FDwelling = Dwelling; }
  TSAP_10_Dwelling *Dwelling() const { return FDwelling; }

  // 1: controls from the dwelling; 2: controls into the dwelling.
  virtual void TransferData(int Direction) = 0;
  // Checks every field of the page without writing; raises EConvertError (uExceptions.h) with
  // the conversion message of the first field that fails. Called for every page before any
  // page writes.
  virtual void CheckFields() {}

  // Set by the editor: called when the page changed the dwelling at once (list pages), so the
  // project is marked changed and the anomalies refreshed.
  std::function<void()> OnDwellingChanged;

protected:
  void Changed() {
    if (OnDwellingChanged)
      OnDwellingChanged();
  }
  // True while the editor or the page itself sets controls: change handlers return at once.
  bool FromTheBack = false;

private:
  TSAP_10_Dwelling *FDwelling = nullptr; // not owned
};
