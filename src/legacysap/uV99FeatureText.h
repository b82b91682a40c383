#pragma once
// A text of the EPC feature table made of fixed words and numbers, gathered in a buffer of its
// own and made a QString once: a dozen such texts are written for every worksheet of a
// certificate's companions, and a pattern read or a QString grown part by part costs more
// than the numbers. The numbers are those of Format's "%0.<decimals>f" and "%d".

#include "Sap_VarLookups.h"
#include "common.h"
#include "uDelphiFormat.h"

#include <QString>
#include <QStringView>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <utility>

class TFeatureText {
public:
  TFeatureText &operator<<(QStringView Text) {
    Add(Text.utf16(), Text.size());
    return *this;
  }
  // A literal: its length is known here, its last element is the terminating zero.
  template <std::size_t N> TFeatureText &operator<<(const char16_t (&Literal)[N]) {
    static_assert(N > 0);
    Add(Literal, qsizetype(N - 1));
    return *this;
  }
  TFeatureText &operator<<(const QString &Text) { return *this << QStringView(Text); }
  TFeatureText &operator<<(QLatin1String Text) { return Latin1(Text.data(), int(Text.size())); }
  TFeatureText &Fixed(double x, int Decimals) {
    char digits[FixedCharsCapacity];
    return Latin1(digits, FixedChars(x, Decimals, digits));
  }
  TFeatureText &Int(int v) {
    char digits[16];
    return Latin1(digits, int(std::to_chars(digits, digits + sizeof digits, v).ptr - digits));
  }
  void Clear() {
    FCount = 0;
    FSpill.clear();
  }
  QString Text() const {
    // made at its size in one step; a text without characters stays as FSpill is
    if (FSpill.isEmpty() && FCount > 0)
      return QString(reinterpret_cast<const QChar *>(FBuffer), FCount);
    QString text = FSpill;
    text.append(reinterpret_cast<const QChar *>(FBuffer), FCount);
    return text;
  }
  // Text() into Target: the same text leaves Target as it is, another is written into
  // Target's own buffer where that is not shared, so a recalculation allocates nothing.
  void AssignTo(QString &Target) const {
    if (!FSpill.isEmpty() || FCount == 0) { // rare: made whole, keeping a null text null
      QString text = Text();
      if (Target != text || Target.isNull() != text.isNull())
        Target = std::move(text);
      return;
    }
    const std::size_t bytes = std::size_t(FCount) * sizeof(char16_t);
    if (Target.size() == FCount && std::memcmp(Target.constData(), FBuffer, bytes) == 0)
      return;
    if (!Target.isDetached()) {
      Target = QString(reinterpret_cast<const QChar *>(FBuffer), FCount);
      return;
    }
    Target.resize(FCount);
    std::memcpy(Target.data(), FBuffer, bytes);
  }

private:
  static constexpr qsizetype kCapacity = 1024;

  TFeatureText &Latin1(const char *Text, int Count) {
    if (FCount + Count > kCapacity) {
      FSpill.append(reinterpret_cast<const QChar *>(FBuffer), FCount);
      FCount = 0;
      if (Count > kCapacity) {
        FSpill.append(QLatin1String(Text, Count));
        return *this;
      }
    }
    for (int i = 0; i < Count; ++i)
      FBuffer[FCount + i] = char16_t(static_cast<unsigned char>(Text[i]));
    FCount += Count;
    return *this;
  }
  // A text longer than the buffer goes on in FSpill.
  void Add(const char16_t *Text, qsizetype Count) {
    if (Count == 0) // an empty text may have no characters at all
      return;
    if (FCount + Count > kCapacity) {
      FSpill.append(reinterpret_cast<const QChar *>(FBuffer), FCount);
      FCount = 0;
      if (Count > kCapacity) {
        FSpill.append(reinterpret_cast<const QChar *>(Text), Count);
        return;
      }
    }
    std::memcpy(FBuffer + FCount, Text, std::size_t(Count) * sizeof(char16_t));
    FCount += Count;
  }

  char16_t FBuffer[kCapacity];
  qsizetype FCount = 0;
  QString FSpill;
};

// GetStarText's texts held, so that a row can share them without a copy.
inline const QString &StarTextOf(int Stars) {
  static const std::array<QString, 7> texts = [] {
    std::array<QString, 7> t;
    for (int i = 0; i <= 5; ++i)
      t[std::size_t(i)] = GetStarText(i);
    t[6] = GetStarText(6); // the text of a count outside 0 to 5
    return t;
  }();
  return texts[Stars >= 0 && Stars <= 5 ? std::size_t(Stars) : 6];
}

// Keys compare as their bits where they hold reals: -0 and 0 may print apart.
template <class T> bool SameFeatureKey(const T &A, const T &B) {
  return A == B;
}
inline bool SameFeatureKey(double A, double B) {
  return std::bit_cast<std::uint64_t>(A) == std::bit_cast<std::uint64_t>(B);
}
template <class T>
bool SameFeatureKey(const std::pair<double, T> &A, const std::pair<double, T> &B) {
  return SameFeatureKey(A.first, B.first) && A.second == B.second;
}
// A name the table's row shares is known without reading it.
template <class T>
bool SameFeatureKey(const std::pair<QString, T> &A, const std::pair<QString, T> &B) {
  if (A.second != B.second)
    return false;
  return SharesText(A.first, B.first) || A.first == B.first;
}

// The text of a number as TFeatureText::Fixed writes it, written again only for another number
// or another count of decimals: equations of one row often show the same divisor.
class TFixedDigits {
public:
  QLatin1String Of(double x, int Decimals) {
    if (FCount < 0 || !SameFeatureKey(FX, x) || FDecimals != Decimals) {
      FX = x;
      FDecimals = Decimals;
      FCount = FixedChars(x, Decimals, FDigits);
    }
    return QLatin1String(FDigits, FCount);
  }

private:
  double FX = 0;
  int FDecimals = 0;
  int FCount = -1;
  char FDigits[FixedCharsCapacity];
};

// The last text made from a key, made again only for another key: the worksheets of a family
// write the same fabric, air-tightness, lighting and controls texts one after another. The
// maker must be a function of the key alone.
template <class Key> class TLastFeatureText {
public:
  template <class Make> const QString &Get(const Key &K, Make &&MakeText) {
    if (!FMade || !SameFeatureKey(FKey, K)) {
      FText = MakeText();
      FKey = K;
      FMade = true;
    }
    return FText;
  }

private:
  bool FMade = false;
  Key FKey{};
  QString FText;
};
