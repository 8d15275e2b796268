#!/usr/bin/env bash
# Installs what is missing, builds the program and the sensor simulator, starts the
# simulator on local TCP port 10001 and then the program beside it. When no panel settings
# file lies beside the program yet, one is written that selects TCP/IP and the simulator's
# address, so the program connects to the simulator at start and shows its parameters.
# Without a display (a server or a CI machine) the program runs inside a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-deps.sh

cmake --preset default
cmake --build --preset default -j2 --target talvexscope11 talvexscope10 talvex-sensor-sim

bin=build/default/bin
program=$bin/talvexscope11
version="TALVEX-Vedir V1.1"
sim_rows=()
if [ "${1:-}" = "--v10" ]; then
  program=$bin/talvexscope10
  version="TALVEX-Vedir V1.0"
  sim_rows=(--rows 31)
fi
demo_port=10001
settings=$bin/PanelSettings.cfg

# Starts the simulator on the given port (0: a free one) and sets sim_pid and port; fails
# when the simulator ends without serving (the port is taken).
sim_out=$(mktemp)
sim_pid=
trap 'if [ -n "$sim_pid" ]; then kill "$sim_pid" 2>/dev/null || true; fi; rm -f "$sim_out"' EXIT
start_sim() {
  : >"$sim_out"
  "$bin/talvex-sensor-sim" --tcp "$1" "${sim_rows[@]}" >"$sim_out" &
  sim_pid=$!
  for _ in $(seq 50); do
    if grep -q '^TCP PORT' "$sim_out"; then
      port=$(sed -n 's/^TCP PORT //p' "$sim_out")
      return 0
    fi
    if ! kill -0 "$sim_pid" 2>/dev/null; then
      sim_pid=
      return 1
    fi
    sleep 0.1
  done
  kill "$sim_pid" 2>/dev/null || true
  sim_pid=
  return 1
}

# One INI item as the program writes it: a quoted text with backslash and double quote
# escaped, split into numbered lines of 80 characters when longer.
ini_text() {
  local LC_ALL=C # lengths in bytes, as the program counts them
  local tag=$1 value
  value=$(printf '%s' "$2" | sed -e 's/\\/\\\\/g' -e 's/"/\\"/g')
  if [ "${#value}" -le 80 ]; then
    printf '%s = "%s"\r\n' "$tag" "$value"
    return
  fi
  local n=1
  while [ -n "$value" ]; do
    printf '%s Line%04d = "%s"\r\n' "$tag" "$n" "${value:0:80}"
    value=${value:80}
    n=$((n + 1))
  done
}

write_demo_settings() {
  local dir
  dir=$(cd "$bin" && pwd)
  {
    printf '[GENERAL INFO]\r\n'
    ini_text "FILE TYPE:" "Panel Settings"
    ini_text "SCOPE VERSION:" "$version"
    ini_text "PANEL ID:" "SIMULATOR"
    printf '\r\n[DIRECTORIES]\r\n'
    ini_text "PARAMETER FILE" "$dir/Parameter.ini"
    ini_text "RECORDER FILE" "$dir/RecordFile.dat"
    ini_text "HARDWARE INI FILE" "$dir/HardwareInitialFile.ini"
    ini_text "TABLE ATTRIBUTES FILE" "$dir/TableAttributes.ini"
    printf '\r\n[IP ADDRESSES]\r\nLIST ITEMS = 1\r\n'
    ini_text "IP ADDR 1" "127.0.0.1"
    printf '\r\n[COMMUNICATION SETTINGS]\r\nCOMPROTOCOL = 1\r\nCOMPORT = 1\r\nBAUDRATE = 4\r\n'
    ini_text "IP ADRESS" "127.0.0.1"
    ini_text "PORT NUMBER" "$demo_port"
    printf '\r\n'
  } >"$settings"
}

if start_sim "$demo_port"; then
  echo "Sensor simulator on 127.0.0.1 port ${port}."
  if [ -e "$settings" ]; then
    echo "Keeping the existing $settings; if the program does not connect at start,"
    echo "choose TCP/IP on the connection page, enter 127.0.0.1 and ${port}, press TRY TO CONNECT."
  else
    write_demo_settings
    echo "Wrote $settings: the program connects to the simulator at start."
  fi
else
  # Port 10001 is taken: the simulator serves a free port, which a settings file would
  # keep wrongly for later runs, so none is written.
  start_sim 0 || { echo "The sensor simulator did not start." >&2; exit 1; }
  echo "Port ${demo_port} is taken: the sensor simulator serves 127.0.0.1 port ${port} instead."
  echo "On the connection page choose TCP/IP, enter 127.0.0.1 and ${port}, press TRY TO CONNECT."
fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  "$program"
else
  echo "No display found: starting $program in a virtual X server (xvfb-run)."
  xvfb-run -a -s "-screen 0 1280x800x24" "$program"
fi
