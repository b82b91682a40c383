#pragma once
// "Condensation Graph": the temperature and dew-point graph of the construction being edited,
// winter or summer. "New Graph" is drawn by TCondensationGraph on every paint; "Old Graph"
// shows the off-screen picture PreBits, redrawn only on resize and on a season click. Not
// modal; the card creates it once and points it at the current construction each time.
// Closing only hides it; size and position are kept under "GraphForm" in the main ini file.

#include "frmQelSaveFormPosition.h"

#include <QImage>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QTabWidget;
class TCondensationGraph;
class TConstruction;

class TzCondensationGraphWindow : public TfrmQelsaveposition {
  Q_OBJECT

public:
  // The position name is "GraphForm" when none is given.
  explicit TzCondensationGraphWindow(QWidget *AOwner,
                                     const QString &aRegistryPositionName = QString());
  ~TzCondensationGraphWindow() override;

  // The card's "Condensation risk" choice, passed on to the old graph.
  bool CondensationRiskCBChecked() const { return FCondensationRiskCBChecked; }
  void SetCondensationRiskCBChecked(bool Value) { FCondensationRiskCBChecked = Value; }

  // The construction shown; not owned. Set by the caller before showing; dropped when a
  // construction is closed on the card, so a deleted one is never drawn.
  TConstruction *Construction = nullptr;
  // Pixels per inch of PreBits for an A4 page.
  int PpiX = 0, PpiY = 0;
  // The old graph's picture, as large as the window.
  QImage PreBits;

  // 0 winter, 1 summer.
  int Season() const;
  // Paints the old graph into PreBits.
  void RedrawOldGraph();
  // The box's click: stores it in GraphAlwaysOnTop and makes the window stay on top or not.
  void AlwaysOnTopCBClick();

  QGroupBox *ResultsToShowGB = nullptr;
  QButtonGroup *ResultsToShowRG = nullptr; // ids 0 "&Winter", 1 "&Summer"
  QCheckBox *AlwaysOnTopCB = nullptr;
  QPushButton *CloseBT = nullptr;
  QTabWidget *PageControl1 = nullptr;
  QWidget *tsNewGraph = nullptr;
  QWidget *tsOldGraph = nullptr;
  QWidget *SkPaintBox1 = nullptr; // the new graph, drawn on every paint
  QWidget *imgOldGraph = nullptr; // PreBits stretched

protected:
  bool event(QEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  void PaintNewGraph(QPainter &Painter);
  void PaintOldGraph(QPainter &Painter);

  bool FCondensationRiskCBChecked = false;
  std::unique_ptr<TCondensationGraph> FCondensationGraph;
  int FSubscription = 0;
  bool FApplyingStyle = false; // the style change hides and shows the window
};
