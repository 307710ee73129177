/*
 * Appends the blocks of the document to one string in the order the schema asks for, with the item
 * count and the model as the variable parts. The totals and the payment are computed from the item
 * count, so they agree with the items. Model 65 leaves out the recipient and gains a QR code block
 * after infNFe.
 */
#pragma once

// Unsigned NF-e (model 55) and NFC-e (model 65) texts valid against the published schema once signed, with
// any number of items (used by the signing tests and the signing benchmark).

#include <QString>

// Just the value 65 selects the NFC-e form; another value takes the NF-e branch and is written
// into mod as given. With itens at 0 there is no det group and the total is 0.00.
inline QString nfeAmostra(int itens, int modelo = 55) {
    const bool nfce = modelo == 65;
    // The key repeats data of the blocks below: state 35, 2612 for December 2026, the issuer's
    // CNPJ, the model, series 001, number 000001234, emission type 1 and code 00001234. Changing
    // one of these fields means changing both keys as well.
    const QString chave = nfce ? QStringLiteral("35261212345678000195650010000012341000012346")
                               : QStringLiteral("35261212345678000195550010000012341000012340");
    QString x;
    // Room for the fixed blocks and about 760 characters an item, so 10 items reserve 8800. It is
    // an estimate: a longer text still fits, at the cost of a reallocation.
    x.reserve(1200 + itens * 760);
    x += QStringLiteral(
             "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" Id=\"NFe%1\">")
             .arg(chave);
    // The check digit cDV is taken from the end of the key, so the two cannot differ.
    x += QStringLiteral(
             "<ide><cUF>35</cUF><cNF>00001234</cNF><natOp>VENDA DE MERCADORIA</natOp><mod>%1</mod>"
             "<serie>1</serie><nNF>1234</nNF><dhEmi>2026-12-01T10:15:30-03:00</dhEmi><tpNF>1</tpNF>"
             "<idDest>1</idDest><cMunFG>3550308</cMunFG><tpImp>%2</tpImp><tpEmis>1</tpEmis>"
             "<cDV>%3</cDV><tpAmb>2</tpAmb><finNFe>1</finNFe><indFinal>1</indFinal><indPres>1</indPres>"
             "<procEmi>0</procEmi><verProc>Ortaga 1.0</verProc></ide>")
             .arg(modelo)
             .arg(nfce ? 4 : 1)
             .arg(chave.right(1));
    x += QStringLiteral(
        "<emit><CNPJ>12345678000195</CNPJ><xNome>LOJA DE TESTE LTDA</xNome><enderEmit>"
        "<xLgr>RUA DAS FLORES</xLgr><nro>100</nro><xBairro>CENTRO</xBairro><cMun>3550308</cMun>"
        "<xMun>SAO PAULO</xMun><UF>SP</UF><CEP>01001000</CEP><cPais>1058</cPais><xPais>BRASIL</xPais>"
        "</enderEmit><IE>111111111111</IE><CRT>1</CRT></emit>");
    if (!nfce)
        x += QStringLiteral(
            "<dest><CNPJ>11222333000181</CNPJ><xNome>MERCEARIA SAO JOAO LTDA</xNome><enderDest>"
            "<xLgr>AV PAULISTA</xLgr><nro>1000</nro><xBairro>BELA VISTA</xBairro><cMun>3550308</cMun>"
            "<xMun>SAO PAULO</xMun><UF>SP</UF><CEP>01310100</CEP><cPais>1058</cPais>"
            "<xPais>BRASIL</xPais></enderDest><indIEDest>9</indIEDest></dest>");
    // Items are numbered from 1. The number fills both places marked %1, and the product code is
    // the same number padded to six digits: item 7 becomes 000007.
    for (int i = 1; i <= itens; ++i)
        x += QStringLiteral(
                 "<det nItem=\"%1\"><prod><cProd>%2</cProd><cEAN>SEM GTIN</cEAN>"
                 "<xProd>CAFE TORRADO E MOIDO 500 G ITEM %1</xProd><NCM>09012100</NCM><CFOP>5102</CFOP>"
                 "<uCom>UN</uCom><qCom>1.0000</qCom><vUnCom>12.9900000000</vUnCom><vProd>12.99</vProd>"
                 "<cEANTrib>SEM GTIN</cEANTrib><uTrib>UN</uTrib><qTrib>1.0000</qTrib>"
                 "<vUnTrib>12.9900000000</vUnTrib><indTot>1</indTot></prod><imposto>"
                 "<vTotTrib>3.25</vTotTrib><ICMS><ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102>"
                 "</ICMS><PIS><PISNT><CST>07</CST></PISNT></PIS><COFINS><COFINSNT><CST>07</CST></COFINSNT>"
                 "</COFINS></imposto></det>")
                 .arg(i)
                 .arg(i, 6, 10, QLatin1Char('0'));
    // Counts in whole cents to avoid rounding. With 95 items, 95 * 1299 = 123405 gives 1234 and 5,
    // and the padding makes that 1234.05 instead of 1234.5. The product is an int, which holds up
    // to about 1.65 million items.
    const QString total =
        QStringLiteral("%1.%2").arg(itens * 1299 / 100).arg(itens * 1299 % 100, 2, 10, QLatin1Char('0'));
    // The total goes into vProd, vNF and vPag alike. The free text mixes entities, quotes and
    // numeric character references, which canonicalization writes differently from the source.
    x += QStringLiteral("<total><ICMSTot><vBC>0.00</vBC><vICMS>0.00</vICMS><vICMSDeson>0.00</vICMSDeson>"
                        "<vFCP>0.00</vFCP><vBCST>0.00</vBCST><vST>0.00</vST><vFCPST>0.00</vFCPST>"
                        "<vFCPSTRet>0.00</vFCPSTRet><vProd>%1</vProd><vFrete>0.00</vFrete><vSeg>0.00</vSeg>"
                        "<vDesc>0.00</vDesc><vII>0.00</vII><vIPI>0.00</vIPI><vIPIDevol>0.00</vIPIDevol>"
                        "<vPIS>0.00</vPIS><vCOFINS>0.00</vCOFINS><vOutro>0.00</vOutro><vNF>%1</vNF></ICMSTot>"
                        "</total><transp><modFrete>9</modFrete></transp><pag><detPag><tPag>01</tPag>"
                        "<vPag>%1</vPag></detPag></pag><infAdic><infCpl>Pao &amp; Cia &lt;loja&gt; \"aspas\" "
                        "e a&#231;&#250;car</infCpl></infAdic></infNFe>")
             .arg(total);
    // This block stands outside infNFe, the element that carries the Id. Its CDATA section is
    // another form that canonical XML replaces with plain text.
    if (nfce)
        x += QStringLiteral(
                 "<infNFeSupl><qrCode><![CDATA[https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p="
                 "%1|2|2|1|0123456789ABCDEF0123456789ABCDEF01234567]]></qrCode>"
                 "<urlChave>https://www.homologacao.nfce.fazenda.sp.gov.br/consulta</urlChave>"
                 "</infNFeSupl>")
                 .arg(chave);
    return x + QStringLiteral("</NFe>");
}
