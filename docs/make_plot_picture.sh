#!/usr/bin/env bash
# Makes the README's picture of wlmeasure-plot from the CLDF word list
# shipped under tests/converter/data/chaconcolumbian: the languages measured by
# wlmeasure-cldf --tsv, whose table carries each language's family from the
# word list's languages.csv, SR at a common number of segment tokens
# against MWL, coloured by that family, with the least-squares line and the
# error bars of both measures, rendered by rsvg-convert as
# docs/chaconcolumbian_plot.png.
#   bash docs/make_plot_picture.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
data=tests/converter/data/chaconcolumbian
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/wlmeasure-cldf" --tsv --quiet "$data/cldf-metadata.json" >"$work/table.tsv"
"$build/wlmeasure-plot" --y sr_at_tokens --color family --fit --error-bars "$work/table.tsv" >"$work/plot.svg"
rsvg-convert "$work/plot.svg" -o docs/chaconcolumbian_plot.png
echo "wrote docs/chaconcolumbian_plot.png"
