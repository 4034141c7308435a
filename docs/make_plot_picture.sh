#!/usr/bin/env bash
# Makes the README's picture of wlmeasure-plot from the CLDF word list
# shipped under tests/cldf/data/chaconcolumbian: the languages measured
# through wlmeasure-cldf and wlmeasure --tsv, coloured by language family,
# with the least-squares line, rendered by rsvg-convert as
# docs/chaconcolumbian_plot.png.
#   bash docs/make_plot_picture.sh [BUILD_DIR]   (default: build)
#
# The table of `wlmeasure --tsv` has no family column, so this script joins
# it with the Family column of the word list's languages.csv, by the
# language's name (the deck writes `_` for a blank in a name). Once
# `wlmeasure-cldf --tsv` writes the measured table with a `family` column
# itself, the join goes and the table comes from that one command.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
data=tests/cldf/data/chaconcolumbian
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/wlmeasure-cldf" "$data/cldf-metadata.json" 2>/dev/null | "$build/wlmeasure" --tsv >"$work/table.tsv"

python3 - "$data/languages.csv" "$work/table.tsv" >"$work/joined.tsv" <<'PYTHON'
import csv
import sys

languages_csv, table_tsv = sys.argv[1:3]
with open(languages_csv, newline="", encoding="utf-8") as f:
    family = {row["Name"]: row["Family"] for row in csv.DictReader(f)}
with open(table_tsv, newline="", encoding="utf-8") as f:
    rows = list(csv.reader(f, delimiter="\t"))
out = csv.writer(sys.stdout, delimiter="\t", lineterminator="\n")
header = rows[0]
at = header.index("language") + 1
out.writerow(header[:at] + ["family"] + header[at:])
for row in rows[1:]:
    name = row[header.index("language")].replace("_", " ")
    out.writerow(row[:at] + [family.get(name, "")] + row[at:])
PYTHON

"$build/wlmeasure-plot" --color family --fit "$work/joined.tsv" >"$work/plot.svg"
rsvg-convert "$work/plot.svg" -o docs/chaconcolumbian_plot.png
echo "wrote docs/chaconcolumbian_plot.png"
