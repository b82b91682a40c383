#include "frmQelBase.h"

#include "uUvalueSingle.h"

TfrmQelBase::TfrmQelBase(QWidget *parent)
    : QDialog(parent), FUvalueSingle(TSingleton::Create<TUvalueSingle>()) {}

TfrmQelBase::~TfrmQelBase() {
  // At the registry's final clean-up the singleton may already be gone.
  if (FUvalueSingle && TSingleton::FindInstance(typeid(TUvalueSingle)) == FUvalueSingle)
    FUvalueSingle->Free();
  FUvalueSingle = nullptr;
}
