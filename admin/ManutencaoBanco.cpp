/*
 * Empties tables by a fixed list, and runs typed SQL scripts after cutting them into statements;
 * it also loads the release notes. Clearing goes through the list inside a single transaction,
 * while a script may end its transaction and begin another with its own COMMIT. The cutter knows
 * nothing of the database, so the runner depends on it for the statements' limits and for taking
 * out comments and SET TERM, which don't reach the engine.
 */
#include "ManutencaoBanco.h"

#include "Erro.h"
#include "Schema.h"

#include <QFile>
#include <QRegularExpression>

#include <optional>
#include <utility>

namespace ortaga::admin {

const std::vector<PassoZerar>& passosZerar(ModoZerar modo) {
    // Built once and returned by reference, so callers may keep it. The last step already reports
    // 100.
    static const std::vector<PassoZerar> vendas{
        {"VENDAS_FPG", 20}, {"VENDAS_COMPOSICAO", 40}, {"VENDAS_DETALHE", 60}, {"VENDAS_MASTER", 100}};
    // The values rise with the order. A table added here goes before the tables it refers to, with
    // a value between its neighbours' so that the indicator doesn't step back.
    static const std::vector<PassoZerar> tudo{{"COMPRA_ITENS", 2},
                                              {"COMPRA_GRADE", 4},
                                              {"COMPRA", 6},
                                              {"CPPAGAMENTO_LOTE", 8},
                                              {"CPPAGAMENTO", 10},
                                              {"CPAGAR", 12},
                                              {"CRRECEBIMENTO_LOTE", 14},
                                              {"CRRECEBIMENTO", 16},
                                              {"CRECEBER", 18},
                                              {"NFCE_CARTA", 20},
                                              {"NFCE_DOCUMENTOS", 22},
                                              {"NFCE_DETALHE", 24},
                                              {"NFCE_MASTER", 26},
                                              {"NFE_CARTA", 28},
                                              {"NFE_FATURA", 30},
                                              {"NFE_MANIFESTO", 32},
                                              {"NFE_REFERENCIA", 34},
                                              {"NFE_DETALHE", 36},
                                              {"NFE_MASTER", 38},
                                              {"ORCAMENTO_ITEM", 40},
                                              {"ORCAMENTO", 42},
                                              {"PEDIDO_DETALHE", 44},
                                              {"PEDIDO_MASTER", 46},
                                              {"VENDAS_FPG", 48},
                                              {"VENDAS_COMPOSICAO", 50},
                                              {"VENDAS_DETALHE", 52},
                                              {"VENDAS_MASTER", 60},
                                              {"PRODUTO_SERIAL", 62},
                                              {"PRODUTO_GRADE", 64},
                                              {"PRODUTO_FABRICADOS", 66},
                                              {"PRODUTO_COMPOSICAO", 68},
                                              {"PRODUTO", 74},
                                              {"MARCA", 76},
                                              {"GRUPO", 78},
                                              {"CONTAS_MOVIMENTO", 80},
                                              {"PESSOA_ENTREGA", 84},
                                              {"PESSOA_CONTATO", 86},
                                              {"PESSOA_COBRANCA", 88},
                                              {"PESSOA_CONTA", 90},
                                              {"PESSOA", 92, "CODIGO <> 1"},
                                              {"CAIXA", 94}};
    return modo == ModoZerar::Vendas ? vendas : tudo;
}

void zerarBanco(Conexao& conexao, ModoZerar modo, const std::function<void(int)>& progresso) {
    Transacao tr(conexao);
    for (const PassoZerar& p : passosZerar(modo)) {
        // Names come from the fixed list above, never from outside.
        if (tabelaExiste(conexao, QLatin1String(p.tabela))) {
            QString sql = QStringLiteral("DELETE FROM ") + QLatin1String(p.tabela);
            // `onde` is an empty text unless the step sets it, so its first character tells
            // whether there is a condition: PESSOA gives "DELETE FROM PESSOA WHERE CODIGO <> 1".
            if (*p.onde)
                sql += QStringLiteral(" WHERE ") + QLatin1String(p.onde);
            conexao.executar(sql);
        }
        // Reported for absent tables too, so the indicator advances alike on every database.
        if (progresso)
            progresso(p.progresso);
    }
    // A DELETE that throws skips this line, and the rows removed by the earlier steps come back.
    tr.commit();
    if (progresso)
        progresso(100);
}

// Goes through the text once. Quoted parts are copied whole and comments skipped before the
// terminator is looked for, so one inside them cuts nothing.
QStringList separarScriptSql(const QString& script) {
    QStringList comandos;
    QString terminador = QStringLiteral(";");
    QString atual;
    static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto fechar = [&](QString texto) {
        texto = texto.trimmed();
        if (texto.isEmpty())
            return;
        // "SET TERM ^ ;" written with the old terminator: "SET TERM ^ " reaches here without it.
        if (const auto m = setTerm.match(texto); m.hasMatch()) {
            // Holds from the next character on. In "SET TERM ^ ; ... END ^ SET TERM ; ^" the first
            // ";" closes the command and "^" takes over, the ";" inside the body are plain text,
            // and the last command, ended by "^", brings ";" back.
            terminador = m.captured(1);
            return;
        }
        comandos << texto;
    };
    const qsizetype n = script.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = script[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A quoted text or name: up to its closing quote (a doubled quote stays inside).
            qsizetype j = i + 1;
            while (j < n) {
                if (script[j] == c) {
                    if (j + 1 < n && script[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // For 'a;b''c' the whole text is copied, its ";" included. With no closing quote, j
            // stops at n and the rest of the script is taken.
            atual += script.mid(i, j - i + 1);
            i = j + 1;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && script[i + 1] == QLatin1Char('-')) {
            const qsizetype fim = script.indexOf(QLatin1Char('\n'), i);
            // The line break itself is kept, so the words before and after the comment stay apart.
            i = fim < 0 ? n : fim;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && script[i + 1] == QLatin1Char('*')) {
            const qsizetype fim = script.indexOf(QLatin1String("*/"), i + 2);
            i = fim < 0 ? n : fim + 2;
            continue;
        }
        if (script.mid(i, terminador.size()) == terminador) {
            fechar(atual);
            atual.clear();
            i += terminador.size();
            continue;
        }
        atual += c;
        ++i;
    }
    // The last statement needs no terminator; blank remains are dropped by fechar().
    fechar(atual);
    return comandos;
}

ResultadoScript executarScript(Conexao& conexao, const QString& script) {
    static const QRegularExpression commit(QStringLiteral("^COMMIT(\\s+WORK)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression ddl(QStringLiteral("^(CREATE|ALTER|RECREATE|DROP|DECLARE)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    ResultadoScript r;
    // Held in an optional so that a COMMIT can end this transaction and put a new one in its
    // place.
    std::optional<Transacao> tr(std::in_place, conexao);
    int pendentes = 0;
    bool estrutura = false; // the open part changed the structure: its objects wait for a COMMIT
    for (const QString& comando : separarScriptSql(script)) {
        if (commit.match(comando).hasMatch()) {
            tr->commit();
            // Moves the pending count over and zeroes it. Three statements, a COMMIT, two more and
            // a failure give 5 executed and 3 confirmed.
            r.confirmados += std::exchange(pendentes, 0);
            estrutura = false;
            tr.emplace(conexao);
            continue;
        }
        try {
            conexao.executar(comando);
        } catch (const Erro& e) {
            r.erro = e.mensagem();
            if (estrutura)
                r.erro += QStringLiteral(
                    "\r\nTabelas, colunas e outros objetos criados ou alterados pelo script só podem ser "
                    "usados depois de um COMMIT.");
            r.comando = comando;
            return r; // the transaction rolls back
        }
        // Marked only after the statement succeeded, and cleared by a COMMIT, so the hint above
        // appears only when uncommitted structure changes came before the failure.
        estrutura = estrutura || ddl.match(comando).hasMatch();
        ++r.executados;
        ++pendentes;
    }
    // Covers what ran since the last COMMIT; after a run without failures, confirmados equals
    // executados.
    tr->commit();
    r.confirmados += pendentes;
    return r;
}

QString notasDaVersao() {
    QFile f(QStringLiteral(":/admin/correcoes.txt"));
    // A resource that can't be opened gives an empty text, not an error.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

} // namespace ortaga::admin
