/*
 * Fills three empty finance tables with the rows a new company starts from: the chart of accounts,
 * two cash accounts and the payment methods. Each table is counted first and written only when
 * that count is zero, so a second run adds nothing where rows already exist. The three sets share
 * one transaction and one running row count, which becomes the result. The codes are fixed numbers
 * instead of generated keys, because company settings and the sets themselves refer to them.
 */
#include "DadosIniciaisFinanceiro.h"

#include "Conexao.h"

namespace ortaga::financeiro {

namespace {

QString s(const char* texto) {
    return QString::fromUtf8(texto);
}

// Runs a counting query and is true only if a row came back with 0 in its first column. A query
// that yields no row counts as not empty, so nothing is seeded on its account.
bool vazia(Conexao& conexao, const QString& sql) {
    Consulta c(conexao, sql);
    c.executar();
    return c.proximo() && c.valor(0).toLongLong() == 0;
}

} // namespace

int criarDadosIniciais(Conexao& conexao, int empresa) {
    int linhas = 0;
    // Opened before the first count, so the counts and the inserts that depend on them belong to
    // the same transaction.
    Transacao t(conexao);
    if (vazia(conexao, QStringLiteral("SELECT COUNT(*) FROM PLANO"))) {
        // The codes the company's defaults point to (ID_PLANO_VENDA 2, ID_PLANO_ABERTURA 14 ...).
        static const struct {
            int codigo;
            const char* conta;
            const char* descricao;
            // "C" marks money coming in and "D" money going out; the numbering follows it, with
            // "1." accounts on "C" and "2." accounts on "D".
            const char* dc;
        } planos[] = {
            {1, "1.01", "RECEITAS DIVERSAS", "C"},
            {2, "1.02", "VENDAS", "C"},
            {3, "1.03", "TRANSFERÊNCIA ENTRE CONTAS (ENTRADA)", "C"},
            {4, "2.01", "TRANSFERÊNCIA ENTRE CONTAS (SAÍDA)", "D"},
            {5, "1.04", "SUPRIMENTO DE CAIXA", "C"},
            {6, "2.02", "SANGRIA DE CAIXA", "D"},
            {7, "2.03", "DESPESAS DIVERSAS", "D"},
            {8, "2.04", "TAXA DE CARTÃO", "D"},
            {9, "2.05", "DEVOLUÇÃO DE VENDA", "D"},
            {10, "1.05", "FICHA DE CLIENTE", "C"},
            {11, "2.06", "RETIRADA DE CAIXA", "D"},
            {12, "1.06", "RECEBIMENTO DE CONTAS", "C"},
            {13, "2.07", "PAGAMENTO DE CONTAS", "D"},
            {14, "1.07", "ABERTURA DE CAIXA", "C"},
            {15, "2.08", "COMPRA DE MERCADORIAS", "D"},
            {16, "1.08", "RECEBIMENTO DE BOLETO", "C"},
        };
        // Adds the affected rows of each insert; with all three tables empty the result is 16 + 2
        // + 5 = 23.
        for (const auto& p : planos)
            linhas += conexao.executar(
                QStringLiteral(
                    "INSERT INTO PLANO (CODIGO, CONTA_COMPLETA, DESCRICAO, DC) VALUES (:C, :CC, :D, "
                    ":DC)"),
                {{QStringLiteral(":C"), p.codigo},
                 {QStringLiteral(":CC"), s(p.conta)},
                 {QStringLiteral(":D"), s(p.descricao)},
                 {QStringLiteral(":DC"), s(p.dc)}});
    }
    if (vazia(conexao, QStringLiteral("SELECT COUNT(*) FROM CONTAS"))) {
        // Account 1 is the general cash (EMPRESA.ID_CAIXA_GERAL); "S" is a register the sale screen opens.
        static const struct {
            int codigo;
            const char* descricao;
            const char* tipo;
        } contas[] = {{1, "CAIXA GERAL", "X"}, {2, "CAIXA 01", "S"}};
        for (const auto& c : contas)
            linhas += conexao.executar(
                QStringLiteral(
                    "INSERT INTO CONTAS (CODIGO, DESCRICAO, TIPO, EMPRESA, ATIVO, LOTE) VALUES (:C, "
                    ":D, :T, :E, 'S', 0)"),
                {{QStringLiteral(":C"), c.codigo},
                 {QStringLiteral(":D"), s(c.descricao)},
                 {QStringLiteral(":T"), s(c.tipo)},
                 {QStringLiteral(":E"), empresa}});
    }
    // Code 15 is left out of the count, so a table holding just that row still receives the set.
    // The codes below run from 1 to 5 and cannot collide with it.
    if (vazia(conexao, QStringLiteral("SELECT COUNT(*) FROM FORMA_PAGAMENTO WHERE CODIGO <> 15"))) {
        // Kinds and movements as the upgrade sets them by description; cash is code 1
        // (EMPRESA.COD_FPG_DINHEIRO) and lands in the general cash.
        static const struct {
            int codigo;
            const char* descricao;
            const char* tipo;
            const char* geracr;
            const char* cartao;
            int parcelas;
            // Days between instalments, written to both INTERVALO and DIAS. Store credit has 1
            // instalment and 30 days, while cash has 0 for both.
            int intervalo;
        } formas[] = {
            {1, "DINHEIRO", "D", "X", "N", 0, 0},         {2, "CARTÃO DE CRÉDITO", "C", "X", "S", 1, 30},
            {3, "CARTÃO DE DÉBITO", "E", "X", "S", 1, 1}, {4, "A PRAZO", "F", "R", "N", 1, 30},
            {5, "PIX CODIGO QR", "P", "X", "N", 0, 0},
        };
        for (const auto& f : formas)
            linhas += conexao.executar(
                QStringLiteral(
                    "INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO, GERACR, GERACH, ECARTAO, "
                    "USAVD, USACR, ATIVO, PARCELAS, INTERVALO, DIAS, TAXA, ENTRADA, FKCONTADESTINO, "
                    "USA_TEF, FK_PESSOA) VALUES (:C, :D, :T, :G, 'N', :EC, 'S', 'S', 'S', :P, :I, "
                    ":DI, 0, 0, 1, 'N', 0)"),
                {{QStringLiteral(":C"), f.codigo},
                 {QStringLiteral(":D"), s(f.descricao)},
                 {QStringLiteral(":T"), s(f.tipo)},
                 {QStringLiteral(":G"), s(f.geracr)},
                 {QStringLiteral(":EC"), s(f.cartao)},
                 {QStringLiteral(":P"), f.parcelas},
                 {QStringLiteral(":I"), f.intervalo},
                 {QStringLiteral(":DI"), f.intervalo}});
    }
    // Reached only when every insert went through; an exception on the way skips it.
    t.commit();
    return linhas;
}

} // namespace ortaga::financeiro
