/*
 * Turns a help request into an address on the configured documentation host and hands it to an
 * opener function the application installs. ShowHelpPDF picks the path, HelpDocumentUrl adds the
 * host, and the opener's number decides which message the user sees. The opener must be set before
 * the first request, or the request ends in an error message.
 */
#include "SapHelpDocuments.h"

#include "uCheckForInternet.h"
#include "uDelphiFormat.h"
#include "uPromptService.h"

namespace {

// A local static is made on first use, so an opener can be set even during the start-up of other
// static objects.
THelpDocumentOpener &Opener() {
  static THelpDocumentOpener opener;
  return opener;
}

const QString kCaption = QStringLiteral("Help");

} // namespace

void SetHelpDocumentOpener(THelpDocumentOpener Handler) {
  Opener() = std::move(Handler);
}

QUrl HelpDocumentUrl(const QString &Path) {
  return HttpsUrlForHost(ReadHostSetting(QString::fromLatin1(DocumentationSiteKey)), Path);
}

void ShowHelpPDF(const QString & /*Text*/, bool Choose) {
  QString path = QStringLiteral("/downloads/Manual.pdf");
  if (Choose) {
    const int answer = PromptQuestion(
        QStringLiteral("Which help document do you want to open?\n\nOK: the SAP 2005 worksheet "
                       "document\nNo: the general manual"),
        pbOK | pbNo | pbCancel, pbOK, kCaption);
    if (answer == pbCancel)
      return;
    if (answer == pbOK)
      path = QStringLiteral("/downloads/SAP2005_9-83.pdf");
  }
  const QUrl url = HelpDocumentUrl(path);
  if (url.isEmpty()) {
    PromptError(QStringLiteral("No documentation site is set (\"%1\" in the [Hosts] section of the "
                               "settings), so the help document cannot be opened.")
                    .arg(QString::fromLatin1(DocumentationSiteKey)),
                kCaption);
    return;
  }
  // Calling an empty std::function throws; 0 sends a missing opener down the same path as a failed
  // opening.
  const int result = Opener() ? Opener()(url) : 0;
  if (result <= 0) {
    PromptError(QStringLiteral("The help document %1 could not be opened.").arg(url.toString()),
                kCaption);
    return;
  }
  PromptInformation(
      Format("The help you requested should appear in your browser in a few seconds. (%d)", result),
      kCaption);
}
