#pragma once
// The U-value card's results windows: the results table, the ISO 13788 condensation table and
// the condensation graph window. Each is created on first use and kept; the results table and
// the ISO table belong to the card, the graph window to the card's parent, so Qt frees them
// with their owners. The card's handlers call the three Show routines.

#include <QPointer>

class QWidget;
class TConstruction;
class TzCondensationGraphWindow;
class TzISOCondensationForm;
class TzResultsTableForm;

class TCardResultWindows {
public:
  explicit TCardResultWindows(QWidget *Card);

  // Shows the results table for the construction (not modal), filled afresh, with its
  // always-on-top box from ResultsAlwaysOnTop, at "SAP_2" ResultsFormTop / ResultsFormLeft.
  void ShowResultsTable(TConstruction &Construction);
  // Shows the ISO condensation table for the construction, modally.
  void ShowISO13788Table(TConstruction &Construction);
  // Shows the graph window for the construction (not modal), with its always-on-top box from
  // GraphAlwaysOnTop.
  void ShowDewPointGraph(TConstruction &Construction, bool CondensationRisk);

  // Null until first shown (and after their owner is gone).
  TzResultsTableForm *ResultsTableForm() const;
  TzISOCondensationForm *ISOCondensationForm() const;
  TzCondensationGraphWindow *CondensationGraphWindow() const;

private:
  QPointer<QWidget> FCard;
  QPointer<TzResultsTableForm> FResultsTable;
  QPointer<TzISOCondensationForm> FISOTable;
  QPointer<TzCondensationGraphWindow> FGraph;
};
