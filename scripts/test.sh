#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the normal build, then the
# same tests under AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzz targets
# from their seed inputs. At the end (also after a failure) it prints how long each phase
# took, so that the slow ones are easy to see.
set -euo pipefail
cd "$(dirname "$0")/.."

phase_names=()
phase_seconds=()
current_phase=""
phase_start=0

# Runs the command as one named phase and notes its time.
phase() {
    current_phase="$1"
    shift
    echo "== ${current_phase}"
    phase_start=$SECONDS
    "$@"
    phase_names+=("${current_phase}")
    phase_seconds+=($((SECONDS - phase_start)))
    current_phase=""
}

print_phase_times() {
    local status=$?
    stop_background_build
    if [ -n "${current_phase}" ]; then
        phase_names+=("${current_phase} (FAILED)")
        phase_seconds+=($((SECONDS - phase_start)))
    fi
    echo
    echo "== time per phase"
    local i
    for i in "${!phase_names[@]}"; do
        printf '%5d:%02d  %s\n' $((phase_seconds[i] / 60)) $((phase_seconds[i] % 60)) \
            "${phase_names[i]}"
    done
    printf '%5d:%02d  total\n' $((SECONDS / 60)) $((SECONDS % 60))
    exit "${status}"
}
trap print_phase_times EXIT

# A fuzz target from its committed seeds (fuzz/corpus/<target>/). What it finds new goes
# into build/fuzz/corpus/<target>/, never into the committed seeds. Undefined behaviour,
# a memory error or a failed check ends it with a failure and an input in build/fuzz/artifacts/.
fuzz_target() {
    local target="$1" seconds="$2"
    mkdir -p "build/fuzz/corpus/${target}" build/fuzz/artifacts
    "build/fuzz/bin/${target}" -max_total_time="${seconds}" \
        -artifact_prefix=build/fuzz/artifacts/ \
        "build/fuzz/corpus/${target}" "fuzz/corpus/${target}"
}

# Fuzz targets side by side, one per core: each argument is <target>:<seconds>. Each one's
# output goes to build/fuzz/logs/<target>.log; the log's end is shown, and the whole log
# when the target failed. Fails when any of them failed.
fuzz_side_by_side() {
    mkdir -p build/fuzz/logs
    local pids=() targets=() arg
    for arg in "$@"; do
        targets+=("${arg%%:*}")
        fuzz_target "${arg%%:*}" "${arg##*:}" >"build/fuzz/logs/${arg%%:*}.log" 2>&1 &
        pids+=($!)
    done
    local i failed=0
    for i in "${!pids[@]}"; do
        if wait "${pids[i]}"; then
            echo "-- ${targets[i]}: no finding"
            tail -n 3 "build/fuzz/logs/${targets[i]}.log"
        else
            echo "-- ${targets[i]}: FAILED"
            cat "build/fuzz/logs/${targets[i]}.log"
            failed=1
        fi
    done
    return "${failed}"
}

# A test parameter GoogleTest cannot print shows as its bytes, addresses included, so the
# test's name would change from run to run (and ctest's history with it): give the
# parameter's type a PrintTo.
check_stable_test_names() {
    local unstable
    unstable=$(ctest --test-dir "$1" -N | grep -E 'byte object <' || true)
    if [ -n "${unstable}" ]; then
        echo "Test names that print a parameter's bytes:"
        echo "${unstable}"
        return 1
    fi
}

# The sanitizer run leaves stacks unsymbolized (symbolizing the leak checker's stacks in
# every test process cost a fifth of the run); a test that fails is run once more with
# symbolized stacks, so that its report names the functions and lines. The phase fails
# either way.
sanitizer_tests() {
    if ctest --preset asan; then
        return 0
    fi
    echo "== the failed tests again, with symbolized stacks"
    ctest --preset asan-symbolized --rerun-failed || true
    return 1
}

# The next build starts beside a test run, at the lowest priority: the tests spend much of
# their time waiting on the simulator and their sockets, and the build takes that idle CPU;
# when the tests want both cores, a process at nice 19 gets next to none of them. Its output
# goes to build/<name>-build.log; finish_background_build waits for it as a phase of its own.
background_pid=""
background_log=""
start_background_build() {
    local name="$1"
    shift
    mkdir -p build
    background_log="build/${name}-build.log"
    echo "== build ${name} started beside the next phase (output: ${background_log})"
    setsid nice -n 19 "$@" >"${background_log}" 2>&1 &
    background_pid=$!
}

finish_background_build() {
    local pid="${background_pid}"
    background_pid=""
    if wait "${pid}"; then
        tail -n 3 "${background_log}"
    else
        cat "${background_log}"
        return 1
    fi
}

stop_background_build() {
    if [ -n "${background_pid}" ]; then
        # The whole process group: the build's compilers as well.
        kill -- "-${background_pid}" 2>/dev/null || true
    fi
}

phase "setup" bash scripts/setup-deps.sh

phase "configure and build (RelWithDebInfo)" \
    bash -c 'cmake --preset default && cmake --build --preset default -j2'
phase "test names stable" check_stable_test_names build/default

start_background_build asan bash -c 'cmake --preset asan && cmake --build --preset asan -j2'
phase "test (RelWithDebInfo; the sanitizer build beside it)" ctest --preset default
phase "configure and build (AddressSanitizer, UndefinedBehaviorSanitizer; the rest)" \
    finish_background_build

start_background_build fuzz bash -c 'cmake --preset fuzz && cmake --build --preset fuzz -j2 --target link_reply_fuzz ini_document_fuzz sim_frame_parser_fuzz frame_stream_fuzz scope_blocks_fuzz parameter_file_fuzz table_attributes_fuzz'
phase "test (AddressSanitizer, UndefinedBehaviorSanitizer; the fuzz build beside it)" \
    sanitizer_tests
phase "configure and build (fuzz targets; the rest)" finish_background_build
phase "fuzz link_reply_fuzz, frame_stream_fuzz" \
    fuzz_side_by_side link_reply_fuzz:30 frame_stream_fuzz:30
phase "fuzz ini_document_fuzz, sim_frame_parser_fuzz" \
    fuzz_side_by_side ini_document_fuzz:25 sim_frame_parser_fuzz:25
phase "fuzz scope_blocks_fuzz, parameter_file_fuzz, table_attributes_fuzz" \
    fuzz_side_by_side scope_blocks_fuzz:20 parameter_file_fuzz:20 table_attributes_fuzz:20
