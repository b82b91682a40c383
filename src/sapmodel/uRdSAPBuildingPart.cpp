#include "uRdSAPBuildingPart.h"

#include "uDelphiFormat.h"

namespace {

// Wall thickness [mm] by age band A to I; the rows the program holds (1 stone as built,
// 3 solid brick as built). The other rows of the reduced-data procedure's table are not here.
constexpr int StoneAsBuilt[9] = {500, 500, 500, 500, 450, 420, 420, 420, 450};
constexpr int SolidBrickAsBuilt[9] = {220, 220, 220, 220, 240, 250, 270, 270, 300};

} // namespace

int TrdSAPBuildingPart::getmmWallThickness(Countries CountryToUse) const {
  if (WallThicknessMeasured)
    return mmWallThickness;
  int column = ConstructionAgeBand.unicode() - u'A' + 1;
  if (column < 1)
    throw std::out_of_range("Range check error");
  if (column > 9)
    column = 9;
  const bool asBuilt = WallInsulationType == 4;
  const bool scotland = CountryToUse == id_Scotland;

  int row = 0;
  int addition = 0;
  switch (WallConstruction) {
  case 1:
  case 2: // stone
    row = asBuilt ? 1 : 2;
    if (scotland)
      addition = column <= 2 ? 200 : 50;
    break;
  case 3: // solid brick
    row = asBuilt ? 3 : 4;
    break;
  case 4: // cob
    row = 5;
    addition = 50;
    break;
  case 5:
    row = asBuilt ? 6 : 7;
    break;
  case 9:
    row = asBuilt ? 8 : 9;
    break;
  case 8:
    row = asBuilt ? 10 : 11;
    break;
  default:
    break;
  }
  if (row == 1)
    return StoneAsBuilt[column - 1] + addition;
  if (row == 3)
    return SolidBrickAsBuilt[column - 1] + addition;
  throw ERdSAPWallThicknessError(
      Format("no wall-thickness row for wall construction %d, wall insulation type %d",
             WallConstruction, WallInsulationType)
          .toStdString());
}
