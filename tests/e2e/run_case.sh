#!/usr/bin/env bash
# Runs one end-to-end case folder against the real brenn binary.
#
#   cases/<name>/cmd        the brenn arguments, one shell line; run inside a scratch copy of in/
#   cases/<name>/in/        input files (copied into the scratch folder first)
#   cases/<name>/setup      optional shell lines run in the scratch folder before brenn
#   cases/<name>/expected/  every file that must exist afterwards besides the untouched inputs,
#                           compared byte for byte
#   cases/<name>/exit_code  optional expected exit status (default 0)
#   cases/<name>/stderr     optional expected standard error, exactly
#   cases/<name>/stdout     optional expected standard output, exactly
#
# After the run the scratch folder must hold exactly in/ (unchanged, unless expected/ has a
# file of the same name) plus expected/: a missing, extra or different file fails the case.
#
# Standard output, standard error and methods records (*methods.txt) are compared after the
# scratch folder's path is replaced by <work> and the version and the start and end times by
# placeholders: everything else in them is fixed.
set -u
brenn=$1
case_dir=$2
work=$(cd "$(mktemp -d)" && pwd -P)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT

[ -d "$case_dir/in" ] && cp -a "$case_dir/in/." "$work/"
cd "$work" || exit 1
if [ -f "$case_dir/setup" ]; then
  bash "$case_dir/setup" || { echo "setup failed"; exit 1; }
fi
before=$(mktemp)
find . -mindepth 1 | LC_ALL=C sort > "$before"

set +e
eval "\"$brenn\" $(cat "$case_dir/cmd")" > "$work/../$(basename "$work").out" 2> "$work/../$(basename "$work").err"
rc=$?

out="$work/../$(basename "$work").out"
err="$work/../$(basename "$work").err"
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work" "$out" "$err" "$before"' EXIT

normalize() {
  sed -e "s#$work#<work>#g" -e 's/^Started: .*/Started: <time>/' \
      -e 's/^Finished: .*/Finished: <time>/' -e 's/^Program: Brenn .*/Program: Brenn <version>/' "$1"
}
# Same after normalizing: cmp for every other file.
same() {
  case "$2" in
    *methods.txt|*.out|*.err) cmp -s "$1" <(normalize "$2") ;;
    *) cmp -s "$1" "$2" ;;
  esac
}

fail=0
want_rc=0
[ -f "$case_dir/exit_code" ] && want_rc=$(tr -d '[:space:]' < "$case_dir/exit_code")
if [ "$rc" != "$want_rc" ]; then
  echo "exit status $rc, expected $want_rc"; fail=1
fi
if [ -f "$case_dir/stderr" ] && ! same "$case_dir/stderr" "$err"; then
  echo "standard error differs:"; diff "$case_dir/stderr" <(normalize "$err") | head -20; fail=1
fi
if [ -f "$case_dir/stdout" ] && ! same "$case_dir/stdout" "$out"; then
  echo "standard output differs:"; diff "$case_dir/stdout" <(normalize "$out") | head -20; fail=1
fi

# Expected outputs, byte for byte.
if [ -d "$case_dir/expected" ]; then
  while IFS= read -r -d '' f; do
    rel=${f#"$case_dir/expected/"}
    if [ ! -e "$work/$rel" ]; then
      echo "missing output: $rel"; fail=1
    elif ! same "$f" "$work/$rel"; then
      echo "output differs: $rel"; diff "$f" <(normalize "$work/$rel") | head -20; fail=1
    fi
  done < <(find "$case_dir/expected" -type f -print0)
fi

# Inputs untouched, nothing else written.
while IFS= read -r -d '' f; do
  rel=${f#./}
  if [ -f "$case_dir/expected/$rel" ]; then continue; fi
  if [ -f "$case_dir/in/$rel" ]; then
    if ! cmp -s "$case_dir/in/$rel" "$f"; then echo "input changed: $rel"; fail=1; fi
  elif [ -f "$f" ] && ! grep -qxF "./$rel" "$before"; then
    echo "unexpected output: $rel"; fail=1
  fi
done < <(find . -type f -print0)

if [ $fail -ne 0 ]; then
  echo "--- stderr ---"; head -c 2000 "$err"
  exit 1
fi
exit 0
