#!/usr/bin/env bash
# Pictures of the gallery under Xvfb, light and dark: both pages, and the frameless window
# on a window manager (openbox).
#   design/gallery/screenshots.sh BUILD_DIR OUTPUT_DIR
# Files: gallery-SCHEME.png, gallery-further-SCHEME.png, chrome-window-SCHEME.png.
set -euo pipefail
build=${1:?build directory}
out=${2:?output directory}
cmake --build "$build" --target quenda-gallery >/dev/null
gallery=$(realpath "$build/design/gallery/quenda-gallery")
mkdir -p "$out"
out=$(realpath "$out")
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT

shoot() { # SCHEME_OPTION PAGE_OPTION FILE
  XDG_CONFIG_HOME=$config xvfb-run -a -s "-screen 0 1280x1024x24" sh -c "
    '$gallery' $1 $2 & app=\$!
    sleep 3
    import -window root '$3'
    kill \$app"
}
shoot_window() { # SCHEME_OPTION FILE
  XDG_CONFIG_HOME=$config xvfb-run -a -s "-screen 0 1280x900x24" sh -c "
    openbox --sm-disable >/dev/null 2>&1 & wm=\$!
    sleep 1
    '$gallery' $1 --chrome-window & app=\$!
    sleep 3
    import -window \"\$(xdotool search --onlyvisible --name '^Quenda Window Chrome\$' | head -1)\" '$2'
    kill \$app \$wm"
}
for scheme in light dark; do
  option=$([ $scheme = dark ] && echo --dark || true)
  shoot "$option" "" "$out/gallery-$scheme.png"
  shoot "$option" --further "$out/gallery-further-$scheme.png"
  shoot_window "$option" "$out/chrome-window-$scheme.png"
done
