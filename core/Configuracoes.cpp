#include "Configuracoes.h"

#include "ArquivoIni.h"
#include "Crypt.h"
#include "Erro.h"
#include "GravaLog.h"
#include "Programa.h"
#include "Segredos.h"

#include <QDir>
#include <QProcess>

namespace ortaga {

namespace {

QString texto(const ArquivoIni& ini, const char* secao, const char* chave, const QString& padrao = {}) {
    return ini.ler(QString::fromLatin1(secao), QString::fromLatin1(chave), padrao);
}

int inteiro(const ArquivoIni& ini, const char* secao, const char* chave, int padrao) {
    const QString t = texto(ini, secao, chave);
    return t.isNull() ? padrao : t.trimmed().toInt();
}

ContaEmail lerConta(const ArquivoIni& ini, const char* secao) {
    ContaEmail c;
    // Older files named the server "Servidor" and the security "Protocolo" ("smtps" or a plain "smtp").
    c.host = texto(ini, secao, "Host", texto(ini, secao, "Servidor")).trimmed();
    c.porta = inteiro(ini, secao, "Porta", c.porta);
    c.usuario = texto(ini, secao, "Usuario").trimmed();
    const QString protocolo = texto(ini, secao, "Protocolo").trimmed().toLower();
    const QString seguranca = protocolo == QLatin1String("smtp") ? QStringLiteral("NENHUMA") : c.seguranca;
    c.seguranca = texto(ini, secao, "Seguranca", seguranca).trimmed().toUpper();
    c.arquivoCA = texto(ini, secao, "ArquivoCA");
    c.remetente = texto(ini, secao, "Remetente").trimmed();
    try {
        c.senha = decifrarSegredo(texto(ini, secao, "Senha"), FormaAntiga::Embaralhada);
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Senha de e-mail [%1] não lida: %2").arg(QLatin1String(secao), e.mensagem()));
        c.senha.clear();
    }
    return c;
}

void gravarConta(ArquivoIni& ini, const QString& secao, const ContaEmail& c) {
    ini.remover(secao, QStringLiteral("Servidor"));
    ini.remover(secao, QStringLiteral("Protocolo"));
    ini.escrever(secao, QStringLiteral("Host"), c.host);
    ini.escrever(secao, QStringLiteral("Porta"), QString::number(c.porta));
    ini.escrever(secao, QStringLiteral("Usuario"), c.usuario);
    ini.escrever(secao, QStringLiteral("Senha"), cifrarSegredo(c.senha));
    ini.escrever(secao, QStringLiteral("Seguranca"), c.seguranca);
    ini.escrever(secao, QStringLiteral("ArquivoCA"), c.arquivoCA);
    ini.escrever(secao, QStringLiteral("Remetente"), c.remetente);
}

} // namespace

QString Configuracoes::arquivo() {
    return QDir(pastaPrograma()).filePath(QString::fromLatin1(NomeArquivo));
}

Configuracoes Configuracoes::ler() {
    Configuracoes c;
    const ArquivoIni ini = ArquivoIni::convertido(arquivo());
    c.hostVerificacao = texto(ini, "Rede", "HostVerificacao", c.hostVerificacao).trimmed();
    // Older versions wrote their default with every save: it counts as not chosen.
    if (c.hostVerificacao == QLatin1String(HostVerificacaoGeral))
        c.hostVerificacao.clear();
    c.urlCnpj = texto(ini, "CNPJ", "Url", c.urlCnpj).trimmed();
    c.arquivoCACnpj = texto(ini, "CNPJ", "ArquivoCA");
    c.email = lerConta(ini, "Email");
    c.suporte = lerConta(ini, "SuporteEmail");
    c.destinatarioSuporte = texto(ini, "SuporteEmail", "Destinatario").trimmed();
    c.atrasoBaseMs = std::max(0, inteiro(ini, "Login", "AtrasoBaseMs", c.atrasoBaseMs));
    c.urlIbge = texto(ini, "IBGE", "Url", c.urlIbge).trimmed();
    return c;
}

void Configuracoes::gravar() const {
    ArquivoIni ini = ArquivoIni::convertido(arquivo());
    ini.escrever(QStringLiteral("Rede"), QStringLiteral("HostVerificacao"), hostVerificacao);
    ini.escrever(QStringLiteral("CNPJ"), QStringLiteral("Url"), urlCnpj);
    ini.escrever(QStringLiteral("CNPJ"), QStringLiteral("ArquivoCA"), arquivoCACnpj);
    gravarConta(ini, QStringLiteral("Email"), email);
    gravarConta(ini, QStringLiteral("SuporteEmail"), suporte);
    ini.escrever(QStringLiteral("SuporteEmail"), QStringLiteral("Destinatario"), destinatarioSuporte);
    ini.escrever(QStringLiteral("Login"), QStringLiteral("AtrasoBaseMs"), QString::number(atrasoBaseMs));
    ini.escrever(QStringLiteral("IBGE"), QStringLiteral("Url"), urlIbge);
    if (!ini.gravar())
        throw Erro(QStringLiteral("Não foi possível gravar as configurações em %1")
                       .arg(QDir::toNativeSeparators(arquivo())));
}

QString Configuracoes::link(const QString& nome) {
    return ArquivoIni::convertido(arquivo()).ler(QStringLiteral("Links"), nome);
}

Configuracoes::ProgramaExterno Configuracoes::suporteRemoto() {
    const ArquivoIni ini = ArquivoIni::convertido(arquivo());
    ProgramaExterno p;
    p.programa = texto(ini, "SuporteRemoto", "Programa").trimmed();
    if (!p.programa.isEmpty() && QDir::isRelativePath(p.programa))
        p.programa = QDir(pastaPrograma()).filePath(p.programa);
    p.argumentos = QProcess::splitCommand(texto(ini, "SuporteRemoto", "Argumentos"));
    return p;
}

QString Configuracoes::moduloPKCS11() {
    return texto(ArquivoIni::convertido(arquivo()), "Certificado", "ModuloPKCS11").trimmed();
}

void Configuracoes::gravarModuloPKCS11(const QString& modulo) {
    ArquivoIni ini = ArquivoIni::convertido(arquivo());
    ini.escrever(QStringLiteral("Certificado"), QStringLiteral("ModuloPKCS11"), modulo.trimmed());
    if (!ini.gravar())
        throw Erro(QStringLiteral("Não foi possível gravar as configurações em %1")
                       .arg(QDir::toNativeSeparators(arquivo())));
}

void Configuracoes::aplicarChaveCrypt() {
    const ArquivoIni ini = ArquivoIni::convertido(arquivo());
    const QString alfabeto = texto(ini, "Seguranca", "ChaveCrypt");
    if (alfabeto.isEmpty())
        return;
    bool ok = false;
    const int byte = texto(ini, "Seguranca", "ByteCrypt").toInt(&ok, 0);
    definirChaveCrypt({alfabeto, ok ? byte : chaveCrypt().byteInicial});
}

} // namespace ortaga
