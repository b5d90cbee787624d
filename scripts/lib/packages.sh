# Installs the Debian packages that are missing; sourced by scripts/run and scripts/test.
# Usage: ensure_packages PKG...
ensure_packages() {
  local missing=() p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What every build needs.
BRENN_BUILD_PACKAGES=(build-essential cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools
  libgl-dev libgtest-dev googletest fonts-liberation fontconfig ccache
  libhts-dev qt6-svg-dev librsvg2-dev libeigen3-dev)
# What the test suite needs on top: a display server for the window, the reference tools
# the results are checked against (R's ade4 for the AMOVA), a spreadsheet program to open the
# workbook.
BRENN_TEST_PACKAGES=(xvfb xauth libreoffice-calc-nogui plink1.9 clang libclang-rt-14-dev
  libxml2-utils librsvg2-bin python3-biopython r-cran-ade4)
