#!/usr/bin/env bash
# pagrex --help and --version: answered without a display, in the usual form, and the version
# is the one the Debian changelog packages.
#   information-options.sh VERSION PAGREX DEBIAN_CHANGELOG
source "$(dirname "$0")/lib.sh"
version=$1
pagrex=$2
changelog=$3

# No display of any kind: the program must not reach for one.
headless() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work" "$@"; }

headless "$pagrex" --version >out 2>err
expect_equal "status of --version" 0 $?
expect_equal "--version" "pagrex $version" "$(cat out)"
expect_equal "stderr of --version" "" "$(cat err)"

for arguments in "--help" "-h" "a.pdf --help" "--help --version"; do
    # shellcheck disable=SC2086  # the arguments are words
    headless "$pagrex" $arguments >out 2>err
    expect_equal "status of $arguments" 0 $?
    expect_equal "first line of $arguments" "usage: pagrex [FILE.pdf...]" "$(head -n 1 out)"
    expect_equal "stderr of $arguments" "" "$(cat err)"
done
[ -e a.pdf ] && fail "--help touched the file named beside it"

expect_equal "version in debian/changelog" "$version" "$(sed -n '1s/^pagrex (\([^)]*\)).*/\1/p' "$changelog")"
finish
