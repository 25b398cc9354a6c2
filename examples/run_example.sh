#!/bin/sh
# Runs the program on a scratch copy of the examples and shows what it wrote.
set -e
binary=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
examples=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tkrx-example.XXXXXX")
cp "$examples/TKRX.INI" "$examples/QUOTES.TXT" "$scratch"
cd "$scratch"
status=0
# The help file is found along PATH, like the program itself once installed.
PATH="$(dirname "$binary"):$PATH" "$binary" || status=$?
echo
echo "TKRX ended with exit status $status in $scratch"
for file in PRICES.PRN QUOTES.CSV METASTK.TXT CHISTORY.TXT; do
  echo
  echo "== $file"
  if [ -f "$file" ]; then tr -d '\r' < "$file"; else echo "(not written)"; fi
done
