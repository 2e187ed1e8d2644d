#!/usr/bin/env bash
# The manual pages render without warnings, carry the version, and name every command, option
# and preset that the programs' --help names.
#   manual-pages.sh VERSION PAGREX PAGREX_CLI PAGE...
source "$(dirname "$0")/lib.sh"
version=$1
pagrex=$2
cli=$3
shift 3

for page in "$@"; do
    name=$(basename "$page" .1)
    MANWIDTH=80 man --warnings -l "$page" >"$name.txt" 2>"$name.err"
    expect_equal "status of man -l $name" 0 $?
    expect_equal "warnings of $name" "" "$(cat "$name.err")"
    grep -q "^Pagrex $version " "$name.txt" || fail "$name does not carry the version $version in its footer"
done

# covers PAGE HELP_FILE: every --option and every indented word that begins a line of the help's
# command and preset lists must appear in the rendered page.
covers()
{
    local page=$1 help=$2 word
    while IFS= read -r word; do
        grep -qe "$word" "$page.txt" || fail "$page does not mention $word from --help"
    done < <(grep -oE -- '--[a-z]+' "$help" | sort -u; grep -oE '^ +(flatten|estimate|inspect|high|balanced|compact) ' "$help" | tr -d ' ')
}
env -u DISPLAY -u WAYLAND_DISPLAY "$pagrex" --help >pagrex.help || fail "pagrex --help failed"
covers pagrex pagrex.help
"$cli" --help >pagrex-cli.help || fail "pagrex-cli --help failed"
covers pagrex-cli pagrex-cli.help
grep -q "^ *-h, --help" pagrex.txt || fail "pagrex does not document -h"
grep -q "^ *-h, --help" pagrex-cli.txt || fail "pagrex-cli does not document -h"
for status in 0 1 2 130; do
    grep -qE "^ +$status +[A-Z]" pagrex-cli.txt || fail "pagrex-cli does not explain the exit status $status"
done
finish
