#pragma once
// "Missing data & anomalies": the small floating window that lists the findings of the SAP 10
// validation, grouped by section, beside the dialog in which they are fixed. Double-clicking a
// finding sends TAnomalyClickedMessage; the open dialog turns to the finding's page.
//
// One window serves the whole program (AnomaliesListForm()). A modal dialog that shows it
// beside itself becomes its parent for as long as it shows it, so the list stays usable while
// the dialog is modal; the dialog gives it back with DetachFrom before it goes.
//
// Rows never keep a pointer into the findings: each finding row keeps its section and its
// position there, and a double-click looks the finding up again, so a validation run in
// between can never hand out a freed finding.

#include "uMessages.h"

#include <QPointer>
#include <QWidget>

class QListWidget;
class TAnomaliesSingle;

enum TAnomaliesListFilter { altAll, altProjectInf, altEdit, altAssessment };

// True when findings of the section are listed under the filter.
bool AnomalySectionPassesFilter(TAnomalySectionType Section, TAnomaliesListFilter Filter);

class TAnomaliesListForm : public QWidget {
  Q_OBJECT
public:
  explicit TAnomaliesListForm(QWidget *parent = nullptr);
  ~TAnomaliesListForm() override;

  // Rebuilds the list; hides the window when nothing is listed. It is placed beside Caller
  // (PlaceBeside) as it comes up and on every rebuild after, unless the user has moved it since:
  // a rebuild after Apply does not take a window from where the user has put it.
  void UpdateList(TAnomaliesListFilter ListFilter, QWidget *Caller);
  // Just left of Caller, top to top, when that is on Caller's screen; else just right of it;
  // else over its right-hand edge, inside the screen.
  void PlaceBeside(QWidget *Caller);
  void AddSectionToList(TAnomalySectionType Section);
  // Hides the window and gives it back from Caller when Caller holds it.
  void DetachFrom(QWidget *Caller);

  // Sends the clicked finding of the current row; section rows send nothing.
  void AnomsLBDblClick();

  QListWidget *AnomsLB = nullptr;

protected:
  void showEvent(QShowEvent *event) override;

private:
  TAnomaliesSingle *FAnomaliesSingle = nullptr; // counted reference, taken when first shown
  void MoveFrameTo(int X, int Y);

  QPointer<QWidget> FPlacedBeside; // the caller window it was last placed beside
  QPoint FPlacedAt;                // where it was placed; another position is the user's
};

// The program's one list window, made on first use; FreeAnomaliesListForm destroys it (the main
// window at its end, tests after each case).
TAnomaliesListForm *AnomaliesListForm();
// The window when it exists; never makes one.
TAnomaliesListForm *ExistingAnomaliesListForm();
void FreeAnomaliesListForm();
