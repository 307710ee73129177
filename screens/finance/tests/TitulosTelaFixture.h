/*
 * Prepares a database with three open receivables and gives the title window tests their helpers.
 * SetUp inserts the company settings, accounts, plans and people before the titles that refer to
 * them; a test then calls abrir to build the window of one side, which is kept in tela. Tests read
 * the window through codigos and the database through titulo, so what is shown and what is stored
 * can be compared separately.
 */
#pragma once

#include "TelasFixture.h"

#include "Dados.h"
#include "Relatorios.h"
#include "TelasFinanceiroTesteComum.h"
#include "uBaixaReceber.h"
#include "uConsReceber.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

#include <type_traits>

using namespace ortaga;
using ortaga::test::TelasTest;

namespace {

// Receivables of customer 5 and payables of supplier 6 of company 1, seen by a supervisor with every right.
class TitulosTelaTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        if (HasFatalFailure())
            return;
        dados->eSupervisor = true;
        report::Report::setTemplateFolder(QStringLiteral(ORTAGA_BINARY_DIR "/bin/Relatorio"));
        direitos(QStringLiteral("MnCR"), "S", "S", "S");
        direitos(QStringLiteral("MNCP"), "S", "S", "S");
        // Account 10 is made the general cash account, the one the batch settlement offers first.
        // Interest is zero so that the overdue title still stands at exactly 100.
        exec("UPDATE EMPRESA SET ID_CAIXA_GERAL = 10, JUROS_DIA = 0, CARENCIA_JUROS = 0");
        exec("INSERT INTO CONTAS (CODIGO, DESCRICAO, TIPO) VALUES (10, 'CAIXA GERAL', 'X')");
        exec("INSERT INTO PLANO (CODIGO, DESCRICAO, DC) VALUES (1, 'RECEITAS', 'C')");
        exec("INSERT INTO PLANO (CODIGO, DESCRICAO, DC) VALUES (2, 'DESPESAS', 'D')");
        exec("INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (1, 'DINHEIRO', 'D')");
        pessoa(5, "MARIA CLIENTE", "S", "N");
        pessoa(6, "ABC FORNECEDOR", "N", "S");
        hoje = QDate::currentDate();
        // One title is overdue and two are still to fall due, 350 in all. Codes and due dates rise
        // together, while the amounts do not, so sorting and filtering give distinct results.
        receber(1, "100", hoje.addDays(-5));
        receber(2, "200", hoje.addDays(10));
        receber(3, "50", hoje.addDays(20));
    }
    void TearDown() override {
        // The window was built on the context and one of its services, so it is destroyed before
        // the base fixture is taken down.
        tela.reset();
        report::Report::setTemplateFolder(QString());
        TelasTest::TearDown();
    }
    // The name fills both name columns, and the S or N flags decide whether the person is a
    // customer, a supplier or both.
    void pessoa(int codigo, const char* nome, const char* cli, const char* forn) {
        exec(
            "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
            "CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO) VALUES (:C, 1, "
            "'FISICA', '52998224725', 'ISENTO', :N, :N, 'RUA A', '1', 'CENTRO', 1501402, 'BELEM', 'PA', "
            "'66000000', :CLI, :FORN, 'N', 'N', 'N', 'N', 'S', '2020-01-01')",
            {{":C", codigo}, {":N", QString::fromUtf8(nome)}, {":CLI", cli}, {":FORN", forn}});
    }
    // The one amount goes into both the value and the remaining balance, so the title starts open,
    // with nothing received and not marked.
    void receber(int codigo, const char* valor, const QDate& vencimento) {
        exec(
            "INSERT INTO CRECEBER (CODIGO, FKEMPRESA, FKCLIENTE, DATA, DOC, DTVENCIMENTO, VALOR, DESCONTO, "
            "JUROS, VRECEBIDO, VL_RESTANTE, SITUACAO, TIPO, FLAG) VALUES (:C, 1, 5, CURRENT_DATE, 'DOC', :V, "
            ":VALOR, 0, 0, 0, :VALOR, 'A', 'T', 'N')",
            {{":C", codigo}, {":V", vencimento}, {":VALOR", valor}});
    }
    // The window of a side, handed the context's service of that side as the main window does.
    template <class T> void abrir() {
        using Servico = std::conditional_t<std::is_same_v<T, TfrmConsReceber>, financeiro::TitulosReceber,
                                           financeiro::TitulosPagar>;
        // A second call builds the new window before the previous one is destroyed by the
        // assignment. Pointers to widgets of the old window are invalid afterwards.
        tela = std::make_unique<T>(*contexto, contexto->servico<Servico>());
        tela->show();
        // Work that the window has queued for after its showing runs here, before the test looks
        // at it.
        QCoreApplication::processEvents();
    }
    // Codes of the rows loaded so far, in the order of the list; an empty list gives an empty
    // string.
    QString codigos() const {
        QStringList r;
        for (const financeiro::Titulo& t : tela->lista().titulos)
            r << QString::number(t.codigo);
        return r.join(',');
    }
    // Reads the stored state past the window, such as "A 100.00" for an untouched title; the
    // decimal point is the database's.
    QString titulo(int codigo) {
        return escalar("SELECT SITUACAO || ' ' || VL_RESTANTE FROM CRECEBER WHERE CODIGO = :C",
                       {{":C", codigo}})
            .toString();
    }

    QDate hoje;
    // Held by the common base, so the same tests and helpers serve receivables and payables.
    std::unique_ptr<TfrmConsTitulos> tela;
};

} // namespace
