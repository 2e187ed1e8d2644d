#!/usr/bin/env bash
# Files that fail among good ones: each failure is reported on stderr with the file's name and
# the engine's message, the other files are still worked, and the status is 1.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"
make_pdf good1.pdf 612x792
make_pdf good2.pdf 300x300 300x300
echo "just some text" >notapdf.pdf
make_pdf --encrypted encrypted.pdf 612x792
files=(good1.pdf notapdf.pdf encrypted.pdf missing.pdf good2.pdf)

for command in flatten estimate inspect; do
    "$cli" "$command" "${files[@]}" >out 2>err
    expect_equal "$command status" 1 $?
    expect_equal "$command lines on stdout" 2 "$(wc -l <out)"
    expect_contains "$command reports good1" "good1" out
    expect_contains "$command reports good2" "good2" out
    expect_contains "$command: not a PDF" "pagrex-cli: notapdf.pdf: The selected file is not a readable PDF." err
    expect_contains "$command: encrypted" \
        "pagrex-cli: encrypted.pdf: The selected PDF is encrypted. Unlock it before processing." err
    expect_contains "$command: missing" "pagrex-cli: missing.pdf: " err
    expect_equal "$command messages on stderr" 3 "$(wc -l <err)"
done

# Only the good files got an output, and nothing else was left behind.
expect_equal "files after the runs" \
    "encrypted.pdf err good1-flattened.pdf good1.pdf good2-flattened.pdf good2.pdf notapdf.pdf out" \
    "$(ls -A | paste -sd' ')"

# A suffix the engine refuses fails every file, each with the engine's message.
"$cli" flatten --suffix "a/b" good1.pdf good2.pdf >out 2>err
expect_equal "unsafe suffix status" 1 $?
expect_equal "unsafe suffix messages" 2 \
    "$(grep -cF "The suffix must contain text and cannot contain a slash." err)"

# Result lines that cannot be written are a failure, not a silent success.
"$cli" inspect good1.pdf >/dev/full 2>err
expect_equal "full stdout status" 1 $?
expect_contains "full stdout message" "pagrex-cli: cannot write to standard output" err

# A page too large to draw: the message groups the pixel figure in threes.
mkdir large
make_pdf large/huge.pdf 612x792 14400x14400
"$cli" flatten large/huge.pdf >out 2>err
expect_equal "too large status" 1 $?
expect_contains "too large message" \
    "pagrex-cli: large/huge.pdf: Page 2 would require 32,000,001 pixels and is too large to process safely." err

# Memory that runs out partway through a file (here when the encoder asks for the 60 MB of its
# large page's coefficients; the small page needs 8) fails that file alone: it is reported,
# leaves nothing behind, and the next file is worked.
mkdir memory memory-tmp
make_pdf memory/a-large.pdf 612x792 2000x2000
make_pdf memory/b-small.pdf 612x792
for command in flatten estimate; do
    TMPDIR=$PWD/memory-tmp PAGREX_RENDERER=$testing_renderer PAGREX_RENDER_TEST=refuse-new:33554432 \
        "$cli" "$command" memory/*.pdf >out 2>err
    expect_equal "$command out of memory status" 1 $?
    expect_equal "$command out of memory messages" "pagrex-cli: memory/a-large.pdf: Cannot allocate memory" "$(cat err)"
    expect_contains "$command reports the next file" "b-small" out
done
expect_equal "files after running out of memory" "a-large.pdf b-small-flattened.pdf b-small.pdf" \
    "$(ls -A memory | paste -sd' ')"
expect_equal "temporary files after running out of memory" "" "$(ls -A memory-tmp)"

finish
