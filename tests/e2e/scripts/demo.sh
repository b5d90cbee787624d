#!/usr/bin/env bash
# The demo runs both jobs end to end on generated data: brenn-gen makes the same data set from
# the same seed, the network stand-ins make the NETWORK job find recurrent mutations and SNPs
# on links, and every output the demo announces is there.
set -u
brenn=$1
source_dir=${BRENN_SOURCE_DIR:?}
gen=$(dirname "$brenn")/../bench/brenn-gen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

[ -x "$gen" ] || fail "brenn-gen is not built beside $brenn"

# Same seed, same bytes.
"$gen" data --out "$work/a" --samples 300 --snps 80 --seed 11 > /dev/null || fail "brenn-gen data"
"$gen" data --out "$work/b" --samples 300 --snps 80 --seed 11 > /dev/null || fail "brenn-gen data"
for f in .ped .map _isogg.txt _annotation.txt; do
  cmp -s "$work/a$f" "$work/b$f" || fail "brenn-gen is not deterministic ($f)"
done

bash "$source_dir/scripts/demo" "$brenn" "$work/demo" > "$work/demo.log" 2>&1 ||
  { cat "$work/demo.log"; fail "scripts/demo failed"; }
d=$work/demo
for f in data/ydemo.ped plink/ydemo.rdf plink/ydemo.fasta Brenn.log network/ydemo.sta \
  network/ydemo.fdi filter/brenn_Filter_Report.txt filter/brenn_Filter_New_RDF.rdf \
  filter/brenn_Filter_New_RDF.fasta links/brenn_No_Filter_Link.xml \
  links/brenn_No_Filter_Report.txt; do
  [ -s "$d/$f" ] || { cat "$work/demo.log"; fail "missing or empty: $f"; }
done
# Recurrent columns are gone from the new RDF, and the workbook lists links with SNPs.
old_cols=$(sed -n 2p "$d/plink/ydemo.rdf" | tr -cd ';' | wc -c)
new_cols=$(sed -n 2p "$d/filter/brenn_Filter_New_RDF.rdf" | tr -cd ';' | wc -c)
[ "$new_cols" -lt "$old_cols" ] || fail "filter mode dropped no column ($old_cols -> $new_cols)"
grep -q 'H_[0-9]' "$d/links/brenn_No_Filter_Link.xml" || fail "no link rows in the workbook"
echo "demo ok: $old_cols -> $new_cols columns after filtering"
