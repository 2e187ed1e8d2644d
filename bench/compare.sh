#!/usr/bin/env bash
# Flattens one PDF three ways at the same resolution and JPEG quality (poppler twice: in one
# process, and on every core) and prints, for each, wall and CPU seconds, pages per second,
# output size and peak memory, then Pagrex's ratios.
#   bench/compare.sh PDF [high|balanced|compact]        (default balanced)
# pagrex-cli is taken from $PAGREX_CLI, else from PATH, else from build/cli/. With
# $PAGREX_BASELINE naming another pagrex-cli (an earlier build), that one runs too, right after
# the first, and gets a row and a ratio of its own: a change's cost side by side. With
# WITHOUT_GHOSTSCRIPT=1 Ghostscript (the slowest) is left out.
# Needs poppler-utils, img2pdf, ghostscript, qpdf and GNU time (/usr/bin/time).
set -euo pipefail

usage() { echo "usage: $0 PDF [high|balanced|compact]" >&2; exit 2; }
[ $# -ge 1 ] && [ $# -le 2 ] || usage
source_pdf=$(realpath "$1")
quality=${2:-balanced}
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
preset_settings "$quality" || usage
pages=$(pdfinfo "$source_pdf" | awk '/^Pages:/ { print $2 }')

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# timed NAME COMMAND...: runs the command under GNU time; appends "wall user sys peakKB" to $work/NAME.
timed()
{
    local name=$1
    shift
    /usr/bin/time -f '%e %U %S %M' -o "$work/$name.run" "$@" >/dev/null 2>"$work/$name.err" \
        || { echo "$name failed:" >&2; cat "$work/$name.err" >&2; exit 1; }
    cat "$work/$name.run" >>"$work/$name.times"
}

# The source is linked into a folder of its own, since pagrex-cli writes beside its input.
mkdir "$work/pagrex" "$work/pages"
ln -s "$source_pdf" "$work/pagrex/source.pdf"
timed pagrex "$cli" flatten --quality "$quality" "$work/pagrex/source.pdf"
mv "$work/pagrex/source-flattened.pdf" "$work/pagrex.pdf"
if [ -n "$baseline" ]; then
    timed baseline "$baseline" flatten --quality "$quality" "$work/pagrex/source.pdf"
    mv "$work/pagrex/source-flattened.pdf" "$work/baseline.pdf"
fi

timed poppler pdftoppm -r "$dpi" -jpeg -jpegopt "quality=$jpeg" "$source_pdf" "$work/pages/p"
timed poppler img2pdf -o "$work/poppler.pdf" "$work/pages"/p-*.jpg
rm "$work/pages"/*

# The same on every core, as anyone can run it: ranges of pages, four per core so that the
# cores finish together, $(nproc) pdftoppm at once.
cores=$(nproc)
chunk=$(((pages + 4 * cores - 1) / (4 * cores)))
seq 1 "$chunk" "$pages" | awk -v c="$chunk" -v n="$pages" \
    '{ last = $1 + c - 1; if (last > n) last = n; print $1, last }' >"$work/ranges"
timed poppler-cores xargs -a "$work/ranges" -P "$cores" -n 2 \
    sh -c 'pdftoppm -r "$0" -jpeg -jpegopt "quality=$1" -f "$4" -l "$5" "$2" "$3"' \
    "$dpi" "$jpeg" "$source_pdf" "$work/pages/p"
timed poppler-cores img2pdf -o "$work/poppler-cores.pdf" "$work/pages"/p-*.jpg
rm -r "$work/pages"

[ -n "${WITHOUT_GHOSTSCRIPT:-}" ] || timed gs gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pdfimage24 -r"$dpi" -sCompression=JPEG -dJPEGQ="$jpeg" \
    -dTextAlphaBits=4 -dGraphicsAlphaBits=4 -sOutputFile="$work/gs.pdf" "$source_pdf"

# Sums the times of a tool's processes (they ran one after another) and keeps the largest peak.
summary()
{
    local name=$1 output_pages
    output_pages=$(pdfinfo "$work/$name.pdf" | awk '/^Pages:/ { print $2 }')
    [ "$output_pages" = "$pages" ] || echo "warning: $name wrote $output_pages pages of $pages" >&2
    awk -v pages="$pages" -v bytes="$(stat -c %s "$work/$name.pdf")" '
        { wall += $1; cpu += $2 + $3; if ($4 > peak) peak = $4 }
        END {
            # GNU time reports hundredths: keep a run of a tiny file from dividing by zero.
            if (wall < 0.01) wall = 0.01
            if (cpu < 0.01) cpu = 0.01
            printf "%s %s %s %s %s\n", wall, cpu, pages / wall, bytes, peak * 1024
        }
    ' "$work/$name.times"
}
read -r p_wall p_cpu p_rate p_bytes p_peak < <(summary pagrex)
read -r o_wall o_cpu o_rate o_bytes o_peak < <(summary poppler)
read -r c_wall c_cpu c_rate c_bytes c_peak < <(summary poppler-cores)
[ -n "${WITHOUT_GHOSTSCRIPT:-}" ] || read -r g_wall g_cpu g_rate g_bytes g_peak < <(summary gs)
[ -z "$baseline" ] || read -r b_wall b_cpu b_rate b_bytes b_peak < <(summary baseline)

echo "$(basename "$source_pdf"): $pages pages at $quality ($dpi dpi, JPEG quality $jpeg); $(nproc) cores"
row() { awk -v n="$1" -v w="$2" -v c="$3" -v r="$4" -v b="$5" -v m="$6" \
    'BEGIN { printf "%-24s %9.2f %9.2f %9.2f %10.2f %10.1f\n", n, w, c, r, b / 1e6, m / 1e6 }'; }
printf '%-24s %9s %9s %9s %10s %10s\n' tool "wall s" "CPU s" "pages/s" "output MB" "peak MB"
row "Pagrex" "$p_wall" "$p_cpu" "$p_rate" "$p_bytes" "$p_peak"
[ -z "$baseline" ] || row "Pagrex baseline" "$b_wall" "$b_cpu" "$b_rate" "$b_bytes" "$b_peak"
row "pdftoppm + img2pdf" "$o_wall" "$o_cpu" "$o_rate" "$o_bytes" "$o_peak"
row "pdftoppm -P$cores + img2pdf" "$c_wall" "$c_cpu" "$c_rate" "$c_bytes" "$c_peak"
[ -n "${WITHOUT_GHOSTSCRIPT:-}" ] || row "Ghostscript pdfimage24" "$g_wall" "$g_cpu" "$g_rate" "$g_bytes" "$g_peak"

echo "Pagrex / other (below 1: Pagrex takes less; speed: Pagrex's pages per second / the other's):"
ratio() { awk -v n="$1" -v w="$2" -v c="$3" -v b="$4" -v m="$5" \
    -v pw="$p_wall" -v pc="$p_cpu" -v pb="$p_bytes" -v pm="$p_peak" \
    'BEGIN { printf "  vs %-22s wall %.2f  CPU %.2f  output %.2f  peak memory %.2f  speed %.2fx\n", n, pw / w, pc / c, pb / b, pm / m, w / pw }'; }
[ -z "$baseline" ] || ratio "Pagrex baseline" "$b_wall" "$b_cpu" "$b_bytes" "$b_peak"
ratio "pdftoppm + img2pdf" "$o_wall" "$o_cpu" "$o_bytes" "$o_peak"
ratio "pdftoppm -P$cores + img2pdf" "$c_wall" "$c_cpu" "$c_bytes" "$c_peak"
[ -n "${WITHOUT_GHOSTSCRIPT:-}" ] || ratio "Ghostscript pdfimage24" "$g_wall" "$g_cpu" "$g_bytes" "$g_peak"
