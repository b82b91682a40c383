#pragma once
// The "XML Compare" window: two XML documents (texts handed in, or files chosen or dropped on
// a side box) compared node by node in one tree, with the counts of the findings, a filter on
// the differences or on a search, and the names of a subtree as text.
//
// Closing only hides the window. Every comparison replaces the pairs the tree shows, so the tree
// is emptied before each one; a comparison that fails leaves it empty.

#include "uXMLCompare.h"

#include <QComboBox>
#include <QDialog>
#include <memory>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSplitter;
class QTreeView;
class QTreeWidget;
class TSearchHighlightDelegate;
class TXmlCompareModel;

// The search box: an editable list that knows whether its text was picked from the list.
class TCompareSearchBox : public QComboBox {
public:
  using QComboBox::QComboBox;
  void showPopup() override;
  // Whether the last activation came from the open list; cleared when read.
  bool TakePickedFromList();
  void ForgetPick() { FPopupShown = false; }

private:
  bool FPopupShown = false;
};

class TfrmXmlCompare : public QDialog {
  Q_OBJECT
public:
  explicit TfrmXmlCompare(QWidget *Parent = nullptr);
  ~TfrmXmlCompare() override;

  // Side 1 (2) takes the text; compares when the other side holds a file name or a text.
  void LoadFile1AsString(const QString &aXmlString, const QString &aDescription);
  void LoadFile2AsString(const QString &aXmlString, const QString &aDescription);
  // As "Select File 1" with this file.
  void LoadFilename1(const QString &aFilename);
  void LoadFilename2(const QString &aFilename);
  // Compares, rebuilds the tree, shows the "Differences" group and applies the filter.
  void Refresh();
  // Empties the tree (texts, counts and pairs stay).
  void Clear();
  bool DragDropEnabled() const;
  void SetDragDropEnabled(bool Value);
  TXMLCompareType XMLCompareType() const { return FXMLCompareType; }
  // Stores the mode and selects it in the options list, without comparing.
  void SetXMLCompareType(TXMLCompareType Value);

  TXMLCompare &XMLCompare() const { return *FXMLCompare; }
  QTreeView *Tree() const { return FTree; }
  TXmlCompareModel *Model() const { return FModel; }
  QTreeWidget *CountsList() const { return FCountsList; }
  QLineEdit *File1Box() const { return FFile1Box; }
  QLineEdit *File2Box() const { return FFile2Box; }
  TCompareSearchBox *SearchBox() const { return FSearchBox; }
  QComboBox *OptionsBox() const { return FOptionsBox; }
  QLabel *FilterLabel() const { return FFilterLabel; }
  QGroupBox *DifferencesGroup() const { return FDifferencesGroup; }
  QCheckBox *DifferencesSwitch() const { return FDifferencesSwitch; }
  QWidget *TextPanel() const { return FTextPanel; }
  QPlainTextEdit *Memo() const { return FMemo; }
  QAction *actSearch = nullptr;
  QAction *actClearSearch = nullptr;
  QAction *actTreeExpand = nullptr;
  QAction *actRefresh = nullptr;
  QAction *actSelectFile1 = nullptr;
  QAction *actSelectFile2 = nullptr;
  QAction *actShowNodeNames = nullptr;
  QAction *actShowType = nullptr;
  QAction *actCopyName = nullptr;
  QAction *actCloseTextPanel = nullptr;

protected:
  bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
  void BuildControls();
  void BuildResultTree();
  void ApplyFilter(bool showDescendants);
  void ChooseFile(int Side, const QString &FileName);
  void SelectFile(int Side);
  void Search();
  void ClearSearch();
  void DifferencesSwitched(bool On);
  void OptionsChanged(int Index);
  void ShowAllAndReselect(const QModelIndex &Remembered);
  void ShowNodeNames();
  void ShowType();
  void CopyName();
  void EnableSearch(bool Enabled);
  // The selected row's pair, or null.
  TXMLNodeObject *SelectedPair() const;

  std::unique_ptr<TXMLCompare> FXMLCompare;
  TXMLNodeObject *FEnergyAssessmentNode = nullptr; // a pair of the tree shown, or null
  TXMLCompareType FXMLCompareType = xctAll;
  bool FSearchPicked = false; // the search text was picked from the list

  TXmlCompareModel *FModel = nullptr;
  TSearchHighlightDelegate *FDelegate = nullptr;
  QTreeView *FTree = nullptr;
  QTreeWidget *FCountsList = nullptr;
  QLineEdit *FFile1Box = nullptr;
  QLineEdit *FFile2Box = nullptr;
  TCompareSearchBox *FSearchBox = nullptr;
  QComboBox *FOptionsBox = nullptr;
  QLabel *FFilterLabel = nullptr;
  QGroupBox *FDifferencesGroup = nullptr;
  QCheckBox *FDifferencesSwitch = nullptr;
  QSplitter *FSplitter = nullptr;
  QWidget *FTextPanel = nullptr;
  QPlainTextEdit *FMemo = nullptr;
};
