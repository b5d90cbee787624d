#!/usr/bin/env bash
# A read-only output folder stops plink, build-network and network before any work: exit
# status 1, one line naming the output that cannot be made and its folder, and the files of the
# earlier run in that folder byte for byte as they were. Root passes by permission bits, so as
# root the folder is made read-only by a read-only bind mount in a mount namespace of its own
# (which vanishes with the commands); without root the folder loses its write permission. The
# test is skipped when neither is possible.
set -u
brenn=$(realpath "$1")
work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work" || exit 1

printf 'F M1 0 0 1 -9 A A C C G G\nF M2 0 0 1 -9 G G C C G G\nF M3 0 0 1 -9 G G T T G G\nF M4 0 0 1 -9 A A T T A A\n' > d.ped
printf '24 rs1 0 101\n24 rs2 0 102\n24 rs3 0 103\n' > d.map
printf 'M1;101;A\n' > isogg.txt
mkdir -p ro/links

plink_args="plink --isogg isogg.txt --ped d.ped --out ro/o.rdf --run-log ro/Brenn.log"
build_args="build-network --rdf ro/o.rdf --out-dir ro/net"
links_args="network --isogg isogg.txt --out-dir ro/links --fdi ro/net/o.fdi --run-log ro/Brenn.log"
# The earlier run whose files must survive.
for args in "$plink_args" "$build_args" "$links_args"; do
  # shellcheck disable=SC2086
  "$brenn" $args > /dev/null 2> err.txt || { echo "the earlier run failed: $args: $(cat err.txt)"; exit 1; }
done
before=$(cd ro && find . -type f -exec md5sum {} + | sort)

# Each command in turn on the read-only folder; its standard error in results/NAME.err.
mkdir results
cat > runs.sh <<EOF
"$brenn" $plink_args > results/plink.out 2> results/plink.err; echo \$? > results/plink.rc
"$brenn" $build_args > results/build.out 2> results/build.err; echo \$? > results/build.rc
"$brenn" $links_args > results/links.out 2> results/links.err; echo \$? > results/links.rc
EOF
if [ "$(id -u)" -eq 0 ]; then
  why="Read-only file system"
  unshare -m --propagation private bash -c \
    "mount --bind -o ro ro ro && mount -o remount,bind,ro ro 2>/dev/null; cd '$work' && bash runs.sh" ||
    { echo "running as root, and no read-only bind mount can be made here (unshare -m)"; exit 77; }
else
  why="Permission denied"
  find ro -type d -exec chmod a-w {} +
  bash runs.sh
  find ro -type d -exec chmod u+w {} +
fi

fail=0
check() {
  local name=$1 want=$2
  local rc err
  rc=$(cat "results/$name.rc")
  err=$(cat "results/$name.err")
  [ "$rc" = 1 ] || { echo "$name: exit status $rc, expected 1 ($err)"; fail=1; }
  [[ $err == "$want"* ]] || { echo "$name: standard error differs"; echo "  want: $want…"; echo "  got:  $err"; fail=1; }
}
check plink "brenn: ro/o.rdf: cannot be created: the folder ro takes no new file ($why); old files kept unchanged: ro/o.rdf, ro/o.fasta, ro/Brenn.log"
check build "brenn: ro/net/o.fdi: cannot be created: the folder ro/net takes no new file ($why); old files kept unchanged: ro/net/o.fdi, ro/net/o.sta"
check links "brenn: ro/links/brenn_No_Filter_Report.txt: cannot be created: the folder ro/links takes no new file ($why); old files kept unchanged: ro/links/brenn_No_Filter_Report.txt"
after=$(cd ro && find . -type f -exec md5sum {} + | sort)
if [ "$before" != "$after" ]; then
  echo "files in the read-only folder changed:"; diff <(echo "$before") <(echo "$after") | head; fail=1
fi
[ $fail -eq 0 ] && echo "ok"
exit $fail
