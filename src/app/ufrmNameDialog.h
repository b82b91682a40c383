#pragma once
// The common part of the name dialogs: a name edit that must be filled, one line of text and
// unique within the project, an error text shown while it is not, and OK and Cancel.

#include <QDialog>
#include <QString>
#include <functional>

// Why a name cannot be taken as typed, in words; empty when it can. A name is one line: it holds
// no line break, control character or half of a character (blanks around it are trimmed).
QString NameTextProblem(const QString &Name);

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

class TfrmNameDialog : public QDialog {
  Q_OBJECT
public:
  // True for a name another item of the project already bears; OK stays disabled for it.
  void SetNameTaken(std::function<bool(const QString &)> nameTaken);
  QString Name() const;
  void SetName(const QString &name);

  QLineEdit *edtName() const { return FedtName; }
  QLabel *lblError() const { return FlblError; }
  QDialogButtonBox *Buttons() const { return FButtons; }

protected:
  explicit TfrmNameDialog(QWidget *parent) : QDialog(parent) {}

  // Builds the name edit, what addBetween puts under it, the error text and the buttons, in
  // that order (which is also the tab order).
  void BuildNameDialog(const QString &objectName, const QString &caption, const QString &takenText,
                       const std::function<void(QVBoxLayout *)> &addBetween = {});
  // False while the name is shown but not being changed: it is then not checked.
  virtual bool NameBeingChanged() const { return true; }
  // After every change of the name box; by default the name is checked as it is typed.
  virtual void NameEdited() { CheckName(); }
  void CheckName();
  // Shows why the name cannot be taken, when it cannot, with OK disabled; false when it can.
  bool ShowNameProblem();

  QLineEdit *FedtName = nullptr;
  QLabel *FlblError = nullptr;
  QDialogButtonBox *FButtons = nullptr;
  std::function<bool(const QString &)> FNameTaken;
  QString FTakenText; // the error text for a name the project has already
};
