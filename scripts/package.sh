#!/usr/bin/env bash
# Builds the Debian package of this tree and checks it with lintian.
#   scripts/package.sh [dpkg-buildpackage options...]
# Leaves pagrex_<version>_<arch>.deb (with its debug symbols, .buildinfo and .changes) in
# build/package/. The package build builds in obj-<triplet>/ (MuPDF included, the first time
# about as long as scripts/build.sh); pass -nc to reuse that folder for a quicker rebuild.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
# The packaging tools, then whatever debian/control asks for that is missing.
tools=(dpkg-dev debhelper lintian)
missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
if ! dpkg-checkbuilddeps >/dev/null 2>&1; then
  DEBIAN_FRONTEND=noninteractive $sudo apt-get build-dep -y -qq --no-install-recommends "$root" >/dev/null
fi

# debhelper gives the build a home of its own; the compiler cache stays the developer's.
if command -v ccache >/dev/null; then
  CCACHE_DIR=$(ccache -k cache_dir)
  export CCACHE_DIR
  config=$(ccache --show-stats --verbose | sed -n 's/^Config file: *//p')
  [ -f "$config" ] && export CCACHE_CONFIGPATH="$config"
fi

version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg-architecture -q DEB_HOST_ARCH)
# With -nc the last build's stamps would make dh skip the build and install stale programs.
rm -f debian/debhelper-build-stamp debian/*.debhelper.log
dpkg-buildpackage -b -us -uc "$@"

# dpkg-buildpackage writes beside the tree; gather its results here.
out="$root/build/package"
mkdir -p "$out"
for file in "../pagrex_${version}_${arch}.deb" "../pagrex-dbgsym_${version}_${arch}.deb" \
  "../pagrex_${version}_${arch}.buildinfo" "../pagrex_${version}_${arch}.changes"; do
  [ -f "$file" ] && mv -f "$file" "$out/"
done
echo "lintian:"
lintian --fail-on error --tag-display-limit 0 "$out/pagrex_${version}_${arch}.changes"
echo "Package: $out/pagrex_${version}_${arch}.deb"
