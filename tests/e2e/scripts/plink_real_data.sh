#!/usr/bin/env bash
# `brenn plink` on real chrY genotypes runs to completion, and its sample and SNP classes agree
# with figures derived here with awk straight from the PED/MAP files (the rules for sexes,
# calls and filters written out once more, independently of the program):
#   - HapMap CIDR Illumina chrY subset, both sexes given, NCBI36;
#   - 1000 Genomes MEGA chrY set, sex code 0 everywhere (so --infer-sex), GRCh37 ISOGG table.
# Besides the summary, the RDF and FASTA records (every male in PED order with the recoded
# first alleles of the haplotype SNPs, one symbol per column also where an allele has several
# characters) and the run log's names are compared with awk's.
set -u
brenn=$1
data=${BRENN_SHARED_DATA_DIR:-$(dirname "$0")/../../../../shared/data/real}
hapmap=$data/plink/gwasdata_hapmap_illumina
mega=$data/plink/snappy_1kg_chrY_mega
isogg=$data/isogg/isogg_b37_marker_pos_hg.semicolon.txt
for f in "$hapmap/gwasdata_chrY.ped" "$hapmap/gwasdata_chrY.map" "$mega/TGP_chrY_MEGA.ped" \
         "$mega/TGP_chrY_MEGA.map" "$isogg"; do
  [ -r "$f" ] || { echo "real data not found ($f): skipped"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0

# Prints the two summary lines, "HAP <name>" for every haplotype SNP in MAP order, and
# "REC <id> <sequence>" for every male in PED order, and "ROWS" with the row counts of the
# female, heterozygous, missing and invariant SNP reports.
derive() { # ped map infer female_threshold missing_rate female_call_rate
  LC_ALL=C awk -v infer="$3" -v fthr="$4" -v mthr="$5" -v cthr="$6" '
    FNR == NR { if (NF > 0) { pos[nmap] = $4; name[nmap++] = $2 }; next }
    NF == 0 { next }
    {
      n = (NF - 6) / 2
      if (!seen++) snps = n
      cls = ""
      if ($5 == "1") { cls = "m"; given_m++ }
      else if ($5 == "2") { cls = "f"; given_f++ }
      else if (!infer) { ignored++; next }
      else {
        called = 0
        for (k = 0; k < n; k++) if ($(7 + 2 * k) != "0" && $(8 + 2 * k) != "0") called++
        if (n > 0 && called / n > fthr) { cls = "m"; inf_m++ } else { cls = "f"; inf_f++ }
      }
      if (cls == "m") male_line[++nmale] = $0
      for (k = 0; k < n; k++) {
        a = $(7 + 2 * k); b = $(8 + 2 * k)
        if (cls == "f") { if (a != "0" || b != "0") fcall[k]++; continue }
        if (a == "0" && b == "0") miss[k]++
        else if (a == b) {
          if (!(k in first)) first[k] = a
          else if (first[k] != a) {
            if (!(k in second)) second[k] = a
            else if (second[k] != a) multi[k] = 1
          }
        } else if (a != "0" && b != "0") het[k]++
      }
    }
    END {
      males = given_m + inf_m; females = given_f + inf_f
      for (k = 0; k < snps; k++) {
        c = 0
        is_fd = is_het = 0
        if (females > 0 && fcall[k] / females > cthr) { fd++; c = 1; is_fd = 1 }
        if (het[k] > 0) { ht++; c = 1; is_het = 1; if (!is_fd) het_rows++ }
        if (males > 0 && miss[k] / males > mthr) { hm++; c = 1; if (!is_fd && !is_het) miss_rows++ }
        if (multi[k]) { ma++; c = 1 }
        if (!c && (k in second)) { hap++; hapname[hap] = name[k]; happos[hap] = pos[k]; is_hap[k] = 1 }
        else if (!c) inv++
      }
      printf "Samples: %d male, %d inferred male, %d female, %d ignored\n", given_m, inf_m, females, ignored
      printf "SNPs: %d in all; %d haplotype, %d female-detected, %d heterozygous, %d high-missing, %d multi-allelic, %d invariant\n", snps, hap, fd, ht, hm, ma, inv
      printf "ROWS %d %d %d %d\n", fd, het_rows, miss_rows, inv
      for (i = 1; i <= hap; i++) print "HAP " hapname[i] " " happos[i]
      code["I"] = "B"; code["D"] = "-"; code["0"] = "N"; code["1"] = "0"; code["2"] = "1"
      for (i = 1; i <= nmale; i++) {
        split(male_line[i], f)
        seq = ""
        for (k = 0; k < snps; k++) {
          if (!is_hap[k]) continue
          a = f[7 + 2 * k]; p = first[k]; q = second[k]
          if (length(p) == 1 && length(q) == 1) s = (a in code) ? code[a] : (length(a) == 1 ? a : "N")
          else if (a == "0" || (a != p && a != q)) s = "N"
          else if (length(p) != length(q)) s = (length(a) == (length(p) > length(q) ? length(p) : length(q))) ? "B" : "-"
          else { for (i0 = 1; substr(p, i0, 1) == substr(q, i0, 1); i0++) ; s = substr(a, i0, 1) }
          seq = seq s
        }
        print "REC " f[2] " " seq
      }
    }' "$2" "$1"
}

check() { # label ped map infer female_threshold missing_rate female_call_rate -- brenn options
  local label=$1 ped=$2 map=$3 infer=$4 fthr=$5 mthr=$6 cthr=$7
  shift 8
  local dir="$work/$label"
  mkdir -p "$dir" && cd "$dir" || exit 1
  if ! "$brenn" plink --isogg "$isogg" --ped "$ped" --map "$map" --out out.rdf "$@" > stdout 2> stderr; then
    echo "$label: brenn failed: $(cat stderr)"; fail=1; return
  fi
  derive "$ped" "$map" "$infer" "$fthr" "$mthr" "$cthr" > derived
  local want_summary got_summary
  want_summary=$(head -2 derived)
  got_summary=$(head -2 stdout)
  if [ "$want_summary" != "$got_summary" ]; then
    echo "$label: summary differs"; echo "  derived: $want_summary"; echo "  brenn:   $got_summary"; fail=1
  fi
  echo "$label: $got_summary" | head -1; echo "$label: $(sed -n 2p stdout)"

  local haps
  haps=$(grep -c '^HAP ' derived)
  # RDF: the header, then a record line and a sequence line per male; FASTA alike.
  {
    printf '  ;1.0\n'
    # The last eight characters of each name; names that clash are named by their positions
    # instead (a shorter tail and "_1", "_2", … where that is taken).
    sed -n 's/^HAP //p' derived | awk '
      function tail(t, n) { return length(t) > n ? substr(t, length(t) - n + 1) : t }
      { cut[NR] = tail($1, 8); p[NR] = $2; uses[cut[NR]]++ }
      END {
        for (i = 1; i <= NR; i++) if (uses[cut[i]] == 1) taken[cut[i]] = 1
        for (i = 1; i <= NR; i++) {
          if (uses[cut[i]] > 1) {
            base = p[i] == "" ? "c" i : p[i]
            s = tail(base, 8)
            for (k = 1; s in taken; k++) s = tail(base, 8 - length("_" k)) "_" k
            taken[s] = 1; cut[i] = s
          }
          printf("%s;", cut[i])
        }
      }'
    printf '\n'
    for ((i = 0; i < haps; i++)); do printf '10;'; done
    printf '\n'
    awk '$1 == "REC" { print ">" $2 ";1;;;;;;;"; print $3 }' derived
  } > want.rdf
  awk '$1 == "REC" { print ">" $2; print $3 }' derived > want.fasta
  cmp -s want.rdf out.rdf || { echo "$label: RDF differs from the derived records"; fail=1; }
  cmp -s want.fasta out.fasta || { echo "$label: FASTA differs from the derived records"; fail=1; }
  # Report row counts ("Number: " lines); the female report only below threshold 1.
  local want_rows got_rows
  want_rows=$(awk '$1 == "ROWS" { print ('"$cthr"' < 1 ? $2 : "-"), $3, $4, $5 }' derived)
  got_rows=""
  for r in SNP_in_females heterozygous_SNP_in_males missing_SNP_in_males invariant_SNP_in_males; do
    if [ -f "out_$r.txt" ]; then
      got_rows="$got_rows $(sed -n 's/^Number: //p' "out_$r.txt")"
    else
      got_rows="$got_rows -"
    fi
  done
  if [ "$want_rows" != "${got_rows# }" ]; then
    echo "$label: report rows (female, heterozygous, missing, invariant) $got_rows, derived $want_rows"
    fail=1
  fi
  echo "$label: report rows (female, heterozygous, missing, invariant):$got_rows"
  # Run log: line 2 holds the haplotype SNP names in MAP order.
  if [ "$(sed -n 2p Brenn.log | tr ';' '\n' | grep -c .)" != "$haps" ] ||
     [ "$(sed -n 2p Brenn.log | tr ';' '\n')" != "$(sed -n 's/^HAP \([^ ]*\) .*/\1/p' derived)" ]; then
    echo "$label: run log names differ from the derived haplotype SNPs"; fail=1
  fi
}

check hapmap "$hapmap/gwasdata_chrY.ped" "$hapmap/gwasdata_chrY.map" 0 0.9 0.05 0.5 -- \
  --female-call-rate 0.5
# Threshold 0: every SNP called in a female is female-detected (six in this set).
# A second, separate source for the HapMap figures: plink1.9's missingness and allele frequencies
# among the males. This set has no heterozygous male call and no SNP called in more than one
# female, so high-missing SNPs are those missing in more than 5% of the males, and haplotype
# SNPs the others that show a second allele.
if command -v plink1.9 > /dev/null; then
  mkdir -p "$work/plink19" && cd "$work/plink19" || exit 1
  plink1.9 --file "${hapmap}/gwasdata_chrY" --filter-males --missing --freq --out m > /dev/null 2>&1
  high_missing=$(awk 'NR > 1 && $3 / $4 > 0.05' m.lmiss | wc -l)
  haplotype=$(join <(awk 'NR > 1 && $5 != "NA" && $5 + 0 > 0 { print $2 }' m.frq | sort) \
                   <(awk 'NR > 1 && $3 / $4 <= 0.05 { print $2 }' m.lmiss | sort) | wc -l)
  got=$(sed -n 2p "$work/hapmap/stdout")
  case $got in
    *"; $haplotype haplotype, "*", $high_missing high-missing, "*) echo "hapmap: plink1.9 agrees ($haplotype haplotype, $high_missing high-missing)" ;;
    *) echo "hapmap: plink1.9 finds $haplotype haplotype and $high_missing high-missing SNPs; brenn: $got"; fail=1 ;;
  esac
fi
check hapmap_fd0 "$hapmap/gwasdata_chrY.ped" "$hapmap/gwasdata_chrY.map" 0 0.9 0.3 0 -- \
  --female-call-rate 0 --missing-rate 0.3
check mega "$mega/TGP_chrY_MEGA.ped" "$mega/TGP_chrY_MEGA.map" 1 0.9 0.05 1 -- --infer-sex
check mega_strict "$mega/TGP_chrY_MEGA.ped" "$mega/TGP_chrY_MEGA.map" 1 0.999 0 1 -- \
  --infer-sex --female-threshold 0.999 --missing-rate 0
exit $fail
