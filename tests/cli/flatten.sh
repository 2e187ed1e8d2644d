#!/usr/bin/env bash
# Flattening generated PDFs end to end: output names, the result line, a valid PDF with the
# source's pages and sizes, and the preset's resolution in the page pictures.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"
make_pdf "$work/doc.pdf" 612x792 595x842 300x200

# quality | pixel size of page 1's picture
cases=(
    "high|2550x3301"
    "balanced|1700x2200"
    "compact|1275x1651"
)
for case in "${cases[@]}"; do
    quality=${case%%|*}
    output="$work/doc-$quality.pdf"
    "$cli" flatten --quality "$quality" --suffix "-$quality" "$work/doc.pdf" >out 2>err
    expect_equal "status at $quality" 0 $?
    [ -s err ] && fail "stderr at $quality (not a terminal, so no progress bar): $(cat err)"
    [ -f "$output" ] || { fail "no $output"; continue; }
    bytes=$(file_size "$output")
    expect_equal "line at $quality" "$output$tab$(cut -f2 out)$tab$bytes bytes" "$(cat out)"
    qpdf --check "$output" >/dev/null || fail "qpdf --check $output"
    expect_equal "creator at $quality" Pagrex "$(pdf_field Creator "$output")"
    expect_equal "pages at $quality" 3 "$(pdf_field Pages "$output")"
    expect_equal "page sizes at $quality" "612 x 792,595 x 842,300 x 200" \
        "$(pdfinfo -f 1 -l 3 "$output" | sed -n 's/^Page *[0-9]* size: *\([0-9.]* x [0-9.]*\) pts.*/\1/p' | paste -sd,)"
    expect_equal "picture size at $quality" "${case#*|}" \
        "$(pdfimages -list -f 1 -l 1 "$output" | awk 'NR == 3 { print $4 "x" $5 }')"
done

# Default suffix and quality; an existing output is never replaced: the next free name is taken.
for expected in doc-flattened.pdf doc-flattened-2.pdf doc-flattened-3.pdf; do
    "$cli" flatten "$work/doc.pdf" >out 2>err
    expect_equal "status for $expected" 0 $?
    expect_equal "output name" "$work/$expected" "$(cut -f1 out)"
done
expect_equal "default quality is balanced" 1700x2200 \
    "$(pdfimages -list -f 1 -l 1 "$work/doc-flattened.pdf" | awk 'NR == 3 { print $4 "x" $5 }')"

# Several files, names with spaces, a relative path: one line each, in order.
mkdir "$work/set"
make_pdf "$work/set/first report.pdf" 612x792
make_pdf "$work/set/second.PDF" 200x200 200x300
(cd "$work/set" && "$cli" flatten --quality compact "first report.pdf" second.PDF) >out 2>err
expect_equal "status for several files" 0 $?
expect_equal "lines for several files" "first report-flattened.pdf,second-flattened.pdf" "$(cut -f1 out | paste -sd,)"
expect_equal "pages of the second" 2 "$(pdf_field Pages "$work/set/second-flattened.pdf")"
compgen -G "$work/set/.Pagrex-staging-*" >/dev/null && fail "staging file left: $(ls -A "$work/set")"
compgen -G "$work/.Pagrex-staging-*" >/dev/null && fail "staging file left: $(ls -A "$work")"

finish
