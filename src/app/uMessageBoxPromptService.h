#pragma once
// The prompt service of the running program: message boxes over the active window.

#include "uPromptService.h"

class TMessageBoxPromptService : public IPromptService {
public:
  void Show(TPromptKind kind, const QString &text, const QString &caption) override;
  int Ask(TPromptKind kind, const QString &text, int buttons, int defaultButton,
          const QString &caption) override;
  bool InputQuery(const QString &caption, const QString &prompt, QString &value) override;
  bool ShowOffering(TPromptKind kind, const QString &text, const QString &choice,
                    const QString &caption) override;
};
