#pragma once
// "Sections To Print" of an older-version SAP report: one check box per choice of the print
// options (uSAPPrintOptions.h), in group "&Sections to print", and the final-issue flag. The
// dialog shows the options it is given and writes them back on OK only, before the report's
// counting pass; Cancel leaves them as they were.
//
//   TSAPPrintContext print(&dwelling);                        // uSAPPrintContext.h
//   TSAPSectionsToPrintDlg dialog(this, print.Options);
//   if (dialog.exec() == QDialog::Accepted) { /* preview and print the report */ }

#include <QDialog>
#include <map>
#include <string>

class QCheckBox;
struct TSAPPrintOptions;

class TSAPSectionsToPrintDlg : public QDialog {
  Q_OBJECT
public:
  // Options: written on OK; outlives the dialog.
  TSAPSectionsToPrintDlg(QWidget *Parent, TSAPPrintOptions &Options);

  // The check box of a choice by its name ("zSAPWorksheetCB"); null for an unknown name.
  QCheckBox *Choice(const char *Name) const;
  QCheckBox *FinalIssueCB = nullptr;

public slots:
  void accept() override;

private:
  TSAPPrintOptions &FOptions;
  std::map<std::string, QCheckBox *> FChoices;
};
