# shellcheck shell=bash
# Shared by the pagrex-cli tests: arguments, a scratch folder (the working directory), checks
# and a PDF maker. Usage in a test: source lib.sh "$@"
# (arguments: CLI CORPUS_DIR VERSION REFUSE_LARGE_NEW, the last a library to preload into the
# program: with PAGREX_TEST_NEW_LIMIT=BYTES set, its operator new refuses requests that large)
# shellcheck disable=SC2034  # the variables are for the tests that source this file
set -uo pipefail

cli=$1
corpus=$2
version=$3
refuse_large_new=$4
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

# make_pdf FILE WxH...: a PDF with one page per size, each showing a filled rectangle.
# Written by hand so that the cross-reference offsets are exact.
make_pdf()
{
    local file=$1 body offsets=() kids="" page content size stream xref offset
    shift
    local count=$#
    for ((page = 0; page < count; page++)); do kids+="$((3 + 2 * page)) 0 R "; done
    body=$'%PDF-1.4\n'
    offsets+=(${#body})
    body+=$'1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n'
    offsets+=(${#body})
    body+=$'2 0 obj\n'"<< /Type /Pages /Kids [${kids}] /Count ${count} >>"$'\nendobj\n'
    page=3
    for size in "$@"; do
        content=$((page + 1))
        stream="0.2 0.4 0.8 rg 10 10 $((${size%x*} / 2)) $((${size#*x} / 2)) re f"
        offsets+=(${#body})
        body+="$page 0 obj"$'\n'"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ${size%x*} ${size#*x}] /Contents $content 0 R >>"$'\nendobj\n'
        offsets+=(${#body})
        body+="$content 0 obj"$'\n'"<< /Length ${#stream} >>"$'\nstream\n'"$stream"$'\nendstream\nendobj\n'
        page=$((page + 2))
    done
    xref=${#body}
    body+="xref"$'\n'"0 $((${#offsets[@]} + 1))"$'\n'"0000000000 65535 f "$'\n'
    for offset in "${offsets[@]}"; do
        printf -v entry '%010d 00000 n \n' "$offset"
        body+=$entry
    done
    body+="trailer"$'\n'"<< /Size $((${#offsets[@]} + 1)) /Root 1 0 R >>"$'\nstartxref\n'"$xref"$'\n%%EOF\n'
    printf '%s' "$body" >"$file"
}
