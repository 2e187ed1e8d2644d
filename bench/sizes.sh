#!/usr/bin/env bash
# Output sizes only, for many PDFs at every preset: Pagrex against pdftoppm + img2pdf at the same
# resolution and JPEG quality, and against an earlier Pagrex build when $PAGREX_BASELINE names
# one (its pagrex-cli, with its pagrex-render beside it). Prints one row per file and preset with
# the bytes and the ratios; a file a tool cannot flatten shows "-".
#   bench/sizes.sh [PDF...]        (default: every PDF of $PAGREX_CORPUS_DIR, else ../shared/corpus)
# pagrex-cli is taken from $PAGREX_CLI, else from PATH, else from build/cli/.
# Needs poppler-utils and img2pdf.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cli=${PAGREX_CLI:-$(command -v pagrex-cli || echo "$root/build/cli/pagrex-cli")}
[ -x "$cli" ] || { echo "pagrex-cli not found at $cli; build it or set PAGREX_CLI" >&2; exit 2; }
baseline=${PAGREX_BASELINE:-}
[ -z "$baseline" ] || [ -x "$baseline" ] || { echo "PAGREX_BASELINE is not a program: $baseline" >&2; exit 2; }
if [ $# -eq 0 ]; then
    set -- "${PAGREX_CORPUS_DIR:-$root/../shared/corpus}"/*.pdf
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# flattened_size CLI PDF PRESET: the bytes of CLI's output, or "-" when it fails.
flattened_size()
{
    rm -rf "$work/in"
    mkdir "$work/in"
    ln -s "$(realpath "$2")" "$work/in/source.pdf"
    if "$1" flatten --quality "$3" "$work/in/source.pdf" >/dev/null 2>&1; then
        stat -c %s "$work/in/source-flattened.pdf"
    else
        echo -
    fi
}

# poppler_size PDF DPI QUALITY: the bytes of pdftoppm's pages put together by img2pdf, or "-".
poppler_size()
{
    rm -rf "$work/pages"
    mkdir "$work/pages"
    if pdftoppm -r "$2" -jpeg -jpegopt "quality=$3" "$1" "$work/pages/p" 2>/dev/null &&
        img2pdf -o "$work/poppler.pdf" "$work/pages"/p-*.jpg 2>/dev/null; then
        stat -c %s "$work/poppler.pdf"
    else
        echo -
    fi
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "-" || b == "-") print "-"; else printf "%.3f", a / b }'; }

printf '%-34s %-8s %12s %12s %12s %8s %8s\n' file preset Pagrex baseline poppler "/poppler" "/base"
for pdf in "$@"; do
    for preset in high balanced compact; do
        case "$preset" in
            high) dpi=300 jpeg=92 ;;
            balanced) dpi=200 jpeg=80 ;;
            compact) dpi=150 jpeg=65 ;;
        esac
        ours=$(flattened_size "$cli" "$pdf" "$preset")
        base=-
        [ -z "$baseline" ] || base=$(flattened_size "$baseline" "$pdf" "$preset")
        theirs=$(poppler_size "$pdf" "$dpi" "$jpeg")
        printf '%-34s %-8s %12s %12s %12s %8s %8s\n' "$(basename "$pdf")" "$preset" "$ours" "$base" "$theirs" \
            "$(ratio "$ours" "$theirs")" "$(ratio "$ours" "$base")"
    done
done
