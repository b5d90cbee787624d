#!/usr/bin/env bash
# The two jobs one after the other, as a user runs them: `brenn plink` on a small PED/MAP set
# writes the RDF file and the run log; then `brenn network` reads an STA file and a diagram
# file written by hand for that run. Filter mode's report, new RDF and new FASTA and annotation
# mode's workbook and report are compared byte for byte; LibreOffice, when installed, reads
# the workbook back.
set -u
brenn=$1
src=${BRENN_SOURCE_DIR:-$(cd "$(dirname "$0")/../../.." && pwd)}
fixture=$src/tests/e2e/scripts/network_after_plink
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -a "$fixture/in/." "$work/"
cd "$work" || exit 1
fail=0

"$brenn" plink --isogg isogg.txt --ped y.ped --out run.rdf >/dev/null ||
  { echo "brenn plink failed"; exit 1; }
mkdir filter annot
"$brenn" network --isogg isogg.txt --out-dir filter --filter --sta run.sta --rdf run.rdf \
  >/dev/null || { echo "brenn network --filter failed"; fail=1; }
"$brenn" network --isogg isogg.txt --out-dir annot --fdi diagram.fdi >/dev/null ||
  { echo "brenn network --fdi failed"; fail=1; }

for dir in filter annot; do
  # The methods record holds times and folders: present, and naming the run's command.
  grep -q "^Command: brenn network --isogg isogg.txt --out-dir $dir " "$dir/brenn_network_methods.txt" ||
    { echo "$dir: no methods record of the run"; fail=1; }
  diff -r -x brenn_network_methods.txt "$fixture/expected/$dir" "$dir" ||
    { echo "$dir: outputs differ"; fail=1; }
done

if command -v soffice >/dev/null 2>&1; then
  timeout 300 soffice -env:UserInstallation="file://$work/profile" --headless \
    --convert-to csv --outdir csv annot/brenn_No_Filter_Link.xml >/dev/null 2>&1
  got=$(grep -E '^,,' csv/brenn_No_Filter_Link.csv 2>/dev/null)
  want=$',,500,rs1,M9,K\n,,700,rs3,,\n,,600,AB-SNPNAME2,P128,F\n,,800,rs4,,'
  [ "$got" = "$want" ] || { echo "LibreOffice reads other mutation rows:"; echo "$got"; fail=1; }
fi
exit $fail
