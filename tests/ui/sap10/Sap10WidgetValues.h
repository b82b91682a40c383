#pragma once
// What a window shows, widget by widget: the text, check state, choice or cells of every named
// input control and label below a root, keyed by the chain of named parents. Two pictures of
// the same window taken before and after a save and reopen tell what the file lost.

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTableWidget>
#include <QTextEdit>
#include <QWidget>

namespace sap10values {

// The name of W below Root: its own object name after those of its named parents.
inline QString KeyOf(const QWidget *W, const QWidget *Root) {
  QStringList names;
  for (const QWidget *p = W; p && p != Root; p = p->parentWidget())
    if (!p->objectName().isEmpty())
      names.prepend(p->objectName());
  return names.join(u'/');
}

inline void AddModel(QMap<QString, QString> &Out, const QString &Key,
                     const QAbstractItemModel *Model, const QModelIndex &Parent = {}) {
  if (!Model)
    return;
  for (int r = 0; r < Model->rowCount(Parent); ++r) {
    QStringList cells;
    for (int c = 0; c < Model->columnCount(Parent); ++c)
      cells << Model->index(r, c, Parent).data().toString();
    const QString row = Parent.isValid() ? Key + "." + QString::number(Parent.row()) : Key;
    Out.insert(QStringLiteral("%1[%2]").arg(row).arg(r), cells.join(u'|'));
    AddModel(Out, Key, Model, Model->index(r, 0, Parent));
  }
}

// The key of W below Root: its object name after those of its named parents; a control
// without a name goes by its caption (buttons) or its class, numbered when that repeats.
inline QString ControlKey(const QWidget *W, const QWidget *Root, QMap<QString, int> &Seen) {
  const QString parents = W->parentWidget() ? KeyOf(W->parentWidget(), Root) : QString();
  QString own = W->objectName();
  if (own.isEmpty()) {
    const auto *b = qobject_cast<const QAbstractButton *>(W);
    own = b && !b->text().isEmpty() ? u'\'' + b->text() + u'\''
                                    : QString::fromLatin1(W->metaObject()->className());
  }
  QString key = parents.isEmpty() ? own : parents + u'/' + own;
  const int n = Seen[key]++;
  if (n > 0)
    key += u'#' + QString::number(n);
  return key;
}

// Whether W is a part of a combo box, spin box or list (its popup, its edit, a header).
inline bool InsideControl(const QWidget *W, const QWidget *Root) {
  for (const QWidget *p = W->parentWidget(); p && p != Root; p = p->parentWidget())
    if (qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p) ||
        qobject_cast<const QAbstractItemView *>(p))
      return true;
  return false;
}

// Every control's value, and whether it is hidden within the root (page visibility rules
// follow stored values as well).
inline QMap<QString, QString> Values(const QWidget &Root) {
  QMap<QString, QString> out;
  QMap<QString, int> seen;
  for (QWidget *w : Root.findChildren<QWidget *>()) {
    if (w->objectName().startsWith(u"qt_"))
      continue;
    const QString key = ControlKey(w, &Root, seen);
    // A combo box's list, a grid's headers and corner: parts of the control already taken.
    if (qobject_cast<QHeaderView *>(w) || InsideControl(w, &Root))
      continue;
    QString value;
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
      value = e->text();
    } else if (auto *b = qobject_cast<QAbstractButton *>(w))
      value = b->isCheckable() ? (b->isChecked() ? u"checked"_qs : u"unchecked"_qs) : b->text();
    else if (auto *c = qobject_cast<QComboBox *>(w))
      value = QStringLiteral("%1:%2").arg(c->currentIndex()).arg(c->currentText());
    else if (auto *s = qobject_cast<QAbstractSpinBox *>(w))
      value = s->text();
    else if (auto *l = qobject_cast<QLabel *>(w)) {
      if (w->objectName().isEmpty())
        continue; // a caption
      value = l->text();
    } else if (auto *t = qobject_cast<QPlainTextEdit *>(w))
      value = t->toPlainText();
    else if (auto *t2 = qobject_cast<QTextEdit *>(w))
      value = t2->toPlainText();
    else if (auto *v = qobject_cast<QAbstractItemView *>(w)) {
      AddModel(out, key, v->model());
      out.insert(key, QString::number(v->model() ? v->model()->rowCount() : 0) + " rows" +
                          (w->isVisibleTo(&Root) ? QString() : u" (hidden)"_qs));
      continue;
    } else
      continue;
    if (!w->isVisibleTo(&Root))
      value += u" (hidden)"_qs;
    out.insert(key, value);
  }
  return out;
}

// The control of that key below Root, or nullptr.
inline QWidget *Control(const QWidget &Root, const QString &Key) {
  QMap<QString, int> seen;
  for (QWidget *w : Root.findChildren<QWidget *>())
    if (!w->objectName().startsWith(u"qt_") && ControlKey(w, &Root, seen) == Key)
      return w;
  return nullptr;
}

// The key of the control W below Root.
inline QString KeyOfControl(const QWidget &Root, const QWidget *W) {
  QMap<QString, int> seen;
  for (QWidget *w : Root.findChildren<QWidget *>()) {
    if (w->objectName().startsWith(u"qt_"))
      continue;
    const QString key = ControlKey(w, &Root, seen);
    if (w == W)
      return key;
  }
  return QString();
}

// "key: before -> after" for every key whose value differs, or that one side lacks.
inline QStringList Differences(const QMap<QString, QString> &Before,
                               const QMap<QString, QString> &After) {
  QStringList out;
  QStringList keys = Before.keys() + After.keys();
  keys.removeDuplicates();
  keys.sort();
  for (const QString &k : keys)
    if (Before.value(k, u"<none>"_qs) != After.value(k, u"<none>"_qs))
      out << QStringLiteral("%1: \"%2\" -> \"%3\"")
                 .arg(k, Before.value(k, u"<none>"_qs), After.value(k, u"<none>"_qs));
  return out;
}

} // namespace sap10values
