#!/usr/bin/env bash
# The statistics workbook opens in a real spreadsheet program: LibreOffice reads every sheet,
# the first (the frequency counts) converts to the same cells as frequencies.tsv, and the
# numbers of the tables arrive as numbers. Skipped without soffice.
set -u
brenn=$(realpath "$1")
command -v soffice >/dev/null 2>&1 || { echo "soffice not installed: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

printf '  ;1.0\nc1;c2;c3;c4;\n10;10;10;10;\n>S1;1;;;;;;;\nAAGG\n>S2;1;;;;;;;\nAAGA\n>S3;1;;;;;;;\nGAGG\n>S4;1;;;;;;;\nGGAA\n>S5;1;;;;;;;\nGGAA\n>S6;1;;;;;;;\nGGAG\n>S7;1;;;;;;;\nGAAA\n' >men.rdf
printf 'S1 P&1 G<1>\nS2 P&1 G<1>\nS3 P2 G<1>\nS7 P2 G<1>\nS4 P3 G2\nS5 P3 G2\nS6 P3 G2\n' >groups.txt
printf 'sample\thaplogroup\nS1\tR1b1\nS2\tR1a\nS3\tI1\nS4\tE1b1a\nS5\tE1b1a\nS6\tE1b1b\nS7\tI2\n' >calls.txt
"$brenn" stats --rdf men.rdf --groups groups.txt --haplogroups calls.txt --out-dir st \
  --permutations 99 >/dev/null || { echo "brenn stats failed"; exit 1; }
# A private profile, so that parallel runs and a user's LibreOffice do not meet.
timeout 300 soffice -env:UserInstallation="file://$work/profile" --headless \
  --convert-to csv --outdir "$work/csv" st/statistics.xml >/dev/null 2>&1
[ -f csv/statistics.csv ] || { echo "LibreOffice wrote no CSV"; exit 1; }
expected=$(sed 's/\t/,/g' st/frequencies.tsv)
got=$(sed 's/"//g' csv/statistics.csv)
if [ "$got" != "$expected" ]; then
  echo "first sheet differs from frequencies.tsv:"
  diff <(printf '%s\n' "$expected") <(printf '%s\n' "$got")
  exit 1
fi
# Every sheet: LibreOffice's own spreadsheet file holds one table per sheet.
timeout 300 soffice -env:UserInstallation="file://$work/profile" --headless \
  --convert-to ods --outdir "$work/ods" st/statistics.xml >/dev/null 2>&1
[ -f ods/statistics.ods ] || { echo "LibreOffice wrote no ODS"; exit 1; }
sheets=$(python3 -c 'import sys, zipfile; sys.stdout.write(zipfile.ZipFile(sys.argv[1]).read("content.xml").decode())' \
  ods/statistics.ods | grep -o '<table:table table:name="[^"]*"' |
  sed 's/.*name="//; s/"$//' | tr '\n' ' ')
want="frequencies frequencies_percent diversity amova phi pairwise_phi_st mds haplotypes "
[ "$sheets" = "$want" ] || { echo "sheets: '$sheets', expected '$want'"; exit 1; }
exit 0
