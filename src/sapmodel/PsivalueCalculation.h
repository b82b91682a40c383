#pragma once
// Linear thermal transmittance of one junction between two building elements, from the
// results of a two-dimensional model.

#include <QString>
#include <array>

class TPsivalueCalculation {
public:
  explicit TPsivalueCalculation(const QString &name);

  // [W/mK]
  double getPsiValue() const;
  QString getPsiValueAsStr() const;

  double UvalueOfElement1 = 0, UvalueOfElement2 = 0; // [W/m2K]
  double UvalueFactor = 0;
  double TotalLengthOf2Dmodel = 0, Length1 = 0, Length2 = 0; // [mm]
  QString PsiCalculationName, DescriptionOfElement1, DescriptionOfElement2, Construction1UvalueName,
      Construction2UvalueName;
  std::array<QString, 6> PsiClient;      // lines 1..6 at [0..5]
  std::array<QString, 6> PsiProjectStrs; // lines 1..6 at [0..5]
  QString PsiProjectDate, PsiProjectRef, PsiClientTel, PsiClientFax, PsiClientEmail;
};
