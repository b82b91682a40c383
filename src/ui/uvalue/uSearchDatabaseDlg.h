#pragma once
// "Search Database": walks the category and product lists of the window that opened it (the
// products picker or the materials editor) until a product line holds the search text, and
// leaves that category line and product line chosen there.
//
// The opener's list items show display names; their Qt::UserRole data is the list text that
// the search compares (name, short code when shown, number in braces).

#include <QDialog>
#include <QString>
#include <functional>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class TSearchDatabaseDlg : public QDialog {
  Q_OBJECT

public:
  explicit TSearchDatabaseDlg(QWidget *parent = nullptr);

  bool ActiveOnly() const { return FActiveOnly; }
  void SetActiveOnly(bool Value) { FActiveOnly = Value; }

  QListWidget *CallingCategoryListBox = nullptr; // not owned
  QListWidget *CallingProductListBox = nullptr;  // not owned
  QWidget *CallingDlg = nullptr;                 // repainted when the search closes
  // Refills the opener's product list for its current category line, as the opener does
  // itself. When empty the search fills it with the category's products (active only when
  // ActiveOnly) in the opener's item form.
  std::function<void()> RefillProducts;

  QLineEdit *SearchTextEC = nullptr;
  QPushButton *FindFirstBT = nullptr;
  QPushButton *FindNextBT = nullptr;
  QRadioButton *FowardRB = nullptr;
  QRadioButton *BackRB = nullptr;
  QCheckBox *IgnoreCaseCB = nullptr;
  QPushButton *CloseBT = nullptr;

  void FindFirstClick();
  void FindNextClick();

protected:
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;

private:
  // Compares from product line Row of the current category on; true at a match.
  bool Search(int Row);
  void Refill();
  void SetBusy(bool Busy);

  bool FActiveOnly = true;
};

// Fills Target with the products of the category (active only when asked) as the materials
// windows show them: display name with thickness, list text as Qt::UserRole data, italic for a
// user entry and bold for a maker's; sorted by list text without regard to case.
void FillProductListWidget(QListWidget *Target, int Category_ID, bool ActiveOnly);
