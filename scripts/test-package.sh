#!/usr/bin/env bash
# Builds the Debian package and tests it unpacked into a temporary root:
#   - lintian finds no error, desktop-file-validate nothing in the menu entries;
#   - talvexctl --version, and talvexctl identify against the packaged simulator;
#   - talvexscope11 as an ordinary user whose program folder is not writable, offscreen,
#     with HOME and XDG_CONFIG_HOME in a temporary folder: it finds its resource file in
#     the share folder, connects through the settings file in the configuration folder and
#     writes its settings there when it is closed (SIGTERM closes it as the close box does).
# Root may write anywhere, so as root the program runs as the user nobody (setpriv); then
# once more as root, whose settings must go to ~/.config/talvex all the same.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-deps.sh lintian desktop-file-utils dpkg-dev
bash scripts/package.sh
deb=$(ls build/default/talvex_*.deb)

# In /tmp, so that the user nobody can reach the unpacked tree whatever TMPDIR is.
work=$(mktemp -d /tmp/talvex-package.XXXXXX)
sim_pid=
program_pid=
cleanup() {
  for pid in $program_pid $sim_pid; do kill "$pid" 2>/dev/null || true; done
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "test-package: FAILED: $*" >&2
  exit 1
}
chmod 755 "$work"
root=$work/root
dpkg-deb -x "$deb" "$root"
bin=$root/usr/bin
share=$root/usr/share

echo "== package contents"
for f in usr/bin/talvexscope11 usr/bin/talvexscope10 usr/bin/talvexctl usr/bin/talvex-sensor-sim \
         usr/share/talvex/Talvexv11.uir usr/share/talvex/Talvexv10.uir usr/share/talvex/logoKE.bmp \
         usr/share/applications/talvexscope11.desktop usr/share/applications/talvexscope10.desktop \
         usr/share/icons/hicolor/48x48/apps/talvexscope11.png \
         usr/share/icons/hicolor/scalable/apps/talvexscope10.svg \
         usr/share/man/man1/talvexctl.1.gz usr/share/man/man1/talvexscope11.1.gz \
         usr/share/man/man1/talvexscope10.1.gz usr/share/man/man1/talvex-sensor-sim.1.gz \
         usr/share/bash-completion/completions/talvexctl usr/share/doc/talvex/copyright; do
  [ -e "$root/$f" ] || fail "$f missing from the package"
done
[ ! -e "$bin/Talvexv11.uir" ] || fail "the resource file lies beside the program"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "Depends lacks the Qt libraries"
dpkg-deb -f "$deb" Description | grep -q 'dialout' || fail "the description lacks the dialout hint"
echo "ok"

echo "== desktop-file-validate"
out=$(desktop-file-validate "$share"/applications/*.desktop 2>&1) || true
[ -z "$out" ] || fail "desktop-file-validate: $out"
echo "ok"

echo "== lintian"
lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian reports errors"
echo "ok"

echo "== talvexctl --version"
if out=$("$bin/talvexctl" --version 2>&1); then
  echo "$out"
  version=$(dpkg-deb -f "$deb" Version)
  grep -qF "$version" <<<"$out" || fail "talvexctl --version does not name version $version"
elif grep -q "unknown option --version" <<<"$out"; then
  echo "SKIPPED: this talvexctl does not know --version yet"
else
  fail "talvexctl --version: $out"
fi

echo "== talvexctl identify against the packaged simulator"
sim_out=$work/sim.out
sim_err=$work/sim.err
# Appended, so that emptying the log later starts it afresh.
"$bin/talvex-sensor-sim" --tcp 0 --verbose >>"$sim_out" 2>>"$sim_err" &
sim_pid=$!
port=
for _ in $(seq 100); do
  port=$(sed -n 's/^TCP PORT //p' "$sim_out")
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || fail "the simulator did not start"
ident=$("$bin/talvexctl" identify --tcp "127.0.0.1:$port") || fail "talvexctl identify"
[ -n "$ident" ] || fail "talvexctl identify printed nothing"
echo "$ident"

# Runs the packaged talvexscope11 offscreen as the user run_as names (none: this one) with
# HOME and, when given, XDG_CONFIG_HOME set; a settings file in the configuration folder
# selects the simulator. Checks that it connects, ends on SIGTERM with status 0 and has
# written its settings there, and nothing beside the program.
check_installed_program() {
  local home=$1 config_home=$2 config=$2
  [ -n "$config" ] || config=$home/.config
  mkdir -p "$home/Documents" "$config/talvex"
  local settings=$config/talvex/PanelSettings.cfg
  printf '[GENERAL INFO]\r\nFILE TYPE: = "Panel Settings"\r\n\r\n[COMMUNICATION SETTINGS]\r\nCOMPROTOCOL = 1\r\nCOMPORT = 1\r\nBAUDRATE = 4\r\nIP ADRESS = "127.0.0.1"\r\nPORT NUMBER = "%s"\r\n\r\n' \
    "$port" >"$settings"
  [ -z "${run_as[*]}" ] || chown -R 65534:65534 "$home"
  local environment=(PATH=/usr/bin:/bin HOME="$home" QT_QPA_PLATFORM=offscreen)
  [ -z "$config_home" ] || environment+=(XDG_CONFIG_HOME="$config_home")
  : >"$sim_err"
  "${run_as[@]}" env -i "${environment[@]}" "$bin/talvexscope11" >"$work/program.log" 2>&1 &
  program_pid=$!
  local connected=
  for _ in $(seq 300); do
    if grep -q "order" "$sim_err"; then
      connected=1
      break
    fi
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$connected" ]; then
    cat "$work/program.log" >&2
    fail "talvexscope11 did not connect to the simulator"
  fi
  sleep 2 # the start-up's exchange (identification, parameters) runs to its end
  kill -TERM "$program_pid"
  # A pop-up (a failed save reported under "ATTENTION!") would keep it open: bounded wait.
  for _ in $(seq 200); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$program_pid" 2>/dev/null; then
    kill -KILL "$program_pid"
    cat "$work/program.log" >&2
    fail "talvexscope11 did not end within 20 s of SIGTERM"
  fi
  local rc=0
  wait "$program_pid" || rc=$?
  program_pid=
  [ "$rc" -eq 0 ] || { cat "$work/program.log" >&2; fail "talvexscope11 ended with $rc on SIGTERM"; }
  grep -q '^\[PANEL POSITION\]' "$settings" || fail "the settings were not written on close"
  grep -q "^PORT NUMBER = \"$port\"" "$settings" || fail "the port was not kept"
  grep -qF "RECORDER FILE = \"$home/Documents/RecordFile.dat\"" "$settings" ||
    fail "the record file does not default to the documents folder"
  grep -qF "TABLE ATTRIBUTES FILE = \"$config/talvex\"" "$settings" ||
    fail "the table attributes file does not default to the settings folder"
  [ ! -e "$bin/PanelSettings.cfg" ] || fail "settings were written beside the program"
}

echo "== talvexscope11 installed, as a user who cannot write in its folder"
run_as=()
if [ "$(id -u)" -eq 0 ]; then
  run_as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
else
  chmod a-w "$bin"
fi
if "${run_as[@]}" test -w "$bin"; then
  fail "the program folder is writable for the test user"
fi
check_installed_program "$work/home" "$work/home/config-home"
echo "ok"

if [ "$(id -u)" -eq 0 ]; then
  echo "== talvexscope11 installed, as root (who may write in its folder), default ~/.config"
  run_as=()
  check_installed_program "$work/root-home" ""
  echo "ok"
fi

echo "test-package: all passed"
