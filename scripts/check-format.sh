#!/usr/bin/env bash
# Fails when a tracked C++ file does not follow .clang-format (fix with: clang-format -i FILE).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
mal=()
while IFS= read -r -d '' f; do
  clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || mal+=("$f")
done < <(git ls-files -z '*.cpp' '*.h')
if ((${#mal[@]})); then
  echo "Arquivos fora do formato (.clang-format):"
  printf '  %s\n' "${mal[@]}"
  exit 1
fi
echo "Formato conferido: todos os arquivos seguem .clang-format."
