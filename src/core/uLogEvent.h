#pragma once
// One entry of the event log in memory, and the four levels an entry can have.

#include <QString>
#include <cstdint>

// Stored as one byte in memory and as an integer (0 to 3) in the log file.
enum TQEL_EventLogType : std::uint8_t {
  eltInformation = 0,
  eltWarning = 1,
  eltError = 2,
  eltException = 3, // an unexpected error, usually with a stack trace as detail
};

class TLogEvent {
public:
  TLogEvent() = default;

  const QString &Detail() const { return FDetail; }
  void SetDetail(const QString &Value) { FDetail = Value; }
  // Days since 30 December 1899, the fraction being the time of day (local time).
  double EventDate() const { return FEventDate; }
  void SetEventDate(double Value) { FEventDate = Value; }
  TQEL_EventLogType QEL_EventLogType() const { return FQEL_EventLogType; }
  void SetQEL_EventLogType(TQEL_EventLogType Value) { FQEL_EventLogType = Value; }
  const QString &Title() const { return FTitle; }
  void SetTitle(const QString &Value) { FTitle = Value; }

private:
  QString FDetail;
  double FEventDate = 0;
  TQEL_EventLogType FQEL_EventLogType = eltInformation;
  QString FTitle;
};
