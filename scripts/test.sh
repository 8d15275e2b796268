#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the normal build, then the
# same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-deps.sh

echo "== build and test (RelWithDebInfo)"
cmake --preset default
cmake --build --preset default -j2
ctest --preset default

echo "== build and test (AddressSanitizer, UndefinedBehaviorSanitizer)"
cmake --preset asan
cmake --build --preset asan -j2
ctest --preset asan

echo "== fuzz the readers of outside input (libFuzzer, AddressSanitizer)"
cmake --preset fuzz
cmake --build --preset fuzz -j2 --target link_reply_fuzz ini_document_fuzz sim_frame_parser_fuzz
mkdir -p build/fuzz/artifacts
build/fuzz/bin/link_reply_fuzz -max_total_time=60 -artifact_prefix=build/fuzz/artifacts/
build/fuzz/bin/ini_document_fuzz -max_total_time=60 -artifact_prefix=build/fuzz/artifacts/
build/fuzz/bin/sim_frame_parser_fuzz -max_total_time=30 -artifact_prefix=build/fuzz/artifacts/
