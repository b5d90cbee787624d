#!/usr/bin/env bash
# Networks per clade and the ages of clades, end to end. On a generated data set whose true
# tree is known (brenn-gen writes each man's lineage, and an ISOGG index naming every marker
# at its true clade): every clade named on the full network's links is dated, from the taxon
# that holds the men of the clade's own node when it has any; --per-clade 3 writes one folder
# per clade of the level with exactly the calls' men, the contact sheet with a panel each and
# the table; years only with both clock options, as rho / (R * L). On the MEGA men (skipped
# when the real data are absent): --per-clade major gives one network per major haplogroup
# with exactly that letter's called men, and every clade named on the full network's links is
# in its table, in mutations only. `brenn date` dates a root in each real diagram file.
set -u
brenn=$1
gen=$(dirname "$brenn")/../bench/brenn-gen
real=${BRENN_SHARED_DATA_DIR:-$(cd "$(dirname "$0")/../../.." && pwd)/../shared/data/real}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
[ -x "$gen" ] || fail "brenn-gen is not built beside $brenn"
cd "$work" || exit 1
header=$'clade\tshort_name\tfounder\tmen\thaplotypes\trho\tsigma\tyears\tyears_low\tyears_high\tnote'

"$gen" data --out y --samples 300 --snps 150 --seed 5 --lineages 30 >/dev/null || fail "brenn-gen"
"$brenn" plink --isogg y_isogg.txt --ped y.ped --out y.rdf --infer-sex --female-call-rate 0.5 \
  --haplogroup-table y_haplogroup_table.txt >/dev/null || fail "brenn plink"
# The true clade of every marker (the recurrent ones left out), as an ISOGG index.
awk -F'\t' '$1 !~ /\.[12]$/ {sub(/~$/, "", $2); print $1 ";" $3 ";" $2}' \
  y_haplogroup_table.txt >true_isogg.txt
labels=(--haplogroups y_haplogroups.txt --run-log Brenn.log --isogg true_isogg.txt)

"$brenn" build-network --rdf y.rdf --out-dir full "${labels[@]}" >full.txt 2>/dev/null ||
  fail "build-network with the labels"
[ "$(head -1 full/y_clades.tsv)" = "$header" ] || fail "clade table header: $(head -1 full/y_clades.tsv)"
python3 - y_lineages.txt full/y_haplotypes.tsv full/y_clades.tsv <<'PY' || fail "founders"
import sys
lineage = {l.split("\t")[0]: l.split("\t")[1] for l in list(open(sys.argv[1]))[1:]}
taxa = {}
for l in list(open(sys.argv[2]))[1:]:
    f = l.rstrip("\n").split("\t")
    taxa[f[0]] = set(f[2].split(","))
rows = [l.rstrip("\n").split("\t") for l in list(open(sys.argv[3]))[1:]]
assert len(rows) >= 20, len(rows)
checked = 0
for clade, short, founder, men, haplotypes, rho, sigma, years, low, high, note in rows:
    assert rho and sigma and not years, (clade, note)
    own = {m for t in taxa.values() for m in t if lineage[m] == clade}
    if own:  # the true founder holds the men of the clade's own node
        assert founder in taxa and own & taxa[founder], (clade, founder)
        checked += 1
    else:  # a founder without men of its own: a median vector or a taxon of the clade's men
        assert founder.startswith("mv") or any(lineage[m].startswith(clade) for m in taxa[founder]), clade
assert checked >= len(rows) * 3 // 4, (checked, len(rows))
PY
grep -q '^Ages in mutations only: array SNPs are ascertained' full.txt || fail "no note on years"

"$brenn" build-network --rdf y.rdf --out-dir level "${labels[@]}" --per-clade 3 >level.txt 2>/dev/null ||
  fail "--per-clade 3"
python3 - y_haplogroups.txt level <<'PY' || fail "--per-clade 3 men"
import os, re, sys
calls = {}
for l in list(open(sys.argv[1]))[1:]:
    f = l.rstrip("\n").split("\t")
    calls[f[0]] = f[1]
def cut(h):
    runs = re.findall(r"[A-Z]+|[0-9]+|[a-z]+", h)
    return "".join(runs[:3]) if len(runs) >= 3 and re.fullmatch(r"[A-Z]+[0-9a-z]*", h) else None
want = {}
for m, h in calls.items():
    if cut(h):
        want.setdefault(cut(h), set()).add(m)
folders = sorted(d for d in os.listdir(sys.argv[2]) if os.path.isdir(os.path.join(sys.argv[2], d)))
assert folders == sorted(want), (folders, sorted(want))
for d in folders:
    men = set()
    for l in list(open(os.path.join(sys.argv[2], d, "y_haplotypes.tsv")))[1:]:
        men |= set(l.split("\t")[2].split(","))
    assert men == want[d], d
    assert os.path.isfile(os.path.join(sys.argv[2], d, "y_clades.tsv")), d
sheet = open(os.path.join(sys.argv[2], "clades.svg")).read()
assert sheet.count('class="panel"') == len(folders)
assert sheet.count('class="sheet-legend"') == 1
PY
[ -s level/clades.png ] && [ -s level/y_clades.tsv ] || fail "no contact sheet PNG or table"
# A clade built alone gives the same files as its panel, built beside the others.
"$brenn" build-network --rdf y.rdf --out-dir alone "${labels[@]}" --clade R1b >/dev/null 2>&1 ||
  fail "--clade R1b"
for f in y.fdi y.sta y_haplotypes.tsv y.nex y.graphml y.svg y_clades.tsv; do
  cmp -s alone/$f level/R1b/$f || fail "--clade R1b and its --per-clade panel differ in $f"
done

# Years: both clock options or neither; T = rho / (R * L).
"$brenn" build-network --rdf y.rdf --out-dir x "${labels[@]}" --mutation-rate 1e-9 2>err.txt >/dev/null
[ $? -eq 2 ] || fail "--mutation-rate alone is not a usage error"
"$brenn" build-network --rdf y.rdf --out-dir years "${labels[@]}" --mutation-rate 1e-9 \
  --callable-bp 1e6 >/dev/null 2>&1 || fail "build-network with the clock"
awk -F'\t' 'NR > 1 && $6 != "" { t = $6 / (1e-9 * 1e6); if ($8 == "" || (t - $8) ^ 2 > 1) bad = 1 }
            END { exit bad }' years/y_clades.tsv || fail "years are not rho / (R * L)"

# A founder set by hand: the clade is dated from that taxon instead.
clade=$(awk -F'\t' 'NR == 2 {print $1}' full/y_clades.tsv)
other=$(awk -F'\t' 'NR == 3 {print $3}' full/y_clades.tsv)
"$brenn" build-network --rdf y.rdf --out-dir rooted "${labels[@]}" --root "$clade=$other" \
  >/dev/null 2>&1 || fail "--root"
[ "$(awk -F'\t' -v c="$clade" '$1 == c {print $3}' rooted/y_clades.tsv)" = "$other" ] ||
  fail "--root $clade=$other did not set the founder"
"$brenn" build-network --rdf y.rdf --out-dir x "${labels[@]}" --root "$clade" 2>/dev/null >/dev/null
[ $? -eq 2 ] || fail "--root without a taxon is not a usage error"

# The network's own name as the clade dates all its men, as `brenn date` does on its FDI.
"$brenn" build-network --rdf y.rdf --out-dir all --root y=H_1 --no-picture >/dev/null 2>&1 ||
  fail "--root y=H_1"
"$brenn" date --fdi all/y.fdi --root H_1 >date.txt 2>/dev/null || fail "brenn date on our FDI"
[ "$(cut -f3- all/y_clades.tsv)" = "$(cut -f3- date.txt)" ] ||
  fail "build-network and brenn date disagree: $(cat all/y_clades.tsv date.txt)"

# A clade the calls do not reach: a usage error naming the nearest ones.
"$brenn" build-network --rdf y.rdf --out-dir bad "${labels[@]}" --clade R1x 2>err.txt >/dev/null
[ $? -eq 2 ] || fail "an unknown clade is not a usage error"
grep -q "^brenn build-network: --clade: no clade 'R1x' among the haplogroup calls; nearest: " err.txt ||
  fail "unexpected message: $(cat err.txt)"
[ ! -e bad ] || fail "an unknown clade left an output folder"
# One clade by its short name: its men only, into the output folder itself.
short=$(awk -F'\t' 'NR > 1 && $2 ~ /^R1b/ {print $3; exit}' y_haplogroups.txt)
"$brenn" build-network --rdf y.rdf --out-dir one "${labels[@]}" --clade "$short" >/dev/null 2>&1 ||
  fail "--clade $short"
[ -s one/y_clades.tsv ] && [ -s one/y.fdi ] || fail "--clade wrote no table or FDI"

if [ -d "$real/network_fdi" ]; then
  for f in "$real"/network_fdi/*.fdi; do
    root=$(tr -d '\r' <"$f" | sed -n 's/^TAXON_NAME;\([^;]*\);.*/\1/p' | head -1)
    "$brenn" date --fdi "$f" --root "$root" >date.txt 2>/dev/null || fail "brenn date on $f"
    [ "$(head -1 date.txt)" = "$header" ] || fail "brenn date header on $f"
    [ "$(wc -l <date.txt)" -eq 2 ] || fail "brenn date on $f: not one row"
    awk -F'\t' 'NR == 2 && $6 == "" {exit 1}' date.txt || fail "brenn date on $f: no rho"
  done
  "$brenn" date --fdi "$f" --root no-such-taxon 2>err.txt >/dev/null
  [ $? -eq 1 ] && grep -q "no taxon named 'no-such-taxon'" err.txt || fail "brenn date: unknown root"
else
  echo "real diagram files absent: brenn date not run on them"
fi

mega=$real/plink/snappy_1kg_chrY_mega
if [ ! -d "$mega" ]; then
  echo "MEGA data absent: skipped"
  exit 0
fi
isogg=$real/isogg/isogg_b37_marker_pos_hg.semicolon.txt
mkdir -p mega && cd mega || exit 1
"$brenn" plink --isogg "$isogg" --ped "$mega/TGP_chrY_MEGA.ped" --out mega.rdf --infer-sex \
  --haplogroup-table "$real/isogg/211108.snps_isogg_curated.txt" >/dev/null 2>&1 || fail "MEGA plink"
mlabels=(--haplogroups mega_haplogroups.txt --run-log Brenn.log --isogg "$isogg")
"$brenn" build-network --rdf mega.rdf --out-dir full "${mlabels[@]}" >/dev/null 2>&1 || fail "MEGA full"
"$brenn" build-network --rdf mega.rdf --out-dir major "${mlabels[@]}" --per-clade major >/dev/null 2>&1 ||
  fail "MEGA --per-clade major"
python3 - <<'PY' || fail "MEGA per clade"
import os, re
calls = {}
for l in list(open("mega_haplogroups.txt"))[1:]:
    f = l.rstrip("\n").split("\t")
    calls[f[0]] = f[1]
men_of = {}
for l in open("mega.rdf"):
    if l.startswith(">"):
        m = l[1:].split(";")[0]
        letter = re.match("[A-Z]*", calls.get(m, "")).group()
        if letter:
            men_of.setdefault(letter, set()).add(m)
folders = sorted(d for d in os.listdir("major") if os.path.isdir("major/" + d))
assert folders == sorted(men_of), folders
for d in folders:
    men = set()
    for l in list(open(f"major/{d}/mega_haplotypes.tsv"))[1:]:
        men |= set(l.split("\t")[2].split(","))
    assert men == men_of[d], d
# Each panel's own clade of twenty men or more is dated, from where its named clades branch off.
panels = [l.rstrip("\n").split("\t") for l in list(open("major/mega_clades.tsv"))[1:]]
own = [r for r in panels if r[0] in men_of and r[1] == "-"]
assert sorted(r[0] for r in own) == folders, [r[0] for r in own]
assert all(r[5] for r in own if int(r[3]) >= 20), [r for r in own if not r[5]]
# Every clade named on the full network's links is in its table, dated in mutations only.
named = set(re.findall(r'<text class="marker"[^>]*>[^<]* ([^ <]+)</text>', open("full/mega.svg").read()))
rows = [l.rstrip("\n").split("\t") for l in list(open("full/mega_clades.tsv"))[1:]]
assert named and named <= {r[0] for r in rows}, named - {r[0] for r in rows}
assert all(r[5] or r[10] for r in rows)
assert not any(r[7] or r[8] or r[9] for r in rows)
PY
exit 0
