#!/usr/bin/env bash
# SIGINT, SIGTERM or SIGHUP (the terminal closed) during a long run: the file being worked is
# cancelled, no output or staging file remains, the following files are not started, and the
# status is 130; among small files, no renderer outlives the run. (A page that never ends is
# stopped too: see the hostile suite.)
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

# Among small files, the next file's renderer runs while one finishes: an interrupt ends it
# too. Files before the interrupted one keep their outputs, and nothing else is left.
rm -rf "$work/run" && mkdir "$work/run"
small=()
for ((index = 10; index < 40; index++)); do
    make_pdf "$work/run/small-$index.pdf" 300x300 300x300
    small+=("$work/run/small-$index.pdf")
done
"$cli" flatten --jobs 2 --quality compact "${small[@]}" >"$work/out" 2>"$work/err" &
pid=$!
for ((tries = 0; tries < 600; tries++)); do
    compgen -G "$work/run/small-1[1-9]-flattened.pdf" >/dev/null && break
    sleep 0.05
done
kill -s INT "$pid"
wait "$pid"
expect_equal "small files: status" 130 $?
flattened=$(compgen -G "$work/run/*-flattened.pdf" | wc -l)
expect_equal "small files: a line for each output" "$flattened" "$(wc -l <"$work/out")"
[ "$flattened" -lt 30 ] || fail "small files: every file was flattened before the interrupt"
expect_equal "small files: staging files" "" "$(compgen -G "$work/run/.Pagrex-staging-*")"
for fd in /proc/[0-9]*/fd/*; do
    case "$(readlink "$fd" 2>/dev/null)" in "$work/run/"*) fail "small files: $fd still holds a file" ;; esac
done

finish
