#!/usr/bin/env bash
# `brenn stats` on the 1000 Genomes MEGA men (26 populations in 5 supergroups, from the
# phase-3 panel) against R's ade4 run on the haplotype x population table Brenn wrote:
# variance components, their percentages and the Phi statistics of both designs equal ade4's
# to 1e-9 relative, and each permutation p-value (999 permutations on each side, seeds of
# their own) lies within the binomial error of ade4's. The frequency table's rows count the
# calls file's men per population. Skipped without the real data, R or ade4.
set -u
brenn=$(realpath "$1")
data=$(realpath -m "${BRENN_SHARED_DATA_DIR:-$(dirname "$0")/../../../../shared/data/real}")
here=$(cd "$(dirname "$0")" && pwd)
mega=$data/plink/snappy_1kg_chrY_mega/TGP_chrY_MEGA
isogg=$data/isogg/isogg_b37_marker_pos_hg.semicolon.txt
table=$data/isogg/211108.snps_isogg_curated.txt
panel=$data/1000g/integrated_call_samples_v3.20130502.ALL.panel
for f in "$mega.bed" "$isogg" "$table" "$panel"; do
  [ -r "$f" ] || { echo "real data not found ($f): skipped"; exit 77; }
done
command -v Rscript >/dev/null 2>&1 || { echo "R not installed: skipped"; exit 77; }
Rscript -e 'suppressMessages(library(ade4))' >/dev/null 2>&1 ||
  { echo "R package ade4 not installed: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

"$brenn" plink --isogg "$isogg" --bfile "$mega" --out mega.rdf --infer-sex \
  --haplogroup-table "$table" >/dev/null 2>&1 || { echo "brenn plink failed"; exit 1; }
"$brenn" stats --rdf mega.rdf --groups "$panel" --haplogroups mega_haplogroups.txt \
  --out-dir st --permutations 999 >/dev/null || { echo "brenn stats failed"; exit 1; }
Rscript "$here/stats_ade4_mega.R" st/haplotypes.tsv "$panel" 999 >ade4.tsv 2>r.err ||
  { echo "ade4 failed:"; cat r.err; exit 1; }

fail=0
# ade4's names of the Phi statistics, and ours.
awk -F'\t' '
  BEGIN {
    name["Phi-samples-total"] = "Phi_ST"; name["Phi-samples-g"] = "Phi_SC"
    name["Phi-g-total"] = "Phi_CT"
  }
  FILENAME == ARGV[1] { if (FNR > 1) { sigma[$1 SUBSEP $2] = $5; pct[$1 SUBSEP $2] = $6 }; next }
  FILENAME == ARGV[2] { if (FNR > 1) { phi[$1 SUBSEP $2] = $3; p[$1 SUBSEP $2] = $4 }; next }
  function close_enough(a, b) { d = a - b; if (d < 0) d = -d; m = b < 0 ? -b : b; return d <= 1e-9 * (m > 1e-300 ? m : 1) }
  {
    key = $1 SUBSEP ($2 in name ? name[$2] : $2)
    if ($2 in name) {
      checked++
      if (!(key in phi)) { print "no " $1 " " name[$2] " in phi.tsv"; bad++; next }
      if (!close_enough(phi[key], $3)) { print $1 " " name[$2] ": " phi[key] " vs ade4 " $3; bad++ }
      # Two independent estimates of one p: within four standard errors of their difference.
      q = ($4 + p[key]) / 2; se = sqrt(2 * q * (1 - q) / 999) + 2 / 1000
      d = p[key] - $4; if (d < 0) d = -d
      if (d > 4 * se) { print $1 " " name[$2] " p " p[key] " vs ade4 " $4; bad++ }
    } else {
      checked++
      if (!(key in sigma)) { print "no " $1 " " $2 " in amova.tsv"; bad++; next }
      if (!close_enough(sigma[key], $3)) { print $1 " " $2 ": sigma " sigma[key] " vs ade4 " $3; bad++ }
      if (!close_enough(pct[key], $4)) { print $1 " " $2 ": % " pct[key] " vs ade4 " $4; bad++ }
    }
  }
  END {
    if (checked != 9) { print "expected 9 ade4 lines, read " checked; bad++ }
    exit bad > 0
  }' st/amova.tsv st/phi.tsv ade4.tsv || fail=1

# The frequency table counts the calls file's men per population.
awk -F'\t' '
  FILENAME == ARGV[1] { if (FNR > 1) pop[$1] = $2; next }
  FILENAME == ARGV[2] { if (FNR > 1 && ($1 in pop)) men[pop[$1]]++; next }
  FNR > 1 && $1 == "population" { rows++; if (men[$2] != $3) { print $2 ": " $3 " men, calls " men[$2]; bad++ } }
  END { if (rows != 26) { print "expected 26 population rows, found " rows; bad++ }; exit bad > 0 }
' "$panel" mega_haplogroups.txt st/frequencies.tsv || fail=1
exit $fail
