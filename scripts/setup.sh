#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Karvel need, when missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libgl-dev libgif-dev libtiff-dev libpng-dev libjpeg-dev
  libhdf4-dev libminizip-dev zlib1g-dev libpugixml-dev libgeographiclib-dev
  fonts-liberation2
  # opens the user manual and other documents in the desktop's viewer (xdg-open)
  xdg-utils
  # typesets the user manual (groff -ms into PDF)
  groff
  # independent readers used by the tests
  hdf4-tools unzip zip libxml2-utils proj-bin python3-numpy netpbm poppler-utils
  # the end-to-end tests: a virtual X server, a window manager, input, screenshots, clipboard
  xvfb openbox xdotool x11-apps x11-utils xclip
  # ... and reading text shown only on the screen
  tesseract-ocr
  # the slice benchmark's comparison (gdal_grid and its Python binding)
  gdal-bin python3-gdal
  # the fuzz targets of tools/fuzz (clang with libFuzzer)
  clang libclang-rt-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
