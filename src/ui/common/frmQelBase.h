#pragma once
// Base of the dialogs that work on the materials database: the form holds the U-value
// materials singleton for as long as it lives, so derived dialogs reach it directly.

#include <QDialog>

class TUvalueSingle;

class TfrmQelBase : public QDialog {
  Q_OBJECT
public:
  explicit TfrmQelBase(QWidget *parent = nullptr);
  ~TfrmQelBase() override;

  TUvalueSingle *UvalueSingle() const { return FUvalueSingle; }

protected:
  // Counted reference, taken before any derived constructor runs.
  TUvalueSingle *FUvalueSingle = nullptr;
};
