/*
 * Checks typed names and builds the widgets the name dialogs share. A derived class must call
 * BuildNameDialog before the other methods are used, since it creates the edit, label and buttons
 * they work on. After that a text change reaches the virtual NameEdited, which by default runs
 * CheckName: first the form of the name, then its uniqueness through FNameTaken. Both checks share
 * one error label.
 */
#include "ufrmNameDialog.h"

#include "uContainment.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Works on the trimmed name, so a line break at either end does no harm while one in the middle is
// refused. The first offending character decides the message.
QString NameTextProblem(const QString &Name) {
  const QString name = Name.trimmed();
  for (qsizetype i = 0; i < name.size(); ++i) {
    const char16_t c = name.at(i).unicode();
    // A high surrogate followed by a low one is a single character, such as U+1F600 stored as D83D
    // DE00, and both halves are skipped together. A surrogate that gets past this test stands
    // alone.
    if (QChar::isHighSurrogate(c) && i + 1 < name.size() &&
        QChar::isLowSurrogate(name.at(i + 1).unicode())) {
      ++i;
      continue;
    }
    const QString code = QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
    // Tested before the control characters, because a line feed is one too and would get the less
    // helpful message. U+2028 and U+2029 are not in that category and would otherwise pass.
    if (c == u'\n' || c == u'\r' || c == 0x0B || c == 0x0C || c == 0x85 || c == 0x2028 ||
        c == 0x2029)
      return QStringLiteral("A name is one line: remove the line break from it.");
    if (QChar::isSurrogate(c))
      return QStringLiteral("A name cannot hold half of a character (%1): remove it.").arg(code);
    if (QChar::category(char32_t(c)) == QChar::Other_Control)
      return QStringLiteral("A name cannot hold the control character %1: remove it.").arg(code);
  }
  return QString();
}

void TfrmNameDialog::BuildNameDialog(const QString &objectName, const QString &caption,
                                     const QString &takenText,
                                     const std::function<void(QVBoxLayout *)> &addBetween) {
  setObjectName(objectName);
  setWindowTitle(caption);
  auto *lay = new QVBoxLayout(this);
  auto *prompt = new QLabel(QStringLiteral("Description"), this);
  prompt->setObjectName(QStringLiteral("lblDescription"));
  FedtName = new QLineEdit(this);
  FedtName->setObjectName(QStringLiteral("edtName"));
  FedtName->setMinimumWidth(320);
  prompt->setBuddy(FedtName);
  lay->addWidget(prompt);
  lay->addWidget(FedtName);
  if (addBetween)
    addBetween(lay);
  FTakenText = takenText;
  FlblError = new QLabel(takenText, this);
  FlblError->setObjectName(QStringLiteral("lblError"));
  FlblError->setStyleSheet(QStringLiteral("color: red"));
  FlblError->setWordWrap(true);
  FlblError->hide();
  FButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  lay->addWidget(FlblError);
  lay->addWidget(FButtons);
  ConnectContained(FButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  ConnectContained(FButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  ConnectContained(FedtName, &QLineEdit::textChanged, this, [this] { NameEdited(); });
  CheckName();
}

void TfrmNameDialog::SetNameTaken(std::function<bool(const QString &)> nameTaken) {
  FNameTaken = std::move(nameTaken);
  NameEdited();
}

QString TfrmNameDialog::Name() const {
  return FedtName->text().trimmed();
}

// setText emits textChanged only when the text differs, so NameEdited is called here for a name
// equal to the one shown.
void TfrmNameDialog::SetName(const QString &name) {
  FedtName->setText(name);
  NameEdited();
}

bool TfrmNameDialog::ShowNameProblem() {
  const QString problem = NameBeingChanged() ? NameTextProblem(Name()) : QString();
  if (problem.isEmpty()) {
    // Restores the wording for a taken name, which an earlier problem may have replaced; whether
    // the label is visible is left to the caller.
    FlblError->setText(FTakenText);
    return false;
  }
  FlblError->setText(problem);
  FlblError->show();
  FButtons->button(QDialogButtonBox::Ok)->setEnabled(false);
  return true;
}

void TfrmNameDialog::CheckName() {
  if (ShowNameProblem())
    return;
  // Without a test, or while the name is not being changed, no name counts as taken. An empty name
  // still disables OK.
  const bool taken = NameBeingChanged() && FNameTaken && FNameTaken(Name());
  FlblError->setVisible(taken);
  FButtons->button(QDialogButtonBox::Ok)->setEnabled(!Name().isEmpty() && !taken);
}
