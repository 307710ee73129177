#!/usr/bin/env bash
# Installs what is missing, builds, and starts Ortaga on the embedded database next to the program.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh" "$here/build"
cd "$here/build/bin"
exec ./ortaga "$@"
