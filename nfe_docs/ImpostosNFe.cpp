#include "ImpostosNFe.h"

#include "CargaTributaria.h"
#include "Erro.h"

namespace ortaga::nfe {

namespace {

constexpr Rounding Meio = Rounding::HalfAwayFromZero;
const Currency Cem = Currency::fromInt(100);

Currency duasCasas(Currency v) {
    return v.rounded(2);
}

// Value / 100 held exactly in two more places.
template <int Casas> Decimal<Casas + 2> centesimo(Decimal<Casas> v) {
    return Decimal<Casas + 2>::fromRaw(v.raw());
}

} // namespace

Currency percentual(Currency base, Currency taxa, int casas) {
    const Decimal<6> base100 = Decimal<6>::fromRaw(base.raw()); // base / 100, exact
    if (casas >= 4)
        return produto<Decimal<4>>(base100, taxa, Meio).to<Currency>();
    return produto<Decimal<2>>(base100, taxa, Meio).to<Currency>();
}

bool cstTermina(const QString& cst, std::initializer_list<const char*> codigos) {
    const QString c = cst.trimmed();
    if (c.size() < 2)
        return false;
    const QString fim = c.right(2);
    for (const char* codigo : codigos)
        if (fim == QLatin1String(codigo))
            return true;
    return false;
}

bool csosnEm(const QString& csosn, std::initializer_list<const char*> codigos) {
    const QString c = csosn.trimmed();
    for (const char* codigo : codigos)
        if (c == QLatin1String(codigo))
            return true;
    return false;
}

namespace impostos {

void zerar(ItemNFe& i) {
    if (i.aliqIcms.isZero())
        i.baseIcms = i.valorIcms = Currency();
    if (i.aliqPis.isZero())
        i.basePis = i.valorPis = Currency();
    if (i.aliqCofins.isZero())
        i.baseCofins = i.valorCofins = Currency();
    if (i.aliqIpi.isZero())
        i.baseIpi = i.valorIpi = Currency();
}

namespace {
// G, with the IPI for a final consumer (IPI enters the base of the ICMS then).
Currency baseOperacao(const ItemNFe& i, const BaseTributacao& b) {
    return b.consumidorFinal ? i.valorMercadoria() + i.valorIpi : i.valorMercadoria();
}
} // namespace

void icmsProprio(ItemNFe& i, const BaseTributacao& b) {
    if (b.devolucao() || !cstTermina(i.cst, {"00", "10", "70", "90"}))
        return;
    i.baseIcms = duasCasas(baseOperacao(i, b));
    i.valorIcms = percentual(i.baseIcms, i.aliqIcms);
}

void icmsReduzido(ItemNFe& i, const BaseTributacao& b) {
    if (b.devolucao() || !(cstTermina(i.cst, {"20", "90"}) || csosnEm(i.csosn, {"900"})))
        return;
    i.baseIcms = percentual(baseOperacao(i, b), Cem - b.reducaoBase);
    i.valorIcms = percentual(i.baseIcms, i.aliqIcms);
}

void ipiPisCofins(ItemNFe& i, const BaseTributacao& b) {
    if (b.devolucao())
        return;
    const Currency base = duasCasas(i.total);
    i.baseIpi = base;
    i.valorIpi = percentual(i.total, i.aliqIpi);
    i.basePis = base;
    i.valorPis = percentual(i.total, i.aliqPis);
    i.baseCofins = base;
    i.valorCofins = percentual(i.total, i.aliqCofins);
}

void simplesZerado(ItemNFe& i, const BaseTributacao& b) {
    if (b.finalidade == QLatin1String("0") && b.crt == 1)
        i.aliqIcms = i.baseIcms = i.valorIcms = Currency();
}

void cargaTributaria(ItemNFe& i, const BaseTributacao& b) {
    i.tribImp = i.tribEst = i.tribFed = i.tribMun = Currency();
    if (b.devolucao() || b.ncm.trimmed().isEmpty())
        return;
    const auto taxa = [&b](const QString& texto) {
        const QString t = texto.trimmed();
        if (t.isEmpty())
            return Currency();
        const auto v = Currency::parse(QString(t).replace(QLatin1Char('.'), QLatin1Char(',')));
        if (!v)
            throw Erro(
                QStringLiteral("Alíquota da tabela IBPT do NCM %1 não é um número: \"%2\"").arg(b.ncm, t));
        return *v;
    };
    const auto valor = [&i](Currency t) { return t > Currency() ? percentual(i.total, t) : Currency(); };
    // One federal rate, by the goods' origin.
    const Currency importados = taxa(b.ibptImportadosFederal), nacional = taxa(b.ibptNacionalFederal);
    const bool estrangeira = fiscal::origemEstrangeira(b.origem);
    i.tribImp = estrangeira ? valor(importados) : Currency();
    i.tribFed = estrangeira ? Currency() : valor(nacional);
    i.tribEst = valor(taxa(b.ibptEstadual));
    i.tribMun = valor(taxa(b.ibptMunicipal));
}

void fcpPartilha(ItemNFe& i, const BaseTributacao& b) {
    i.vbcUfDest = i.vfcp = i.picmsUfDest = i.picmsInter = i.picmsInterPart = Currency();
    i.vfcpUfDest = i.vicmsUfDest = i.vicmsUfRemet = Currency();
    if (!b.recolheFcp || !b.interestadual() || !b.consumidorFinal || b.isento != QLatin1String("2") ||
        !(b.fcp > Currency()))
        return;
    const auto grupo = [&](Currency base) {
        i.vbcUfDest = base;
        i.vfcp = b.fcp;
        i.picmsUfDest = b.aliquota(b.ufDestinatario, b.ufDestinatario);
        i.picmsInter = b.aliquota(b.ufEmpresa, b.ufDestinatario);
        i.picmsInterPart = b.difalDestino;
        i.vfcpUfDest = percentual(base, i.vfcp);
        const Currency diferenca = percentual(base, i.picmsUfDest - i.picmsInter);
        i.vicmsUfDest = percentual(diferenca, b.difalDestino);
        i.vicmsUfRemet = percentual(diferenca, b.difalOrigem);
    };
    if (cstTermina(i.cst, {"00", "10", "20", "70", "51", "90"}) ||
        csosnEm(i.csosn, {"101", "102", "103", "201", "202", "203", "900"}))
        grupo(i.baseIcms);
    if (cstTermina(i.cst, {"60"}) || csosnEm(i.csosn, {"500"}))
        grupo(duasCasas(i.total));
}

void diferimento(ItemNFe& i, const BaseTributacao& b) {
    if (b.devolucao() || !cstTermina(i.cst, {"51"}))
        return;
    const Currency base = duasCasas(i.valorMercadoria());
    // ICMS of the operation, exact: base and rate have two places each.
    const Decimal<6> operacao = centesimo(produto<Decimal<4>>(base, i.aliqIcms, Meio));
    i.baseIcms = base;
    i.picmsDiferido = b.icmsDiferido;
    i.vicmsDiferido = produto<Decimal<4>>(centesimo(operacao), b.icmsDiferido, Meio).to<Currency>();
    i.valorIcms = produto<Decimal<2>>(centesimo(operacao), Cem - b.icmsDiferido, Meio).to<Currency>();
}

Currency mvaAjustada(Currency mva, Currency interestadual, Currency interna) {
    // [(1 + mva) × (1 − inter) / (1 − intra)] − 1, in percent to two places; no adjustment when the
    // destination's rate is not above the interstate one.
    if (!(interna > interestadual) || !(interna < Cem))
        return mva;
    const Decimal<8> numerador = produto<Decimal<8>>(Cem + mva, Cem - interestadual, Meio);
    const Decimal<8> fator = numerador / (Cem - interna).to<Decimal<8>>();
    return (fator.to<Currency>(Meio) - Cem).rounded(2);
}

void substituicao(ItemNFe& i, const BaseTributacao& b) {
    if (b.devolucao())
        return;
    i.baseIcmsSt = i.valorIcmsSt = Currency();
    if (b.mvaNormal.isZero() && b.mva.isZero())
        return;
    if (!(cstTermina(i.cst, {"10", "30", "70", "90"}) || csosnEm(i.csosn, {"201", "202", "900"})))
        return;
    // One margin for the computation and the document: the normal-regime one for a recipient of the
    // normal regime when the product has it.
    Currency mva = b.regimeTributario == QLatin1String("NORMAL") ? b.mvaNormal : b.mva;
    if (mva.isZero())
        mva = b.mva;
    // The tax is owed to the destination state: its internal rate, less the operation's own ICMS.
    const QString destino = b.ufDestinatario.isEmpty() ? b.ufEmpresa : b.ufDestinatario;
    const Currency aliquotaSt = b.aliquota(destino, destino);
    if (mva > Currency() && destino != b.ufEmpresa)
        mva = mvaAjustada(mva, b.aliquota(b.ufEmpresa, destino), aliquotaSt);
    Currency base;
    if (mva > Currency()) {
        // (G + IPI) × (1 + mva/100) × (1 − red/100), rounded once: the IPI charged enters the ST base.
        const Decimal<8> comMargem =
            produto<Decimal<8>>(i.valorMercadoria() + i.valorIpi, Cem + mva.rounded(2), Meio);
        base = produto<Decimal<2>>(Decimal<12>::fromRaw(comMargem.raw()), Cem - b.reducaoBase, Meio)
                   .to<Currency>();
    }
    const Currency proprio =
        b.usaCreditoSimples ? percentual(i.total, b.aliquota(b.ufEmpresa, b.ufEmpresa)) : i.valorIcms;
    Currency valor = percentual(base, aliquotaSt) - proprio;
    if (valor < Currency())
        valor = Currency();
    i.mva = mva.rounded(2);
    i.baseIcmsSt = base;
    i.aliqIcmsSt = aliquotaSt;
    i.valorIcmsSt = valor;
    i.valorIcmsStRet = valor;
}

void calcular(ItemNFe& i, const BaseTributacao& b) {
    zerar(i);
    icmsProprio(i, b);
    icmsReduzido(i, b);
    ipiPisCofins(i, b);
    simplesZerado(i, b);
    cargaTributaria(i, b);
    fcpPartilha(i, b);
    diferimento(i, b);
    substituicao(i, b);
    zerar(i);
}

} // namespace impostos

std::vector<Currency> ratear(const std::vector<Currency>& totais, Currency subtotal, Currency encargo) {
    std::vector<Currency> partes(totais.size());
    if (totais.empty() || subtotal.isZero())
        return partes;
    const Decimal<8> divisor = subtotal.to<Decimal<8>>();
    Currency soma;
    std::size_t maior = 0;
    for (std::size_t k = 0; k < totais.size(); ++k) {
        const Decimal<8> parte = produto<Decimal<8>>(totais[k], encargo, Meio) / divisor;
        partes[k] = parte.rounded(2).to<Currency>(Meio);
        soma += partes[k];
        if (totais[k] >= totais[maior])
            maior = k;
    }
    partes[maior] += encargo - soma;
    return partes;
}

Currency totalNota(const NotaFiscal& n) {
    return n.subtotal + n.totalIpi + n.frete + n.outros + n.seguro + n.valorIcmsSt - n.desconto -
           n.totalDesoneracao;
}

Currency totalDigitado(const NotaFiscal& n) {
    return n.subtotal + n.totalIpi + n.frete + n.outros + n.seguro - n.desconto;
}

void somarTotais(NotaFiscal& n, const std::vector<ItemNFe>& itens) {
    NotaFiscal s;
    for (const ItemNFe& i : itens) {
        s.subtotal += i.total;
        s.baseIpi += i.baseIpi;
        s.baseIcms += i.baseIcms;
        s.basePis += i.basePis;
        s.baseCofins += i.baseCofins;
        s.totalIpi += i.valorIpi;
        s.totalIcms += i.valorIcms;
        s.totalPis += i.valorPis;
        s.totalCofins += i.valorCofins;
        s.totalDesoneracao += i.vicmsDeson;
        s.tribMun += i.tribMun;
        s.tribEst += i.tribEst;
        s.tribFed += i.tribFed;
        s.tribImp += i.tribImp;
        s.vfcpUfDest += i.vfcpUfDest;
        s.vicmsUfDest += i.vicmsUfDest;
        s.vicmsUfRemet += i.vicmsUfRemet;
        s.baseIcmsSt += i.baseIcmsSt;
        s.valorIcmsSt += i.valorIcmsSt;
        s.pesoB += produto<Currency>(i.qtd, i.pesoB, Meio);
        s.pesoL += produto<Currency>(i.qtd, i.pesoL, Meio);
    }
    n.subtotal = duasCasas(s.subtotal);
    n.baseIpi = s.baseIpi;
    n.baseIcms = s.baseIcms;
    n.baseIcmsSt = s.baseIcmsSt;
    n.basePis = s.basePis;
    n.baseCofins = s.baseCofins;
    n.totalIpi = s.totalIpi;
    n.totalIcms = s.totalIcms;
    n.valorIcmsSt = s.valorIcmsSt;
    n.totalPis = s.totalPis;
    n.totalCofins = s.totalCofins;
    n.totalDesoneracao = s.totalDesoneracao;
    n.pesoB = s.pesoB.rounded(3);
    n.pesoL = s.pesoL.rounded(3);
    n.total = totalNota(n);
    n.vfcpUfDest = s.vfcpUfDest;
    n.vicmsUfDest = s.vicmsUfDest;
    n.vicmsUfRemet = s.vicmsUfRemet;
    n.tribMun = s.tribMun;
    n.tribImp = s.tribImp;
    n.tribEst = s.tribEst;
    n.tribFed = s.tribFed;
}

Currency descontoDoPercentual(Currency perc, Currency subtotal) {
    return percentual(subtotal, perc);
}

Currency percentualDoDesconto(Currency desconto, Currency subtotal) {
    if (subtotal.isZero())
        return Currency();
    return (produto<Currency>(desconto, Cem, Meio) / subtotal).rounded(2);
}

} // namespace ortaga::nfe
