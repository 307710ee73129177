#include "Compras.h"
#include "PreparedReport.h"
#include "Programa.h"
#include "Relatorios.h"
#include "TelasFixture.h"
#include "uCadCompra.h"
#include "uCompra.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace ortaga;
using namespace ortaga::compras;
using ortaga::test::TelasTest;

namespace {

QString pdfTexto(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Company 1 with supplier 5 and product 1 (5 in stock); purchases of 4 units at 25.00 made this month.
class ListaCompraTelaTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        if (HasFatalFailure())
            return;
        dados->eSupervisor = true;
        contexto->sessao().supervisor = true;
        contexto->sessao().empresa = 1;
        contexto->sessao().usuario = 1;
        exec("UPDATE EMPRESA SET EXIBE_ESTOQUE_FISCAL = 'N', LUCRO_PADRAO = 0, EMAIL_CONTADOR = "
             "'contador@exemplo.com.br' WHERE CODIGO = 1");
        exec(
            "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
            "CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO) VALUES (5, 1, "
            "'JURIDICA', '11444777000161', 'ISENTO', 'DISTRIBUIDORA SUL', 'SUL', 'RUA B', '1', 'CENTRO', "
            "4106902, 'CURITIBA', 'PR', '80000000', 'N', 'S', 'N', 'N', 'N', 'N', 'S', '2020-01-01')");
        exec("INSERT INTO PRODUTO (CODIGO, EMPRESA, DESCRICAO, GRUPO, DT_CADASTRO, ULT_COMPRA, "
             "ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, "
             "QTD_ATUAL, QTD_FISCAL, QTD_MIN, ALIQ_ICM, ALIQ_PIS, ALIQ_COF, CODBARRA, GRADE) VALUES (1, 1, "
             "'CAFE', 1, '2026-01-01', 0, 0, 20, 10, 30, 0, 0, 5, 5, 0, 0, 0, 0, '789', 'N')");
        exec("UPDATE OR INSERT INTO CFOP (CODIGO, DESCRICAO, ATIVO) VALUES (2102, 'COMPRA FORA', 'S') "
             "MATCHING (CODIGO)");
        exec("UPDATE OR INSERT INTO CFOP (CODIGO, DESCRICAO, ATIVO) VALUES (1102, 'COMPRA', 'S') "
             "MATCHING (CODIGO)");
    }
    int compra(const QString& nota, bool finalizar) {
        Compras s(conexao(), contexto->sessao());
        const QDate hoje = QDate::currentDate();
        Compra c = s.nova(hoje);
        c.fornecedor = 5;
        c.nome = QStringLiteral("DISTRIBUIDORA SUL");
        c.nrNota = nota;
        c.serie = QStringLiteral("1");
        s.gravar(c);
        ItemCompra i = s.novoItem(c);
        s.aplicarProduto(c, i, *s.produto(1));
        i.qtd = *Quantidade::parse(QLatin1String("4"));
        i.vlUnitario = *PrecoUnitario::parse(QLatin1String("25"));
        recalcularValores(i);
        s.salvarItem(c, i, {});
        if (finalizar) {
            Parcelamento p;
            p.parcelas = gerarParcelas(c.id, c.total, 2, 30, hoje);
            s.finalizar(c, p, hoje, QTime(9, 0));
        }
        return c.id;
    }
    QString texto(const QString& sql) { return escalar(sql).toString(); }
    QString estoque() {
        return texto("SELECT CAST(QTD_ATUAL AS NUMERIC(18,2)) || '' FROM PRODUTO WHERE CODIGO = 1");
    }
    int linhaDe(TfrmCompra& t, int id) {
        for (int r = 0; r < t.linhas().size(); ++r)
            if (t.linhas()[r].id == id)
                return r;
        return -1;
    }
};

TEST_F(ListaCompraTelaTest, CancelReopenAndViewFromTheList) {
    const int aberta = compra("11", false);
    const int fechada = compra("12", true);
    const int paga = compra("13", true);
    exec(QStringLiteral("UPDATE CPAGAR SET VLPAGO = 5 WHERE FK_COMPRA = %1").arg(paga));
    EXPECT_EQ(estoque(), "13.00");
    TfrmCompra lista(*contexto);
    lista.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(lista.grid->rowCount(), 3);
    EXPECT_EQ(lista.lblRegistros->text(), "3 registros  ");
    EXPECT_EQ(lista.lblTotal->text(), "TOTAL  |300,00");
    EXPECT_EQ(lista.grid->horizontalHeaderItem(ColSerie)->text(), ">>Série");

    // Cancelling the finished purchase: the stock goes back, the row shows it cancelled.
    lista.grid->selectRow(linhaDe(lista, fechada));
    mensagens.responderSim();
    tecla(lista, Qt::Key_F4);
    EXPECT_TRUE(mensagens.mostrou("Compra cancelada com sucesso!"));
    EXPECT_EQ(estoque(), "9.00");
    EXPECT_EQ(lista.linhas()[linhaDe(lista, fechada)].status, "C");
    lista.grid->selectRow(linhaDe(lista, fechada));
    tecla(lista, Qt::Key_F4);
    EXPECT_TRUE(mensagens.mostrou("Compra já está cancelada!"));
    tecla(lista, Qt::Key_F3);
    EXPECT_TRUE(mensagens.mostrou("Compra cancelada não pode ser alterada!"));

    // A paid instalment refuses the reopening.
    lista.grid->selectRow(linhaDe(lista, paga));
    tecla(lista, Qt::Key_F3);
    EXPECT_TRUE(mensagens.mostrou(kContasBaixadasReabrir));
    EXPECT_EQ(estoque(), "9.00");

    // Reopening without payments: the question, then the entry window on the purchase, stock given back.
    exec(QStringLiteral("UPDATE CPAGAR SET VLPAGO = 0 WHERE FK_COMPRA = %1").arg(paga));
    passos.push_back([&](QDialog& d) {
        auto& tela = como<TfrmCadCompra>(d);
        EXPECT_EQ(tela.edtNumero->text(), "13");
        EXPECT_EQ(estoque(), "5.00");
        d.reject();
    });
    lista.grid->selectRow(linhaDe(lista, paga));
    mensagens.responderSim();
    tecla(lista, Qt::Key_F3);
    EXPECT_TRUE(mensagens.mostrou("Tem certeza que deseja reabrir a compra?"));
    EXPECT_EQ(texto(QStringLiteral("SELECT STATUS FROM COMPRA WHERE ID = %1").arg(paga)), "A");

    // The tabs filter by state.
    lista.abas->setCurrentIndex(1);
    EXPECT_EQ(lista.grid->rowCount(), 2);
    lista.abas->setCurrentIndex(3);
    ASSERT_EQ(lista.grid->rowCount(), 1);
    EXPECT_EQ(lista.linhas()[0].id, fechada);
    lista.abas->setCurrentIndex(0);

    // View opens the entry read-only.
    passos.push_back([&](QDialog& d) {
        auto& tela = como<TfrmCadCompra>(d);
        EXPECT_FALSE(tela.btnFinalizar->isEnabled());
        d.reject();
    });
    lista.grid->selectRow(linhaDe(lista, aberta));
    tecla(lista, Qt::Key_F8);

    // A title click sorts by it, a second one turns the order.
    lista.ordenar(ColCodigo);
    EXPECT_EQ(lista.lblLoc->text(), "F6 | Localizar <<Código>>");
    EXPECT_EQ(lista.linhas().first().id, aberta);
    lista.ordenar(ColCodigo);
    EXPECT_EQ(lista.linhas().first().id, paga);
    lista.ordenar(ColEntrada);
    EXPECT_EQ(lista.gbFiltro->title(), "Período | Entrada");
}

TEST_F(ListaCompraTelaTest, ThePeriodIsCheckedBeforeTheListChanges) {
    compra("21", false);
    TfrmCompra lista(*contexto);
    lista.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(lista.grid->rowCount(), 1);
    const QDate hoje = QDate::currentDate();
    lista.maskFim->setText(hoje.addDays(1).toString("dd/MM/yyyy"));
    lista.btnFiltrarClick();
    EXPECT_TRUE(mensagens.mostrou("Data final não pode ser maior que a data atual!"));
    EXPECT_EQ(lista.grid->rowCount(), 1);
    lista.maskFim->setText(QDate(hoje.year(), hoje.month(), 1).addDays(-1).toString("dd/MM/yyyy"));
    lista.btnFiltrarClick();
    EXPECT_TRUE(mensagens.mostrou("Data final não pode ser menor que a inicial!"));
    lista.maskFim->setText("31/02/2026");
    lista.btnFiltrarClick();
    EXPECT_TRUE(mensagens.mostrou("Intervalo de datas inválido!"));
}

TEST_F(ListaCompraTelaTest, PrintsTheReportOrTheDanfeAndBuildsTheMonthPackage) {
    const int semXml = compra("31", true);
    const int comXml = compra("32", true);
    const QString chave = QStringLiteral("41260311444777000161550010000000321000000326");
    exec(QStringLiteral("UPDATE COMPRA SET XML = '<nfeProc/>', CHAVE = '%1' WHERE ID = %2")
             .arg(chave)
             .arg(comXml));
    TfrmCompra lista(*contexto);
    lista.show();
    QCoreApplication::processEvents();

    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("c.pdf");
    forms::definirTratadorRelatorio([&](const report::PreparedReport& r) { r.writePdf(pdf); });
    QStringList impressos;
    const auto anterior =
        TfrmCompra::definirImpressaoXml([&](Contexto&, const QString& xml) { impressos << xml; });
    lista.grid->selectRow(linhaDe(lista, semXml));
    tecla(lista, Qt::Key_F7);
    const QString t = pdfTexto(pdf);
    EXPECT_TRUE(t.contains("COMPRA")) << t.toStdString();
    EXPECT_TRUE(t.contains("Fornecedor: DISTRIBUIDORA SUL")) << t.toStdString();
    EXPECT_TRUE(t.contains("Nr. Nota: 31")) << t.toStdString();
    EXPECT_TRUE(t.contains("CAFE")) << t.toStdString();
    EXPECT_TRUE(t.contains("Total: 100,00")) << t.toStdString();
    EXPECT_TRUE(impressos.isEmpty());
    lista.grid->selectRow(linhaDe(lista, comXml));
    tecla(lista, Qt::Key_F7);
    EXPECT_EQ(impressos, QStringList{"<nfeProc/>"});
    TfrmCompra::definirImpressaoXml(anterior);
    forms::definirTratadorRelatorio({});

    // F9 shows the panel; its archive is named after the period's month.
    const QString pastaAntiga = pastaPrograma();
    definirPastaPrograma(pasta.path());
    const QDate hoje = QDate::currentDate();
    EXPECT_FALSE(lista.pnlPacote->isVisible());
    tecla(lista, Qt::Key_F9);
    EXPECT_TRUE(lista.pnlPacote->isVisible());
    EXPECT_EQ(lista.edtEmail->currentText(), "contador@exemplo.com.br");
    const QString mes = QString("%1_%2").arg(hoje.month()).arg(hoje.year());
    EXPECT_EQ(lista.edtArquivo->text(), pasta.filePath("Xml_Compra/" + mes + ".zip"));
    lista.BitBtn1Click();
    EXPECT_TRUE(mensagens.mostrou("Compactação dos arquivos XML foi concluída!"));
    EXPECT_TRUE(QFile::exists(pasta.filePath("Xml_Compra/" + mes + "/" + chave + "-nfe.xml")));
    EXPECT_TRUE(QFile::exists(lista.edtArquivo->text()));
    lista.maskInicio->setText(QDate(hoje.year(), hoje.month(), 1).addMonths(-1).toString("dd/MM/yyyy"));
    lista.BitBtn1Click();
    EXPECT_TRUE(mensagens.mostrou("Período inválido!"));
    lista.edtEmail->setCurrentText("");
    lista.Button1Click();
    EXPECT_TRUE(mensagens.mostrou("Informe o e-mail do contador!"));
    lista.BitBtn2->click();
    EXPECT_FALSE(lista.pnlPacote->isVisible());
    definirPastaPrograma(pastaAntiga);
}

} // namespace
