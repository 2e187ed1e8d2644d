#!/usr/bin/env bash
# Installs every Debian package Pagrex needs to build, test and benchmark.
# Quiet and quick when everything is already present.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake pkg-config git clang-format-14
  # engine: MuPDF, built from Debian's source package with colour management
  # (scripts/build-mupdf.sh): the tools that fetch and build it, the libraries it links,
  # stock Little CMS, Ghostscript's grey profile; libmupdf-dev for its built-in fonts
  dpkg-dev patch xxd libgs-common liblcms2-dev libmupdf-dev
  libmujs-dev libgumbo-dev libopenjp2-7-dev libjbig2dec0-dev
  libharfbuzz-dev libfreetype-dev libjpeg-dev zlib1g-dev libpng-dev libbrotli-dev
  # engine: libjpeg-turbo; the renderer process's seccomp filter
  libturbojpeg0-dev libseccomp-dev
  # searchable text: Tesseract in the renderer, its English and Italian data (the tests read
  # English), and the glyphless font of the text layer (in libtesseract5)
  libtesseract-dev tesseract-ocr-eng tesseract-ocr-ita
  # application: Qt 6 Widgets, translations, fonts for headless runs
  qt6-base-dev qt6-tools-dev qt6-l10n-tools qt6-tools-dev-tools libgl-dev qt6-translations-l10n
  fonts-dejavu-core fonts-inter
  # the window on every desktop: the window manager's standard through Qt's X11 connection
  libxcb1-dev
  # design system: GIO reads the desktop's title-bar double-click setting from its schema
  libglib2.0-dev gsettings-desktop-schemas
  # desktop integration: the theme icons are drawn from the SVG; the tests validate the desktop
  # entry, the AppStream metadata and the manual pages
  librsvg2-bin desktop-file-utils appstream man-db
  # tests and benchmarks
  locales libgtest-dev qpdf poppler-utils mupdf-tools img2pdf ghostscript time strace
  xvfb xauth imagemagick x11-utils xdotool dbus openbox
  # the window read over the accessibility bus
  at-spi2-core python3-pyatspi
)

# Tests check digit grouping in an English locale, which a fresh machine has not generated.
have_english_locale() { locale -a 2>/dev/null | grep -qix 'en_US.utf8'; }

# The MuPDF build finds Debian's source packages from apt's lists of the machine's Debian
# sources, which an image may have been cleaned of.
have_debian_lists() { apt-get indextargets --format '$(ORIGIN)' 'Created-By: Packages' 2>/dev/null | grep -qx Debian; }

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && have_english_locale && have_debian_lists && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if [ ${#missing[@]} -gt 0 ] || ! have_debian_lists; then
  $sudo apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}" >&2
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
have_english_locale || $sudo localedef -i en_US -f UTF-8 en_US.UTF-8
