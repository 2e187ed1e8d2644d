# shellcheck shell=bash
# Shared by the pagrex-cli tests: arguments, a scratch folder (the working directory), checks
# and a PDF maker. Usage in a test: source lib.sh "$@"
# (arguments: CLI FIXTURE_PDF VERSION TESTING_RENDERER, the last the renderer's test build, which
# the engine runs when PAGREX_RENDERER names it and which takes PAGREX_RENDER_TEST switches)
# shellcheck disable=SC2034  # the variables are for the tests that source this file
set -uo pipefail

cli=$1
fixture_pdf=$2
version=$3
testing_renderer=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0
tab=$'\t'

fail()
{
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# expect_equal WHAT EXPECTED ACTUAL
expect_equal()
{
    [ "$2" = "$3" ] || fail "$1: expected [$2], got [$3]"
}

# expect_contains WHAT NEEDLE FILE
expect_contains()
{
    grep -qF -- "$2" "$3" || fail "$1: [$2] not in $(cat "$3")"
}

finish()
{
    [ "$failures" -eq 0 ] || { echo "$failures failure(s)" >&2; exit 1; }
    exit 0
}

file_size()
{
    stat -c %s "$1"
}

# Prints the pdfinfo field NAME of FILE, e.g. pdf_field Creator out.pdf.
pdf_field()
{
    pdfinfo "$2" | sed -n "s/^$1: *//p"
}

# make_pdf [--encrypted] FILE WxH...: a PDF with one filled page per size, written by the tests'
# fixture builder (see pagrex-fixture-pdf).
make_pdf()
{
    "$fixture_pdf" "$@" || fail "cannot write the fixture $*"
}
