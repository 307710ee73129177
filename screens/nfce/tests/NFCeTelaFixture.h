/*
 * Gives the tests of TfrmNFCe a small set of receipts and the means to open the window over them.
 * SetUp inserts the rows for a session of company 1; a test may then add the terminal, the product
 * or more receipts, and calls abrir() last. numeros() turns the listed rows into one string, so a
 * test can compare contents and order at once.
 */
#pragma once

#include "TelasFixture.h"

#include "AmostraNFe.h"
#include "Dados.h"
#include "OrtaNFeNotasFiscais.h"
#include "Relatorios.h"
#include "ReportPreview.h"
#include "Segredos.h"
#include "TelasNFCeTesteComum.h"
#include "TestSupport.h"
#include "uEmail.h"
#include "uEspera.h"
#include "uNFCe.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <QComboBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

using namespace ortaga;
using ortaga::test::TelasTest;

namespace {

// Company 1's NFC-e of this month: three transmitted of series 1 and 2, one off-line with its rejection, one
// without a key, and one of company 2.
class NFCeTelaTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        if (HasFatalFailure())
            return;
        dados->sessao.empresa = 1;
        dados->sessao.usuario = 1;
        exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, TIPO_APLICATIVO, AMBIENTE) VALUES (1, 'N', 0)");
        // The arguments are code, number, key, total and situation; company and series are 1
        // unless given.
        nfce(1, 12, "35261211222333000181650010000000121000000012", "10.50", "T");
        nfce(2, 120, "35261211222333000181650010000001201000001205", "9.99", "T");
        nfce(3, 7, "35261211222333000181650020000000071000000070", "25.00", "T", 1, "2");
        nfce(4, 13, nullptr, "99.00", "T");
        // Belongs to company 2 while the session is of company 1, so it must not turn up in the
        // list.
        nfce(5, 14, "35261299888777000166650010000000141000000148", "50.00", "T", 2);
        nfce(6, 15, "35261211222333000181650010000000151000000150", "50.00", "O");
        // nfce() does not fill the rejection columns, so they are set afterwards on receipt 6, the
        // one in situation O.
        exec("UPDATE NFCE_MASTER SET CSTAT = 539, XMOTIVO = 'Rejeição: Duplicidade', ERROVALIDACAO = 'falha "
             "de esquema' WHERE CODIGO = 6");
        // The single item adds up to receipt 1's total of 10.50. It points at product 5, which
        // this fixture inserts only through produto5().
        exec("INSERT INTO NFCE_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, DESCRICAO_PROD, QTD, PRECO, "
             "VALOR_ITEM, VDESCONTO, OUTROS) VALUES (1, 1, 1, 5, 'ARROZ', 1, 10.50, 10.50, 0, 0)");
    }
    void TearDown() override {
        // The window goes first, as it works on the context that the base takes down.
        tela.reset();
        TelasTest::TearDown();
    }
    void nfce(int codigo, int numero, const char* chave, const char* total, const char* situacao,
              int empresa = 1, const char* serie = "1") {
        // Emission is the current date, so the receipts belong to the present month whenever the
        // tests run. A null `chave` is bound as a typed null, which stores NULL and not an empty
        // key.
        exec("INSERT INTO NFCE_MASTER (CODIGO, NUMERO, SERIE, CHAVE, TOTAL, SITUACAO, FKEMPRESA, AMBIENTE, "
             "DATA_EMISSAO, HORA_EMISSAO) VALUES (:C, :N, :S, :K, :T, :X, :E, 0, CURRENT_DATE, '10:00')",
             {{":C", codigo},
              {":N", numero},
              {":S", QString::fromLatin1(serie)},
              {":K", chave ? QVariant(QString::fromLatin1(chave)) : QVariant(QMetaType(QMetaType::QString))},
              {":T", QString::fromLatin1(total)},
              {":X", QString::fromLatin1(situacao)},
              {":E", empresa}});
    }
    // Opens the screen; this computer has no terminal row here, so the first show says so, and that
    // notice alone.
    void abrir() {
        // `partida` is read here, so a test that needs another start sets it before calling
        // abrir().
        tela = std::make_unique<TfrmNFCe>(*contexto, nullptr, partida);
        // A set size keeps the layout from depending on the window's own default.
        tela->resize(1366, 700);
        tela->show();
        QCoreApplication::processEvents();
        // Without a terminal exactly one notice is expected, and it is then cleared so that the
        // test counts only its own messages.
        if (!terminalCadastrado) {
            EXPECT_EQ(mensagens.textos(), QStringList{kSemTerminal});
            mensagens.limpar();
        }
    }
    // Call it before abrir(): the flag decides whether the opening notice is expected.
    void cadastrarTerminal() {
        exec("INSERT INTO VENDAS_TERMINAIS (NOME, IP, SERIE, NUMERACAO_INICIAL) VALUES (:N, '127.0.0.1', "
             "'1', 1)",
             {{":N", contexto->terminal()}});
        terminalCadastrado = true;
    }
    // Compared in full, so the line break and the wording must equal the window's text.
    const QString kSemTerminal =
        QString::fromUtf8("Terminal não cadastrado!\r\nEntre em contato com o suporte técnico");
    bool terminalCadastrado = false;
    // Follows the order of linhas(): receipts 120 and 12 listed in that order give "120 12", and
    // an empty list gives an empty string. The window must be open.
    QString numeros() const {
        QStringList r;
        for (const auto& l : tela->linhas())
            r << QString::number(l.numero);
        return r.join(' ');
    }
    // Product 5 of the item row, with 10 in fiscal stock.
    void produto5() {
        // The code and the price of 10.50 match the item row inserted in SetUp; the current and
        // the fiscal stock are both 10.
        exec("INSERT INTO PRODUTO (CODIGO, EMPRESA, DESCRICAO, GRUPO, DT_CADASTRO, ULT_COMPRA, "
             "ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, "
             "QTD_ATUAL, "
             "QTD_MIN, ALIQ_ICM, ALIQ_PIS, ALIQ_COF, ATIVO, TIPO, QTD_FISCAL) VALUES (5, 1, 'ARROZ', 1, "
             "CURRENT_DATE, 0, 0, 0, 0, 10.50, 0, 0, 10, 0, 0, 0, 0, 'S', 'PRODUTO', 10)");
    }
    forms::Partida partida; // what the main window's start-up decided
    std::unique_ptr<TfrmNFCe> tela;
};

} // namespace
