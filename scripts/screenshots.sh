#!/bin/bash
# Renders the users' guide pictures (docs/manual/imagens) from the program's windows, on a demo shop the
# test makes from the first run. Run after building; the same test runs in the test command, writing into
# the build folder.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$raiz/build}"
ninja -C "$build" -j4 screens_principal_manual_tests
mkdir -p "$raiz/docs/manual/imagens"
ORTAGA_IMAGENS_MANUAL="$raiz/docs/manual/imagens" QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 \
  "$build/tests/screens_principal_manual_tests" --gtest_filter='ManualTest.ImagensDoManualSaemDasJanelas'
