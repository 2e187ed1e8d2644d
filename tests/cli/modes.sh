#!/usr/bin/env bash
# Colour modes, page ranges, resolution and JPEG quality end to end: what the options put in the
# output, that a range beyond the document fails that file before anything is written, and that
# spelling out the default preset's values changes no byte.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"
make_pdf doc.pdf 200x200 300x300 400x400

# Prints "WxH colour bpc encoding x-ppi" for each picture of FILE, one line each.
pictures()
{
    pdfimages -list "$1" | awk 'NR > 2 { print $4 "x" $5, $6, $8, $9, $13 }'
}

page_sizes()
{
    pdfinfo -f 1 -l 99 "$1" | sed -n 's/^Page *[0-9]* size: *\([0-9.]* x [0-9.]*\) pts.*/\1/p' | paste -sd,
}

# name | options | page sizes | pictures (one per page, joined by commas)
cases=(
    "ranges|--pages 3,1-1 --quality compact|200 x 200,400 x 400|417x417 rgb 8 jpeg 150,834x834 rgb 8 jpeg 150"
    "open-ended|--pages 2- --dpi 72|300 x 300,400 x 400|300x300 rgb 8 jpeg 72,400x400 rgb 8 jpeg 72"
    "grey|--pages 1 --colour grey --dpi 144|200 x 200|400x400 gray 8 jpeg 144"
    "bw at compact|--pages 1 --colour bw --quality compact|200 x 200|834x834 gray 1 ccitt 300"
    "bw above 300 dpi|--pages 1 --colour bw --dpi 400|200 x 200|1112x1112 gray 1 ccitt 400"
)
for case in "${cases[@]}"; do
    IFS='|' read -r name options sizes expected <<<"$case"
    read -ra arguments <<<"$options"
    "$cli" flatten "${arguments[@]}" --suffix "-$name" doc.pdf >out 2>err
    expect_equal "status of $name" 0 $?
    output="doc-$name.pdf"
    [ -f "$output" ] || { fail "no $output: $(cat err)"; continue; }
    qpdf --check "$output" >/dev/null || fail "qpdf --check $output"
    expect_equal "page sizes of $name" "$sizes" "$(page_sizes "$output")"
    expect_equal "pictures of $name" "$expected" "$(pictures "$output" | paste -sd,)"
    "$cli" estimate "${arguments[@]}" doc.pdf >estimate 2>err
    expect_equal "estimate of $name" "$(file_size "$output") bytes" "$(cut -f3 estimate)"
done

# Prints the lowest and highest grey level of FILE's first page drawn back at 9 dpi: whole
# pixels of its 200 points, none of them an edge shared with the paper around.
grey_levels()
{
    # The picture's three header lines first (magic, size, largest level), then its bytes.
    pdftoppm -r 9 -gray -f 1 -l 1 "$1" | { read -r _ && read -r _ && read -r _ && od -An -tu1 -v; } |
        tr -s ' ' '\n' | awk 'BEGIN { min = 256; max = -1 } NF { if ($1 < min) min = $1; if ($1 > max) max = $1 }
            END { print min, max }'
}

# The red page (luminance 76 of 255): grey keeps its level, black and white makes it ink.
read -r low high <<<"$(grey_levels doc-grey.pdf)"
[ "$low" -ge 74 ] && [ "$high" -le 78 ] || fail "grey page drawn back at $low...$high, not 76"
expect_equal "bw page drawn back" "0 0" "$(grey_levels "doc-bw at compact.pdf")"

# A lower JPEG quality makes smaller pictures of the same pages.
"$cli" flatten --jpeg-quality 5 --suffix -q5 doc.pdf >/dev/null 2>&1
"$cli" flatten --jpeg-quality 95 --suffix -q95 doc.pdf >/dev/null 2>&1
[ "$(file_size doc-q5.pdf)" -lt "$(file_size doc-q95.pdf)" ] || fail "quality 5 is not smaller than 95"

# The default preset's values spelt out: the very same bytes.
"$cli" flatten --suffix -default doc.pdf >/dev/null 2>&1
"$cli" flatten --dpi 200 --jpeg-quality 80 --colour colour --pages 1- --suffix -spelt doc.pdf >/dev/null 2>&1
cmp -s doc-default.pdf doc-spelt.pdf || fail "spelling out balanced changed the output"

# Pages the document lacks: that file fails before anything is written, and the next goes on.
rm -f doc-*.pdf estimate
cp doc.pdf other.pdf
"$cli" flatten --pages 2-4 doc.pdf >out 2>err
expect_equal "status of a range beyond the document" 1 $?
expect_contains "reason of a range beyond the document" "doc.pdf: The PDF has 3 pages: the pages asked for are not all in it." err
"$cli" flatten --pages 4- doc.pdf other.pdf >out 2>err
expect_equal "status of an open range beyond the document" 1 $?
expect_equal "files after refused ranges" "doc.pdf err other.pdf out" "$(ls -A | paste -sd' ')"

finish
