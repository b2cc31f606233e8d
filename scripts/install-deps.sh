#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with. Safe to run again:
# when every package is already there it returns without touching apt.
set -euo pipefail
packages=(
  build-essential cmake pkg-config python3
  libsqlite3-dev libssl-dev libcurl4-openssl-dev nlohmann-json3-dev
  libicu-dev libexpat1-dev libcairo2-dev libpango1.0-dev fonts-noto-cjk
  libjpeg-dev libpng-dev libxml2-dev libgtest-dev libgmock-dev libbenchmark-dev unicode-data ccache ninja-build
  sox fonts-material-design-icons-iconfont clang libclang-rt-dev lld fonts-noto-color-emoji
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
