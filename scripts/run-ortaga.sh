#!/usr/bin/env bash
# Installs what is missing, builds, and starts Ortaga on the embedded database next to the program.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Only the programs and what they read at run time; the tests and benchmarks come with scripts/run-tests.sh.
"$here/scripts/setup.sh" "$here/build" ortaga_programas
cd "$here/build/bin"
exec ./ortaga "$@"
