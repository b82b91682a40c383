#pragma once
// Small helpers and the numbered inputs shared by the two source files of the primary heating
// page; not for use elsewhere.

#include "uDelphiFormat.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVariant>
#include <initializer_list>

namespace sap10primary {

inline constexpr const char *HeatPumpTable = "$362,465";
inline constexpr const char *ControllerTable = "$371,473";

// Water heating only: a heat pump of this service provision heats no space.
inline constexpr int WaterHeatingOnlyProvision = 4;

template <class T> inline T *ItemObject(const QComboBox *Combo, int Index) {
  if (Index < 0 || Index >= Combo->count())
    return nullptr;
  return static_cast<T *>(Combo->itemData(Index).value<void *>());
}

template <class T> inline void AddItem(QComboBox *Combo, const QString &Text, T *Object) {
  Combo->addItem(Text, QVariant::fromValue(static_cast<void *>(Object)));
}

inline bool Shown(const QWidget *W) {
  return !W->isHidden();
}

// Radios of one group all unchecked (an exclusive group keeps one checked otherwise).
inline void UncheckAll(std::initializer_list<QRadioButton *> Radios) {
  for (QRadioButton *r : Radios) {
    r->setAutoExclusive(false);
    r->setChecked(false);
    r->setAutoExclusive(true);
  }
}

// Lenient real reading whose parse error keeps the value.
inline void ReadRealInto(const QLineEdit *Edit, double &Value) {
  double v = 0;
  if (TryStrToFloat(Edit->text().trimmed(), v))
    Value = v;
}

} // namespace sap10primary
