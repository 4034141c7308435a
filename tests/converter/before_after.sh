#!/usr/bin/env bash
# Holds two builds of the companion programs to each other, byte for byte:
#   bash tests/converter/before_after.sh OLD NEW [CASES_TESTS]
# OLD and NEW are folders that hold wlmeasure-cldf and wlmeasure-plot (a
# build tree, or a folder of binaries with concept-lists/ beside them).
# CASES_TESTS is the converter's test binary: run once with WLM_CLDF_CASES
# set, it leaves every word list its tests convert, which are run here
# beside the shipped word list (see tests/converter/case_record.hpp).
#
# wlmeasure-cldf runs on each word list, from the word list's folder, under
# several option sets, each for the deck (with --mapping), --tsv and
# --entries; wlmeasure-plot on the tables of tests/plot/data, the tables the
# converter makes and tables written here to put the reader's faults to work.
# Each run's standard output, standard error, exit status and mapping file
# are compared; every difference is printed, standard error in full.
# Exits 0 when the builds agree, 1 when they differ.
set -u

old=$(cd "$1" && pwd)
new=$(cd "$2" && pwd)
cases_tests=${3:-}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
dataset=$source_dir/tests/converter/data/chaconcolumbian
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

runs=0
differences=0

# run_both NAME FOLDER PROGRAM ARGS...: the program of each build in FOLDER,
# standard input from the file $input (empty when unset); a file `m.tsv`
# named by --mapping is compared too.
run_both() {
  local name=$1 folder=$2 program=$3
  shift 3
  local side
  for side in old new; do
    local bin=$old
    [ "$side" = new ] && bin=$new
    rm -f "$folder/m.tsv"
    (cd "$folder" && "$bin/$program" "$@" <"${input:-/dev/null}" >"$scratch/$side.out" 2>"$scratch/$side.err"
     echo $? >"$scratch/$side.status")
    if [ -f "$folder/m.tsv" ]; then mv "$folder/m.tsv" "$scratch/$side.map"; else : >"$scratch/$side.map"; fi
  done
  runs=$((runs + 1))
  local what=""
  cmp -s "$scratch/old.status" "$scratch/new.status" || what="$what status $(cat "$scratch/old.status")->$(cat "$scratch/new.status")"
  cmp -s "$scratch/old.out" "$scratch/new.out" || what="$what stdout"
  cmp -s "$scratch/old.map" "$scratch/new.map" || what="$what mapping"
  cmp -s "$scratch/old.err" "$scratch/new.err" || what="$what stderr"
  if [ -n "$what" ]; then
    differences=$((differences + 1))
    echo "DIFFERS ($what ): $name: $program $*"
    if ! cmp -s "$scratch/old.err" "$scratch/new.err"; then
      diff "$scratch/old.err" "$scratch/new.err" | sed -n '1,20p' | sed 's/^/    /'
    fi
  fi
}

# ---- wlmeasure-cldf ---------------------------------------------------------

option_sets=(
  ""
  "--keep-tones --min-words 1"
  "--exclude-loans"
  "--concepts Holman-2008-40"
  "--loan-column Borrowed --concepts Tadmor-2009-100"
  "--quiet --with Family"
)

# convert NAME FOLDER FILE [RECORDED_ARGS...]
convert() {
  local name=$1 folder=$2 file=$3
  shift 3
  [ $# -gt 0 ] && run_both "$name (as recorded)" "$folder" wlmeasure-cldf "$@"
  local options
  for options in "${option_sets[@]}"; do
    # shellcheck disable=SC2086
    run_both "$name" "$folder" wlmeasure-cldf $options --mapping m.tsv "$file"
    # shellcheck disable=SC2086
    run_both "$name" "$folder" wlmeasure-cldf $options --tsv "$file"
    # shellcheck disable=SC2086
    run_both "$name" "$folder" wlmeasure-cldf $options --entries "$file"
  done
}

convert "shipped word list" "$dataset/.." chaconcolumbian/cldf-metadata.json
convert "shipped forms table" "$dataset/.." chaconcolumbian/forms.csv

if [ -n "$cases_tests" ]; then
  WLM_CLDF_CASES=$scratch/cases "$cases_tests" --gtest_brief=1 >/dev/null 2>&1
  # Cases whose word list (its files' names and bytes) and arguments are the
  # same are run once.
  declare -A seen
  for case in "$scratch"/cases/*; do
    [ -f "$case/arguments" ] || continue
    key=$( (cd "$case" && find wordlist -type f -print0 | sort -z | xargs -0 -r sha1sum; cat arguments) | sha1sum)
    [ -n "${seen[$key]:-}" ] && continue
    seen[$key]=1
    mapfile -d '' recorded <"$case/arguments"
    file=${recorded[-1]}
    convert "case $(basename "$case")" "$case" "$file" "${recorded[@]}"
  done
fi

# ---- wlmeasure-plot ---------------------------------------------------------

tables=$scratch/tables
mkdir -p "$tables"
cp "$source_dir"/tests/plot/data/*.tsv "$tables/"
(cd "$dataset/.." && "$old/wlmeasure-cldf" --quiet --tsv chaconcolumbian/cldf-metadata.json >"$tables/chacon.tsv")
(cd "$dataset/.." && "$old/wlmeasure-cldf" --quiet --tsv --exclude-loans --loan-column Loan \
   chaconcolumbian/cldf-metadata.json >"$tables/chacon_loans.tsv" 2>/dev/null)
twenty_five=$source_dir/tests/plot/data/twenty_five.tsv
bom=$'\xEF\xBB\xBF'
tr '\n' '\r' <"$twenty_five" >"$tables/cr_only.tsv"
sed 's/$/\r/' <"$twenty_five" >"$tables/crlf.tsv"
{ printf '%s' "$bom"; cat "$twenty_five"; printf '%s' "$bom"; cat "$twenty_five"; } >"$tables/joined_with_marks.tsv"
{ cat "$twenty_five" "$twenty_five"; } >"$tables/joined.tsv"
# with_field ROW COLUMN VALUE: the 25 languages' table, one field replaced.
with_field() { awk -v row="$1" -v col="$2" -v value="$3" 'BEGIN { FS = OFS = "\t" } NR == row { $col = value } 1' \
                 "$twenty_five"; }
with_field 4 3 $'five\x01' >"$tables/control_in_number.tsv"
with_field 5 3 $'6.\xff' >"$tables/bad_utf8_in_number.tsv"
with_field 6 5 $'7\xe2\x80\x8b' >"$tables/format_character_in_count.tsv"
{ head -1 "$twenty_five"; sed -n 2,4p "$twenty_five"; tr '\n' '\r' < <(sed -n 5,30p "$twenty_five") | sed 's/\r$//'
  printf '\nqzz\tNa"me\t1\t1\t1\t1\t1\t1\t0\t0\n'; } >"$tables/cr_and_stray_quote.tsv"
{ head -1 "$twenty_five"; tr '\n' '\r' < <(sed -n 2,5p "$twenty_five"); printf 'qzz\tShort\t1\n'; } >"$tables/cr_short_row.tsv"
{ head -1 "$twenty_five"; printf 'qzz\t"Open\t1\t1\t1\t1\t1\t1\t0\t0\n'; } >"$tables/unclosed.tsv"
: >"$tables/empty.tsv"
# Many languages, so that labels are left out, some names holding control bytes.
{ head -1 "$twenty_five"
  for i in $(seq 1 300); do printf 'q%02d\tName\x1b%d\t%d.%03d\t%d\t40\t30\t20\t0\t0\t0\n' \
      $((i % 100)) "$i" $((3 + i % 5)) $((i * 7 % 1000)) $((15 + i % 20)); done; } >"$tables/crowded.tsv"

plot_option_sets=(
  ""
  "--color family --fit"
  "--label iso"
  "--x sr_at_min --y nw"
  "--color no_such_column"
)
for table in "$tables"/*.tsv; do
  for options in "${plot_option_sets[@]}"; do
    # shellcheck disable=SC2086
    run_both "table $(basename "$table")" "$tables" wlmeasure-plot $options "$(basename "$table")"
  done
  input=$table run_both "table $(basename "$table") on standard input" "$tables" wlmeasure-plot --fit
done
run_both "a column named with a control byte" "$tables" wlmeasure-plot --x $'m\x02wl' twenty_five.tsv

echo "$runs runs, $differences differ"
[ "$differences" -eq 0 ]
