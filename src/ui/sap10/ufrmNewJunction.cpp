/*
 * Lets the user pick a junction type, the source of its psi value, a length and a description; the
 * values stay in the widgets for the caller to read. The version label is also the stored SAP
 * version: it decides which junctions are listed and which psi rules apply. ProposePsi runs on a
 * change of junction or source and fills in the psi value. The junction list is built in the
 * constructor and again on each show, so a version text set in between takes effect.
 */
#include "ufrmNewJunction.h"

#include "Sap_VarLookups.h"
#include "common.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uPromptService.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int ItemRole = Qt::UserRole; // "code|description", "-1|heading" for a heading
constexpr int LastExternalWallLine = 27;

// ProposePsi tests these entries by index, so their order carries meaning. Both arrays also need
// the same length, or the conditional in FillSourceList's loop no longer compiles.
const char *const Sap10Sources[] = {"SAP Default (Table K1)", "Government Approved",
                                    "Non-Government Approved", "Person of suitable expertise"};
const char *const OlderSources[] = {"Table K1", "Accredited detail", "Not accredited detail",
                                    "Default"};

} // namespace

TNewJunctionForm::TNewJunctionForm(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("NewJunctionForm"));
  setWindowTitle(QStringLiteral("Junction"));
  auto *main = new QVBoxLayout(this);
  auto *version = new QHBoxLayout;
  version->addWidget(new QLabel(QStringLiteral("SAP Version:"), this));
  zSAPVersionStr = new QLabel(this);
  version->addWidget(zSAPVersionStr);
  version->addStretch(1);
  main->addLayout(version);

  auto *form = new QFormLayout;
  JunctionTypeCB = new QComboBox(this);
  JunctionTypeCB->setObjectName(QStringLiteral("JunctionTypeCB"));
  JunctionTypeCB->setMinimumWidth(520);
  SourceOfValueCB = new QComboBox(this);
  SourceOfValueCB->setObjectName(QStringLiteral("SourceOfValueCB"));
  AchievedEC = new QLineEdit(this);
  AchievedEC->setObjectName(QStringLiteral("AchievedEC"));
  LengthEC = new QLineEdit(this);
  LengthEC->setObjectName(QStringLiteral("LengthEC"));
  DescriptionEC = new QLineEdit(this);
  DescriptionEC->setObjectName(QStringLiteral("DescriptionEC"));
  form->addRow(QStringLiteral("Junction type"), JunctionTypeCB);
  form->addRow(QStringLiteral("Source of value"), SourceOfValueCB);
  form->addRow(QStringLiteral("Achieved linear thermal transmittance (W/mK)"), AchievedEC);
  form->addRow(QStringLiteral("Detail length (m)"), LengthEC);
  form->addRow(QStringLiteral("Description"), DescriptionEC);
  main->addLayout(form);

  for (const char *note :
       {"¹ For these junctions, half the value of linear thermal transmittance is applied to each "
        "dwelling.",
        "² This is an externally supported balcony (the balcony slab is not a continuation of the "
        "floor slab) where the wall insulation is continuous and not bridged by the balcony slab.",
        "³ Value is applied to each dwelling"}) {
    auto *l = new QLabel(QString::fromUtf8(note), this);
    l->setWordWrap(true);
    main->addWidget(l);
  }

  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  main->addWidget(buttons);
  ConnectContained(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  ConnectContained(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  ConnectContained(JunctionTypeCB, &QComboBox::currentIndexChanged, this,
                   &TNewJunctionForm::ProposePsi);
  ConnectContained(SourceOfValueCB, &QComboBox::currentIndexChanged, this,
                   &TNewJunctionForm::ProposePsi);

  // The signals are already connected here; the source list blocks them itself, and the junction
  // list sets FFilling so that no psi is proposed.
  FillSourceList();
  FillJunctionList();
}

// Switches the source captions alone. The psi rules go by the version text, so a caller has to
// keep SetVersionText in agreement with this mode.
void TNewJunctionForm::SetSap10Mode(bool Value) {
  if (Value == FSap10Mode)
    return;
  FSap10Mode = Value;
  FillSourceList();
}

// Does not rebuild the junction list; that happens on the next show.
void TNewJunctionForm::SetVersionText(const QString &Text) {
  zSAPVersionStr->setText(Text);
}

void TNewJunctionForm::FillSourceList() {
  const QSignalBlocker block(SourceOfValueCB);
  const int index = SourceOfValueCB->currentIndex();
  SourceOfValueCB->clear();
  for (const char *s : FSap10Mode ? Sap10Sources : OlderSources)
    SourceOfValueCB->addItem(QString::fromLatin1(s));
  // Filling an empty combo selects its first item, so the earlier index is put back, including -1
  // for no choice. It is kept by position, not by caption.
  SourceOfValueCB->setCurrentIndex(index < SourceOfValueCB->count() ? index : -1);
}

void TNewJunctionForm::FillJunctionList() {
  // A flag is used instead of a signal blocker: ProposePsi still updates whether the psi edit is
  // enabled, but leaves its text alone.
  FFilling = true;
  const int index = JunctionTypeCB->currentIndex();
  JunctionTypeCB->clear();
  // The tolerance absorbs rounding of the parsed number: 9.92 is not below 9.9199, while 9.90 is.
  const bool before992 = ValFloat(zSAPVersionStr->text()) < 9.92 - 0.0001;
  // Headings remain selectable rows, so they carry the code -1, by which HeadingChosen recognises
  // them and done refuses them.
  const auto heading = [this](const QString &Text) {
    JunctionTypeCB->addItem(Text);
    const int i = JunctionTypeCB->count() - 1;
    JunctionTypeCB->setItemData(i, QStringLiteral("-1|") + Text, ItemRole);
    QFont bold = JunctionTypeCB->font();
    bold.setBold(true);
    JunctionTypeCB->setItemData(i, bold, Qt::FontRole);
  };
  heading(QStringLiteral("Junctions with an external wall"));
  for (int n = 1; n <= JunctionTableLineCount; ++n) {
    if (n == LastExternalWallLine + 1)
      heading(QString::fromUtf8("Junctions with a party wall ³"));
    const QString code = GetJunctionCode(n);
    if (code.isEmpty() || !IsStandardJunctionCode(code))
      continue;
    // Junctions numbered -1 are offered from version 9.92 on.
    if (before992 && GetJunctionNumber(n) == -1)
      continue;
    const QString description = GetJunctionDescription(code);
    JunctionTypeCB->addItem(QStringLiteral("   ") + code + QLatin1Char(' ') + description);
    JunctionTypeCB->setItemData(JunctionTypeCB->count() - 1, code + QLatin1Char('|') + description,
                                ItemRole);
  }
  JunctionTypeCB->setCurrentIndex(index < JunctionTypeCB->count() ? index : -1);
  FFilling = false;
}

// Gives an empty string when nothing is chosen and "-1" for a heading, so callers have to tell
// these from a real code.
QString TNewJunctionForm::SelectedCode() const {
  const int i = JunctionTypeCB->currentIndex();
  if (i < 0)
    return QString();
  return GetField(JunctionTypeCB->itemData(i, ItemRole).toString(), QLatin1Char('|'), 1);
}

bool TNewJunctionForm::HeadingChosen() const {
  return SelectedCode() == QLatin1String("-1");
}

// Clears the selection for an unknown code. A changed selection triggers ProposePsi, which
// overwrites the psi edit, so a stored psi value has to be set after this call.
void TNewJunctionForm::SelectCode(const QString &Code) {
  for (int i = 0; i < JunctionTypeCB->count(); ++i)
    if (GetField(JunctionTypeCB->itemData(i, ItemRole).toString(), QLatin1Char('|'), 1) == Code) {
      JunctionTypeCB->setCurrentIndex(i);
      return;
    }
  JunctionTypeCB->setCurrentIndex(-1);
}

bool TNewJunctionForm::IsSap10Dwelling() const {
  return ValFloat(zSAPVersionStr->text()) >= 10.0 - 0.0001;
}

void TNewJunctionForm::ProposePsi() {
  const int source = SourceOfValueCB->currentIndex();
  const bool sap10 = IsSap10Dwelling();
  // SAP 10 allows typing for the three sources after the first. Older versions allow it for the
  // two detail entries and lock both "Table K1" and "Default". Set before the FFilling test so
  // that refilling keeps it current.
  AchievedEC->setEnabled(sap10 ? source >= 1 && source <= 3 : source == 1 || source == 2);
  if (FFilling)
    return;
  const QString code = SelectedCode();
  // A heading has no junction to take a psi from: the edit keeps what it holds.
  if (code.isEmpty() || code == QLatin1String("-1"))
    return;
  // The proposal replaces whatever was typed, on each change of junction or source. SAP 10 takes
  // it from TableK1Default, or 0 if that is not set; older versions ask for value 2 with the
  // source "Default" and value 1 otherwise.
  double psi = 0;
  if (sap10)
    psi = TableK1Default ? TableK1Default(code) : 0;
  else
    psi = GetJunctionPsiValue(code, source == 3 ? 2 : 1);
  AchievedEC->setText(Format("%0.3f", psi));
}

void TNewJunctionForm::showEvent(QShowEvent *Event) {
  QDialog::showEvent(Event);
  Contain(QStringLiteral("NewJunctionForm.FormShow"), [this] {
    FillJunctionList();
    // Repeated here because restoring the same index may emit no signal, and the version text may
    // have changed the rule since the last run.
    const int source = SourceOfValueCB->currentIndex();
    const bool sap10 = IsSap10Dwelling();
    AchievedEC->setEnabled(sap10 ? source >= 1 && source <= 3 : source == 1 || source == 2);
  });
}

// Cancel skips the checks. Otherwise both are made, so two messages can follow each other, and a
// failed one returns without QDialog::done, which keeps the dialog open with its entries.
void TNewJunctionForm::done(int Result) {
  if (Result != QDialog::Rejected) {
    bool ok = true;
    Contain(QStringLiteral("NewJunctionForm.FormCloseQuery"), [&] {
      if (SourceOfValueCB->currentIndex() < 0 || ValFloat(LengthEC->text()) < 0) {
        PromptInformation(
            QStringLiteral("Enter a \"Detail length\" and select a \"Source of value\""));
        ok = false;
      }
      if (HeadingChosen()) {
        PromptInformation(QStringLiteral("Select a junction type."));
        ok = false;
      }
    });
    if (!ok)
      return;
  }
  QDialog::done(Result);
}
