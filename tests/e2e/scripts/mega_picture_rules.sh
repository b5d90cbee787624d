#!/usr/bin/env bash
# The picture rules (picture_rules.py) on the 1000 Genomes MEGA men at 170 mm: by population
# (26 populations in five continent families, from the project's panel), by continent
# (--color-by supergroup) and by major haplogroup, with the ISOGG haplogroups on the links;
# lengths true to mutations on the by-population network. Skipped when the real data are
# absent.
set -u
brenn=$1
real=${BRENN_SHARED_DATA_DIR:-$(cd "$(dirname "$0")/../../.." && pwd)/../shared/data/real}
mega=$real/plink/snappy_1kg_chrY_mega/TGP_chrY_MEGA
isogg=$real/isogg/isogg_b37_marker_pos_hg.semicolon.txt
alleles=$real/isogg/211108.snps_isogg_curated.txt
panel=$real/1000g/integrated_call_samples_v3.20130502.ALL.panel
for f in "$mega.ped" "$isogg" "$alleles" "$panel"; do
  [ -f "$f" ] || { echo "$f absent: skipped"; exit 77; }
done
rules=$(dirname "$0")/picture_rules.py
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cd "$work" || exit 1
"$brenn" plink --ped "$mega.ped" --map "$mega.map" --isogg "$isogg" --infer-sex \
  --haplogroup-table "$alleles" --out mega.rdf >/dev/null || fail "brenn plink"
common=(--rdf mega.rdf --groups "$panel" --run-log Brenn.log --isogg "$isogg")
"$brenn" build-network "${common[@]}" --out-dir pop >/dev/null || fail "by population"
"$brenn" build-network "${common[@]}" --out-dir continent --color-by supergroup >/dev/null ||
  fail "by continent"
"$brenn" build-network "${common[@]}" --out-dir hg --haplogroups mega_haplogroups.txt \
  --color-by haplogroup >/dev/null || fail "by haplogroup"
[ "$(grep -c '<rect class="swatch"' pop/mega.svg)" -eq 26 ] || fail "the legend lacks populations"
python3 "$rules" pop/mega.svg pop/mega.fdi --width 482 --lengths || fail "by population"
python3 "$rules" continent/mega.svg continent/mega.fdi --width 482 || fail "by continent"
python3 "$rules" hg/mega.svg hg/mega.fdi --width 482 || fail "by haplogroup"
echo ok
