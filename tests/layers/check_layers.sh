#!/usr/bin/env bash
# The engine's folders form floors: a file may include headers of its own folder and of the
# floors below it, never of a floor above or of a folder on the same floor. The shells (cli/,
# app/) stand above the whole engine and may include any of it; the engine never includes them.
# Usage: check_layers.sh SOURCE_DIR     (exit 1 and one line per include against the order)
set -euo pipefail
root=${1:?usage: check_layers.sh SOURCE_DIR}

# The floor of each engine folder. Folders on one floor are stages that never include each other.
declare -A floor=(
  [common]=0
  [formats]=1
  [genotypes]=2
  [passes]=3
  [plink]=4 [haplogroups]=4 [mjn]=4 [network]=4 [dating]=4 [stats]=4
  [draw]=5
  [jobs]=6
)

faults=0
fault() {
  echo "$1: includes \"$2\": $3"
  faults=$((faults + 1))
}

# Every quoted include of one file, checked against the floor of the folder the file is in
# (`own`; empty for the shells, which may include any engine folder).
check_file() {
  local file=$1 own=$2 rel=${1#"$root"/} include target
  while IFS= read -r include; do
    target=${include%%/*}
    if [ "$include" = "$target" ]; then
      [ -n "$own" ] && fault "$rel" "$include" "an engine header is named with its folder"
      continue
    fi
    if [ -z "${floor[$target]+set}" ]; then
      if [ -n "$own" ]; then
        fault "$rel" "$include" "the engine includes nothing outside core/"
      fi
      continue
    fi
    [ -z "$own" ] && continue
    if [ "$target" != "$own" ] && [ "${floor[$target]}" -ge "${floor[$own]}" ]; then
      fault "$rel" "$include" "$target/ is not below $own/"
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
}

for dir in "$root"/core/*/; do
  own=$(basename "$dir")
  if [ -z "${floor[$own]+set}" ]; then
    echo "core/$own/: a folder without a floor (add it to the order in this script)"
    faults=$((faults + 1))
    continue
  fi
  while IFS= read -r -d '' file; do
    check_file "$file" "$own"
  done < <(find "$dir" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.in' \) -print0)
done
for shell in cli app; do
  while IFS= read -r -d '' file; do
    check_file "$file" ""
  done < <(find "$root/$shell" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
done

if [ "$faults" -gt 0 ]; then
  echo "$faults include(s) against the order of the engine's floors"
  exit 1
fi
echo "every include of core/, cli/ and app/ points down the engine's floors"
