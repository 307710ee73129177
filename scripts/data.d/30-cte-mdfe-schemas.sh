#!/usr/bin/env bash
# CT-e 4.00 and MDF-e 3.00 schema packages shipped in data/schemas/ (no package registry has them)
# into <program-folder>/CTe/Schemas/ and <program-folder>/MDFe/Schemas/. Always copied, so a newer
# package in the project reaches an existing program folder.
# Usage: 30-cte-mdfe-schemas.sh <program-folder>
set -euo pipefail
dest="${1:?pasta do programa}"
origem="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../data/schemas" && pwd)"
for par in cte:CTe mdfe:MDFe; do
  mkdir -p "$dest/${par#*:}/Schemas"
  cp -R "$origem/${par%%:*}"/. "$dest/${par#*:}/Schemas"/
done
