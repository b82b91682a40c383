#pragma once
// What the support requests and the competent members need from the program: registered by
// the main window when it is made and removed when it goes.

#include <QString>
#include <functional>

class QWidget;

// The crash report's offer, the internet-check window's support request, the competent
// members of the application singleton and the badge of the U-value reports.
void RegisterSupportRequests(std::function<QWidget *()> Parent);
void UnregisterSupportRequests();

// What the compliance window adds to a support request after a failed call: its response
// code, the XML it sent and its error text. The compliance window registers it; until then a
// request carries no compliance files.
struct TComplianceSupportFiles {
  int ResponseCode = 0;
  QString XmlSent;
  QString ErrorText;
};
std::function<TComplianceSupportFiles()> &ComplianceSupportFilesHook();
