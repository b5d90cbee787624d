#!/usr/bin/env bash
# `brenn plink --bfile X` writes the same bytes as the PED route on `plink1.9 --bfile X
# --recode` (Brenn.log, RDF, FASTA, every report): on generated data with both sexes, samples
# without sex code, missing and heterozygous calls (no half-missing calls or third alleles,
# which PLINK refuses or drops), and on the 1000 Genomes MEGA trio when ../shared/data/real is
# there (with --infer-sex; every sequence line then holds one symbol per column).
set -u
brenn=$(realpath "$1")
gen=$(dirname "$brenn")/../bench/brenn-gen
data=$(realpath -m "${BRENN_SHARED_DATA_DIR:-$(dirname "$0")/../../../../shared/data/real}")
command -v plink1.9 > /dev/null || { echo "plink1.9 is not installed: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0

# same NAME DIR_WITH_TRIO_X ISOGG -- brenn options
same() {
  local name=$1 dir=$2 isogg=$3
  shift 4
  cd "$dir" || exit 1
  plink1.9 --bfile x --recode --out r > /dev/null 2>&1 || { echo "$name: plink1.9 --recode failed"; fail=1; return; }
  mkdir -p ped bed
  (cd ped && "$brenn" plink --isogg "$isogg" --ped ../r.ped --map ../r.map --out o.rdf "$@" > out 2> err) ||
    { echo "$name: PED route failed: $(cat ped/err)"; fail=1; return; }
  (cd bed && "$brenn" plink --isogg "$isogg" --bfile ../x --out o.rdf "$@" > out 2> err) ||
    { echo "$name: --bfile failed: $(cat bed/err)"; fail=1; return; }
  for f in ped/*; do
    case $f in */out|*/err) continue ;; esac
    cmp -s "$f" "bed/${f#ped/}" || { echo "$name: ${f#ped/} differs"; fail=1; }
  done
  [ "$(ls ped | wc -l)" = "$(ls bed | wc -l)" ] || { echo "$name: other files written"; fail=1; }
  # One symbol per column in every sequence line.
  awk -v name="$name" 'NR == 2 { cols = gsub(/;/, ";") } NR > 3 && NR % 2 == 1 && length($0) != cols {
         print name ": a sequence of " length($0) " symbols for " cols " columns"; bad = 1; exit }
       END { exit bad }' bed/o.rdf || fail=1
  echo "$name: $(head -1 bed/out)"
}

mkdir -p "$work/gen" && cd "$work/gen" || exit 1
"$gen" data --out g --samples 300 --snps 120 --seed 7 --half-missing 0 --no-three-allele > /dev/null
plink1.9 --file g --make-bed --allow-no-sex --out x > /dev/null 2>&1 || { echo "plink1.9 --make-bed failed"; exit 1; }
same generated "$work/gen" "$work/gen/g_isogg.txt" -- --infer-sex --female-call-rate 0.5

mega=$data/plink/snappy_1kg_chrY_mega
if [ -r "$mega/TGP_chrY_MEGA.bed" ]; then
  mkdir -p "$work/mega" && for e in bed bim fam; do cp "$mega/TGP_chrY_MEGA.$e" "$work/mega/x.$e"; done
  same mega "$work/mega" "$data/isogg/isogg_b37_marker_pos_hg.semicolon.txt" -- --infer-sex
else
  echo "real data not found: the MEGA trio is left out"
fi
exit $fail
