#!/usr/bin/env bash
# Generating the data again from the same sources must give the same bytes, or the build could never skip it.
set -euo pipefail
assetgen=$1 definitions=$2 data=$3
shift 3
fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT
ASAN_OPTIONS=detect_leaks=0 "$assetgen" --definitions "$definitions" --out "$fresh" "$@"
diff -r "$fresh/clp" "$data/clp"
diff -r "$fresh/wav" "$data/wav"
diff -r "$fresh/icons" "$data/icons"
echo "same bytes: $(ls "$fresh/clp" "$fresh/wav" | grep -c '\.')"
