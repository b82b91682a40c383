#pragma once
// The two dialogs of the IES import: which dwelling to import into (a new one, or one of the
// project's SAP 10 dwellings to refresh) and the import options.

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

// Closes with one of the results below; closing the window counts as Cancel.
class TSelectBuildingToRefreshForm : public QDialog {
  Q_OBJECT
public:
  enum TResult { mrNone = 0, mrOK = 1, mrCancel = 2, mrRetry = 4 };

  explicit TSelectBuildingToRefreshForm(QWidget *parent = nullptr);

  QLabel *Label() const { return FLabel; }
  QListWidget *List() const { return FList; }
  QPushButton *btnNew() const { return FNew; }
  QPushButton *btnCancel() const { return FCancel; }
  QPushButton *btnRetry() const { return FRetry; }

private:
  QLabel *FLabel;
  QListWidget *FList;
  QPushButton *FNew;
  QPushButton *FCancel;
  QPushButton *FRetry;
};

class TIESImportOptionsDlg : public QDialog {
  Q_OBJECT
public:
  explicit TIESImportOptionsDlg(QWidget *parent = nullptr);

  QGroupBox *SAPVersionGroup() const { return FSAPVersionGroup; }
  QGroupBox *ConsolidationGroup() const { return FConsolidationGroup; }
  // 0 none, 1 within rooms, 2 within the dwelling; -1 with nothing chosen.
  int ItemIndex() const;
  QRadioButton *Item(int index) const;
  QPushButton *btnOK() const { return FOK; }

private:
  QGroupBox *FSAPVersionGroup;
  QGroupBox *FConsolidationGroup;
  QButtonGroup *FItems;
  QPushButton *FOK;
};
