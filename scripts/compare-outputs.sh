#!/usr/bin/env bash
# Flattens every PDF of a folder at every preset with two builds of pagrex-cli and says whether
# each output is the same to the byte: for changes that must not change a page.
#   scripts/compare-outputs.sh OLD_PAGREX_CLI NEW_PAGREX_CLI [FOLDER]
# FOLDER defaults to the real-world corpus (../shared/corpus). Files that both builds refuse
# count as the same when the two print the same reason. Exits 1 when anything differs.
set -uo pipefail
old=$1 new=$2
folder=${3:-$(dirname "$0")/../../shared/corpus}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
differ=0
for source in "$folder"/*.pdf; do
  name=$(basename "$source" .pdf)
  for quality in high balanced compact; do
    for side in old new; do
      mkdir -p "$work/$side"
      cp "$source" "$work/$side/$name.pdf"
      program=$old
      [ "$side" = new ] && program=$new
      "$program" flatten --quality "$quality" "$work/$side/$name.pdf" >/dev/null 2>"$work/$side/reason" || true
      sed "s|$work/$side/||g" "$work/$side/reason" >"$work/$side/reason.shown"
    done
    if [ -f "$work/old/$name-flattened.pdf" ] || [ -f "$work/new/$name-flattened.pdf" ]; then
      if cmp -s "$work/old/$name-flattened.pdf" "$work/new/$name-flattened.pdf"; then
        echo "same       $name $quality"
      else
        echo "DIFFERENT  $name $quality"
        differ=1
      fi
    elif cmp -s "$work/old/reason.shown" "$work/new/reason.shown"; then
      echo "same refusal $name $quality"
    else
      echo "DIFFERENT refusal $name $quality"
      differ=1
    fi
    rm -rf "$work/old" "$work/new"
  done
done
exit "$differ"
