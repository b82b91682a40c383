#pragma once
// The line routines of the detailed U-value calculation, shared by its parts. Every line and
// advance is charged to the line budget of the page in the counting run exactly as on a real
// page, so both runs end their pages at the same parts and paths.

#include <QString>

class TConstruction;

// The state of the section for the page being laid out.
struct TCalcPageState {
  double Budget = 0;       // lines left on this page
  double LinesPerPage = 0; // lines a fresh page holds below the header
  int Part = 0;
  int PathIndex = 0;
  int Direction = 0; // heat-flow direction
  double LabelX = 0;
  double ValueX = 0;
  double FormulaX = 0; // label column + "  "
};

TCalcPageState &CalcPage();

void AdvanceCalcLines(double N);
// Label at the label column and Text at the value column (drawn only on a real page); one
// line.
void PrintCalcLine(const QString &Label, const QString &Text, bool UnderlineText = false);
// Bold text at the label column, then a blank line.
void PrintCalcHeading(const QString &Text);
// Letter at X followed by its 5 pt subscript half a line lower; X moves past both.
void PrintWithSubscript(double &X, const QString &Letter, const QString &Subscript);
double SubscriptWidth(const QString &Letter, const QString &Subscript);

// A formula line of texts and subscripted letters from a start x, continued on the next line
// at the start x when a piece would cross the right margin.
class TCalcFormula {
public:
  explicit TCalcFormula(double StartX);
  TCalcFormula &Text(const QString &Piece);
  TCalcFormula &Sub(const QString &Letter, const QString &Subscript);
  // Goes on to the next line now unless Width more still fits on this one, so that a group of
  // pieces stays together.
  TCalcFormula &Keep(double Width);
  // Ends the line: the pen moves down N lines.
  void End(double N = 1);

private:
  void Fit(double Width);
  double FStartX;
  double FX;
};

// The last step of the section: the total resistance, the floor's ground terms, the corrections and
// the U-value.
void PrintTotalResistanceAndUvalue(TConstruction &Construction, int HeatFlowType);
