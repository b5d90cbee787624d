#!/usr/bin/env bash
# The picture of build-network, from the real binary on generated data, with no display (DISPLAY
# and QT_QPA_PLATFORM unset, as on a server): the SVG is well-formed (xmllint) and renders with
# librsvg's own converter without a warning; it shows as many haplotype circles, median dots
# and links as the FDI holds, at the FDI's coordinates; the legend names every group; a second
# run gives the same bytes. Groups files: unknown samples are counted in the summary, a bad
# line stops the run before anything is written. Haplogroup calls colour the pies on request.
set -u
brenn=$1
gen=$(dirname "$brenn")/../bench/brenn-gen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
[ -x "$gen" ] || fail "brenn-gen is not built beside $brenn"
cd "$work" || exit 1
mkdir -p data plink
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$brenn" "$@"; }

"$gen" data --out data/y --samples 300 --snps 120 --seed 5 --lineages 30 >/dev/null ||
  fail "brenn-gen data"
run plink --isogg data/y_isogg.txt --ped data/y.ped --out plink/y.rdf --infer-sex \
  --female-call-rate 0.5 --haplogroup-table data/y_haplogroup_table.txt >/dev/null ||
  fail "brenn plink"
# Every man but every fifth gets one of three groups; two listed samples are not in the data.
sed -n 's/^>\([^;]*\);.*/\1/p' plink/y.rdf | awk 'NR % 5 { print $1, (NR % 3 ? "North" : "South") }' >groups.txt
printf 'NOT_A_SAMPLE_1 North\nNOT_A_SAMPLE_2 East\n' >>groups.txt

run build-network --rdf plink/y.rdf --out-dir net --groups groups.txt --run-log Brenn.log \
  --isogg data/y_isogg.txt >summary.txt 2>err.txt || fail "build-network: $(cat err.txt)"
[ -s net/y.svg ] && [ -s net/y.png ] || fail "no picture written"
grep -q 'listed samples not in the network' summary.txt || fail "summary: $(cat summary.txt)"
grep -q ', 2 listed samples not in the network' summary.txt ||
  fail "the two unknown samples are not counted: $(grep Picture summary.txt)"

xmllint --noout net/y.svg || fail "xmllint rejects the SVG"
rsvg-convert net/y.svg -o rsvg.png 2>rsvg.txt || fail "rsvg-convert cannot render the SVG"
[ ! -s rsvg.txt ] || fail "rsvg-convert warns: $(cat rsvg.txt)"
[ "$(head -c 4 net/y.png | tail -c 3)" = "PNG" ] || fail "y.png is not a PNG"

# Counts and coordinates against the FDI.
fdi_taxa=$(sed -n 's/^NUMBER_OF_TAXA;//p' net/y.fdi | tr -d '\r')
fdi_medians=$(grep -c '^TAXON_NAME;mv[0-9]*;' net/y.fdi)
fdi_links=$(sed -n 's/^NUMBER_OF_LINKS;//p' net/y.fdi | tr -d '\r')
svg_taxa=$(grep -c '^<circle class="taxon"' net/y.svg)
svg_medians=$(grep -c '^<circle class="median"' net/y.svg)
svg_links=$(grep -c '^<line class="link"' net/y.svg)
[ "$svg_taxa" -eq $((fdi_taxa - fdi_medians)) ] || fail "$svg_taxa circles, FDI $fdi_taxa taxa of which $fdi_medians medians"
[ "$svg_medians" -eq "$fdi_medians" ] || fail "$svg_medians dots, FDI $fdi_medians medians"
[ "$svg_links" -eq "$fdi_links" ] || fail "$svg_links links, FDI $fdi_links"
[ "$fdi_medians" -gt 0 ] || fail "the generated network should have median vectors"
# The picture is the FDI's layout scaled to the printed width and moved by one offset
# (rounding aside: the FDI holds whole units).
paste -d' ' \
  <(grep '^TAXON_NAME;' net/y.fdi | sed 's/.*;TAXON_X;\([-0-9]*\);TAXON_Y;\([-0-9]*\);.*/\1 \2/') \
  <(grep -E '^<circle class="(taxon|median)"' net/y.svg |
    sed 's/.* cx="\([-0-9.]*\)" cy="\([-0-9.]*\)".*/\1 \2/') >pairs.txt
awk 'NR == 1 { lo = hi = $1; slo = shi = $3 }
     { if ($1 < lo) { lo = $1; slo = $3 } if ($1 > hi) { hi = $1; shi = $3 } }
     END { print (shi - slo) / (hi - lo), slo - lo * (shi - slo) / (hi - lo) }' pairs.txt >scale.txt
read -r scale dx <scale.txt
awk -v s="$scale" 'NR == 1 { dy = $4 - s * $2 }
     { ex = $3 - s * $1 - '"$dx"'; ey = $4 - s * $2 - dy; tol = s * 1.5 + 0.02
       if (ex > tol || ex < -tol || ey > tol || ey < -tol) { print "taxon " NR ": " $0; bad = 1 } }
     END { exit bad }' pairs.txt || fail "the picture and the FDI place taxa differently"

# The legend: every group with its men, and the men without one.
legend=$(sed -n 's/^<text class="legend"[^>]*>\([^<]*\)<\/text>$/\1/p' net/y.svg)
for g in North South "no group"; do
  echo "$legend" | grep -q "^$g [0-9][0-9]*\$" || fail "the legend lacks $g: $legend"
done

# The same input, the same picture.
run build-network --rdf plink/y.rdf --out-dir net2 --groups groups.txt --run-log Brenn.log \
  --isogg data/y_isogg.txt >/dev/null || fail "second build-network"
cmp -s net/y.svg net2/y.svg && cmp -s net/y.fdi net2/y.fdi || fail "a second run draws another picture"

# Haplogroup calls colour the pies; without --no-picture nothing of the picture is written.
run build-network --rdf plink/y.rdf --out-dir byhg --groups groups.txt \
  --haplogroups plink/y_haplogroups.txt --color-by haplogroup >/dev/null || fail "--color-by haplogroup"
grep -q '^<text class="legend-heading"[^>]*>Haplogroups</text>$' byhg/y.svg ||
  fail "the haplogroup picture has no haplogroup legend"
run build-network --rdf plink/y.rdf --out-dir nopic --no-picture >/dev/null || fail "--no-picture"
[ ! -e nopic/y.svg ] && [ ! -e nopic/y.png ] && [ -s nopic/y.fdi ] || fail "--no-picture drew a picture"

# A kept layout: a taxon moved in the FDI stays where it was moved, the others keep their
# places, and the picture follows; the same FDI again gives the same files.
run build-network --rdf plink/y.rdf --out-dir kept --layout net/y.fdi >/dev/null || fail "--layout"
cmp -s net/y.fdi kept/y.fdi || fail "--layout with the FDI as written moved taxa"
sed 's/^\(TAXON_NAME;H_1;.*;TAXON_X;\)[-0-9]*\(;TAXON_Y;\)[-0-9]*;/\1-400\2-300;/' net/y.fdi >moved.fdi
run build-network --rdf plink/y.rdf --out-dir moved --layout moved.fdi >/dev/null || fail "--layout moved"
# Moved up and left of every other taxon, it is now the one nearest the corner.
coords() { sed -n 's/^TAXON_NAME;\([^;]*\);.*;TAXON_X;\([-0-9]*\);TAXON_Y;\([-0-9]*\);.*/\1 \2 \3/p' "$1"; }
[ "$(coords moved/y.fdi | sort -k2,2n | head -1 | cut -d' ' -f1)" = H_1 ] &&
  [ "$(coords moved/y.fdi | sort -k3,3n | head -1 | cut -d' ' -f1)" = H_1 ] ||
  fail "the moved taxon is not where it was left"
# The others keep their places relative to one another.
paste -d' ' <(coords net/y.fdi) <(coords moved/y.fdi) | awk 'NR > 1 && $1 != "H_1" {
    if (!set) { dx = $5 - $2; dy = $6 - $3; set = 1 }
    if ($5 - $2 != dx || $6 - $3 != dy) { print; bad = 1 } } END { exit bad }' ||
  fail "taxa that were not moved moved"
# Every text of the picture is 6 pt or more at the 170 mm the canvas is wide.
[ "$(sed -n 's/^<svg .* width="\([0-9.]*\)".*/\1/p' net/y.svg)" = "482" ] || fail "the canvas is not 170 mm wide"
small=$(sed -n 's/.*font-size="\([0-9.]*\)".*/\1/p' net/y.svg | awk '$1 < 6' | head -1)
[ -z "$small" ] || fail "a text of $small pt"
grep -q '<text class="title"' net/y.svg && fail "a title line without --title"
run build-network --rdf plink/y.rdf --out-dir titled --title "Figure 2" --width-mm 85 >/dev/null ||
  fail "--title"
grep -q '<text class="title"[^>]*>Figure 2</text>' titled/y.svg || fail "no title with --title"
[ "$(sed -n 's/^<svg .* width="\([0-9.]*\)".*/\1/p' titled/y.svg)" = "241" ] || fail "--width-mm 85 is not 241 pt"

# Bad input: a groups file with a bad line names file and line and writes nothing; usage errors.
printf 'S1 North\nS2\n' >bad_groups.txt
run build-network --rdf plink/y.rdf --out-dir bad --groups bad_groups.txt 2>err.txt >/dev/null
[ $? -eq 1 ] || fail "a bad groups file does not exit 1"
grep -q '^brenn: bad_groups.txt:2: ' err.txt || fail "unexpected message: $(cat err.txt)"
[ ! -e bad ] || fail "a bad groups file left an output folder"
for args in "--color-by haplogroup" "--color-by colour --groups groups.txt" "--run-log Brenn.log" \
  "--color-by supergroup" "--width-mm 10" "--break-links -1" "--scale-men-per-mm2 0"; do
  # shellcheck disable=SC2086
  run build-network --rdf plink/y.rdf --out-dir usage $args 2>/dev/null >/dev/null
  [ $? -eq 2 ] || fail "'$args' is not a usage error"
done
exit 0
