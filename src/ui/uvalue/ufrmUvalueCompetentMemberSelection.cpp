/*
 * Lets the user pick a member from the list held by TdmUvalueCompetentMembers and stores a new
 * member there only after its key has been accepted. The constructor fills the combo and
 * preselects the stored member. On OK, btnOKClick either closes unchanged, clears the choice, or
 * asks for a key through AskApiKey and tests it through CheckMember. Both are replaceable
 * functions that start out as the masked box and the portal call. An id below 1 means "None"
 * throughout.
 */
#include "ufrmUvalueCompetentMemberSelection.h"

#include "uContainment.h"
#include "uPortalApi.h"
#include "uPromptService.h"
#include "uQelSingle.h"
#include "udmUvalueCompetentMembers.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Key is written only when the box is accepted, so a cancel leaves the caller's string untouched.
bool AskMaskedKey(QWidget *Parent, QString &Key) {
  QInputDialog box(Parent);
  box.setObjectName(QString::fromLatin1(ApiKeyBoxName));
  box.setWindowTitle(QStringLiteral("API Key"));
  box.setLabelText(QStringLiteral("Enter API key:"));
  box.setTextEchoMode(QLineEdit::Password);
  if (box.exec() != QDialog::Accepted)
    return false;
  Key = box.textValue();
  return true;
}

} // namespace

TfrmUvalueCompetentMemberSelection::TfrmUvalueCompetentMemberSelection(QWidget *Parent)
    : QDialog(Parent), AskApiKey(AskMaskedKey),
      CheckMember([](const QString &Id, const QString &Key) {
        return TQEL_Portal_Validate_Uvalue_Competetent_Member(Id, Key).FOK;
      }) {
  setObjectName(QStringLiteral("frmUvalueCompetentMemberSelection"));
  setWindowTitle(QStringLiteral("U-value Competent Member Selection"));
  auto *l = new QVBoxLayout(this);
  l->addWidget(new QLabel(QStringLiteral("Select member"), this));
  cbMembers = new QComboBox(this);
  cbMembers->setObjectName(QStringLiteral("cbMembers"));
  cbMembers->setMinimumWidth(320);
  l->addWidget(cbMembers);
  auto *row = new QHBoxLayout;
  row->addStretch(1);
  btnOK = new QPushButton(QStringLiteral("OK"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setEnabled(false);
  btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  row->addWidget(btnOK);
  row->addWidget(btnCancel);
  l->addLayout(row);

  // Each item carries the member's id as its data, which btnOKClick reads back. Without a member
  // list the combo stays empty and OK does nothing.
  if (TdmUvalueCompetentMembers *members = Members()) {
    for (const auto &m : members->FUvalueComnpetentMemberList)
      cbMembers->addItem(m->FId < 1 ? QStringLiteral("None")
                                    : QStringLiteral("%1 (%2)").arg(m->FName, m->FMembershipNumber),
                         m->FId);
    cbMembers->setCurrentIndex(cbMembers->count() > 0 ? 0 : -1);
    if (const TUvalueComnpetentMember *selected = members->GetSelectedMember()) {
      const int index = cbMembers->findData(selected->FId);
      if (index >= 0)
        cbMembers->setCurrentIndex(index);
    }
  }
  // Connected after the list is filled, so the preselection above does not enable OK; only a later
  // change does.
  ConnectContained(cbMembers, &QComboBox::currentIndexChanged, this,
                   [this] { btnOK->setEnabled(true); });
  ConnectContained(btnOK, &QPushButton::clicked, this,
                   &TfrmUvalueCompetentMemberSelection::btnOKClick);
  ConnectContained(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmUvalueCompetentMemberSelection::~TfrmUvalueCompetentMemberSelection() = default;

TdmUvalueCompetentMembers *TfrmUvalueCompetentMemberSelection::Members() const {
  return FQelSingle->UvalueCompetentMembers();
}

void TfrmUvalueCompetentMemberSelection::btnOKClick() {
  TdmUvalueCompetentMembers *members = Members();
  if (!members || cbMembers->currentIndex() < 0)
    return;
  const int id = cbMembers->currentData().toInt();
  // The stored member was chosen again, so no key is asked for and nothing is written.
  if (id == members->FUCM_ID) {
    accept();
    return;
  }
  if (id < 1) {
    // "None" has no key to prove: the choice is cleared.
    members->SetUCM_ID(-1);
    members->SetAPI_Key(QString());
    accept();
    return;
  }
  QString key;
  if (!AskApiKey(this, key)) {
    reject();
    return;
  }
  // Id and key are stored together, and only after the check returns true; if the check raises,
  // neither is changed.
  if (CheckMember(QString::number(id), key)) {
    members->SetUCM_ID(id);
    members->SetAPI_Key(key);
    accept();
    return;
  }
  PromptService().Show(TPromptKind::Plain, QStringLiteral("API key invalid"), QString());
  // A refused key clears the stored member and key, including any earlier pair, and leaves the
  // dialog open for another attempt.
  members->SetUCM_ID(-1);
  members->SetAPI_Key(QString());
}
