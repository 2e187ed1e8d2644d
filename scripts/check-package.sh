#!/usr/bin/env bash
# Installs the built package on a clean Debian 12 and checks that it works there.
#   scripts/check-package.sh [PACKAGE.deb]
# (default: the package scripts/package.sh left in build/package/). As root: it makes a minimal
# Debian 12 in a temporary folder with debootstrap, from the Debian mirror the machine's apt
# uses; installs the package there with apt, so that its dependencies come from Debian; flattens
# a generated two-page PDF with pagrex-cli and checks the result; and starts pagrex under Xvfb
# and checks that its window shows and that it keeps running. Takes about 5 minutes and up to
# 1 GB, and removes the folder afterwards.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[ "$(id -u)" -eq 0 ] || { echo "check-package: run it as root (debootstrap and chroot need it)" >&2; exit 2; }

deb=${1:-$root/build/package/pagrex_$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)_$(dpkg --print-architecture).deb}
[ -f "$deb" ] || { echo "check-package: no package at $deb; build it with scripts/package.sh" >&2; exit 2; }
deb=$(cd "$(dirname "$deb")" && pwd)/$(basename "$deb")

for tool in debootstrap:debootstrap gs:ghostscript qpdf:qpdf pdfinfo:poppler-utils; do
    command -v "${tool%%:*}" >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${tool#*:}" >/dev/null
done

# The machine's Debian package sources: bookworm's mirror makes the system, and the system
# then uses all of them (updates and security too), as an installed Debian 12 does.
debian_sources=$(apt-get indextargets --format '$(ORIGIN)|$(REPO_URI)|$(RELEASE)|$(COMPONENT)' 'Created-By: Packages' \
    | awk -F'|' '$1 == "Debian" && $2 != "" { print }' | sort -u)
mirror=$(awk -F'|' '$3 == "bookworm" { print $2; exit }' <<<"$debian_sources")
mirror=${mirror:-http://deb.debian.org/debian/}

chroot_dir=$(mktemp -d /var/tmp/pagrex-check.XXXXXX)
# The root of the new system, which its own users (apt's _apt) must be able to enter.
chmod 755 "$chroot_dir"
mounts=(proc sys dev dev/pts)
cleanup()
{
    local index
    for ((index = ${#mounts[@]} - 1; index >= 0; index--)); do
        mountpoint -q "$chroot_dir/${mounts[index]}" && umount -l "$chroot_dir/${mounts[index]}"
    done
    # Never remove through a mount that is still there.
    if ! grep -q " $chroot_dir/" /proc/mounts; then
        rm -rf --one-file-system "$chroot_dir"
    else
        echo "check-package: $chroot_dir still has mounts; left in place" >&2
    fi
}
trap cleanup EXIT
step() { echo "== $*" >&2; }

step "debootstrap bookworm from $mirror into $chroot_dir"
debootstrap --variant=minbase bookworm "$chroot_dir" "$mirror" >"$chroot_dir.log" 2>&1 || {
    tail -n 20 "$chroot_dir.log" >&2
    exit 1
}
rm -f "$chroot_dir.log"
for mount in "${mounts[@]}"; do
    mount --bind "/$mount" "$chroot_dir/$mount"
done
if [ -n "$debian_sources" ]; then
    awk -F'|' '{ print "deb " $2 " " $3 " " $4 }' <<<"$debian_sources" >"$chroot_dir/etc/apt/sources.list"
fi
in_chroot() { chroot "$chroot_dir" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

step "apt-get install $(basename "$deb") xvfb xauth x11-utils"
mkdir -p "$chroot_dir/check"
cp "$deb" "$chroot_dir/check/"
in_chroot apt-get update -qq
in_chroot env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "/check/$(basename "$deb")" xvfb xauth x11-utils >"$chroot_dir/check/apt.log" 2>&1 || {
    tail -n 30 "$chroot_dir/check/apt.log" >&2
    exit 1
}

failures=0
fail()
{
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

step "pagrex-cli flatten"
gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pdfwrite -sOutputFile="$chroot_dir/check/Report.pdf" -c \
    "/Helvetica findfont 36 scalefont setfont 72 700 moveto (First page) show showpage
     72 700 moveto (Second page) show showpage"
line=$(in_chroot pagrex-cli flatten --quality compact /check/Report.pdf) || fail "pagrex-cli flatten exited with $?"
echo "$line"
[ "${line%%$'\t'*}" = /check/Report-flattened.pdf ] || fail "unexpected output line: $line"
output="$chroot_dir/check/Report-flattened.pdf"
qpdf --check "$output" >/dev/null || fail "qpdf --check of the flattened file"
[ "$(pdfinfo "$output" | sed -n 's/^Pages: *//p')" = 2 ] || fail "the flattened file has not two pages"
[ "$(pdfimages -list "$output" | awk 'NR > 2 && $9 == "jpeg"' | wc -l)" = 2 ] || fail "the pages are not one JPEG each"
[ -z "$(pdftotext "$output" - | tr -d '[:space:]')" ] || fail "the flattened file still has text"
in_chroot pagrex --version | grep -qx "pagrex $(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)" ||
    fail "pagrex --version"

step "pagrex under Xvfb"
# Started with a file; after a few seconds its window must be there and the process alive.
# SIGTERM then quits it as its Quit command does.
in_chroot xvfb-run -a -s "-screen 0 1024x768x24" sh -c '
    pagrex /check/Report.pdf 2>/check/pagrex.err & pid=$!
    sleep 8
    kill -0 $pid || { echo "pagrex ended early"; exit 1; }
    xwininfo -root -tree | grep -q "\"Pagrex\"" || { echo "no Pagrex window"; exit 1; }
    kill -TERM $pid
    wait $pid
' || fail "pagrex under Xvfb (its stderr: $(cat "$chroot_dir/check/pagrex.err"))"

[ "$failures" -eq 0 ] || { echo "check-package: $failures check(s) failed" >&2; exit 1; }
echo "check-package: $(basename "$deb") installs and works on a clean Debian 12"
