// Checks of the program's whole schema: this binary's database holds the tables of every folder.
#include "EsquemaTeste.h"

using namespace ortaga;
using ortaga::test::EsquemaTest;

namespace {

class EsquemaProgramaTest : public EsquemaTest {};

// Every key TDados::Numerador numbers (greatest value plus one) has the descending index that gives the
// greatest value at once; without it each new key scans the whole table (200 ms at a million rows).
TEST_F(EsquemaProgramaTest, ChavesNumeradasTemIndiceDescendente) {
    // Keys that are codes from outside (IBGE, countries, tax tables) or another table's key.
    const QStringList foraDaNumeracao{QStringLiteral("CIDADE"),     QStringLiteral("PAISES"),
                                      QStringLiteral("CONFIG"),     QStringLiteral("MOTIVO_DESONERACAO"),
                                      QStringLiteral("CBR_CONFIG"), QStringLiteral("VENDAS_PARAMETROS"),
                                      QStringLiteral("CFOP")};
    EXPECT_EQ(test::chavesNumeradasSemIndice(conexao(), foraDaNumeracao), QStringList());
    // Item numbers within a document: its rows and their greatest number from one index.
    EXPECT_TRUE(test::temIndiceDescendente(conexao(), QStringLiteral("COMPRA_ITENS"),
                                           QStringLiteral("FK_COMPRA,ITEM")));
    EXPECT_TRUE(
        test::temIndiceDescendente(conexao(), QStringLiteral("NFE_DETALHE"), QStringLiteral("FKNFE,ITEM")));
}

QString formas(const Conexao& c) {
    Consulta q(
        c, QStringLiteral(
               "SELECT CODIGO || ':' || COALESCE(DESCRICAO, '') || ':' || COALESCE(TIPO, '') || ':' || "
               "COALESCE(GERACR, '') || ':' || COALESCE(FKCONTADESTINO, '') FROM FORMA_PAGAMENTO ORDER BY "
               "CODIGO"));
    q.executar();
    QStringList r;
    while (q.proximo())
        r << q.valor(0).toString();
    return r.join(QLatin1Char('|'));
}

// The fixed data of the payment methods: a new database has "PIX CHAVE" as code 15; an upgrade sets the kind
// and receivable flag of the methods known by their description, renames the QR-code PIX and puts code 15
// back as "PIX CHAVE", the same however many times it runs.
TEST_F(EsquemaProgramaTest, AjustesDasFormasDePagamentoNoBancoNovoENaAtualizacao) {
    EXPECT_EQ(formas(conexao()), QStringLiteral("15:PIX CHAVE:P:X:1"));
    EXPECT_EQ(escalar(QStringLiteral("SELECT GERACH || ECARTAO || USAVD || USACR || ATIVO || PARCELAS || "
                                     "INTERVALO || TAXA || ENTRADA || DIAS || USA_TEF FROM FORMA_PAGAMENTO"))
                  .toString(),
              QStringLiteral("NNSSS000.000.000N"));
    exec(QStringLiteral("DELETE FROM FORMA_PAGAMENTO"));
    const char* const antigas[] = {"DINHEIRO", "PIX",    "CARTAO DE CREDITO", "CARTAO DE DEBITO",
                                   "A PRAZO",  "CHEQUE", "PIX BANCO"};
    int codigo = 0;
    for (const char* d : antigas)
        exec(QStringLiteral(
                 "INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO, GERACR) VALUES (:C, :D, 'Z', "
                 "'Z')"),
             {{QStringLiteral(":C"), ++codigo}, {QStringLiteral(":D"), QLatin1String(d)}});
    exec(QStringLiteral("INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TAXA) VALUES (15, 'VALE', 2.5)"));
    const QString esperado = QStringLiteral(
        "1:DINHEIRO:D:X:1|2:PIX CODIGO QR:P:X:|3:CARTAO DE CREDITO:C:X:|4:CARTAO DE DEBITO:E:X:|"
        "5:A PRAZO:F:R:|6:CHEQUE:Z:Z:|7:PIX BANCO:P:X:|15:PIX CHAVE:P:X:1");
    for (int vez = 1; vez <= 2; ++vez) {
        atualizar();
        EXPECT_EQ(formas(conexao()), esperado) << "upgrade " << vez;
    }
    EXPECT_EQ(paraMoeda(escalar(QStringLiteral("SELECT TAXA FROM FORMA_PAGAMENTO WHERE CODIGO = 15"))),
              Currency())
        << "code 15 is the fixed row again";
}

} // namespace
