// The water heating page's shower outlets: the grid and the working list behind it.

#include "SAP_10_Data.h"
#include "uDelphiFormat.h"
#include "uPromptService.h"
#include "uSap10WaterHeatingPage.h"
#include "uSap10WaterHeatingPageHelpers.h"

#include <QTableWidget>

using namespace sap10water;

// Keeps the page's own list of shower outlets and shows it in a grid whose row 0 holds the
// headings, so the outlet at index i sits in row i + 1. The buttons for new, edit and delete
// change the list and then call this method to rebuild the grid from it; SelectedShowerOutlet goes
// the other way, from row to outlet. Nothing here touches the dwelling, which gets the list in
// TransferFromControls.
void TSap10WaterHeatingPage::FillShowersGrid() {
  ShowersSG->clearContents();
  const int rows = int(FShowerOutlets.size()) + 1;
  ShowersSG->setRowCount(rows == 1 ? 2 : rows);
  auto set = [this](int Row, int Col, const QString &Text) {
    ShowersSG->setItem(Row, Col, new QTableWidgetItem(Text));
  };
  const char *const headings[] = {"Shower Type", "Flow Rate", "Power (Kw)", "Connected to WWHRS"};
  for (int c = 0; c < 4; ++c) {
    set(0, c, QString::fromLatin1(headings[c]));
    QTableWidgetItem *item = ShowersSG->item(0, c);
    item->setFlags(Qt::ItemIsEnabled);
    item->setBackground(palette().button());
  }
  if (FShowerOutlets.empty()) {
    for (int c = 0; c < 4; ++c)
      set(1, c, QString());
    return;
  }
  for (std::size_t i = 0; i < FShowerOutlets.size(); ++i) {
    const TSAP_10_ShowerOutlet &o = *FShowerOutlets[i];
    const int row = int(i) + 1;
    set(row, 0, ShowerOutletTypeName(o.ShowerType()));
    set(row, 1, Format("%d", o.FlowRate()));
    set(row, 2, Format("%d", o.Power()));
    set(row, 3, ConnectedToWWHRSName(o.ShowerWWHRS()));
  }
}

TSAP_10_ShowerOutlet *TSap10WaterHeatingPage::SelectedShowerOutlet() const {
  // With no current row this is -2, on the headings -1, and on the blank row of an empty list 0,
  // which is not below size 0; all three give null.
  const int i = ShowersSG->currentRow() - 1; // one heading row
  return i >= 0 && i < int(FShowerOutlets.size()) ? FShowerOutlets[std::size_t(i)].get() : nullptr;
}

void TSap10WaterHeatingPage::btnNewShowerClick() {
  if (!EditShower)
    return;
  // The new outlet joins the list only after OK; on Cancel the pointer frees it on return.
  auto outlet = std::make_unique<TSAP_10_ShowerOutlet>(sotNone, ctwNone, 0, 0);
  if (!EditShower(*outlet, true))
    return;
  FShowerOutlets.push_back(std::move(outlet));
  FillShowersGrid();
}

void TSap10WaterHeatingPage::btnEditShowerClick() {
  TSAP_10_ShowerOutlet *outlet = SelectedShowerOutlet();
  if (!outlet || !EditShower)
    return;
  // The dialog works on a copy, so Cancel leaves the outlet as it was.
  TSAP_10_ShowerOutlet edited = *outlet;
  if (!EditShower(edited, false))
    return;
  *outlet = edited;
  FillShowersGrid();
}

void TSap10WaterHeatingPage::btnDeleteShowerClick() {
  TSAP_10_ShowerOutlet *outlet = SelectedShowerOutlet();
  if (!outlet)
    return;
  if (PromptQuestion(Format("Are you sure you want tol delete Shower Outlet %s?",
                            ShowerOutletTypeName(outlet->ShowerType())),
                     pbYes | pbNo, pbNo) != pbYes)
    return;
  for (auto it = FShowerOutlets.begin(); it != FShowerOutlets.end(); ++it)
    if (it->get() == outlet) {
      // Erasing invalidates the iterator, so the loop must stop here; outlet dangles from now on.
      FShowerOutlets.erase(it);
      break;
    }
  FillShowersGrid();
}
