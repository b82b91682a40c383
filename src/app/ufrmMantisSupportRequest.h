#pragma once
// The support-request dialog: a description, the contact's name and e-mail address (remembered
// for the next request) and how to send. Ok is enabled only while all three hold more than
// blanks.

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Per-user settings section of the remembered contact.
inline constexpr const char *SupportContactSection = "Support Contact";

class TfrmMantisSupportRequest : public QDialog {
  Q_OBJECT
public:
  explicit TfrmMantisSupportRequest(QWidget *Parent = nullptr);
  ~TfrmMantisSupportRequest() override;

  QString GetDescription() const;
  QString GetContactName() const;
  QString GetContactEmail() const;
  // Index 0 gives mstEmail, 1 mstMantis; anything else raises.
  int GetSendType() const;
  void SetDescription(const QString &Value);
  void SetContactName(const QString &Value);
  void SetContactEmail(const QString &Value);

  QPlainTextEdit *memDescription = nullptr;
  QLineEdit *edtName = nullptr;
  QLineEdit *edtEmail = nullptr;
  QComboBox *cbSendType = nullptr;
  QLabel *lblProjectNotSaved = nullptr;
  QPushButton *btnOk = nullptr;
  QPushButton *btnCancel = nullptr;

protected:
  void showEvent(QShowEvent *Event) override;

private:
  void UpdateOk();

  QString FRememberName;
  QString FRememberEmail;
};

// The one way the windows send a support request: shows the dialog (the description
// prefilled), and on Ok makes the report with Subject, the description and the contact lines,
// lets AddFiles attach the window's own files, and sends it the chosen way. False when the user
// cancelled. CanLog false keeps the report out of the event log.
class TMantisSend;
bool RunSupportRequest(QWidget *Parent, const QString &Subject, const QString &Prefill,
                       const std::function<void(TMantisSend &)> &AddFiles = {}, bool CanLog = true);
// Replaces the dialog for tests: given the dialog after it is filled, returns whether it was
// accepted. Empty: the dialog is shown modally.
std::function<bool(TfrmMantisSupportRequest &)> &SupportRequestDialogRunner();
