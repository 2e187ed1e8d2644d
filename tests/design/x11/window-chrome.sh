#!/usr/bin/env bash
# The gallery's frameless window under a real X server and window manager (Xvfb, openbox),
# driven with xdotool as a person would: it has no window-manager frame, moves when its title
# bar is dragged, maximises on a double click (as the desktop's setting says, read anew each
# time), resizes from its edge, and minimises and closes from its own buttons.
#   tests/design/x11/window-chrome.sh GALLERY [SCREENSHOT_DIR]
# Exits 77 (skipped) when a tool is missing.
set -euo pipefail
gallery=${1:?quenda-gallery program}
shots=${2:-}

. "$(dirname "$0")/../../support/under-xvfb.sh" openbox xdotool xprop xwininfo -- "$@"

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
# The desktop's settings come from a file of this run only, which the test can change.
export XDG_CONFIG_HOME=$work/config GSETTINGS_BACKEND=keyfile QT_QPA_PLATFORM=xcb
settings=$XDG_CONFIG_HOME/glib-2.0/settings/keyfile
mkdir -p "$(dirname "$settings")"
desktop_double_click() {
  printf '[org/gnome/desktop/wm/preferences]\naction-double-click-titlebar=%s\n' "'$1'" >"$settings"
  sleep 0.5
}

# What the program said and which windows the server holds, to tell a program's fault from the
# window manager's.
fail() {
  echo "FAIL: $*"
  cat "$work/gallery.log" 2>/dev/null || true
  xwininfo -root -children 2>&1 | head -20 || true
  [ -n "$shots" ] && mkdir -p "$shots" && import -window root "$shots/failure.png"
  exit 1
}
# Polls a condition for up to SECONDS; a loaded machine can be slow to answer.
poll() {
  for _ in $(seq $(($2 * 10))); do
    if eval "$1"; then return 0; fi
    sleep 0.1
  done
  return 1
}
eventually() { poll "$1" 15 || fail "$2"; }
geometry() { eval "$(xdotool getwindowgeometry --shell "$win")"; }
state() { xprop -id "$win" _NET_WM_STATE WM_STATE 2>/dev/null || true; }
maximised() { state | grep -q _NET_WM_STATE_MAXIMIZED_HORZ && state | grep -q _NET_WM_STATE_MAXIMIZED_VERT; }
iconic() { state | grep -q 'window state: Iconic'; }
double_click_at() { xdotool mousemove --window "$win" "$1" "$2" click --repeat 2 --delay 120 1; }
click_at() { xdotool mousemove --window "$win" "$1" "$2" click 1; }
restore() { xdotool windowactivate "$win" 2>/dev/null || xdotool windowmap "$win"; eventually '! iconic' "$1"; }

openbox --sm-disable >/dev/null 2>&1 & pids+=($!)
eventually 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window' "openbox did not start"
"$gallery" --chrome-window >"$work/gallery.log" 2>&1 & pids+=($!)
win=
# Starting the program is the slowest step when other builds load the machine.
poll 'win=$(xdotool search --onlyvisible --name "^Quenda Window Chrome$" 2>/dev/null | head -1); [ -n "$win" ]' 60 ||
  fail "the frameless window did not appear"
sleep 1

# No frame from the window manager: the window is all ours.
eventually "xprop -id $win _NET_FRAME_EXTENTS | grep -q '= 0, 0, 0, 0'" "the window manager framed the window"
[ -n "$shots" ] && mkdir -p "$shots" && import -window "$win" "$shots/chrome-window.png"

# Empty title-bar space: right of the standard buttons, left of the tabs.
empty_x=90 empty_y=20

# Dragging the title bar moves the window.
geometry; start_x=$X start_y=$Y
xdotool mousemove --window "$win" $empty_x $empty_y mousedown 1
xdotool mousemove_relative --sync 10 5
sleep 0.2
xdotool mousemove_relative --sync 120 60
sleep 0.2
xdotool mouseup 1
eventually 'geometry; [ $((X - start_x)) -ge 100 ] && [ $((Y - start_y)) -ge 40 ]' \
  "dragging the title bar did not move the window (from $start_x,$start_y)"
echo "moved from $start_x,$start_y to $X,$Y"

# A double click maximises (the desktop's default), another one restores.
geometry; normal_w=$WIDTH normal_h=$HEIGHT
double_click_at $empty_x $empty_y
eventually maximised "a double click on the title bar did not maximise"
eventually 'geometry; [ "$WIDTH" -eq 1280 ]' "the maximised window is not as wide as the screen"
double_click_at $empty_x $empty_y
eventually '! maximised' "a second double click did not restore the window"
eventually 'geometry; [ "$WIDTH" -eq "$normal_w" ] && [ "$HEIGHT" -eq "$normal_h" ]' "the restored size differs"

# The setting is read anew on each double click.
desktop_double_click minimize
double_click_at $empty_x $empty_y
eventually iconic "with the desktop set to minimise, a double click did not minimise"
restore "the minimised window did not come back"
desktop_double_click none
geometry; before="$X $Y $WIDTH $HEIGHT"
double_click_at $empty_x $empty_y
sleep 0.5
geometry; [ "$before" = "$X $Y $WIDTH $HEIGHT" ] && ! iconic && ! maximised || fail "with 'none' a double click changed the window"
desktop_double_click toggle-maximize

# The bottom-left corner (on screen after the move) resizes through the window manager. The
# press hands the drag to the window manager, so the pointer must not move on before the press
# has reached the window: on a loaded machine the drag is tried again with longer pauses.
geometry; before_w=$WIDTH before_h=$HEIGHT
resized=
for pause in 0.2 1 3; do
  xdotool mousemove --window "$win" 2 $((before_h - 2)) mousedown 1
  sleep $pause
  xdotool mousemove_relative --sync -- -5 5
  sleep $pause
  xdotool mousemove_relative --sync -- -35 25
  sleep $pause
  xdotool mouseup 1
  if poll 'geometry; [ "$WIDTH" -gt "$before_w" ] && [ "$HEIGHT" -gt "$before_h" ]' 5; then resized=1; break; fi
done
[ -n "$resized" ] || fail "dragging the corner did not resize"

# Our zoom button maximises and restores, the minimise button minimises.
click_at 65 20
eventually maximised "the zoom button did not maximise"
click_at 65 20
eventually '! maximised' "the zoom button did not restore"
click_at 42 20
eventually iconic "the minimise button did not minimise"
restore "the minimised window did not come back"
[ -n "$shots" ] && import -window "$win" "$shots/chrome-window-restored.png"

# The close button closes the window; the gallery goes on.
click_at 19 20
eventually '! xwininfo -id "$win" >/dev/null 2>&1 || xwininfo -id "$win" | grep -q IsUnMapped' \
  "the close button did not close the window"
kill -0 "${pids[1]}" || fail "the gallery ended with the window"
echo "PASS: the frameless window moves, maximises, minimises, resizes and closes"
