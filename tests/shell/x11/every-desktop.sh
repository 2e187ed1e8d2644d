#!/usr/bin/env bash
# The real pagrex window under a real X server and window manager (Xvfb, openbox): it asks for
# every desktop, the window manager puts it there, and switching desktops leaves it in view.
#   tests/shell/x11/every-desktop.sh PAGREX
# Exits 77 (skipped) when a tool is missing.
set -euo pipefail
pagrex=${1:?pagrex program}

. "$(dirname "$0")/../../support/under-xvfb.sh" openbox xdotool xprop -- "$@"

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work" || true
}
trap cleanup EXIT
# A home of its own: settings, the single-instance socket, no session bus of the machine's.
mkdir -p "$work/config" "$work/runtime" && chmod 700 "$work/runtime"
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb
unset DBUS_SESSION_BUS_ADDRESS

fail() { echo "FAIL: $*"; exit 1; }
# Polls a condition for up to ${3:-15} seconds; a loaded machine can be slow to answer.
eventually() {
  for _ in $(seq $((${3:-15} * 10))); do
    if eval "$1"; then return 0; fi
    sleep 0.1
  done
  fail "$2"
}

# At least two desktops, as most desktops have (openbox's own settings give four).
openbox --sm-disable >/dev/null 2>&1 & pids+=($!)
eventually 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window' "openbox did not start"
desktops() { local n; n=$(xdotool get_num_desktops 2>/dev/null | head -n1); [[ $n =~ ^[0-9]+$ ]] && echo "$n" || echo 0; }
eventually '[ "$(desktops)" -ge 2 ] || xdotool set_num_desktops 2 2>/dev/null' \
  "openbox offers one desktop"

"$pagrex" >"$work/pagrex.log" 2>&1 & pids+=($!)
win=
# Starting the program is the slowest step when other builds load the machine.
eventually 'win=$(xdotool search --onlyvisible --name "^Pagrex$" 2>/dev/null | head -1); [ -n "$win" ]' \
  "the window did not appear" 60

# 0xFFFFFFFF, the desktop "all", as the window manager keeps it.
eventually "xprop -id $win _NET_WM_DESKTOP | grep -q '= 4294967295'" \
  "the window is not on every desktop: $(xprop -id "$win" _NET_WM_DESKTOP)"
xdotool set_desktop 1
eventually '[ "$(xdotool get_desktop)" = 1 ]' "the desktop did not change"
eventually "xdotool search --onlyvisible --name '^Pagrex$' | grep -qx $win" "switching desktops hid the window"
echo "on every desktop: $(xprop -id "$win" _NET_WM_DESKTOP _NET_WM_STATE | tr '\n' ' ')"
