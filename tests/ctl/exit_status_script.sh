#!/usr/bin/env bash
# Every talvexctl command under `set -e`, as a script would run it, against the sensor
# simulator and its faults: each run must end with the exit status the README documents.
# Usage: exit_status_script.sh BIN_DIR   (the folder with talvexctl and talvex-sensor-sim)
set -euo pipefail

bin=${1:?usage: exit_status_script.sh BIN_DIR}
ctl=$bin/talvexctl
work=$(mktemp -d)
sim_pid=
stop_sim() {
    if [[ -n $sim_pid ]]; then
        echo quit >&"${SIM[1]}" || true
        wait "$sim_pid" 2>/dev/null || true
        sim_pid=
    fi
}
trap 'stop_sim; rm -rf "$work"' EXIT

failures=0
# expect STATUS COMMAND...: runs the command (set -e does not end the script on its
# failure: the status is what is checked).
expect() {
    local want=$1 got=0
    shift
    "$@" >"$work/out" 2>"$work/err" || got=$?
    if [[ $got -ne $want ]]; then
        echo "FAIL: exit $got, wanted $want: $*" >&2
        sed 's/^/    /' "$work/err" >&2
        failures=$((failures + 1))
    else
        echo "ok   $want: $*"
    fi
}

# A simulator steered by control lines; sets $port (or $pty) and $sim_pid.
start_sim() {
    stop_sim
    coproc SIM { exec "$bin/talvex-sensor-sim" "$@" --stdin-control 2>/dev/null; }
    sim_pid=$SIM_PID
    local first
    read -r first <&"${SIM[0]}"
    port=${first#TCP PORT }
    pty=${first#PTY }
}
sim() {
    local answer
    echo "$*" >&"${SIM[1]}"
    read -r answer <&"${SIM[0]}"
    echo "$answer"
}
# Waits (on the rows written, not on the clock) until the file holds N rows after its
# four header lines.
wait_rows() {
    local file=$1 rows=$2 i
    for ((i = 0; i < 1000; i++)); do
        if [[ -f $file && $(wc -l <"$file") -ge $((rows + 4)) ]]; then
            return 0
        fi
        sleep 0.02
    done
    echo "FAIL: no $rows rows in $file" >&2
    return 1
}
# A triggered recording in the background, stopped by a signal once rows have come:
# its status must be 128 + the signal, and the sensor must have been told to stop.
stopped_by() {
    local signal=$1 want=$2 link=$3 got=0
    rm -f "$work/sig.dat"
    sim "orders reset" >/dev/null
    "$ctl" record $link --triggered -o "$work/sig.dat" 2>"$work/err" &
    local ctl_pid=$!
    wait_rows "$work/sig.dat" 3
    kill -s "$signal" "$ctl_pid"
    wait "$ctl_pid" || got=$?
    if [[ $got -ne $want || $(sim orders) != *"30:2"* ]]; then
        echo "FAIL: record --triggered stopped by $signal: exit $got, wanted $want; $(sim orders)" >&2
        failures=$((failures + 1))
    else
        echo "ok   $want: record --triggered $link, stopped by $signal"
    fi
}
# record | head: the reader goes; the status is 141.
reader_gone() {
    local got
    set +o pipefail
    "$ctl" "$@" 2>"$work/err" | head -6 >/dev/null
    got=${PIPESTATUS[0]}
    set -o pipefail
    if [[ $got -ne 141 || -s $work/err ]]; then
        echo "FAIL: reader gone: exit $got, wanted 141: $*" >&2
        failures=$((failures + 1))
    else
        echo "ok   141: $* | head -6"
    fi
}

# Usage: nothing reaches a sensor.
expect 0 "$ctl" --version
expect 0 "$ctl" --help
expect 0 "$ctl" record --help
expect 2 "$ctl"
expect 2 "$ctl" fetch --tcp 127.0.0.1
expect 2 "$ctl" identify
expect 2 "$ctl" hwinfo --tcp 127.0.0.1 -o x --mem eeprom
expect 2 "$ctl" record --tcp 127.0.0.1 --count 3 --set 1
expect 2 "$ctl" identify --tcp 127.0.0.1 --baud 9600
expect 2 "$ctl" identify --tcp '[::1'

start_sim --tcp 0 --trigger-rate 200
tcp="--tcp 127.0.0.1:$port"
expect 0 "$ctl" identify $tcp
expect 0 "$ctl" get $tcp -o "$work/p.ini"
expect 0 "$ctl" get $tcp --set 1 -o -
expect 0 "$ctl" get $tcp --mem eeprom -o "$work/p-eeprom.ini"
expect 0 "$ctl" send $tcp -i "$work/p.ini"
expect 0 "$ctl" send $tcp -i "$work/p.ini" --mem eeprom
expect 0 "$ctl" hwinfo $tcp -o "$work/hw.ini"
expect 0 "$ctl" record $tcp --count 3 -o "$work/r.dat"
expect 0 "$ctl" record $tcp --count 3 --interval 0.01
expect 0 "$ctl" record $tcp --triggered --count 5 -o "$work/t.dat"
# Files.
expect 2 "$ctl" get $tcp -o "$work/no/such.ini"
expect 2 "$ctl" get $tcp --mem eeprom -o "$work"
expect 2 "$ctl" send $tcp -i "$work/none.ini"
expect 2 "$ctl" hwinfo $tcp -o "$work/no/such.ini"
expect 2 "$ctl" record $tcp --count 3 -o "$work/no/such.dat"
# The sensor's faults.
sim "status 1" >/dev/null
expect 1 "$ctl" identify $tcp
sim "status 1" >/dev/null
expect 1 "$ctl" hwinfo $tcp -o "$work/hw2.ini"
sim "plausibility 3" >/dev/null
expect 1 "$ctl" send $tcp -i "$work/p.ini"
sim "fault bad-header" >/dev/null
expect 1 "$ctl" get $tcp -o "$work/p2.ini"
sim "fault close" >/dev/null
expect 1 "$ctl" record $tcp --count 3
sim "status 3 0" >/dev/null
expect 1 "$ctl" record $tcp --count 3
sim "fault none" >/dev/null
sim "status 1" >/dev/null
expect 1 "$ctl" record $tcp --triggered --count 3
sim "fault silence 0" >/dev/null
expect 1 "$ctl" record $tcp --triggered --count 3
sim "fault none" >/dev/null
# Stopped, and a reader that goes.
stopped_by INT 130 "$tcp"
stopped_by TERM 143 "$tcp"
stopped_by HUP 129 "$tcp"
reader_gone record $tcp --count 1000
reader_gone record $tcp --triggered
stop_sim

# The same over a serial line (a pseudo-terminal).
start_sim --pty --trigger-rate 200
serial="--serial $pty"
expect 0 "$ctl" identify $serial
expect 0 "$ctl" record $serial --triggered --count 5 -o "$work/ts.dat"
stopped_by INT 130 "$serial"
stopped_by TERM 143 "$serial"
stopped_by HUP 129 "$serial"
reader_gone record $serial --triggered
sim "fault silence 0" >/dev/null
expect 1 "$ctl" record $serial --count 3
sim "fault none" >/dev/null
stop_sim
expect 1 "$ctl" identify --tcp 127.0.0.1:1
expect 1 "$ctl" identify --tcp '[::1]:1'
expect 1 "$ctl" identify --serial "$work/no-such-device"

if [[ $failures -ne 0 ]]; then
    echo "$failures case(s) ended with another exit status than documented" >&2
    exit 1
fi
echo "every exit status as documented"
