#!/usr/bin/env bash
# Malformed PED and MAP files stop `brenn plink` before any output is created or truncated:
# exit status 1, one line on stderr naming the file and the physical line, and the outputs of
# an earlier run left exactly as they were. Blank lines are skipped but keep their line numbers.
set -u
brenn=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0

good_ped='F M1 0 0 1 -9 A A C C\nF M2 0 0 1 -9 G G C C\n'
good_map='24 rs1 0 501\n24 rs2 0 502\n'

# name | PED content (printf) | MAP content (printf) | extra options | expected stderr
cases=(
  "short PED line|F M1 0 0 1 -9 A A C C\nF M2 0 0 1\n|$good_map||brenn: d.ped:2: this PED line has 5 fields; a PED line needs at least 6 (family, sample, father, mother, sex, phenotype)"
  "odd first line|F M1 0 0 1 -9 A A C\n|$good_map||brenn: d.ped:1: this PED line has an odd number of allele fields (3); alleles come in pairs"
  "odd line after blank lines|F M1 0 0 1 -9 A A C C\n\n  \nF M2 0 0 1 -9 A A C C G\n|$good_map||brenn: d.ped:4: this PED line has an odd number of allele fields (5); alleles come in pairs"
  "longer line|F M1 0 0 1 -9 A A C C\nF M2 0 0 1 -9 A A C C G G\n|$good_map||brenn: d.ped:2: this PED line has 3 allele pairs; the first line has 2"
  "shorter ignored line|F M1 0 0 1 -9 A A C C\r\nF U 0 0 0 -9 A A\r\n|$good_map||brenn: d.ped:2: this PED line has 1 allele pair; the first line has 2"
  "shorter inferred line|F M1 0 0 0 -9 A A C C\nF U 0 0 0 -9 A A\n|$good_map|--infer-sex|brenn: d.ped:2: this PED line has 1 allele pair; the first line has 2"
  "short MAP line|$good_ped|24 rs1 0 501\n\n24 rs2 0\n||brenn: d.map:3: this MAP line has 3 fields; a MAP line needs at least 4 (chromosome, name, distance, position)"
  "MAP line too many|$good_ped|24 rs1 0 501\n24 rs2 0 502\n\t\n24 rs3 0 503\n||brenn: d.map:4: one SNP line too many: the PED file holds 2 allele pairs per sample"
  "MAP lines too few|$good_ped|\n24 rs1 0 501\n\n||brenn: d.map: holds 1 SNP line, but the PED file holds 2 allele pairs per sample"
  "one-pair PED, two MAP lines|F M1 0 0 1 -9 A A\n|$good_map||brenn: d.map:2: one SNP line too many: the PED file holds 1 allele pair per sample"
  "PED checked before MAP|F M1 0 0 1 -9 A A C C\nF M2\n|24 rs1\n||brenn: d.ped:2: this PED line has 2 fields; a PED line needs at least 6 (family, sample, father, mother, sex, phenotype)"
)

for entry in "${cases[@]}"; do
  IFS='|' read -r name ped map extra want <<< "$entry"
  dir="$work/case"
  rm -rf "$dir" && mkdir "$dir" && cd "$dir" || exit 1
  printf "$ped" > d.ped
  printf "$map" > d.map
  printf 'M1;501;A1a\n' > isogg.txt
  printf 'old rdf\n' > o.rdf
  printf 'old fasta\n' > o.fasta
  printf 'old;\nold\n1' > Brenn.log
  before=$(find . -type f -exec md5sum {} + | sort)
  # shellcheck disable=SC2086
  "$brenn" plink --isogg isogg.txt --ped d.ped --out o.rdf --female-call-rate 0.5 $extra \
    > out.txt 2> err.txt
  rc=$?
  after=$(find . -type f ! -name out.txt ! -name err.txt -exec md5sum {} + | sort)
  if [ "$rc" != 1 ]; then echo "$name: exit status $rc, expected 1"; fail=1; fi
  # The failure also names the old outputs it kept.
  want="$want; old files kept unchanged: o.rdf, o.fasta, Brenn.log"
  if [ "$(cat err.txt)" != "$want" ]; then
    echo "$name: stderr differs"; echo "  want: $want"; echo "  got:  $(cat err.txt)"; fail=1
  fi
  if [ "$before" != "$after" ]; then echo "$name: files changed or created"; fail=1; fi
done
exit $fail
