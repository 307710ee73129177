/*
 * Fetches the products a scale sells and the type of scale, and works out what a product costs on
 * a given day. The queries leave the promotion undecided: produtosBalanca copies both prices and
 * the dates as stored, and precoBalanca later chooses between them from the caller's date, with no
 * database access.
 */
#include "CargaBalanca.h"

namespace ortaga::catalogo {

std::vector<ProdutoBalanca> produtosBalanca(const Conexao& conexao, int empresa) {
    Consulta c(conexao,
               QStringLiteral("SELECT CODIGO, DESCRICAO, PR_VENDA, PRECO_PROMO_VAREJO, INICIO_PROMOCAO, "
                              "FIM_PROMOCAO, DIAS_VALIDADE FROM PRODUTO WHERE PREFIXO_BALANCA <> '' AND "
                              "PREFIXO_BALANCA IS NOT NULL AND ATIVO = 'S' AND EFISCAL = 'S' AND "
                              "EMPRESA = :E ORDER BY CODIGO"));
    c.bind(QStringLiteral(":E"), empresa).executar();
    std::vector<ProdutoBalanca> r;
    while (c.proximo()) {
        ProdutoBalanca p;
        p.codigo = static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
        p.descricao = c.texto(QStringLiteral("DESCRICAO"));
        p.prVenda = c.moeda(QStringLiteral("PR_VENDA"));
        p.precoPromocao = c.moeda(QStringLiteral("PRECO_PROMO_VAREJO"));
        p.inicioPromocao = c.valor(QStringLiteral("INICIO_PROMOCAO")).toDate();
        p.fimPromocao = c.valor(QStringLiteral("FIM_PROMOCAO")).toDate();
        p.diasValidade = static_cast<int>(c.inteiro(QStringLiteral("DIAS_VALIDADE")));
        r.push_back(std::move(p));
    }
    return r;
}

std::optional<int> tipoBalanca(const Conexao& conexao, int empresa) {
    Consulta c(conexao, QStringLiteral("SELECT TIPO_BALANCA FROM VENDAS_PARAMETROS WHERE EMPRESA = :E"));
    c.bind(QStringLiteral(":E"), empresa).executar();
    // A company without a row and a row with NULL give the same result, so callers handle a single
    // "not set" case.
    if (!c.proximo() || c.valor(QStringLiteral("TIPO_BALANCA")).isNull())
        return std::nullopt;
    return static_cast<int>(c.inteiro(QStringLiteral("TIPO_BALANCA")));
}

Currency precoBalanca(const ProdutoBalanca& p, const QDate& hoje) {
    // Both ends are inclusive: for a promotion from 10 to 20 March, the 10th and the 20th give
    // precoPromocao, the 9th and the 21st prVenda.
    if (!p.fimPromocao.isValid() || p.fimPromocao < hoje)
        return p.prVenda;
    if (p.inicioPromocao.isValid() && p.inicioPromocao > hoje)
        return p.prVenda;
    return p.precoPromocao;
}

} // namespace ortaga::catalogo
