#pragma once

#include "ServicosPDVTeste.h"
#include "TelasFixture.h"

#include "BackupBanco.h"
#include "Caixas.h"
#include "DMImpressao.h"
#include "Dados.h"
#include "RecibosNFCe.h"
#include "Vendas.h"
#include "uCaixaPDV.h"
#include "uConsVendas.h"
#include "uConsVendedor.h"
#include "uFechaVenda.h"
#include "uPDV.h"
#include "uPDVMesas.h"
#include "uRemoveProduto.h"
#include "uResumoCaixa.h"
#include "uSerial.h"
#include "uSplash.h"
#include "uSupervisor.h"
#include "uTransfComanda.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>

#include <functional>

using namespace ortaga;

namespace ortaga::test {
namespace {

// A company selling NFC-e with its settings complete, a seller, a free register "CAIXA", product 1 (10 in
// stock) and 5 (for service-order lines), this computer as a counter cashier; user 1 logged in, not acting
// as supervisor.
class TelaPDVTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        if (HasFatalFailure())
            return;
        exec("INSERT INTO PLANO (CODIGO, DESCRICAO, DC) VALUES (1, 'ABERTURA DE CAIXA', 'C')");
        exec("UPDATE EMPRESA SET CRT = 1, EXCLUI_PDV = 'N', ID_PLANO_ABERTURA = 1");
        exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, CLIENTE_PADRAO, VENDEDOR_PADRAO, TIPO_APLICATIVO, "
             "AMBIENTE, UF, "
             "CAMINHO_CERTIFICADO, IDTOKEN, TOKEN) VALUES (1, 1, 2, 'N', 0, 'SP', '/cert.pfx', '1', 'CSC')");
        exec("INSERT INTO VENDEDORES (CODIGO, NOME, EMPRESA, ATIVO) VALUES (2, 'BALCÃO', 1, 'S')");
        exec("INSERT INTO CONTAS (CODIGO, DESCRICAO, TIPO, ATIVO) VALUES (1, 'CAIXA', 'S', 'S')");
        for (int p : {1, 5})
            exec("INSERT INTO PRODUTO (CODIGO, EMPRESA, DESCRICAO, GRUPO, DT_CADASTRO, ULT_COMPRA, "
                 "ULT_COMPRA_ANTERIOR, "
                 "PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, QTD_ATUAL, QTD_MIN, "
                 "ALIQ_ICM, "
                 "ALIQ_PIS, ALIQ_COF, COMPOSICAO) VALUES (:C, 1, 'PRODUTO', 1, CURRENT_DATE, 0, 0, 1, 0, 2, "
                 "0, 0, 10, "
                 "0, 0, 0, 0, 'N')",
                 {{":C", p}});
        terminal("PDV, EH_CAIXA", "'S', 'S'");
    }
    QString nomeTerminal() const { return dados->terminal(); }
    void terminal(const QString& colunas, const QString& valores) {
        exec("DELETE FROM VENDAS_TERMINAIS");
        exec(QStringLiteral(
                 "INSERT INTO VENDAS_TERMINAIS (NOME, IP, SERIE, NUMERACAO_INICIAL, %1) VALUES (:N, "
                 "'10.0.0.9', '1', 100, %2)")
                 .arg(colunas, valores),
             {{":N", nomeTerminal()}});
    }
    std::unique_ptr<TFrmPDV> abrir() {
        auto t = std::make_unique<TFrmPDV>(*contexto, servicosPDV(*contexto), nullptr, partida);
        t->show();
        QCoreApplication::processEvents();
        return t;
    }
    // The labels shown, in layout order.
    static QStringList mostrados(const TFrmPDV& t) {
        QStringList r;
        for (const TLabelComando* b : t.botoes())
            if (!b->isHidden())
                r << b->objectName();
        return r;
    }
    // Opens register CAIXA through F2 with the amount typed.
    void abrirCaixaComF2(TFrmPDV& t, const QString& valor = "50,00") {
        passos.push_back([valor](QDialog& d) {
            auto& f = como<TfrmAbreCaixa>(d);
            ASSERT_EQ(f.tela().cbConta->currentText(), "CAIXA");
            f.tela().edtValor->setText(valor);
            f.tela().btnAbrir->click();
        });
        tecla(t, Qt::Key_F2);
    }
    // Closes the open register through F2: Sim, the cash counted typed in the summary and Finalizar, then the
    // supervisor that leaving the closing takes. `conferir` looks at the summary first.
    void fecharCaixaComF2(TFrmPDV& t, const QString& contado,
                          std::function<void(TfrmResumoCaixa&)> conferir = nullptr) {
        mensagens.responderSim();
        passos.push_back([contado, conferir](QDialog& d) {
            auto& r = como<TfrmResumoCaixa>(d);
            if (conferir)
                conferir(r);
            r.tela().edtDinheiro->setText(contado);
            r.tela().btnFinalizar->click();
        });
        passos.push_back([](QDialog& d) {
            auto& s = como<TFrmSupervisor>(d);
            s.cbEmpresa->setCurrentIndex(s.cbEmpresa->findText("ADMIN"));
            s.Edit2->setText("CHEFE");
            s.BitBtn1Click();
        });
        tecla(t, Qt::Key_F2);
    }
    QString texto(const QString& sql) { return escalar(sql).toString(); }
    ortaga::forms::Partida partida{.versaoLibera = true}; // what the main window's start-up decided
};

} // namespace
} // namespace ortaga::test
