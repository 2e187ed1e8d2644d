#!/usr/bin/env bash
# Builds MuPDF's libraries with ICC colour management from Debian's own source package.
#   scripts/build-mupdf.sh OUTDIR
# Leaves OUTDIR/include (headers) and OUTDIR/lib (libmupdf.a, libmupdf-third.a,
# libmupdf-fonts.a). The build tree runs it once (cmake/MuPDF.cmake); $CC may name a
# compiler with its launcher ("ccache cc").
#
# Debian builds libmupdf-dev without colour management because MuPDF expects its own fork
# of Little CMS. Here the same source, with Debian's patches and build flags, is built
# against Debian's stock liblcms2 through cmake/lcms2mt/, and against Debian's other
# libraries. The source carries no fonts but the base 14: the font objects are taken from
# libmupdf-dev, which Debian built from its font packages, so the fonts stay as they were.
#
# Nothing outside OUTDIR changes: apt reads a private sources list made from the machine's
# Debian entries and keeps its lists and cache under OUTDIR/apt.
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: $0 OUTDIR" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
out=$(cd "$1" && pwd)
log="$out/build.log"

fail()
{
    echo "build-mupdf: $*" >&2
    exit 1
}

# apt_private ARGS...: apt-get with the private sources list, state and cache.
apt_private()
{
    apt-get -q -o Dir::Etc::SourceList="$out/apt/sources.list" \
        -o Dir::Etc::SourceParts="$out/apt/sources.list.d" -o Dir::State="$out/apt/state" \
        -o Dir::Cache="$out/apt/cache" -o APT::Sandbox::User="$(id -un)" "$@"
}

# The deb-src twin of every package source whose release file says it is Debian's.
debian_source_entries()
{
    apt-get indextargets --format '$(ORIGIN)|$(REPO_URI)|$(RELEASE)|$(COMPONENT)' 'Created-By: Packages' \
        | awk -F'|' '$1 == "Debian" && $2 != "" {
            print "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] " $2 " " $3 " " $4
        }' | sort -u
}

fetch_source()
{
    local entries version entry
    entries=$(debian_source_entries)
    [ -n "$entries" ] || fail "apt knows no Debian package source; run apt-get update (scripts/install-deps.sh does)"
    rm -rf "$out/apt" "$out/download"
    mkdir -p "$out/apt/sources.list.d" "$out/apt/state/lists/partial" "$out/apt/cache/archives/partial" \
        "$out/download"
    echo "$entries" >"$out/apt/sources.list"
    apt_private update >>"$log" 2>&1 || fail "apt-get update of the Debian source lists failed; see $log"
    # The version apt picks (the newest), read from the name of its .dsc file.
    version=$(apt_private source --print-uris mupdf 2>>"$log" \
        | sed -n "s/^'[^']*' mupdf_\(.*\)\.dsc .*/\1/p" | head -n 1) || true
    case "$version" in
        1.21.*) ;;
        *) fail "Debian offers MuPDF source '${version:-none}', not the 1.21 that cmake/lcms2mt/ maps" ;;
    esac
    # A mirror may list a file it does not serve (seen with a security mirror): then try
    # each Debian source on its own for the same version.
    (cd "$out/download" && apt_private source "mupdf=$version") >>"$log" 2>&1 || {
        while IFS= read -r entry; do
            echo "$entry" >"$out/apt/sources.list"
            rm -rf "$out/download" && mkdir "$out/download"
            (apt_private update && cd "$out/download" && apt_private source "mupdf=$version") \
                >>"$log" 2>&1 && break
        done <<<"$entries"
    }
    [ -f "$(echo "$out"/download/mupdf-*/Makefile)" ] || fail "apt-get source mupdf=$version failed; see $log"
    rm -rf "$out/source"
    mv "$out"/download/mupdf-*/ "$out/source"
    rm -rf "$out/download" "$out/apt"
}

: >"$log"
if [ ! -f "$out/source/Makefile" ]; then
    fetch_source
fi

# Our changes to MuPDF (scripts/mupdf-patches/), each applied once: a source kept from an
# earlier run may have them already.
for change in "$root"/scripts/mupdf-patches/*.patch; do
    if ! patch -d "$out/source" -p1 -R -s -f --dry-run <"$change" >/dev/null 2>&1; then
        patch -d "$out/source" -p1 -s -f <"$change" >>"$log" 2>&1 \
            || fail "cannot apply $change to $out/source; remove that folder to fetch it again"
    fi
done

# Rebuilt from scratch whenever this recipe runs: MuPDF's makefiles do not track flags.
rm -rf "$out/objects"
# Inside the parentheses errexit is off (they are the left side of ||): each step checks.
(
    cd "$out/source" || exit 1
    # Our own -j: the caller's jobserver is not passed down to this command.
    unset MAKEFLAGS MFLAGS MAKELEVEL
    # MuPDF's built-in DeviceGray profile has a gamma 1.8 tone curve: every grey would come
    # out lighter than before and than other renderers show it (50 % grey as 145, not 128),
    # and luminosity soft masks would shift. Ghostscript's default grey profile (Debian's
    # libgs-common) has the sRGB curve; MuPDF's own make rule builds it in instead.
    cp /usr/share/color/icc/ghostscript/default_gray.icc resources/icc/gray.icc || exit 1
    make source/fitz/icc/gray.icc.h || exit 1
    # Debian's compiler and hardening flags, as its own build of this package sets them.
    deb_cflags=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CFLAGS)
    deb_cppflags=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS)
    make -j"$(nproc)" build=debian OUT="$out/objects" ${CC:+CC="$CC"} \
        USE_SYSTEM_LIBS=yes USE_SYSTEM_LCMS2=yes USE_SYSTEM_MUJS=yes \
        XCFLAGS="$deb_cflags $deb_cppflags -fPIC -DFZ_ENABLE_ICC=1 -DHAVE_LCMS2MT -I$root/cmake/lcms2mt" \
        libs
) >>"$log" 2>&1 || { tail -n 30 "$log" >&2; fail "make failed; the whole log is $log"; }

# The font objects of Debian's build (objcopy'd font files: data only, no code).
debian_mupdf=$(dpkg -L libmupdf-dev | grep '/libmupdf\.a$' | head -n 1)
[ -n "$debian_mupdf" ] || fail "libmupdf-dev is not installed (scripts/install-deps.sh installs it)"
rm -rf "$out/fonts" "$out/lib" "$out/include"
mkdir -p "$out/fonts" "$out/lib"
mapfile -t font_objects < <(ar t "$debian_mupdf" | grep -E '\.(cff|otf|ttf|ttc)\.o$')
[ ${#font_objects[@]} -gt 0 ] || fail "no font objects in $debian_mupdf"
(cd "$out/fonts" && ar x "$debian_mupdf" "${font_objects[@]}" && ar crs "$out/lib/libmupdf-fonts.a" "${font_objects[@]}")
rm -rf "$out/fonts"

cp "$out/objects/libmupdf.a" "$out/objects/libmupdf-third.a" "$out/lib/"
cp -r "$out/source/include" "$out/include"
