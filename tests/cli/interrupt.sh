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

# Whether process $1 has the file $2 open.
holds_open() {
    local fd
    for fd in /proc/"$1"/fd/*; do
        [ "$(readlink "$fd" 2>/dev/null)" = "$2" ] && return 0
    done
    return 1
}

# command | signal
cases=(
    "flatten|INT"
    "flatten|TERM"
    "flatten|HUP"
    "estimate|INT"
)
for case in "${cases[@]}"; do
    IFS='|' read -r command signal <<<"$case"
    rm -rf "$work/run" && mkdir "$work/run"
    make_pdf "$work/run/book.pdf" "${book_pages[@]}"
    make_pdf "$work/run/next.pdf" 612x792

    "$cli" "$command" --quality compact "$work/run/book.pdf" "$work/run/next.pdf" >"$work/out" 2>"$work/err" &
    pid=$!
    # A flatten's staging file exists from just before the first progress report until the end;
    # an estimate writes nothing, but holds the book open while it works.
    working() {
        if [ "$command" = flatten ]; then
            compgen -G "$work/run/.Pagrex-staging-*" >/dev/null
        else
            holds_open "$pid" "$work/run/book.pdf"
        fi
    }
    for ((tries = 0; tries < 600; tries++)); do
        working && break
        sleep 0.1
    done
    working || fail "$case: the run did not start"
    kill -s "$signal" "$pid"
    wait "$pid"
    expect_equal "$case: status" 130 $?
    expect_equal "$case: stdout" "" "$(cat "$work/out")"
    expect_contains "$case: message" "pagrex-cli: $work/run/book.pdf: The PDF operation was cancelled." "$work/err"
    expect_equal "$case: files left in the folder" "book.pdf next.pdf" "$(ls -A "$work/run" | paste -sd' ')"
    expect_equal "$case: files left in TMPDIR" "" "$(ls -A "$TMPDIR")"
done

finish
