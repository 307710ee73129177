#!/bin/bash
# Renders the users' guide pictures (docs/manual/imagens) from the program's windows, on a demo shop the
# test makes from the first run, each with its window's record (<picture>.txt: size and texts). Run after
# building; the same test runs in the test command, writing into the build folder and failing when a
# committed picture's record differs from today's window.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$raiz/build}"
ninja -C "$build" -j4 screens_principal_manual_tests
mkdir -p "$raiz/docs/manual/imagens"
ORTAGA_IMAGENS_MANUAL="$raiz/docs/manual/imagens" QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 \
  "$build/tests/screens_principal_manual_tests" --gtest_filter='ManualTest.ImagensDoManualSaemDasJanelas'
