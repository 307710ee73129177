// A stand-in SAT maker library for the tests: exports the SAT function set in the C convention, answers
// with what the test programmed ("$S" becomes the session received, "$C" the session asked for) and
// records every call. An answer programmed as "ConsultarNumeroSessao=enviada" is the one given for a session
// a sale was sent under (the device issued it, whatever answer the sale itself got back).
#include <cstring>
#include <map>
#include <set>
#include <string>

namespace {
std::map<std::string, std::string> g_respostas;
std::string g_registro;
std::string g_ultima;
std::set<int> g_enviadas;

const char* responder(const char* funcao, int sessao, const std::string& args, int consultada = -1,
                      const char* chave = nullptr) {
    g_registro += std::string(funcao) + "(" + std::to_string(sessao) + args + ")\n";
    const std::string k = chave ? chave : funcao;
    std::string r = g_respostas.count(k) ? g_respostas[k] : std::to_string(sessao) + "|99999|sem resposta";
    for (std::string::size_type p; (p = r.find("$S")) != std::string::npos;)
        r.replace(p, 2, std::to_string(sessao));
    for (std::string::size_type p; (p = r.find("$C")) != std::string::npos;)
        r.replace(p, 2, std::to_string(consultada));
    g_ultima = r;
    return g_ultima.c_str();
}
std::string t(const char* s) {
    return std::string(",") + (s ? s : "<null>");
}
std::string n(int v) {
    return "," + std::to_string(v);
}
} // namespace

#define EXPORTA extern "C" __attribute__((visibility("default")))

EXPORTA void FakeSat_Programar(const char* funcao, const char* resposta) {
    g_respostas[funcao] = resposta;
}
EXPORTA void FakeSat_Limpar() {
    g_respostas.clear();
    g_registro.clear();
    g_enviadas.clear();
}
EXPORTA const char* FakeSat_Registro() {
    return g_registro.c_str();
}

EXPORTA const char* AssociarAssinatura(int s, const char* c, const char* cnpj, const char* a) {
    return responder("AssociarAssinatura", s, t(c) + t(cnpj) + t(a));
}
EXPORTA const char* AtivarSAT(int s, int sub, const char* c, const char* cnpj, int uf) {
    return responder("AtivarSAT", s, n(sub) + t(c) + t(cnpj) + n(uf));
}
EXPORTA const char* AtualizarSoftwareSAT(int s, const char* c) {
    return responder("AtualizarSoftwareSAT", s, t(c));
}
EXPORTA const char* BloquearSAT(int s, const char* c) {
    return responder("BloquearSAT", s, t(c));
}
EXPORTA const char* CancelarUltimaVenda(int s, const char* c, const char* chave, const char* d) {
    return responder("CancelarUltimaVenda", s, t(c) + t(chave) + t(d));
}
EXPORTA const char* ComunicarCertificadoICPBRASIL(int s, const char* c, const char* cert) {
    return responder("ComunicarCertificadoICPBRASIL", s, t(c) + t(cert));
}
EXPORTA const char* ConfigurarInterfaceDeRede(int s, const char* c, const char* d) {
    return responder("ConfigurarInterfaceDeRede", s, t(c) + t(d));
}
EXPORTA const char* ConsultarNumeroSessao(int s, const char* c, int cs) {
    const bool enviada = g_enviadas.count(cs) && g_respostas.count("ConsultarNumeroSessao=enviada");
    return responder("ConsultarNumeroSessao", s, t(c) + n(cs), cs,
                     enviada ? "ConsultarNumeroSessao=enviada" : nullptr);
}
EXPORTA const char* ConsultarSAT(int s) {
    return responder("ConsultarSAT", s, "");
}
EXPORTA const char* ConsultarStatusOperacional(int s, const char* c) {
    return responder("ConsultarStatusOperacional", s, t(c));
}
EXPORTA const char* DesbloquearSAT(int s, const char* c) {
    return responder("DesbloquearSAT", s, t(c));
}
EXPORTA const char* EnviarDadosVenda(int s, const char* c, const char* d) {
    g_enviadas.insert(s);
    return responder("EnviarDadosVenda", s, t(c) + t(d));
}
EXPORTA const char* ExtrairLogs(int s, const char* c) {
    return responder("ExtrairLogs", s, t(c));
}
#ifndef SEM_TESTE_FIM_A_FIM
EXPORTA const char* TesteFimAFim(int s, const char* c, const char* d) {
    return responder("TesteFimAFim", s, t(c) + t(d));
}
#endif
EXPORTA const char* TrocarCodigoDeAtivacao(int s, const char* c, int op, const char* novo, const char* conf) {
    return responder("TrocarCodigoDeAtivacao", s, t(c) + n(op) + t(novo) + t(conf));
}
#ifndef SEM_ULTIMA_SESSAO
EXPORTA const char* ConsultarUltimaSessaoFiscal(int s, const char* c) {
    return responder("ConsultarUltimaSessaoFiscal", s, t(c));
}
#endif
