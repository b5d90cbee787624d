#!/usr/bin/env bash
# Runs one row of a case table against the real brenn binary, with every check of run_case.sh.
#
#   tables/<table>.tsv                 one case per line, fields separated by tabs, "-" for
#                                      none; lines starting with # are comments:
#                                        case  setup  brenn arguments  exit status  standard error
#   tables/<table>/in/                 the input files every case of the table starts from
#   tables/<table>/expected/<case>/    optional: the files the case must leave besides the
#                                      untouched inputs, compared byte for byte
#
# Cases that differ only in how they spoil the same inputs and in what they say about it are
# one line each instead of a folder each with its own copy of the inputs. The row becomes a
# case folder (cmd, setup, exit_code, stderr, in/, expected/ as run_case.sh reads them) in a
# scratch folder, and run_case.sh runs it: the checks are the same ones, in one place. The
# standard error of a row is one line.
set -u
brenn=$1
table=$2
case_name=$3
table_dir=${table%.tsv}
case_dir=$(mktemp -d)
trap 'rm -rf "$case_dir"' EXIT

rows=$(awk -F'\t' -v name="$case_name" '!/^#/ && $1 == name' "$table")
if [ "$(printf '%s' "$rows" | grep -c '^')" != 1 ]; then
  echo "$table: no single row for case $case_name"; exit 1
fi
if [ "$(printf '%s\n' "$rows" | awk -F'\t' '{ print NF }')" != 5 ]; then
  echo "$table: the row of $case_name has not 5 tab-separated fields"; exit 1
fi
field() { printf '%s\n' "$rows" | awk -F'\t' -v n="$1" '{ print $n }'; }

[ "$(field 2)" != - ] && field 2 > "$case_dir/setup"
field 3 > "$case_dir/cmd"
field 4 > "$case_dir/exit_code"
[ "$(field 5)" != - ] && field 5 > "$case_dir/stderr"
cp -a "$table_dir/in" "$case_dir/in" || exit 1
if [ -d "$table_dir/expected/$case_name" ]; then
  cp -a "$table_dir/expected/$case_name" "$case_dir/expected" || exit 1
fi

bash "$(dirname "$0")/run_case.sh" "$brenn" "$case_dir"
