#!/usr/bin/env bash
# Pictures of the queue window in every scene, language and appearance, taken under Xvfb:
#   tests/views/window/screenshots.sh BUILD_DIR OUTPUT_DIR
# Builds PagrexWindowPreview first. Files are named SCENE-LANGUAGE-APPEARANCE.png; the board of
# the small views (scene views) holds no translated text, so it is taken in English only.
set -euo pipefail
build=${1:?build directory}
out=${2:?output directory}
cmake --build "$build" --target PagrexWindowPreview >/dev/null
preview="$build/tests/views/window/PagrexWindowPreview"
mkdir -p "$out"
for language in en it; do
  for appearance in light dark; do
    scenes="empty mixed quality language drop alert focus failure settings suffix recognition"
    [ $language = en ] && scenes="$scenes views"
    for scene in $scenes; do
      xvfb-run -a -s "-screen 0 1024x768x24" "$preview" "$scene" "$language" "$appearance" \
        "$out/$scene-$language-$appearance.png"
    done
  done
done
