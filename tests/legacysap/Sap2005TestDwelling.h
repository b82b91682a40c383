#pragma once
// The fixture of the engine tests: the heating tables of the small dwelling filled, the engine
// registered, messages recorded.

#include "Sap2005SmallDwelling.h"
#include "uPromptService.h"

#include <gtest/gtest.h>

namespace sap2005test {

class Sap2005EngineTest : public ::testing::Test {
protected:
  void SetUp() override {
    FillHeatingTables();
    RegisterSap2005Engine({});
  }
  void TearDown() override {
    ClearHeatingTables();
    QuietMode = false;
  }
  TRecordingPromptService FPrompts;
  TScopedPromptService FPromptScope{&FPrompts};
};

} // namespace sap2005test
