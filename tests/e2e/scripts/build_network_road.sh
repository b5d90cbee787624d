#!/usr/bin/env bash
# The whole road inside Brenn, as a user walks it: the PLINK job writes the haplotypes,
# build-network builds their median-joining network, filter mode reads its STA file and
# drops the recurrent characters, build-network runs again on the new RDF file, and
# annotation mode reads the new FDI file into the workbook of every link. Every file opens
# in a real reader: the workbook and GraphML in xmllint (and the workbook in LibreOffice
# when installed), the NEXUS in Biopython's parser (when installed), also with the PLINK
# job's haplogroup calls as traits and in the haplotype table. A malformed RDF file
# stops build-network with its file and line, and nothing is written.
set -u
brenn=$1
gen=$(dirname "$brenn")/../bench/brenn-gen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
[ -x "$gen" ] || fail "brenn-gen is not built beside $brenn"
cd "$work" || exit 1
mkdir -p data plink

"$gen" data --out data/y --samples 300 --snps 120 --seed 5 --lineages 30 >/dev/null ||
  fail "brenn-gen data"
"$brenn" plink --isogg data/y_isogg.txt --ped data/y.ped --out plink/y.rdf --infer-sex \
  --female-call-rate 0.5 --haplogroup-table data/y_haplogroup_table.txt >/dev/null ||
  fail "brenn plink"

"$brenn" build-network --rdf plink/y.rdf --out-dir net/first --no-picture >first.txt ||
  fail "build-network on the PLINK job's RDF"
for f in y.fdi y.sta y_haplotypes.tsv y.nex y.graphml; do
  [ -s "net/first/$f" ] || fail "build-network wrote no $f"
done
recurrent=$(awk '/^Maximum number of mutations at character$/ {on = 1; next}
                 on && $3 > 1 {print $1}' net/first/y.sta | sort -u)
[ -n "$recurrent" ] || fail "the generated data should need recurrent mutations"
grep -q "^Recurrent characters (on more than one link): $(echo "$recurrent" | wc -l)\$" first.txt ||
  fail "summary and STA disagree on the recurrent characters"

mkdir -p filter
"$brenn" network --isogg data/y_isogg.txt --out-dir filter --filter --sta net/first/y.sta \
  --rdf plink/y.rdf >/dev/null || fail "filter mode on build-network's STA"
new_rdf=filter/brenn_Filter_New_RDF.rdf
[ -s "$new_rdf" ] || fail "filter mode wrote no new RDF"
# The new RDF has lost exactly the recurrent columns.
kept=$(sed -n 2p "$new_rdf" | tr ';' '\n' | sed '/^$/d' | sort -u)
[ -z "$(comm -12 <(echo "$kept") <(echo "$recurrent"))" ] ||
  fail "recurrent characters left in the new RDF"

"$brenn" build-network --rdf "$new_rdf" --out-dir net/second >second.txt ||
  fail "build-network on the filtered RDF"
mkdir -p annot
"$brenn" network --isogg data/y_isogg.txt --out-dir annot \
  --fdi net/second/brenn_Filter_New_RDF.fdi >annot.txt || fail "annotation mode on the new FDI"
links=$(sed -n 's/^NUMBER_OF_LINKS;//p' net/second/brenn_Filter_New_RDF.fdi)
grep -q "^Links: $links;" annot.txt || fail "annotation mode reads another number of links"
rows=$(grep -c '<Row>' annot/brenn_No_Filter_Link.xml)
[ "$rows" -gt "$links" ] || fail "the workbook holds too few rows ($rows for $links links)"

xmllint --noout annot/brenn_No_Filter_Link.xml net/second/brenn_Filter_New_RDF.graphml ||
  fail "xmllint rejects the workbook or the GraphML"
python=""
for p in /usr/bin/python3 python3; do
  if "$p" -c 'import Bio.Nexus' 2>/dev/null; then python=$p; break; fi
done
if [ -n "$python" ]; then
  awk '{print $2, (NR % 3 ? "North" : "South-West")}' data/y.ped >groups.txt
  "$brenn" build-network --rdf plink/y.rdf --out-dir net/groups --groups groups.txt >/dev/null ||
    fail "build-network with groups"
  "$brenn" build-network --rdf plink/y.rdf --out-dir net/hg --haplogroups plink/y_haplogroups.txt \
    --no-picture >/dev/null || fail "build-network with haplogroup calls"
  "$python" - net/first/y.nex net/groups/y.nex net/hg/y.nex <<'PY' || fail "Biopython cannot read the NEXUS"
import re
import sys
from Bio.Nexus import Nexus
for path in sys.argv[1:]:
    n = Nexus.Nexus(path)
    assert n.ntax > 1 and n.nchar > 0, path
    assert all(len(str(s)) == n.nchar for s in n.matrix.values()), path
text = open(sys.argv[2]).read()
assert "BEGIN TRAITS;" in text and "'South-West'" in text
# The calls' major haplogroups as traits: each taxon's counts add up to its called men.
calls = {}
for line in list(open("plink/y_haplogroups.txt"))[1:]:
    f = line.rstrip("\n").split("\t")
    calls[f[0]] = f[1]
majors = {s: re.match("[A-Z]*", h).group() for s, h in calls.items() if h != "unassigned"}
text = open(sys.argv[3]).read()
labels = text.split("TraitLabels")[1].split(";")[0].split()
assert labels == sorted(set(majors.values())), labels
rows = text.split("Matrix\n")[1].split("  ;")[0].splitlines()
table = [l.rstrip("\n").split("\t") for l in list(open("net/hg/y_haplotypes.tsv"))[1:]]
assert len(rows) == len(table)
for row, (taxon, freq, samples, haplogroup) in zip(rows, table):
    name, counts = row.split(" ")
    men = samples.split(",")
    assert name == taxon
    expected = [sum(majors.get(m) == lab for m in men) for lab in labels]
    assert [int(c) for c in counts.split(",")] == expected, (row, expected)
    called = [calls[m] for m in men if m in calls]
    if not called:
        assert haplogroup == "-"
    elif len(set(called)) == 1:
        assert haplogroup == called[0], (haplogroup, called)
    else:
        assert sorted(x.split(":")[0] for x in haplogroup.split(",")) == sorted(set(called))
PY
else
  echo "Biopython not installed: NEXUS not parsed"
fi
if command -v soffice >/dev/null 2>&1; then
  timeout 300 soffice -env:UserInstallation="file://$work/profile" --headless \
    --convert-to csv --outdir csv annot/brenn_No_Filter_Link.xml >/dev/null 2>&1
  [ -s csv/brenn_No_Filter_Link.csv ] || fail "LibreOffice cannot open the workbook"
  head -1 csv/brenn_No_Filter_Link.csv | grep -q '^Haplotype 1,Haplotype 2,Position,SNP' ||
    fail "LibreOffice reads another header row"
fi

# Malformed input: the file and line named, exit 1, no output folder.
printf '  ;1.0\nA;B;\n10;10;\n>S1;1;;;;;;;\nAC\n>S2;1;;;;;;;\nACG\n' >bad.rdf
"$brenn" build-network --rdf bad.rdf --out-dir net/bad 2>err.txt >/dev/null
[ $? -eq 1 ] || fail "a malformed RDF does not exit 1"
grep -q '^brenn: bad.rdf:7: sequence of .S2. has 3 symbols for 2 columns$' err.txt ||
  fail "unexpected message: $(cat err.txt)"
[ ! -e net/bad ] || fail "a malformed RDF left an output folder"
"$brenn" build-network --rdf plink/y.rdf --out-dir x --epsilon -1 2>/dev/null >/dev/null
[ $? -eq 2 ] || fail "a negative epsilon is not a usage error"
exit 0
