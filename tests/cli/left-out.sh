#!/usr/bin/env bash
# Pages drawn without damaged parts of the source: the file succeeds, and each such page gets
# one line on stderr naming what was left out, in flatten and estimate alike.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"
make_pdf --damaged damaged.pdf

for command in flatten estimate; do
    "$cli" "$command" --quality compact damaged.pdf >out 2>err
    expect_equal "$command status" 0 $?
    expect_equal "$command lines on stdout" 1 "$(wc -l <out)"
    expect_contains "$command: the image" "pagrex-cli: damaged.pdf: page 1: left out an image that could not be read" err
    expect_contains "$command: the glyph" "pagrex-cli: damaged.pdf: page 2: left out a glyph that draws itself" err
    expect_equal "$command lines on stderr" 2 "$(wc -l <err)"
done
expect_equal "pages of the output" 3 "$(pdf_field Pages damaged-flattened.pdf)"
