#!/usr/bin/env bash
# SIGINT, SIGTERM or SIGHUP (the terminal closed) during a long run: the file being worked is
# cancelled, no output or staging file remains, the following files are not started, and the
# status is 130. (A page that never ends is stopped too: see the hostile suite.)
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"
export TMPDIR="$work/tmp"
mkdir "$TMPDIR"

# A book long enough to be interrupted well before its end.
book_pages=()
for ((page = 0; page < 1000; page++)); do book_pages+=(612x792); done

# command | signal | folder where its staging file appears
cases=(
    "flatten|INT|$work/run"
    "flatten|TERM|$work/run"
    "flatten|HUP|$work/run"
    "estimate|INT|$TMPDIR"
)
for case in "${cases[@]}"; do
    IFS='|' read -r command signal stagingFolder <<<"$case"
    rm -rf "$work/run" && mkdir "$work/run"
    make_pdf "$work/run/book.pdf" "${book_pages[@]}"
    make_pdf "$work/run/next.pdf" 612x792

    "$cli" "$command" --quality compact "$work/run/book.pdf" "$work/run/next.pdf" >"$work/out" 2>"$work/err" &
    pid=$!
    # The staging file exists from just before the first progress report until the end.
    for ((tries = 0; tries < 600; tries++)); do
        compgen -G "$stagingFolder/.Pagrex-staging-*" >/dev/null && break
        sleep 0.1
    done
    compgen -G "$stagingFolder/.Pagrex-staging-*" >/dev/null || fail "$case: no staging file appeared"
    kill -s "$signal" "$pid"
    wait "$pid"
    expect_equal "$case: status" 130 $?
    expect_equal "$case: stdout" "" "$(cat "$work/out")"
    expect_contains "$case: message" "pagrex-cli: $work/run/book.pdf: The PDF operation was cancelled." "$work/err"
    expect_equal "$case: files left in the folder" "book.pdf next.pdf" "$(ls -A "$work/run" | paste -sd' ')"
    expect_equal "$case: files left in TMPDIR" "" "$(ls -A "$TMPDIR")"
done

finish
