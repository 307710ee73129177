/*
 * Works out a purchase's numbers and refusals in memory, with no database access. For a typed item
 * the order matters: recalcularValores sets the item value, calcularImpostos takes its bases from
 * that value, and somarItens then adds the finished items into the header and closes with
 * totalCompra. The recusa functions return a message, or an empty string when the input passes,
 * and change nothing. gerarParcelas and custoItem take finished values and derive the instalments
 * and the unit cost from them.
 */
#include "RegrasCompra.h"

#include "OrtaDFeUtil.h"

namespace ortaga::compras {

QString textoSituacao(const QString& status) {
    if (status == statusCompra::Aberta)
        return QStringLiteral("ALTERANDO");
    if (status == statusCompra::Fechada)
        return QStringLiteral("FECHADA");
    if (status == statusCompra::Cancelada)
        return QStringLiteral("CANCELADA");
    // This status has no constant in statusCompra; any other unknown status falls through to an
    // empty text.
    if (status == QLatin1String("N"))
        return QStringLiteral("NOVO");
    return QString();
}

bool ValidaCST(const QString& cst) {
    static const QStringList situacoes = {"00", "10", "20", "30", "40", "41", "50", "51", "60", "70", "90"};
    // The length test comes first because cst[0] and mid(1) below need three characters. "..." is
    // what gravarCompra writes for an item without CST, and it is refused here.
    if (cst.size() != 3 || cst == QLatin1String("..."))
        return false;
    for (const QChar ch : cst)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    // Origins 0 to 8 are those of the ICMS table (8: imported with more than 70 % foreign content).
    return cst[0] <= QLatin1Char('8') && situacoes.contains(cst.mid(1));
}

std::optional<DadosChave> lerChave(const QString& chave) {
    const QString k = chave.trimmed().toUpper();
    // The fixed positions below hold only for a full 44-character key, so length and validity are
    // settled before any cut.
    if (k.size() != 44 || !fiscal::OrtaDFeUtil::ValidarChave(k))
        return std::nullopt;
    DadosChave d;
    d.modelo = k.mid(20, 2);
    d.serie = k.mid(22, 3);
    // The number loses its leading zeros, "000001234" becoming "1234", while the series keeps its
    // three characters as cut.
    d.nrNota = QString::number(k.mid(25, 9).toLongLong());
    d.fiscal = true;
    return d;
}

QString recusaQuantidadeValor(Quantidade qtd, Currency vlItemAntes) {
    if (qtd < Quantidade())
        return QStringLiteral("Quantidade inválida!");
    // The limit itself passes: 9999 is accepted and 9999.5 is refused.
    if (qtd > Quantidade::fromInt(9999))
        return QStringLiteral("Quantidade maior que o permitido!");
    if (vlItemAntes < Currency())
        return QStringLiteral("Valor inválido!");
    if (vlItemAntes > Currency::fromInt(999999))
        return QStringLiteral("Valor maior que o permitido!");
    return QString();
}

QString recusaMargem(Currency margem) {
    if (margem < Currency())
        return QStringLiteral("Valor inválido!");
    if (margem >= Currency::fromInt(100))
        return QStringLiteral("Margem de lucro deve ser inferior a 100!");
    return QString();
}

Currency sugestaoVenda(PrecoUnitario custo, Currency margem) {
    // The price is the cost divided by the share left after the margin: cost 10.00 at 30 % gives
    // 1000 / 70 = 14.2857, so 14.29. A margin of 100 or more leaves nothing to divide by and
    // returns 0.
    const Currency resto = Currency::fromInt(100) - margem;
    if (resto <= Currency())
        return Currency();
    // custo / ((100 - margem) / 100), exact to the cent
    const auto vezes100 = produto<Decimal<6>>(custo, Currency::fromInt(100), Rounding::HalfAwayFromZero);
    const auto r = vezes100 / resto.to<Decimal<6>>(Rounding::HalfAwayFromZero);
    return r.to<Currency>(Rounding::HalfAwayFromZero).rounded(2);
}

Currency valorItem(Quantidade qtd, PrecoUnitario unitario) {
    return produto<Currency>(qtd, unitario, Rounding::HalfAwayFromZero).rounded(2);
}

// Overwrites a sale price typed earlier with the new suggestion. Run it before calcularImpostos,
// which reads vlItem.
void recalcularValores(ItemCompra& item) {
    item.prSugestao = sugestaoVenda(item.vlUnitario, item.prMargem);
    item.prVenda = item.prSugestao;
    item.vlItem = valorItem(item.qtd, item.vlUnitario);
    item.baseIcms = item.vlItem;
}

namespace {

Currency percentual(Currency base, Currency aliquota) {
    return (base * aliquota / Currency::fromInt(100)).rounded(2);
}

} // namespace

void calcularImpostos(ItemCompra& item) {
    item.basePis = item.vlItem;
    item.vlPis = percentual(item.basePis, item.aliqPis);
    item.baseCof = item.vlItem;
    item.vlCof = percentual(item.baseCof, item.aliqCof);
    // An item without IPI or ICMS-ST (no rate typed) has no base for them: a base alone would reach the
    // purchase's totals and the month's tax files as tax that was never charged.
    item.baseIpi = item.aliqIpi > Currency() ? item.vlItem : Currency();
    item.vlIpi = percentual(item.baseIpi, item.aliqIpi);
    item.baseSt = item.aliqSt > Currency() ? item.vlItem : Currency();
    item.vlSt = percentual(item.baseSt, item.aliqSt);
}

Currency totalCompra(const Compra& c) {
    return c.subtotal + c.totalIpi + c.frete + c.despesas + c.seguro + c.totalSt - c.desconto;
}

void somarItens(Compra& c, const QList<ItemCompra>& itens) {
    // The sums start from zero, so calling this again on the same header does not count items
    // twice. Freight, insurance, other costs and discount are left as the header has them and
    // enter through totalCompra.
    c.subtotal = c.baseIpi = c.baseIcm = c.baseSt = c.basePis = c.baseCof = Currency();
    c.totalIpi = c.totalIcm = c.totalSt = c.totalPis = c.totalCof = Currency();
    for (const ItemCompra& i : itens) {
        c.subtotal += i.vlItem;
        c.baseIpi += i.baseIpi;
        c.baseIcm += i.baseIcms;
        c.baseSt += i.baseSt;
        c.basePis += i.basePis;
        c.baseCof += i.baseCof;
        c.totalIpi += i.vlIpi;
        c.totalIcm += i.vlIcms;
        c.totalSt += i.vlSt;
        c.totalPis += i.vlPis;
        c.totalCof += i.vlCof;
    }
    c.total = totalCompra(c);
}

QString recusaGrade(Quantidade qtdItem, const QList<GradeCompra>& grade) {
    Quantidade soma;
    for (const GradeCompra& g : grade)
        soma += g.qtd;
    if (soma > Quantidade() && soma != qtdItem)
        return QStringLiteral(" Quantidade do Item diferente da quantidade da Grade!");
    return QString();
}

QList<financeiro::ParcelaCompra> gerarParcelas(int compra, Currency valor, int quantidade, int intervalo,
                                               const QDate& hoje) {
    QList<financeiro::ParcelaCompra> r;
    if (valor <= Currency() || quantidade <= 0)
        return r;
    const Currency parte = (valor / Currency::fromInt(quantidade)).rounded(2);
    Currency soma;
    for (int k = 1; k <= quantidade; ++k) {
        r << financeiro::ParcelaCompra{QStringLiteral("%1/%2").arg(compra).arg(k),
                                       hoje.addDays(static_cast<qint64>(intervalo) * k), parte};
        soma += parte;
    }
    // The first share absorbs the rounding: 100.00 in 3 gives 33.33 each, 99.99 together, so the
    // first becomes 33.34 and the sum matches the purchase again.
    r[0].valor = (r[0].valor + (valor.rounded(2) - soma)).rounded(2);
    return r;
}

std::optional<CustoItem> custoItem(const ItemCompra& item) {
    // The test is made on the converted quantity because that is the divisor below.
    const Currency qtd = item.qtd.to<Currency>(Rounding::HalfAwayFromZero);
    if (qtd.isZero())
        return std::nullopt;
    const Currency unitario = item.vlUnitario.to<Currency>(Rounding::HalfAwayFromZero);
    CustoItem c;
    // The discount belongs to the whole line and is spread over its units: 10 units at 5.00 with
    // 10.00 off give a net 4.00, and 20.00 of charges bring the total to 6.00.
    c.liquido = item.desconto > Currency() ? unitario - item.desconto / qtd : unitario;
    const Currency extras = item.vlSt + item.vlIpi + item.frete + item.despesa + item.seguro;
    c.total = c.liquido + extras / qtd;
    return c;
}

} // namespace ortaga::compras
