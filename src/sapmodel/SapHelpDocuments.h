#pragma once
// The help documents on the maker's documentation site: the SAP 2005 worksheet document and the
// general manual. The site's host is the setting "DocumentationSite" of [Hosts] in the main ini
// file; the application registers how an address is handed to the desktop. Model code shows no
// window: the chooser is a question of the prompt service.

#include <QString>
#include <QUrl>
#include <functional>

inline constexpr const char *DocumentationSiteKey = "DocumentationSite";

// Opens an address in the desktop's browser: above 0 when it did (the number is told to the
// user), 0 or below when nothing opened it.
using THelpDocumentOpener = std::function<int(const QUrl &Url)>;
void SetHelpDocumentOpener(THelpDocumentOpener Opener);

// The address of a document on the documentation site; empty while no site is set.
QUrl HelpDocumentUrl(const QString &Path);

// Opens the general manual, or with Choose asks first: OK the SAP 2005 worksheet document,
// Cancel nothing, any other answer the manual. Text is not used. A missing site, a missing
// opener or an address nothing opens is told as an error.
void ShowHelpPDF(const QString &Text, bool Choose);
