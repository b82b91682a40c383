/*
 * Paints search matches in tree cells, filters and expands trees, and builds the small widgets and
 * dialogs around them. Filtering works on the view's row-hidden flags and leaves the model alone;
 * the functions that show, hide or count rows all walk the tree through ForEachRow. The expand
 * toggle keeps its state in the action's caption. File dialogs and document opening first look in
 * one shared set of replaceable functions and turn to Qt when the entry is empty. A text panel
 * starts hidden, and ShowDetailsPanel gives it room when it is first shown.
 */
#include "uToolTreeSupport.h"

#include "uContainment.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

void TSearchHighlightDelegate::paint(QPainter *Painter, const QStyleOptionViewItem &Option,
                                     const QModelIndex &Index) const {
  QStyleOptionViewItem opt(Option);
  initStyleOption(&opt, Index);
  const QWidget *widget = opt.widget;
  QStyle *style = widget ? widget->style() : QApplication::style();
  // The background goes first so that the mark lies on it and the text over both.
  if (opt.backgroundBrush.style() != Qt::NoBrush) {
    Painter->fillRect(opt.rect, opt.backgroundBrush);
    // Without this reset, drawControl would paint the background again and cover the mark.
    opt.backgroundBrush = QBrush();
  }
  const qsizetype at =
      FSearchText.isEmpty() ? -1 : opt.text.indexOf(FSearchText, 0, Qt::CaseInsensitive);
  if (at >= 0) {
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    // Qt's common style insets item text by this same margin plus one pixel; leaving it out would
    // shift the mark to the left of the letters.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QFontMetrics metrics(opt.font);
    // The mark starts after the measured width of the text before the match. For "Main wall" and
    // the search "WALL", at is 5: "Main " is measured for the offset and the cell's own "wall" for
    // the width, not the typed capitals.
    const int left = textRect.left() + margin + metrics.horizontalAdvance(opt.text.left(at));
    const int width = metrics.horizontalAdvance(opt.text.mid(at, FSearchText.size()));
    Painter->fillRect(QRect(left, opt.rect.top() + 3, width, opt.rect.height() - 6), Qt::yellow);
  }
  style->drawControl(QStyle::CE_ItemViewItem, &opt, Painter, widget);
}

// Visits a row before its children and uses column 0 only. The row count is read once per parent,
// so Visit must not add or remove rows.
void ForEachRow(const QTreeView *Tree, const std::function<void(const QModelIndex &)> &Visit,
                const QModelIndex &Parent) {
  const QAbstractItemModel *model = Tree->model();
  if (!model)
    return;
  const int rows = model->rowCount(Parent);
  for (int r = 0; r < rows; ++r) {
    const QModelIndex index = model->index(r, 0, Parent);
    Visit(index);
    ForEachRow(Tree, Visit, index);
  }
}

namespace {

void SetHidden(QTreeView *Tree, const QModelIndex &Index, bool Hidden) {
  Tree->setRowHidden(Index.row(), Index.parent(), Hidden);
}

void ShowDescendantsOf(QTreeView *Tree, const QModelIndex &Index) {
  ForEachRow(
      Tree, [Tree](const QModelIndex &i) { SetHidden(Tree, i, false); }, Index);
}

} // namespace

void ShowAllRows(QTreeView *Tree) {
  ForEachRow(Tree, [Tree](const QModelIndex &i) { SetHidden(Tree, i, false); });
}

QModelIndex FilterRows(QTreeView *Tree, const std::function<bool(const QModelIndex &)> &Passes,
                       bool ShowDescendants) {
  // Hiding needs a full pass of its own. In a single pass, descendants shown for a matching row
  // would be hidden again when the walk reached them.
  ForEachRow(Tree, [Tree](const QModelIndex &i) { SetHidden(Tree, i, true); });
  QModelIndex first;
  ForEachRow(Tree, [&](const QModelIndex &i) {
    if (!Passes(i))
      return;
    if (!first.isValid())
      first = i;
    // The view does not draw a row below a hidden parent, so the whole chain up to the top level
    // is shown. The loop ends at the invalid index above the top rows.
    for (QModelIndex a = i; a.isValid(); a = a.parent())
      SetHidden(Tree, a, false);
    if (ShowDescendants)
      ShowDescendantsOf(Tree, i);
  });
  return first;
}

bool RowIsVisible(const QTreeView *Tree, const QModelIndex &Index) {
  for (QModelIndex a = Index; a.isValid(); a = a.parent())
    if (Tree->isRowHidden(a.row(), a.parent()))
      return false;
  return Index.isValid();
}

// Looks at hidden flags only, so rows inside a collapsed branch are counted as well.
int VisibleRowCount(const QTreeView *Tree) {
  int count = 0;
  ForEachRow(Tree, [&](const QModelIndex &i) { count += RowIsVisible(Tree, i) ? 1 : 0; });
  return count;
}

void SetTreeExpandCaption(QAction *ExpandAction, const QString &Caption) {
  ExpandAction->setText(Caption);
  ExpandAction->setToolTip(Caption);
}

void ExpandTree(QTreeView *Tree, QAction *ExpandAction) {
  Tree->expandAll();
  SetTreeExpandCaption(ExpandAction, QStringLiteral("Collapse Tree"));
}

void ToggleTreeExpand(QTreeView *Tree, QAction *ExpandAction) {
  // The caption is the only record of the state. Any other text, including one set at start, leads
  // to expanding, so a change of wording must be made here and in ExpandTree alike.
  if (ExpandAction->text() == u"Collapse Tree") {
    Tree->collapseAll();
    SetTreeExpandCaption(ExpandAction, QStringLiteral("Expand Tree"));
  } else
    ExpandTree(Tree, ExpandAction);
}

void ShowDetailsPanel(QSplitter *Splitter, QWidget *Panel) {
  Panel->show();
  const int at = Splitter->indexOf(Panel);
  QList<int> sizes = Splitter->sizes();
  // Leaves the sizes alone if the panel is not in this splitter, if there are not exactly two
  // parts, or if the panel already has room, which keeps a split the user has set.
  if (at < 0 || sizes.size() != 2 || sizes[at] > 0)
    return;
  const int total = sizes[0] + sizes[1];
  // The other side gets the remainder, so rounding loses no pixel: a total of 1000 gives 333 and
  // 667.
  sizes[at] = total / 3;
  sizes[1 - at] = total - total / 3;
  Splitter->setSizes(sizes);
}

void SelectRow(QTreeView *Tree, const QModelIndex &Index) {
  if (!Index.isValid())
    return;
  Tree->setCurrentIndex(Index);
  Tree->scrollTo(Index);
}

// Returns a reference to the one shared set, so an entry assigned through it stays in force for
// later calls until it is replaced.
TToolSeams &ToolSeams() {
  static TToolSeams seams;
  return seams;
}

// An empty result means that the user cancelled, and callers must expect it.
QString ToolOpenFileName(QWidget *Parent, const QString &Filter) {
  if (ToolSeams().OpenFileName)
    return ToolSeams().OpenFileName(Parent, Filter);
  QFileDialog dialog(Parent);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(Filter);
  dialog.setDefaultSuffix(QStringLiteral("xml"));
  return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
             ? dialog.selectedFiles().constFirst()
             : QString();
}

QString ToolSaveFileName(QWidget *Parent, const QString &Filter, const QString &ProposedName) {
  if (ToolSeams().SaveFileName)
    return ToolSeams().SaveFileName(Parent, Filter, ProposedName);
  QFileDialog dialog(Parent);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(Filter);
  // Added when the typed name has no extension: "house" becomes "house.xml".
  dialog.setDefaultSuffix(QStringLiteral("xml"));
  dialog.selectFile(ProposedName);
  return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
             ? dialog.selectedFiles().constFirst()
             : QString();
}

void ToolOpenDocument(const QString &Path) {
  if (ToolSeams().OpenDocument) {
    ToolSeams().OpenDocument(Path);
    return;
  }
  QDesktopServices::openUrl(QUrl::fromLocalFile(Path));
}

QAction *AddToolAction(QWidget *Owner, QWidget *Host, const char *Name, const char *Caption,
                       std::function<void()> Handler) {
  // Owner is the parent and deletes the action; adding it to Host below only makes it available
  // there and passes no ownership.
  auto *a = new QAction(QLatin1String(Caption), Owner);
  a->setObjectName(QLatin1String(Name));
  a->setToolTip(QLatin1String(Caption));
  ConnectContained(
      a, &QAction::triggered, Owner, [Handler = std::move(Handler)] { Handler(); },
      QLatin1String(Name));
  Host->addAction(a);
  return a;
}

QLineEdit *AddToolSearchBox(QWidget *Bar, int MinimumWidth) {
  auto *box = new QLineEdit(Bar);
  box->setObjectName(QStringLiteral("edtSearch"));
  box->setToolTip(QStringLiteral("Search"));
  box->setMinimumWidth(MinimumWidth);
  return box;
}

// The tree must already be in the splitter. Creating the panel as a child of the splitter appends
// it, and the stretch factors below count on the tree being at index 0 and the panel at index 1.
TToolTextPanel AddToolTextPanel(QWidget *Owner, QSplitter *Splitter) {
  TToolTextPanel p;
  p.Panel = new QWidget(Splitter);
  p.Panel->setObjectName(QStringLiteral("pnlText"));
  auto *layout = new QVBoxLayout(p.Panel);
  layout->setContentsMargins(0, 0, 0, 0);
  auto *close = new QToolButton(p.Panel);
  p.Close = new QAction(QStringLiteral("X"), Owner);
  p.Close->setObjectName(QStringLiteral("actCloseTextPanel"));
  QWidget *panel = p.Panel;
  // Captures the panel pointer by value, because p is a local that is gone by the time the action
  // fires.
  ConnectContained(p.Close, &QAction::triggered, Owner, [panel] { panel->hide(); });
  close->setDefaultAction(p.Close);
  layout->addWidget(close, 0, Qt::AlignRight);
  p.Memo = new QPlainTextEdit(p.Panel);
  p.Memo->setObjectName(QStringLiteral("memoText"));
  p.Memo->setReadOnly(true);
  layout->addWidget(p.Memo, 1);
  p.Panel->hide();
  Splitter->setStretchFactor(0, 3);
  Splitter->setStretchFactor(1, 1);
  return p;
}
