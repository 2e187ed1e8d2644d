#!/usr/bin/env bash
# Flattens N one-page files at the same resolution and JPEG quality, Pagrex against poppler,
# and prints wall and CPU seconds, CPU seconds per file and files per second for each, then
# Pagrex's ratios.
#   bench/many.sh N [high|balanced|compact] [PDF]        (default balanced)
# The files are pages 1 to N of PDF (default ../shared/corpus/03-freeculture.pdf, a book; its
# pages over again when N is larger), each cut into a file of its own with qpdf. Rows:
# - Pagrex, one call: `pagrex-cli flatten` of the N files;
# - Pagrex, each alone: `pagrex-cli flatten` of one file, the first 10 files one process each:
#   what a file costs on its own, against which the one call's CPU per file is set;
# - poppler in a loop: `pdftoppm` then `img2pdf` for each file, one after another;
# - poppler on every core: the same per file, $(nproc) files at once (`xargs -P`).
# pagrex-cli is taken as bench/compare.sh takes it; with $PAGREX_BASELINE naming another
# pagrex-cli, that one runs too (one call and each alone) and gets rows of its own.
# Needs poppler-utils, img2pdf, qpdf and GNU time (/usr/bin/time).
set -euo pipefail

usage() { echo "usage: $0 N [high|balanced|compact] [PDF]" >&2; exit 2; }
[ $# -ge 1 ] && [ $# -le 3 ] || usage
count=$1
[[ "$count" =~ ^[1-9][0-9]*$ ]] || usage
quality=${2:-balanced}
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
preset_settings "$quality" || usage
source_pdf=$(realpath "${3:-$root/../shared/corpus/03-freeculture.pdf}")
source_pages=$(pdfinfo "$source_pdf" | awk '/^Pages:/ { print $2 }')
alone=$((count < 10 ? count : 10))
cores=$(nproc)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/files"
for ((i = 1; i <= count; i++)); do
    qpdf --empty --pages "$source_pdf" $(((i - 1) % source_pages + 1)) -- "$work/files/f$i.pdf"
done
files=()
for ((i = 1; i <= count; i++)); do files+=("$work/files/f$i.pdf"); done

# timed NAME COMMAND...: runs the command under GNU time (which counts the children it waits
# for); appends "wall cpu" to $work/NAME.
timed()
{
    local name=$1
    shift
    /usr/bin/time -f '%e %U %S' -o "$work/$name.run" "$@" >/dev/null 2>"$work/$name.err" \
        || { echo "$name failed:" >&2; cat "$work/$name.err" >&2; exit 1; }
    awk '{ print $1, $2 + $3 }' "$work/$name.run" >>"$work/$name.times"
}

# expect_outputs NAME FOLDER PATTERN: warns unless the folder holds N files named so.
expect_outputs()
{
    local written
    written=$(find "$2" -name "$3" | wc -l)
    [ "$written" = "$count" ] || echo "warning: $1 wrote $written files of $count" >&2
}

# pagrex_rows NAME CLI: the one call, then each of the first files alone.
pagrex_rows()
{
    local name=$1 program=$2
    find "$work/files" -name '*-flattened*' -delete
    timed "$name-batch" "$program" flatten --quality "$quality" "${files[@]}"
    expect_outputs "$name" "$work/files" '*-flattened.pdf'
    find "$work/files" -name '*-flattened*' -delete
    for ((i = 0; i < alone; i++)); do
        timed "$name-alone" "$program" flatten --quality "$quality" "${files[$i]}"
    done
    find "$work/files" -name '*-flattened*' -delete
}
pagrex_rows pagrex "$cli"
[ -z "$baseline" ] || pagrex_rows baseline "$baseline"

# One file the poppler way: its page as a JPEG, then that picture as a PDF.
cat >"$work/poppler-one.sh" <<EOF
set -e
out="$work/poppler/\$(basename "\$1" .pdf)"
pdftoppm -r $dpi -jpeg -jpegopt quality=$jpeg -singlefile "\$1" "\$out"
img2pdf -o "\$out.pdf" "\$out.jpg"
EOF
mkdir "$work/poppler"
timed poppler-loop bash -c 'for file; do bash "$0" "$file"; done' "$work/poppler-one.sh" "${files[@]}"
expect_outputs "poppler in a loop" "$work/poppler" '*.pdf'
rm -f "$work/poppler"/*
timed poppler-cores bash -c 'script=$1; shift; printf "%s\0" "$@" | xargs -0 -n 1 -P "$0" bash "$script"' "$cores" "$work/poppler-one.sh" \
    "${files[@]}"
expect_outputs "poppler on every core" "$work/poppler" '*.pdf'

# Wall and CPU seconds of a row's runs added up, per file, and files per second.
summary()
{
    awk -v files="$2" '
        { wall += $1; cpu += $2 }
        END {
            if (wall < 0.01) wall = 0.01
            printf "%s %s %s %s\n", wall, cpu, cpu / files, files / wall
        }
    ' "$work/$1.times"
}
echo "$count one-page files from $(basename "$source_pdf") at $quality ($dpi dpi, JPEG quality $jpeg); $cores cores"
printf '%-28s %9s %9s %12s %9s\n' tool "wall s" "CPU s" "CPU s/file" "files/s"
row() { awk -v n="$1" -v w="$2" -v c="$3" -v f="$4" -v r="$5" \
    'BEGIN { printf "%-28s %9.2f %9.2f %12.3f %9.2f\n", n, w, c, f, r }'; }
declare -A wall per_file
for name in pagrex-batch pagrex-alone ${baseline:+baseline-batch baseline-alone} poppler-loop poppler-cores; do
    files_in_row=$count
    [[ "$name" != *-alone ]] || files_in_row=$alone
    read -r w c f r < <(summary "$name" "$files_in_row")
    wall[$name]=$w per_file[$name]=$f
    case "$name" in
        pagrex-batch) label="Pagrex, one call" ;;
        pagrex-alone) label="Pagrex, each alone ($alone)" ;;
        baseline-batch) label="Pagrex baseline, one call" ;;
        baseline-alone) label="Pagrex baseline, alone ($alone)" ;;
        poppler-loop) label="poppler + img2pdf, loop" ;;
        poppler-cores) label="poppler + img2pdf, -P$cores" ;;
    esac
    row "$label" "$w" "$c" "$f" "$r"
done

ratios() { awk -v n="$1" -v b="${wall[$2-batch]}" -v bf="${per_file[$2-batch]}" -v af="${per_file[$2-alone]}" \
    -v lw="${wall[poppler-loop]}" -v pw="${wall[poppler-cores]}" -v lf="${per_file[poppler-loop]}" \
    'BEGIN { printf "%s: speed %.2fx a poppler loop, %.2fx poppler on every core; CPU per file %.2f of poppler'"'"'s, %.2f of a file alone\n", n, lw / b, pw / b, bf / lf, bf / af }'; }
ratios "Pagrex" pagrex
[ -z "$baseline" ] || ratios "Pagrex baseline" baseline
