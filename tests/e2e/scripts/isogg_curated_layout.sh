#!/usr/bin/env bash
# One table serves both uses: `brenn plink` on the 1000 Genomes MEGA set gives the same files
# with the curated GRCh37 haplogroup table as its ISOGG table as with the
# "marker;position;haplogroup" form made from it, and with --haplogroup-table it adds the
# calls file and nothing else. Skipped without the real data.
set -u
brenn=$(realpath "$1")
data=${BRENN_SHARED_DATA_DIR:?}
mega=$data/plink/snappy_1kg_chrY_mega/TGP_chrY_MEGA
curated=$data/isogg/211108.snps_isogg_curated.txt
semicolon=$data/isogg/isogg_b37_marker_pos_hg.semicolon.txt
for f in "$mega.ped" "$mega.map" "$curated" "$semicolon"; do
  [ -r "$f" ] || { echo "real data absent: $f"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir "$work/a" "$work/b"
(cd "$work/a" && "$brenn" plink --isogg "$semicolon" --ped "$mega.ped" --out mega.rdf \
  --infer-sex > log) || fail "plink with the semicolon table"
(cd "$work/b" && "$brenn" plink --isogg "$curated" --ped "$mega.ped" --out mega.rdf \
  --infer-sex --haplogroup-table "$curated" > log) || fail "plink with the curated table"
# The methods records name the tables given; everything else is the same.
for f in $(cd "$work/a" && ls | grep -v -e '^log$' -e '_methods.txt$'); do
  cmp -s "$work/a/$f" "$work/b/$f" || fail "$f differs between the two forms of the table"
done
[ "$(cd "$work/b" && ls | grep -v '^log$' | wc -l)" -eq $(( $(cd "$work/a" && ls | wc -l) )) ] ||
  fail "other files than the calls: $(ls "$work/b")"
[ "$(wc -l < "$work/b/mega_haplogroups.txt")" -eq 1234 ] || fail "not one call per man"
grep -q "^Men per major haplogroup (1233 men): " "$work/b/log" || fail "summary: $(cat "$work/b/log")"
echo "isogg curated layout ok"
