#!/usr/bin/env bash
# On a terminal the progress bar counts the pages of the current file and the files of the
# run, is redrawn in place and is gone before the result line is written.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"
make_pdf "$work/a.pdf" 612x792 612x792 612x792
make_pdf "$work/b.pdf" 612x792

# script(1) gives the command a terminal; its transcript holds stdout and stderr together.
transcript="$work/transcript"
script -qec "'$cli' flatten --quality compact '$work/a.pdf' '$work/b.pdf'" /dev/null </dev/null >"$transcript" 2>&1
expect_equal "status under a terminal" 0 $?
expect_contains "first file's bar" "] 0/3 pages, file 1 of 2: a.pdf" "$transcript"
expect_contains "first file's last page" "[########################] 3/3 pages, file 1 of 2: a.pdf" "$transcript"
expect_contains "second file's bar" "1/1 pages, file 2 of 2: b.pdf" "$transcript"
# Every result line starts right after the bar was cleared with carriage return + erase line.
expect_equal "result lines after a cleared bar" 2 \
    "$(grep -c $'\r\x1b\\[K'"$work/[ab]-flattened.pdf$tab" "$transcript")"
expect_equal "bar redrawn in place, never on a new line" 0 "$(grep -c '^\[' "$transcript")"

# On a narrow terminal the bar is cut to leave one column free, so it never wraps.
narrow="$work/narrow"
script -qec "stty cols 40; '$cli' flatten --quality compact '$work/b.pdf'" /dev/null </dev/null >"$narrow" 2>&1
expect_equal "status on a narrow terminal" 0 $?
expect_contains "narrow bar drawn" "[--------" "$narrow"
expect_equal "widest bar on 40 columns" 39 \
    "$(tr '\r' '\n' <"$narrow" | sed 's/\x1b\[K//g' | grep '^\[' | awk '{ if (length > n) n = length } END { print n }')"

finish
