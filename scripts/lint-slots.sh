#!/usr/bin/env bash
# Fails when a numbered-store accessor (getAR, SetAI, StoreAS, ...) is called with a bare number:
# every slot is read and written by its name in src/sapmodel/uDwellingSlots.h, so one number
# cannot mean two things in two files. An optional argument names the folder to check.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$root/src}"
cd "$dir"
# The slot argument of each call, across line breaks: a number literal as the whole argument or
# as a choice of a conditional; a number inside a name, or compared, is not a slot.
bad=$(find . -name '*.h' -o -name '*.cpp' | sort | xargs perl -0777 -ne '
  while (/\b((?:get|set|Set|Store|StoreSet)A[RISB]\(\s*([^,()]*(?:\([^()]*\)[^,()]*)*))/g) {
    my ($call, $arg, $at) = ($1, $2, $-[0]);
    next unless $arg =~ /^\s*[-+]?\d/ || $arg =~ /[?:]\s*[-+]?\d/;
    my $line = 1 + (substr($_, 0, $at) =~ tr/\n//);
    (my $file = $ARGV) =~ s#^\./##;
    $call =~ s/\s+/ /g;
    print "$file:$line: $call\n";
  }
  while (/\b((?:Flag|Whole)<\s*\d[^>]*>)/g) {
    my $line = 1 + (substr($_, 0, $-[0]) =~ tr/\n//);
    (my $file = $ARGV) =~ s#^\./##;
    print "$file:$line: $1\n";
  }' || true)
if [ -n "$bad" ]; then
  echo "Numbered-store slots called by bare number (name them in uDwellingSlots.h):"
  echo "$bad"
  exit 1
fi
# One name per slot: the names are declared in uDwellingSlots.h only, one per number and array.
others=$(grep -rnE --include='*.h' --include='*.cpp' '\bA[RISB]_[A-Za-z0-9_]+\s*=\s*[0-9]' . \
  | grep -v '^\./sapmodel/uDwellingSlots\.h:' | sed 's#^\./##' || true)
if [ -n "$others" ]; then
  echo "Slot names declared outside uDwellingSlots.h:"
  echo "$others"
  exit 1
fi
if [ -f sapmodel/uDwellingSlots.h ]; then
  twice=$(sed -nE 's/^inline constexpr int A([RISB])_[A-Za-z0-9_]+ = ([0-9]+);.*/\1 \2/p' \
    sapmodel/uDwellingSlots.h | sort | uniq -d)
  if [ -n "$twice" ]; then
    echo "Slots with two names in uDwellingSlots.h (array, number):"
    echo "$twice"
    exit 1
  fi
fi
echo "slot lint: clean"
