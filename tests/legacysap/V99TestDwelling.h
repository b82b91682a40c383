#pragma once
// Small dwellings for the SAP 2009/2012 engine's tests: elements and openings added by hand,
// and the services a test registers for the run (restored when the fixture ends).

#include "OlderGlassElements.h"
#include "SapTextHelpers.h"
#include "uBuilding.h"
#include "uV99CalcContext.h"

#include <cmath>
#include <memory>

inline TElement *AddElement(TSAP_V99_Dwelling &d, ElementTypes Type, double Uvalue, double Area,
                            double HeatCap = 0, bool CurtainWall = false,
                            const QString &UvalueFileName = QString()) {
  auto *e = new TElement(Type, Uvalue, Area, 0, 0, "E", 0, UvalueFileName, 0, 0, -1, false,
                         CurtainWall, "", HeatCap, 0, 0, "", "");
  d.GetElementCollection()->AddObject(GetElementTypeLetter(e->ElementType, e->GUID), e);
  return e;
}

inline TGlassElementV98 *AddOpening(TElement &e, WindowRooflightDoorElements Kind,
                                    GlassElementTypesNew Glazing, double Uvalue, double Area) {
  auto *g = new TGlassElementV98(Glazing, Uvalue, Area, 1.0, id_Front, id_PVCU, id_16mm, "W", "", 0,
                                 0, 0, 0, 2, id_Table6e_SourceOfGlassUvalue, Kind, 0, 0, 0, 0, 0, 0,
                                 false, 0, 30);
  e.GlassCollection->AddObject(GetOpeningTypeLetter(Glazing, Kind), g);
  return g;
}

// Registers services for one test and puts the previous ones back afterwards.
class TV99ServicesScope {
public:
  TV99ServicesScope() : FSaved(V99CalcServices()) {}
  ~TV99ServicesScope() { V99CalcServices() = FSaved; }
  TV99CalcServices &operator*() { return V99CalcServices(); }
  TV99CalcServices *operator->() { return &V99CalcServices(); }

private:
  TV99CalcServices FSaved;
};

// In-use factors of 1 on every fan power and heat recovery.
inline void RegisterUnitInUseFactors(TV99CalcServices &s) {
  s.MVInUseFactorSFP = [](int, int, bool, bool, int, bool) { return 1.0; };
  s.MVInUseFactorHR = [](int, int, bool, int, bool) { return 1.0; };
}
