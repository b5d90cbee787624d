#!/usr/bin/env bash
# Hostile input, end to end through `brenn`: one row per file a user might feed it. Each row
# starts from a folder holding good inputs and the outputs of an earlier run, changes what the
# row is about, runs brenn (under `timeout`, so a hang fails the row) and checks
#   - the exit status (a signal or a sanitizer report fails the row whatever the status);
#   - standard error: one line naming the file (and line) and the problem, or nothing;
#   - that every file which existed before is byte for byte as it was, apart from the files
#     the row names as written (a job that fails before writing touches nothing);
#   - for the rows that must work, the outputs against those of the same run on clean input.
set -u
brenn=$(realpath "$1")
src=${BRENN_SOURCE_DIR:-$(cd "$(dirname "$0")/../../.." && pwd)}
garbage="$src/tests/e2e/data/garbage.bin"
work=$(mktemp -d)
trap 'chmod -R u+rwx "$work" 2>/dev/null; rm -rf "$work"' EXIT
fail=0
as_root=0
[ "$(id -u)" -eq 0 ] && as_root=1

plink_args='plink --isogg isogg.txt --ped d.ped --out o.rdf --run-log plink.log --female-call-rate 0.5 --missing-rate 0 --annotation ann.txt'
filter_args='network --isogg isogg.txt --out-dir . --filter --sta run.sta --rdf run.rdf --annotation ann.txt'
links_args='network --isogg isogg.txt --out-dir . --fdi run.fdi --annotation ann.txt'

plink_outputs="o.rdf o.fasta plink.log o_SNP_in_females.txt o_heterozygous_SNP_in_males.txt o_missing_SNP_in_males.txt o_invariant_SNP_in_males.txt"
# What a failed run says of the old outputs every row starts with: kept, as they were.
kept_plink="; old files kept unchanged: ${plink_outputs// /, }"
kept_vcf="; old files kept unchanged: o.rdf, o.fasta, plink.log, o_heterozygous_SNP_in_males.txt, o_missing_SNP_in_males.txt, o_invariant_SNP_in_males.txt"
kept_filter="; old files kept unchanged: ./brenn_Filter_Report.txt, ./brenn_Filter_New_RDF.rdf, ./brenn_Filter_New_RDF.fasta"
kept_links="; old files kept unchanged: ./brenn_No_Filter_Report.txt, ./brenn_No_Filter_Link.xml"
filter_outputs="brenn_Filter_Report.txt brenn_Filter_New_RDF.rdf brenn_Filter_New_RDF.fasta"
links_outputs="brenn_No_Filter_Report.txt brenn_No_Filter_Link.xml"
# A run that succeeds also leaves its methods record (times and folders differ from run to run).
filter_written="$filter_outputs brenn_network_methods.txt"
plink_written="$plink_outputs o_methods.txt"
links_written="$links_outputs brenn_network_methods.txt"

# Good inputs: three haplotype SNPs (rs1, rs2, LONGSNPNAME3), an invariant SNP at position 0
# (which the ISOGG range "a-b" names), one heterozygous in a male, one called in the female
# and one missing in a male, so that every report has a row.
write_inputs() {
  printf '%s\n' \
    'F1 M1 0 0 1 -9 A A C C G G C C A A T T A A' \
    'F2 M2 0 0 1 -9 G G C C T T C C A A T T 0 0' \
    'F3 M3 0 0 1 -9 A A T T G G C C G G T T A A' \
    'F4 M4 0 0 1 -9 G G T T T T C C A G T T A A' \
    'F5 W1 0 0 2 -9 0 0 0 0 0 0 0 0 0 0 C C 0 0' > d.ped
  printf '24\t%s\t0\t%s\n' rs1 1001 rs2 2002 LONGSNPNAME3 3003 rs4 0 rs5 5005 rs6 6006 \
    rs7 7007 > d.map
  printf 'M1;1001;A1\nM2 ; 2002 ; B\nM3;3003;C\nM5;5005;E\n' > isogg.txt
  printf 'Position;Gene;Note\n1001;ZFY;x\n3000..3010;SRY;y\n7007;G7;z\n' > ann.txt
}

# The warnings of NETWORK runs on useless input (the exit status stays 0).
run_log_empty="warning: the run log Brenn.log holds no SNP (the PLINK run kept no haplotype SNP): \
nothing can be mapped back"
fdi_no_mutations="warning: the FDI file run.fdi names no mutation on a link: the workbook and \
the report stay empty"
sta_no_counts="warning: the STA file run.sta lists no mutation counts (no line 'Maximum number \
of mutations at character' followed by counts): no recurrent mutation can be found"

# Outputs of an earlier run, to be left alone by a job that fails before writing.
write_old_outputs() {
  local f
  for f in $plink_outputs $filter_outputs $links_outputs; do
    printf 'old %s\n' "$f" > "$f"
  done
}

# The clean runs: their outputs are what the rows that must work are compared with, and
# their run log and RDF file are the NETWORK job's good inputs.
ref="$work/ref"
mkdir -p "$ref" && cd "$ref" || exit 1
write_inputs
# shellcheck disable=SC2086
if ! "$brenn" $plink_args > /dev/null; then echo "the clean PLINK run failed"; exit 1; fi
cp plink.log Brenn.log
cp o.rdf run.rdf
printf 'Network statistics\nMaximum number of mutations at character\nrs1 : 1\nrs2 : 2\n' > run.sta
printf 'LINK_TAXON1;M1;x;LINK_TAXON2;M2;MUTATION1_NAME;rs1;MUTATION2_NAME;SNPNAME3\nLINK_TAXON3;M3;x;LINK_TAXON4;M1;MUTATION1_NAME;rs2\n' > run.fdi
# shellcheck disable=SC2086
"$brenn" $filter_args > /dev/null && "$brenn" $links_args > /dev/null ||
  { echo "the clean NETWORK runs failed"; exit 1; }
mkdir -p "$work/clean" && cp -a "$ref/." "$work/clean/"
rm -f "$work"/clean/o* "$work"/clean/plink.log "$work"/clean/brenn_*

# (A file nobody may read cannot have been changed by brenn either; it drops out.)
snapshot() { find . -type f ! -name '.stdout' ! -name '.stderr' -exec md5sum {} + 2>/dev/null | LC_ALL=C sort -k2; }

# row NAME RC STDERR SETUP ARGS [WRITTEN [VERIFY]]
#   SETUP    shell text run in the row's folder before brenn
#   ARGS     brenn arguments (shell words)
#   STDERR   the exact standard error ("" for none); a leading '~' makes it an ERE
#   WRITTEN  files the run may change or create ("-" for none); other files stay as they were
#   VERIFY   shell text run afterwards; a failing status fails the row
row() {
  local name=$1 want_rc=$2 want_err=$3 setup=$4 args=$5 written=${6:--} verify=${7:-}
  local dir="$work/row"
  rm -rf "$dir" && mkdir -p "$dir" && cd "$dir" || exit 1
  cp -a "$work/clean/." .
  write_old_outputs
  if ! eval "$setup"; then echo "$name: setup failed"; fail=1; return; fi
  local before after
  before=$(snapshot)
  eval "timeout 120 \"\$brenn\" $args" > .stdout 2> .stderr
  local rc=$?
  local bad=0
  if [ "$rc" = 124 ]; then
    echo "$name: brenn did not finish within 120 s"; bad=1
  elif [ "$rc" != "$want_rc" ]; then
    echo "$name: exit status $rc, expected $want_rc"; bad=1
  fi
  local err
  err=$(cat .stderr)
  if [ "${want_err:0:1}" = "~" ]; then
    # Byte by byte: a message may quote bytes of a garbage file that are no UTF-8.
    local LC_ALL=C
    if ! [[ $err =~ ^${want_err:1}$ ]]; then
      echo "$name: standard error does not match"; echo "  want: ${want_err:1}"; echo "  got:  $err"; bad=1
    fi
  elif [ "$err" != "$want_err" ]; then
    echo "$name: standard error differs"; echo "  want: $want_err"; echo "  got:  $err"; bad=1
  fi
  after=$(snapshot)
  local f
  for f in $written; do
    [ "$f" = "-" ] && continue
    before=$(grep -vF "  ./$f" <<< "$before")
    after=$(grep -vF "  ./$f" <<< "$after")
  done
  # Files the run was not allowed to touch: unchanged, and none created.
  if [ "$before" != "$after" ]; then
    echo "$name: files changed or created:"; diff <(echo "$before") <(echo "$after") | head; bad=1
  fi
  if [ -n "$verify" ] && ! (eval "$verify"); then echo "$name: outputs wrong"; bad=1; fi
  if [ $bad -ne 0 ]; then
    fail=1
  else
    echo "ok - $name"
  fi
}

# The outputs of a run equal those of the clean run.
same_as_ref() {
  local f
  for f in "$@"; do
    cmp -s "$ref/$f" "$f" || { echo "  $f differs from the clean run"; return 1; }
  done
}

to_windows() {  # CRLF line ends and a byte-order mark
  local f
  for f in "$@"; do
    { printf '\xEF\xBB\xBF'; sed 's/$/\r/' "$f"; } > "$f.tmp" && mv "$f.tmp" "$f"
  done
}

big_line() {  # a PED line of 100 MiB of allele pairs, streamed to standard output
  printf 'F9 BIG 0 0 1 -9'; yes ' A' | head -n 52428800 | tr -d '\n'; printf '\n'
}

# --- Empty files
row "empty PED" 1 "brenn: d.ped: the PED file holds no sample line$kept_plink" ': > d.ped' "$plink_args"
row "PED of blank lines" 1 "brenn: d.ped: the PED file holds no sample line$kept_plink" \
  'printf " \n\t\r\n\n" > d.ped' "$plink_args"
row "empty MAP" 1 "brenn: d.map: holds 0 SNP lines, but the PED file holds 7 allele pairs per sample$kept_plink" \
  ': > d.map' "$plink_args"
row "empty ISOGG table" 0 "" ': > isogg.txt' "$plink_args" "$plink_written" \
  'same_as_ref o.rdf o.fasta plink.log && ! grep -q M1 o_*.txt'
row "empty annotation file" 0 "" ': > ann.txt' "$plink_args" "$plink_written" \
  'same_as_ref o.rdf o.fasta plink.log && ! grep -q ZFY o_*.txt'
row "empty run log" 0 "$run_log_empty" ': > Brenn.log' "$links_args" "$links_written"
row "empty STA file" 0 "$sta_no_counts" ': > run.sta' "$filter_args" "brenn_Filter_Report.txt brenn_network_methods.txt" \
  '[ ! -s brenn_Filter_Report.txt ]'
row "empty FDI file" 0 "$fdi_no_mutations" ': > run.fdi' "$links_args" "$links_written"
row "empty RDF file" 0 "" ': > run.rdf' "$filter_args" "$filter_written" \
  '[ ! -s brenn_Filter_New_RDF.rdf ] || [ "$(cat brenn_Filter_New_RDF.rdf)" = "" ]'

# --- Binary garbage
row "garbage PED" 1 "~brenn: d\.ped:[0-9]+: this PED line .*" 'cp "$garbage" d.ped' "$plink_args"
row "garbage MAP" 1 "~brenn: d\.map:[0-9]+: (this MAP line has [0-3] fields; .*|the SNP name .* holds .*)" \
  'cp "$garbage" d.map' "$plink_args"
row "garbage ISOGG table" 0 \
  "~warning: [0-9]+ of [0-9]+ lines of the ISOGG table isogg\\.txt do not split at \";\" into three fields: .*" \
  'cp "$garbage" isogg.txt' "$plink_args" "$plink_written" \
  'same_as_ref o.rdf o.fasta plink.log'
row "garbage annotation file" 0 "" 'cp "$garbage" ann.txt' "$plink_args" "$plink_written" \
  'same_as_ref o.rdf o.fasta plink.log'
row "garbage run log" 1 "~brenn: Brenn\.log: damaged run log: .*" 'cp "$garbage" Brenn.log' \
  "$links_args"
row "garbage STA file" 0 "$sta_no_counts" 'cp "$garbage" run.sta' "$filter_args" "brenn_Filter_Report.txt brenn_network_methods.txt"
row "garbage FDI file" 0 "$fdi_no_mutations" 'cp "$garbage" run.fdi' "$links_args" "$links_written"
row "garbage RDF file" 0 \
  "~warning: none of the 2 STA character names of run\.sta are columns of the RDF file run\.rdf: .*" \
  'cp "$garbage" run.rdf' "$filter_args" "$filter_written"

# --- Malformed PED and MAP files (more in plink_malformed_input.sh)
row "PED with a 100 MiB second line" 1 \
  "brenn: big.ped:2: this PED line has 26214400 allele pairs; the first line has 7$kept_plink" \
  '{ head -n 1 d.ped; big_line; } > big.ped' "${plink_args/d.ped/big.ped} --map d.map"
row "PED with a 100 MiB first line" 1 \
  "brenn: d.map: holds 7 SNP lines, but the PED file holds 26214400 allele pairs per sample$kept_plink" \
  'big_line > big.ped' "${plink_args/d.ped/big.ped} --map d.map"
row "odd number of allele fields" 1 \
  "brenn: d.ped:3: this PED line has an odd number of allele fields (15); alleles come in pairs$kept_plink" \
  'sed -i "3s/\$/ G/" d.ped' "$plink_args"
row "short PED line" 1 \
  "brenn: d.ped:2: this PED line has 1 fields; a PED line needs at least 6 (family, sample, father, mother, sex, phenotype)$kept_plink" \
  'sed -i "2s/.*/F2/" d.ped' "$plink_args"
row "PED lines differing in SNP count" 1 \
  "brenn: d.ped:5: this PED line has 6 allele pairs; the first line has 7$kept_plink" \
  'sed -i "5s/ 0 0\$//" d.ped' "$plink_args"
row "MAP shorter than the PED" 1 \
  "brenn: d.map: holds 6 SNP lines, but the PED file holds 7 allele pairs per sample$kept_plink" \
  'sed -i "\$d" d.map' "$plink_args"
row "MAP longer than the PED" 1 \
  "brenn: d.map:8: one SNP line too many: the PED file holds 7 allele pairs per sample$kept_plink" \
  'printf "24\trs8\t0\t8008\n" >> d.map' "$plink_args"
row "odd allele texts" 0 "" \
  'sed -i "s/^\(F[13] M[13] 0 0 1 -9\) A A/\1 A\/G A\/G/; s/^\(F[24] M[24] 0 0 1 -9\) G G/\1 ä ä/" d.ped' \
  "$plink_args" "$plink_written" \
  'grep -qx "BCG" o.fasta && grep -qx -- "-CT" o.fasta'

# --- Windows text: CRLF and a byte-order mark read like plain text
row "CRLF and BOM PLINK inputs" 0 "" 'to_windows d.ped d.map isogg.txt ann.txt' "$plink_args" \
  "$plink_written" 'same_as_ref $plink_outputs'
row "CRLF and BOM filter inputs" 0 "" 'to_windows Brenn.log run.sta run.rdf isogg.txt ann.txt' \
  "$filter_args" "$filter_written" 'same_as_ref $filter_outputs'
row "CRLF and BOM diagram inputs" 0 "" 'to_windows Brenn.log run.fdi isogg.txt ann.txt' \
  "$links_args" "$links_written" 'same_as_ref $links_outputs'

# --- Ranges in the ISOGG table and the annotation file
row "ISOGG ranges 1-4000000000, 5-1, a-b" 0 "" \
  'printf "R1;1-4000000000;R\nR2;5-1;X\nR3;a-b;Z\n" >> isogg.txt' "$plink_args" "$plink_written" \
  'grep -q "^rs5	5005	1	M4	M5/R1	E/R		$" o_heterozygous_SNP_in_males.txt &&
   grep -q "^rs4	0	C	R3	Z		$" o_invariant_SNP_in_males.txt && ! grep -q R2 o_*.txt'
row "annotation range 1-4000000000" 0 "" 'printf "1-4000000000;all;r\n" >> ann.txt' \
  "$plink_args" "$plink_written" \
  'grep -q "^rs5	5005	1	M4	M5	E	all	r$" o_heterozygous_SNP_in_males.txt &&
   grep -q "^rs7	7007	1	M2			G7/all	z/r$" o_missing_SNP_in_males.txt'
row "ISOGG ranges in the NETWORK job" 0 "" \
  'printf "R1;1-4000000000;R\nR2;5-1;X\n" >> isogg.txt' "$links_args" "$links_written" \
  'grep -q "R1" brenn_No_Filter_Report.txt && ! grep -q R2 brenn_No_Filter_Report.txt'

# --- A directory where a file is expected
row "PED is a directory" 1 "brenn: d.ped: cannot open the PED file$kept_plink" 'rm d.ped && mkdir d.ped' \
  "$plink_args"
row "MAP is a directory" 1 "brenn: d.map: cannot open the MAP file$kept_plink" 'rm d.map && mkdir d.map' \
  "$plink_args"
row "ISOGG table is a directory" 1 "brenn: isogg.txt: cannot open the ISOGG table$kept_plink" \
  'rm isogg.txt && mkdir isogg.txt' "$plink_args"
row "annotation file is a directory" 1 "brenn: ann.txt: cannot open the annotation file$kept_links" \
  'rm ann.txt && mkdir ann.txt' "$links_args"
row "run log is a directory" 1 "brenn: Brenn.log: no run log here: run the PLINK job first$kept_filter" \
  'rm Brenn.log && mkdir Brenn.log' "$filter_args"
row "STA file is a directory" 1 "brenn: run.sta: the STA file cannot be opened$kept_filter" \
  'rm run.sta && mkdir run.sta' "$filter_args"
row "FDI file is a directory" 1 "brenn: run.fdi: the FDI file cannot be opened$kept_links" \
  'rm run.fdi && mkdir run.fdi' "$links_args" "brenn_No_Filter_Link.xml"
row "RDF file is a directory" 1 "brenn: run.rdf: the RDF file cannot be opened$kept_filter" \
  'rm run.rdf && mkdir run.rdf' "$filter_args" "brenn_Filter_Report.txt brenn_network_methods.txt"

# --- Files and folders that cannot be read or written
if [ $as_root -eq 1 ]; then
  echo "running as root: permission bits stop nothing, so the unreadable-file and read-only rows" \
    "use a directory or a path through a regular file instead of chmod"
else
  row "unreadable PED" 1 "brenn: d.ped: cannot open the PED file$kept_plink" 'chmod 000 d.ped' "$plink_args"
  row "unreadable STA file" 1 "brenn: run.sta: the STA file cannot be opened$kept_filter" 'chmod 000 run.sta' \
    "$filter_args"
  row "output folder without write permission" 1 \
    "brenn: ro/o.rdf: cannot be created: the folder ro takes no new file (Permission denied); old files kept unchanged: plink.log" \
    'mkdir ro && chmod 555 ro' "${plink_args/o.rdf/ro/o.rdf}"
  row "read-only missing report" 1 \
    "brenn: o_missing_SNP_in_males.txt: cannot be replaced: the file is read-only$kept_plink" \
    'chmod 444 o_missing_SNP_in_males.txt' "$plink_args"
fi
row "PLINK output folder is a file" 1 \
  "brenn: plain: is not a folder: plain/o.rdf cannot be made in it; old files kept unchanged: plink.log" \
  ': > plain' "${plink_args/o.rdf/plain/o.rdf}"
row "NETWORK output folder is a file" 1 "brenn: plain/sub: output folder does not exist" \
  ': > plain' "${links_args/--out-dir ./--out-dir plain/sub}"
row "report file is a directory" 1 \
  "brenn: o_missing_SNP_in_males.txt: is a folder, not a file; choose another output name; old files kept unchanged: o.rdf, o.fasta, plink.log, o_SNP_in_females.txt, o_heterozygous_SNP_in_males.txt, o_invariant_SNP_in_males.txt" \
  'rm o_missing_SNP_in_males.txt && mkdir o_missing_SNP_in_males.txt' "$plink_args"

# --- An output that is also an input would be destroyed: refused before anything is written
row "input RDF is the new RDF of an earlier run" 1 \
  "brenn: ./brenn_Filter_New_RDF.rdf: this output would overwrite the input file brenn_Filter_New_RDF.rdf; choose another output name or folder; old files kept unchanged: ./brenn_Filter_Report.txt, ./brenn_Filter_New_RDF.fasta" \
  'cp run.rdf brenn_Filter_New_RDF.rdf' "${filter_args/--rdf run.rdf/--rdf brenn_Filter_New_RDF.rdf}"
row "RDF output named like the PED file" 1 \
  "brenn: d.ped: this output would overwrite the input file d.ped; choose another output name or folder; old files kept unchanged: plink.log" \
  '' "${plink_args/--out o.rdf/--out d.ped} --map d.map"
row "report named like the ISOGG table" 1 \
  "brenn: isogg_invariant_SNP_in_males.txt: this output would overwrite the input file isogg_invariant_SNP_in_males.txt; choose another output name or folder; old files kept unchanged: plink.log" \
  'mv isogg.txt isogg_invariant_SNP_in_males.txt' \
  "${plink_args/--isogg isogg.txt/--isogg isogg_invariant_SNP_in_males.txt} --out isogg.rdf"

# --- Paths with spaces and letters beyond ASCII
row "paths with spaces and non-ASCII letters" 0 "" \
  'mkdir -p "Daten Ä/Ørsted ü" && cp d.ped d.map isogg.txt ann.txt "Daten Ä/Ørsted ü/"' \
  "plink --isogg 'Daten Ä/Ørsted ü/isogg.txt' --ped 'Daten Ä/Ørsted ü/d.ped' --out 'Daten Ä/Ørsted ü/o.rdf' --run-log 'Daten Ä/Ørsted ü/plink.log' --female-call-rate 0.5 --missing-rate 0 --annotation 'Daten Ä/Ørsted ü/ann.txt'" \
  "$(for f in $plink_written; do printf 'Daten Ä/Ørsted ü/%s\n' "$f"; done)" \
  'cd "Daten Ä/Ørsted ü" && same_as_ref $plink_outputs'
row "missing file with a non-ASCII name" 1 "brenn: Daten Ä/fehlt ü.ped: cannot open the PED file$kept_plink" \
  'mkdir "Daten Ä"' "${plink_args/d.ped/\'Daten Ä/fehlt ü.ped\'} --map d.map"
row "NETWORK folder with spaces and non-ASCII letters" 0 "" \
  'mkdir "Netz Ä"' "${filter_args/--out-dir ./--out-dir \'Netz Ä\'}" \
  "$(for f in $filter_written; do printf 'Netz Ä/%s\n' "$f"; done)" \
  'cd "Netz Ä" && same_as_ref $filter_outputs'

# --- Files of another run: short names the run log does not hold
row "STA file of another run" 0 "~warning: none of the 2 STA character names are in the run log Brenn\\.log: .*" \
  'printf "Maximum number of mutations at character\nOTHER1 : 4\nOTHER2 : 2\n" > run.sta' \
  "$filter_args" "brenn_Filter_Report.txt brenn_network_methods.txt" '[ ! -s brenn_Filter_Report.txt ]'
row "FDI file of another run" 0 "~warning: none of the 2 FDI mutation names are in the run log Brenn\\.log: .*" \
  'printf "LINK_TAXON1;A;x;LINK_TAXON2;B;MUTATION1_NAME;OTHER1;MUTATION2_NAME;OTHER2\n" > run.fdi' \
  "$links_args" "$links_written" \
  'grep -q "^Links: 0;" .stdout && ! grep -q "rs[0-9]" brenn_No_Filter_Report.txt'
row "RDF file of another run" 0 "" \
  'printf "  ;1.0\nOTHER1;rs2;OTHER3;\n10;10;10;\n>X1;1;;;;;;;\nACG\n" > run.rdf' \
  "$filter_args" "$filter_written" \
  '[ "$(sed -n 2p brenn_Filter_New_RDF.rdf)" = "OTHER1;OTHER3;" ] &&
   [ "$(sed -n 5p brenn_Filter_New_RDF.rdf)" = "AG" ]'

# --- VCF/BCF genotypes: htslib's own messages stay off standard error
vcf_args='plink --isogg isogg.txt --vcf x.vcf --sex-file sex.txt --out o.rdf --run-log plink.log'
good_vcf='printf "##fileformat=VCFv4.2\n#CHROM\tPOS\tID\tREF\tALT\tQUAL\tFILTER\tINFO\tFORMAT\tM1\tW1\nY\t1001\trs1\tA\tG\t.\t.\t.\tGT\t0\t0/1\n" > x.vcf; printf "M1 1\nW1 2\n" > sex.txt'
row "VCF that is no VCF" 1 "brenn: x.vcf: not a VCF or BCF file$kept_vcf" \
  "$good_vcf; cp \"\$garbage\" x.vcf" "$vcf_args"
row "VCF record htslib refuses" 1 "brenn: x.vcf:4: this VCF record cannot be read (htslib refuses it)$kept_vcf" \
  "$good_vcf; printf 'Y\t7\trs9\tA\tG\t.\t.\t.\tGT\tx\t1\n' >> x.vcf" "$vcf_args"
row "sex file with a bad line" 1 "brenn: sex.txt:2: sex code 'F' is not 0 (unknown), 1 (male) or 2 (female)$kept_vcf" \
  "$good_vcf; printf 'M1 1\nW1 F\n' > sex.txt" "$vcf_args"
row "sex file with a PED file" 2 "brenn plink: --sex-file does not go with --ped" \
  "$good_vcf" "$plink_args --sex-file sex.txt"

exit $fail
