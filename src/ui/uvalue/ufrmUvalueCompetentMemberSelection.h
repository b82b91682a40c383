#pragma once
// Chooses the U-value competent member the reports are made for and proves the choice with the
// member's API key through the maker's portal. The key is typed in a masked box and kept in the
// credential store only.

#include "uSingle.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QPushButton;
class TQelSingle;
class TdmUvalueCompetentMembers;

class TfrmUvalueCompetentMemberSelection : public QDialog {
  Q_OBJECT
public:
  explicit TfrmUvalueCompetentMemberSelection(QWidget *Parent = nullptr);
  ~TfrmUvalueCompetentMemberSelection() override;

  QComboBox *cbMembers = nullptr;
  QPushButton *btnOK = nullptr;
  QPushButton *btnCancel = nullptr;

  // The masked key box; tests replace it. False when cancelled.
  std::function<bool(QWidget *Parent, QString &Key)> AskApiKey;
  // The portal check; tests may replace it. Raises as the check does.
  std::function<bool(const QString &MemberId, const QString &Key)> CheckMember;

  void btnOKClick();

private:
  TdmUvalueCompetentMembers *Members() const;

  TSingletonRef<TQelSingle> FQelSingle;
};

// The object name of the key box the default AskApiKey shows.
inline constexpr const char *ApiKeyBoxName = "ApiKeyBox";
