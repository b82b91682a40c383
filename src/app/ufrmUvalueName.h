#pragma once
// The U-value name dialog: the name of a construction, unique within the project (the one
// being renamed included: keeping a name, or changing only its letter case, is refused). The
// name is checked when the dialog is shown and when OK is clicked, not while it is typed.

#include "ufrmNameDialog.h"

class TfrmUvalueName : public TfrmNameDialog {
  Q_OBJECT
public:
  explicit TfrmUvalueName(QWidget *parent = nullptr);

  void done(int r) override;

protected:
  void NameEdited() override;
  void showEvent(QShowEvent *event) override;

private:
  // Trims the box, writes the trimmed text back and compares it with the project's names;
  // false (error shown, box focused) for a name already there.
  bool NameIsUnique();
};
