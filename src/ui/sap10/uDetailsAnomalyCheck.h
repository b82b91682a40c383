#pragma once
// The anomaly check of the details dialogs: validate the dwelling, then show the findings of
// the dialog's own section in the anomalies list beside the dialog, or hide the list.

#include "ufrmSap10AnomaliesList.h"

class QWidget;
class TAnomaliesSingle;
class TSAP_10_Dwelling;

// Dwelling null: the validation singleton's own dwelling; with none at all nothing is
// validated and the list is hidden.
void CheckSectionAnomalies(TAnomaliesSingle &Anomalies, TSAP_10_Dwelling *Dwelling,
                           TAnomalySectionType Section, TAnomaliesListFilter Filter,
                           QWidget *Caller);
// Hides the list and gives it back from Caller.
void HideAnomaliesList(QWidget *Caller);
