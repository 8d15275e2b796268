#!/usr/bin/env bash
# Installs what is missing, builds the program and the sensor simulator, starts the
# simulator on a free local TCP port and then the program beside it.
# Without a display (a server or a CI machine) the program runs inside a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-deps.sh

cmake --preset default
cmake --build --preset default -j2 --target talvexscope11 talvexscope10 talvex-sensor-sim

program=build/default/bin/talvexscope11
sim_rows=()
if [ "${1:-}" = "--v10" ]; then
  program=build/default/bin/talvexscope10
  sim_rows=(--rows 31)
fi

# The simulator prints "TCP PORT <n>" first; it ends with this script.
sim_out=$(mktemp)
build/default/bin/talvex-sensor-sim --tcp 0 "${sim_rows[@]}" >"$sim_out" &
sim_pid=$!
trap 'kill "$sim_pid" 2>/dev/null || true; rm -f "$sim_out"' EXIT
for _ in $(seq 50); do
  grep -q '^TCP PORT' "$sim_out" && break
  sleep 0.1
done
port=$(sed -n 's/^TCP PORT //p' "$sim_out")
echo "Sensor simulator on 127.0.0.1 port ${port}."
echo "On the connection page choose TCP/IP, enter 127.0.0.1 and ${port}, press TRY TO CONNECT."

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  "$program"
else
  echo "No display found: starting $program in a virtual X server (xvfb-run)."
  xvfb-run -a -s "-screen 0 1280x800x24" "$program"
fi
