#pragma once
// Geometry checks of laid-out windows for the GUI tests: the visible controls (labels, buttons,
// edits, lists) of a window, any two of them that overlap or any one squeezed below the height
// its text needs, and where each one sits, to prove that nothing moves when a choice changes.

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QMap>
#include <QRect>
#include <QStringList>
#include <QWidget>

namespace layoutcheck {

inline QString NameOf(const QWidget *W) {
  QString text;
  if (const auto *l = qobject_cast<const QLabel *>(W))
    text = l->text();
  else if (const auto *b = qobject_cast<const QAbstractButton *>(W))
    text = b->text();
  const QString name = W->objectName().isEmpty() ? QString::fromLatin1(W->metaObject()->className())
                                                 : W->objectName();
  return text.isEmpty() ? name : QStringLiteral("%1 \"%2\"").arg(name, text);
}

// The controls of Root that the user sees: every visible label, button, edit, spin box and
// combo box inside it, at any depth. Group boxes are containers, not controls.
inline QList<QWidget *> VisibleControls(QWidget *Root) {
  QList<QWidget *> out;
  for (QWidget *w : Root->findChildren<QWidget *>()) {
    if (!w->isVisibleTo(Root) || w->isWindow())
      continue;
    const bool control = qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w) ||
                         qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w) ||
                         qobject_cast<QComboBox *>(w);
    // The line edit inside a spin box or an editable combo box is part of it.
    if (control && !qobject_cast<QAbstractSpinBox *>(w->parentWidget()) &&
        !qobject_cast<QComboBox *>(w->parentWidget()))
      out << w;
  }
  return out;
}

inline QRect RectIn(QWidget *Root, QWidget *W) {
  return QRect(W->mapTo(Root, QPoint(0, 0)), W->size());
}

// "a / b" for every two visible controls whose rectangles share pixels.
inline QStringList Overlaps(QWidget *Root) {
  const QList<QWidget *> controls = VisibleControls(Root);
  QStringList out;
  for (qsizetype i = 0; i < controls.size(); ++i)
    for (qsizetype j = i + 1; j < controls.size(); ++j)
      if (RectIn(Root, controls[i]).intersects(RectIn(Root, controls[j])))
        out << NameOf(controls[i]) + " / " + NameOf(controls[j]);
  return out;
}

// Every visible control, and every visible group box, lower than the height it needs.
inline QStringList Squeezed(QWidget *Root) {
  QStringList out;
  for (QWidget *w : VisibleControls(Root))
    if (w->height() < w->minimumSizeHint().height())
      out << QStringLiteral("%1 %2 < %3")
                 .arg(NameOf(w))
                 .arg(w->height())
                 .arg(w->minimumSizeHint().height());
  for (QGroupBox *g : Root->findChildren<QGroupBox *>())
    if (g->isVisibleTo(Root) && g->height() < g->minimumSizeHint().height())
      out << QStringLiteral("group \"%1\" %2 < %3")
                 .arg(g->title())
                 .arg(g->height())
                 .arg(g->minimumSizeHint().height());
  return out;
}

// Where each visible control sits in Root.
inline QMap<QWidget *, QRect> Places(QWidget *Root) {
  QMap<QWidget *, QRect> out;
  for (QWidget *w : VisibleControls(Root))
    out.insert(w, RectIn(Root, w));
  return out;
}

// The controls visible both times that sit elsewhere the second time.
inline QStringList Moved(const QMap<QWidget *, QRect> &Before,
                         const QMap<QWidget *, QRect> &After) {
  QStringList out;
  for (auto it = Before.begin(); it != Before.end(); ++it)
    if (After.contains(it.key()) && After.value(it.key()) != it.value())
      out << NameOf(it.key());
  return out;
}

} // namespace layoutcheck
