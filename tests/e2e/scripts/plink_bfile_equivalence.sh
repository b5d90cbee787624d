#!/usr/bin/env bash
# `brenn plink --bfile X` writes the same bytes as the PED route on the PED/MAP pair
# `plink1.9 --bfile X --recode` makes of X (Brenn.log, RDF, FASTA, every report), and every
# RDF sequence line holds one symbol per column. Data sets:
#   - generated: both sexes, samples without sex code, missing and heterozygous calls (no
#     half-missing calls or third alleles, which PLINK refuses or drops);
#   - a small hand-made set whose alleles are several characters long (indels and
#     multi-nucleotide variants), which take the .bed reader's general path;
#   - the 1000 Genomes MEGA trio against the PED/MAP beside it, when ../shared/data/real is
#     there (with --infer-sex).
# Skipped when plink1.9 is not installed.
set -u
brenn=$(realpath "$1")
gen=$(dirname "$brenn")/../bench/brenn-gen
data=$(realpath -m "${BRENN_SHARED_DATA_DIR:-$(dirname "$0")/../../../../shared/data/real}")
command -v plink1.9 > /dev/null || { echo "plink1.9 is not installed: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0

# bed_trio DIR: plink1.9 turns DIR/g.ped and g.map into the trio DIR/x and that back into
# DIR/r.ped and r.map.
bed_trio() {
  (cd "$1" && plink1.9 --file g --make-bed --allow-no-sex --out x > plink.out 2>&1 &&
    plink1.9 --bfile x --recode --out r > plink.out 2>&1) ||
    { echo "plink1.9 failed in $1: $(tail -3 "$1/plink.out")"; exit 1; }
}

# same NAME PED MAP BFILE ISOGG [brenn options...]: the PED route and --bfile agree.
same() {
  local name=$1 ped=$2 map=$3 bfile=$4 isogg=$5
  shift 5
  local d="$work/out-$name"
  mkdir -p "$d/ped" "$d/bed"
  (cd "$d/ped" && "$brenn" plink --isogg "$isogg" --ped "$ped" --map "$map" --out o.rdf "$@" \
    > ../ped.out 2>&1) || { echo "$name: the PED route failed: $(cat "$d/ped.out")"; fail=1; return; }
  (cd "$d/bed" && "$brenn" plink --isogg "$isogg" --bfile "$bfile" --out o.rdf "$@" \
    > ../bed.out 2>&1) || { echo "$name: --bfile failed: $(cat "$d/bed.out")"; fail=1; return; }
  # The methods records name the input files; every other output is the same.
  diff -r -x "*_methods.txt" "$d/ped" "$d/bed" > /dev/null || { echo "$name: the outputs differ:"; diff -rq -x "*_methods.txt" "$d/ped" "$d/bed"; fail=1; }
  sed "s#$d/ped#DIR#" "$d/ped.out" > "$d/ped.summary"
  sed "s#$d/bed#DIR#" "$d/bed.out" > "$d/bed.summary"
  cmp -s "$d/ped.summary" "$d/bed.summary" || { echo "$name: the summaries differ"; fail=1; }
  awk -v name="$name" 'NR == 2 { cols = split($0, f, ";") - 1 }
       NR > 3 && NR % 2 == 1 && length($0) != cols {
         print name ": a sequence line of " length($0) " symbols for " cols " columns"; bad = 1; exit }
       END { exit bad }' "$d/bed/o.rdf" || fail=1
  echo "$name: $(head -1 "$d/bed.out")"
}

g=$work/generated
mkdir -p "$g"
"$gen" data --out "$g/g" --samples 300 --snps 120 --seed 7 --half-missing 0 --no-three-allele > /dev/null
bed_trio "$g"
same generated "$g/r.ped" "$g/r.map" "$g/x" "$g/g_isogg.txt" --infer-sex --female-call-rate 0.5

# Alleles of several characters: the columns become B/- or the first differing character.
l=$work/long
mkdir -p "$l"
printf '%s\n' \
  'F1 M1 0 0 1 -9 TTC TTC TA TA G G' \
  'F2 M2 0 0 1 -9 ATA ATA T T G G' \
  'F3 M3 0 0 1 -9 0 0 TA TA A A' \
  'F4 M4 0 0 0 -9 TTC TTC T T A A' \
  'F5 M5 0 0 1 -9 ATA TTC TA TA A A' \
  'F6 W1 0 0 2 -9 0 0 0 0 G G' > "$l/g.ped"
printf '24\t%s\t0\t%s\n' i1 1001 i2 2002 s3 3003 > "$l/g.map"
printf 'I1;1001;A1\nI2;2002;B\nS3;3003;C\n' > "$l/isogg.txt"
bed_trio "$l"
same long-alleles "$l/r.ped" "$l/r.map" "$l/x" "$l/isogg.txt" --infer-sex --female-call-rate 0.5

mega=$data/plink/snappy_1kg_chrY_mega/TGP_chrY_MEGA
if [ -r "$mega.bed" ] && [ -r "$mega.ped" ]; then
  same mega "$mega.ped" "$mega.map" "$mega" "$data/isogg/isogg_b37_marker_pos_hg.semicolon.txt" --infer-sex
else
  echo "real data not found: the MEGA trio is left out"
fi
exit $fail
