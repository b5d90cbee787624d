#!/usr/bin/env bash
# The VCF route against the PED route on real genotypes: the HapMap chrY VCF that PLINK 1.9
# wrote from gwasdata_chrY.ped, with the sexes of that PED as an "ID SEX" file, gives the same
# outputs as the PED itself, byte for byte: RDF, FASTA, run log and every report, with and
# without female data and sex inference. The VCF names its samples FID_IID and brenn takes
# them whole, so the PED route runs on a copy whose second field is FID_IID.
set -u
brenn=$(realpath "$1")
data=$(realpath -m "${BRENN_SHARED_DATA_DIR:-$(dirname "$0")/../../../../shared/data/real}")
ped=$data/plink/gwasdata_hapmap_illumina/gwasdata_chrY.ped
map=$data/plink/gwasdata_hapmap_illumina/gwasdata_chrY.map
vcf=$data/vcf/gwasdata_chrY.plink19.vcf
sexes=$data/vcf/gwasdata_chrY.sex.tsv
isogg=$data/isogg/isogg_b37_marker_pos_hg.semicolon.txt
for f in "$ped" "$map" "$vcf" "$sexes" "$isogg"; do
  [ -r "$f" ] || { echo "real data not found ($f): skipped"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0

awk 'NR>1{print $1"_"$2, $3}' "$sexes" > "$work/sex.txt"
awk '{$2 = $1 "_" $2; print}' "$ped" > "$work/g.ped"
cp "$map" "$work/g.map"

compare() { # name, then the options both routes share
  local name=$1
  shift
  rm -rf "$work/ped" "$work/vcf" && mkdir "$work/ped" "$work/vcf"
  (cd "$work/ped" && "$brenn" plink --isogg "$isogg" --ped ../g.ped --out o.rdf \
     --run-log o.log "$@" > stdout) || { echo "$name: the PED route failed"; fail=1; return; }
  (cd "$work/vcf" && "$brenn" plink --isogg "$isogg" --vcf "$vcf" --sex-file ../sex.txt \
     --out o.rdf --run-log o.log "$@" > stdout) || { echo "$name: the VCF route failed"; fail=1; return; }
  local f bad=0
  # Every output of either route (the methods record names the command and the time).
  for f in $(cd "$work/ped" && ls; cd "$work/vcf" && ls); do
    case $f in stdout | *_methods.txt) continue ;; esac
    cmp -s "$work/ped/$f" "$work/vcf/$f" || { echo "$name: $f differs"; bad=1; }
  done
  [ "$(head -2 "$work/ped/stdout")" = "$(head -2 "$work/vcf/stdout")" ] ||
    { echo "$name: the summaries differ"; bad=1; }
  [ -s "$work/vcf/o.fasta" ] || { echo "$name: no haplotype written"; bad=1; }
  if [ $bad -eq 0 ]; then echo "ok - $name"; else fail=1; fi
}

compare "sexes given"
compare "female data" --female-call-rate 0.05 --missing-rate 0.3
# Without the sex file every sample of this VCF is diploid-coded (sex 0): with the sexes
# removed from the PED as well, inference by call rate classifies both the same way (most
# markers are uncalled in everyone, hence the low threshold).
awk '{$5 = 0; print}' "$work/g.ped" > "$work/g0.ped" && mv "$work/g0.ped" "$work/g.ped"
: > "$work/sex.txt"
compare "sexes inferred" --infer-sex --female-threshold 0.3 --female-call-rate 0.5
exit $fail
