#!/usr/bin/env bash
# Fails, listing the files, when any C++ source differs from what clang-format (.clang-format) writes.
set -euo pipefail
cd "$(dirname "$0")/.."
unformatted=()
while IFS= read -r file; do
  clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done < <(git ls-files '*.cpp' '*.h')
if [ ${#unformatted[@]} -gt 0 ]; then
  echo "These files need clang-format -i:" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  exit 1
fi
