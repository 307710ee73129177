// The ranking's sums kept by the sales tables' triggers: equal to a count of the lines after every kind of
// change, read by the ranking with the same result as the lines, and built for a database that had sales
// before them.
#include "ResumoVendas.h"
#include "AtualizacaoBanco.h"
#include "CurvaABC.h"
#include "FechaVenda.h"
#include "ItensVenda.h"
#include "ResumoVendasTeste.h"
#include "VendasTeste.h"
#include "Versao.h"

#include <gtest/gtest.h>

namespace ortaga::test {
namespace {

using pos::FiltroCurvaABC;
using pos::LinhaCurvaABC;

QString ranking(const QList<LinhaCurvaABC>& linhas) {
    QStringList r;
    for (const LinhaCurvaABC& l : linhas)
        r << QStringLiteral("%1:%2/%3/%4%5")
                 .arg(l.produto)
                 .arg(l.qtd.toString(2), l.total.toString(2), l.percentual.toString(2), l.curva);
    return r.join(' ');
}

// The ranking as a pass over the lines gives it.
QList<LinhaCurvaABC> rankingDasLinhas(const Conexao& c, const FiltroCurvaABC& f) {
    QString sql =
        QStringLiteral("SELECT VD.ID_PRODUTO, SUM(VD.QTD), SUM(VD.TOTAL) FROM VENDAS_DETALHE VD JOIN "
                       "VENDAS_MASTER VM ON VM.CODIGO = VD.FKVENDA WHERE COALESCE(VM.SITUACAO, '') NOT "
                       "IN ('A', 'C') AND COALESCE(VD.CANCELADO, 'N') = 'N'");
    Parametros p;
    if (f.empresa > 0) {
        sql += QStringLiteral(" AND VM.FKEMPRESA = :EMP");
        p.emplace_back(QStringLiteral(":EMP"), f.empresa);
    }
    if (f.inicio) {
        sql += QStringLiteral(" AND VM.DATA_EMISSAO >= :INI");
        p.emplace_back(QStringLiteral(":INI"), *f.inicio);
    }
    if (f.fim) {
        sql += QStringLiteral(" AND VM.DATA_EMISSAO <= :FIM");
        p.emplace_back(QStringLiteral(":FIM"), *f.fim);
    }
    Consulta q(c, sql + QStringLiteral(" GROUP BY VD.ID_PRODUTO ORDER BY 3 DESC, 1"));
    q.bind(p).executar();
    QList<LinhaCurvaABC> r;
    while (q.proximo()) {
        LinhaCurvaABC l;
        l.produto = q.valor(0).toInt();
        l.qtd = paraMoeda(q.valor(1)).rounded(2);
        l.total = paraMoeda(q.valor(2)).rounded(2);
        r << l;
    }
    pos::classificarCurvaABC(r);
    return r;
}

class ResumoVendasTest : public VendasTest {
protected:
    int pendentes() { return escalar("SELECT COUNT(*) FROM VENDAS_RESUMO_NOVO").toInt(); }
    std::string diferencas(const Conexao& c) { return diferencasResumo(c).join('\n').toStdString(); }

    // About 400 sales over December 2025 to January 2027 in two companies, some without company or date,
    // in every state, with one to five lines of twelve products, some cancelled or without values.
    void semearVendas() {
        exec("EXECUTE BLOCK AS DECLARE V INTEGER = 1000; DECLARE K INTEGER = 5000; DECLARE X BIGINT = 7; "
             "DECLARE L INTEGER; DECLARE N INTEGER; BEGIN WHILE (V < 1400) DO BEGIN "
             "X = MOD(X * 1103515245 + 12345, 2147483648); "
             "INSERT INTO VENDAS_MASTER (CODIGO, SITUACAO, FKEMPRESA, DATA_EMISSAO, TELA) VALUES (:V, "
             "CASE MOD(:X, 10) WHEN 0 THEN 'C' WHEN 1 THEN 'A' WHEN 2 THEN 'X' WHEN 3 THEN 'G' WHEN 4 THEN "
             "NULL "
             "ELSE 'F' END, CASE MOD(:X / 10, 7) WHEN 0 THEN NULL WHEN 1 THEN 2 ELSE 1 END, CASE WHEN "
             "MOD(:X / 70, 50) = 0 THEN NULL ELSE DATEADD(MOD(:X / 3500, 430) DAY TO DATE '2025-12-01') END, "
             "'PDV'); N = 1 + MOD(:X / 7, 5); L = 1; WHILE (L <= N) DO BEGIN "
             "X = MOD(X * 1103515245 + 12345, 2147483648); "
             "INSERT INTO VENDAS_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, QTD, PRECO, VALOR_ITEM, TOTAL, "
             "CANCELADO) VALUES (:K, :V, :L, 1 + MOD(:X, 12), CASE WHEN MOD(:X / 12, 101) = 0 THEN NULL ELSE "
             "(1 + MOD(:X / 12, 5000)) * 0.001 END, 1, 1, CASE WHEN MOD(:X / 7, 97) = 0 THEN NULL ELSE "
             "MOD(:X / 60000, 100000) * 0.01 END, CASE MOD(:X / 13, 9) WHEN 0 THEN 'S' WHEN 1 THEN NULL ELSE "
             "'N' END); K = K + 1; L = L + 1; END V = V + 1; END END");
    }
    // Every kind of change the sales and their lines go through, some pending rows moved in between.
    void mudarVendas(bool juntar = true) {
        const char* mudancas[] = {
            "UPDATE VENDAS_MASTER SET SITUACAO = 'C' WHERE MOD(CODIGO, 17) = 0",
            "UPDATE VENDAS_MASTER SET SITUACAO = 'F' WHERE MOD(CODIGO, 19) = 0 AND SITUACAO = 'C'",
            "UPDATE VENDAS_MASTER SET SITUACAO = 'A' WHERE MOD(CODIGO, 53) = 0",
            "UPDATE VENDAS_MASTER SET DATA_EMISSAO = DATEADD(40 DAY TO DATA_EMISSAO) WHERE MOD(CODIGO, 13) = "
            "0",
            "UPDATE VENDAS_MASTER SET DATA_EMISSAO = NULL WHERE MOD(CODIGO, 59) = 0",
            "UPDATE VENDAS_MASTER SET FKEMPRESA = 2 WHERE MOD(CODIGO, 11) = 0",
            "UPDATE VENDAS_MASTER SET TOTAL = 1, DESCONTO = 0 WHERE MOD(CODIGO, 3) = 0",
            "UPDATE VENDAS_DETALHE SET FKVENDA = FKVENDA + 1, ITEM = ITEM + 100 WHERE MOD(CODIGO, 23) = 0",
            "UPDATE VENDAS_DETALHE SET TOTAL = TOTAL + 1.5, QTD = QTD * 2 WHERE MOD(CODIGO, 7) = 0",
            "UPDATE VENDAS_DETALHE SET ID_PRODUTO = 20 WHERE MOD(CODIGO, 29) = 0",
            "UPDATE VENDAS_DETALHE SET CANCELADO = 'S' WHERE MOD(CODIGO, 31) = 0",
            "UPDATE VENDAS_DETALHE SET CANCELADO = 'N' WHERE MOD(CODIGO, 47) = 0",
            "UPDATE VENDAS_DETALHE SET QTD_DEVOLVIDA = 1, ID_PRODUTO_SIMILAR = 3 WHERE MOD(CODIGO, 5) = 0",
            "DELETE FROM VENDAS_DETALHE WHERE MOD(CODIGO, 37) = 0",
            "DELETE FROM VENDAS_MASTER WHERE MOD(CODIGO, 41) = 0",
            "UPDATE VENDAS_MASTER SET CODIGO = CODIGO + 10000 WHERE MOD(CODIGO, 43) = 0",
            // Sales written after their lines: the lines count from then on.
            "INSERT INTO VENDAS_MASTER (CODIGO, SITUACAO, FKEMPRESA, DATA_EMISSAO) SELECT CODIGO - 10000, "
            "'F', "
            "1, DATE '2026-07-04' FROM VENDAS_MASTER WHERE CODIGO > 10000 AND MOD(CODIGO, 2) = 0",
        };
        int n = 0;
        for (const char* m : mudancas) {
            exec(m);
            if (juntar && ++n % 3 == 0)
                pos::ResumoVendas(conexao()).juntarPendentes(40);
        }
    }
};

// A sale closed, then cancelled, then another closed by a second connection, with lines removed and
// cancelled on the way: after each step the sums are the count of the lines, and a closing leaves nothing
// pending.
TEST_F(ResumoVendasTest, FechadaCanceladaEOutraDeOutraConexaoBatemComAsLinhas) {
    const auto vender = [&](Conexao& c, std::initializer_list<std::pair<int, const char*>> itens) {
        pos::Vendas vendas(c);
        pos::ItensVenda servico(c, sessao, pos::RegrasItem{});
        const int venda = vendas.inserevenda(contexto);
        QList<int> linhas;
        for (const auto& [produto, quantidade] : itens) {
            const catalogo::Quantidade q = *catalogo::Quantidade::parse(QString::fromLatin1(quantidade));
            const std::optional<pos::ProdutoVenda> p = servico.produto(produto, q);
            EXPECT_TRUE(p);
            if (!p)
                continue;
            pos::NovoItem novo;
            novo.venda = venda;
            novo.entrada = QString::number(produto);
            novo.preco = *Currency::parse("2.50");
            novo.quantidade = q;
            novo.etapa = pos::EtapaVenda::Itens;
            linhas << servico.InsereItem(*p, novo);
        }
        return std::pair{venda, linhas};
    };
    const auto fechar = [&](Conexao& c, int venda) {
        pos::Vendas(c).CalculaTotalVenda(venda);
        pos::FechaVenda(c, sessao).finalizar(venda, QStringLiteral("N"), {0, 0, 3});
    };

    const auto [primeira, linhas1] = vender(conexao(), {{1, "2"}, {4, "1.5"}, {1, "1"}});
    EXPECT_EQ(diferencas(conexao()), "") << "venda aberta";
    pos::ItensVenda(conexao(), sessao, pos::RegrasItem{}).excluirItem(linhas1[2], pos::EtapaVenda::Itens);
    fechar(conexao(), primeira);
    EXPECT_EQ(diferencas(conexao()), "") << "fechada";
    EXPECT_EQ(pendentes(), 0) << "o fechamento junta o que estava pendente";
    pos::Vendas(conexao()).CancelaVenda(primeira, sessao);
    EXPECT_EQ(diferencas(conexao()), "") << "cancelada";

    Conexao outra(QStringLiteral("OutroTerminal"));
    outra.configurar(QString(), caminhoBanco(), QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    outra.conectar();
    const auto [segunda, linhas2] = vender(outra, {{4, "3"}, {5, "1"}});
    pos::ItensVenda(outra, sessao, pos::RegrasItem{}).cancelarItem(linhas2[1]);
    fechar(outra, segunda);
    EXPECT_EQ(diferencas(outra), "") << "fechada pela outra conexão";
    EXPECT_EQ(diferencas(conexao()), "");
    EXPECT_EQ(pendentes(), 0);

    FiltroCurvaABC f;
    f.empresa = 1;
    f.inicio = f.fim = QDate::currentDate();
    EXPECT_EQ(ranking(pos::CurvaABC(conexao()).calcular(f)).toStdString(), "4:3.00/7.50/100.00A");
}

// On a seeded year, changed in every way the sales change, the ranking read from the sums equals the
// ranking counted from the lines for every kind of period and company, whether the changes are still
// pending (read inside a transaction, where nothing is moved) or moved into the sums.
TEST_F(ResumoVendasTest, RankingDosResumosIgualAoDasLinhas) {
    semearVendas();
    mudarVendas();
    ASSERT_EQ(diferencas(conexao()), "");
    ASSERT_GT(pendentes(), 100);
    const QDate dia = escalar("SELECT FIRST 1 DATA_EMISSAO FROM VENDAS_MASTER WHERE SITUACAO = 'F' AND "
                              "DATA_EMISSAO IS NOT NULL GROUP BY 1 ORDER BY COUNT(*) DESC, 1")
                          .toDate();
    struct Caso {
        const char* nome;
        int empresa;
        std::optional<QDate> inicio, fim;
    };
    const Caso casos[] = {
        {"todas as datas", 0, {}, {}},
        {"todas as datas, empresa 1", 1, {}, {}},
        {"um ano", 0, QDate(2026, 1, 1), QDate(2026, 12, 31)},
        {"um ano, empresa 2", 2, QDate(2026, 1, 1), QDate(2026, 12, 31)},
        {"dias, meses e dias pela virada do ano", 0, QDate(2025, 12, 15), QDate(2026, 2, 10)},
        {"meses, ano e meses", 1, QDate(2025, 12, 1), QDate(2027, 1, 31)},
        {"dias, meses, ano, meses e dias", 0, QDate(2025, 12, 2), QDate(2027, 1, 30)},
        {"um dia", 0, dia, dia},
        {"um mês inteiro", 0, QDate(2026, 2, 1), QDate(2026, 2, 28)},
        {"só o início", 0, QDate(2026, 6, 1), {}},
        {"só o fim", 1, {}, QDate(2026, 2, 27)},
        {"início depois do fim", 0, QDate(2026, 5, 1), QDate(2026, 4, 30)},
        {"empresa sem vendas", 9, {}, {}},
    };
    const auto comparar = [&](const char* quando) {
        for (const Caso& c : casos) {
            FiltroCurvaABC f;
            f.empresa = c.empresa;
            f.inicio = c.inicio;
            f.fim = c.fim;
            const QString esperado = ranking(rankingDasLinhas(conexao(), f));
            EXPECT_EQ(ranking(pos::CurvaABC(conexao()).calcular(f)).toStdString(), esperado.toStdString())
                << quando << ": " << c.nome;
            const bool vazio = c.empresa == 9 || (c.inicio && c.fim && *c.inicio > *c.fim);
            if (!vazio) {
                EXPECT_FALSE(esperado.isEmpty()) << c.nome << ": a semente não cobre o caso";
            }
        }
    };
    {
        Transacao t(conexao());
        comparar("pendentes");
    }
    EXPECT_GT(pendentes(), 100);
    while (pos::ResumoVendas(conexao()).juntarPendentes(500) > 0) {
    }
    EXPECT_EQ(pendentes(), 0);
    EXPECT_EQ(diferencas(conexao()), "");
    comparar("juntados");
}

// The ranking reads the sums and the pending rows in one statement, and the rebuild reads the lines and
// takes out the pending rows in one transaction: both are exact only on a snapshot, which is what the
// driver starts (a read-committed transaction could see a merge half before and half after).
TEST_F(ResumoVendasTest, TransacoesDoProgramaSaoInstantaneos) {
    const char* sql = "SELECT MON$ISOLATION_MODE FROM MON$TRANSACTIONS WHERE MON$TRANSACTION_ID = "
                      "CURRENT_TRANSACTION";
    EXPECT_EQ(escalar(sql).toInt(), 1) << "fora de transação";
    Transacao t(conexao());
    EXPECT_EQ(escalar(sql).toInt(), 1) << "numa Transacao";
}

// A database with sales from before the sums: the upgrade builds them from its lines, once, and the
// triggers keep them from then on.
TEST_F(ResumoVendasTest, AtualizacaoMontaOsResumosDasVendasQueJaExistiam) {
    for (const char* s : {"DROP TRIGGER VENDAS_DETALHE_RESUMO", "DROP TRIGGER VENDAS_MASTER_RESUMO",
                          "DROP PROCEDURE VENDAS_RESUMO_REFAZER", "DROP PROCEDURE VENDAS_RESUMO_JUNTAR",
                          "DROP PROCEDURE VENDAS_RESUMO_SOMAR", "DROP TABLE VENDAS_RESUMO_NOVO",
                          "DROP TABLE VENDAS_RESUMO", "DROP TABLE VENDAS_RESUMO_CARGA"})
        exec(s);
    semearVendas();
    mudarVendas(false);
    definirVersaoPrograma("4.26.15.0");
    exec("UPDATE CONFIG SET VERSAO = 426140");
    const bool atualizado = atualizarBanco(conexao());
    definirVersaoPrograma(QString());
    ASSERT_TRUE(atualizado);
    EXPECT_EQ(diferencas(conexao()), "");
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM VENDAS_RESUMO_CARGA").toInt(), 1);
    exec("UPDATE VENDAS_MASTER SET SITUACAO = 'C' WHERE MOD(CODIGO, 3) = 0");
    EXPECT_EQ(diferencas(conexao()), "");
}

} // namespace
} // namespace ortaga::test
