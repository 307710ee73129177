/*
 * Prepares company 1 in Santa Catarina with sales parameters, three products, an RSA key file and
 * the PAF settings, and drives the fiscal menu window over them. SetUp writes all of this first; a
 * test then calls abrir() to create the window and escolher() to pick an option.
 */
#pragma once

// The fiscal menu: its checks before any file, the register file with a partial stock through the pick
// list, the identification sheet, and F1 of the main window and of the sale screen in Santa Catarina.
#include "TelasFixture.h"

#include "ArquivoIni.h"
#include "Configuracoes.h"
#include "Dados.h"
#include "Segredos.h"
#include "ServidorHttps.h"
#include "uEstoqueParcial.h"
#include "uMenuFiscal.h"
#include "uPDV.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using namespace ortaga;
using ortaga::test::TelasTest;

namespace {

class MenuFiscalTelaTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it is checked here
        // before the data is touched.
        if (HasFatalFailure())
            return;
        definirArquivoChave(pastaPrograma() + QStringLiteral("/ortaga.chave"));
        dados->sessao.empresa = 1;
        dados->sessao.usuario = 1;
        exec("UPDATE EMPRESA SET UF = 'SC'");
        exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, TIPO_APLICATIVO, AMBIENTE, CAMINHO_CERTIFICADO, "
             "SENHACERTIFICADO) VALUES (1, 'N', 0, :C, :S)",
             {{":C", test::pastaCertificados() + QStringLiteral("titular.pfx")},
              {":S", cifrarSegredo(QString::fromLatin1(test::kSenhaCertificados))}});
        // Three products with 3 in stock each: the partial stock test picks 12 and 40, and 15
        // shows that an unchosen one stays out.
        for (int codigo : {12, 15, 40})
            exec("INSERT INTO PRODUTO (CODIGO, EMPRESA, DESCRICAO, GRUPO, DT_CADASTRO, ULT_COMPRA, "
                 "ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, "
                 "QTD_ATUAL, QTD_MIN, ALIQ_ICM, ALIQ_PIS, ALIQ_COF, ATIVO, UNIDADE) VALUES (:C, 1, :D, 1, "
                 "CURRENT_DATE, 0, 0, 0, 0, 10, 0, 0, 3, 0, 0, 0, 0, 'S', 'UN')",
                 {{":C", codigo}, {":D", QStringLiteral("PRODUTO %1").arg(codigo)}});
        // The software house's key, an installation file only its owner reads.
        const QString chave = pastaPrograma() + QStringLiteral("/ead.pem");
        // Needs the openssl program on the path of the machine running the tests.
        QProcess p;
        p.start(QStringLiteral("openssl"),
                {QStringLiteral("genrsa"), QStringLiteral("-out"), chave, QStringLiteral("1024")});
        ASSERT_TRUE(p.waitForFinished(30000));
        QFile::setPermissions(chave, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        ArquivoIni ini = ArquivoIni::convertido(Configuracoes::arquivo());
        ini.escrever(QStringLiteral("PAF"), QStringLiteral("ChaveEAD"), chave);
        ini.escrever(QStringLiteral("PAF"), QStringLiteral("CNPJ"), QStringLiteral("99888777000166"));
        ini.escrever(QStringLiteral("PAF"), QStringLiteral("RazaoSocial"), QStringLiteral("ORTAGA SISTEMAS"));
        // The values must be saved before abrir() creates the window.
        ASSERT_TRUE(ini.gravar());
    }
    void TearDown() override {
        // The window was built on *contexto, so it goes before the base tears down what it uses.
        menu.reset();
        definirArquivoChave(QString());
        TelasTest::TearDown();
    }
    void abrir() {
        menu = std::make_unique<TfrmMenuFiscal>(*contexto);
        menu->show();
        // Lets the events of showing the window run before a test looks at its controls.
        QCoreApplication::processEvents();
    }
    // A real click, so the option's handlers run as they do for the user; `opcao` is the index in
    // rdgOpcoes.
    void escolher(int opcao) { menu->rdgOpcoes[opcao]->click(); }
    std::unique_ptr<TfrmMenuFiscal> menu;
};

} // namespace
