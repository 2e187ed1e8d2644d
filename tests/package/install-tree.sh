#!/usr/bin/env bash
# What `cmake --install` puts in place, as the package takes it: the programs (the renderer
# among them), the desktop entry, the icon at every size, the metadata, the manual pages and the
# completion; and, where appstreamcli is installed, that these agree with each other (ids,
# launchable, icons).
#   install-tree.sh BUILD_DIR [APPSTREAMCLI]
source "$(dirname "$0")/lib.sh"
build=$1
appstreamcli=${2:-}

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >install.log 2>&1 || {
    cat install.log >&2
    fail "cmake --install failed"
}
usr="$work/root/usr"
id=io.github.pagrex.Pagrex
expected=(
    bin/pagrex bin/pagrex-cli libexec/pagrex/pagrex-render
    "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml"
    "share/icons/hicolor/scalable/apps/$id.svg"
    share/man/man1/pagrex.1 share/man/man1/pagrex-cli.1
    share/bash-completion/completions/pagrex share/bash-completion/completions/pagrex-cli
)
for size in 16 22 24 32 48 64 128 256 512; do
    expected+=("share/icons/hicolor/${size}x$size/apps/$id.png")
    # The bitmap must really be that size: desktops pick icons by their folder.
    header=$(od -An -tu4 --endian=big -j16 -N8 "$usr/share/icons/hicolor/${size}x$size/apps/$id.png" 2>/dev/null)
    expect_equal "size of the ${size}px icon" "$size $size" "$(echo $header)"
done
for file in "${expected[@]}"; do
    [ -f "$usr/$file" ] || fail "not installed: /usr/$file"
done
[ -x "$usr/bin/pagrex" ] && [ -x "$usr/bin/pagrex-cli" ] || fail "the programs are not executable"
grep -qx "Icon=$id" "$usr/share/applications/$id.desktop" || fail "the desktop entry does not name the icon $id"

if [ -n "$appstreamcli" ]; then
    "$appstreamcli" validate-tree --no-net "$work/root" >validate.log 2>&1 || {
        cat validate.log >&2
        fail "appstreamcli validate-tree"
    }
fi
finish
