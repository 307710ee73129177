#!/usr/bin/env bash
# A self-signed signing certificate of a carrier, made once per build tree for the signature tests.
# Usage: gerar-certificado.sh <folder>
set -euo pipefail
d="$1"
mkdir -p "$d"
cd "$d"
# The binary and its runs under other time zones start side by side: one makes the certificate, the others
# wait for it (two makers would leave a key of one beside the certificate of the other).
exec 9>"$d/.lock"
flock 9
[ -f titular.pfx ] && exit 0
openssl req -x509 -newkey rsa:2048 -nodes -keyout titular.key -out titular.pem -days 3650 \
  -subj "/C=BR/O=ICP-Brasil/CN=TRANSPORTES TESTE LTDA:11222333000181" \
  -addext "keyUsage=digitalSignature,nonRepudiation" >/dev/null 2>&1
openssl pkcs12 -export -inkey titular.key -in titular.pem -passout pass:senha123 -out titular.pfx.tmp >/dev/null 2>&1
mv titular.pfx.tmp titular.pfx
