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

phase "setup" bash scripts/setup-deps.sh

phase "configure and build (RelWithDebInfo)" \
    bash -c 'cmake --preset default && cmake --build --preset default -j2'
phase "test (RelWithDebInfo)" ctest --preset default

phase "configure and build (AddressSanitizer, UndefinedBehaviorSanitizer)" \
    bash -c 'cmake --preset asan && cmake --build --preset asan -j2'
phase "test (AddressSanitizer, UndefinedBehaviorSanitizer)" ctest --preset asan

phase "configure and build (fuzz targets)" \
    bash -c 'cmake --preset fuzz && cmake --build --preset fuzz -j2 --target link_reply_fuzz ini_document_fuzz sim_frame_parser_fuzz frame_stream_fuzz scope_blocks_fuzz parameter_file_fuzz table_attributes_fuzz'
phase "fuzz link_reply_fuzz" fuzz_target link_reply_fuzz 25
phase "fuzz ini_document_fuzz" fuzz_target ini_document_fuzz 25
phase "fuzz sim_frame_parser_fuzz" fuzz_target sim_frame_parser_fuzz 20
phase "fuzz frame_stream_fuzz" fuzz_target frame_stream_fuzz 25
phase "fuzz scope_blocks_fuzz" fuzz_target scope_blocks_fuzz 15
phase "fuzz parameter_file_fuzz" fuzz_target parameter_file_fuzz 20
phase "fuzz table_attributes_fuzz" fuzz_target table_attributes_fuzz 20
