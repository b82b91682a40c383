#pragma once
// The small dialogs of the layer editor that live for the rest of the run once created (the
// airspace calculator, the bridge-details and the fastener-correction dialogs). Each is made
// on first use without an owner and freed before the application object goes.

#include <QCoreApplication>
#include <QPointer>

template <class T> T &SharedUvalueDialog() {
  static QPointer<T> instance;
  if (!instance) {
    instance = new T(nullptr);
    qAddPostRoutine([] { delete instance.data(); });
  }
  return *instance;
}
