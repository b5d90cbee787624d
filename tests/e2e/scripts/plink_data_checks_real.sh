#!/usr/bin/env bash
# The PLINK job's data checks on real data, one row per input a user is likely to get wrong:
# each row runs `brenn plink` and names the warning lines standard error must hold and those
# it must not. Then the MEGA run with default settings (whose 866 SNPs named "." get short
# names of their own) is taken through the NETWORK job with an FDI file that puts every short
# name on a link: all of them must map back, the "."-named ones to 866 distinct positions; a
# run log as an older run wrote it (every one of them ".") warns and gives ambiguous rows.
# Skipped without the real data.
set -u
brenn=$(realpath "$1")
data=${BRENN_SHARED_DATA_DIR:-$(dirname "$0")/../../../../shared/data/real}
mega=$data/plink/snappy_1kg_chrY_mega/TGP_chrY_MEGA
hapmap=$data/plink/gwasdata_hapmap_illumina
b37=$data/isogg/isogg_b37_marker_pos_hg.semicolon.txt
for f in "$mega.ped" "$mega.map" "$hapmap/gwasdata_chrY.ped" "$hapmap/gwasdata_chrY.map" \
         "$hapmap/illumina_subj.ped" "$hapmap/illumina_subj.map" "$b37"; do
  [ -r "$f" ] || { echo "real data not found ($f): skipped"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0

sex="warning: 1233 of 1233 samples have no sex code and none was inferred: use --infer-sex"
build="warning: only 1 of 100 Y SNP positions are in the ISOGG table: its genome build differs from the data's"
non_y="warning: 3200 of 3300 MAP lines are not on chromosome Y (21: 1000, 22: 1000, 23: 1000, 25: 100, 26: 100): use --y-only"
clash="warning: 866 haplotype SNPs have clashing short names (e.g. '.' ×866): they were renamed by their positions, and the run log Brenn.log maps each short name to its SNP"
any="warning: "

# row NAME "PLINK ARGS" MUST (lines standard error starts with, "|"-separated) MUST_NOT (same)
row() {
  local name=$1 args=$2 must=$3 must_not=$4 dir="$work/$5"
  mkdir -p "$dir" && cd "$dir" || exit 1
  local bad=0 line
  # shellcheck disable=SC2086
  if ! "$brenn" plink --isogg "$b37" $args --out out.rdf > stdout 2> stderr; then
    echo "$name: brenn failed: $(cat stderr)"; fail=1; return
  fi
  IFS='|' read -ra lines <<< "$must"
  for line in "${lines[@]}"; do
    grep -qF -- "$line" stderr || { echo "$name: no line '$line'"; bad=1; }
  done
  IFS='|' read -ra lines <<< "$must_not"
  for line in "${lines[@]}"; do
    ! grep -qF -- "$line" stderr || { echo "$name: unwanted '$line'"; bad=1; }
  done
  grep -qF "Warnings:" out_methods.txt || { echo "$name: no methods record"; bad=1; }
  [ $bad -eq 0 ] && echo "ok - $name" || { cat stderr; fail=1; }
}

row "1000 Genomes without --infer-sex" "--ped $mega.ped" "$sex" "$clash" mega_plain
row "NCBI36 chrY against the GRCh37 table" "--ped $hapmap/gwasdata_chrY.ped" "$build" "$non_y" \
  hapmap_y
row "genome-wide HapMap" "--ped $hapmap/illumina_subj.ped" "$non_y|$build" "$sex" hapmap_all
row "genome-wide HapMap, --y-only" "--ped $hapmap/illumina_subj.ped --y-only" "$build" \
  "$non_y" hapmap_y_only
row "1000 Genomes with --infer-sex" "--ped $mega.ped --infer-sex" "$clash" "$sex" mega_infer
row "1000 Genomes with both options" "--ped $mega.ped --infer-sex --unique-short-names" "$clash" \
  "$sex" mega_unique
# --unique-short-names asks for what is done anyway: the same bytes.
cmp -s "$work/mega_infer/out.rdf" "$work/mega_unique/out.rdf" &&
  cmp -s "$work/mega_infer/Brenn.log" "$work/mega_unique/Brenn.log" ||
  { echo "--unique-short-names changes the RDF or the run log"; fail=1; }

# --y-only keeps exactly the chromosome-24 SNPs, and the counts count only those.
cd "$work/hapmap_y_only" || exit 1
grep -q "^SNPs: 100 in all; " stdout || { echo "--y-only: $(grep '^SNPs' stdout)"; fail=1; }
sed -n 2p Brenn.log | tr ';' '\n' | sort > kept
awk '$1 == 24 { print $2 }' "$hapmap/illumina_subj.map" | sort > y24
# Every haplotype SNP is on chromosome 24 (the others are in the reports, all of them too).
comm -23 kept y24 | grep -q . && { echo "--y-only: SNPs of other chromosomes kept"; fail=1; }
cat out_*_in_*.txt | awk -F'\t' 'NR > 0 && $2 ~ /^[0-9]+$/ { print $1 }' | sort | cat - kept |
  sort -u | cmp -s - y24 || { echo "--y-only: not exactly the 100 chromosome-24 SNPs"; fail=1; }

# Unique short names with default settings: no repeat, RDF header and run log alike, and an
# FDI file naming every one of them maps back completely in annotation mode.
cd "$work/mega_infer" || exit 1
names=$(sed -n 2p out.rdf)
[ "$names" = "$(sed -n 1p Brenn.log)" ] || { echo "unique: RDF header and run log differ"; fail=1; }
dups=$(tr ';' '\n' <<< "$names" | grep . | sort | uniq -d | head -3)
[ -z "$dups" ] || { echo "unique: repeated short names: $dups"; fail=1; }
long=$(tr ';' '\n' <<< "$names" | awk 'length($0) > 8' | head -3)
[ -z "$long" ] || { echo "unique: names longer than 8 characters: $long"; fail=1; }
columns=$(tr ';' '\n' <<< "$names" | grep -c .)
tr ';' '\n' <<< "$names" | grep . |
  awk '{ printf "LINK_TAXON1;H_%d;LINK_TAXON2;H_%d;NUMBER_OF_MUTATIONS;1;MUTATION1_NAME;%s\n", NR, NR + 1, $0 }' \
  > all.fdi
mkdir net
if "$brenn" network --isogg "$b37" --out-dir net --fdi all.fdi > net.out 2> net.err; then
  mapped=$(sed -n 's/.*SNPs on links: \([0-9]*\) classified, \([0-9]*\) unclassified.*/\1 \2/p' net.out |
    awk '{ print $1 + $2 }')
  [ "$mapped" = "$columns" ] && [ ! -s net.err ] ||
    { echo "unique: $mapped of $columns names mapped back; $(cat net.err)"; fail=1; }
else
  echo "unique: the NETWORK job failed: $(cat net.err)"; fail=1
fi
# Position and SNP of every row of six cells on lines of their own (the header row, then the
# mutation rows) of a workbook.
mutation_rows() {
  awk -F'<Data ss:Type="String">|</Data>' '
    /<Row>$/ { n = 0; next }
    /^    <\/Row>$/ { if (n == 6 + extra) print cell[3] "\t" cell[4]; n = -100; next }
    /^     <Cell><Data/ { cell[++n] = $2 }' extra=0 "$1"
}
distinct=$(mutation_rows net/brenn_No_Filter_Link.xml | awk -F'\t' '$2 == "." { print $1 }' | sort -u | grep -c .)
[ "$distinct" = 866 ] ||
  { echo "unique: the \".\"-named SNPs map to $distinct distinct positions, not 866"; fail=1; }

# A run log as an older PLINK run wrote it: every "."-named SNP has the short name ".".
old_names=$(sed -n 2p Brenn.log | tr ';' '\n' | awk '{ n = length($0); printf("%s;", n > 8 ? substr($0, n - 7) : $0) }')
{ echo "$old_names"; sed -n '2,$p' Brenn.log; } > old.log
printf 'LINK_TAXON1;H_1;LINK_TAXON2;H_2;NUMBER_OF_MUTATIONS;1;MUTATION1_NAME;.\n' > dot.fdi
mkdir old
if "$brenn" network --isogg "$b37" --run-log old.log --out-dir old --fdi dot.fdi > old.out 2> old.err; then
  grep -qF "warning: the run log old.log holds 866 SNPs whose short names clash (e.g. '.' ×866)" old.err ||
    { echo "old run log: no warning: $(cat old.err)"; fail=1; }
  [ "$(mutation_rows old/brenn_No_Filter_Link.xml | sed 1d)" = "$(printf '\tambiguous: 866 SNPs of the run log have the short name '"'"'.'"'"'')" ] ||
    { echo "old run log: the workbook row is not ambiguous: $(mutation_rows old/brenn_No_Filter_Link.xml)"; fail=1; }
else
  echo "old run log: the NETWORK job failed: $(cat old.err)"; fail=1
fi
[ $fail -eq 0 ] && echo "ok - unique short names map back ($columns columns, $distinct distinct positions of '.')"
exit $fail
