#include "Dados.h"

#include "AtualizacaoBanco.h"
#include "ConfigPadrao.h"
#include "GravaLog.h"
#include "Mensagens.h"
#include "Programa.h"
#include "Versao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const char* const MsgFalhaAtualizacao = "Não foi possível atualizar o banco de dados com a última "
                                        "versão!\rEntre em contato com o suporte técnico";

} // namespace

QString TDados::GetBuildInfo(const QString& Prog) {
    if (Prog.isEmpty() || QFileInfo(Prog) == QFileInfo(QCoreApplication::applicationFilePath()))
        return ortaga::versaoPrograma();
    return QStringLiteral("1.0.0");
}

namespace {

qint64 versaoGravada(const ortaga::Conexao& conexao) {
    try {
        ortaga::Consulta c(conexao, QStringLiteral("SELECT FIRST 1 VERSAO FROM CONFIG"));
        c.executar();
        return c.proximo() ? c.valor(0).toLongLong() : 0;
    } catch (const ortaga::Erro&) {
        return 0;
    }
}

} // namespace

void TDados::AtualizaDataBase() {
    const qint64 antes = versaoGravada(Conexao);
    if (!ortaga::atualizarBanco(Conexao))
        ortaga::Mensagens::atencao(QString::fromUtf8(MsgFalhaAtualizacao));
    if (versaoGravada(Conexao) == antes)
        return;
    // Once per upgrade: the companies' city codes the city table could not give, from the installed
    // municipality list.
    try {
        ortaga::Consulta c(Conexao,
                           QStringLiteral("SELECT CODIGO FROM EMPRESA WHERE COALESCE(ID_CIDADE, 0) = 0 "
                                          "OR ID_UF IS NULL ORDER BY CODIGO"));
        c.executar();
        QList<int> empresas;
        while (c.proximo())
            empresas << static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
        for (int empresa : std::as_const(empresas)) {
            ortaga::admin::preencherCodigosIbge(Conexao, empresa, ortaga::pastaPrograma());
            Conexao.commit();
        }
    } catch (const ortaga::Erro& e) {
        GravaLog(QStringLiteral("Erro -21: ") + e.mensagem());
    }
}

void TDados::AjustaCamposNovos(const QString& tela) {
    using namespace ortaga;
    struct Par {
        const char* tela;
        const char* selecao; // key and source of the rows whose target is null
        const char* atualizacao;
    };
    static const Par pares[] = {
        {"compra",
         "SELECT C.ID AS CHAVE, P.RAZAO AS FONTE FROM COMPRA C LEFT JOIN PESSOA P ON P.CODIGO = C.FORNECEDOR "
         "WHERE C.NOME IS NULL",
         "UPDATE COMPRA SET NOME = :FONTE WHERE ID = :CHAVE"},
        {"compra",
         "SELECT I.FK_PRODUTO AS CHAVE, P.DESCRICAO AS FONTE FROM COMPRA_ITENS I LEFT JOIN PRODUTO P ON "
         "P.CODIGO = I.FK_PRODUTO WHERE I.DESCRICAO IS NULL",
         "UPDATE COMPRA_ITENS SET DESCRICAO = :FONTE WHERE FK_PRODUTO = :CHAVE"},
        {"orcamento",
         "SELECT O.CODIGO AS CHAVE, P.RAZAO AS FONTE FROM ORCAMENTO O LEFT JOIN PESSOA P ON P.CODIGO = "
         "O.FK_CLIENTE WHERE O.CLIENTE IS NULL",
         "UPDATE ORCAMENTO SET CLIENTE = :FONTE WHERE CODIGO = :CHAVE"},
        {"orcamento",
         "SELECT I.FK_PRODUTO AS CHAVE, P.DESCRICAO AS FONTE FROM ORCAMENTO_ITEM I LEFT JOIN PRODUTO P ON "
         "P.CODIGO = I.FK_PRODUTO WHERE I.DESCRICAO IS NULL",
         "UPDATE ORCAMENTO_ITEM SET DESCRICAO = :FONTE WHERE FK_PRODUTO = :CHAVE"},
        {"os",
         "SELECT O.CODIGO AS CHAVE, P.RAZAO AS FONTE FROM OS_MASTER O LEFT JOIN PESSOA P ON P.CODIGO = "
         "O.FK_CLIENTE WHERE O.NOME IS NULL",
         "UPDATE OS_MASTER SET NOME = :FONTE WHERE CODIGO = :CHAVE"},
        {"os",
         "SELECT I.FK_PRODUTO AS CHAVE, P.DESCRICAO AS FONTE FROM OS_DETALHE I LEFT JOIN PRODUTO P ON "
         "P.CODIGO = I.FK_PRODUTO WHERE I.DISCRIMINACAO IS NULL",
         "UPDATE OS_DETALHE SET DISCRIMINACAO = :FONTE WHERE FK_PRODUTO = :CHAVE"},
        {"nfe",
         "SELECT N.CODIGO AS CHAVE, P.RAZAO AS FONTE FROM NFE_MASTER N LEFT JOIN PESSOA P ON P.CODIGO = "
         "N.ID_CLIENTE WHERE N.NOME IS NULL",
         "UPDATE NFE_MASTER SET NOME = :FONTE WHERE CODIGO = :CHAVE"},
        {"nfe",
         "SELECT I.ID_PRODUTO AS CHAVE, P.DESCRICAO AS FONTE FROM NFE_DETALHE I LEFT JOIN PRODUTO P ON "
         "P.CODIGO = I.ID_PRODUTO WHERE I.DESCRICAO IS NULL",
         "UPDATE NFE_DETALHE SET DESCRICAO = :FONTE WHERE ID_PRODUTO = :CHAVE"},
    };
    try {
        for (const Par& par : pares) {
            if (tela != QLatin1String(par.tela))
                continue;
            Consulta selecao(Conexao, QString::fromLatin1(par.selecao));
            selecao.executar();
            std::vector<std::pair<QVariant, QVariant>> linhas;
            while (selecao.proximo())
                linhas.emplace_back(selecao.valor(QStringLiteral("CHAVE")),
                                    selecao.valor(QStringLiteral("FONTE")));
            for (const auto& [chave, fonte] : linhas) {
                Conexao.executar(QString::fromLatin1(par.atualizacao),
                                 {{QStringLiteral(":FONTE"), fonte}, {QStringLiteral(":CHAVE"), chave}});
                Conexao.commit();
            }
        }
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -30: ") + e.mensagem());
        throw Erro(e.mensagem());
    }
}
