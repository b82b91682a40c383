#pragma once
// "Category details": name, type, notes and picture of one materials-database category.
// Closing with OK needs a name and a type; Cancel changes nothing.

#include <QDialog>
#include <QString>
#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QButtonGroup;

class TNewEditCategoryForm : public QDialog {
  Q_OBJECT

public:
  explicit TNewEditCategoryForm(QWidget *parent = nullptr);

  // Runs the checks of closing with OK; false (after the message) keeps the dialog open.
  bool FormCloseQuery();
  void done(int r) override;

  QLineEdit *CategoryNameEC = nullptr;
  QRadioButton *SystemCategoryRB = nullptr;
  QRadioButton *ManufacturerCategoryRB = nullptr;
  QRadioButton *UserCategoryRB = nullptr;
  QButtonGroup *CategoryTypeGroup = nullptr;
  QPlainTextEdit *CategoryNotesMemo = nullptr;
  QLineEdit *CategoryImageNameEC = nullptr;
  QPushButton *LocateWatermarkBT = nullptr;
  QPushButton *OKBT = nullptr;
  QPushButton *CancelBT = nullptr;

  // Asks for the picture file, starting in Folder; empty when cancelled. Tests replace it.
  std::function<QString(const QString &Folder)> AskPictureFile;

  void LocateWatermarkClick();

protected:
  void showEvent(QShowEvent *event) override;
};
