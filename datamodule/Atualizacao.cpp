/*
 * Upgrades the database and then, only if the version stored in CONFIG has moved, completes the
 * city table and the companies' state and city codes. The version is read before and after
 * atualizarBanco, and comparing the two decides whether that follow-up runs. An ortaga::Erro in
 * the follow-up is logged and goes no further, while one in preencherCopias also reaches its
 * caller.
 */
#include "Dados.h"

#include "AtualizacaoBanco.h"
#include "AtualizacaoCampos.h"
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
    // Comparing QFileInfo objects instead of strings lets different spellings of the same path
    // match the running program.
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
        // A CONFIG that cannot be read counts as version 0, like an empty one, so an upgrade that
        // creates it still shows as a change.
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
    // Once per upgrade: every state's cities and the companies' city codes the city table could not give,
    // from the installed municipality list.
    try {
        ortaga::admin::completarCidadesInstaladas(Conexao, ortaga::pastaPrograma());
        Conexao.commit();
        ortaga::Consulta c(Conexao,
                           QStringLiteral("SELECT CODIGO FROM EMPRESA WHERE COALESCE(ID_CIDADE, 0) = 0 "
                                          "OR ID_UF IS NULL ORDER BY CODIGO"));
        c.executar();
        // The codes are gathered first, so the query is no longer being read when the loop updates
        // EMPRESA and commits.
        QList<int> empresas;
        while (c.proximo())
            empresas << static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
        for (int empresa : std::as_const(empresas)) {
            ortaga::admin::preencherCodigosIbge(Conexao, empresa, ortaga::pastaPrograma());
            // Committed per company, so an error in one keeps the codes already stored for those
            // before it.
            Conexao.commit();
        }
    } catch (const ortaga::Erro& e) {
        GravaLog(QStringLiteral("Erro -21: ") + e.mensagem());
    }
}

namespace ortaga {

void preencherCopias(Conexao& conexao, std::span<const CopiaCampo> copias) {
    try {
        for (const CopiaCampo& copia : copias) {
            Consulta selecao(conexao, QString::fromLatin1(copia.selecao));
            selecao.executar();
            // The pairs are held in memory before the first UPDATE, because each write changes
            // which rows the SELECT would match.
            std::vector<std::pair<QVariant, QVariant>> linhas;
            while (selecao.proximo())
                linhas.emplace_back(selecao.valor(QStringLiteral("CHAVE")),
                                    selecao.valor(QStringLiteral("FONTE")));
            for (const auto& [chave, fonte] : linhas) {
                conexao.executar(QString::fromLatin1(copia.atualizacao),
                                 {{QStringLiteral(":FONTE"), fonte}, {QStringLiteral(":CHAVE"), chave}});
                conexao.commit();
            }
        }
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -30: ") + e.mensagem());
        throw Erro(e.mensagem());
    }
}

} // namespace ortaga
