#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ORTAGA_BUILD_DIR:-$here/build}"
"$here/scripts/setup.sh" "$build"
"$here/scripts/check-format.sh"
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 1200
