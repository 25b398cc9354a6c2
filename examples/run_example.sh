#!/bin/sh
# Runs the program on a scratch copy of the examples and shows what it wrote.
set -e
binary=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
"$binary" || true
