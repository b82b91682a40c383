#include "uContainment.h"

#include "uPromptService.h"
#include "udmQelLogging.h"

#include <cstdio>

void ReportContainedException(const QString &Where, const QString &Message) noexcept {
  try {
    const QString text = Message.isEmpty() ? QStringLiteral("Unknown error") : Message;
    LogEventQuietly(text, Where.isEmpty() ? QString() : QStringLiteral("In %1").arg(Where),
                    eltException);
    PromptError(text);
  } catch (...) {
    // Even the message failed (out of memory); the event loop must still go on.
    std::fputs("An error occurred and could not be reported.\n", stderr);
  }
}
