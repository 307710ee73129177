# Local HTTPS stand-in for the CEP and CNPJ lookup services (tests only):
#   python3 servidor_consultas.py cert.pem key.pem <access key of the CEP service>
import http.server
import json
import ssl
import sys
import urllib.parse

CHAVE = sys.argv[3]

RESPOSTAS = {
    # no IBGE code: the city is found by name and state
    "01001000": {"resultado": "1", "resultado_txt": "sucesso - cep completo", "uf": "SP", "cidade": "São Paulo",
                 "bairro": "Sé", "tipo_logradouro": "Praça", "logradouro": "da Sé"},
    "80010000": {"resultado": 1, "resultado_txt": "sucesso - cep completo", "uf": "pr", "cidade": "Curitiba",
                 "bairro": "Centro", "tipo_logradouro": "Rua", "logradouro": "XV de Novembro",
                 "complemento": "até 500", "ibge": "4106902"},
    "69999999": {"resultado": "2", "resultado_txt": "sucesso - cep único", "uf": "AM", "cidade": "Cidade Nova",
                 "bairro": "", "tipo_logradouro": "", "logradouro": ""},
    "99999999": {"resultado": "0", "resultado_txt": "erro - cep não encontrado"},
}

EMPRESAS = {
    "11222333000181": {"nome": "Padaria Pão Quente Ltda", "fantasia": "", "logradouro": "Rua das Acácias",
                       "numero": "100", "bairro": "Centro", "municipio": "Londrina", "uf": "PR",
                       "cep": "86.010-000", "email": "contato@paoquente.com.br", "complemento": "Sala 2"},
}


class Tratador(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        url = urllib.parse.urlparse(self.path)
        if url.path.startswith("/v1/cnpj/"):
            empresa = EMPRESAS.get(url.path[len("/v1/cnpj/"):])
            self.responder(200 if empresa else 404,
                           json.dumps(empresa, ensure_ascii=False) if empresa else '{"status":"ERROR"}')
            return
        q = urllib.parse.parse_qs(url.query)
        cep = q.get("cep", [""])[0]
        if q.get("chave", [""])[0] != CHAVE or q.get("formato", [""])[0] != "json":
            status, corpo = 403, "acesso negado"
        elif cep in RESPOSTAS:
            status, corpo = 200, json.dumps(RESPOSTAS[cep], ensure_ascii=False)
        else:
            status, corpo = 404, "nao encontrado"
        self.responder(status, corpo)

    def responder(self, status, corpo):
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
