#pragma once
// The limiting fabric values frame of the SAP 10 card: element kind by element kind, the
// U-values the current SAP 10 dwelling achieves (worst / area-weighted) beside the maximum its
// country permits, a failing row in red; the dwelling's country and climate region; and for a
// Scottish dwelling the compliance or EPC choice the main window's calculation reads
// (IsScottishCompliance).
//
// It keeps itself up to date from the message bus: the achieved values follow
// TAnomaliesUpDatedMessage, the country, limits and Scottish choice follow TCalculateMessage
// (cmsCalcNeeded and cmsFinishedOK).
//
// What it shows is what it holds:
//   - the limits shown are always those of the country shown; a country without limits
//     (Northern Ireland, Southern Ireland, Jersey, undefined) shows its name with no maxima and
//     no row in red;
//   - the Scottish item shown is the one the next calculation uses: when a result shows its
//     mode in the combo, IsScottishCompliance answers the same.
//
// A click on an achieved value opens the SAP 10 editor's walls, roofs and floors page
// through OnOpenEditWorksheet(1); unset, the click raises.

#include "Sap_Var.h"

#include <QFrame>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class TAnomaliesSingle;
class TCalculateMessage;
class TMaxPermitted;

class TFrameSAP10Values : public QFrame {
  Q_OBJECT
public:
  static constexpr int OpaqueRowCount = 9;
  static constexpr int WindowsRow = 10;

  explicit TFrameSAP10Values(QWidget *Parent = nullptr);
  ~TFrameSAP10Values() override;

  // The current SAP 10 dwelling is Scottish and the compliance item is chosen.
  bool IsScottishCompliance() const;
  bool GetIsScottishCompliance() const { return IsScottishCompliance(); }
  // 0 compliance, 1 EPC.
  int CurrentCountyItemIndex() const { return FCurrentCountyItemIndex; }
  Countries CurrentCountry() const { return FCurrentCountry; }
  const TMaxPermitted *MaxPermitted() const; // null while the country shown has no limits

  // Set by the main window; called with the editor page to open.
  std::function<void(int PageIndex)> OnOpenEditWorksheet;
  // Called after the user changed the Scottish item (after cmsCalcNeeded went out).
  std::function<void()> OnCountryTypeChanged;

  void DoOpenEditWorksheet(int PageIndex);
  void ButtonClicked();
  void CountryTypeCBChange(int Index);
  void ShowAchievedValues();
  void ShowMaxPermitted();
  void SetCountryView(Countries Country);

  // Rows 1 to 9 and WindowsRow (10).
  QLabel *RowLabel(int Row) const;
  QLabel *AchievedPanel(int Row) const;
  QLabel *MaxPanel(int Row) const; // null for the windows row
  // The row's panel is painted red.
  bool IsFailing(int Row) const;

  QLabel *pnlCountry = nullptr;
  QComboBox *CountryTypeCB = nullptr;
  QLabel *lblLocationInCountry = nullptr;

protected:
  bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
  void BuildControls();
  void AnomaliesChangeListener();
  void CalculateUpdateMessageListener(const TCalculateMessage &Message);
  void SetFailing(int Row, bool Failing);
  void FillCountryCombo();

  TAnomaliesSingle *FAnomaliesSingle = nullptr; // counted reference
  std::unique_ptr<TMaxPermitted> FMaxPermitted;
  bool FHasLimits = true; // the country shown has limits
  Countries FCurrentCountry = id_UndefinedCountry;
  int FCurrentCountyItemIndex = 0;
  bool FIsFlatOrMainsonette = false;
  int FMessageId = 0;
  int FCalcMessageID = 0;
  QLabel *FRowLabels[WindowsRow] = {};
  QLabel *FAchieved[WindowsRow] = {};
  QLabel *FMax[OpaqueRowCount] = {};
};
