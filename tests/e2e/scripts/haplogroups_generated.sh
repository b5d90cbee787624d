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
# Bad tables: malformed lines are counted and skipped, a table on another build warns and
# leaves every man unassigned, a missing table names itself.
d=$work/s3
{ printf 'short\tR1\t5\n'; printf 'bad\tR1\t5x\tC\tT\n'; cat "${d}_haplogroup_table.txt"; } > "$work/t1"
"$brenn" haplogroups --haplogroup-table "$work/t1" --ped "$d.ped" --out "$work/c1" \
  > "$work/o1" 2> "$work/e1" || fail "a table with malformed lines stops the run"
grep -q "^warning: $work/t1: 2 malformed lines skipped (.*); the first is line 1$" "$work/e1" ||
  fail "no warning about the malformed lines: $(cat "$work/e1")"
grep -q "; 2 malformed lines skipped)" "$work/o1" || fail "summary: $(cat "$work/o1")"
awk -F'\t' '{ $3 = $3 + 100000000; print }' OFS='\t' "${d}_haplogroup_table.txt" > "$work/t2"
"$brenn" haplogroups --haplogroup-table "$work/t2" --ped "$d.ped" --out "$work/c2" \
  > "$work/o2" 2> "$work/e2" || fail "a table on another build stops the run"
grep -q "^warning: none of the 400 SNP positions .*genome build" "$work/e2" ||
  fail "no genome-build warning: $(cat "$work/e2")"
[ "$(awk -F'\t' 'NR > 1 && $2 != "unassigned"' "$work/c2" | wc -l)" -eq 0 ] ||
  fail "calls against a table that matches nothing"
# The PLINK job's methods record lists the table's warning with its own.
printf 'M1;1;A\n' > "$work/isogg"
"$brenn" plink --isogg "$work/isogg" --ped "$d.ped" --infer-sex --haplogroup-table "$work/t2" \
  --out "$work/p2.rdf" --run-log "$work/p2.log" > /dev/null 2>&1 || fail "brenn plink with t2"
grep -q "^  none of the 400 SNP positions .*genome build" "$work/p2_methods.txt" ||
  fail "methods record without the table's warning: $(cat "$work/p2_methods.txt")"
"$brenn" haplogroups --haplogroup-table "$work/none" --ped "$d.ped" --out "$work/c3" \
  2> "$work/e3"
[ $? -eq 1 ] && grep -q "$work/none: cannot open the haplogroup table" "$work/e3" ||
  fail "a missing table: $(cat "$work/e3")"
[ ! -e "$work/c3" ] || fail "a missing table left a calls file"
"$brenn" haplogroups --ped "$d.ped" --out "$work/c4" 2> /dev/null
[ $? -eq 2 ] || fail "haplogroups without a table is no usage error"
echo "haplogroups ok"
