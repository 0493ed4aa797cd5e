#!/usr/bin/env bash
# ./velmora demo: the app against the development server on this machine.
#
#   scripts/demo.sh BUILD_DIR [--tour]
#
# With a display, velmora-devserver (demo seed) starts on a free port and the
# app opens on it in development mode; closing the app stops the server.
# The server keeps its data in ${XDG_DATA_HOME:-$HOME/.local/share}/velmora-demo/,
# so a second run finds the same company (and, in the app, the same
# settings). Without a display, or with --tour, a scripted tour drives the
# app instead, on a fresh company and app folder of its own, and saves a
# screenshot of every step under demo-out/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${1:-build}"
[ $# -gt 0 ] && shift
case "$build_dir" in /*) ;; *) build_dir="$root/$build_dir" ;; esac
bin="$build_dir/bin"

tour=0
for arg in "$@"; do
  case "$arg" in
    --tour) tour=1 ;;
    -h|--help)
      sed -n '2,12p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'
      exit 0
      ;;
    *) echo "demo: unknown option $arg (only --tour)" >&2; exit 2 ;;
  esac
done
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then tour=1; fi

for program in velmora velmora-devserver velmora-tour; do
  if [ ! -x "$bin/$program" ]; then
    echo "demo: $bin/$program is missing; build first (./velmora build)" >&2
    exit 1
  fi
done

demo_home="${XDG_DATA_HOME:-$HOME/.local/share}/velmora-demo"
mkdir -p "$demo_home/server" "$demo_home/app"

echo "Velmora demo. Log in as conductor1@demo.velmora.es / velmora-demo"
echo "(or conductor2@demo.velmora.es, same password)."

if [ "$tour" -eq 1 ]; then
  echo "No display (or --tour): a scripted tour, screenshots in demo-out/."
  echo
  # The tour walks through a company and an app of its own, so that every
  # run starts from the same day; a private session bus with an unlocked
  # key store, as in the tests, keeps it off the key store of the person
  # running it.
  tour_data="$(mktemp -d "${TMPDIR:-/tmp}/velmora-tour.XXXXXX")"
  trap 'rm -rf "$tour_data"' EXIT
  "$root/tests/support/with-keyring.sh" "$bin/velmora-tour" \
    --out "$root/demo-out" --data "$tour_data/app" --bin "$bin" 2> >(grep -v "Failed to set fd limit" >&2)
  exit $?
fi

server_out="$(mktemp "${TMPDIR:-/tmp}/velmora-demo-server.XXXXXX")"
server_log="$demo_home/server.log"
"$bin/velmora-devserver" --port 0 --data "$demo_home/server" --seed demo >"$server_out" 2>>"$server_log" &
server_pid=$!
cleanup() {
  kill "$server_pid" 2>/dev/null || true
  wait "$server_pid" 2>/dev/null || true
  rm -f "$server_out"
}
trap cleanup EXIT INT TERM

server_root=""
for _ in $(seq 1 200); do
  line="$(head -n 1 "$server_out" 2>/dev/null || true)"
  case "$line" in
    "listening on "*) server_root="${line#listening on }"; break ;;
  esac
  if ! kill -0 "$server_pid" 2>/dev/null; then break; fi
  sleep 0.05
done
if [ -z "$server_root" ]; then
  echo "demo: the development server did not start (see $server_log)" >&2
  exit 1
fi
echo "Development server: $server_root (data in $demo_home/server, requests logged to $server_log)"
echo "The app's own log follows; close its window to end the demo."
echo

"$bin/velmora" --dev-root "$server_root" --development --data "$demo_home/app" || status=$?
exit "${status:-0}"
