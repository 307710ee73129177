/*
 * Builds the small database the finance tests start from and gives them short ways to fill and
 * read it. SetUp creates company 1, and the insert helpers add further rows with plain SQL, so the
 * starting data does not depend on the services being tested. The readers fetch one value and
 * convert it, and falharEm plants a database failure for the rollback tests.
 */
#pragma once

#include "BancoTeste.h"
#include "Currency.h"

#include <QDate>

namespace ortaga::test {

// A database with one company (1) and the rows the finance tests build on, written with plain SQL.
class FinanceiroTest : public BancoDadosTest {
protected:
    void SetUp() override {
        // The base class prepares the database that exec works on, so it has to run before the
        // company is inserted.
        BancoDadosTest::SetUp();
        empresa(1);
    }

    // The last two values drive the interest tests: 0.33 per day after 3 days of grace, so a title
    // 10 days late gives 3.30.
    void empresa(int codigo) {
        exec("INSERT INTO EMPRESA (CODIGO, TIPO, RAZAO, FANTASIA, CNPJ, IE, ENDERECO, BAIRRO, CIDADE, UF, "
             "CEP, FONE, "
             "FUNDACAO, ID_PLANO_TRANSFERENCIA_C, ID_PLANO_TRANSFERENCIA_D, JUROS_DIA, CARENCIA_JUROS) "
             "VALUES (:C, "
             "'JURIDICA', 'LOJA LTDA', 'LOJA', '11222333000181', 'ISENTO', 'RUA A', 'CENTRO', 'BELEM', 'PA', "
             "'66000000', '9133334444', '2020-01-01', 3, 4, 0.33, 3)",
             {{":C", codigo}});
    }
    void conta(int codigo, const char* nome, const char* tipo = "X") {
        exec("INSERT INTO CONTAS (CODIGO, DESCRICAO, TIPO, EMPRESA, ATIVO) VALUES (:C, :D, :T, 1, 'S')",
             {{":C", codigo}, {":D", QString::fromUtf8(nome)}, {":T", QString::fromLatin1(tipo)}});
    }
    void plano(int codigo, const char* nome, const char* dc) {
        exec("INSERT INTO PLANO (CODIGO, DESCRICAO, DC) VALUES (:C, :D, :DC)",
             {{":C", codigo}, {":D", QString::fromUtf8(nome)}, {":DC", QString::fromLatin1(dc)}});
    }
    void forma(int codigo, const char* nome, const char* tipo) {
        exec("INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (:C, :D, :T)",
             {{":C", codigo}, {":D", QString::fromUtf8(nome)}, {":T", QString::fromLatin1(tipo)}});
    }

    // A cash-book row; `extras` sets further columns ("FKVENDA" ...).
    void caixa(int codigo, const QDate& emissao, const char* entrada, const char* saida, int conta = 10,
               const QVariant& historico = QVariant(), const Parametros& extras = {}, int empresa = 1) {
        QString colunas = QStringLiteral("CODIGO, EMPRESA, EMISSAO, ENTRADA, SAIDA, FKCONTA, HISTORICO");
        QString valores = QStringLiteral(":C, :E, :D, :EN, :SA, :CT, :H");
        Parametros p{{":C", codigo},
                     {":E", empresa},
                     {":D", emissao},
                     {":EN", QString::fromLatin1(entrada)},
                     {":SA", QString::fromLatin1(saida)},
                     {":CT", conta},
                     {":H", historico}};
        // Column names are pasted into the SQL and must be real CAIXA columns; the values are
        // bound.
        for (const auto& [coluna, valor] : extras) {
            colunas += QStringLiteral(", ") + coluna;
            valores += QStringLiteral(", :X_") + coluna;
            p.emplace_back(QStringLiteral(":X_") + coluna, valor);
        }
        exec(QStringLiteral("INSERT INTO CAIXA (%1) VALUES (%2)").arg(colunas, valores), p);
    }

    // A NULL reads as 0 here and as an empty text in texto. A test that must tell NULL from zero
    // has to look at the QVariant itself.
    int contar(const QString& sql, const Parametros& p = {}) { return escalar(sql, p).toInt(); }
    QString texto(const QString& sql, const Parametros& p = {}) { return escalar(sql, p).toString(); }
    Currency moeda(const QString& sql, const Parametros& p = {}) { return paraMoeda(escalar(sql, p)); }

    // A trigger that makes every `evento` ("BEFORE UPDATE", "BEFORE DELETE") on `tabela` fail: the step of a
    // service that reaches it fails halfway.
    void falharEm(const char* tabela, const char* evento) {
        exec("CREATE EXCEPTION E_TESTE 'falha de teste'");
        exec(QStringLiteral(
                 "CREATE TRIGGER T_FALHA FOR %1 ACTIVE %2 POSITION 0 AS BEGIN EXCEPTION E_TESTE; END")
                 .arg(QLatin1String(tabela), QLatin1String(evento)));
    }
};

// An exact amount written as text ("10.50").
inline Currency v(const char* texto) {
    // The text must be a valid amount with a decimal point, because the parse result is
    // dereferenced at once.
    return *Currency::parse(QString::fromLatin1(texto));
}

} // namespace ortaga::test
