#!/usr/bin/env bash
# Whether common PDF readers show Pagrex's sequential and progressive pictures alike:
#   bench/viewers.sh PDF [PRESET [PAGES]]        (default balanced, 10 pages)
# Flattens PDF twice at PRESET, once as it is and once with every picture re-encoded by
# jpegtran as sequential JPEG (the same coefficients, one scan), then renders the first PAGES
# pages of both with poppler (pdftoppm), MuPDF (mutool draw) and Ghostscript, and decodes their
# pictures with pdf.js (installed from npm into the work folder when npm is present). Prints,
# per reader, how many pages or pictures differ; exit status 1 when any does.
# pagrex-cli is taken from $PAGREX_CLI, else from PATH, else from build/cli/.
# Needs poppler-utils, mupdf-tools, ghostscript, qpdf, libjpeg-turbo-progs; npm for pdf.js.
set -euo pipefail

[ $# -ge 1 ] && [ $# -le 3 ] || { echo "usage: $0 PDF [PRESET [PAGES]]" >&2; exit 2; }
source_pdf=$(realpath "$1")
preset=${2:-balanced}
pages=${3:-10}
root=$(cd "$(dirname "$0")/.." && pwd)
cli=${PAGREX_CLI:-$(command -v pagrex-cli || echo "$root/build/cli/pagrex-cli")}
[ -x "$cli" ] || { echo "pagrex-cli not found at $cli; build it or set PAGREX_CLI" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$source_pdf" "$work/in.pdf"
"$cli" flatten --quality "$preset" "$work/in.pdf" >/dev/null
flattened=$work/in-flattened.pdf

# The sequential twin (jpegtran writes sequential JPEG unless asked): each picture's stream replaced by jpegtran's lossless re-encoding
# (fix-qdf then corrects the stream lengths).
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
qpdf "$work/sequential-fixed.pdf" "$work/sequential.pdf"
ln -s "$flattened" "$work/progressive.pdf"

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
for twin in progressive sequential; do
    pdf=$work/$twin.pdf
    mkdir -p "$work/$twin"/{poppler,mupdf,gs,pdfjs}
    pdftoppm -r 72 -l "$pages" "$pdf" "$work/$twin/poppler/p"
    mutool draw -q -r 72 -o "$work/$twin/mupdf/p%03d.pnm" "$pdf" "1-$pages" 2>/dev/null
    gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ppmraw -r72 -dLastPage="$pages" \
        -sOutputFile="$work/$twin/gs/p%03d.ppm" "$pdf"
done
compare poppler "$work"/{progressive,sequential}/poppler
compare MuPDF "$work"/{progressive,sequential}/mupdf
compare Ghostscript "$work"/{progressive,sequential}/gs
if command -v npm >/dev/null && (cd "$work" && npm install --silent pdfjs-dist@3 >/dev/null 2>&1); then
    for twin in progressive sequential; do
        NODE_PATH=$work/node_modules node "$root/bench/viewers/images.js" "$work/$twin.pdf" "$pages" \
            >"$work/$twin/pictures" 2>/dev/null || { echo "pdf.js could not read $twin.pdf"; differing=1; }
        # pdf.js prints its own warnings on standard output too: only the pictures count.
        grep "^[0-9]" "$work/$twin/pictures" | split -l 1 -a 3 - "$work/$twin/pdfjs/picture-"
    done
    compare pdf.js "$work"/{progressive,sequential}/pdfjs
else
    echo "pdf.js      not run (no npm, or pdfjs-dist could not be installed)"
fi
exit "$differing"
