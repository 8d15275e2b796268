#!/usr/bin/env bash
# Saves a PNG of the main panel on every page and of every panel into docs/screenshots/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
cmake --preset default
cmake --build --preset default -j2 --target talvex-screenshots talvexscope11
QT_QPA_PLATFORM=offscreen build/default/bin/talvex-screenshots docs/screenshots
