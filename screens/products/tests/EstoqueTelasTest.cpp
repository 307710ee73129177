#include "TelasFixture.h"

#include "Dados.h"
#include "Relatorios.h"
#include "uAcerta.h"
#include "uCadProduto.h"
#include "uPrincipal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace ortaga;
using namespace ortaga::catalogo;

namespace ortaga::test {
namespace {

// A Simples Nacional company in São Paulo with a group, a CFOP, an NCM and three products to build kits of.
class EstoqueTelasTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        if (HasFatalFailure())
            return;
        exec("UPDATE EMPRESA SET CRT = 1, CFOP = '5102', CSOSN = '102', CST_SAIDA = '01', LUCRO_PADRAO = 20");
        exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, TIPO_APLICATIVO) VALUES (1, 'N')");
        exec("INSERT INTO GRUPO (EMPRESA, CODIGO, DESCRICAO, ATIVO) VALUES (1, 1, 'MERCEARIA', 'S')");
        exec("UPDATE OR INSERT INTO CFOP (CODIGO, DESCRICAO, ATIVO) VALUES (5102, 'VENDA', 'S') MATCHING "
             "(CODIGO)");
        exec("INSERT INTO IBPT (CODIGO, DESCRICAO) VALUES ('09012100', 'CAFE TORRADO')");
        produto(101, "XICARA", "2.5", "N", "5");
        produto(102, "PIRES", "1", "N", "5");
        produto(103, "ACUCAR KG", "4", "S", "5");
        dados->sessao.usuario = 1;
        dados->sessao.empresa = 1;
        direitos(QStringLiteral("MNProdutos"), "S", "S", "S");
        report::Report::setTemplateFolder(QStringLiteral(ORTAGA_BINARY_DIR "/bin/Relatorio"));
    }
    void TearDown() override {
        report::Report::setTemplateFolder(QString());
        TelasTest::TearDown();
    }
    void produto(int codigo, const char* descricao, const char* custo, const char* fracionado,
                 const char* qtd) {
        exec(QStringLiteral(
                 "INSERT INTO PRODUTO (EMPRESA, CODIGO, DESCRICAO, GRUPO, DT_CADASTRO, ULT_COMPRA, "
                 "ULT_COMPRA_ANTERIOR, PR_CUSTO, PR_CUSTO2, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, "
                 "PR_VENDA_ANTERIOR, QTD_ATUAL, QTD_FISCAL, QTD_MIN, ALIQ_ICM, ALIQ_PIS, ALIQ_COF, ATIVO, "
                 "GRADE, "
                 "COMPOSICAO, FABRICADO, FRACIONADO, UNIDADE) VALUES (1, :C, :D, 1, CURRENT_DATE, 0, 0, %1, "
                 "%1, 0, 9, 0, 0, %2, 0, 0, 0, 0, 0, 'S', 'N', 'N', 'N', :F, 'UN')")
                 .arg(QLatin1String(custo), QLatin1String(qtd)),
             {{":C", codigo}, {":D", QString::fromUtf8(descricao)}, {":F", QLatin1String(fracionado)}});
    }
    int contar(const char* sql, const Parametros& p = {}) {
        return escalar(QString::fromUtf8(sql), p).toInt();
    }
    // Adds a component through the editor as the user does.
    static void componente(TFrmCadProduto& f, int codigo, const QString& qtd = {}) {
        f.btnAdicionarItem->click();
        f.edtItemCodigo->setText(QString::number(codigo));
        emit f.edtItemCodigo->editingFinished();
        if (!qtd.isEmpty() && f.editandoItem()) {
            f.edtItemQtd->setText(qtd);
            emit f.edtItemQtd->textEdited(qtd);
        }
        if (f.editandoItem())
            f.btnSalvarItem->click();
    }
};

// A kit's components are kept by the form and priced there; the product and its components are stored by
// the save, once, with the save's checks.
TEST_F(EstoqueTelasTest, KitMontadoNaTelaEGravadoComOProduto) {
    TFrmCadProduto f(*contexto);
    f.inserir();
    f.show();
    f.edtDescricao->setText(QStringLiteral("KIT CAFE"));
    f.cbGrupo->setCurrentIndex(f.cbGrupo->findData(QStringLiteral("1")));
    f.ckComposicao->click();
    f.edtMargem->setText(QStringLiteral("20"));
    emit f.edtMargem->editingFinished();
    const int codigo = f.edtCodigo->text().toInt();

    componente(f, 101, QStringLiteral("2"));
    componente(f, 102, QStringLiteral("3"));
    EXPECT_EQ(f.edtPrCusto->text(), QStringLiteral("8,00"));
    EXPECT_EQ(f.edtPrVenda->text(), QStringLiteral("10,00"));
    EXPECT_EQ(f.lblTotalComposicao->text(), QStringLiteral("Total: 8,00"));

    mensagens.limpar();
    componente(f, 101);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("O produto selecionado já faz parte da composição")));
    EXPECT_FALSE(f.editandoItem()) << "a duplicate leaves the row edit";
    componente(f, 102 + 1, QStringLiteral("0,5"));
    EXPECT_EQ(f.satelites().composicao.size(), 3) << "a fractional component takes half a unit";
    f.grdComposicao->setCurrentCell(2, 0);
    mensagens.responderSim();
    f.btnExcluirItem->click();
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Deseja excluir o item da composição?")));
    EXPECT_EQ(f.edtPrCusto->text(), QStringLiteral("8,00"));

    // Nothing is stored while the kit is being built.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PRODUTO WHERE CODIGO = :C", {{":C", codigo}}), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PRODUTO_COMPOSICAO"), 0);

    f.btnSalvarClick();
    EXPECT_FALSE(f.isVisible()) << mensagens.textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PRODUTO_COMPOSICAO WHERE FK_PRODUTO = :C", {{":C", codigo}}), 2);
    EXPECT_EQ(escalar("SELECT '' || CAST(PR_VENDA AS NUMERIC(18,2)) FROM PRODUTO WHERE CODIGO = :C",
                      {{":C", codigo}})
                  .toString(),
              QStringLiteral("10.00"));
}

// The composition editor's checks on "Salvar", in order; the row stays in edit.
TEST_F(EstoqueTelasTest, ChecagensDoItemDaComposicao) {
    TFrmCadProduto f(*contexto);
    f.inserir();
    f.show();
    f.ckComposicao->click();
    f.btnAdicionarItem->click();
    f.btnSalvarItem->click();
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Nenhum produto foi selecionado!")));
    EXPECT_TRUE(f.editandoItem());
    f.edtItemCodigo->setText(QStringLiteral("101"));
    emit f.edtItemCodigo->editingFinished();
    f.edtItemQtd->setText(QStringLiteral("0,5"));
    emit f.edtItemQtd->textEdited(f.edtItemQtd->text());
    f.btnSalvarItem->click();
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Produto não pode ser fracionado!")));
    f.edtItemQtd->setText(QStringLiteral("1"));
    f.edtItemCusto->setText(QStringLiteral("0"));
    emit f.edtItemCusto->textEdited(f.edtItemCusto->text());
    f.btnSalvarItem->click();
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Valor inválido!")));
    EXPECT_TRUE(f.editandoItem());
    EXPECT_TRUE(f.satelites().composicao.isEmpty());
    f.btnCancelarItem->click();
    EXPECT_FALSE(f.editandoItem());
}

// A serial number or a component given to a new product that the save's checks refuse stores nothing, and
// leaving the window keeps nothing either.
TEST_F(EstoqueTelasTest, SatelitesDeProdutoNovoInvalidoNaoGravamNada) {
    TFrmCadProduto f(*contexto);
    f.inserir();
    f.show();
    const int codigo = f.edtCodigo->text().toInt();
    f.ckComposicao->click();
    componente(f, 101, QStringLiteral("1"));
    f.btnAdicionarSerial->click();
    f.grdSerial->item(0, 0)->setText(QStringLiteral("sn-9"));
    EXPECT_EQ(f.satelites().seriais.value(0).numeroSerie, QStringLiteral("SN-9"));
    f.btnSalvarClick(); // no description: refused
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PRODUTO WHERE CODIGO = :C", {{":C", codigo}}), 0);
    mensagens.responderSim();
    f.close();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PRODUTO WHERE CODIGO = :C", {{":C", codigo}}), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PRODUTO_SERIAL"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PRODUTO_COMPOSICAO"), 0);
}

// With negative stock blocked, variants that do not add up to the stock keep the window open.
TEST_F(EstoqueTelasTest, GradeDiferenteDoEstoqueNaoDeixaFechar) {
    exec("UPDATE EMPRESA SET BLOQUEAR_ESTOQUE_NEGATIVO = 'S'");
    exec("UPDATE PRODUTO SET GRADE = 'S', QTD_ATUAL = 10, NCM = '09012100', ORIGEM = 0, "
         "SITUACAO_TRIBUTARIA = 'T', CFOP = '5102', CSOSN = '102', CSTS = '01' WHERE CODIGO = 101");
    exec("INSERT INTO PRODUTO_GRADE (CODIGO, FK_PRODUTO, DESCRICAO, QTD) VALUES (1, 101, 'P', 4)");
    exec("INSERT INTO PRODUTO_GRADE (CODIGO, FK_PRODUTO, DESCRICAO, QTD) VALUES (2, 101, 'G', 5)");
    TFrmCadProduto f(*contexto);
    ASSERT_TRUE(f.editar(101));
    f.show();
    EXPECT_EQ(f.lblTotalGrade->text(), QStringLiteral("9"));
    mensagens.responderSim();
    f.close();
    const QString msg = QStringLiteral("Quantidade do item da grade é diferente do estoque atual!");
    EXPECT_TRUE(mensagens.mostrou(msg));
    EXPECT_TRUE(f.isVisible());

    mensagens.limpar();
    f.grdGrade->item(1, 1)->setText(QStringLiteral("6"));
    EXPECT_EQ(f.lblTotalGrade->text(), QStringLiteral("10"));
    EXPECT_EQ(contar("SELECT CAST(QTD AS INTEGER) FROM PRODUTO_GRADE WHERE CODIGO = 2"), 5)
        << "kept by the form";
    f.btnSalvarClick();
    EXPECT_FALSE(f.isVisible()) << mensagens.textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(contar("SELECT CAST(QTD AS INTEGER) FROM PRODUTO_GRADE WHERE CODIGO = 2"), 6);
}

// The menu's commands open the adjustment in its two modes and the zeroing tool.
TEST_F(EstoqueTelasTest, AjustaEstoquePeloMenu) {
    direitos(QStringLiteral("MNAcerta"), "S", "S", "S");
    direitos(QStringLiteral("AjustaEstoqueFiscal1"), "S", "S", "S");
    direitos(QStringLiteral("MNZeraEstoqueNegativo"), "S", "S", "S");
    auto janela = std::make_unique<TfrmPrincipal>(*contexto);
    janela->carregarAoMostrar = false;
    passos.push_back([&](QDialog& d) {
        auto& a = como<TfrmAcerta>(d);
        EXPECT_EQ(a.windowTitle(), QStringLiteral("Ajusta Estoque"));
        EXPECT_EQ(a.PageControl1->currentWidget(), a.tsLista);
        tecla(a, Qt::Key_F2);
        ASSERT_EQ(a.PageControl1->currentWidget(), a.tsCadastro);
        a.cbProduto->setCurrentIndex(a.cbProduto->findData(102));
        emit a.cbProduto->activated(a.cbProduto->currentIndex());
        EXPECT_EQ(a.edtProduto->text(), QStringLiteral("102"));
        a.edtProduto->clear();
        digitar(a.edtProduto, QStringLiteral("101")); // "1" and "10" are no product: the code stays typed
        EXPECT_EQ(a.edtProduto->text(), QStringLiteral("101"));
        EXPECT_EQ(a.cbProduto->currentData().toInt(), 101);
        EXPECT_EQ(a.edtEstoque->text(), QStringLiteral("5,000"));
        a.cbTipo->setCurrentIndex(1);
        a.edtQuantidade->setText(QStringLiteral("6"));
        a.btnSalvar->click();
        EXPECT_TRUE(
            mensagens.mostrou(QStringLiteral("Quantidade de saída não pode ser maior que estoque atual!")));
        a.edtQuantidade->setText(QStringLiteral("2"));
        a.btnSalvar->click();
        EXPECT_EQ(a.PageControl1->currentWidget(), a.tsLista);
        ASSERT_EQ(a.DBGrid1->rowCount(), 1);
        EXPECT_EQ(a.DBGrid1->item(0, 3)->text(), QStringLiteral("2,000"));
        EXPECT_EQ(contar("SELECT CAST(QTD_ATUAL AS INTEGER) FROM PRODUTO WHERE CODIGO = 101"), 3);
        // The printed list: the period and the entry.
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath("acerta.pdf");
        forms::definirTratadorRelatorio([&](const report::PreparedReport& r) { r.writePdf(pdf); });
        tecla(a, Qt::Key_F4);
        forms::definirTratadorRelatorio({});
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        ASSERT_TRUE(p.waitForFinished(20000));
        const QString impresso = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(
            impresso.contains("PERÍODO DE " + a.edtDataInicial->text() + " ATÉ " + a.edtDataFinal->text()))
            << impresso.toStdString();
        EXPECT_TRUE(impresso.contains(QRegularExpression("101\\s+XICARA\\s+S\\s+2,000")))
            << impresso.toStdString();
        // Deleting the entry takes its movement back.
        a.DBGrid1->setFocus();
        a.DBGrid1->selectRow(0);
        mensagens.responderSim();
        tecla(a, Qt::Key_Delete);
        EXPECT_EQ(a.DBGrid1->rowCount(), 0);
        EXPECT_EQ(contar("SELECT CAST(QTD_ATUAL AS INTEGER) FROM PRODUTO WHERE CODIGO = 101"), 5);
        a.close();
    });
    passos.push_back([&](QDialog& d) {
        auto& a = como<TfrmAcerta>(d);
        EXPECT_EQ(a.windowTitle(), QStringLiteral("Ajusta Estoque - Fiscal"));
        EXPECT_EQ(a.PageControl1->currentWidget(), a.tsCadastro);
        EXPECT_FALSE(a.tsCadastro->isEnabled()) << "no entry started";
        a.close();
    });
    passos.push_back([&](QDialog& d) {
        auto& z = como<TfrmZeraNegativo>(d);
        z.btnExecutar->click();
        EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Atualização concluída com sucesso!")));
        EXPECT_EQ(z.ProgressBar1->value(), 1);
        z.close();
    });
    janela->executarComando(QStringLiteral("MNAcerta"));
    janela->executarComando(QStringLiteral("AjustaEstoqueFiscal1"));
    exec("UPDATE PRODUTO SET QTD_ATUAL = -3 WHERE CODIGO = 102");
    janela->executarComando(QStringLiteral("MNZeraEstoqueNegativo"));
    EXPECT_FALSE(mensagens.mostrou(QStringLiteral("Esta função não está disponível nesta versão.")));
    EXPECT_EQ(contar("SELECT CAST(QTD_ATUAL AS INTEGER) FROM PRODUTO WHERE CODIGO = 102"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ACERTA_ESTOQUE WHERE FKPRODUTO = 102 AND E_S = 'E' AND QTD_A = 3"),
              1);
}

} // namespace
} // namespace ortaga::test
