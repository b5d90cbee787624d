#!/usr/bin/env bash
# Cross-check against PLINK 1.9 on the same PED/MAP files: for the male samples
# (`plink1.9 --filter-males --missing`, and the heterozygous haploid list `.hh` that PLINK
# writes for chromosome Y, code 24), every SNP's male missing count and the IDs of its
# heterozygous males must be those in Brenn's reports. Brenn runs with --missing-rate 0 and
# no female call rate, so every SNP with a missing male call is high-missing and nothing is
# held back as female-detected.
#
# Where the two tools differ by design, the data avoid it or the comparison leaves it out:
#   - PLINK refuses half-missing calls ("A 0") in PED files, so the synthetic data have none;
#   - PLINK sets the rarest allele of a SNP with three alleles to missing, which changes its
#     missing count, so the synthetic data have two alleles per SNP;
#   - Brenn lists a heterozygous SNP only in its heterozygous report (not among the missing
#     SNPs), so the missing counts are compared for the SNPs without a heterozygous male;
#   - PLINK counts only sex code 1 as male, as Brenn does without --infer-sex;
#   - PLINK lists heterozygous calls in `.hh` only on haploid chromosomes (Y, code 24, and X
#     in men), while Brenn takes every SNP for a Y-SNP: the data sets hold chromosome 24 only.
# Data: a synthetic set from brenn-gen (both sexes, samples without sex code, heterozygous and
# missing calls) and, when ../shared/data/real is there, the real HapMap chrY set and the
# 1000 Genomes chrY set (all men, sex code 0 there, so set to 1 for this check).
set -u
brenn=$(realpath "$1")
gen=$(dirname "$brenn")/../bench/brenn-gen
data=$(realpath -m "${BRENN_SHARED_DATA_DIR:-$(dirname "$0")/../../../../shared/data/real}")
command -v plink1.9 > /dev/null || { echo "plink1.9 is not installed: skipped"; exit 77; }
[ -x "$gen" ] || { echo "brenn-gen is not built beside $brenn"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0

# Report rows (after the three header lines) as "name<TAB>position<TAB>count<TAB>ids".
report_rows() { awk -F'\t' 'FNR > 3 && NF >= 4 { print $1 "\t" $2 "\t" $3 "\t" $4 }' "$1"; }

# cross_check NAME PED MAP MIN_HET_CALLS MIN_MISSING_SNPS
cross_check() {
  local name=$1 ped=$2 map=$3 min_het=$4 min_missing=$5
  local d="$work/$name" bad=0
  mkdir -p "$d" && cd "$d" || exit 1
  cp "$ped" x.ped && cp "$map" x.map
  : > isogg.txt
  if ! "$brenn" plink --isogg isogg.txt --ped x.ped --out b.rdf --run-log b.log \
      --missing-rate 0 > brenn.out 2> brenn.err; then
    echo "$name: brenn plink failed: $(cat brenn.err)"; fail=1; return
  fi
  if ! plink1.9 --file x --filter-males --missing --out p > plink.out 2>&1; then
    echo "$name: plink1.9 failed:"; grep -i error p.log; fail=1; return
  fi
  [ -f p.hh ] || : > p.hh

  # The male samples: Brenn's summary and PLINK's genotype count per SNP.
  local brenn_males plink_males
  brenn_males=$(sed -n 's/^Samples: \([0-9]*\) male,.*/\1/p' brenn.out)
  plink_males=$(awk 'NR == 2 { print $4 }' p.lmiss)
  if [ "$brenn_males" != "$plink_males" ]; then
    if [ $bad -ne 0 ]; then
    fail=1
    return
  fi
  echo "$name: $brenn_males males in Brenn, $plink_males in PLINK"; bad=1
  fi

  # Heterozygous male calls: "SNP<TAB>sample ID", one per call, sorted.
  report_rows b_heterozygous_SNP_in_males.txt |
    awk -F'\t' '{ n = split($4, id, "\\"); for (i = 1; i <= n; i++) print $1 "\t" id[i] }' |
    LC_ALL=C sort > het.brenn
  awk '{ print $3 "\t" $2 }' p.hh | LC_ALL=C sort > het.plink
  if ! cmp -s het.brenn het.plink; then
    echo "$name: heterozygous males differ (< Brenn, > PLINK):"; diff het.brenn het.plink | head
    bad=1
  fi

  # Missing counts of the SNPs without a heterozygous male: "SNP<TAB>position<TAB>count" for
  # every SNP with a missing call, sorted. PLINK's rows follow the MAP, which gives positions.
  report_rows b_missing_SNP_in_males.txt | cut -f1-3 | LC_ALL=C sort > missing.brenn
  awk 'NF > 0 { print $4 }' x.map > positions
  awk 'FILENAME == "het.plink" { het[$1] = 1; next }
    FILENAME == "positions" { pos[n++] = $1; next }
    FNR > 1 && $3 > 0 && !($2 in het) { print $2 "\t" pos[FNR - 2] "\t" $3 }' \
    het.plink positions p.lmiss | LC_ALL=C sort > missing.plink
  if ! cmp -s missing.brenn missing.plink; then
    echo "$name: male missing counts differ (< Brenn, > PLINK):"
    diff missing.brenn missing.plink | head; bad=1
  fi

  local het_calls missing_snps
  het_calls=$(wc -l < het.plink)
  missing_snps=$(wc -l < missing.plink)
  if [ "$het_calls" -lt "$min_het" ] || [ "$missing_snps" -lt "$min_missing" ]; then
    echo "$name: too little to compare ($het_calls heterozygous calls, $missing_snps SNPs" \
      "with missing calls)"; bad=1
  fi
  if [ $bad -ne 0 ]; then
    fail=1
    return
  fi
  echo "$name: $brenn_males males, $het_calls heterozygous calls, $missing_snps SNPs with" \
    "missing calls: same in Brenn and PLINK"
}

"$gen" data --out "$work/syn" --samples 3000 --snps 400 --seed 5 --half-missing 0 \
  --no-three-allele > /dev/null || { echo "brenn-gen failed"; exit 1; }
cross_check synthetic "$work/syn.ped" "$work/syn.map" 10 100

hapmap=$data/plink/gwasdata_hapmap_illumina
mega=$data/plink/snappy_1kg_chrY_mega
real=0
if [ -r "$hapmap/gwasdata_chrY.ped" ] && [ -r "$hapmap/gwasdata_chrY.map" ]; then
  cross_check hapmap "$hapmap/gwasdata_chrY.ped" "$hapmap/gwasdata_chrY.map" 0 60
  real=1
fi
if [ -r "$mega/TGP_chrY_MEGA.ped" ] && [ -r "$mega/TGP_chrY_MEGA.map" ]; then
  awk '{ $5 = 1; print }' "$mega/TGP_chrY_MEGA.ped" > "$work/tgp_men.ped"
  cross_check tgp "$work/tgp_men.ped" "$mega/TGP_chrY_MEGA.map" 0 150
  real=1
fi
[ $fail -ne 0 ] && exit 1
if [ $real -eq 0 ]; then
  echo "real data not found under $data: only the synthetic set was checked; skipped"
  exit 77
fi
exit 0
