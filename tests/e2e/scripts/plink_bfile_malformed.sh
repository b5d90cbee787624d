#!/usr/bin/env bash
# A malformed or mismatched PLINK binary trio stops `brenn plink --bfile` before any output is
# created or truncated: exit status 1, one line on stderr naming the file (and the physical
# line of a .bim or .fam file), and the outputs of an earlier run left exactly as they were.
set -u
brenn=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0

# Four samples (one byte per SNP) and two SNPs; the good trio runs.
good_fam='F M1 0 0 1 -9\nF M2 0 0 1 -9\nF M3 0 0 2 -9\nF M4 0 0 0 -9\n'
good_bim='24 rs1 0 501 A G\n24 rs2 0 502 C T\n'
good_bed='\x6c\x1b\x01\x30\x03'

# name | .bed content (printf) | .bim content | .fam content | expected stderr ("" runs)
cases=(
  "good trio|$good_bed|$good_bim|$good_fam|"
  "wrong magic|\x6c\x1c\x01\x30\x03|$good_bim|$good_fam|brenn: d.bed: not a PLINK .bed file (it does not start with the bytes 6c 1b 01)"
  "too short for magic|\x6c|$good_bim|$good_fam|brenn: d.bed: not a PLINK .bed file (it does not start with the bytes 6c 1b 01)"
  "individual-major|\x6c\x1b\x00\x30\x03|$good_bim|$good_fam|brenn: d.bed: an individual-major .bed file (an old PLINK layout); only SNP-major files are read: convert it with plink --make-bed"
  "short .bed|\x6c\x1b\x01\x30|$good_bim|$good_fam|brenn: d.bed: holds 4 bytes, but 2 SNPs (.bim) of 4 samples (.fam) take 5 (3 + SNPs x samples / 4, rounded up per SNP)"
  "long .bed|$good_bed\x00|$good_bim|$good_fam|brenn: d.bed: holds 6 bytes, but 2 SNPs (.bim) of 4 samples (.fam) take 5 (3 + SNPs x samples / 4, rounded up per SNP)"
  ".bim with a SNP more|$good_bed|${good_bim}24 rs3 0 503 A G\n|$good_fam|brenn: d.bed: holds 5 bytes, but 3 SNPs (.bim) of 4 samples (.fam) take 6 (3 + SNPs x samples / 4, rounded up per SNP)"
  ".fam with a sample more|$good_bed|$good_bim|${good_fam}F M5 0 0 1 -9\n|brenn: d.bed: holds 5 bytes, but 2 SNPs (.bim) of 5 samples (.fam) take 7 (3 + SNPs x samples / 4, rounded up per SNP)"
  "short .bim line|$good_bed|24 rs1 0 501 A G\n\n24 rs2 0 502 C\n|$good_fam|brenn: d.bim:3: this .bim line has 5 fields; it needs 6 (chromosome, name, distance, position, allele 1, allele 2)"
  "short .fam line|$good_bed|$good_bim|F M1 0 0 1 -9\r\nF M2 0 0\r\n|brenn: d.fam:2: this .fam line has 4 fields; it needs 6 (family, sample, father, mother, sex, phenotype)"
  "empty .fam|$good_bed|$good_bim| \n|brenn: d.fam: the .fam file holds no sample line"
)

for entry in "${cases[@]}"; do
  IFS='|' read -r name bed bim fam want <<< "$entry"
  dir="$work/case"
  rm -rf "$dir" && mkdir "$dir" && cd "$dir" || exit 1
  printf "$bed" > d.bed
  printf "$bim" > d.bim
  printf "$fam" > d.fam
  printf 'M1;501;A1\n' > isogg.txt
  printf 'old rdf\n' > o.rdf
  printf 'old fasta\n' > o.fasta
  printf 'old;\nold\n1' > Brenn.log
  before=$(find . -type f -exec md5sum {} + | sort)
  "$brenn" plink --isogg isogg.txt --bfile d --out o.rdf --infer-sex > out.txt 2> err.txt
  rc=$?
  after=$(find . -type f ! -name out.txt ! -name err.txt -exec md5sum {} + | sort)
  if [ -z "$want" ]; then
    [ "$rc" = 0 ] || { echo "$name: exit status $rc, expected 0: $(cat err.txt)"; fail=1; }
    continue
  fi
  if [ "$rc" != 1 ]; then echo "$name: exit status $rc, expected 1"; fail=1; fi
  # The failure also names the old outputs it kept.
  want="$want; old files kept unchanged: o.rdf, o.fasta, Brenn.log"
  if [ "$(cat err.txt)" != "$want" ]; then
    echo "$name: stderr differs"; echo "  want: $want"; echo "  got:  $(cat err.txt)"; fail=1
  fi
  if [ "$before" != "$after" ]; then echo "$name: files changed or created"; fail=1; fi
done

# Each file of the trio missing in turn.
for ext in bed bim fam; do
  dir="$work/missing-$ext"
  mkdir "$dir" && cd "$dir" || exit 1
  printf "$good_bed" > d.bed
  printf "$good_bim" > d.bim
  printf "$good_fam" > d.fam
  printf 'M1;501;A1\n' > isogg.txt
  rm "d.$ext"
  "$brenn" plink --isogg isogg.txt --bfile d --out o.rdf > out.txt 2> err.txt
  rc=$?
  want="brenn: d.$ext: cannot open the .$ext file"
  [ "$rc" = 1 ] && [ "$(cat err.txt)" = "$want" ] ||
    { echo "missing .$ext: exit status $rc, stderr '$(cat err.txt)', expected '$want'"; fail=1; }
  [ -z "$(ls o.rdf o.fasta Brenn.log 2> /dev/null)" ] || { echo "missing .$ext: files were written"; fail=1; }
done
exit $fail
