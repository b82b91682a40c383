#pragma once
// One heat-flow path of the upper limit of the combined method.

#include <QString>

class THeatPathObject {
public:
  THeatPathObject(double NewFraction, double NewResistance, const QString &NewPathDescription,
                  int NewNumberOfPaths)
      : Fraction(NewFraction), Resistance(NewResistance), PathDescription(NewPathDescription),
        NumberOfPaths(NewNumberOfPaths) {}

  double Fraction = 0;   // area fraction
  double Resistance = 0; // [m2K/W] bridged-layer resistances without the unbridged part
  QString PathDescription;
  int NumberOfPaths = 0;
};
