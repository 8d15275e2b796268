#!/usr/bin/env bash
# Installs what is missing, builds the programs and makes the Debian package
# build/default/talvex_<version>_<arch>.deb (install it with apt-get install ./<file>).
set -euo pipefail
cd "$(dirname "$0")/.."

# dpkg-shlibdeps finds the package's dependencies; gzip packs the manual pages.
bash scripts/setup-deps.sh dpkg-dev gzip

cmake --preset default
cmake --build --preset default -j2 --target talvexscope11 talvexscope10 talvexctl \
  talvex-sensor-sim talvex_resources talvex_man talvex_changelog
rm -f build/default/talvex_*.deb
(cd build/default && cpack -G DEB)
ls build/default/talvex_*.deb
