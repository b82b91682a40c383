#pragma once
// What the main window needs from subsystems built after it: the EPC XML writer and reader of
// a SAP 10 dwelling, the validation of a dwelling and its calculation results. Each subsystem
// registers its part at start-up; an empty member means the service is not in this build, and
// the main window then keeps the actions that need it disabled and shows no invented value.

#include <QColor>
#include <QString>
#include <functional>

class TSAP_10_Dwelling;

struct TMainWindowSeams {
  // The dwelling's EPC XML as it is sent for a calculation.
  std::function<QString(TSAP_10_Dwelling &Dwelling)> BuildDwellingXml;
  // Reads an EPC XML text into the dwelling (default building face north); returns "" or the
  // reader's error text.
  std::function<QString(const QString &Xml, TSAP_10_Dwelling &Dwelling)> ImportDwellingXml;
  // Validates the dwelling and stores the finding count in its result record; returns it.
  std::function<int(TSAP_10_Dwelling &Dwelling)> ValidateDwelling;
  // The finding count stored in the dwelling's result record.
  std::function<int(const TSAP_10_Dwelling &Dwelling)> AnomalyCount;
  // Whether the dwelling's result record holds valid results, their rating text and colour.
  std::function<bool(const TSAP_10_Dwelling &Dwelling)> ResultsValid;
  std::function<QString(const TSAP_10_Dwelling &Dwelling)> SAPRatingDisplay;
  std::function<QColor(const TSAP_10_Dwelling &Dwelling)> SAPRatingColor;
  // The validation singleton's current dwelling (nullptr clears it).
  std::function<void(TSAP_10_Dwelling *Dwelling)> SetValidationDwelling;

  bool HasXmlRoad() const { return bool(BuildDwellingXml) && bool(ImportDwellingXml); }
};

TMainWindowSeams &MainWindowSeams();

// The hint of a support button or panel that stays disabled because the support requests are
// not in this build yet.
inline constexpr char SupportRequestNotAvailableHint[] =
    "Support requests are not available in this version of the program yet.";

// Gives BuildDwellingXml and ImportDwellingXml the program's EPC XML writer and reader (the
// reader with its default building face north); the main window does so when it is made.
void RegisterDwellingXmlRoad();
