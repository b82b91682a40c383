#pragma once
// A SAP 2009/2012 dwelling filled from an IES export: the XML export (".qel" in any case) or
// the text export in the "apache" folder beside the chosen file (rooms and surfaces in
// ".DER", constructions in ".DFA", Windows-1252). The rooms of one room group become the
// dwelling's elements and openings, its storeys, living area, party flags and orientation.
//
// The export is read and checked whole before the dwelling is touched. A DER below version 3
// or a DFA below 10.1 shows the version message and imports nothing (result -2); any other
// unreadable export raises EIESImport naming the file.

#include "uBuilding.h"
#include "uBuildingSap2009.h"
#include "uIESRecords.h"
#include "uLoadIES.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

inline constexpr int IESRefusedVersion = -2;

// The glazing codes of the text export.
GlassElementTypesNew IESTextGlazingType(int PaneCode, const QString &Gas);
NewSAPWindowFrames IESTextFrame(int FrameCode);
GlassSpaces IESTextGap(double GapMm);

class TLoadIESV99 {
public:
  explicit TLoadIESV99(TSAP_V99_Dwelling *aDwelling) : FDwelling(aDwelling) {}
  TLoadIESV99(const TLoadIESV99 &) = delete;
  TLoadIESV99 &operator=(const TLoadIESV99 &) = delete;
  ~TLoadIESV99();

  // 0, or IESRefusedVersion for a text export of a refused version.
  int loadIESMITorXMLFile(const QString &FileToLoad, const QString &RoomGroup, bool RefreshData);
  int zloadIESXMLFile(const QString &FileToLoad, const QString &RoomGroup, bool RefreshData);
  int zloadIESMITFile(const QString &FileToLoad, const QString &RoomGroup, bool RefreshData);

private:
  struct TConstruction {
    QString Description;
    double Uvalue = 0;
    GlassElementTypesNew Glazing = id_NewzUndefinedGlassElementType;
    NewSAPWindowFrames Frame = id_UndefinedWindowFrame;
    GlassSpaces Gap = id_UndefinedGlasSpace;
    QString GapDescription;
  };
  // One surface, whichever form it came from.
  struct TSurface {
    TIESSurfaceFacts Facts;
    QString ConstructionID;
    double Area = 0;
    QString Adjacency;
    double Azimuth = 0; // as read: radians (XML) or degrees (text)
    double Slope = 0;
    QString RoomID;
    QString RoomName;
  };
  void AddSurface(const TSurface &S, const TConstruction &C, double HeatCap, bool SetHeatCap);
  // Applies what was read: the dwelling changes only here.
  void Finish(bool RefreshData, bool HasOrientation, double OrientAngle, double LivingArea,
              const std::vector<TIESStoreyRoom> &Storeys,
              const std::function<const int *(const QString &)> &StoreyOfRoom);

  TSAP_V99_Dwelling *FDwelling; // not owned
  std::vector<std::unique_ptr<TElement>> FPendingElements;
  std::vector<TIESOpeningToPlace> FOpenings;
};
