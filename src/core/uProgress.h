#pragma once
// Progress of a long calculation as the user sees it. The application shows it on its shared
// progress window; model code only reports through this interface, and tests record it.

#include "common.h"

#include <QString>

class IProgress {
public:
  virtual ~IProgress() = default;
  // A new run of steps: minimum 0, position 0, maximum Maximum.
  virtual void Start(int Maximum) = 0;
  // The caption of what runs now.
  virtual void Caption(const QString &Text) = 0;
  // One step done: position + 1, and the window refreshed.
  virtual void Step() = 0;
  // The run is over (also when it failed).
  virtual void Finish() = 0;
};

// Sets QuietMode for the life of the scope and puts back the state it found, on every exit
// (an exception included), so a calculation run inside a quiet batch stays quiet after it.
class TQuietModeScope {
public:
  TQuietModeScope() : FPrevious(QuietMode) { QuietMode = true; }
  ~TQuietModeScope() { QuietMode = FPrevious; }
  TQuietModeScope(const TQuietModeScope &) = delete;
  TQuietModeScope &operator=(const TQuietModeScope &) = delete;

private:
  bool FPrevious;
};
