/*
 * Prepares the data and the small helpers for tests of the product and stock windows. SetUp adds
 * to the base fixture the company's tax settings, the lookup rows and three products, then fills
 * in the session and the rights. The helpers insert a product, read one number from the database
 * and enter a kit component through the form.
 */
#pragma once

#include "TelasFixture.h"

#include "Dados.h"
#include "Relatorios.h"
#include "uAcerta.h"
#include "uCadProduto.h"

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
        // The CFOP row may exist already, so it is updated or inserted instead of risking a
        // duplicate key.
        exec("UPDATE OR INSERT INTO CFOP (CODIGO, DESCRICAO, ATIVO) VALUES (5102, 'VENDA', 'S') MATCHING "
             "(CODIGO)");
        exec("INSERT INTO IBPT (CODIGO, DESCRICAO) VALUES ('09012100', 'CAFE TORRADO')");
        produto(101, "XICARA", "2.5", "N", "5");
        produto(102, "PIRES", "1", "N", "5");
        // The only one of the three marked as fractional, so tests use it where half a unit must
        // be accepted.
        produto(103, "ACUCAR KG", "4", "S", "5");
        dados->sessao.usuario = 1;
        dados->sessao.empresa = 1;
        direitos(QStringLiteral("MNProdutos"), "S", "S", "S");
        report::Report::setTemplateFolder(QStringLiteral(ORTAGA_BINARY_DIR "/bin/Relatorio"));
    }
    void TearDown() override {
        // The template folder is static and would outlive this test, so it is reset here.
        report::Report::setTemplateFolder(QString());
        TelasTest::TearDown();
    }
    void produto(int codigo, const char* descricao, const char* custo, const char* fracionado,
                 const char* qtd) {
        // Cost and quantity go into the SQL text itself and must be written with a decimal point,
        // as in 2.5; the other values are bound. The cost fills both PR_CUSTO and PR_CUSTO2.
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
        // The value is read as a whole number, so callers cast a numeric column to INTEGER in the
        // query.
        return escalar(QString::fromUtf8(sql), p).toInt();
    }
    // Adds a component through the editor as the user does.
    static void componente(TFrmCadProduto& f, int codigo, const QString& qtd = {}) {
        f.btnAdicionarItem->click();
        f.edtItemCodigo->setText(QString::number(codigo));
        // setText does not emit editingFinished, so the signal is sent by hand to make the form
        // look the code up.
        emit f.edtItemCodigo->editingFinished();
        // A refused code, such as a duplicate, has already ended the row edit, and there is
        // nothing left to fill in or save.
        if (!qtd.isEmpty() && f.editandoItem()) {
            f.edtItemQtd->setText(qtd);
            emit f.edtItemQtd->textEdited(qtd);
        }
        if (f.editandoItem())
            f.btnSalvarItem->click();
    }
};

} // namespace
} // namespace ortaga::test
