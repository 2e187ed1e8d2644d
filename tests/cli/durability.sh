#!/usr/bin/env bash
# A file reported as saved survives a crash or power cut: the finished staging file is synced,
# moved into place, and then the folder that now names it is synced too. Seen from outside,
# with strace; skipped (77) where the system does not let a process be traced.
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh" "$@"

strace -f -o /dev/null true 2>/dev/null || { echo "strace cannot trace here: skipped" >&2; exit 77; }

mkdir "$work/out"
make_pdf "$work/out/report.pdf" 612x792
# -y names the file behind each descriptor.
strace -f -y -e trace=fsync,renameat2 -o "$work/trace" "$cli" flatten "$work/out/report.pdf" >/dev/null 2>"$work/err"
expect_equal "status" 0 $?

# Calls of two threads or processes that overlap come in two halves, "call(... <unfinished ...>"
# and later "<... call resumed>rest" (its result padded with spaces): joined by process id.
joined=$(awk '
    / <unfinished \.\.\.>$/ { sub(/ <unfinished \.\.\.>$/, ""); open[$1] = $0; next }
    /^[0-9]+ +<\.\.\. [a-z0-9_]+ resumed>/ {
        pid = $1
        sub(/^[0-9]+ +<\.\.\. [a-z0-9_]+ resumed>/, "")
        sub(/ +=/, " =")
        print open[pid] $0
        delete open[pid]
        next
    }
    { print }' "$work/trace")
# The calls in order, without process ids: the move, and the syncs of the folder after it.
calls=$(sed -E 's/^[0-9]+ +//' <<<"$joined" | grep -E '^(fsync|renameat2)\(')
move=$(grep -n "^renameat2(.*\"$work/out/report-flattened.pdf\"" <<<"$calls" | cut -d: -f1)
folder_sync=$(grep -n "^fsync([0-9]*<$work/out>) = 0" <<<"$calls" | cut -d: -f1 | tail -1)
[ -n "$move" ] || fail "no move into report-flattened.pdf in: $calls"
[ -n "$folder_sync" ] || fail "the folder is never synced: $calls"
[ -n "$move" ] && [ -n "$folder_sync" ] && [ "$folder_sync" -gt "$move" ] ||
    fail "the folder is not synced after the move: $calls"
# The file's own sync comes before its move.
file_sync=$(grep -n "^fsync(" <<<"$calls" | grep -v "<$work/out>)" | cut -d: -f1 | head -1)
[ -n "$file_sync" ] && [ -n "$move" ] && [ "$file_sync" -lt "$move" ] || fail "the file is not synced before its move: $calls"

finish
