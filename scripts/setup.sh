#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (only those missing), then configures and builds.
# Usage: scripts/setup.sh [build-dir [target...]]   (no target: everything, tests and benchmarks included)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
shift $(($# > 0 ? 1 : 0))
alvos=()
(($#)) && alvos=(--target "$@")

packages=(
  build-essential cmake ninja-build ccache lld pkg-config git clang-format
  qt6-base-dev libqt6sql6-ibase libgl-dev qt6-translations-l10n
  firebird3.0-server firebird3.0-utils firebird-dev
  libssl-dev openssl libp11-dev libcurl4-openssl-dev libxml2-dev zlib1g-dev libzip-dev libqrencode-dev libmariadb-dev libzint-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xmlsec1 poppler-utils python3 python3-aiosmtpd python3-pyftpdlib mariadb-server zbar-tools xvfb xauth
  fonts-liberation2 cups-client
  softhsm2 opensc
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# npm may come with another Node.js installation; Debian's package only when there is no npm at all.
command -v npm >/dev/null || missing+=(npm)
if ((${#missing[@]})); then
  echo "Instalando pacotes: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Published schema packages and the ICP-Brasil CA bundle go into the program folder (bin/).
"$here/scripts/install-data.sh" "$build/bin"

gen=()
command -v ninja >/dev/null && gen=(-G Ninja)
# Line tables only (-g1): backtraces and debuggers still show file and line, at a third of the compile time
# and a fifth of the disk of full debug information (see the README).
cmake -S "$here" -B "$build" "${gen[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
jobs="$(nproc)"
cmake --build "$build" --parallel "$jobs" "${alvos[@]}"
