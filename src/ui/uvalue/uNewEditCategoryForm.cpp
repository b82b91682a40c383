/*
 * Builds the category dialog in code and decides whether it may close. OK and Cancel run through
 * accept and reject, and Qt passes both into done(), where FormCloseQuery can hold an OK back. The
 * dialog only gathers input: whatever opens it works with the public controls, and nothing here
 * stores a category.
 */
#include "uNewEditCategoryForm.h"

#include "uContainment.h"
#include "uPromptService.h"
#include "uQelFilenames.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TNewEditCategoryForm::TNewEditCategoryForm(QWidget *parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Category details"));
  setObjectName(QStringLiteral("NewEditCategoryForm"));
  setSizeGripEnabled(false);

  // Three columns: label, field, button. The name and notes fields span columns 1 and 2, while the
  // image field leaves column 2 to its Locate button.
  auto *grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("Category name:"), this), 0, 0);
  CategoryNameEC = new QLineEdit(this);
  CategoryNameEC->setObjectName(QStringLiteral("CategoryNameEC"));
  grid->addWidget(CategoryNameEC, 0, 1, 1, 2);

  auto *typeBox = new QGroupBox(QStringLiteral("Category type"), this);
  auto *typeLay = new QHBoxLayout(typeBox);
  SystemCategoryRB = new QRadioButton(QStringLiteral("System"), typeBox);
  ManufacturerCategoryRB = new QRadioButton(QStringLiteral("Manufacturer"), typeBox);
  UserCategoryRB = new QRadioButton(QStringLiteral("User"), typeBox);
  // The group lets FormCloseQuery ask for the checked button in one call. No button starts
  // checked, so checkedButton() is null until a type is chosen.
  CategoryTypeGroup = new QButtonGroup(this);
  for (QRadioButton *rb : {SystemCategoryRB, ManufacturerCategoryRB, UserCategoryRB}) {
    CategoryTypeGroup->addButton(rb);
    typeLay->addWidget(rb);
  }
  grid->addWidget(typeBox, 1, 0, 1, 3);

  grid->addWidget(new QLabel(QStringLiteral("Notes:"), this), 2, 0, Qt::AlignTop);
  CategoryNotesMemo = new QPlainTextEdit(this);
  CategoryNotesMemo->setObjectName(QStringLiteral("CategoryNotesMemo"));
  grid->addWidget(CategoryNotesMemo, 2, 1, 1, 2);

  grid->addWidget(new QLabel(QStringLiteral("Image file:"), this), 3, 0);
  CategoryImageNameEC = new QLineEdit(this);
  CategoryImageNameEC->setObjectName(QStringLiteral("CategoryImageNameEC"));
  grid->addWidget(CategoryImageNameEC, 3, 1);
  LocateWatermarkBT = new QPushButton(QStringLiteral("Locate..."), this);
  LocateWatermarkBT->setAutoDefault(false);
  grid->addWidget(LocateWatermarkBT, 3, 2);

  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  OKBT = new QPushButton(QStringLiteral("OK"), this);
  // Enter in a line edit presses OK; the other two buttons give up autoDefault so that they don't
  // take Enter over when focused.
  OKBT->setDefault(true);
  CancelBT = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBT->setAutoDefault(false);
  buttons->addWidget(OKBT);
  buttons->addWidget(CancelBT);
  grid->addLayout(buttons, 4, 0, 1, 3);
  resize(460, 320);

  AskPictureFile = [this](const QString &folder) {
    return QFileDialog::getOpenFileName(this, QString(), folder,
                                        QStringLiteral("JPEG Image File (*.jpg)"));
  };

  ConnectContained(OKBT, &QPushButton::clicked, this, &QDialog::accept);
  ConnectContained(CancelBT, &QPushButton::clicked, this, &QDialog::reject);
  ConnectContained(LocateWatermarkBT, &QPushButton::clicked, this,
                   [this] { LocateWatermarkClick(); });
}

void TNewEditCategoryForm::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  Contain(QStringLiteral("FormShow"), [this] { CategoryNameEC->setFocus(); });
}

// Checks the name first and stops at the first failure, so the user sees one message at a time.
// Trimming serves the test only: a name of three blanks is refused, while " Walls " passes and
// keeps its blanks in the field.
bool TNewEditCategoryForm::FormCloseQuery() {
  if (CategoryNameEC->text().trimmed().isEmpty()) {
    PromptInformation(QStringLiteral("Enter a category name."));
    return false;
  }
  if (!CategoryTypeGroup->checkedButton()) {
    PromptInformation(QStringLiteral("Select a category type."));
    return false;
  }
  return true;
}

// Only Accepted is checked; any other result closes at once, even with empty fields. Skipping the
// base call is what keeps the dialog open, as nothing has been hidden yet.
void TNewEditCategoryForm::done(int r) {
  bool close = true;
  if (r == QDialog::Accepted)
    Contain(QStringLiteral("FormCloseQuery"), [this, &close] { close = FormCloseQuery(); });
  if (close)
    QDialog::done(r);
}

// An empty AskPictureFile counts as a cancelled choice, since calling an empty std::function would
// throw. After a cancel the path already in the field stays.
void TNewEditCategoryForm::LocateWatermarkClick() {
  const QString file =
      AskPictureFile ? AskPictureFile(TQelFilenames::UserDataDirectory()) : QString();
  if (!file.isEmpty())
    CategoryImageNameEC->setText(QFileInfo(file).absoluteFilePath());
}
