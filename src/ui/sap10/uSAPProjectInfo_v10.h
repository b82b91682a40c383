#pragma once
// "Dwelling Information & Options": the identification and classification data of one SAP 10
// dwelling, with the project-wide company contacts. The opener sets FSAP_10_Dwelling, calls
// LoadProject, shows the dialog and calls UpdateProject after OK; Apply writes back at once.

#include "uAnomaliesSingle.h"
#include "uSAPProjectInfoBase.h"
#include "uSingle.h"

class TSAP_10_Dwelling;

class TSAPProjectInfo_v10 : public TSAPProjectInfoBase {
  Q_OBJECT
public:
  explicit TSAPProjectInfo_v10(QWidget *parent = nullptr);
  ~TSAPProjectInfo_v10() override;

  // Not owned.
  TSAP_10_Dwelling *FSAP_10_Dwelling = nullptr;

  void LoadProject();
  // Writes the controls into the dwelling and the project.
  void UpdateProject();
  void CheckAnomalies();
  void btnApplyClick();

protected:
  bool CloseChecksPass() override;
  void showEvent(QShowEvent *Event) override;

public slots:
  void done(int Result) override;

private:
  TSingletonRef<TAnomaliesSingle> FAnomaliesSingle;
};
