#!/usr/bin/env bash
# Builds Pagrex, then opens its window with the PDF files given as arguments queued. When
# Pagrex is already open, the files go to its window and this command ends at once.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" >/dev/null
exec "$root/build/app/shell/pagrex" "$@"
