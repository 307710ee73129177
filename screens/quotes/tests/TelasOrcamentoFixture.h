/*
 * Prepares the database and the helpers shared by the tests of the quote screens. SetUp() adds the
 * seller, product and customer on top of the base fixture's data and grants the rights. A test
 * then stores quotes with orcamento(), opens the list with lista(), works on it and reads the
 * saved status back with situacao(). Quotes have to be stored before lista() for the list to show
 * them without a refresh.
 */
#pragma once

#include "TelasFixture.h"

#include "Report.h"
#include "uCadOrcamento.h"
#include "uOrcamento.h"
#include "uTDI.h"

#include <QComboBox>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>

using namespace ortaga;
using ortaga::test::TelasTest;

namespace {

const QString kData = QStringLiteral("dd/MM/yyyy");

// Company 1 with a seller by default, a customer and a product with barcode 789 at 10,00; the user has every
// right on the quote screen.
class TelasOrcamentoTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        // The base SetUp() can fail and still return here, and the inserts below need what it
        // prepares.
        if (HasFatalFailure())
            return;
        // VENDEDOR_PADRAO 2 points to the seller inserted next, which is why a new quote opens
        // with that name chosen.
        exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, VENDEDOR_PADRAO, TIPO_APLICATIVO) VALUES (1, 2, 'N')");
        exec("INSERT INTO VENDEDORES (CODIGO, NOME, EMPRESA, ATIVO) VALUES (2, 'ANA VENDEDORA', 1, 'S')");
        exec(
            "INSERT INTO PRODUTO (CODIGO, EMPRESA, DESCRICAO, GRUPO, DT_CADASTRO, ULT_COMPRA, "
            "ULT_COMPRA_ANTERIOR, "
            "PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, QTD_ATUAL, QTD_MIN, ALIQ_ICM, "
            "ALIQ_PIS, ALIQ_COF, CODBARRA, ATIVO, UNIDADE, LOCALIZACAO) VALUES (5, 1, 'PARAFUSO SEXTAVADO', "
            "1, "
            "'2026-01-01', 0, 0, 1, 0, 10, 0, 0, 0, 0, 0, 0, 0, '789', 'S', 'UN', 'A1')");
        exec(
            "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
            "CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO, CELULAR1, "
            "FONE1) "
            "VALUES (9, 1, 'F', '12345678909', '', 'MARIA DA SILVA', 'MARIA', 'RUA DAS FLORES', '12', "
            "'CENTRO', 1, 'CAMPINAS', 'SP', '13000000', 'S', 'N', 'N', 'N', 'N', 'N', 'S', CURRENT_DATE, "
            "'19988887777', '1933334444')");
        direitos(QStringLiteral("MnOramento"), "S", "S", "S");
        dados->eSupervisor = true;
        report::Report::setTemplateFolder(QStringLiteral(ORTAGA_BINARY_DIR "/bin/Relatorio"));
    }
    // The template folder is set through a static function, so it would outlast this test if it
    // were not put back.
    void TearDown() override {
        report::Report::setTemplateFolder(QString());
        TelasTest::TearDown();
    }

    // A quote stored straight in the table, dated today.
    void orcamento(int codigo, const char* situacao, const char* total = "10", const char* celular = "") {
        // One value fills subtotal and total, with no discount, and the line below has quantity 1
        // at that same price, so the stored figures agree: "250" gives a line of 1 x 250. The
        // customer is a bare name without a link to the PESSOA record.
        exec(QStringLiteral(
                 "INSERT INTO ORCAMENTO (CODIGO, DATA, FKEMPRESA, CLIENTE, FKVENDEDOR, SUBTOTAL, "
                 "DESCONTO, TOTAL, SITUACAO, CELULAR) VALUES (:C, CURRENT_DATE, 1, 'JOSE', 2, :T, 0, "
                 ":T, :S, :F)"),
             {{":C", codigo},
              {":T", QLatin1String(total)},
              {":S", QLatin1String(situacao)},
              {":F", QLatin1String(celular)}});
        // The line reuses the quote's code as its own key, so each code can be stored once in a
        // test.
        exec(QStringLiteral(
                 "INSERT INTO ORCAMENTO_ITEM (CODIGO, FK_ORCAMENTO, ITEM, FK_PRODUTO, DESCRICAO, QTD, "
                 "PRECO, TOTAL) VALUES (:C, :C, 1, 5, 'PARAFUSO SEXTAVADO', 1, :T, :T)"),
             {{":C", codigo}, {":T", QLatin1String(total)}});
    }

    // The window is shown and its events are processed before it is returned, so keys and
    // visibility checks work on a window that is really open. The caller owns it and lets it go at
    // the end of the test body, before TearDown().
    std::unique_ptr<TfrmOrcamento> lista() {
        auto t = std::make_unique<TfrmOrcamento>(*contexto);
        t->show();
        QCoreApplication::processEvents();
        return t;
    }
    // Reads the table and not the screen, so it proves what was saved.
    QString situacao(int codigo) {
        return escalar("SELECT SITUACAO FROM ORCAMENTO WHERE CODIGO = :C", {{":C", codigo}}).toString();
    }
};

} // namespace
