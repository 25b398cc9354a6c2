#!/bin/sh
# Runs the program on a fresh copy of the examples in DIR and shows what it wrote; the files
# stay in DIR for a look until the next run.
# Usage: run_example.sh PROGRAM DIR
set -e
binary=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
examples=$(cd "$(dirname "$0")" && pwd)
rm -rf "$2"
mkdir -p "$2"
cp "$examples/TKRX.INI" "$examples/QUOTES.TXT" "$2"
cd "$2"
status=0
# The help file is found along PATH, like the program itself once installed.
PATH="$(dirname "$binary"):$PATH" "$binary" -v || status=$?
# The statuses mean other things on a terminal, as the program tells them apart.
if [ -t 0 ] && [ -t 1 ] && [ -n "${TERM-}" ] && [ "$TERM" != dumb ]; then
  case $status in
    255) outcome="every run on a terminal ends so" ;;
    0) outcome="quit at the Ctrl-C prompt" ;;
    *) outcome="stopped, as said above" ;;
  esac
else
  case $status in
    0) outcome="quotes were converted" ;;
    1) outcome="no quote line was found" ;;
    *) outcome="stopped, as said above" ;;
  esac
fi
echo
echo "TKRX ended with exit status $status: $outcome."
echo "Its files are in $(pwd):"
for file in PRICES.PRN QUOTES.CSV METASTK.TXT CHISTORY.TXT; do
  echo
  echo "== $file"
  if [ -f "$file" ]; then tr -d '\r' < "$file"; else echo "(not written)"; fi
done
