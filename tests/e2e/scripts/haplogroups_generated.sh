#!/usr/bin/env bash
# brenn-gen's lineage tree with its allele table: every man is called to the clade his calls
# show (his own lineage, or the deepest clade above it whose markers he was typed for), on
# data sets with missing, half-missing, heterozygous and third-allele calls, recurrent SNPs,
# synonyms and provisional placements.
set -u
brenn=$1
gen=$(dirname "$brenn")/../bench/brenn-gen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

[ -x "$gen" ] || fail "brenn-gen is not built beside $brenn"

for seed in 3 7; do
  d=$work/s$seed
  "$gen" data --out "$d" --samples 1500 --snps 400 --seed $seed --lineages 40 > /dev/null ||
    fail "brenn-gen data"
  "$brenn" haplogroups --haplogroup-table "${d}_haplogroup_table.txt" --ped "$d.ped" \
    --out "$d.calls" --infer-sex > "$d.log" 2>&1 || { cat "$d.log"; fail "brenn haplogroups"; }
  awk -F'\t' -v seed=$seed '
    NR == FNR { called[$1] = $2; next }
    FNR == 1 { next }
    { men++; if ($2 == $3) at_own++ }
    !($1 in called) { print "seed " seed ": " $1 " not called"; bad++; next }
    called[$1] != $3 { print "seed " seed ": " $1 " of " $2 " shows " $3 ", called " called[$1]; bad++ }
    END {
      # Most men must be typed for their own lineage, or the check would say little.
      if (men == 0 || at_own < 0.75 * men) { print "seed " seed ": only " at_own " of " men " men show their own lineage"; bad++ }
      exit bad > 0
    }' "$d.calls" "${d}_lineages.txt" || fail "calls differ from the lineages (seed $seed)"
done
echo "haplogroups ok"
