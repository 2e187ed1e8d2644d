#!/usr/bin/env bash
# Whether common PDF readers show Pagrex's pictures as they show the same pixels coded another way:
#   bench/viewers.sh PDF [PRESET [PAGES]]        (default balanced, 10 pages)
#   COLOUR=bw bench/viewers.sh PDF [PRESET [PAGES]]
# Flattens PDF at PRESET and makes a twin of the result: with every picture re-encoded by
# jpegtran as sequential JPEG (the same coefficients, one scan); or, with COLOUR=bw (black and
# white, one bit a pixel), with every page's bitmap as poppler's pdfimages takes it out, coded
# again in CCITT Group 4 by img2pdf (libtiff's encoder) on a page of the same size. Then renders
# the first PAGES pages of both with poppler (pdftoppm), MuPDF (mutool draw) and Ghostscript, and
# decodes their pictures with pdf.js (installed from npm into the work folder when npm is
# present). Prints, per reader, how many pages or pictures differ; exit status 1 when any does.
# pagrex-cli is taken from $PAGREX_CLI, else from PATH, else from build/cli/.
# Needs poppler-utils, mupdf-tools, ghostscript, qpdf, libjpeg-turbo-progs, img2pdf; npm for pdf.js.
set -euo pipefail

[ $# -ge 1 ] && [ $# -le 3 ] || { echo "usage: $0 PDF [PRESET [PAGES]]" >&2; exit 2; }
source_pdf=$(realpath "$1")
preset=${2:-balanced}
pages=${3:-10}
colour=${COLOUR:-colour}
root=$(cd "$(dirname "$0")/.." && pwd)
cli=${PAGREX_CLI:-$(command -v pagrex-cli || echo "$root/build/cli/pagrex-cli")}
[ -x "$cli" ] || { echo "pagrex-cli not found at $cli; build it or set PAGREX_CLI" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$source_pdf" "$work/in.pdf"
"$cli" flatten --quality "$preset" --colour "$colour" "$work/in.pdf" >/dev/null
flattened=$work/in-flattened.pdf
ln -s "$flattened" "$work/pagrex.pdf"

# The one-bit twin: each page's bitmap on a page of the same size, as img2pdf codes it, and
# interpolated as Pagrex's pictures are (set in the open form, whose lengths fix-qdf corrects).
one_bit_twin()
{
    local page=0 bitmap size
    pdfimages -l "$pages" "$flattened" "$work/bitmap"
    for bitmap in "$work"/bitmap-*.pbm; do
        page=$((page + 1))
        size=$(pdfinfo -f "$page" -l "$page" "$flattened" |
            sed -n 's/^Page *[0-9]* size: *\([0-9.]*\) x \([0-9.]*\) pts.*/\1ptx\2pt/p')
        img2pdf --pagesize "$size" --fit exact -o "$(printf '%s/page-%03d.pdf' "$work" "$page")" "$bitmap" >/dev/null 2>&1
    done
    qpdf --empty --pages "$work"/page-*.pdf -- "$work/pages.pdf"
    qpdf --qdf --object-streams=disable "$work/pages.pdf" "$work/open.pdf"
    sed 's|/Subtype /Image|/Subtype /Image /Interpolate true|' "$work/open.pdf" | fix-qdf >"$work/twin-fixed.pdf"
    # The pages after the first PAGES as they are, so that both files number their pages alike.
    local rest=()
    [ "$(pdfinfo "$flattened" | sed -n 's/^Pages: *//p')" -gt "$page" ] && rest=("$flattened" "$((page + 1))-z")
    qpdf --empty --pages "$work/twin-fixed.pdf" "${rest[@]}" -- "$work/twin.pdf"
}

# The sequential twin (jpegtran writes sequential JPEG unless asked): each picture's stream
# replaced by jpegtran's lossless re-encoding (fix-qdf then corrects the stream lengths).
sequential_twin()
{
    qpdf --qdf --object-streams=disable "$flattened" "$work/open.pdf"
    python3 - "$work/open.pdf" "$work/sequential-open.pdf" <<'PY'
import re, subprocess, sys
data = open(sys.argv[1], 'rb').read()
def resequence(match):
    head, body = match.group(1), match.group(2)
    if b'/DCTDecode' not in head:
        return match.group(0)
    out = subprocess.run(['jpegtran', '-optimize'], input=body, capture_output=True, check=True).stdout
    return head + b'stream\n' + out + b'\nendstream'
data = re.sub(rb'(<<(?:(?!>>\s*stream).)*>>\s*)stream\n(.*?)\nendstream', resequence, data, flags=re.S)
open(sys.argv[2], 'wb').write(data)
PY
    fix-qdf <"$work/sequential-open.pdf" >"$work/sequential-fixed.pdf"
    qpdf "$work/sequential-fixed.pdf" "$work/twin.pdf"
}

if [ "$colour" = bw ]; then
    one_bit_twin
else
    sequential_twin
fi

differing=0
compare() { # reader, folder A, folder B
    local count=0 differ=0 file
    for file in "$2"/*; do
        count=$((count + 1))
        cmp -s "$file" "$3/$(basename "$file")" || differ=$((differ + 1))
    done
    printf '%-12s %3d pages or pictures, %d differ\n' "$1" "$count" "$differ"
    [ "$differ" -eq 0 ] || differing=1
}
for twin in pagrex twin; do
    pdf=$work/$twin.pdf
    mkdir -p "$work/$twin"/{poppler,mupdf,gs,pdfjs}
    pdftoppm -r 72 -l "$pages" "$pdf" "$work/$twin/poppler/p"
    mutool draw -q -r 72 -o "$work/$twin/mupdf/p%03d.pnm" "$pdf" "1-$pages" 2>/dev/null
    gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ppmraw -r72 -dLastPage="$pages" \
        -sOutputFile="$work/$twin/gs/p%03d.ppm" "$pdf"
done
compare poppler "$work"/{pagrex,twin}/poppler
compare MuPDF "$work"/{pagrex,twin}/mupdf
compare Ghostscript "$work"/{pagrex,twin}/gs
if command -v npm >/dev/null && (cd "$work" && npm install --silent pdfjs-dist@3 >/dev/null 2>&1); then
    for twin in pagrex twin; do
        NODE_PATH=$work/node_modules node "$root/bench/viewers/images.js" "$work/$twin.pdf" "$pages" \
            >"$work/$twin/pictures" 2>/dev/null || { echo "pdf.js could not read $twin.pdf"; differing=1; }
        # pdf.js prints its own warnings on standard output too: only the pictures count.
        grep "^[0-9]" "$work/$twin/pictures" | split -l 1 -a 3 - "$work/$twin/pdfjs/picture-"
    done
    compare pdf.js "$work"/{pagrex,twin}/pdfjs
else
    echo "pdf.js      not run (no npm, or pdfjs-dist could not be installed)"
fi
exit "$differing"
