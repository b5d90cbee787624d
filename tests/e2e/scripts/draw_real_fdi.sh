#!/usr/bin/env bash
# `brenn draw` on every real diagram file of the network program (CRLF, names padded with
# blanks, median names with inner blanks, STEINER lines, multi-colour pies) and on an FDI
# build-network wrote: each picture holds one circle per taxon and one line per link, drawn at
# the diagram's own coordinates (scaled to the printed width and moved by one offset), with
# every text at 6 pt or more; a second run gives the same bytes. Skipped when the data folder
# is absent.
set -u
brenn=$1
data=${BRENN_SHARED_DATA_DIR:-$(cd "$(dirname "$0")/../../.." && pwd)/../shared/data/real}/network_fdi
[ -d "$data" ] || { echo "$data absent: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$brenn" "$@"; }

for fdi in "$data"/*.fdi; do
  stem=$(basename "$fdi" .fdi)
  run draw --fdi "$fdi" --out-dir "$work/out" >"$work/summary.txt" 2>"$work/err.txt" ||
    fail "$stem: $(cat "$work/err.txt")"
  svg=$work/out/$stem.svg
  [ -s "$svg" ] && [ -s "$work/out/$stem.png" ] || fail "$stem: no picture"
  taxa=$(tr -d '\r' <"$fdi" | sed -n 's/^NUMBER_OF_TAXA;//p')
  links=$(tr -d '\r' <"$fdi" | sed -n 's/^NUMBER_OF_LINKS;//p')
  [ "$(grep -cE '^<circle class="(taxon|median)"' "$svg")" -eq "$taxa" ] || fail "$stem: circles"
  [ "$(grep -c '^<line class="link"' "$svg")" -eq "$links" ] || fail "$stem: links"
  # Coordinates: svg = s * fdi + d on both axes, s from the extreme x.
  paste -d' ' \
    <(tr -d '\r' <"$fdi" | grep '^TAXON_NAME;' | sed 's/.*;TAXON_X;\([-0-9]*\);TAXON_Y;\([-0-9]*\);.*/\1 \2/') \
    <(grep -E '^<circle class="(taxon|median)"' "$svg" | sed 's/.* cx="\([-0-9.]*\)" cy="\([-0-9.]*\)".*/\1 \2/') |
    awk 'NR == 1 { lo = hi = $1; slo = shi = $3; n = 0 }
         { x[NR] = $1; y[NR] = $2; sx[NR] = $3; sy[NR] = $4
           if ($1 < lo) { lo = $1; slo = $3 } if ($1 > hi) { hi = $1; shi = $3 } }
         END { s = (shi - slo) / (hi - lo); dx = slo - s * lo; dy = sy[1] - s * y[1]
               for (i = 1; i <= NR; i++) {
                 ex = sx[i] - s * x[i] - dx; ey = sy[i] - s * y[i] - dy
                 if (ex > 0.02 || ex < -0.02 || ey > 0.02 || ey < -0.02) { print "taxon " i; exit 1 } } }' ||
    fail "$stem: not at the diagram's coordinates"
  small=$(sed -n 's/.*font-size="\([0-9.]*\)".*/\1/p' "$svg" | awk '$1 < 6' | head -1)
  [ -z "$small" ] || fail "$stem: a text of $small pt"
  run draw --fdi "$fdi" --out-dir "$work/again" >/dev/null 2>&1 || fail "$stem: second run"
  cmp -s "$svg" "$work/again/$stem.svg" || fail "$stem: a second run draws another picture"
done
grep -q '<text class="legend-heading"[^>]*>Colours</text>' "$work/out/test261.svg" ||
  fail "test261: the multi-colour pies have no colour legend"
[ "$(grep -c '^<path class="slice"' "$work/out/test261.svg")" -gt 0 ] || fail "test261: no pie slices"

# Bad input: a file without taxa, and a link to a taxon the file does not hold.
printf 'SHOW_NODENAMES;TRUE\r\n' >"$work/empty.fdi"
run draw --fdi "$work/empty.fdi" --out-dir "$work/bad" 2>"$work/err.txt" && fail "an empty FDI drew"
grep -q 'empty.fdi' "$work/err.txt" || fail "the error does not name the file: $(cat "$work/err.txt")"
tr -d '\r' <"$data/bear_1.fdi" | sed 's/^LINK_TAXON1;H_1   ;/LINK_TAXON1;H_99;/' >"$work/broken.fdi"
run draw --fdi "$work/broken.fdi" --out-dir "$work/bad" 2>"$work/err.txt" && fail "a broken FDI drew"
grep -q "broken.fdi.*line.*H_99\|broken.fdi:[0-9]*.*H_99" "$work/err.txt" ||
  fail "the error does not name file, line and taxon: $(cat "$work/err.txt")"
[ ! -e "$work/bad" ] || fail "a failed draw made the output folder"
echo "ok"
