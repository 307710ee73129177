#pragma once

// Sample documents of the NF-e tools and tests: a shop in São Paulo selling rice to a company in Campinas
// (NF-e) or to a walk-in customer (NFC-e), with as many items as asked and totals that add up.

#include "OrtaNFeClasses.h"

namespace ortaga::fiscal::nfe::amostra {

inline const QDateTime kEmissao(QDate(2026, 12, 1), QTime(10, 0));

// A shop in São Paulo selling to a company in Campinas (NF-e) or to a walk-in customer (NFC-e).
inline void preencherCabecalho(TNFe& n, int modelo) {
    n.infNFe.Versao = ortaga::Decimal<2>::fromInt(4);
    TIde& ide = n.Ide;
    ide.cUF = 35;
    ide.cNF = 12345678;
    ide.natOp = QStringLiteral("VENDA DE MERCADORIA");
    ide.modelo = modelo;
    ide.serie = 1;
    ide.nNF = 1234;
    ide.dEmi = kEmissao;
    ide.tpNF = TTipoNFe::tnSaida;
    ide.idDest = TpcnDestinoOperacao::doInterna;
    ide.cMunFG = 3550308;
    ide.tpImp = modelo == 65 ? TOrtaTipoImpressao::tiNFCe : TOrtaTipoImpressao::tiRetrato;
    ide.tpEmis = TOrtaTipoEmissao::teNormal;
    ide.tpAmb = TOrtaTipoAmbiente::taHomologacao;
    ide.finNFe = TpcnFinalidadeNFe::fnNormal;
    ide.indFinal = modelo == 65 ? TpcnConsumidorFinal::cfConsumidorFinal : TpcnConsumidorFinal::cfNao;
    ide.indPres = TpcnPresencaComprador::pcPresencial;
    ide.indIntermed = TindIntermed::iiOperacaoSemIntermediador;
    ide.procEmi = TOrtaProcessoEmissao::peAplicativoContribuinte;
    ide.verProc = QStringLiteral("Ortaga 1.0");

    TEmit& e = n.Emit;
    e.CNPJCPF = QStringLiteral("11222333000181");
    e.xNome = QStringLiteral("Mercearia Ortaga Ltda");
    e.xFant = QStringLiteral("Mercearia Ortaga");
    e.EnderEmit.xLgr = QStringLiteral("Rua das Palmeiras");
    e.EnderEmit.nro = QStringLiteral("120");
    e.EnderEmit.xBairro = QStringLiteral("Centro");
    e.EnderEmit.cMun = 3550308;
    e.EnderEmit.xMun = QStringLiteral("São Paulo");
    e.EnderEmit.UF = QStringLiteral("SP");
    e.EnderEmit.CEP = 1001000;
    e.EnderEmit.fone = QStringLiteral("(11) 3333-4444");
    e.IE = QStringLiteral("110.042.490.114");
    e.CRT = TpcnCRT::crtRegimeNormal;

    if (modelo == 55) {
        TDest& d = n.Dest;
        d.CNPJCPF = QStringLiteral("11.444.777/0001-61");
        d.xNome = QStringLiteral("Padaria Cliente Ltda");
        d.EnderDest.xLgr = QStringLiteral("Avenida Brasil");
        d.EnderDest.nro = QStringLiteral("5");
        d.EnderDest.xBairro = QStringLiteral("Jardim");
        d.EnderDest.cMun = 3509502;
        d.EnderDest.xMun = QStringLiteral("Campinas");
        d.EnderDest.UF = QStringLiteral("SP");
        d.EnderDest.CEP = 13010000;
        d.indIEDest = TindIEDest::inContribuinte;
        d.IE = QStringLiteral("244.191.573.110");
        d.Email = QStringLiteral("compras@padaria.com.br");
    }
}

inline Currency dinheiro(const char* texto) {
    return *Currency::parse(QString::fromLatin1(texto));
}

// A taxed sale of goods: `quantidade` units at 2.50, PIS and COFINS at the normal rates, ICMS 00 at 18%.
inline TDetCollectionItem& adicionarItem(TNFe& n, int nItem, const char* quantidade = "2") {
    TDetCollectionItem& d = n.Det.Add();
    TProd& p = d.Prod;
    p.nItem = nItem;
    p.cProd = QStringLiteral("P%1").arg(nItem, 4, 10, QLatin1Char('0'));
    p.cEAN = QStringLiteral("4006381333931");
    p.cEANTrib = p.cEAN;
    p.xProd = QStringLiteral("Arroz tipo 1 pacote 5 kg item %1").arg(nItem);
    p.NCM = QStringLiteral("10063021");
    p.CFOP = QStringLiteral("5.102");
    p.uCom = QStringLiteral("UN");
    p.uTrib = p.uCom;
    p.qCom = dinheiro(quantidade);
    p.qTrib = p.qCom;
    p.vUnCom = *ortaga::Decimal<10>::parse(QStringLiteral("2.5"));
    p.vUnTrib = p.vUnCom;
    p.vProd = p.qCom * dinheiro("2.5");
    p.IndTot = TpcnIndicadorTotal::itSomaTotalNFe;
    TImposto& i = d.Imposto;
    i.ICMS.orig = TOrigemMercadoria::oeNacional;
    i.ICMS.CST = TCSTIcms::cst00;
    i.ICMS.vBC = p.vProd;
    i.ICMS.pICMS = dinheiro("18");
    i.ICMS.vICMS = (p.vProd * dinheiro("0.18")).rounded(2);
    i.PIS.CST = TCSTPis::pis01;
    i.PIS.vBC = p.vProd;
    i.PIS.pPIS = dinheiro("1.65");
    i.PIS.vPIS = (p.vProd * dinheiro("0.0165")).rounded(2);
    i.COFINS.CST = TCSTCofins::cof01;
    i.COFINS.vBC = p.vProd;
    i.COFINS.pCOFINS = dinheiro("7.6");
    i.COFINS.vCOFINS = (p.vProd * dinheiro("0.076")).rounded(2);
    i.IPI.CST = TpcnCstIpi::ipi53;
    return d;
}

// A whole sale: header, `itens` items, the totals of the items, no freight and one cash payment.
inline void amostraCompleta(TNFe& n, int modelo, int itens) {
    preencherCabecalho(n, modelo);
    TICMSTot& t = n.Total.ICMSTot;
    for (int i = 1; i <= itens; ++i) {
        const TDetCollectionItem& d = adicionarItem(n, i, i % 2 ? "2" : "3");
        t.vBC += d.Imposto.ICMS.vBC;
        t.vICMS += d.Imposto.ICMS.vICMS;
        t.vProd += d.Prod.vProd;
        t.vPIS += d.Imposto.PIS.vPIS;
        t.vCOFINS += d.Imposto.COFINS.vCOFINS;
    }
    t.vNF = t.vProd;
    n.Transp.modFrete = TpcnModalidadeFrete::mfSemFrete;
    TpagCollectionItem& p = n.pag.Add();
    p.indPag = TpcnIndicadorPagamento::ipVista;
    p.tPag = TpcnFormaPagamento::fpDinheiro;
    p.vPag = t.vNF;
}

} // namespace ortaga::fiscal::nfe::amostra
