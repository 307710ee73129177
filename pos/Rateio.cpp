/*
 * Splits a sale's discount, surcharge and delivery fee over its lines in proportion to their gross
 * value, in whole cents, with the rounding difference given to one line. The free functions do the
 * arithmetic on a list in memory. The class reads a sale's lines, hands them to one of those
 * functions through a callback and writes back the rows that changed. The overloads that take just
 * a sale number read the amounts first and pass them to the other overloads inside one
 * transaction.
 */
#include "Rateio.h"

#include "Erro.h"

namespace ortaga::pos {

Currency quinhao(Currency montante, Currency parte, Currency base, Arredondamento r) {
    if (base.isZero())
        throw Erro(QStringLiteral("Rateio sobre um subtotal zero."));
    // In cents: montante x parte / base = m_raw x p_raw / (b_raw x 100), kept in 128 bits.
    __int128 n = static_cast<__int128>(montante.raw()) * parte.raw();
    __int128 d = static_cast<__int128>(base.raw()) * 100;
    // The sign is set aside so that quotient and remainder are those of the magnitudes; a negative
    // remainder would fail the comparison with half of d.
    const bool negativo = (n < 0) != (d < 0);
    if (n < 0)
        n = -n;
    if (d < 0)
        d = -d;
    __int128 q = n / d;
    const __int128 resto = n % d;
    // A discount of 0.05 on a line of 10.00 out of 20.00 gives q = 2 with exactly half left: ABNT
    // keeps the even 2, the other mode goes up to 3.
    if (resto * 2 > d || (resto * 2 == d && (r == Arredondamento::MeioLongeDoZero || q % 2 == 1)))
        ++q;
    // The result is multiplied by 100 to return to raw units, so the bound is taken before
    // narrowing to 64 bits.
    if (q > INT64_MAX / 100)
        throw ForaDaFaixa(QStringLiteral("Valor de rateio fora da faixa."));
    const auto centavos = static_cast<std::int64_t>(q);
    return Currency::fromRaw((negativo ? -centavos : centavos) * 100);
}

namespace {

Currency totalLiquido(const ItemRateio& i) {
    return i.valorItem - i.vdesconto + i.acrescimo;
}

// The item that takes what rounding leaves over: the largest TOTAL, the last of equal ones.
ItemRateio* maior(QList<ItemRateio>& itens) {
    ItemRateio* m = nullptr;
    // With >= a later equal line replaces the earlier one. The pointer goes into the caller's
    // list, which must not grow or shrink while it is used.
    for (ItemRateio& i : itens)
        if (!m || i.total >= m->total)
            m = &i;
    return m;
}

} // namespace

void ratearDesconto(QList<ItemRateio>& itens, Currency subtotal, Currency desconto, Currency acrescimo) {
    if (subtotal.isZero() || itens.isEmpty())
        return;
    Currency somaDesconto, somaAcrescimo;
    for (ItemRateio& i : itens) {
        i.vdesconto = quinhao(desconto, i.valorItem, subtotal, Arredondamento::ABNT);
        i.acrescimo = quinhao(acrescimo, i.valorItem, subtotal, Arredondamento::ABNT);
        // TOTAL is set before maior() runs, because the line that takes the remainder is chosen by
        // its discounted total and not by the one read.
        i.total = totalLiquido(i);
        somaDesconto += i.vdesconto;
        somaAcrescimo += i.acrescimo;
    }
    // A discount of 10.00 over three lines of 10.00 gives 3.33 each, 9.99 in all; the totals tie
    // at 6.67, so the last line takes the missing 0.01 and ends with 3.34 and 6.66.
    ItemRateio* resto = maior(itens);
    resto->vdesconto += (desconto - somaDesconto).rounded(2);
    resto->acrescimo += (acrescimo - somaAcrescimo).rounded(2);
    resto->total = totalLiquido(*resto);
}

void ratearFrete(QList<ItemRateio>& itens, Currency subtotal, Currency frete) {
    if (subtotal.isZero() || frete.isZero() || itens.isEmpty())
        return;
    Currency soma;
    for (ItemRateio& i : itens) {
        i.vfrete = quinhao(frete, i.valorItem, subtotal, Arredondamento::MeioLongeDoZero);
        i.total = totalLiquido(i);
        soma += i.vfrete;
    }
    // The difference can be negative: a fee of 0.05 over two equal lines gives 0.03 twice, and the
    // last one goes back to 0.02.
    maior(itens)->vfrete += (frete - soma).rounded(2);
}

Rateio::Rateio(Conexao& conexao) : m_conexao(conexao) {}

QList<ItemRateio> Rateio::itens(int venda, QList<bool>* guardados) {
    // CODIGO breaks ties in ITEM, so the order is fixed and the same line gets the remainder each
    // time the sale is spread again.
    Consulta c(m_conexao,
               QStringLiteral("SELECT CODIGO, VALOR_ITEM, VDESCONTO, ACRESCIMO, VFRETE, TOTAL FROM "
                              "VENDAS_DETALHE WHERE FKVENDA = :V ORDER BY ITEM, CODIGO"));
    c.bind(QStringLiteral(":V"), venda).executar();
    QList<ItemRateio> r;
    while (c.proximo()) {
        r.append({static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))),
                  c.moeda(QStringLiteral("VALOR_ITEM")), c.moeda(QStringLiteral("VDESCONTO")),
                  c.moeda(QStringLiteral("ACRESCIMO")), c.moeda(QStringLiteral("VFRETE")),
                  c.moeda(QStringLiteral("TOTAL"))});
        if (guardados)
            guardados->append(!c.nulo(QStringLiteral("VDESCONTO")) && !c.nulo(QStringLiteral("ACRESCIMO")) &&
                              !c.nulo(QStringLiteral("VFRETE")) && !c.nulo(QStringLiteral("TOTAL")));
    }
    return r;
}

// The three lists are matched by index, so the spreading function may change the items but not
// add, remove or reorder them.
void Rateio::gravar(const QList<ItemRateio>& itens, const QList<ItemRateio>& lidos,
                    const QList<bool>& guardados) {
    Consulta u(m_conexao);
    for (qsizetype n = 0; n < itens.size(); ++n) {
        const ItemRateio& i = itens[n];
        const ItemRateio& l = lidos[n];
        // A line that keeps its stored shares is not written again (the sale without discount or fee); a
        // NULL share is written as its 0.
        if (guardados[n] && i.vdesconto == l.vdesconto && i.acrescimo == l.acrescimo &&
            i.vfrete == l.vfrete && i.total == l.total)
            continue;
        u.preparar(QStringLiteral("UPDATE VENDAS_DETALHE SET VDESCONTO = :D, ACRESCIMO = :A, VFRETE = :F, "
                                  "TOTAL = :T WHERE CODIGO = :C"));
        u.bind(QStringLiteral(":D"), i.vdesconto)
            .bind(QStringLiteral(":A"), i.acrescimo)
            .bind(QStringLiteral(":F"), i.vfrete)
            .bind(QStringLiteral(":T"), i.total)
            .bind(QStringLiteral(":C"), i.codigo)
            .executar();
    }
}

namespace {

MontantesRateio montantes(Conexao& conexao, int venda) {
    Consulta c(conexao, QStringLiteral("SELECT SUBTOTAL, DESCONTO, ACRESCIMO, FRETE FROM VENDAS_MASTER WHERE "
                                       "CODIGO = :V"));
    c.bind(QStringLiteral(":V"), venda).executar();
    // A sale that is not found gives zero amounts, and the zero subtotal then stops the spread
    // before a line is read.
    if (!c.proximo())
        return {};
    return {c.moeda(QStringLiteral("SUBTOTAL")), c.moeda(QStringLiteral("DESCONTO")),
            c.moeda(QStringLiteral("ACRESCIMO")), c.moeda(QStringLiteral("FRETE"))};
}

} // namespace

void Rateio::RatearDesconto(int venda) {
    Transacao t(m_conexao);
    RatearDesconto(venda, montantes(m_conexao, venda));
    t.commit();
}

void Rateio::RatearDesconto(int venda, const MontantesRateio& m) {
    // Zero discount and surcharge still go through, which sets shares left by an earlier discount
    // back to 0.
    if (!m.subtotal.isZero())
        ratearItens(venda, [&](QList<ItemRateio>& lista) {
            ratearDesconto(lista, m.subtotal, m.desconto, m.acrescimo);
        });
}

void Rateio::RatearFrete(int venda) {
    Transacao t(m_conexao);
    RatearFrete(venda, montantes(m_conexao, venda));
    t.commit();
}

void Rateio::RatearFrete(int venda, const MontantesRateio& m) {
    // Nothing to spread: the lines stay as they are.
    if (!m.subtotal.isZero() && !m.frete.isZero())
        ratearItens(venda, [&](QList<ItemRateio>& lista) { ratearFrete(lista, m.subtotal, m.frete); });
}

void Rateio::ratearItens(int venda, const std::function<void(QList<ItemRateio>&)>& ratear) {
    Transacao t(m_conexao);
    QList<bool> guardados;
    const QList<ItemRateio> lidos = itens(venda, &guardados);
    QList<ItemRateio> lista = lidos;
    ratear(lista);
    gravar(lista, lidos, guardados);
    t.commit();
}

} // namespace ortaga::pos
