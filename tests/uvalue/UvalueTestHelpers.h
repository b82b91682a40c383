#pragma once
// Small builders shared by the U-value model tests.

#include "TestSupport.h"
#include "uConstruction.h"
#include "uQelSingle.h"
#include "uUvalueSingle.h"

#include <gtest/gtest.h>
#include <ostream>

namespace uvtest {

inline TLayerParams Params(const QString &name, LayerTypes type, double mm, double lambda,
                           double resistance = 0) {
  TLayerParams p;
  p.NewName = name;
  p.NewLayerType = type;
  p.NewThickness = mm;
  p.Newlambda = lambda;
  p.NewResistance = resistance;
  return p;
}

// A layer with a fixed resistance (thickness 0, so nothing is derived).
inline TLayerParams Fixed(const QString &name, LayerTypes type, double resistance) {
  return Params(name, type, 0, 0, resistance);
}

// Inserts copies of the layers just before the inside surface, in order.
inline void AddInner(TConstruction &c, std::initializer_list<TLayerParams> layers) {
  for (const TLayerParams &p : layers)
    c.AddLayer(c.LayerCount() - 1, false, new TLayer(p), true);
}

// Every test starts from the settings defaults and an empty clipboard and fastener list.
class UvalueTest : public ::testing::Test {
protected:
  void SetUp() override {
    QelSettings() = TQelSettings();
    SetLayerClipboard(nullptr);
    MechFastCorrList.clear();
  }
  void TearDown() override {
    QelSettings() = TQelSettings();
    SetLayerClipboard(nullptr);
    MechFastCorrList.clear();
  }
};

} // namespace uvtest
