#include "CidadesIBGE.h"

#include "Configuracoes.h"
#include "GravaLog.h"
#include "Mensagens.h"
#include "MunicipiosIbge.h"

#include <QRegularExpression>

namespace ortaga {

QList<CidadeIBGE> buscarCidadesIBGE(const QString& uf) {
    const QString modelo = Configuracoes::ler().urlIbge;
    if (!uf.contains(QRegularExpression(QStringLiteral("^[A-Za-z]{2}$"))))
        throw Erro(QStringLiteral("UF inválida: %1").arg(uf));
    QList<http::MunicipioIbge> lista;
    try {
        lista = http::baixarMunicipiosIbge(*http::clientePadrao(), modelo.arg(uf.toUpper()));
    } catch (const Erro& e) {
        throw Erro(QStringLiteral("Erro ao consultar as cidades de %1: %2").arg(uf, e.mensagem()));
    }
    QList<CidadeIBGE> cidades;
    for (const http::MunicipioIbge& m : std::as_const(lista))
        cidades << CidadeIBGE{m.codigo, m.nome, m.codigoUf(), uf.toUpper()};
    return cidades;
}

void OrtaIBGE1BuscaEfetuada(Conexao& conexao, const QString& uf, const QList<CidadeIBGE>& cidades) {
    for (const CidadeIBGE& c : cidades) {
        try {
            Consulta busca(conexao, QStringLiteral("SELECT 1 FROM CIDADE WHERE CODIGO = :CODIGO"));
            busca.bind(QStringLiteral(":CODIGO"), c.codigo).executar();
            if (busca.proximo())
                continue;
            conexao.executar(
                QStringLiteral("INSERT INTO CIDADE (CODIGO, DESCRICAO, CODUF, UF) VALUES (:C, :D, :CU, :U)"),
                {{QStringLiteral(":C"), c.codigo},
                 {QStringLiteral(":D"), c.nome.left(35)},
                 {QStringLiteral(":CU"), c.codUF},
                 {QStringLiteral(":U"), c.uf}});
            conexao.commit();
        } catch (const Erro& e) {
            GravaLog(QStringLiteral("Erro -139:  Erro ao consultar UF ") + uf + QStringLiteral("  ") +
                     e.mensagem());
            Mensagens::erro(QStringLiteral("Erro ao consultar UF ") + uf);
            return;
        }
    }
}

void AtualizaCidades(Conexao& conexao) {
    QStringList ufs;
    {
        Consulta c(conexao, QStringLiteral("SELECT UF FROM CIDADE GROUP BY UF"));
        c.executar();
        while (c.proximo())
            ufs << c.texto(QStringLiteral("UF"));
    }
    for (const QString& uf : ufs) {
        if (uf == QLatin1String("DF") || uf.isEmpty())
            continue;
        OrtaIBGE1BuscaEfetuada(conexao, uf, buscarCidadesIBGE(uf));
    }
}

int BuscaCodigoIbge(const Conexao& conexao, const QString& nome, const QString& uf) {
    Consulta c(conexao,
               QStringLiteral("SELECT FIRST 1 CODIGO FROM CIDADE WHERE DESCRICAO = :DESCRI AND UF = :UF"));
    c.bind(QStringLiteral(":DESCRI"), nome).bind(QStringLiteral(":UF"), uf).executar();
    return c.proximo() ? static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))) : 0;
}

} // namespace ortaga
