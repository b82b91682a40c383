#pragma once
// The result of the last remote calculation of one SAP 10 dwelling: the reply XML as text and
// the values the windows show, read from it. Each dwelling's TSAP_10_Data owns one (through the
// TCalcItem object seam that RegisterSap10ServiceHooks registers).
//
// The value texts are held exactly as the reply gives them. A new record has every text empty
// and both ratings 0; Clear (and an empty reply) sets the ratings to -1.

#include <QString>
#include <stdexcept>

// The reply text is not well-formed XML, or breaks a limit of outside XML (uOutsideXml.h).
class ECalcResultsParse : public std::runtime_error {
public:
  explicit ECalcResultsParse(const QString &Message) : std::runtime_error(Message.toStdString()) {}
};

// A rating band colour as red, green, blue (the layer has no GUI colour type).
struct TRatingColour {
  int Red = 0;
  int Green = 0;
  int Blue = 0;
  bool operator==(const TRatingColour &) const = default;
};

class TCalcItem {
public:
  TCalcItem() = default;

  int Anomalies() const { return FAnomalies; }
  void SetAnomalies(int Value) { FAnomalies = Value; }
  const QString &CalcResults() const { return FCalcResults; }
  // Stores the text and parses it; an empty text clears the record. Raises ECalcResultsParse
  // for a text that is not well-formed or is refused (the text stays stored, the values
  // cleared).
  void SetCalcResults(const QString &Value);
  // Empties the results and sets both ratings to -1; the finding count stays.
  void Clear();

  const QString &DER() const { return FDER; }
  const QString &DFEE() const { return FDFEE; }
  const QString &DPER() const { return FDPER; }
  const QString &DDER() const { return FDDER; }
  const QString &TER() const { return FTER; }
  const QString &TFEE() const { return FTFEE; }
  const QString &TPER() const { return FTPER; }
  const QString &TDER() const { return FTDER; }
  const QString &ISHD() const { return FISHD; }
  void SetISHD(const QString &Value) { FISHD = Value; }
  const QString &DSHD() const { return FDSHD; }
  void SetDSHD(const QString &Value) { FDSHD = Value; }
  int EnergyRatingCurrent() const { return FEnergyRatingCurrent; }
  int EnvironmentalImpactCurrent() const { return FEnvironmentalImpactCurrent; }

  // Band letters "A" to "G", "Invalid" below 0.
  QString GetSAPRating() const { return RatingBand(FEnergyRatingCurrent); }
  QString SAPRating() const { return GetSAPRating(); }
  QString GetEnvironmentalImpactRating() const { return RatingBand(FEnvironmentalImpactCurrent); }
  QString EnvironmentaImpactRating() const { return GetEnvironmentalImpactRating(); }
  TRatingColour GetSAPRatingColor() const { return BandColour(GetSAPRating()); }
  TRatingColour SAPRatingColor() const { return GetSAPRatingColor(); }
  // "C (75)" while a result is held, else empty.
  QString GetSAPRatingDisplay() const;
  QString SAPRatingDisplay() const { return GetSAPRatingDisplay(); }
  // The held result is a compliance report rather than a ratings reply.
  bool GetIsCompliance() const { return FCalcResults.contains(u"SAP-Compliance-Report"); }
  bool IsCompliance() const { return GetIsCompliance(); }
  bool GetIsValid() const { return !FCalcResults.isEmpty(); }
  bool IsValid() const { return GetIsValid(); }

  static QString RatingBand(int Rating);
  // The colour of a band letter; anything else (also "Invalid") is pure red.
  static TRatingColour BandColour(const QString &Band);

private:
  void ParseCalcResults();
  void ClearValues();

  int FAnomalies = 0;
  QString FCalcResults;
  QString FDER;
  QString FDFEE;
  QString FDPER;
  QString FDDER;
  int FEnergyRatingCurrent = 0;
  QString FTER;
  QString FTFEE;
  QString FTPER;
  QString FTDER;
  QString FISHD;
  QString FDSHD;
  int FEnvironmentalImpactCurrent = 0;
};
