/*
 * Lets the user edit the four values of one light fitting. The setters put values into text edits
 * and the getters parse them back, so the edits hold the only copy. Closing goes through done,
 * which keeps the dialog open while CheckFields finds a bad field; a caller should therefore read
 * the getters only after exec returns Accepted.
 */
#include "uSap10LightingFrm.h"

#include "commonGui.h"
#include "uContainment.h"
#include "uDelphiFormat.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

QLineEdit *DigitsEdit(QWidget *Parent, const char *Name) {
  auto *e = new QLineEdit(Parent);
  e->setObjectName(QString::fromLatin1(Name));
  // The edit owns the validator. It stops signs and decimal points while typing, but lets empty
  // text stand and is not applied to setText, so CheckFields still has to test the value.
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
  return e;
}

bool WholeNumber(const QString &Text, int &Value) {
  return TryStrToInt(Text.trimmed(), Value);
}

} // namespace

TSap10LightingFrm::TSap10LightingFrm(QWidget *Parent) : QDialog(Parent) {
  setObjectName(QStringLiteral("Sap10LightingFrm"));
  setWindowTitle(QStringLiteral("Sap 10 Lighting"));
  auto *main = new QVBoxLayout(this);
  auto *form = new QFormLayout;
  NameEC = new QLineEdit(this);
  NameEC->setObjectName(QStringLiteral("NameEC"));
  NameEC->setMinimumWidth(220);
  PowerEC = DigitsEdit(this, "PowerEC");
  EfficacyEC = new QLineEdit(this);
  EfficacyEC->setObjectName(QStringLiteral("EfficacyEC"));
  NumberEC = DigitsEdit(this, "NumberEC");
  form->addRow(QStringLiteral("Name"), NameEC);
  form->addRow(QStringLiteral("Power (W)"), PowerEC);
  form->addRow(QStringLiteral("Efficacy (Lumens/W)"), EfficacyEC);
  form->addRow(QStringLiteral("No. of fittings"), NumberEC);
  main->addLayout(form);
  lblError = AddErrorLineAndOkCancel(*this, *main);
}

QString TSap10LightingFrm::Name() const {
  return NameEC->text();
}
void TSap10LightingFrm::SetName(const QString &Value) {
  NameEC->setText(Value);
}
int TSap10LightingFrm::Power() const {
  int v = 0;
  return WholeNumber(PowerEC->text(), v) ? v : 0;
}
void TSap10LightingFrm::SetPower(int Value) {
  PowerEC->setText(QString::number(Value));
}
double TSap10LightingFrm::Efficacy() const {
  double v = 0;
  return TryStrToFloat(EfficacyEC->text().trimmed(), v) ? v : 0;
}
void TSap10LightingFrm::SetEfficacy(double Value) {
  EfficacyEC->setText(FloatToStr(Value));
}
int TSap10LightingFrm::Number() const {
  int v = 0;
  return WholeNumber(NumberEC->text(), v) ? v : 0;
}
void TSap10LightingFrm::SetNumber(int Value) {
  NumberEC->setText(QString::number(Value));
}

void TSap10LightingFrm::showEvent(QShowEvent *Event) {
  QDialog::showEvent(Event);
  Contain(QStringLiteral("Sap10LightingFrm.FormShow"), [this] { NameEC->setFocus(); });
}

// Stops at the first failure, testing efficacy before power although power stands higher on the
// form: with both blank, the efficacy message is shown.
QString TSap10LightingFrm::CheckFields() {
  auto fail = [](QLineEdit *Edit, const char *Text) {
    Edit->setFocus();
    return QString::fromLatin1(Text);
  };
  if (NameEC->text().trimmed().isEmpty())
    return fail(NameEC, "Please enter name");
  double efficacy = 0;
  if (!TryStrToFloat(EfficacyEC->text().trimmed(), efficacy) || efficacy <= 0)
    return fail(EfficacyEC, "Efficacy is invalid");
  int whole = 0;
  // Zero is refused along with unreadable text; the getter returns 0 for either.
  if (!WholeNumber(PowerEC->text(), whole) || whole == 0)
    return fail(PowerEC, "Please enter power");
  if (!WholeNumber(NumberEC->text(), whole) || whole == 0)
    return fail(NumberEC, "Please enter number of fittngs");
  return QString();
}

// QDialog routes both accept and reject through done, so this one override sees OK, Cancel and
// Escape.
void TSap10LightingFrm::done(int Result) {
  if (FieldsCheckPasses(Result, QStringLiteral("Sap10LightingFrm.OK"), *lblError,
                        [this] { return CheckFields(); }))
    QDialog::done(Result);
}
