#pragma once
// The U-value name dialog: the name of a construction, unique within the project.

#include "ufrmNameDialog.h"

class TfrmUvalueName : public TfrmNameDialog {
  Q_OBJECT
public:
  explicit TfrmUvalueName(QWidget *parent = nullptr);
};
