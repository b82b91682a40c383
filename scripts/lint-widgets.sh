#!/usr/bin/env bash
# Fails when widget classes are used outside the folders that may show windows: model and
# calculation code tells the user things through the prompt service instead.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root/src"
gui_dirs='^(app|ui|reports|tools|print)/'
bad=$(grep -rnE --include='*.h' --include='*.cpp' \
  '#include\s*<(QtWidgets/)?(QWidget|QDialog|QMessageBox|QApplication|QtWidgets)>|\b(QWidget|QDialog|QMessageBox|QApplication)\b' . \
  | sed 's#^\./##' | grep -vE "$gui_dirs" || true)
if [ -n "$bad" ]; then
  echo "Widget code outside the GUI folders:"
  echo "$bad"
  exit 1
fi
echo "widget lint: clean"
