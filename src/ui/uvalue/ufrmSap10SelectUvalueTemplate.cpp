/*
 * Lets the user pick a ready-made construction by manufacturer and template, agree to the terms
 * and name it, then copies it into the project. The constructor loads the list of template entries
 * once; choosing a manufacturer filters that list into the second box, whose item data carries the
 * whole "|"-separated entry. OK splits the chosen entry into file, index and name, asks for a
 * unique description and clones the construction out of the template file. FFilling is shared by
 * the handlers and silences them while the boxes are filled by code.
 */
#include "ufrmSap10SelectUvalueTemplate.h"

#include "common.h"
#include "uConstruction.h"
#include "uContainment.h"
#include "uDelphiFormat.h"
#include "uPromptService.h"
#include "uUvalueAndSAPProject.h"
#include "uUvalueSingle.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace {

// Fields of a template entry (counted from 1).
enum TTemplateField {
  tfElement = 2,
  tfDisplayName = 3,
  tfFileName = 4,
  tfIndex = 5,
  tfMaker = 6,
  tfKind = 7,
};

// Maker-supplied names carry a leading "$" that is never shown.
QString WithoutDollar(const QString &text) {
  // Removes a single "$" only, so "$Cavity wall" shows as "Cavity wall" and a name without it is
  // unchanged.
  return text.startsWith(QLatin1Char('$')) ? text.mid(1) : text;
}

bool CaseInsensitiveLess(const QString &a, const QString &b) {
  return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

} // namespace

TfrmSap10SelectUvalueTemplate::TfrmSap10SelectUvalueTemplate(QWidget *parent,
                                                             TUvalueAndSAPProject &Project)
    : TfrmQelBase(parent), FProject(Project) {
  setObjectName(QStringLiteral("frmSap10SelectUvalueTemplate"));
  setWindowTitle(QStringLiteral("Select U-value Template"));
  auto *main = new QVBoxLayout(this);

  auto *form = new QFormLayout;
  UvalueTemplatesMakersCB = new QComboBox(this);
  UvalueTemplatesMakersCB->setObjectName(QStringLiteral("UvalueTemplatesMakersCB"));
  UvalueTemplatesMakersCB->setMaxVisibleItems(30);
  UvalueTemplatesMakersCB->setMinimumWidth(420);
  form->addRow(QStringLiteral("Manufacturer:"), UvalueTemplatesMakersCB);
  UvalueTemplatesCB = new QComboBox(this);
  UvalueTemplatesCB->setObjectName(QStringLiteral("UvalueTemplatesCB"));
  UvalueTemplatesCB->setMaxVisibleItems(30);
  UvalueTemplatesCB->setMinimumWidth(420);
  UvalueTemplatesCB->view()->setMinimumWidth(800);
  // Stays disabled until a manufacturer is chosen; UvalueTemplatesMakersCBChange enables it.
  UvalueTemplatesCB->setEnabled(false);
  form->addRow(QStringLiteral("U-value template:"), UvalueTemplatesCB);
  main->addLayout(form);

  DisclaimerST1 = new QLabel(
      QStringLiteral("The U-value templates are supplied as-is. Quelmark Ltd. gives no warranty, "
                     "express or implied, of their accuracy, reliability or suitability for any "
                     "particular purpose."),
      this);
  DisclaimerST1->setObjectName(QStringLiteral("DisclaimerST1"));
  DisclaimerST2 = new QLabel(
      QStringLiteral("Quelmark Ltd. shall not be liable for any loss or damage of any kind "
                     "arising from the use of the U-value templates."),
      this);
  DisclaimerST2->setObjectName(QStringLiteral("DisclaimerST2"));
  for (QLabel *l : {DisclaimerST1, DisclaimerST2}) {
    l->setWordWrap(true);
    main->addWidget(l);
  }
  chkAgree = new QCheckBox(QStringLiteral("Do you agree to these terms and conditions?"), this);
  chkAgree->setObjectName(QStringLiteral("chkAgree"));
  main->addWidget(chkAgree);

  auto *buttons = new QDialogButtonBox(this);
  // With ActionRole the button box does not emit accepted, so the dialog closes on OK only when
  // btnOKClick has succeeded and calls accept itself.
  btnOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::ActionRole);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setEnabled(false);
  btnCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  main->addWidget(buttons);

  ConnectContained(btnOK, &QPushButton::clicked, this, &TfrmSap10SelectUvalueTemplate::btnOKClick);
  ConnectContained(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  ConnectContained(chkAgree, &QCheckBox::toggled, this,
                   &TfrmSap10SelectUvalueTemplate::UpdateOKButton);
  ConnectContained(UvalueTemplatesCB, &QComboBox::currentIndexChanged, this,
                   &TfrmSap10SelectUvalueTemplate::UpdateOKButton);
  ConnectContained(UvalueTemplatesMakersCB, &QComboBox::currentIndexChanged, this,
                   &TfrmSap10SelectUvalueTemplate::UvalueTemplatesMakersCBChange);

  QStringList makers;
  FUvalueSingle->FillUvalueTemplateLists(FAllTemplates, makers);
  // An unreadable file lists an empty maker, and two files may share a maker: one item each.
  makers.removeAll(QString());
  std::sort(makers.begin(), makers.end(), CaseInsensitiveLess);
  makers.erase(std::unique(makers.begin(), makers.end()), makers.end());
  // The signals are already connected, and adding the first item to an empty combo box makes it
  // current. Without the flag that would run the manufacturer handler during filling.
  FFilling = true;
  // The visible text loses the "$", but the item data keeps the raw name, because the entries are
  // matched against it.
  for (const QString &m : makers)
    UvalueTemplatesMakersCB->addItem(WithoutDollar(m), m);
  // Starts with no manufacturer selected, so the user's first choice is always an index change and
  // fills the templates box.
  UvalueTemplatesMakersCB->setCurrentIndex(-1);
  FFilling = false;
}

QString TfrmSap10SelectUvalueTemplate::ChosenTemplate() const {
  return UvalueTemplatesCB->currentIndex() < 0 ? QString()
                                               : UvalueTemplatesCB->currentData().toString();
}

// Rebuilds the templates box from the entries whose maker equals the raw name exactly and whose
// kind is "1".
void TfrmSap10SelectUvalueTemplate::UvalueTemplatesMakersCBChange() {
  if (FFilling)
    return;
  const QString maker = UvalueTemplatesMakersCB->currentData().toString();
  QStringList entries;
  for (const QString &e : FAllTemplates)
    if (GetField(e, QLatin1Char('|'), tfMaker) == maker &&
        GetField(e, QLatin1Char('|'), tfKind) == QLatin1String("1"))
      entries << e;
  // Sorted on the whole entry, so the list runs by element type, then by name.
  std::sort(entries.begin(), entries.end(), CaseInsensitiveLess);
  FFilling = true;
  UvalueTemplatesCB->clear();
  for (const QString &e : entries)
    UvalueTemplatesCB->addItem(WithoutDollar(GetField(e, QLatin1Char('|'), tfDisplayName)), e);
  // Drops the automatic selection of the first item, so OK stays disabled until the user picks a
  // template.
  UvalueTemplatesCB->setCurrentIndex(-1);
  UvalueTemplatesCB->setEnabled(true);
  FFilling = false;
  // The index changes above were ignored because of FFilling, so the button state has to be worked
  // out here, after the flag is cleared.
  UpdateOKButton();
}

void TfrmSap10SelectUvalueTemplate::UpdateOKButton() {
  if (FFilling)
    return;
  btnOK->setEnabled(chkAgree->isChecked() && UvalueTemplatesCB->currentIndex() >= 0);
}

// Answer goes in as the suggested text and comes back as the accepted name. The loop ends only
// with a name the project does not hold yet, or with false on cancel, when Answer must not be
// used.
bool TfrmSap10SelectUvalueTemplate::AskDescription(const QString &KindText, QString &Answer) {
  const QString prompt = Format("Enter a description for the %s:-", KindText);
  for (;;) {
    if (!PromptInputQuery(QStringLiteral("Description"), prompt, Answer))
      return false;
    // Blanks around a name would make two names that look alike.
    Answer = Answer.trimmed();
    // An answer of blanks only is empty after trimming, and the question is simply asked again.
    if (Answer.isEmpty())
      continue;
    if (FProject.UvalueObjectsList.IndexOf(Answer) < 0)
      return true;
    PromptInformation(
        Format("This project already contains an element named \"%s\". Please enter a unique name.",
               Answer));
  }
}

// Returns false with the project unchanged when the file does not load or the index is out of
// range.
bool TfrmSap10SelectUvalueTemplate::AddTemplateConstruction(const QString &FileName, int Index,
                                                            const QString &Name) {
  // This project lives only for the call, so the target gets a construction of its own, filled by
  // Clone, and not a pointer into the template.
  TUvalueAndSAPProject templateProject;
  // The loader tells the user why a file cannot be read.
  if (templateProject.loadProjectFile(FileName, true, QString(), true) != 0)
    return false;
  // Index counts from 0: a file with three constructions accepts 0 to 2. The entry was read when
  // the dialog opened, so it is checked against the file as loaded now.
  if (Index < 0 || Index >= templateProject.UvalueObjectsList.Count()) {
    PromptInformation(Format("The U-value template file %s no longer holds this construction.",
                             QDir::toNativeSeparators(FileName)));
    return false;
  }
  auto construction = std::make_unique<TConstruction>(Name, QString());
  construction->Clone(*templateProject.UvalueObjectsList.Object(Index));
  // Set again after cloning, so the construction carries the name it is listed under, whatever
  // Clone copied.
  construction->ChangeName(Name);
  // Ownership passes to the project's list; the local pointer is null afterwards.
  FProject.UvalueObjectsList.Add(Name, std::move(construction));
  FProject.SetDirty(true);
  return true;
}

void TfrmSap10SelectUvalueTemplate::btnOKClick() {
  const QString entry = ChosenTemplate();
  if (entry.isEmpty() || !chkAgree->isChecked())
    return;
  const QString fileName = GetField(entry, QLatin1Char('|'), tfFileName);
  const int index = int(ValInt(GetField(entry, QLatin1Char('|'), tfIndex), true));
  const QString kind = GetField(entry, QLatin1Char('|'), tfKind);
  const QString name = WithoutDollar(GetField(entry, QLatin1Char('|'), tfDisplayName));
  const QString kindText = kind == QLatin1String("1") ? QStringLiteral("U-value Element")
                                                      : QStringLiteral("SAP Calculation");
  // For the display name "$Cavity wall" the suggestion is "U-value Element - Cavity wall".
  QString answer = Format("%s - %s", kindText, name);
  // Without a name nothing is added, and the dialog stays open for another choice or Cancel.
  if (!AskDescription(kindText, answer))
    return;
  if (!AddTemplateConstruction(fileName, index, answer))
    return;
  // Stored before closing, because ImportFromUvalueTemplate reads it once exec returns.
  FAddedConstructionName = answer;
  accept();
}

// True means the construction is already in the project and the project is marked changed; the
// caller has nothing left to add.
bool ImportFromUvalueTemplate(QWidget *Parent, TUvalueAndSAPProject &Project) {
  TfrmSap10SelectUvalueTemplate dlg(Parent, Project);
  return dlg.exec() == QDialog::Accepted && !dlg.AddedConstructionName().isEmpty();
}
