#!/usr/bin/env bash
# The seeded monkey plays the whole program on the headless desktop for a few simulated minutes, starting it again
# on the same settings file after every close; the file must then still read back with the settings key.
# Usage: monkey.sh <hexplay> <hexdat> <data folder> <minutes> <seed>
set -euo pipefail
hexplay=$1 hexdat=$2 data=$3 minutes=$4 seed=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$hexplay" --data "$data" --settings "$work/hexorbia.dat" --monkey "$seed" --minutes "$minutes"
"$hexdat" check --key settings "$work/hexorbia.dat"
