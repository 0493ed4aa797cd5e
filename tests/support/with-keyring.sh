#!/bin/sh
# Runs a command with a private session bus and an unlocked key store of its
# own (gnome-keyring), in a throw-away home, so that the tests, the app under
# test and the demo tour never touch the key store of the person running them.
# Usage: with-keyring.sh COMMAND [ARGS...]
set -eu

scratch=$(mktemp -d "${TMPDIR:-/tmp}/velmora-keyring.XXXXXX")
trap 'rm -rf "$scratch"' EXIT INT TERM

mkdir -p "$scratch/home" "$scratch/data" "$scratch/config" "$scratch/cache"
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  mkdir -m 700 "$scratch/runtime"
  XDG_RUNTIME_DIR="$scratch/runtime"
fi
export XDG_RUNTIME_DIR
export HOME="$scratch/home"
export XDG_DATA_HOME="$scratch/data"
export XDG_CONFIG_HOME="$scratch/config"
export XDG_CACHE_HOME="$scratch/cache"
export VELMORA_TEST_KEYRING=1

status=0
dbus-run-session -- sh -c '
  printf "%s" "velmora-test" | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  exec "$@"
' with-keyring "$@" || status=$?
exit "$status"
