#pragma once
// A text in a read-only memo; the status bar "XML Invalid" marks a text that announces XML but
// does not parse. The caller sets the caption and the text.

#include <QDialog>

class QPlainTextEdit;
class QStatusBar;

class TfrmShowText : public QDialog {
  Q_OBJECT
public:
  explicit TfrmShowText(QWidget *Parent = nullptr);

  bool XmlInvalid() const { return FXmlInvalid; }
  // Shows the status bar while true.
  void SetXmlInvalid(bool Value);
  QPlainTextEdit *Memo() const { return FMemo; }
  QStatusBar *StatusBar() const { return FStatusBar; }

private:
  bool FXmlInvalid = false;
  QPlainTextEdit *FMemo = nullptr;
  QStatusBar *FStatusBar = nullptr;
};
