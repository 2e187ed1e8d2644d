#!/usr/bin/env bash
# Builds Pagrex, then flattens the PDF files given as arguments with pagrex-cli
# (or shows its usage when none are given).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" >/dev/null
if [ $# -eq 0 ]; then
  exec "$root/build/cli/pagrex-cli" --help
fi
exec "$root/build/cli/pagrex-cli" flatten "$@"
