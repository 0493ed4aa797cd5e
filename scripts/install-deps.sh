#!/usr/bin/env bash
# Installs the Debian packages the project needs, only when some are missing.
# Quiet when everything is present; safe to run any number of times.
# `install-deps.sh fuzz` adds clang and its sanitizer and libFuzzer runtime
# for `./velmora fuzz`: about 300 MB that neither the build nor the tests
# need, so they are installed only when fuzzing is asked for.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config ccache
  nlohmann-json3-dev libfmt-dev libsimdjson-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-declarative-dev qt6-declarative-dev-tools
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-layouts qml6-module-qtquick-window qml6-module-qtqml-workerscript
  qml6-module-qtquick-dialogs qml6-module-qt-labs-folderlistmodel qt6-translations-l10n
  qt6-multimedia-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  qt6-positioning-dev libqt6positioning6-plugins
  qtkeychain-qt6-dev libqt6sql6-sqlite
  libcpp-httplib-dev zlib1g-dev libsqlitecpp-dev libsqlite3-dev libssl-dev openssl
  dbus gnome-keyring fonts-dejavu-core
  poppler-utils
)

fuzz_packages=(clang libclang-rt-14-dev)
extra_options=()
if [ "${1:-}" = "fuzz" ]; then
  packages+=("${fuzz_packages[@]}")
  extra_options=(--no-install-recommends)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq "${extra_options[@]}" "${missing[@]}" >/dev/null
