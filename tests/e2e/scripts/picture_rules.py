#!/usr/bin/env python3
"""Structural rules of a network picture at print size, checked from the SVG and FDI that
build-network wrote (used by mega_picture_rules.sh):

- the canvas is the printed width asked (--width), every text at 6 pt or more;
- no text beside a link (ISOGG label or count) covers a circle, a tick or break mark, or
  another such text (glyph boxes of Liberation Sans: half an em per character, from 0.7 em
  above the baseline to 0.15 em below);
- any two legend colours, and each against the grey of men without a group and the black of
  median vectors, at least 8 apart in CIEDE2000 (computed here on its own, from Sharma, Wu &
  Dalal 2005);
- the legend has keys for circle size, median vectors and ticks;
- with --lengths: the rank correlation of drawn link length and mutations is at least 0.8,
  and unbroken links are drawn within the stated tolerance of their asked length.

    picture_rules.py SVG FDI --width PT [--lengths --break-above N]
Prints one line per fault and exits 1 if any."""
import argparse
import math
import re
import sys


def lab(hex_colour):
    rgb = [int(hex_colour[k:k + 2], 16) / 255 for k in (1, 3, 5)]
    lin = [c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4 for c in rgb]
    x = (0.4124564 * lin[0] + 0.3575761 * lin[1] + 0.1804375 * lin[2]) / 0.95047
    y = 0.2126729 * lin[0] + 0.7151522 * lin[1] + 0.0721750 * lin[2]
    z = (0.0193339 * lin[0] + 0.1191920 * lin[1] + 0.9503041 * lin[2]) / 1.08883
    f = [t ** (1 / 3) if t > (6 / 29) ** 3 else t / (3 * (6 / 29) ** 2) + 4 / 29 for t in (x, y, z)]
    return 116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])


def de2000(p, q):
    (l1, a1, b1), (l2, a2, b2) = p, q
    cm = (math.hypot(a1, b1) + math.hypot(a2, b2)) / 2
    g = 0.5 * (1 - math.sqrt(cm ** 7 / (cm ** 7 + 25 ** 7)))
    a1, a2 = a1 * (1 + g), a2 * (1 + g)
    c1, c2 = math.hypot(a1, b1), math.hypot(a2, b2)
    h1 = math.degrees(math.atan2(b1, a1)) % 360 if c1 else 0
    h2 = math.degrees(math.atan2(b2, a2)) % 360 if c2 else 0
    dh = 0
    if c1 * c2:
        dh = h2 - h1
        dh = dh - 360 if dh > 180 else dh + 360 if dh < -180 else dh
    dH = 2 * math.sqrt(c1 * c2) * math.sin(math.radians(dh / 2))
    lm, cpm = (l1 + l2) / 2, (c1 + c2) / 2
    hm = h1 + h2
    if c1 * c2:
        hm = hm / 2 if abs(h1 - h2) <= 180 else (hm + 360) / 2 if hm < 360 else (hm - 360) / 2
    t = (1 - 0.17 * math.cos(math.radians(hm - 30)) + 0.24 * math.cos(math.radians(2 * hm))
         + 0.32 * math.cos(math.radians(3 * hm + 6)) - 0.20 * math.cos(math.radians(4 * hm - 63)))
    rt = -math.sin(math.radians(60 * math.exp(-((hm - 275) / 25) ** 2))) * 2 * math.sqrt(
        cpm ** 7 / (cpm ** 7 + 25 ** 7))
    sl = 1 + 0.015 * (lm - 50) ** 2 / math.sqrt(20 + (lm - 50) ** 2)
    sc, sh = 1 + 0.045 * cpm, 1 + 0.015 * cpm * t
    tl, tc, th = (l2 - l1) / sl, (c2 - c1) / sc, dH / sh
    return math.sqrt(tl * tl + tc * tc + th * th + rt * tc * th)


def ranks(v):
    order = sorted(range(len(v)), key=lambda i: v[i])
    r = [0.0] * len(v)
    i = 0
    while i < len(order):
        j = i
        while j + 1 < len(order) and v[order[j + 1]] == v[order[i]]:
            j += 1
        for k in range(i, j + 1):
            r[order[k]] = (i + j) / 2
        i = j + 1
    return r


def spearman(a, b):
    ra, rb = ranks(a), ranks(b)
    ma, mb = sum(ra) / len(ra), sum(rb) / len(rb)
    cov = sum((x - ma) * (y - mb) for x, y in zip(ra, rb))
    return cov / math.sqrt(sum((x - ma) ** 2 for x in ra) * sum((y - mb) ** 2 for y in rb))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("svg")
    ap.add_argument("fdi")
    ap.add_argument("--width", type=float, required=True)
    ap.add_argument("--lengths", action="store_true")
    ap.add_argument("--break-above", type=int, default=6)
    args = ap.parse_args()
    svg = open(args.svg).read()
    faults = []
    width = float(re.search(r'<svg [^>]*width="([\d.]+)"', svg).group(1))
    if width != args.width:
        faults.append(f"canvas {width} pt wide, not {args.width}")
    for size in re.findall(r'font-size="([\d.]+)"', svg):
        if float(size) < 6:
            faults.append(f"a text of {size} pt")
    num = r'([-\d.]+)'
    circles = [tuple(map(float, m)) for m in re.findall(
        r'<circle class="(?:taxon|median)" cx="' + num + '" cy="' + num + '" r="' + num + '"', svg)]
    marks = [tuple(map(float, m)) for m in re.findall(
        r'<line class="(?:tick|break)" x1="' + num + '" y1="' + num + '" x2="' + num + '" y2="' + num + '"', svg)]
    texts = re.findall(r'<text class="(marker|count)" x="' + num + '" y="' + num + '" font-size="' + num
                       + '"[^>]*>([^<]*)<', svg)
    boxes = []
    for kind, x, y, s, t in texts:
        x, y, s = float(x), float(y), float(s)
        w = 0.5 * s * len(t)
        boxes.append((x - w / 2, y - 0.7 * s, x + w / 2, y + 0.15 * s, f"{kind} '{t}'"))
    for b in boxes:
        for cx, cy, r in circles:
            nx, ny = min(max(cx, b[0]), b[2]), min(max(cy, b[1]), b[3])
            if math.hypot(nx - cx, ny - cy) < r:
                faults.append(f"{b[4]} covers a circle at {cx},{cy}")
        for x1, y1, x2, y2 in marks:
            # The mark's segment against the box (sampled finely: marks are a few points long).
            for k in range(11):
                px, py = x1 + (x2 - x1) * k / 10, y1 + (y2 - y1) * k / 10
                if b[0] < px < b[2] and b[1] < py < b[3]:
                    faults.append(f"{b[4]} covers a tick at {px:.1f},{py:.1f}")
                    break
    for i in range(len(boxes)):
        for j in range(i):
            a, b = boxes[i], boxes[j]
            if a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]:
                faults.append(f"{a[4]} covers {b[4]}")
    swatches = re.findall(r'<rect class="swatch"[^>]* fill="(#[0-9A-Fa-f]{6})"', svg)
    colours = [lab(c) for c in swatches + ["#BBBBBB", "#000000"]]
    for i in range(len(colours)):
        for j in range(i):
            d = de2000(colours[i], colours[j])
            if d < 8:
                faults.append(f"legend colours {i} and {j} only {d:.1f} apart")
    for key in ("1 man", "median vector", "one mutation"):
        if not re.search(r'<text class="key"[^>]*>' + key + '<', svg):
            faults.append(f"the legend has no key '{key}'")
    if args.lengths:
        taxa, lengths, mutations, ratios = {}, [], [], []
        for line in open(args.fdi, encoding="latin-1"):
            f = line.rstrip("\r\n").split(";")
            if f[0] == "TAXON_NAME":
                at = lambda key: f[f.index(key) + 1]
                freq = int(at("TAXON_FREQUENCY"))
                taxa[f[1]] = (float(at("TAXON_X")), float(at("TAXON_Y")),
                              2.2 if freq == 0 else 4.5 * math.sqrt(freq))
            elif f[0] == "LINK_TAXON1":
                (xa, ya, ra), (xb, yb, rb) = taxa[f[1]], taxa[f[3]]
                m = int(f[f.index("NUMBER_OF_MUTATIONS") + 1])
                drawn = math.hypot(xa - xb, ya - yb) - ra - rb
                lengths.append(drawn)
                mutations.append(m)
                if m <= args.break_above:
                    ratios.append(drawn / (12 * m))
        rho = spearman(lengths, mutations)
        print(f"Spearman(drawn length, mutations) = {rho:.3f} over {len(lengths)} links")
        if rho < 0.8:
            faults.append(f"Spearman {rho:.3f} below 0.8")
        # The stated tolerance: 90% of unbroken links within 0.5x..2x their asked length,
        # none beyond 0.1x..5x.
        inside = sum(1 for r in ratios if 0.5 <= r <= 2) / len(ratios)
        if inside < 0.9:
            faults.append(f"only {inside:.0%} of the unbroken links within 0.5x..2x")
        for r in ratios:
            if not 0.1 <= r <= 5:
                faults.append(f"a link drawn {r:.2f}x its asked length")
    for f in faults:
        print(f)
    sys.exit(1 if faults else 0)


main()
