#!/usr/bin/env bash
# Test certificates made at test time: a test authority, holder certificates (PKCS#12), an expired one,
# one whose CNPJ is only in the ICP-Brasil extension, one of the holder's name signed by nobody, one of the
# authority for another company, a server certificate for 127.0.0.1, one for another name and an untrusted
# one.
# Usage: gerar-certificados.sh <folder>
set -euo pipefail
d="$1"
mkdir -p "$d"
cd "$d"
# Test binaries run side by side: one makes the certificates, the others wait for it.
exec 9>"$d/.lock"
flock 9
[ -f pronto-v4 ] && exit 0
pw=senha123
mkdir -p db
: > db/index.txt
echo 1000 > db/serial
cat > ca.cnf <<'CNF'
[ca]
default_ca = teste
[teste]
dir = .
database = db/index.txt
new_certs_dir = db
serial = db/serial
default_md = sha256
policy = livre
unique_subject = no
copy_extensions = none
[livre]
commonName = supplied
[autoridade]
basicConstraints = critical, CA:TRUE
keyUsage = critical, keyCertSign, cRLSign, digitalSignature
subjectKeyIdentifier = hash
[titular]
basicConstraints = CA:FALSE
keyUsage = digitalSignature, nonRepudiation, keyEncipherment
extendedKeyUsage = clientAuth, emailProtection
[ext]
basicConstraints = CA:FALSE
keyUsage = digitalSignature, keyEncipherment
extendedKeyUsage = clientAuth
subjectAltName = otherName:2.16.76.1.3.3;UTF8:11222333000181
[servidor]
basicConstraints = CA:FALSE
keyUsage = digitalSignature, keyEncipherment
extendedKeyUsage = serverAuth
subjectAltName = IP:127.0.0.1, DNS:localhost
[outronome]
basicConstraints = CA:FALSE
keyUsage = digitalSignature, keyEncipherment
extendedKeyUsage = serverAuth
subjectAltName = DNS:outro.exemplo.invalid
CNF
q() { "$@" >/dev/null 2>&1; }
# Certificates valid since 2020: the documents of the tests are dated in the past, and a signature is checked
# as it stood when its document was issued. They end as they would when made today.
desde=20200101000000Z
ate() { date -u -d "+$1 days" +%Y%m%d%H%M%SZ; }
q openssl req -new -newkey rsa:2048 -nodes -keyout ca.key -out ca.csr \
  -subj "/C=BR/O=ICP-Brasil/CN=AC TESTE ORTAGA RFB v5"
q openssl ca -config ca.cnf -batch -notext -selfsign -preserveDN -keyfile ca.key -in ca.csr -out ca.pem \
  -extfile ca.cnf -extensions autoridade -startdate "$desde" -enddate "$(ate 3650)"
emitir() { # name subject extension [start end]
  q openssl req -newkey rsa:2048 -nodes -keyout "$1.key" -out "$1.csr" -subj "$2"
  if [ $# -ge 5 ]; then
    q openssl ca -config ca.cnf -batch -notext -cert ca.pem -keyfile ca.key -in "$1.csr" -out "$1.pem" \
      -extfile ca.cnf -extensions "$3" -startdate "$4" -enddate "$5"
  else
    q openssl ca -config ca.cnf -batch -notext -cert ca.pem -keyfile ca.key -in "$1.csr" -out "$1.pem" \
      -extfile ca.cnf -extensions "$3" -startdate "$desde" -enddate "$(ate 730)"
  fi
}
emitir titular "/C=BR/O=ICP-Brasil/OU=Certificado PJ A1/CN=MERCEARIA TESTE LTDA:11222333000181" titular
emitir expirado "/C=BR/O=ICP-Brasil/CN=MERCEARIA TESTE LTDA:11222333000181" titular 20200101000000Z 20210101000000Z
emitir ext "/C=BR/O=ICP-Brasil/CN=LOJA EXTENSAO" ext
emitir outraempresa "/C=BR/O=ICP-Brasil/OU=Certificado PJ A1/CN=OUTRA EMPRESA LTDA:99888777000100" titular
emitir servidor "/C=BR/O=Teste/CN=127.0.0.1" servidor
emitir outronome "/C=BR/O=Teste/CN=outro.exemplo.invalid" outronome
for n in titular expirado ext outraempresa; do
  q openssl pkcs12 -export -inkey "$n.key" -in "$n.pem" -certfile ca.pem -passout pass:$pw -out "$n.pfx"
done
# The holder's very name and CNPJ, signed by itself: what anybody can make.
q openssl req -new -newkey rsa:2048 -nodes -keyout autoassinado.key -out autoassinado.csr \
  -subj "/C=BR/O=ICP-Brasil/OU=Certificado PJ A1/CN=MERCEARIA TESTE LTDA:11222333000181"
q openssl ca -config ca.cnf -batch -notext -selfsign -preserveDN -keyfile autoassinado.key -in autoassinado.csr \
  -out autoassinado.pem -extfile ca.cnf -extensions titular -startdate "$desde" -enddate "$(ate 730)"
q openssl pkcs12 -export -inkey autoassinado.key -in autoassinado.pem -passout pass:$pw -out autoassinado.pfx
q openssl req -x509 -newkey rsa:2048 -nodes -keyout intruso.key -out intruso.pem -days 30 \
  -subj "/C=BR/O=Outro/CN=127.0.0.1" -addext "subjectAltName=IP:127.0.0.1"
# The authority alone, in DER, in a folder: the form of the ICP-Brasil bundle.
mkdir -p autoridades
q openssl x509 -in ca.pem -outform DER -out autoridades/ca.der
touch pronto-v4
