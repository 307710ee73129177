/*
 * Keeps the variants, serial numbers and components of a product in memory while they are edited,
 * and holds the sums and checks the form needs on them. Removing a row takes it out of its list
 * and notes its key for the later save. The free functions compute and check without touching the
 * lists.
 */
#include "SatelitesProduto.h"

#include "Erro.h"

namespace ortaga::catalogo {

Quantidade SatelitesProduto::totalGrade() const {
    Quantidade soma;
    for (const LinhaGrade& g : grade)
        soma += g.qtd;
    return soma;
}

Currency SatelitesProduto::totalComposicao() const {
    Currency soma;
    for (const LinhaComposicao& c : composicao)
        soma += c.total;
    return soma;
}

// `exceto` lets a row being edited keep its own product: without it, the search for duplicates
// would find the row itself.
int SatelitesProduto::indiceComponente(int idProduto, int exceto) const {
    for (int i = 0; i < composicao.size(); ++i)
        if (i != exceto && composicao[i].idProduto == idProduto)
            return i;
    return -1;
}

void SatelitesProduto::removerGrade(int indice) {
    if (indice < 0 || indice >= grade.size())
        return;
    // A variant with code 0 was never stored, so there is nothing to delete for it later.
    if (grade[indice].codigo > 0)
        gradeRemovida << grade[indice].codigo;
    grade.removeAt(indice);
}

void SatelitesProduto::removerSerial(int indice) {
    if (indice < 0 || indice >= seriais.size())
        return;
    if (seriais[indice].codigo > 0)
        seriaisRemovidos << seriais[indice].codigo;
    seriais.removeAt(indice);
}

void SatelitesProduto::removerComponente(int indice) {
    if (indice < 0 || indice >= composicao.size())
        return;
    // Noted by product, not by row code, so this also records a component that was never stored.
    composicaoRemovida << composicao[indice].idProduto;
    composicao.removeAt(indice);
}

Currency totalItem(Quantidade quantidade, Currency preco) {
    // For example, 1.5 at 2.35 is 3.525 and becomes 3.53.
    return ortaga::produto<Currency>(quantidade, preco, Rounding::HalfAwayFromZero)
        .rounded(2, Rounding::HalfAwayFromZero);
}

void aplicarCustoComposicao(Produto& p, Currency totalComponentes) {
    const Currency margem = p.numero(QStringLiteral("MARGEM"));
    // Tested before the first definir(), so a refused margin leaves the product's cost and price
    // as they were.
    if (margem >= Currency::fromInt(100))
        throw Erro(QStringLiteral("Margem de lucro deve ser inferior a 100!"));
    const Currency custo = totalComponentes > Currency() ? totalComponentes : Currency();
    p.definir(QStringLiteral("PR_CUSTO"), custo);
    p.definir(QStringLiteral("PR_CUSTO2"), custo);
    p.definir(QStringLiteral("PR_VENDA"), Produto::precoPelaMargem(custo, margem));
}

std::optional<FalhaComponente> verificarComponente(const LinhaComposicao& linha) {
    using T = FalhaComponente::Tipo;
    if (linha.idProduto <= 0)
        return FalhaComponente{T::Erro, QStringLiteral("Nenhum produto foi selecionado!"),
                               QStringLiteral("ID_PRODUTO")};
    // A quantity of 2.5 differs from its truncated value 2 and is refused for a product not sold
    // in fractions; 2.0 passes.
    if (!linha.fracionado && linha.quantidade != linha.quantidade.truncated(0))
        return FalhaComponente{T::Atencao, QStringLiteral("Produto não pode ser fracionado!"),
                               QStringLiteral("QUANTIDADE")};
    if (linha.preco <= Currency())
        return FalhaComponente{T::Erro, QStringLiteral("Valor inválido!"), QStringLiteral("PRECO")};
    return std::nullopt;
}

QString verificarGrade(bool bloqueiaNegativo, const Produto& p, Quantidade totalGrade) {
    if (!bloqueiaNegativo || !p.temGrade() || p.estoque() == totalGrade)
        return {};
    return QStringLiteral("Quantidade do item da grade é diferente do estoque atual!");
}

} // namespace ortaga::catalogo
