# Local HTTPS stand-in for the CNPJ lookup service (tests only): python3 servidor_cnpj.py cert.pem key.pem
import http.server
import json
import ssl
import sys

RESPOSTAS = {
    "/v1/cnpj/11222333000181": (200, json.dumps({
        "nome": "EMPRESA TESTE LTDA", "fantasia": "", "logradouro": "RUA DAS ACACIAS", "numero": "100",
        "bairro": "CENTRO", "municipio": "CURITIBA", "uf": "PR", "cep": "80.010-000",
        "email": "contato@teste.com.br", "complemento": "SALA 2"}, ensure_ascii=False)),
    "/v1/cnpj/00000000000191": (200, '{"status":"ERROR","message":"CNPJ rejeitado"}'),
    "/v1/cnpj/11444777000161": (500, '{"nome":"SERVIDOR COM ERRO","uf":"SP"}'),
    # A gateway's error page: 380 KB of HTML with control bytes and a forged log line.
    "/v1/cnpj/22333444000181": (502, "<html>\x1b[2J<h1>502 Bad Gateway</h1>\r\n01/01/2026 - forjada\x00\x07"
                                     + "x" * 380000 + "</html>"),
    # Far beyond a company record.
    "/v1/cnpj/33444555000181": (200, '{"nome":"' + "A" * (2 * 1024 * 1024) + '"}'),
}


class Tratador(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        status, corpo = RESPOSTAS.get(self.path, (404, "nao encontrado: " + self.path))
        dados = corpo.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", "application/json; charset=utf-8")
        self.send_header("Content-Length", str(len(dados)))
        self.end_headers()
        self.wfile.write(dados)

    def log_message(self, *args):
        pass


servidor = http.server.HTTPServer(("127.0.0.1", 0), Tratador)
contexto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
contexto.load_cert_chain(sys.argv[1], sys.argv[2])
servidor.socket = contexto.wrap_socket(servidor.socket, server_side=True)
print(servidor.server_address[1], flush=True)
servidor.serve_forever()
