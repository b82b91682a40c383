/*
 * Validates a dwelling through the shared anomalies singleton and shows or hides the anomalies
 * list for one section. The singleton's own dwelling is swapped out for the run and put back
 * before the findings are counted.
 */
#include "uDetailsAnomalyCheck.h"

#include "uAnomaliesSingle.h"

#include <QListWidget>

void CheckSectionAnomalies(TAnomaliesSingle &Anomalies, TSAP_10_Dwelling *Dwelling,
                           TAnomalySectionType Section, TAnomaliesListFilter Filter,
                           QWidget *Caller) {
  TSAP_10_Dwelling *previous = Anomalies.SAP_10_Dwelling();
  TSAP_10_Dwelling *target = Dwelling ? Dwelling : previous;
  if (!target) {
    HideAnomaliesList(Caller);
    return;
  }
  // Validate works on the singleton's dwelling: point it at ours for the run only.
  Anomalies.SetSAP_10_Dwelling(target);
  try {
    Anomalies.Validate();
  } catch (...) {
    // The earlier dwelling must come back on failure too, or the singleton would keep pointing at
    // the caller's.
    Anomalies.SetSAP_10_Dwelling(previous);
    throw;
  }
  Anomalies.SetSAP_10_Dwelling(previous);
  if (Anomalies.GetSectionCount(Section) <= 0) {
    HideAnomaliesList(Caller);
    return;
  }
  TAnomaliesListForm *list = AnomaliesListForm();
  list->UpdateList(Filter, Caller);
  // The section can have findings while the filter leaves no line to show, so the count is taken
  // from the filled list box.
  if (list->AnomsLB->count() == 0)
    return;
  list->show();
  list->UpdateList(Filter, Caller);
}

void HideAnomaliesList(QWidget *Caller) {
  if (TAnomaliesListForm *list = ExistingAnomaliesListForm()) {
    list->DetachFrom(Caller);
    list->hide();
  }
}
