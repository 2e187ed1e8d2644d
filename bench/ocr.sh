#!/usr/bin/env bash
# What searchable text costs and how well it reads: flattens the pages of a PDF that hold text
# and no image, without and with --ocr, one after the other, and prints the wall and CPU seconds
# a page of each and the peak memory, then the word error rate of the text layer against the
# source's own text (both read by pdftotext, within the source page's crop box).
#   bench/ocr.sh PDF [PAGES] [high|balanced|compact] [LANGS]   (default 20 pages, balanced, eng)
# PDF may be "dpkg-manual": the manual page of dpkg(1) set in PostScript by groff and made into a
# PDF by Ghostscript, a Debian manual any machine with man-db and Ghostscript can make.
# pagrex-cli is taken from $PAGREX_CLI, else from PATH, else from build/cli/.
# Needs poppler-utils, qpdf, ghostscript, man-db, python3 and GNU time (/usr/bin/time).
set -euo pipefail

usage() { echo "usage: $0 PDF|dpkg-manual [PAGES] [high|balanced|compact] [LANGS]" >&2; exit 2; }
[ $# -ge 1 ] && [ $# -le 4 ] || usage
wanted=${2:-20}
quality=${3:-balanced}
languages=${4:-eng}
case "$quality" in high | balanced | compact) ;; *) usage ;; esac
root=$(cd "$(dirname "$0")/.." && pwd)
cli=${PAGREX_CLI:-$(command -v pagrex-cli || echo "$root/build/cli/pagrex-cli")}
[ -x "$cli" ] || { echo "pagrex-cli not found at $cli; build it or set PAGREX_CLI" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ "$1" = dpkg-manual ]; then
    man -Tps dpkg 2>/dev/null | ps2pdf - "$work/all.pdf"
else
    cp "$1" "$work/all.pdf"
fi

# The pages with text and without images, up to the number wanted.
pdfimages -list "$work/all.pdf" | awk 'NR > 2 { print $1 }' | sort -un >"$work/image-pages"
pages=()
total=$(pdfinfo "$work/all.pdf" | awk '/^Pages:/ { print $2 }')
for ((page = 1; page <= total && ${#pages[@]} < wanted; ++page)); do
    grep -qx "$page" "$work/image-pages" && continue
    [ "$(pdftotext -f "$page" -l "$page" "$work/all.pdf" - | wc -w)" -ge 20 ] && pages+=("$page")
done
[ ${#pages[@]} -gt 0 ] || { echo "no page with text and without images" >&2; exit 1; }
qpdf --empty --pages "$work/all.pdf" "$(IFS=,; echo "${pages[*]}")" -- "$work/source.pdf"
count=${#pages[@]}

# timed NAME ARGUMENTS...: flattens source.pdf; prints "wall user+sys" seconds a page.
timed()
{
    local name=$1
    shift
    /usr/bin/time -f '%e %U %S %M' -o "$work/$name.run" "$cli" flatten --quality "$quality" --suffix "-$name" \
        "$@" "$work/source.pdf" >/dev/null
    awk -v n="$count" '{ printf "%.2f %.2f %.0f", $1 / n, ($2 + $3) / n, $4 / 1024 }' "$work/$name.run"
}
read -r drawn_wall drawn_cpu drawn_peak <<<"$(timed pictures)"
read -r read_wall read_cpu read_peak <<<"$(timed searchable --ocr "$languages")"

python3 - "$work/source.pdf" "$work/source-searchable.pdf" "$count" <<'PYTHON' >"$work/wer"
import subprocess, sys, unicodedata

def run(*command):
    return subprocess.run(command, capture_output=True, text=True, check=True).stdout

# The source page's crop box, as pdftotext's area from the media box's top-left corner: what a
# reader shows. Outside it there are printers' marks, and the book's line numbers, not shown.
def area(pdf, page):
    boxes = {}
    for line in run("pdfinfo", "-box", "-f", str(page), "-l", str(page), pdf).splitlines():
        parts = line.split()
        if len(parts) == 7 and parts[2] in ("MediaBox:", "CropBox:"):
            boxes[parts[2]] = [float(v) for v in parts[3:]]
    media, crop = boxes["MediaBox:"], boxes.get("CropBox:", boxes["MediaBox:"])
    return ["-x", str(int(crop[0] - media[0])), "-y", str(int(media[3] - crop[3])),
            "-W", str(int(crop[2] - crop[0])), "-H", str(int(crop[3] - crop[1]))]

def words(pdf, page, crop):
    text = run("pdftotext", "-f", str(page), "-l", str(page), *crop, pdf, "-")
    return unicodedata.normalize("NFKC", text).split()

def distance(a, b):
    row = list(range(len(b) + 1))
    for i, x in enumerate(a, 1):
        previous, row[0] = row[0], i
        for j, y in enumerate(b, 1):
            previous, row[j] = row[j], min(row[j] + 1, row[j - 1] + 1, previous + (x != y))
    return row[-1]

def loose(ws):
    kept = ["".join(c for c in w.lower() if c.isalnum()) for w in ws]
    return [w for w in kept if w]

source, read, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
errors = loose_errors = reference = loose_reference = 0
for page in range(1, count + 1):
    crop = area(source, page)
    a, b = words(source, page, crop), words(read, page, crop)
    errors += distance(a, b)
    reference += len(a)
    loose_errors += distance(loose(a), loose(b))
    loose_reference += len(loose(a))
print(f"{100 * errors / reference:.1f} {100 * loose_errors / loose_reference:.1f} {reference}")
PYTHON
read -r wer loose_wer reference_words <"$work/wer"

echo "$1: $count pages without images (${pages[0]} to ${pages[-1]}), $reference_words words, $quality, --ocr $languages"
printf '%-22s %10s %10s %8s\n' "" "wall s/pg" "CPU s/pg" "peak MB"
printf '%-22s %10s %10s %8s\n' "pictures alone" "$drawn_wall" "$drawn_cpu" "$drawn_peak"
printf '%-22s %10s %10s %8s\n' "with searchable text" "$read_wall" "$read_cpu" "$read_peak"
echo "word error rate: $wer % (words as written), $loose_wer % (lower case, letters and digits only)"
