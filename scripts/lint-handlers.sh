#!/usr/bin/env bash
# Fails when a window handler is connected without the containment wrapper: an exception thrown
# in a slot must become a message, never unwind through Qt and end the program.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root/src"
files=$(find app ui reports tools print -name '*.cpp' -o -name '*.h' 2>/dev/null || true)
[ -n "$files" ] || { echo "handler lint: nothing to check"; exit 0; }
# One statement at a time (up to the next ";"), so calls over several lines are seen whole.
bad=$(perl -0777 -ne '
  my $file = $ARGV;
  my $text = $_;
  while ($text =~ /([^;{}]*;)/g) {
    my $stmt = $1;
    my $at = $-[1];
    next if $stmt =~ /\bContained\(|ConnectContained\(/;
    if ($stmt =~ /(^|[^A-Za-z_>.])(QObject::)?connect\(|singleShot\(|addAction\([^;]*,\s*[A-Za-z_&>:.-]+\s*,/s) {
      my $line = 1 + (substr($text, 0, $at) =~ tr/\n//);
      $stmt =~ s/^\s+//; $stmt =~ s/\s+/ /g;
      print "$file:$line: $stmt\n";
    }
  }' $files)
if [ -n "$bad" ]; then
  echo "Handlers connected without ConnectContained/Contained:"
  echo "$bad"
  exit 1
fi
echo "handler lint: clean"
