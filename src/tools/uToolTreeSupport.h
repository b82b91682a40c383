#pragma once
// What the tool windows' trees share: the yellow mark behind the first match of the search text
// in every cell, showing and hiding rows for a filter (never rebuilding the tree), the
// "Collapse Tree" / "Expand Tree" toggle, and the file dialogs and shell requests, which tests
// answer themselves.

#include <QModelIndex>
#include <QString>
#include <QStyledItemDelegate>
#include <functional>

class QAction;
class QLineEdit;
class QPlainTextEdit;
class QSplitter;
class QTreeView;
class QWidget;

// Draws a cell's background, then the yellow mark behind the first case-insensitive match of
// the search text, then the cell as usual.
class TSearchHighlightDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Trimmed; empty marks nothing.
  void SetSearchText(const QString &Value) { FSearchText = Value.trimmed(); }
  const QString &SearchText() const { return FSearchText; }
  void paint(QPainter *Painter, const QStyleOptionViewItem &Option,
             const QModelIndex &Index) const override;

private:
  QString FSearchText;
};

// Every row of the view's model below Parent, depth first in tree order.
void ForEachRow(const QTreeView *Tree, const std::function<void(const QModelIndex &)> &Visit,
                const QModelIndex &Parent = QModelIndex());
void ShowAllRows(QTreeView *Tree);
// Hides every row, then shows each row that passes with its ancestors (and its descendants when
// asked). Returns the first row that passed, or an invalid index.
QModelIndex FilterRows(QTreeView *Tree, const std::function<bool(const QModelIndex &)> &Passes,
                       bool ShowDescendants);
// The rows a user can see: not hidden themselves nor below a hidden row.
int VisibleRowCount(const QTreeView *Tree);
bool RowIsVisible(const QTreeView *Tree, const QModelIndex &Index);

// Expands all and captions the action "Collapse Tree".
void ExpandTree(QTreeView *Tree, QAction *ExpandAction);
// "Tree Expand": collapses when the caption is "Collapse Tree", else expands; the hint follows.
void ToggleTreeExpand(QTreeView *Tree, QAction *ExpandAction);
void SetTreeExpandCaption(QAction *ExpandAction, const QString &Caption);

// Shows a details panel that sits beside a tree in a splitter. A panel hidden at start has no
// room there when first shown: it then gets a third of the splitter.
void ShowDetailsPanel(QSplitter *Splitter, QWidget *Panel);

// An action named Name with Caption as its text and hint, added to Host; Handler runs contained.
QAction *AddToolAction(QWidget *Owner, QWidget *Host, const char *Name, const char *Caption,
                       std::function<void()> Handler);

// The search box ("edtSearch") at the head of a tool bar.
QLineEdit *AddToolSearchBox(QWidget *Bar, int MinimumWidth);

// The read-only text panel ("pnlText", memo "memoText") hidden beside the tree in Splitter,
// with its "X" action that hides it; the tree side gets three parts of four.
struct TToolTextPanel {
  QWidget *Panel = nullptr;
  QAction *Close = nullptr;
  QPlainTextEdit *Memo = nullptr;
};
TToolTextPanel AddToolTextPanel(QWidget *Owner, QSplitter *Splitter);

// Selects the row, makes it current and scrolls it into view (nothing for an invalid one).
void SelectRow(QTreeView *Tree, const QModelIndex &Index);

// The file dialogs and the shell of the tools; an empty entry uses the platform's.
struct TToolSeams {
  std::function<QString(QWidget *Parent, const QString &Filter)> OpenFileName;
  std::function<QString(QWidget *Parent, const QString &Filter, const QString &ProposedName)>
      SaveFileName;
  std::function<void(const QString &Path)> OpenDocument;
};
TToolSeams &ToolSeams();

QString ToolOpenFileName(QWidget *Parent, const QString &Filter);
QString ToolSaveFileName(QWidget *Parent, const QString &Filter, const QString &ProposedName);
// Hands a file or folder to the shell to open; the result is not looked at.
void ToolOpenDocument(const QString &Path);
