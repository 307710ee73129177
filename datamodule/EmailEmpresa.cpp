#include "EmailEmpresa.h"

#include "Segredos.h"

void TEmail::GetEmail(TEmail& email, const ortaga::Conexao& conexao, int empresa) {
    using namespace ortaga;
    Consulta c(conexao);
    if (empresa > 0) {
        c.preparar(QStringLiteral("SELECT * FROM VENDAS_PARAMETROS WHERE EMPRESA = :EMPRESA"));
        c.bind(QStringLiteral(":EMPRESA"), empresa);
    } else {
        c.preparar(QStringLiteral("SELECT FIRST 1 * FROM VENDAS_PARAMETROS ORDER BY EMPRESA"));
    }
    c.executar();
    if (!c.proximo())
        return;
    if (c.texto(QStringLiteral("EMAILSSL")) == QLatin1String("S"))
        email.SSL = true;
    if (c.texto(QStringLiteral("EMAILTLS")) == QLatin1String("S"))
        email.TLS = true;
    email.usuario = c.texto(QStringLiteral("EMAILUSER"));
    email.Senha = decifrarSegredo(c.texto(QStringLiteral("EMAILSENHA")), FormaAntiga::Embaralhada);
    email.servidor = c.texto(QStringLiteral("EMAILHOST"));
    email.porta = c.texto(QStringLiteral("EMAILPORTA"));
}
