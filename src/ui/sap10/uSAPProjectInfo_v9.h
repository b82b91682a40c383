#pragma once
// "Project Information & Options", shown by the main window as "Project Address": the
// project's own address, client, reference and date, product data, company contacts and
// U-value region. The opener chooses what shows, fills the controls and reads them after OK.

#include "uSAPProjectInfoBase.h"

class TSAPProjectInfo_v9 : public TSAPProjectInfoBase {
  Q_OBJECT
public:
  explicit TSAPProjectInfo_v9(QWidget *parent = nullptr);

  // A sales rep chosen: the e-mail of every matching row of SalesRepsList ("name,e-mail").
  void BuildingRepAndProductData1ECChange();
  // The project dialog as the main window's "Edit Project Settings..." shows it.
  void ShowAsProjectAddress();

protected:
  bool CloseChecksPass() override;
  void showEvent(QShowEvent *Event) override;
};
