#!/usr/bin/env bash
# Writes app/ortaga/ordem-inicio.txt: the program's functions that run from its start to the login window, in
# the order lld places them (the link of bin/ortaga reads the file when lld links it), so that a start touches
# a few pages of the program's code instead of pages all over it. Run again when the start-up changes much;
# a name the file lists and the program no longer has is skipped by the linker.
# Usage: scripts/ordem-inicio.sh <build-folder>   (needs valgrind, and inicio_bench built)
set -euo pipefail
build="$(cd "${1:?build folder}" && pwd)"
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
command -v valgrind > /dev/null || { echo "valgrind não encontrado" >&2; exit 1; }
trabalho="$(mktemp -d)"
trap 'rm -rf "$trabalho"' EXIT

# A program folder with a shop and its first user, as the start-up benchmark prepares it.
pastas="$(ORTAGA_INICIO_MANTER=1 TMPDIR="$trabalho" "$build/bench/inicio_bench" \
  --benchmark_filter=BM_PisoDialogoQt 2>&1 >/dev/null | sed -n 's/^pastas mantidas em //p')"
[ -n "$pastas" ] || { echo "inicio_bench não preparou a pasta do programa" >&2; exit 1; }
(cd "$pastas/ortaga" && env -u FIREBIRD QT_QPA_PLATFORM=offscreen ORTAGA_AVISO_JANELA=TfrmAcesso \
  valgrind --tool=callgrind --demangle=no --callgrind-out-file="$trabalho/inicio.cg" ./ortaga \
  > /dev/null 2> "$trabalho/valgrind.err") || { cat "$trabalho/valgrind.err" >&2; exit 1; }

# The functions of the program's own file in the profile, each once, in the order they first appear.
python3 - "$trabalho/inicio.cg" > "$raiz/app/ortaga/ordem-inicio.txt" <<'EOF'
import re, sys

objetos, funcoes, vistos = {}, {}, set()


def nome(valor, tabela):
    m = re.match(r'\((\d+)\)(?: (.*))?$', valor)
    if not m:
        return valor
    if m.group(2) is not None:
        tabela[m.group(1)] = m.group(2)
    return tabela.get(m.group(1))


objeto = chamado = None
for linha in open(sys.argv[1], errors='replace'):
    linha = linha.rstrip('\n')
    if linha.startswith('ob='):
        objeto = nome(linha[3:], objetos)
    elif linha.startswith('cob='):
        chamado = nome(linha[4:], objetos)
    elif linha.startswith(('fn=', 'cfn=')):
        chamada = linha.startswith('cfn=')
        funcao = nome(linha[4:] if chamada else linha[3:], funcoes)
        dono = (chamado or objeto) if chamada else objeto
        chamado = None
        if not funcao or not dono or not dono.endswith('/ortaga'):
            continue
        funcao = funcao.split("'")[0]
        if funcao.startswith('0x') or funcao in vistos:
            continue
        vistos.add(funcao)
        print(funcao)
EOF
echo "$(wc -l < "$raiz/app/ortaga/ordem-inicio.txt") funções em app/ortaga/ordem-inicio.txt"
