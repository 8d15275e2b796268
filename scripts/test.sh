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
