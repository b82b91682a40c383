#pragma once
// The small windows of the hand-drawn reports:
//   TzPreviewForm    "Preview": the report drawn page by page through the print dispatcher into
//                    an A4-shaped picture; OK (Print) means the caller prints, Cancel that it
//                    does not. The caller sets PrintState().PageCount to -1 first, so that the
//                    preview counts the pages itself; otherwise the last count is reused.
//   TPrintAbort      the progress window of a printer job; Cancel or Esc sets
//                    PrintAbortRequested, which the caller's page loop looks at between pages
//                    (after letting the window process its events).
//   TProgressBarForm "Progress": two bars and two labels that the caller sets directly. A
//                    caller that can stop its work shows CancelBtn (SetCancelOffered); Cancel,
//                    Esc or the close box then set CancelRequested, which the caller looks at
//                    between its steps, and the window stays up until the caller frees it.
//
// Entry point, e.g. the main window's print of the multiple-dwelling summary:
//   TSAPPrintContext print(group);
//   PrintState().PageCount = -1;
//   TzPreviewForm preview(this, QString(), false, nullptr, 14, &print);
//   if (preview.exec() == QDialog::Accepted) { /* print */ }

#include "frmQelSaveFormPosition.h"
#include "uProgress.h"

#include <QDialog>
#include <QImage>
#include <QPointer>

class QLabel;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QToolButton;
class TConstruction;
struct TSAPPrintContext;

class TzPreviewForm : public TfrmQelsaveposition {
  Q_OBJECT

public:
  // The position name is "PreviewForm" when none is given. aProductToDraw is the dispatcher's
  // report kind (14 the multiple-dwelling summary, 7 the U-value report); aSAPContext what a SAP
  // kind prints (not owned; it outlives the window), null for the U-value kinds.
  TzPreviewForm(QWidget *AOwner, const QString &aRegistryPositionName, bool aCondensationRisk,
                TConstruction *aConstruction, int aProductToDraw,
                TSAPPrintContext *aSAPContext = nullptr);
  ~TzPreviewForm() override;

  // Sizes the picture, counts the pages (always for a SAP print context, else when PageCount is
  // below 0) and draws page 1.
  void FormActivate();
  void LeftPageSBClick();
  void RightPageSBClick();

  int Page() const { return FPage; }
  int PpiX() const { return FPpiX; }
  int PpiY() const { return FPpiY; }
  const QImage &PreBits() const { return FPreBits; }
  // "Page %d of %d".
  QString PageDisplayText() const;

  QWidget *ToolBar = nullptr;
  QToolButton *LeftPageSB = nullptr;
  QToolButton *RightPageSB = nullptr;
  QToolButton *CloseSB = nullptr;
  QLabel *PageDisplayST = nullptr;
  QPushButton *PrintBT = nullptr;
  QScrollBar *ScrollBar1 = nullptr;

protected:
  void showEvent(QShowEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

public:
  void done(int r) override;

private:
  void SizeBitmap();
  void DrawPage(int aPage);
  void PlaceScrollBar();

  bool FCondensationRisk = false;
  TConstruction *FConstruction = nullptr; // not owned; null for reports without one
  int FProductToDraw = 0;
  TSAPPrintContext *FSAPContext = nullptr; // not owned
  QImage FPreBits;
  int FPpiX = 0, FPpiY = 0;
  int FPage = 1;
  bool FCreating = true;
  bool FActivated = false;
};

// Set by the print progress window's Cancel; cleared when it is shown.
extern bool PrintAbortRequested;

class TPrintAbort : public QDialog {
  Q_OBJECT

public:
  explicit TPrintAbort(QWidget *AOwner = nullptr);

  void CancelBtnClick();
  void reject() override; // Esc: as Cancel, the caller's loop ends the job

  QLabel *PageNumberLB = nullptr;
  QLabel *FileNameLB = nullptr;
  QPushButton *CancelBtn = nullptr;

protected:
  void showEvent(QShowEvent *event) override;
};

class TProgressBarForm : public QDialog {
  Q_OBJECT

public:
  explicit TProgressBarForm(QWidget *AOwner = nullptr);

  QLabel *Label1 = nullptr;
  QLabel *ProgressMessageST = nullptr;
  QProgressBar *ProgressBar1 = nullptr;
  QProgressBar *ProgressBar2 = nullptr;
  QPushButton *CancelBtn = nullptr; // hidden unless offered

  void SetCancelOffered(bool Offered);
  bool CancelRequested() const { return FCancelRequested; }

  void reject() override;

private:
  bool FCancelOffered = false;
  bool FCancelRequested = false;
};

// A calculation's progress on a progress window of its own (created when first needed, a child
// of Owner): shown at Start, hidden at Finish. Once Owner is gone nothing is shown.
class TProgressBarFormProgress : public IProgress {
public:
  explicit TProgressBarFormProgress(QWidget *Owner = nullptr)
      : FOwner(Owner), FHadOwner(Owner != nullptr) {}
  void Start(int Maximum) override;
  void Caption(const QString &Text) override;
  void Step() override;
  void Finish() override;
  TProgressBarForm *Form() const { return FForm; }

private:
  QPointer<QWidget> FOwner;
  bool FHadOwner;
  QPointer<TProgressBarForm> FForm;
};
