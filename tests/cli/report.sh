#!/usr/bin/env bash
# The lines of inspect and estimate. The estimate is exact: it matches the size of a real
# flattening at the same quality and leaves nothing behind, beside the source or in TMPDIR.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"
export TMPDIR="$work/tmp"
mkdir "$TMPDIR" "$work/docs"
make_pdf "$work/docs/one.pdf" 612x792
make_pdf "$work/docs/three.pdf" 612x792 595x842 300x200

"$cli" inspect "$work/docs/one.pdf" "$work/docs/three.pdf" >out 2>err
expect_equal "inspect status" 0 $?
expect_equal "inspect lines" \
    "$work/docs/one.pdf${tab}1 page$tab$(file_size "$work/docs/one.pdf") B$tab$(file_size "$work/docs/one.pdf") bytes
$work/docs/three.pdf${tab}3 pages$tab$(file_size "$work/docs/three.pdf") B$tab$(file_size "$work/docs/three.pdf") bytes" \
    "$(cat out)"

for quality in compact high; do
    "$cli" estimate --quality "$quality" "$work/docs/three.pdf" >out 2>err
    expect_equal "estimate status at $quality" 0 $?
    expect_equal "nothing left in TMPDIR at $quality" "" "$(ls -A "$TMPDIR")"
    expect_equal "nothing left beside the source at $quality" "one.pdf three.pdf" "$(ls -A "$work/docs" | paste -sd' ')"
    "$cli" flatten --quality "$quality" --suffix "-$quality" "$work/docs/three.pdf" >/dev/null 2>&1
    actual=$(file_size "$work/docs/three-$quality.pdf")
    rm "$work/docs/three-$quality.pdf"
    expect_equal "estimate line at $quality" "$work/docs/three.pdf$tab$(cut -f2 out)$tab$actual bytes" "$(cat out)"
done

# The readable size is decimal: a flattened page of a few hundred kilobytes shows in kB.
case "$(cut -f2 out)" in
    *[0-9].[0-9]" kB" | *[0-9].[0-9]" MB") ;;
    *) fail "readable size: $(cut -f2 out)" ;;
esac

finish
