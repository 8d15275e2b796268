#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
# Without a display (a server or a CI machine) it runs inside a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-deps.sh

cmake --preset default
cmake --build --preset default -j2 --target talvexscope11 talvexscope10

program=build/default/bin/talvexscope11
if [ "${1:-}" = "--v10" ]; then
  program=build/default/bin/talvexscope10
fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$program"
fi
echo "No display found: starting $program in a virtual X server (xvfb-run)."
exec xvfb-run -a -s "-screen 0 1280x800x24" "$program"
