#!/usr/bin/env bash
# Output sizes of the colour modes side by side:
#   bench/modes.sh PDF...
# For each PDF, estimates the flattened size at high (300 dpi, JPEG quality 92) in colour, in
# grey, and in black and white (300 dpi), and prints them with colour's ratio to each and the
# wall seconds of each estimate. A PDF ending in .gz is unpacked into the work folder first.
# pagrex-cli is taken from $PAGREX_CLI, else from PATH, else from build/cli/.
set -euo pipefail

[ $# -ge 1 ] || { echo "usage: $0 PDF..." >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
cli=${PAGREX_CLI:-$(command -v pagrex-cli || echo "$root/build/cli/pagrex-cli")}
[ -x "$cli" ] || { echo "pagrex-cli not found at $cli; build it or set PAGREX_CLI" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# estimate PDF MODE: prints "BYTES SECONDS".
estimate()
{
    local start end bytes
    start=$(date +%s.%N)
    bytes=$("$cli" estimate --quality high --colour "$2" "$1" | cut -f3 | cut -d' ' -f1)
    [ -n "$bytes" ] || bytes=0
    end=$(date +%s.%N)
    echo "$bytes $(echo "$end - $start" | bc)"
}

printf '%-34s %5s %12s %12s %12s %8s %8s\n' file pages colour grey bw 'c/grey' 'c/bw'
for source in "$@"; do
    pdf=$source
    if [[ $source == *.gz ]]; then
        pdf=$work/$(basename "$source" .gz)
        gzip -dc "$source" >"$pdf"
    fi
    pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
    read -r colour colourSeconds <<<"$(estimate "$pdf" colour)"
    if [ "$colour" = 0 ]; then
        printf '%-34s %5d  refused at high (see above)\n' "$(basename "$pdf")" "$pages"
        continue
    fi
    read -r grey greySeconds <<<"$(estimate "$pdf" grey)"
    read -r bw bwSeconds <<<"$(estimate "$pdf" bw)"
    printf '%-34s %5d %12d %12d %12d %8.2f %8.2f\n' "$(basename "$pdf")" "$pages" "$colour" "$grey" "$bw" \
        "$(echo "$colour / $grey" | bc -l)" "$(echo "$colour / $bw" | bc -l)"
    printf '%-34s %5s %11.1fs %11.1fs %11.1fs\n' "  seconds" "" "$colourSeconds" "$greySeconds" "$bwSeconds"
done
