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
