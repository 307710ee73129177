/*
 * Reads a company's mail settings from VENDAS_PARAMETROS into a TEmail and turns them into an SMTP
 * account. GetEmail has to fill the record first, as contaSmtp works from its fields alone and
 * does not touch the database.
 */
#include "EmailEmpresa.h"

#include "Segredos.h"

void TEmail::GetEmail(TEmail& email, const ortaga::Conexao& conexao, int empresa) {
    using namespace ortaga;
    Consulta c(conexao);
    // The account's columns only: the row has some 150 others, and each read of them all costs the engine
    // some hundred KB at the start.
    const QString colunas = QStringLiteral(
        "EMAILSSL, EMAILTLS, EMAILUSER, EMAILSENHA, EMAILHOST, EMAILPORTA FROM VENDAS_PARAMETROS");
    if (empresa > 0) {
        c.preparar(QStringLiteral("SELECT ") + colunas + QStringLiteral(" WHERE EMPRESA = :EMPRESA"));
        c.bind(QStringLiteral(":EMPRESA"), empresa);
    } else {
        c.preparar(QStringLiteral("SELECT FIRST 1 ") + colunas + QStringLiteral(" ORDER BY EMPRESA"));
    }
    c.executar();
    // Without a row the record stays as the caller passed it.
    if (!c.proximo())
        return;
    // The flags are only ever switched on here, so pass a fresh TEmail.
    if (c.texto(QStringLiteral("EMAILSSL")) == QLatin1String("S"))
        email.SSL = true;
    if (c.texto(QStringLiteral("EMAILTLS")) == QLatin1String("S"))
        email.TLS = true;
    email.usuario = c.texto(QStringLiteral("EMAILUSER"));
    email.Senha = decifrarSegredo(c.texto(QStringLiteral("EMAILSENHA")), FormaAntiga::Embaralhada);
    email.servidor = c.texto(QStringLiteral("EMAILHOST"));
    email.porta = c.texto(QStringLiteral("EMAILPORTA"));
}

ortaga::ContaEmail TEmail::contaSmtp(const QString& arquivoCA) const {
    ortaga::ContaEmail c;
    c.host = servidor.trimmed();
    // An empty or non-numeric port becomes 0.
    c.porta = porta.trimmed().toInt();
    c.usuario = usuario.trimmed().toLower();
    c.remetente = c.usuario;
    c.senha = Senha;
    // SSL wins when both flags are set. With both off, a password still selects STARTTLS, so
    // "NENHUMA" is left for accounts without one.
    c.arquivoCA = arquivoCA;
    if (SSL)
        c.seguranca = QStringLiteral("SSL");
    else if (TLS || !c.senha.isEmpty())
        c.seguranca = QStringLiteral("STARTTLS");
    else
        c.seguranca = QStringLiteral("NENHUMA");
    return c;
}
