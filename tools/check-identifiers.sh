#!/bin/bash
# Fails (and lists the lines) when program, test, benchmark or scenario code
# writes a menu, toolbar or command identifier as a number: code uses the
# names generated from resources/identifiers.txt.
# Usage: tools/check-identifiers.sh [source folder]
root=${1:-$(dirname "$0")/..}
cd "$root" || exit 2
ids=$(sed -n 's/^ *[A-Z][A-Z0-9_]* *= *\([0-9][0-9]*\).*/\1/p' resources/identifiers.txt | sort -u | paste -sd'|')
[ -n "$ids" ] || { echo "no identifiers in resources/identifiers.txt"; exit 2; }
found=$(grep -rnP --include='*.cpp' --include='*.h' --include='*.scenario' \
  "(?<![\w.])($ids)(?![\w.])" app display dialogs io editing engine store dbfile WBRKLib kit tests bench)
if [ -n "$found" ]; then
  echo "Identifiers written as numbers (use their names from resources/identifiers.txt):"
  echo "$found"
  exit 1
fi
