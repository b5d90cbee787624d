#!/usr/bin/env bash
# Redraws the logo (img/logo4.png, 266 x 89) and the application icon (icons/brenn-N.png).
# The PNGs are committed; run this only to change the artwork (needs ImageMagick and
# fonts-liberation).
set -euo pipefail
cd "$(dirname "$0")/.."

ink='#1f3b63'
accent='#2f7f6f'
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The emblem: a small tree of haplotypes, a root with two branches, the left one splitting
# again. emblem FILE SIZE STROKE RADIUS LINE_COLOUR NODE_COLOUR
emblem() {
  local file=$1 s=$2 w=$3 r=$4 line=$5 node=$6
  at() { echo "$(($1 * s / 100)),$(($2 * s / 100))"; }
  local root fork left right ll lr
  root=$(at 50 88) fork=$(at 50 56) left=$(at 28 32) right=$(at 76 24) ll=$(at 14 12) lr=$(at 40 12)
  local args=(-size "${s}x${s}" xc:none -stroke "$line" -strokewidth "$w" -fill none
    -draw "line $root $fork" -draw "line $fork $left" -draw "line $fork $right"
    -draw "line $left $ll" -draw "line $left $lr" -stroke none -fill "$node")
  local p
  for p in "$root" "$fork" "$left" "$right" "$ll" "$lr"; do
    args+=(-draw "circle $p $((${p%,*} + r)),${p#*,}")
  done
  convert "${args[@]}" "$file"
}

emblem "$tmp/emblem.png" 84 4 5 "$accent" "$ink"
convert -size 266x89 xc:none "$tmp/emblem.png" -geometry +2+2 -composite \
  -font Liberation-Serif-Bold -pointsize 52 -fill "$ink" -annotate +92+58 'Brenn' \
  -font Liberation-Sans -pointsize 14 -fill "$accent" -annotate +96+80 'Y-SNP haplotype networks' \
  -strip PNG32:img/logo4.png

emblem "$tmp/icon_emblem.png" 96 8 8 '#ffffff' '#9fe0cf'
convert -size 128x128 xc:none -fill "$ink" -draw 'roundrectangle 2,2 125,125 22,22' \
  "$tmp/icon_emblem.png" -geometry +16+14 -composite "$tmp/icon128.png"
for n in 16 32 48 128; do
  convert "$tmp/icon128.png" -resize "${n}x${n}" -strip PNG32:"icons/brenn-$n.png"
done
