# Sourced by the tests that drive a real window under an X server of their own (Xvfb) with a
# window manager: skips the test (exit 77) when a tool is missing, then runs the sourcing script
# again, with its arguments, under Xvfb.
#   . tests/support/under-xvfb.sh TOOL... -- "$@"
tools=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do tools+=("$1"); shift; done
shift
for tool in xvfb-run "${tools[@]}"; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
# -noreset: otherwise the server resets whenever its last client leaves (a polling xprop, say),
# and the window manager or the program, connecting meanwhile, fail now and then (1 run in 8).
if [ -z "${PAGREX_UNDER_XVFB:-}" ]; then
  exec env PAGREX_UNDER_XVFB=1 xvfb-run -a -s "-noreset -screen 0 1280x900x24" "$0" "$@"
fi
