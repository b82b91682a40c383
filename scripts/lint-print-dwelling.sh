#!/usr/bin/env bash
# Fails when a print, report or tool reads the dwelling the user has open: each of them prints
# or shows the dwelling its caller hands it, so that two dwellings printed in turn never mix.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root/src"
dirs=(print reports tools)
accessors='\b(CurrentSAP10Building|CurrentDwelling|CurrentV98DwellingPart|CurrentV99DwellingPart|CurrentV9xDwellingPart|CurrentSAP10Dwelling|CurrentBuilding|CurrentSapVersion|CurrentV99DwellingIntf|SelectedPsiValueCalculation|SetSelectedProjectItemHook|(Set)?Current_SAP_10_Dwelling|(Set)?Current_SAP10MultipleDwelling|(Set)?Current_OlderSAPDwelling|WorksheetCurrentDwelling|CurrentMultipleDwellingGroup|GetCurrentSAP[A-Za-z0-9_]*|QelSAP10)\b'
for d in "${dirs[@]}"; do
  [ -d "$d" ] || { echo "print-dwelling lint: no folder src/$d"; exit 1; }
done
# The pattern must still know the accessors it is for (a renamed header would make it pass).
for probe in 'CurrentV99DwellingPart(0)' 'State()->Current_OlderSAPDwelling()' 'GetCurrentSAPVersion()'; do
  grep -qE "$accessors" <<<"$probe" || { echo "print-dwelling lint: pattern misses $probe"; exit 1; }
done
for probe in 'GetCurrentDwellingXml()' 'V99DwellingPartOf(d, 0)'; do
  if grep -qE "$accessors" <<<"$probe"; then echo "print-dwelling lint: pattern hits $probe"; exit 1; fi
done
grep -q 'CurrentV99DwellingPart' "$root/src/sapmodel/uBuilding.h" ||
  { echo "print-dwelling lint: accessors not declared where expected"; exit 1; }
bad=$(grep -rnE --include='*.h' --include='*.cpp' "$accessors" "${dirs[@]}" || true)
if [ -n "$bad" ]; then
  echo "The current dwelling read in a print, report or tool:"
  echo "$bad"
  exit 1
fi
echo "print-dwelling lint: clean"
