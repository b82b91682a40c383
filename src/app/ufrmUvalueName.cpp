#include "ufrmUvalueName.h"

TfrmUvalueName::TfrmUvalueName(QWidget *parent) : TfrmNameDialog(parent) {
  BuildNameDialog(
      QStringLiteral("frmUvalueName"), QStringLiteral("U-value name"),
      QStringLiteral(
          "This project already contains a U-value with this name. Please enter a unique value"));
}
