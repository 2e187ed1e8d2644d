#!/usr/bin/env bash
# Peak memory of flattening a long document: builds a PDF of PAGES pages by repeating a
# source PDF, flattens it at high quality with pagrex-cli and compares the peak resident size
# of pagrex-cli and its renderer process together with a limit. Exit status 1 when the peak
# is over the limit.
#   bench/memory.sh [SOURCE_PDF] [PAGES] [LIMIT_MB]
# Defaults: 03-freeculture.pdf of the corpus ($PAGREX_CORPUS_DIR, else ../shared/corpus), 500
# pages, 300 MB.
# pagrex-cli is taken from $PAGREX_CLI, else from PATH, else from build/cli/.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
source_pdf=$(realpath "${1:-${PAGREX_CORPUS_DIR:-$root/../shared/corpus}/03-freeculture.pdf}")
pages=${2:-500}
limit_mb=${3:-300}
cli=${PAGREX_CLI:-$(command -v pagrex-cli || echo "$root/build/cli/pagrex-cli")}
[ -x "$cli" ] || { echo "pagrex-cli not found at $cli; build it or set PAGREX_CLI" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Whole copies of the source, then the first pages of one more, up to the page count.
source_pages=$(pdfinfo "$source_pdf" | awk '/^Pages:/ { print $2 }')
selection=()
for ((left = pages; left > 0; left -= source_pages)); do
    selection+=("$source_pdf" "1-$((left < source_pages ? left : source_pages))")
done
qpdf --empty --pages "${selection[@]}" -- "$work/long.pdf"

# The peak resident size (VmHWM) of every process of the run, as last seen: pagrex-cli and its
# renderer. Their sum bounds what they held at any one time from above, spikes included.
declare -A peaks
note_peaks()
{
    local pid=$1 child peak
    # An exiting process (a zombie) has no VmHWM left: the last figure stands.
    peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
    [ -z "$peak" ] || peaks[$pid]=$peak
    for child in $(pgrep -P "$pid"); do
        note_peaks "$child"
    done
}
start=$(date +%s.%N)
"$cli" flatten --quality high "$work/long.pdf" >/dev/null &
cli_pid=$!
while kill -0 "$cli_pid" 2>/dev/null; do
    note_peaks "$cli_pid"
    sleep 0.05
done
wait "$cli_pid"
seconds=$(awk -v start="$start" -v end="$(date +%s.%N)" 'BEGIN { printf "%.1f", end - start }')
peak_kb=0
for pid in "${!peaks[@]}"; do
    peak_kb=$((peak_kb + ${peaks[$pid]:-0}))
done
output_pages=$(pdfinfo "$work/long-flattened.pdf" | awk '/^Pages:/ { print $2 }')
peak_mb=$((peak_kb * 1024 / 1000000))
echo "$(basename "$source_pdf") repeated to $pages pages, high: $output_pages pages written in $seconds s," \
    "peak memory $peak_mb MB (limit $limit_mb MB)"
[ "$output_pages" -eq "$pages" ] || { echo "wrong page count" >&2; exit 1; }
[ "$peak_mb" -lt "$limit_mb" ]
