/*
 * Tests the purchase list: cancelling and reopening purchases, filtering them, and packing a
 * month's invoice XML into a zip that is mailed to the accountant. Purchases are made through
 * Compras, the same way the program makes them, and then handed by id to ListaCompras on the same
 * connection. The recusa methods return the reason an action is not allowed, or an empty string,
 * while the action itself throws Erro for the same reason. State and stock are read back as short
 * strings, so one comparison covers purchase, items and payables.
 */
#include "ListaCompras.h"
#include "BancoTeste.h"
#include "CaixaSmtp.h"
#include "Compras.h"
#include "ComprasTesteComum.h"
#include "OrtaDFeUtil.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ortaga;
using namespace ortaga::compras;

namespace {

const QDate kHojeLista(2026, 3, 20);

// The names inside a zip archive, sorted, read by an independent reader.
QStringList nomesZip(const QString& arquivo) {
    // Each entry comes back as name:method, for example "x.xml:8". testzip checks the checksums,
    // and a failed assert prints nothing. A damaged archive, a missing Python or a missing file
    // thus gives an empty list, which the caller's count check catches. The path goes in as an
    // argument, so its characters need no quoting.
    QProcess p;
    p.start(QStringLiteral("python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys,zipfile\nz=zipfile.ZipFile(sys.argv[1])\nassert z.testzip() is None\n"
                            "print('\\n'.join(sorted(i.filename+':'+str(i.compress_type) for i in "
                            "z.infolist())))"),
             arquivo});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Company 1 (fiscal stock shown) with supplier 5 and product 1 (5 real, 5 fiscal).
class ListaComprasTest : public test::BancoDadosTest {
protected:
    void SetUp() override {
        BancoDadosTest::SetUp();
        // Stops here when the base could not prepare the database, since a fatal failure there
        // does not end this function by itself.
        if (HasFatalFailure())
            return;
        // PESQUISA_POR_PARTE 'N' makes name searches match from the start; the list test switches
        // it to 'S' later. The accountant's address has capitals on purpose, for the mail test.
        exec("INSERT INTO EMPRESA (CODIGO, TIPO, RAZAO, FANTASIA, CNPJ, IE, ENDERECO, BAIRRO, CIDADE, UF, "
             "CEP, FONE, FUNDACAO, EXIBE_ESTOQUE_FISCAL, NT_COMPRA_IMP_CUSTO, LUCRO_PADRAO, ID_CAIXA_GERAL, "
             "ID_PLANO_COMPRA, EMAIL_CONTADOR, PESQUISA_POR_PARTE) VALUES (1, 'MATRIZ', 'LOJA LTDA', "
             "'LOJA BOA', '11.222.333/0001-81', 'ISENTO', 'RUA A', 'CENTRO', 'FLORIANOPOLIS', 'SC', "
             "'88000000', '4833330000', '2020-01-01', 'S', 'N', 0, 10, 20, 'Contador@Exemplo.com.br', 'N')");
        fornecedor(5, "11444777000161", "DISTRIBUIDORA SUL");
        // The apostrophe is there for the supplier search, where it must be taken as part of the
        // name.
        fornecedor(6, "22333444000155", "O'BRIEN ATACADO");
        exec("INSERT INTO PRODUTO (CODIGO, EMPRESA, DESCRICAO, GRUPO, DT_CADASTRO, ULT_COMPRA, "
             "ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, "
             "QTD_ATUAL, "
             "QTD_FISCAL, QTD_MIN, ALIQ_ICM, ALIQ_PIS, ALIQ_COF, CODBARRA, GRADE, PERC_CUSTO) VALUES (1, 1, "
             "'CAFE', 1, '2026-01-01', 0, 0, 20, 10, 30, 0, 0, 5, 5, 0, 0, 0, 0, '789', 'N', 0)");
        // The company is in SC and the suppliers in PR, so both the in-state code 1102 and the
        // out-of-state 2102 are put on file. UPDATE OR INSERT also works when the database already
        // has them.
        exec("UPDATE OR INSERT INTO CFOP (CODIGO, DESCRICAO, ATIVO) VALUES (1102, 'COMPRA', 'S') MATCHING "
             "(CODIGO)");
        exec("UPDATE OR INSERT INTO CFOP (CODIGO, DESCRICAO, ATIVO) VALUES (2102, 'COMPRA FORA', 'S') "
             "MATCHING (CODIGO)");
        sessao.empresa = 1;
        sessao.usuario = 1;
        sessao.login = QStringLiteral("ADMIN");
        compras = std::make_unique<Compras>(conexao(), sessao);
        lista = std::make_unique<ListaCompras>(conexao(), sessao);
    }
    void fornecedor(int codigo, const char* cnpj, const char* razao) {
        exec(
            "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
            "CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO) VALUES (:C, 1, "
            "'JURIDICA', :D, 'ISENTO', :R, 'F', 'RUA B', '1', 'CENTRO', 4106902, 'CURITIBA', 'PR', "
            "'80000000', 'N', 'S', 'N', 'N', 'N', 'N', 'S', '2020-01-01')",
            {{":C", codigo}, {":D", cnpj}, {":R", razao}});
    }
    QString texto(const QString& sql, const Parametros& p = {}) { return escalar(sql, p).toString(); }
    // Real stock first, then fiscal: "9.00/5.00" means that a purchase of 4 raised the real stock
    // alone.
    QString estoque() {
        return texto("SELECT CAST(QTD_ATUAL AS NUMERIC(18,2)) || '/' || CAST(QTD_FISCAL AS NUMERIC(18,2)) "
                     "FROM PRODUTO WHERE CODIGO = 1");
    }
    // A purchase of 4 units at 25.00 (100.00 paid in two payables), finished when asked; with a key it is
    // fiscal.
    int compra(const QString& nota, bool finalizar, const QDate& entrada = kHojeLista, bool chave = false,
               int forn = 5) {
        Compra c = compras->nova(entrada);
        c.fornecedor = forn;
        c.nome = forn == 5 ? QStringLiteral("DISTRIBUIDORA SUL") : QStringLiteral("O'BRIEN ATACADO");
        c.nrNota = nota;
        c.serie = QStringLiteral("1");
        if (chave)
            c.chave = fiscal::OrtaDFeUtil::GerarChaveAcesso(41, QDateTime(entrada, QTime(8, 0)),
                                                            QStringLiteral("11444777000161"), 1, nota.toInt(),
                                                            1, 87654321);
        // The header is stored first, because the item is created and saved against this purchase.
        compras->gravar(c);
        ItemCompra i = compras->novoItem(c);
        compras->aplicarProduto(c, i, *compras->produto(1));
        // Quantity and price are set after the product is applied, so that 4 and 25 stand whatever
        // the product filled in. The values are then recalculated before saving: 4 x 25.00 =
        // 100.00.
        i.qtd = *Quantidade::parse(QLatin1String("4"));
        i.vlUnitario = *PrecoUnitario::parse(QLatin1String("25"));
        recalcularValores(i);
        compras->salvarItem(c, i, {});
        if (finalizar) {
            Parcelamento p;
            // Split from c.total, so this has to come after the item is saved. Two payables of
            // 50.00 result.
            p.parcelas = gerarParcelas(c.id, c.total, 2, 30, entrada);
            compras->finalizar(c, p, entrada, kAgora);
        }
        return c.id;
    }
    // Reads for example "F:200 itens A cp 2": finished, note 200, items active, two payables. A
    // dash stands for NULL, as in "C:- itens C cp 0" after a cancellation, which also clears the
    // note number.
    QString situacao(int id) {
        return texto("SELECT STATUS || ':' || COALESCE(NR_NOTA, '-') FROM COMPRA WHERE ID = :ID",
                     {{":ID", id}}) +
               " itens " +
               texto("SELECT LIST(COALESCE(SITUACAO, '-')) FROM COMPRA_ITENS WHERE FK_COMPRA = :ID",
                     {{":ID", id}}) +
               " cp " + texto("SELECT COUNT(*) FROM CPAGAR WHERE FK_COMPRA = :ID", {{":ID", id}});
    }
    // The codes 70 and 71 are fixed, so a test can call this once; later changes are made by
    // updating the rows. The quantity returned is what decides whether it counts as a return.
    void devolucao(int compra, const char* qtd) {
        exec("INSERT INTO DEVOLUCA_COMPRA_M (CODIGO, DATA, FK_FORNECEDOR, TOTAL, NUMERO_COMPRA, FK_EMPRESA, "
             "SITUACAO) VALUES (70, '2026-03-20', 5, 10, :C, 1, 'A')",
             {{":C", compra}});
        exec("INSERT INTO DEVOLUCAO_COMPRA_D (CODIGO, FK_DEVOLUCAO_COMPRA_M, ID_PRODUTO, QTD_COMPRADA, "
             "QTD_DEVOLVIDA, PRECO, TOTAL) VALUES (71, 70, 1, 4, :Q, 25, 25)",
             {{":Q", qtd}});
    }

    Sessao sessao;
    std::unique_ptr<Compras> compras;
    std::unique_ptr<ListaCompras> lista;
};

TEST_F(ListaComprasTest, CancellingGivesBackTheStockOnlyOfAFinishedPurchase) {
    const struct {
        const char* nome;
        bool finalizada;
        bool chave;
        const char* estoqueAntes;
        const char* estoqueDepois;
    } casos[] = {
        {"aberta", false, false, "5.00/5.00", "5.00/5.00"},
        {"fechada sem chave", true, false, "9.00/5.00", "5.00/5.00"},
        {"fechada fiscal", true, true, "9.00/9.00", "5.00/5.00"},
    };
    int nota = 100;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const int id = compra(QString::number(++nota), c.finalizada, kHojeLista, c.chave);
        // An open purchase has no payables of its own here, so one is inserted to show that
        // cancelling deletes payables in this state as well.
        if (!c.finalizada)
            exec("INSERT INTO CPAGAR (CODIGO, VALOR, VLPAGO, FK_COMPRA, SITUACAO) VALUES (900, 50, 0, :C, "
                 "'A')",
                 {{":C", id}});
        EXPECT_EQ(estoque(), c.estoqueAntes);
        EXPECT_EQ(lista->recusaCancelamento(id), "");
        lista->cancelar(id);
        EXPECT_EQ(estoque(), c.estoqueDepois);
        EXPECT_EQ(situacao(id), "C:- itens C cp 0");
        EXPECT_EQ(lista->recusaCancelamento(id), "Compra já está cancelada!");
        // A second cancellation must not take the 4 units off again, which would leave 1.00 in
        // stock.
        EXPECT_THROW(lista->cancelar(id), Erro);
        EXPECT_EQ(lista->recusaReabertura(id), "Compra cancelada não pode ser alterada!");
        EXPECT_EQ(estoque(), c.estoqueDepois);
    }
}

TEST_F(ListaComprasTest, APaidPayableRefusesReopeningAndCancellingAndChangesNothing) {
    const int id = compra("200", true);
    // Marks one of the two payables as part-paid, 10 of its 50.00. A single payment, even a
    // partial one, is enough to block both actions.
    exec("UPDATE CPAGAR SET VLPAGO = 10, VL_RESTANTE = VALOR - 10 WHERE FK_COMPRA = :C AND DOC LIKE '%/1'",
         {{":C", id}});
    // Also when the purchase says it generated no payables.
    exec("UPDATE COMPRA SET GERA_CP = 'N' WHERE ID = :C", {{":C", id}});
    EXPECT_TRUE(lista->VerificaCP(id));
    EXPECT_EQ(lista->recusaReabertura(id), kContasBaixadasReabrir);
    EXPECT_EQ(lista->recusaCancelamento(id), kContasBaixadasCancelar);
    // Caught by hand to check the text: the exception has to carry the same reason as
    // recusaReabertura.
    try {
        lista->reabrir(id);
        ADD_FAILURE() << "reabriu";
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), kContasBaixadasReabrir);
    }
    EXPECT_THROW(lista->cancelar(id), Erro);
    EXPECT_EQ(situacao(id), "F:200 itens A cp 2");
    EXPECT_EQ(estoque(), "9.00/5.00");
}

TEST_F(ListaComprasTest, ReopeningAFinishedPurchaseGivesItsStockBackAndKeepsItsPayables) {
    const int id = compra("300", true, kHojeLista, true);
    EXPECT_EQ(estoque(), "9.00/9.00");
    EXPECT_EQ(lista->recusaReabertura(id), "");
    lista->reabrir(id);
    EXPECT_EQ(estoque(), "5.00/5.00");
    // Unlike a cancellation, reopening keeps the note number, the items' state and both payables;
    // the stock alone goes back.
    EXPECT_EQ(situacao(id), "A:300 itens A cp 2");
    // Reopening an open purchase moves nothing.
    lista->reabrir(id);
    EXPECT_EQ(estoque(), "5.00/5.00");
}

TEST_F(ListaComprasTest, AReturnRefusesReopeningAndCancellingButAnOpenPurchaseStillOpens) {
    const int fechada = compra("400", true);
    devolucao(fechada, "1");
    EXPECT_TRUE(lista->VerificaDevolucao(fechada));
    EXPECT_EQ(lista->recusaReabertura(fechada), kDevolucaoReabrir);
    EXPECT_EQ(lista->recusaCancelamento(fechada), kDevolucaoCancelar);
    EXPECT_THROW(lista->cancelar(fechada), Erro);
    EXPECT_EQ(situacao(fechada), "F:400 itens A cp 2");

    // Moves the same return over to a new open purchase, so the finished one no longer has any.
    exec("UPDATE DEVOLUCA_COMPRA_M SET NUMERO_COMPRA = :C", {{":C", compra("401", false)}});
    const int aberta = static_cast<int>(escalar("SELECT NUMERO_COMPRA FROM DEVOLUCA_COMPRA_M").toInt());
    EXPECT_FALSE(lista->VerificaDevolucao(fechada));
    // A return blocks the reopening of a finished purchase; one that is still open has no stock to
    // give back and may be opened.
    EXPECT_EQ(lista->recusaReabertura(aberta), "");
    // A return row of 0 is no return.
    exec("UPDATE DEVOLUCAO_COMPRA_D SET QTD_DEVOLVIDA = 0");
    exec("UPDATE DEVOLUCA_COMPRA_M SET NUMERO_COMPRA = :C", {{":C", fechada}});
    EXPECT_FALSE(lista->VerificaDevolucao(fechada));
}

TEST_F(ListaComprasTest, AFailureHalfwayLeavesThePurchaseItsPayablesAndStockAsTheyWere) {
    const int id = compra("500", true);
    // The hook receives each stage's name after it has run. The same purchase serves all three
    // rounds, which works only because every failed cancellation is rolled back completely.
    for (const char* etapaFalha : {"financeiro", "itens", "estoque"}) {
        SCOPED_TRACE(etapaFalha);
        lista->aposEtapa = [etapaFalha](const QString& e) {
            if (e == QLatin1String(etapaFalha))
                throw Erro(QStringLiteral("falhou"));
        };
        EXPECT_THROW(lista->cancelar(id), Erro);
        EXPECT_EQ(situacao(id), "F:500 itens A cp 2");
        EXPECT_EQ(estoque(), "9.00/5.00");
    }
    // Reopening is interrupted at its "grade" stage. The stock must then still include the 4 units
    // and the state must still be F.
    lista->aposEtapa = [](const QString& e) {
        if (e == QLatin1String("grade"))
            throw Erro(QStringLiteral("falhou"));
    };
    EXPECT_THROW(lista->reabrir(id), Erro);
    EXPECT_EQ(situacao(id), "F:500 itens A cp 2");
    EXPECT_EQ(estoque(), "9.00/5.00");
}

TEST_F(ListaComprasTest, TheListFiltersByPeriodStateAndTheSearchedColumn) {
    const int a = compra("610", false, QDate(2026, 3, 2));
    const int f = compra("620", true, QDate(2026, 3, 5), false, 6);
    // Entered in February, outside the period filtered below, so its id is not kept: it must not
    // appear in any result.
    compra("630", false, QDate(2026, 2, 20));
    // Joins the ids in the order the list returns them, so this also checks the sorting.
    const auto ids = [this](const FiltroListaCompras& filtro) {
        QStringList r;
        for (const LinhaCompra& l : lista->localiza(filtro))
            r << QString::number(l.id);
        return r.join(QLatin1Char(' '));
    };
    FiltroListaCompras filtro;
    filtro.inicio = QDate(2026, 3, 1);
    filtro.fim = QDate(2026, 3, 31);
    filtro.coluna = ColCodigo;
    filtro.decrescente = false;
    EXPECT_EQ(ids(filtro), QStringLiteral("%1 %2").arg(a).arg(f));
    const struct {
        const char* nome;
        FiltroListaCompras::Aba aba;
        int coluna;
        const char* texto;
        QString esperado;
    } casos[] = {
        {"abertas", FiltroListaCompras::Aba::Aberta, ColCodigo, "", QString::number(a)},
        {"fechadas", FiltroListaCompras::Aba::Fechada, ColCodigo, "", QString::number(f)},
        {"canceladas", FiltroListaCompras::Aba::Cancelada, ColCodigo, "", ""},
        {"número do início", FiltroListaCompras::Aba::Todas, ColNumero, "62", QString::number(f)},
        {"fornecedor com aspas", FiltroListaCompras::Aba::Todas, ColFornecedor, "O'BRIEN",
         QString::number(f)},
        {"sobrenome sem busca por parte", FiltroListaCompras::Aba::Todas, ColFornecedor, "SUL", ""},
        {"curinga digitado é texto", FiltroListaCompras::Aba::Todas, ColFornecedor, "%", ""},
        {"cnpj", FiltroListaCompras::Aba::Todas, ColCnpj, "2233", QString::number(f)},
        {"total a partir de", FiltroListaCompras::Aba::Todas, ColTotal, "100,00",
         QString("%1 %2").arg(a).arg(f)},
        {"total acima", FiltroListaCompras::Aba::Todas, ColTotal, "100,01", ""},
        {"data não filtra por texto", FiltroListaCompras::Aba::Todas, ColEmissao, "xyz",
         QString("%1 %2").arg(a).arg(f)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        FiltroListaCompras x = filtro;
        x.aba = c.aba;
        x.coluna = c.coluna;
        x.texto = QString::fromUtf8(c.texto);
        // Equal totals come in the database's order.
        QStringList obtidos = ids(x).split(QLatin1Char(' '));
        obtidos.sort();
        EXPECT_EQ(obtidos.join(QLatin1Char(' ')), c.esperado);
    }
    exec("UPDATE EMPRESA SET PESQUISA_POR_PARTE = 'S'");
    FiltroListaCompras x = filtro;
    x.coluna = ColFornecedor;
    x.texto = QStringLiteral("SUL");
    EXPECT_EQ(ids(x), QString::number(a));
    // Sorting by entry date takes the period on the entry date, newest first.
    exec("UPDATE COMPRA SET DTEMISSAO = '2026-01-01'");
    x = filtro;
    x.coluna = ColEntrada;
    x.decrescente = true;
    EXPECT_EQ(ids(x), QStringLiteral("%1 %2").arg(f).arg(a));
    x.coluna = ColEmissao;
    EXPECT_EQ(ids(x), "");
}

TEST_F(ListaComprasTest, ThePackageIsNamedAfterThePeriodAndHoldsThatMonthsFiscalPurchases) {
    const struct {
        QDate inicio, fim;
        const char* recusa;
    } periodos[] = {
        {QDate(2026, 1, 15), QDate(2026, 2, 10), "Período inválido!"},
        {QDate(2025, 3, 1), QDate(2026, 3, 31), "Período inválido!"},
        {QDate(), QDate(2026, 3, 31), "Período inválido!"},
        {QDate(2026, 3, 1), QDate(2026, 3, 31), ""},
    };
    for (const auto& p : periodos)
        EXPECT_EQ(recusaPeriodoPacote(p.inicio, p.fim), QString::fromUtf8(p.recusa));
    // The month has no leading zero: May 2024 gives "5_2024".
    EXPECT_EQ(nomeMesPacote(QDate(2024, 5, 31)), "5_2024");
    EXPECT_EQ(nomeMesPacote(QDate(2026, 12, 1)), "12_2026");

    // Two of these six purchases belong in the package. The others fail on one point each: still
    // open, entered in February, without a key, or with a key that is not one.
    const int marco = compra("701", true, QDate(2026, 3, 3), true);
    const int marco2 = compra("702", true, QDate(2026, 3, 9), true);
    const int aberta = compra("703", false, QDate(2026, 3, 9), true);
    const int fevereiro = compra("704", true, QDate(2026, 2, 27), true);
    const int semChave = compra("705", true, QDate(2026, 3, 9), false);
    const int hostil = compra("706", true, QDate(2026, 3, 9), true);
    // Each XML holds its purchase's id, so the content of a file shows which purchase it came
    // from.
    for (int id : {marco, marco2, aberta, fevereiro, semChave, hostil})
        exec("UPDATE COMPRA SET XML = :X WHERE ID = :ID",
             {{":X", QStringLiteral("<nfeProc>%1</nfeProc>").arg(id)}, {":ID", id}});
    // Used as a file name, this would climb from Xml_Compra/3_2026 up to the temporary folder
    // itself; the check for fora-nfe.xml there relies on that.
    exec("UPDATE COMPRA SET CHAVE = '../../fora' WHERE ID = :ID", {{":ID", hostil}});
    const QString chave = [&](int id) {
        return texto("SELECT CHAVE FROM COMPRA WHERE ID = :ID", {{":ID", id}});
    }(marco);

    QTemporaryDir pasta;
    const QString base = pasta.filePath("Xml_Compra");
    QDir().mkpath(base);
    // A file of an earlier build of the month that is no longer one of its purchases.
    QDir().mkpath(base + "/3_2026");
    QFile velho(base + "/3_2026/99999999999999999999999999999999999999999999-nfe.xml");
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    velho.close();
    QList<std::pair<int, int>> passos;
    const QString zip =
        lista->gerarPacote(base, QDate(2026, 3, 1), QDate(2026, 3, 31), [&](int feito, int total) {
            passos.append({feito, total});
        });
    EXPECT_EQ(zip, base + "/3_2026.zip");
    // Progress is reported after each file with the total known from the start. The total of 2
    // also shows that the other four purchases were left out beforehand.
    EXPECT_EQ(passos, (QList<std::pair<int, int>>{{1, 2}, {2, 2}}));
    const QStringList nomes = nomesZip(zip);
    // Two entries, so neither the stale file in the folder nor an excluded purchase got into the
    // archive.
    ASSERT_EQ(nomes.size(), 2) << nomes.join(' ').toStdString();
    EXPECT_TRUE(nomes.contains(chave + "-nfe.xml:8")) << nomes.join(' ').toStdString(); // 8: deflate
    QFile lido(base + "/3_2026/" + chave + "-nfe.xml");
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    EXPECT_EQ(lido.readAll(), QStringLiteral("<nfeProc>%1</nfeProc>").arg(marco).toUtf8());
    EXPECT_FALSE(QFile::exists(pasta.filePath("fora-nfe.xml")));

    // A month without such purchases leaves no archive to be mailed by mistake.
    QFile antigo(base + "/4_2026.zip");
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.close();
    try {
        lista->gerarPacote(base, QDate(2026, 4, 1), QDate(2026, 4, 30));
        ADD_FAILURE() << "gerou";
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), "Nenhuma compra fechada com XML no período!");
    }
    EXPECT_FALSE(QFile::exists(base + "/4_2026.zip"));
}

TEST_F(ListaComprasTest, TheAccountantsMailSendsThePasswordOnlyOverTls) {
    const struct {
        bool ssl, tls;
        const char* senha;
        const char* seguranca;
    } contas[] = {
        {true, false, "x", "SSL"},
        {false, true, "x", "STARTTLS"},
        {false, false, "x", "STARTTLS"},
        {false, false, "", "NENHUMA"},
    };
    for (const auto& c : contas) {
        TEmail e;
        e.servidor = " smtp.exemplo.com.br ";
        e.porta = "587";
        e.usuario = "Loja@Exemplo.com.br";
        e.Senha = c.senha;
        e.SSL = c.ssl;
        e.TLS = c.tls;
        // The conversion also trims the server name, puts the user in lower case and turns the
        // port text into a number.
        const ContaEmail conta = e.contaSmtp();
        EXPECT_EQ(conta.seguranca, c.seguranca);
        EXPECT_EQ(conta.usuario, "loja@exemplo.com.br");
        EXPECT_EQ(conta.host, "smtp.exemplo.com.br");
        EXPECT_EQ(conta.porta, 587);
    }

    // The stored address is returned as typed; it is put in lower case when the mail is sent, as
    // the To header below shows.
    EXPECT_EQ(lista->emailsContador(), QStringList{"Contador@Exemplo.com.br"});
    QTemporaryDir pasta;
    const QString zip = pasta.filePath("3_2026.zip");
    TEmail e;
    e.servidor = "127.0.0.1";
    e.usuario = "Loja@Exemplo.com.br";
    // The archive does not exist yet either, so the message shows that a blank recipient is
    // checked before the file.
    try {
        lista->enviarPacote(e, "  ", zip, QDate(2026, 3, 5));
        ADD_FAILURE();
    } catch (const Erro& x) {
        EXPECT_EQ(x.mensagem(), "Informe o e-mail do contador!");
    }
    try {
        lista->enviarPacote(e, "contador@exemplo.com.br", zip, QDate(2026, 3, 5));
        ADD_FAILURE();
    } catch (const Erro& x) {
        EXPECT_EQ(x.mensagem(), "Arquivo não existe!");
    }
    // Any bytes will do, because the archive is attached as it is and not opened.
    QFile f(zip);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("PK-conteudo");
    f.close();

    test::CaixaSmtp caixa(test::CaixaSmtp::Tls::Nenhum);
    // On failure this names the Python package that the test server needs.
    ASSERT_TRUE(caixa.pronta) << "python3-aiosmtpd";
    e.porta = QString::number(caixa.porta);
    // A password never goes to a server without TLS.
    e.Senha = "segredo";
    EXPECT_THROW(lista->enviarPacote(e, "Contador@Exemplo.com.br", zip, QDate(2026, 3, 5)), Erro);
    EXPECT_FALSE(caixa.recebido().contains("segredo"));
    // The same account without a password may use the plain connection.
    e.Senha.clear();
    lista->enviarPacote(e, "Contador@Exemplo.com.br", zip, QDate(2026, 3, 5));
    const QString recebido = caixa.aguardar("3_2026.zip");
    EXPECT_TRUE(recebido.contains("To: <contador@exemplo.com.br>")) << recebido.toStdString();
    // The subject takes year and month from the date passed, 202603 for 5 March 2026. It may
    // arrive as plain text or Base64-encoded, and either is accepted.
    EXPECT_TRUE(recebido.contains("Subject: XML REF.202603") ||
                recebido.contains(QByteArray("XML REF.202603").toBase64()))
        << recebido.toStdString();
    EXPECT_TRUE(recebido.contains("loja@exemplo.com.br")) << recebido.toStdString();
    EXPECT_TRUE(recebido.contains(QByteArray("3_2026.zip").toBase64())) << recebido.toStdString();
    // Base64 of the whole content, padding included, so the attachment must have arrived unchanged
    // and complete.
    EXPECT_TRUE(recebido.contains(QByteArray("PK-conteudo").toBase64())) << recebido.toStdString();
}

} // namespace
