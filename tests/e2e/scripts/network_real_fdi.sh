#!/usr/bin/env bash
# Real diagram files of the network program (CRLF line ends, names padded with blanks, long
# trailer lines) read in annotation mode. Their mutation names are alignment column numbers;
# each file gets a run log whose short names are those numbers (SNP "snp<n>" at position
# 1000+n, every other one in the ISOGG table). Every mutation on every link must get its row,
# in file order, each SNP must be reported once, and LibreOffice must read every workbook.
# Skipped when the data folder is absent.
set -u
brenn=$1
data=${BRENN_SHARED_DATA_DIR:-$(cd "$(dirname "$0")/../../.." && pwd)/../shared/data/real}/network_fdi
[ -d "$data" ] || { echo "$data absent: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
count=0

# Mutation names on link lines, one per line in file order, blanks trimmed.
mutations_of() {
  tr -d '\r' < "$1" | awk -F';' '/^LINK_TAXON[0-9]/ {
    for (i = 1; i < NF; i++) if ($i ~ /^MUTATION[0-9]+_NAME$/) {
      s = $(i + 1); gsub(/^[ \t]+|[ \t]+$/, "", s); print s } }'
}
# Link lines that carry at least one mutation.
links_of() {
  tr -d '\r' < "$1" | awk -F';' '/^LINK_TAXON[0-9]/ {
    for (i = 1; i < NF; i++) if ($i ~ /^MUTATION[0-9]+_NAME$/) { n++; break } } END { print n + 0 }'
}

for fdi in "$data"/*.fdi; do
  name=$(basename "$fdi" .fdi)
  dir="$work/$name"
  mkdir -p "$dir"
  mutations_of "$fdi" > "$dir/mutations"
  sort -n -u "$dir/mutations" > "$dir/snps"
  {
    awk '{ printf "%s;", $1 } END { print "" }' "$dir/snps"
    awk '{ printf "%ssnp%s", (NR > 1 ? ";" : ""), $1 } END { print "" }' "$dir/snps"
    awk '{ printf "%s%d", (NR > 1 ? ";" : ""), 1000 + $1 }' "$dir/snps"
  } > "$dir/Brenn.log"
  awk 'NR % 2 { printf "M%s;%d;H%d\n", $1, 1000 + $1, $1 % 3 }' "$dir/snps" > "$dir/isogg.txt"

  if ! (cd "$dir" && "$brenn" network --isogg isogg.txt --out-dir . --fdi "$fdi" > out 2> err); then
    echo "$name: brenn failed: $(cat "$dir/err")"; fail=1; continue
  fi
  count=$((count + 1))
  xml="$dir/brenn_No_Filter_Link.xml"
  # Mutation rows in workbook order, by their position cell.
  want=$(awk '{ print 1000 + $1 }' "$dir/mutations")
  got=$(grep -E '^     <Cell><Data ss:Type="String">[0-9]+</Data></Cell>$' "$xml" | tr -dc '0-9\n')
  if [ "$want" != "$got" ]; then
    echo "$name: the workbook's mutation rows differ from the links' mutations"; fail=1
  fi
  links=$(grep -c '^H_\|^mv' "$xml")
  want_links=$(( $(links_of "$fdi") * 2 ))
  [ "$links" = "$want_links" ] || { echo "$name: $links taxon cells, expected $want_links"; fail=1; }
  listed=$(awk '/^Number: / { n += $2 } END { print n + 0 }' "$dir/brenn_No_Filter_Report.txt")
  snps=$(grep -c '' "$dir/snps")
  [ "$listed" = "$snps" ] || { echo "$name: report lists $listed SNPs, expected $snps"; fail=1; }
  tail -n 1 "$xml" | grep -qx '</Workbook>' || { echo "$name: workbook not closed"; fail=1; }
done
[ "$count" -gt 0 ] || { echo "no diagram file read"; exit 1; }

if command -v soffice >/dev/null 2>&1; then
  mkdir -p "$work/xml"
  for dir in "$work"/*/; do
    [ -f "$dir/brenn_No_Filter_Link.xml" ] && cp "$dir/brenn_No_Filter_Link.xml" "$work/xml/$(basename "$dir").xml"
  done
  timeout 600 soffice -env:UserInstallation="file://$work/profile" --headless \
    --convert-to csv --outdir "$work/csv" "$work"/xml/*.xml >/dev/null 2>&1
  for xml in "$work"/xml/*.xml; do
    name=$(basename "$xml" .xml)
    csv="$work/csv/$name.csv"
    [ -f "$csv" ] || { echo "$name: LibreOffice wrote no CSV"; fail=1; continue; }
    head -n 1 "$csv" | grep -qx 'Haplotype 1,Haplotype 2,Position,SNP,ISOGG_Marker,ISOGG_Haplogroup' ||
      { echo "$name: LibreOffice read no header row"; fail=1; }
    want=$(awk '{ print 1000 + $1 }' "$work/$name/mutations")
    got=$(grep -E '^,,[0-9]+,snp' "$csv" | cut -d, -f3)
    [ "$want" = "$got" ] || { echo "$name: LibreOffice reads other mutation rows"; fail=1; }
  done
else
  echo "soffice not installed: workbooks not opened"
fi
echo "$count diagram files read"
exit $fail
