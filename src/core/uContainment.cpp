#include "uContainment.h"

#include "uPromptService.h"
#include "udmQelLogging.h"

#include <cstdio>

void ReportContainedException(const QString &Where, const QString &Message) noexcept {
  try {
    const QString text = Message.isEmpty() ? QStringLiteral("Unknown error") : Message;
    LogEventQuietly(text, Where.isEmpty() ? QString() : QStringLiteral("In %1").arg(Where),
                    eltException);
    if (ContainedExceptionOffer()) {
      // The offer may itself fail (a support file that cannot be written): the error has
      // been logged, and the user still hears of it.
      try {
        ContainedExceptionOffer()(Where, text);
      } catch (const std::exception &e) {
        PromptError(text + QStringLiteral("\n\n") + QString::fromUtf8(e.what()));
      }
      return;
    }
    PromptError(text);
  } catch (...) {
    // Even the message failed (out of memory); the event loop must still go on.
    std::fputs("An error occurred and could not be reported.\n", stderr);
  }
}

std::function<void(const QString &Where, const QString &Message)> &ContainedExceptionOffer() {
  static std::function<void(const QString &, const QString &)> offer;
  return offer;
}
