#include "Configuracoes.h"

#include "Crypt.h"
#include "Erro.h"
#include "GravaLog.h"
#include "Programa.h"
#include "Segredos.h"

#include <QDir>
#include <QSettings>

namespace ortaga {

namespace {

ContaEmail lerConta(QSettings& ini, const QString& secao) {
    ini.beginGroup(secao);
    ContaEmail c;
    // Older files named the server "Servidor" and the security "Protocolo" ("smtps" or a plain "smtp").
    c.host = ini.value(QStringLiteral("Host"), ini.value(QStringLiteral("Servidor"))).toString().trimmed();
    c.porta = ini.value(QStringLiteral("Porta"), c.porta).toInt();
    c.usuario = ini.value(QStringLiteral("Usuario")).toString().trimmed();
    const QString protocolo = ini.value(QStringLiteral("Protocolo")).toString().trimmed().toLower();
    const QString seguranca = protocolo == QLatin1String("smtp") ? QStringLiteral("NENHUMA") : c.seguranca;
    c.seguranca = ini.value(QStringLiteral("Seguranca"), seguranca).toString().trimmed().toUpper();
    c.arquivoCA = ini.value(QStringLiteral("ArquivoCA")).toString();
    c.remetente = ini.value(QStringLiteral("Remetente")).toString().trimmed();
    try {
        c.senha = decifrarSegredo(ini.value(QStringLiteral("Senha")).toString(), FormaAntiga::Embaralhada);
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Senha de e-mail [%1] não lida: %2").arg(secao, e.mensagem()));
        c.senha.clear();
    }
    ini.endGroup();
    return c;
}

void gravarConta(QSettings& ini, const QString& secao, const ContaEmail& c) {
    ini.beginGroup(secao);
    ini.remove(QStringLiteral("Servidor"));
    ini.remove(QStringLiteral("Protocolo"));
    ini.setValue(QStringLiteral("Host"), c.host);
    ini.setValue(QStringLiteral("Porta"), c.porta);
    ini.setValue(QStringLiteral("Usuario"), c.usuario);
    ini.setValue(QStringLiteral("Senha"), cifrarSegredo(c.senha));
    ini.setValue(QStringLiteral("Seguranca"), c.seguranca);
    ini.setValue(QStringLiteral("ArquivoCA"), c.arquivoCA);
    ini.setValue(QStringLiteral("Remetente"), c.remetente);
    ini.endGroup();
}

} // namespace

QString Configuracoes::arquivo() {
    return QDir(pastaPrograma()).filePath(QString::fromLatin1(NomeArquivo));
}

Configuracoes Configuracoes::ler() {
    Configuracoes c;
    QSettings ini(arquivo(), QSettings::IniFormat);
    c.hostVerificacao =
        ini.value(QStringLiteral("Rede/HostVerificacao"), c.hostVerificacao).toString().trimmed();
    c.urlCnpj = ini.value(QStringLiteral("CNPJ/Url"), c.urlCnpj).toString().trimmed();
    c.arquivoCACnpj = ini.value(QStringLiteral("CNPJ/ArquivoCA")).toString();
    c.email = lerConta(ini, QStringLiteral("Email"));
    c.suporte = lerConta(ini, QStringLiteral("SuporteEmail"));
    c.destinatarioSuporte = ini.value(QStringLiteral("SuporteEmail/Destinatario")).toString().trimmed();
    c.atrasoBaseMs = std::max(0, ini.value(QStringLiteral("Login/AtrasoBaseMs"), c.atrasoBaseMs).toInt());
    c.urlIbge = ini.value(QStringLiteral("IBGE/Url"), c.urlIbge).toString().trimmed();
    return c;
}

void Configuracoes::gravar() const {
    QSettings ini(arquivo(), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Rede/HostVerificacao"), hostVerificacao);
    ini.setValue(QStringLiteral("CNPJ/Url"), urlCnpj);
    ini.setValue(QStringLiteral("CNPJ/ArquivoCA"), arquivoCACnpj);
    gravarConta(ini, QStringLiteral("Email"), email);
    gravarConta(ini, QStringLiteral("SuporteEmail"), suporte);
    ini.setValue(QStringLiteral("SuporteEmail/Destinatario"), destinatarioSuporte);
    ini.setValue(QStringLiteral("Login/AtrasoBaseMs"), atrasoBaseMs);
    ini.setValue(QStringLiteral("IBGE/Url"), urlIbge);
    ini.sync();
    if (ini.status() != QSettings::NoError)
        throw Erro(QStringLiteral("Não foi possível gravar as configurações em %1")
                       .arg(QDir::toNativeSeparators(arquivo())));
}

QString Configuracoes::link(const QString& nome) {
    QSettings ini(arquivo(), QSettings::IniFormat);
    return ini.value(QStringLiteral("Links/") + nome).toString();
}

void Configuracoes::aplicarChaveCrypt() {
    QSettings ini(arquivo(), QSettings::IniFormat);
    const QString alfabeto = ini.value(QStringLiteral("Seguranca/ChaveCrypt")).toString();
    if (alfabeto.isEmpty())
        return;
    bool ok = false;
    const int byte = ini.value(QStringLiteral("Seguranca/ByteCrypt")).toString().toInt(&ok, 0);
    definirChaveCrypt({alfabeto, ok ? byte : chaveCrypt().byteInicial});
}

} // namespace ortaga
