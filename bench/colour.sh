#!/usr/bin/env bash
# How close Pagrex's colours are to Ghostscript's (colour-managed) rendering of one page, at
# each preset's resolution, beside MuPDF as Debian builds it (mutool, no colour management)
# and poppler (pdftoppm, colour-managed with Little CMS):
#   bench/colour.sh PDF [PAGE [LIMIT]]        (default page 1)
# Prints the mean CIE76 colour difference over the pixels Ghostscript inks (farther than
# Delta E 5 from white; see bench/colour-difference). With LIMIT, exits 1 when Pagrex's figure
# is above it at any preset.
# pagrex-cli is taken from $PAGREX_CLI, else from PATH, else from build/cli/; colour-difference
# from $COLOUR_DIFFERENCE, else from build/bench/colour-difference/.
# Needs ghostscript, mupdf-tools, poppler-utils.
set -euo pipefail

usage() { echo "usage: $0 PDF [PAGE [LIMIT]]" >&2; exit 2; }
[ $# -ge 1 ] && [ $# -le 3 ] || usage
source_pdf=$(realpath "$1")
page=${2:-1}
limit=${3:-}
root=$(cd "$(dirname "$0")/.." && pwd)
cli=${PAGREX_CLI:-$(command -v pagrex-cli || echo "$root/build/cli/pagrex-cli")}
difference=${COLOUR_DIFFERENCE:-$root/build/bench/colour-difference/colour-difference}
[ -x "$cli" ] || { echo "pagrex-cli not found at $cli; build it or set PAGREX_CLI" >&2; exit 2; }
[ -x "$difference" ] || {
    echo "colour-difference not found at $difference; build it (cmake --build build --target colour-difference)" >&2
    exit 2
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# pagrex-cli writes beside its input: the source is linked into a folder of its own.
ln -s "$source_pdf" "$work/source.pdf"

echo "$(basename "$source_pdf") page $page: mean Delta E76 against Ghostscript over its inked pixels"
printf '%-9s %4s %8s %8s %8s %8s\n' preset dpi inked% Pagrex MuPDF poppler
over=0
for preset in high balanced compact; do
    case "$preset" in
        high) dpi=300 ;;
        balanced) dpi=200 ;;
        compact) dpi=150 ;;
    esac
    gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ppmraw -r"$dpi" -dFirstPage="$page" -dLastPage="$page" \
        -dTextAlphaBits=4 -dGraphicsAlphaBits=4 -sOutputFile="$work/gs.ppm" "$source_pdf"
    # The whole document is flattened; its page's picture is taken from the output unchanged.
    rm -f "$work/source-flattened.pdf" "$work"/pagrex-*.jpg
    "$cli" flatten --quality "$preset" "$work/source.pdf" >/dev/null
    pdfimages -f "$page" -l "$page" -j "$work/source-flattened.pdf" "$work/pagrex"
    mutool draw -q -r "$dpi" -o "$work/mupdf.ppm" "$source_pdf" "$page" 2>/dev/null
    pdftoppm -r "$dpi" -f "$page" -l "$page" -singlefile "$source_pdf" "$work/poppler"

    read -r pagrex inked total < <("$difference" "$work/gs.ppm" "$work"/pagrex-*.jpg)
    read -r mupdf _ _ < <("$difference" "$work/gs.ppm" "$work/mupdf.ppm")
    read -r poppler _ _ < <("$difference" "$work/gs.ppm" "$work/poppler.ppm")
    awk -v p="$preset" -v d="$dpi" -v i="$inked" -v t="$total" -v a="$pagrex" -v b="$mupdf" -v c="$poppler" \
        'BEGIN { printf "%-9s %4d %8.1f %8.2f %8.2f %8.2f\n", p, d, 100 * i / t, a, b, c }'
    if [ -n "$limit" ] && awk -v a="$pagrex" -v l="$limit" 'BEGIN { exit !(a > l) }'; then
        over=1
    fi
done
if [ "$over" -eq 1 ]; then
    echo "Pagrex is above $limit at some preset" >&2
    exit 1
fi
