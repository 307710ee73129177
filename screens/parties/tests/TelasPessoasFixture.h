/*
 * Sets up what the tests of the people screens share: three cities, a company in São Paulo, a
 * session of user 1 in company 1 and the deletion checks of the domains. Tests add rows with
 * pessoa(), fill a form with preencherPessoa() and read the last print with textoRelatorio().
 * Printed reports land in `relatorios` through a handler that lives outside the fixture, so SetUp
 * installs it and TearDown must take it away.
 */
#pragma once

#include "TelasFixture.h"

#include "Configuracoes.h"
#include "Dados.h"
#include "Permissoes.h"
#include "ReferenciasDominios.h"
#include "Relatorios.h"
#include "ServidorConsultas.h"
#include "uCadPessoa.h"
#include "uCadPessoaRapido.h"
#include "uCadTransp.h"
#include "uPessoas.h"
#include "uTransportadora.h"
#include "uVendedor.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace ortaga;
using ortaga::report::PreparedReport;

namespace ortaga::test {
namespace {

// The company in São Paulo with a few cities, a supervisor logged in, reports captured.
class TelasPessoasTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        if (HasFatalFailure())
            return;
        for (const auto& [codigo, nome, uf] :
             {std::tuple{4106902, "CURITIBA", "PR"}, std::tuple{3550308, "SÃO PAULO", "SP"},
              std::tuple{4113700, "LONDRINA", "PR"}})
            exec(QStringLiteral("INSERT INTO CIDADE (CODIGO, DESCRICAO, CODUF, UF) VALUES (:C, :D, 0, :U)"),
                 {{QStringLiteral(":C"), codigo},
                  {QStringLiteral(":D"), QString::fromUtf8(nome)},
                  {QStringLiteral(":U"), QLatin1String(uf)}});
        // The code must be one of the cities above, since new records take their city from the
        // company.
        exec(QStringLiteral("UPDATE EMPRESA SET ID_CIDADE = 3550308, CIDADE = 'SÃO PAULO'"));
        dados->sessao.usuario = 1;
        dados->sessao.empresa = 1;
        // As the program does: a person is kept by the rows of every domain that records people.
        contexto->definirServico(std::make_shared<pessoas::ServicoPessoas>(
            contexto->conexao(), contexto->sessao(), forms::referenciasPessoaDosDominios()));
        // The handler keeps `this`; left in place after the test, it would write to a destroyed
        // fixture.
        forms::definirTratadorRelatorio([this](const PreparedReport& r) { relatorios << r; });
        report::Report::setTemplateFolder(QStringLiteral(ORTAGA_BINARY_DIR "/bin/Relatorio"));
    }
    void TearDown() override {
        forms::definirTratadorRelatorio({});
        report::Report::setTemplateFolder(QString());
        TelasTest::TearDown();
    }
    // Inserts straight into the table, past the register's checks, so the same placeholder CPF can
    // serve many people. `:R` fills both RAZAO and FANTASIA. The row is active, of company 1, and
    // a client unless `cli` says otherwise; the other role flags are 'N'.
    void pessoa(int codigo, const char* razao, const char* cnpj = "000.000.000-00", const char* cli = "S") {
        exec(QStringLiteral(
                 "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, "
                 "BAIRRO, "
                 "CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO, ISENTO, "
                 "REGIME_TRIBUTARIO) VALUES (:C, 1, 'FÍSICA', :D, '', :R, :R, 'RUA', '1', 'B', 3550308, 'SÃO "
                 "PAULO', "
                 "'SP', '01001000', :CLI, 'N', 'N', 'N', 'N', 'N', 'S', CURRENT_DATE, '2', 'SIMPLES')"),
             {{QStringLiteral(":C"), codigo},
              {QStringLiteral(":D"), QString::fromUtf8(cnpj)},
              {QStringLiteral(":R"), QString::fromUtf8(razao)},
              {QStringLiteral(":CLI"), QLatin1String(cli)}});
    }
    // Every text of the last printed report, page by page.
    QString textoRelatorio() const {
        QStringList t;
        // With nothing printed the text is null, so a `contains` check fails instead of reading a
        // missing report.
        if (relatorios.isEmpty())
            return {};
        const PreparedReport& r = relatorios.last();
        for (int p = 0; p < r.pageCount(); ++p)
            for (const auto& item : r.pages[p])
                t << r.itemText(item, p);
        return t.join(QLatin1Char('\n'));
    }
    // Fills a person form with a valid individual.
    static void preencherPessoa(TfrmCadPessoa& f, const QString& nome, const QString& cpf) {
        // Type, regime and city are left as they are; a form that opens without a type needs it
        // chosen before the save.
        f.edtCNPJ->setText(cpf);
        digitar(f.edtRazao, nome);
        digitar(f.edtFantasia, nome);
        f.edtCEP->setText(QStringLiteral("01001000"));
        digitar(f.edtEndereco, QStringLiteral("RUA A"));
        digitar(f.edtNumero, QStringLiteral("10"));
        digitar(f.edtBairro, QStringLiteral("CENTRO"));
    }
    QList<PreparedReport> relatorios;
};

} // namespace
} // namespace ortaga::test
