#pragma once
// A project reads its SAP 10 dwellings with the application's tables; for the life of this
// scope they are the fixture's, and the project's XML hooks are cleared at its end.

#include "EpcFixtureDwellings.h"
#include "uSingle.h"
#include "uUvalueAndSAPProject.h"

class TEpcFixtureProjectTables {
public:
  explicit TEpcFixtureProjectTables(TEpcFixture &F) : FHooks(F) {}

private:
  // Declared first so that it is undone last, after the singleton has freed its tables.
  struct THooks {
    explicit THooks(TEpcFixture &F) {
      TQelSingle::TSubsystemHooks tables;
      tables.NewFuelList = [&F] { return &F.Fuels; };
      tables.FreeFuelList = [](TSap10FuelList *) {};
      tables.NewHeatingObjects = [&F] { return F.Heating.get(); };
      tables.FreeHeatingObjects = [](TSAP10HeatingObjects *) {};
      TQelSingle::SetSubsystemHooks(tables);
    }
    ~THooks() {
      SetSAP10ProjectXmlHooks({});
      TQelSingle::SetSubsystemHooks({});
    }
  } FHooks;
  TSingletonRef<TQelSingle> FQel;
};
