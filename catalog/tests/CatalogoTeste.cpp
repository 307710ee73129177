/*
 * Builds the INSERT statements for the companies and products the catalog tests start from, and
 * creates tables that are absent. Column names and values from the caller are pasted in as SQL, so
 * text values must bring their own quotes.
 */
#include "CatalogoTeste.h"

#include <QStringList>

namespace ortaga::test {

// The two lists must match in number and order. The code is bound as :C and also pasted as %2,
// since a parameter cannot sit inside a quoted literal: code 1 gives 'LOJA 1' and a CNPJ ending in
// 1.
void CatalogoTest::inserirEmpresa(int codigo, const QString& uf, const QString& colunas,
                                  const QString& valores) {
    exec(QStringLiteral(
             "INSERT INTO EMPRESA (CODIGO, TIPO, RAZAO, FANTASIA, CNPJ, IE, ENDERECO, BAIRRO, CIDADE, UF, "
             "CEP, FONE, FUNDACAO%1) VALUES (:C, 'MATRIZ', 'LOJA %2 LTDA', 'LOJA %2', '1122233300018%2', "
             "'ISENTO', 'RUA A', 'CENTRO', 'CIDADE', :UF, '88000000', '4833330000', '2020-01-01'%3)")
             .arg(colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas)
             .arg(codigo)
             .arg(valores.isEmpty() ? QString() : QStringLiteral(", ") + valores),
         {{":C", codigo}, {":UF", uf}});
}

void CatalogoTest::inserirProduto(int codigo, const QString& colunas, const QString& valores) {
    // Defaults first; a column given by the test replaces its default.
    QStringList nomes = {
        "EMPRESA",  "DESCRICAO", "GRUPO",    "DT_CADASTRO",       "ULT_COMPRA",        "ULT_COMPRA_ANTERIOR",
        "PR_CUSTO", "MARGEM",    "PR_VENDA", "PR_CUSTO_ANTERIOR", "PR_VENDA_ANTERIOR", "QTD_ATUAL",
        "QTD_MIN",  "ALIQ_ICM",  "ALIQ_PIS", "ALIQ_COF"};
    // Paired with nomes by position, so a default added to one list needs its partner at the same
    // index in the other.
    QStringList vals = {"1", QStringLiteral("'PRODUTO %1'").arg(codigo),
                        "1", "'2026-01-01'",
                        "0", "0",
                        "1", "0",
                        "2", "0",
                        "0", "0",
                        "0", "0",
                        "0", "0"};
    // Splits at every comma, so a value cannot contain one. The empty check matters because
    // splitting an empty string gives one empty item, which would become a column without a name.
    const QStringList extras = colunas.isEmpty() ? QStringList() : colunas.split(QLatin1Char(','));
    const QStringList extrasValores = valores.isEmpty() ? QStringList() : valores.split(QLatin1Char(','));
    for (int i = 0; i < extras.size(); ++i) {
        const QString nome = extras[i].trimmed();
        const QString valor = extrasValores.value(i).trimmed();
        // Names match exactly, capitals included: QTD_ATUAL replaces its default 0, while GRADE
        // has none and is appended.
        const qsizetype j = nomes.indexOf(nome);
        if (j >= 0)
            vals[j] = valor;
        else {
            nomes << nome;
            vals << valor;
        }
    }
    exec(QStringLiteral("INSERT INTO PRODUTO (CODIGO, %1) VALUES (%2, %3)")
             .arg(nomes.join(QStringLiteral(", ")))
             .arg(codigo)
             .arg(vals.join(QStringLiteral(", "))));
}

// Firebird stores unquoted names in capitals, so tabela must be given that way to be found.
void CatalogoTest::criarSeFaltar(const QString& tabela, const QString& ddl) {
    if (escalar("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :T", {{":T", tabela}})
            .toInt() == 0)
        exec(ddl);
}

} // namespace ortaga::test
