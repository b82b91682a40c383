/*
 * Opens the three result windows of a U-value card for a given construction. Each Show routine
 * creates its window if none exists, hands it the construction and brings it up. The windows are
 * held through QPointer, which turns null when an owner destroys one, so the next call makes a new
 * one. They receive only the construction's address, so the construction must live as long as a
 * window may use it.
 */
#include "uCardResultWindows.h"

#include "uIniFile.h"
#include "uQelFilenames.h"
#include "uQelSingle.h"
#include "uzCondensationGraphWindow.h"
#include "uzISOCondensationForm.h"
#include "uzResultsTableForm.h"

#include <QCheckBox>
#include <QWidget>

TCardResultWindows::TCardResultWindows(QWidget *Card) : FCard(Card) {}

TzResultsTableForm *TCardResultWindows::ResultsTableForm() const {
  return FResultsTable;
}

TzISOCondensationForm *TCardResultWindows::ISOCondensationForm() const {
  return FISOTable;
}

TzCondensationGraphWindow *TCardResultWindows::CondensationGraphWindow() const {
  return FGraph;
}

void TCardResultWindows::ShowResultsTable(TConstruction &Construction) {
  if (!FResultsTable)
    FResultsTable = new TzResultsTableForm(FCard);
  TzResultsTableForm &form = *FResultsTable;
  // Has to be read before show(), after which the window would count as visible in any case.
  const bool wasVisible = form.isVisible();
  form.Construction = &Construction;
  form.show();
  // A window already on the screen gets no new showing, yet must not keep the figures of the
  // construction it showed before.
  if (wasVisible)
    form.UpdateGrid();
  form.raise();
  form.activateWindow();
  // setChecked sends no clicked signal, so the handler is called directly to apply the setting.
  form.AlwaysOnTopCB->setChecked(QelSettings().ResultsAlwaysOnTop);
  form.AlwaysOnTopCBClick();
  const TMemIniFile ini(TQelFilenames::IniFileName());
  const int top = ini.ReadInteger(QStringLiteral("SAP_2"), QStringLiteral("ResultsFormTop"), 10);
  const int left = ini.ReadInteger(QStringLiteral("SAP_2"), QStringLiteral("ResultsFormLeft"), 10);
  // move() takes x before y, hence left first. The stored position is applied at each call, even
  // to a window already open.
  form.move(left, top);
}

void TCardResultWindows::ShowISO13788Table(TConstruction &Construction) {
  if (!FISOTable)
    FISOTable = new TzISOCondensationForm(FCard);
  FISOTable->Construction = &Construction;
  FISOTable->exec();
}

void TCardResultWindows::ShowDewPointGraph(TConstruction &Construction, bool CondensationRisk) {
  if (!FGraph) {
    // A card without a parent owns the graph window itself.
    QWidget *owner = FCard && FCard->parentWidget() ? FCard->parentWidget() : FCard.data();
    FGraph = new TzCondensationGraphWindow(owner);
  }
  TzCondensationGraphWindow &graph = *FGraph;
  graph.Construction = &Construction;
  graph.SetCondensationRiskCBChecked(CondensationRisk);
  graph.show();
  // A window already on the screen draws the construction now given at its next paint.
  graph.SkPaintBox1->update();
  graph.raise();
  graph.activateWindow();
  graph.AlwaysOnTopCB->setChecked(QelSettings().GraphAlwaysOnTop);
  graph.AlwaysOnTopCBClick();
}
