#!/usr/bin/env bash
# Fails when widget classes are used outside the folders that may show windows: model and
# calculation code tells the user things through the prompt service instead.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root/src"
gui_dirs='^(app|ui|reports|tools|print)/'
# The tools' comparer and schema reader are model code, although they sit under tools/.
model_dirs='^tools/xml/'
hits=$(grep -rnE --include='*.h' --include='*.cpp' \
  '#include\s*<(QtWidgets/)?(QWidget|QDialog|QMessageBox|QApplication|QtWidgets)>|\b(QWidget|QDialog|QMessageBox|QApplication)\b' . \
  | sed 's#^\./##' || true)
bad=$({ grep -vE "$gui_dirs" <<<"$hits"; grep -E "$model_dirs" <<<"$hits"; } | grep -v '^$' || true)
if [ -n "$bad" ]; then
  echo "Widget code outside the GUI folders:"
  echo "$bad"
  exit 1
fi
echo "widget lint: clean"
