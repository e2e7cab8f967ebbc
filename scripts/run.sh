#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the calculator and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel 2 --target kaz kaz-report
exec build/app/kaz "$@"
