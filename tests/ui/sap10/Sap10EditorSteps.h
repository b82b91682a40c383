#pragma once
// Driving the SAP 10 editor as a user does, for the tests that enter a dwelling through its
// pages and item dialogs: steps that set a control by its key ("Page/Key" as the pictures of
// Sap10WidgetValues.h name it) or by the page's member, and the picture of everything the editor
// shows of a dwelling, its item dialogs included.

#include "../uvalue/UvalueDialogTestHelpers.h"
#include "Sap10WidgetValues.h"
#include "uBuilding.h"
#include "uEditElementSAP10Dlg.h"
#include "uEditGlassElementSAP10Dlg.h"
#include "uSAP_10_EditWorksheetValuesDlg.h"
#include "uSap10OpeningTypesPage.h"
#include "uSap10OpeningsPage.h"
#include "uSap10WallsRoofsFloorsPage.h"
#include "ufrmEditOpeningTypesSAP10.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace sap10steps {

using uidlgtest::WhenModal;

using TAct = std::function<void(TSAP_10_EditWorksheetValuesDlg &)>;

// One change made through a widget; Key names the control whose shown value must differ from
// the one before (empty for a change made through a dialog, which the rest of the picture
// proves).
struct TStep {
  QString Key;
  TAct Act;
};

inline TSap10EditorPage *PageNamed(TSAP_10_EditWorksheetValuesDlg &Dlg, const QString &Name) {
  for (int i = 0; i < TSAP_10_EditWorksheetValuesDlg::PageCount; ++i)
    if (Dlg.Page(i)->objectName() == Name)
      return Dlg.Page(i);
  return nullptr;
}

// Sets the control as a user does: types into an edit, clicks a box or radio button when its
// state is not yet the one asked, chooses a list item by its text ("#n" by its index), sets a
// spin box.
inline void Apply(QWidget *W, const QString &Value) {
  ASSERT_TRUE(W->isVisibleTo(W->window()) || W->window()->isHidden())
      << "hidden: " << qPrintable(W->objectName());
  ASSERT_TRUE(W->isEnabled()) << "disabled: " << qPrintable(W->objectName());
  if (auto *s = qobject_cast<QSpinBox *>(W)) {
    s->setValue(Value.toInt());
  } else if (auto *e = qobject_cast<QLineEdit *>(W)) {
    ASSERT_FALSE(e->isReadOnly());
    e->setFocus();
    e->selectAll();
    e->del();
    QTest::keyClicks(e, Value);
    emit e->editingFinished();
  } else if (auto *b = qobject_cast<QAbstractButton *>(W)) {
    if (!b->isCheckable() || b->isChecked() != (Value == u"checked"))
      b->click();
  } else if (auto *c = qobject_cast<QComboBox *>(W)) {
    const int i =
        Value.startsWith(u'#') ? Value.mid(1).toInt() : c->findText(Value, Qt::MatchExactly);
    if (i < 0 && c->isEditable()) {
      c->setEditText(Value);
      return;
    }
    ASSERT_GE(i, 0) << qPrintable(Value) << " not in " << qPrintable(c->objectName());
    c->setCurrentIndex(i);
    emit c->activated(i);
  } else {
    FAIL() << "no way to set " << W->metaObject()->className();
  }
}

// A control of a page by its key ("Page/Key" as the pictures name it).
inline TStep K(const char *Key, const char *Value) {
  const QString key = QString::fromUtf8(Key), value = QString::fromUtf8(Value);
  return {key, [key, value](TSAP_10_EditWorksheetValuesDlg &Dlg) {
            const QString page = key.section(u'/', 0, 0);
            TSap10EditorPage *p = PageNamed(Dlg, page);
            ASSERT_NE(p, nullptr) << qPrintable(page);
            Dlg.SetPageIndex(Dlg.TabbedNotebook->indexOf(p));
            QWidget *w = sap10values::Control(*p, key.section(u'/', 1));
            ASSERT_NE(w, nullptr) << "no control " << qPrintable(key);
            Apply(w, value);
          }};
}

// A control of a page by its member.
template <class P, class W> TStep M(W *P::*Member, const char *Value) {
  const QString value = QString::fromUtf8(Value);
  return {QString(), [Member, value](TSAP_10_EditWorksheetValuesDlg &Dlg) {
            for (int i = 0; i < TSAP_10_EditWorksheetValuesDlg::PageCount; ++i)
              if (auto *p = qobject_cast<P *>(Dlg.Page(i))) {
                Dlg.SetPageIndex(i);
                Apply(p->*Member, value);
                return;
              }
            FAIL() << "no such page";
          }};
}

// Anything else: a dialog answered, a list row chosen.
inline TStep Do(TAct Act) {
  return {QString(), std::move(Act)};
}

template <class P> P &PageOf(TSAP_10_EditWorksheetValuesDlg &Dlg) {
  for (int i = 0; i < TSAP_10_EditWorksheetValuesDlg::PageCount; ++i)
    if (auto *p = qobject_cast<P *>(Dlg.Page(i))) {
      Dlg.SetPageIndex(i);
      return *p;
    }
  throw std::logic_error("no such page");
}

inline void Type(QLineEdit *E, const QString &Text) {
  E->selectAll();
  E->del();
  QTest::keyClicks(E, Text);
}

inline void Choose(QComboBox *C, const QString &Text) {
  const int i = C->findText(Text, Qt::MatchExactly);
  ASSERT_GE(i, 0) << qPrintable(Text) << " not in " << qPrintable(C->objectName());
  C->setCurrentIndex(i);
  emit C->activated(i);
}

// Everything the editor shows of the dwelling, the item dialogs of its elements, opening
// types and openings included; closed with Cancel.
inline QMap<QString, QString> EditorValues(TSAP_10_Dwelling &D) {
  TSAP_10_EditWorksheetValuesDlg dlg(nullptr, D);
  dlg.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&dlg));
  QCoreApplication::processEvents();
  QMap<QString, QString> v;
  const auto add = [&v](const QString &Prefix, const QWidget &Root) {
    const QMap<QString, QString> values = sap10values::Values(Root);
    for (auto it = values.begin(); it != values.end(); ++it)
      v.insert(Prefix + u'/' + it.key(), it.value());
  };
  for (int i = 0; i < TSAP_10_EditWorksheetValuesDlg::PageCount; ++i)
    add(dlg.Page(i)->objectName(), *dlg.Page(i));

  auto &walls = PageOf<TSap10WallsRoofsFloorsPage>(dlg);
  for (int e = 0; e < D.GetElementCollection()->Count(); ++e) {
    walls.RoofWallFloorSG->selectRow(e + 2);
    WhenModal<TEditOpaqueElementDlg>(
        [&](TEditOpaqueElementDlg &d) { add(QStringLiteral("Element %1").arg(e), d); },
        QDialog::Rejected);
    walls.EditElementBT->click();
  }
  auto &types = PageOf<TSap10OpeningTypesPage>(dlg);
  for (int c = 0; c < types.OpeningTypesModel->rowCount(); ++c) {
    const QModelIndex category = types.OpeningTypesModel->index(c, 0);
    for (int r = 0; r < types.OpeningTypesModel->rowCount(category); ++r) {
      types.vtOpeningTypes->setCurrentIndex(types.OpeningTypesModel->index(r, 0, category));
      types.vtOpeningTypesClick();
      WhenModal<TfrmEditOpeningTypesSAP10>(
          [&](TfrmEditOpeningTypesSAP10 &d) {
            add(QStringLiteral("Opening type %1.%2").arg(c).arg(r), d);
          },
          QDialog::Rejected);
      types.EditOpeningTypeBTN->click();
    }
  }
  auto &openings = PageOf<TSap10OpeningsPage>(dlg);
  for (int e = 0; e < openings.OpeningsModel->rowCount(); ++e) {
    const QModelIndex element = openings.OpeningsModel->index(e, 0);
    for (int o = 0; o < openings.OpeningsModel->rowCount(element); ++o) {
      openings.vtOpenings->setCurrentIndex(openings.OpeningsModel->index(o, 0, element));
      openings.vtOpeningsClick();
      WhenModal<TEditGlassElementSAP10Dlg>(
          [&](TEditGlassElementSAP10Dlg &d) {
            add(QStringLiteral("Opening %1.%2").arg(e).arg(o), d);
          },
          QDialog::Rejected);
      openings.EditGlassElementBT->click();
    }
  }
  dlg.reject();
  return v;
}

// What the editor showed and no longer shows after a reopen: a control hidden before and after
// shows nothing the user entered.
inline QStringList LostOnReopen(const QMap<QString, QString> &Entered,
                                const QMap<QString, QString> &Reopened) {
  QStringList lost;
  for (const QString &d : sap10values::Differences(Entered, Reopened))
    if (!(d.contains(u"(hidden)\" ->") && d.endsWith(u"(hidden)\"")))
      lost << d;
  return lost;
}

} // namespace sap10steps
