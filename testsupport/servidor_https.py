#!/usr/bin/env python3
"""Local HTTPS server for the transport tests: listens on 127.0.0.1 (port printed on stdout), requires a client
certificate signed by the test authority and answers by path:
  /eco       200, a SOAP answer telling the SOAP action, content type and client certificate it received,
             and the number of the connection it came on (1 for the server's first)
  /erro500   500 with a body
  /silencio  waits before answering (longer than the tests' time-outs)
  /vazio     200 with an empty body
  /pfx       200, the bytes of titular.pfx from the certificate folder
  /respostas/<name>  200, the file <name> of the answers folder (404 when there is none); the request body
             is kept as <name> and as <name>.<n> (n-th request of that name) in the requests folder (n counted
             from the files there, so emptying the folder starts the turns again).
             Without a file <name>, the files <name>.1, <name>.2, ... answer the requests in turn (the last
             one repeats). In an answer, {{chNFe}} and {{digVal}} become the access key and the digest of the
             first document in the request ({{chNFe2}}, {{digVal2}} of the second); a request that holds only
             a key, or none (a receipt), takes the key asked for, or those of the last batch, and the digests
             remembered for them.
             An answer file starting with "<!--cair-->" closes the connection without answering, after
             having remembered the request: a SEFAZ that authorised and whose answer was lost.
Usage: servidor_https.py <cert.pem> <key.pem> <client-ca.pem> [opcional] [respostas=<dir>] [pedidos=<dir>]
("opcional": a client certificate is not required)"""
import base64
import gzip
import os
import re
import http.server
import ssl
import sys
import threading
import time


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    # Headers and body go out as separate writes: without this a kept-alive client waits on delayed ACKs.
    disable_nagle_algorithm = True

    def log_message(self, *args):
        pass

    def setup(self):
        super().setup()
        global CONEXOES
        with TRAVA:
            CONEXOES += 1
            self.conexao = CONEXOES

    def _answer(self, status, body, ctype="application/soap+xml; charset=utf-8"):
        data = body.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def do_GET(self):
        self.do_POST()

    def do_POST(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        if self.path == "/eco":
            cert = self.connection.getpeercert() or {}
            cn = ""
            for rdn in cert.get("subject", ()):
                for key, value in rdn:
                    if key == "commonName":
                        cn = value
            answer = ("<soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
                      "<eco><metodo>{}</metodo><acao>{}</acao><tipo>{}</tipo><cliente>{}</cliente><corpo>{}</corpo><conexao>{}</conexao></eco>"
                      "</soap12:Body></soap12:Envelope>").format(
                self.command, self.headers.get("SOAPAction", ""), self.headers.get("Content-Type", ""), cn,
                base64.b64encode(body).decode(), self.conexao)
            self._answer(200, answer)
        elif self.path == "/erro500":
            self._answer(500, "<erro>falha interna do servidor</erro>")
        elif self.path == "/silencio":
            time.sleep(4)
            self._answer(200, "<tarde/>")
        elif self.path.startswith("/respostas/") and PASTAS.get("respostas"):
            nome = os.path.basename(self.path[len("/respostas/"):])
            with TRAVA:
                CONTAGEM[nome] = CONTAGEM.get(nome, 0) + 1
                vez = CONTAGEM[nome]
                if PASTAS.get("pedidos"):
                    # A test that empties the requests folder starts the turns again.
                    turno = re.compile(re.escape(nome) + r"\.\d+")
                    vez = 1 + sum(1 for f in os.listdir(PASTAS["pedidos"]) if turno.fullmatch(f))
                    for destino in (nome, "{}.{}".format(nome, vez)):
                        with open(os.path.join(PASTAS["pedidos"], destino), "wb") as f:
                            f.write(body)
            arquivo = resposta(nome, vez)
            if arquivo:
                with open(arquivo, encoding="utf-8") as f:
                    texto = f.read()
                texto = preencher(texto, body.decode("utf-8", "replace"))
                if texto.startswith("<!--cair-->"):
                    self.close_connection = True
                    self.connection.shutdown(2)
                    return
                self._answer(200, texto)
            else:
                self._answer(404, "<naoexiste/>")
        elif self.path == "/vazio":
            self._answer(200, "")
        elif self.path == "/pfx":
            with open(os.path.join(os.path.dirname(sys.argv[1]), "titular.pfx"), "rb") as f:
                data = f.read()
            self.send_response(200)
            self.send_header("Content-Type", "application/x-pkcs12")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)
        else:
            self._answer(404, "<naoexiste/>")


PASTAS = {}
CONEXOES = 0
CONTAGEM = {}
DIGESTS = {}
ULTIMO_LOTE = []
TRAVA = threading.Lock()


def resposta(nome, vez):
    """The answer file of the vez-th request of nome, or None."""
    if not nome:
        return None
    unico = os.path.join(PASTAS["respostas"], nome)
    if os.path.isfile(unico):
        return unico
    ultimo = None
    n = 1
    while os.path.isfile(os.path.join(PASTAS["respostas"], "{}.{}".format(nome, n))):
        ultimo = os.path.join(PASTAS["respostas"], "{}.{}".format(nome, n))
        if n == vez:
            break
        n += 1
    return ultimo


def preencher(texto, pedido):
    """Fills {{chNFe}}/{{digVal}} (first document) and {{chNFe2}}/{{digVal2}} (second) from the request;
    a request without documents takes the keys it asks for, or those of the last batch sent."""
    zip_ = re.search(r"<(?:nfeDadosMsgZip|cteDadosMsg|mdfeDadosMsg)[^>]*>([^<]+)<", pedido)
    if zip_:
        pedido = gzip.decompress(base64.b64decode(zip_.group(1))).decode("utf-8", "replace")
    chaves = re.findall(r'Id="(?:NFe|CTe|MDFe)(\d{44})"', pedido)
    digests = re.findall(r"<DigestValue>([^<]*)</DigestValue>", pedido)
    with TRAVA:
        if chaves:
            for chave, digest in zip(chaves, digests):
                DIGESTS[chave] = digest
            ULTIMO_LOTE[:] = chaves
        else:
            chaves = re.findall(r"<ch(?:NFe|CTe|MDFe)>(\d{44})</ch(?:NFe|CTe|MDFe)>", pedido) or list(ULTIMO_LOTE)
        digests = [DIGESTS.get(chave, "") for chave in chaves]
    for n, (chave, digest) in enumerate(zip(chaves, digests)):
        sufixo = "" if n == 0 else str(n + 1)
        texto = texto.replace("{{chNFe%s}}" % sufixo, chave).replace("{{digVal%s}}" % sufixo, digest)
    return texto


def main():
    cert, key, ca = sys.argv[1:4]
    for arg in sys.argv[4:]:
        if "=" in arg:
            nome, valor = arg.split("=", 1)
            PASTAS[nome] = valor
    ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    ctx.minimum_version = ssl.TLSVersion.TLSv1_2
    ctx.load_cert_chain(cert, key)
    ctx.verify_mode = ssl.CERT_OPTIONAL if "opcional" in sys.argv[4:] else ssl.CERT_REQUIRED
    ctx.load_verify_locations(ca)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.socket = ctx.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    sys.stdin.read()  # ends when the test closes our input


if __name__ == "__main__":
    main()
