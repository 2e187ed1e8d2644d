#!/usr/bin/env bash
# Fails, listing the files, when any C++ source differs from what clang-format (.clang-format)
# writes. The version is pinned: another clang-format formats some constructs differently.
set -euo pipefail
cd "$(dirname "$0")/.."
formatter=clang-format-14 # the one scripts/install-deps.sh installs
if ! command -v "$formatter" >/dev/null; then
  echo "$formatter is not installed: run scripts/install-deps.sh" >&2
  exit 2
fi
unformatted=()
failed=0
while IFS= read -r file; do
  if ! errors=$("$formatter" --dry-run --Werror "$file" 2>&1 >/dev/null); then
    if grep -q -- '-Wclang-format-violations' <<<"$errors"; then
      unformatted+=("$file")
    else
      # clang-format itself failed (a bad .clang-format, an unreadable file): show why.
      printf '%s\n' "$errors" >&2
      failed=1
    fi
  fi
done < <(git ls-files '*.cpp' '*.h')
if [ ${#unformatted[@]} -gt 0 ]; then
  echo "These files need $formatter -i:" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  failed=1
fi
exit "$failed"
