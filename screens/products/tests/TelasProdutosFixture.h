/*
 * Prepares the database and the helpers shared by the product window tests. SetUp writes the
 * company defaults and the smallest set of related rows a product needs, then signs in and grants
 * rights; windows are to be built after it. The helpers set widgets and emit the signals that a
 * program's own change leaves out.
 */
#pragma once

#include "TelasFixture.h"

#include "DMEstoque.h"
#include "Dados.h"
#include "GravaLog.h"
#include "Produtos.h"
#include "RegrasProduto.h"
#include "uCadProduto.h"
#include "uGrupo.h"
#include "uPesquisa.h"
#include "uProdutos.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace ortaga;
using namespace ortaga::catalogo;

namespace ortaga::test {
namespace {

// A Simples Nacional company in São Paulo with a group, an active CFOP, one NCM and its CEST.
class TelasProdutosTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        if (HasFatalFailure())
            return;
        // The 30 % default margin is behind the 15,71 seen in the tests: a cost of 11,00 / 0.70.
        exec("UPDATE EMPRESA SET CRT = 1, CFOP = '5102', CSOSN = '102', CST_SAIDA = '01', LUCRO_PADRAO = 30");
        exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, TIPO_APLICATIVO) VALUES (1, 'N')");
        exec("INSERT INTO GRUPO (EMPRESA, CODIGO, DESCRICAO, ATIVO) VALUES (1, 1, 'MERCEARIA', 'S')");
        exec("UPDATE OR INSERT INTO CFOP (CODIGO, DESCRICAO, ATIVO) VALUES (5102, 'VENDA', 'S') MATCHING "
             "(CODIGO)");
        exec("INSERT INTO IBPT (CODIGO, DESCRICAO) VALUES ('09012100', 'CAFE TORRADO')");
        exec("INSERT INTO CEST (CEST, NCM, DESCRICAO) VALUES ('1709600', '09012100', 'CAFE')");
        dados->sessao.usuario = 1;
        dados->sessao.empresa = 1;
        direitos(QStringLiteral("MNProdutos"), "S", "S", "S");
        direitos(QStringLiteral("MNGrupo"), "S", "S", "S");
    }
    // Leaving a field as the user does.
    static void sair(QLineEdit* e) { emit e->editingFinished(); }
    // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so it is
    // emitted by hand. A value missing from the list gives index -1 and clears the choice.
    static void escolher(QComboBox* c, const QString& valor) {
        c->setCurrentIndex(c->findData(valor));
        emit c->activated(c->currentIndex());
    }
    // The least a valid product needs on screen.
    static void preencher(TFrmCadProduto& f, const QString& descricao) {
        // An empty description leaves the text already in the field.
        if (!descricao.isEmpty())
            f.edtDescricao->setText(descricao);
        escolher(f.cbGrupo, QStringLiteral("1"));
        f.edtNCM->setText(QStringLiteral("09012100"));
        f.edtPrVenda->setText(QStringLiteral("15,71"));
        escolher(f.cbOrigem, QStringLiteral("0"));
        // Set without activated, unlike the group and the origin, so code tied to a user's choice
        // of situation does not run and the tax fields are not refilled.
        f.cbSitTrib->setCurrentIndex(f.cbSitTrib->findData(QStringLiteral("T")));
    }
    int contar(const char* sql, const Parametros& p = {}) {
        return escalar(QString::fromUtf8(sql), p).toInt();
    }
};

} // namespace
} // namespace ortaga::test
