#pragma once
// The numbered input store of the SAP 2009/2012 and SAP 10 dwellings: four growable arrays of
// reals (AR), integers (AI), texts (AS) and booleans (AB) addressed by number from 0.
//
// Invariants: reading at or past an array's end gives 0, false or the empty text and never
// grows it; writing past the end grows the array to number + 1, the new entries 0, false or
// empty. A negative number, or one above MaxInputNumber (a wrong number from a file must not
// exhaust memory), is out of range: the owner's rule says whether that is told to the user
// and ignored, or raised as ENumberedInputRangeError. Reading a number above MaxInputNumber is
// only reading past the end.

#include "common.h"
#include "uDwellingSlots.h"

#include <QString>
#include <cstdint>
#include <stdexcept>
#include <vector>

// A store number out of range under the rule that raises.
class ENumberedInputRangeError : public std::out_of_range {
public:
  explicit ENumberedInputRangeError(int Number);
  int Number() const { return FNumber; }

private:
  int FNumber;
};

class TNumberedInputStore {
public:
  static constexpr int MaxInputNumber = 1 << 20;

  enum class TOutOfRangeRule : std::uint8_t {
    // "Input number %d is out of range; the value was not stored." through the prompt
    // service; a negative number reads as 0, false or empty.
    PromptAndIgnore,
    // ENumberedInputRangeError for reading or writing.
    Raise,
  };

  explicit TNumberedInputStore(TOutOfRangeRule Rule) : FRule(Rule) {}

  std::int32_t StoreAI(int n) const { return Read(A_I, n, 0); }
  double StoreAR(int n) const { return Read(A_R, n, 0.0); }
  QString StoreAS(int n) const { return Read(A_S, n, QString()); }
  bool StoreAB(int n) const { return Read(A_B, n, false); }
  void StoreSetAI(int n, std::int32_t Value) { Write(A_I, n, Value); }
  void StoreSetAR(int n, double Value) { Write(A_R, n, Value); }
  void StoreSetAS(int n, const QString &Value) { Write(A_S, n, Value); }
  void StoreSetAB(int n, bool Value) { Write(A_B, n, Value); }

  // Lengths of the four arrays.
  int LengthAR() const { return static_cast<int>(A_R.size()); }
  int LengthAI() const { return static_cast<int>(A_I.size()); }
  int LengthAS() const { return static_cast<int>(A_S.size()); }
  int LengthAB() const { return static_cast<int>(A_B.size()); }

  // The four arrays whole, for the project file, which writes and reads them as blocks.
  struct TArrays {
    std::vector<double> &R;
    std::vector<std::int32_t> &I;
    std::vector<QString> &S;
    std::vector<bool> &B;
  };
  TArrays StoreArrays() { return {A_R, A_I, A_S, A_B}; }

  // Takes the source's four arrays whole (length and every entry).
  void CopyStoreFrom(const TNumberedInputStore &Source) {
    A_R = Source.A_R;
    A_I = Source.A_I;
    // a companion copied again mostly holds the source's texts already
    A_S.resize(Source.A_S.size());
    for (std::size_t i = 0; i < A_S.size(); ++i)
      AssignShared(A_S[i], Source.A_S[i]);
    A_B = Source.A_B;
  }

protected:
  std::vector<double> A_R;
  std::vector<std::int32_t> A_I;
  std::vector<QString> A_S;
  std::vector<bool> A_B;

private:
  // True when n may be written; false (after telling the user) when it is ignored.
  bool Writable(int n) const;
  void NegativeRead(int n) const;

  template <class V, class T> T Read(const std::vector<V> &Array, int n, T Blank) const {
    if (n < 0) {
      NegativeRead(n);
      return Blank;
    }
    return static_cast<std::size_t>(n) < Array.size() ? T(Array[std::size_t(n)]) : Blank;
  }
  template <class V, class T> void Write(std::vector<V> &Array, int n, const T &Value) {
    if (!Writable(n))
      return;
    if (static_cast<std::size_t>(n) >= Array.size())
      Array.resize(static_cast<std::size_t>(n) + 1);
    Array[std::size_t(n)] = Value;
  }

  TOutOfRangeRule FRule;
};
