#!/usr/bin/env bash
# The link workbook opens in a real spreadsheet program: LibreOffice converts it to CSV and
# every cell reads back as written, names with & < > " included. Skipped without soffice.
set -u
brenn=$1
command -v soffice >/dev/null 2>&1 || { echo "soffice not installed: skipped"; exit 77; }
src=${BRENN_SOURCE_DIR:-$(cd "$(dirname "$0")/../../.." && pwd)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -a "$src/tests/e2e/cases/network_annotation_annotated/in/." "$work/"
cd "$work" || exit 1

"$brenn" network --isogg isogg.txt --out-dir . --fdi diagram.fdi --annotation ann.txt >/dev/null ||
  { echo "brenn network failed"; exit 1; }
# A private profile, so that parallel runs and a user's LibreOffice do not meet.
timeout 300 soffice -env:UserInstallation="file://$work/profile" --headless \
  --convert-to csv --outdir "$work/csv" brenn_No_Filter_Link.xml >/dev/null 2>&1
[ -f csv/brenn_No_Filter_Link.csv ] || { echo "LibreOffice wrote no CSV"; exit 1; }

# Link rows keep the line feeds around their taxa; mutation rows are one line each.
lf=$'\n'
expected="Haplotype 1,Haplotype 2,Position,SNP,ISOGG_Marker,ISOGG_Haplogroup,Gene,Region,Note
\"${lf}H&1${lf}\",\"${lf}<H2>${lf}\",\"${lf}${lf}\",\"${lf}${lf}\",\"${lf}${lf}\",\"${lf}${lf}\",\"${lf}${lf}\",\"${lf}${lf}\",\"${lf}${lf}\"
,,100,A&B<1,M<9>,\"K\"\"1\"\"\",ZFY,X-deg,a&b
,,200,rs2,,,SRY,,
,,300,rs3,,,,,"
got=$(cat csv/brenn_No_Filter_Link.csv)
if [ "$got" != "$expected" ]; then
  echo "cells read back differ:"
  diff <(printf '%s\n' "$expected") <(printf '%s\n' "$got")
  exit 1
fi
exit 0
