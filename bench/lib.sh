# shellcheck shell=bash
# Shared by compare.sh and many.sh: the program measured and what each preset sets.
# Usage: source "$(dirname "$0")/lib.sh", then preset_settings PRESET.
# shellcheck disable=SC2034  # the variables are for the scripts that source this file

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# pagrex-cli from $PAGREX_CLI, else from PATH, else from build/cli/; $PAGREX_BASELINE may name
# another one (an earlier build) to run beside it.
cli=${PAGREX_CLI:-$(command -v pagrex-cli || echo "$root/build/cli/pagrex-cli")}
[ -x "$cli" ] || { echo "pagrex-cli not found at $cli; build it or set PAGREX_CLI" >&2; exit 2; }
baseline=${PAGREX_BASELINE:-}
[ -z "$baseline" ] || [ -x "$baseline" ] || { echo "PAGREX_BASELINE is not a program: $baseline" >&2; exit 2; }

# preset_settings PRESET: sets dpi and jpeg (the JPEG quality) as the preset has them; false for
# a name that is not a preset.
preset_settings()
{
    case "$1" in
        high) dpi=300 jpeg=92 ;;
        balanced) dpi=200 jpeg=80 ;;
        compact) dpi=150 jpeg=65 ;;
        *) return 1 ;;
    esac
}
