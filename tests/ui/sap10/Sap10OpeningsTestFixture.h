#pragma once
// Set-up shared by the opening tests: throw-away folders and settings, recorded prompts, a
// project to mark changed, element type names, and a complete SAP 10 dwelling with two opening
// types and four openings in two walls.

#include "../../sapmodel/Sap10ValidDwelling.h"
#include "../uvalue/UvalueDialogTestHelpers.h"
#include "Sap_VarLookups.h"
#include "ScopedSeam.h"
#include "uPromptService.h"
#include "uSapModelSeams.h"
#include "uUvalueAndSAPProject.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <memory>

namespace sap10openings {

class OpeningsTest : public uidlgtest::DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    SetPromptService(&Prompts);
    FProject = std::make_unique<TUvalueAndSAPProject>();
    FPreviousProject = std::exchange(CurrentProject, FProject.get());
    Valid = std::make_unique<TValidSap10Dwelling>();
    // the fixture's wall holds a window and a door; a second wall takes two more windows
    Wall = Valid->Element("wall");
    Wall2 = Valid->AddElement("wall 2", id_ExposedWall, "Walls (2)", 0.28, 40);
    Wall2->Description = QStringLiteral("Rear extension");
    Window = Valid->OpeningType(0);
    Door = Valid->OpeningType(1);
    Window->SetDescription(QStringLiteral("Double glazed PVC-u"));
    AddOpening(Wall2, Window, 1.5, id_Back, QStringLiteral("Kitchen"));
    AddOpening(Wall2, Window, 0.8, id_Left, QString());
    FProject->SetDirty(false);
  }
  void TearDown() override {
    Valid.reset();
    CurrentProject = FPreviousProject;
    FProject.reset();
    SetPromptService(nullptr);
    DialogTest::TearDown();
  }

  // Files the opening as the opening dialog does: under its glazing's full name.
  static TGlassElementSap10 *AddOpening(TElement *Element, TSAP10_OpeningType *Type, double Area,
                                        NewBuildingOrientations Face, const QString &Description) {
    auto *o = new TGlassElementSap10(Type->Name(), Type, Area, Face, Description, 0, 0, 0, 2, 0, 0);
    Element->GlassCollection->AddObject(Type->SAP10_GlazingTypeObject()->FullName(), o);
    return o;
  }
  static int PositionOf(const TElement *Element, const TGlassElementSap10 *Opening) {
    for (int i = 0; i < Element->GlassCollection->Count(); ++i)
      if (Element->GlassCollection->Objects(i) == Opening)
        return i;
    return -1;
  }
  static int ElementPosition(const TSAP_10_Dwelling &D, const TElement *Element) {
    const TElementCollection *c = D.GetElementCollection();
    for (int i = 0; i < c->Count(); ++i)
      if (c->Objects(i) == Element)
        return i;
    return -1;
  }
  bool ProjectChanged() const { return FProject->Dirty(); }
  TSAP_10_Dwelling &D() { return Valid->D(); }

  // Takes a picture of the widget at 1280 x 800 for a person to look at.
  static void Screenshot(QWidget &W, const QString &Name) {
    W.resize(1280, 800);
    W.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(W.grab().save(vuvtest::ScreenshotDir() + "/" + Name + ".png"));
  }

  TRecordingPromptService Prompts;
  std::unique_ptr<TValidSap10Dwelling> Valid;
  TElement *Wall = nullptr;
  TElement *Wall2 = nullptr;
  TSAP10_OpeningType *Window = nullptr;
  TSAP10_OpeningType *Door = nullptr;

private:
  std::unique_ptr<TUvalueAndSAPProject> FProject;
  TUvalueAndSAPProject *FPreviousProject = nullptr;
};

} // namespace sap10openings
