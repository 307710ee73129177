/*
 * Builds a signed sample NF-e in memory, as text or UTF-8 bytes, for tests to feed to code that
 * reads such documents. Control runs inwards: xml() asks assinada() for the signed document, which
 * signs the text from nfe(), which takes its key from chave(). Public fields are the only state
 * and every call rebuilds from them, so a test sets them before calling. Item values are pasted
 * into the XML as they stand, while taxes, totals and instalments are fixed amounts that fit the
 * default item.
 */
#pragma once

#include "DFeSSL.h"
#include "OrtaDFeUtil.h"
#include "ServidorHttps.h"

#include <QDate>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace ortaga::test {

// A supplier's item of a sample NF-e.
struct ItemAmostra {
    QString cProd = QStringLiteral("A1");
    QString xProd = QStringLiteral("Cafe moido 500g");
    QString cEAN = QStringLiteral("7890000000017");
    QString uCom = QStringLiteral("CX");
    // Quantity times unit price must be worked out by hand: 2.0000 x 60.0000000000 gives the
    // 120.00 of vProd, and nothing here computes it.
    QString qCom = QStringLiteral("2.0000");
    QString vUnCom = QStringLiteral("60.0000000000");
    QString vProd = QStringLiteral("120.00");
    QString CFOP = QStringLiteral("5102");
};

// A sample NF-e from the supplier 11222333000181 (the test certificate's holder) to `dest`, signed with the
// test certificate and enveloped with an authorisation protocol (nfeProc) unless told otherwise.
struct NotaAmostra {
    QString dest = QStringLiteral("11444777000161");
    // Must be numeric text, since chave() converts it to an integer while nfe() writes it as it
    // is.
    QString mod = QStringLiteral("55");
    // Set on infNFe only; the nfeProc and protNFe envelope keeps its own 4.00.
    QString versao = QStringLiteral("4.00");
    QString tpAmb = QStringLiteral("1");
    // Goes only into the protocol, so it has no effect when protocolo is false.
    QString cStat = QStringLiteral("100");
    QString CEP = QStringLiteral("01001000");
    QString CRT = QStringLiteral("3");
    QString IE = QStringLiteral("111111111111"); // of the issuer; empty: none
    // Feeds both the key and the nNF tag, so notes with different numbers also get different keys.
    int nNF = 1234;
    bool protocolo = true;
    bool duplicatas = true;
    QList<ItemAmostra> itens{ItemAmostra{}};
    // A plain file name, appended to the folder; any other file chosen must open with the same
    // shared test password.
    QString certificado = QStringLiteral("titular.pfx"); // of the test certificates' folder

    // The state 35, the March 2026 date, the issuer's CNPJ, the series, the emission type and the
    // code 12345678 are repeated as literals in nfe(). Change one here and the matching tag there
    // must change too, or the key no longer describes the note.
    QString chave() const {
        return fiscal::OrtaDFeUtil::GerarChaveAcesso(35, QDateTime(QDate(2026, 3, 1), QTime(10, 0)),
                                                     QStringLiteral("11222333000181"), 1, nNF, 1, 12345678,
                                                     mod.toInt());
    }

    // Each item becomes one det block, numbered from 1. The first arg() fills %1 with the number,
    // then a single call fills %2 to %9 together, so a percent sign in an item's text is not taken
    // for a placeholder. vProd is reused as each tax base, but the tax amounts are fixed for
    // 120.00: 12% is 14.40, 5% is 6.00, 1.65% is 1.98 and 7.6% is 9.12.
    QString nfe() const {
        QString dets;
        int n = 0;
        for (const ItemAmostra& i : itens)
            dets +=
                QStringLiteral(
                    "<det "
                    "nItem=\"%1\"><prod><cProd>%2</cProd><cEAN>%3</cEAN><xProd>%4</xProd><NCM>09012100</NCM>"
                    "<CFOP>%5</CFOP><uCom>%6</uCom><qCom>%7</qCom><vUnCom>%8</vUnCom><vProd>%9</vProd>"
                    "<cEANTrib>%3</cEANTrib><uTrib>%6</uTrib><qTrib>%7</qTrib><vUnTrib>%8</vUnTrib>"
                    "<indTot>1</indTot></prod><imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</"
                    "modBC>"
                    "<vBC>%9</vBC><pICMS>12.00</pICMS><vICMS>14.40</vICMS></ICMS00></ICMS>"
                    "<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>%9</vBC><pIPI>5.00</pIPI><vIPI>6.00</"
                    "vIPI>"
                    "</IPITrib></IPI><PIS><PISAliq><CST>01</CST><vBC>%9</vBC><pPIS>1.65</pPIS><vPIS>1.98</"
                    "vPIS>"
                    "</PISAliq></PIS><COFINS><COFINSAliq><CST>01</CST><vBC>%9</vBC><pCOFINS>7.60</pCOFINS>"
                    "<vCOFINS>9.12</vCOFINS></COFINSAliq></COFINS></imposto></det>")
                    .arg(++n)
                    .arg(i.cProd, i.cEAN, i.xProd, i.CFOP, i.uCom, i.qCom, i.vUnCom, i.vProd);
        // The two instalments, 60.00 and 66.00, add up to the note's 126.00. Without them the cobr
        // group is left out entirely instead of being written empty.
        const QString cobr =
            duplicatas ? QStringLiteral(
                             "<cobr><dup><nDup>001</nDup><dVenc>2026-04-01</dVenc><vDup>60.00</vDup></dup>"
                             "<dup><nDup>002</nDup><dVenc>2026-05-01</dVenc><vDup>66.00</vDup></dup></cobr>")
                       : QString();
        // The arg() calls must keep this order, as each fills the lowest placeholders left: %1 to
        // %3, then %4, then %5 to %9. The check digit cDV is the last digit of the key. An empty
        // IE removes the whole tag. Items are appended after the substitutions, so their text is
        // untouched by them. The total 126.00 is 120.00 of products plus 6.00 of IPI.
        return QStringLiteral(
                   "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe%1\" "
                   "versao=\"%2\"><ide>"
                   "<cUF>35</cUF><cNF>12345678</cNF><natOp>VENDA</natOp><mod>%3</mod><serie>1</"
                   "serie><nNF>%4</nNF>"
                   "<dhEmi>2026-03-01T10:00:00-03:00</dhEmi><tpNF>1</tpNF><idDest>2</idDest><cMunFG>3550308</"
                   "cMunFG>"
                   "<tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>%5</cDV><tpAmb>%6</tpAmb><finNFe>1</finNFe>"
                   "<indFinal>0</indFinal><indPres>9</indPres><procEmi>0</procEmi><verProc>1.0</verProc></"
                   "ide>"
                   "<emit><CNPJ>11222333000181</CNPJ><xNome>Distribuidora Paulista "
                   "Ltda</xNome><xFant>Paulista</xFant>"
                   "<enderEmit><xLgr>Rua das "
                   "Flores</xLgr><nro>10</nro><xBairro>Centro</xBairro><cMun>3550308</cMun>"
                   "<xMun>Sao Paulo</xMun><UF>SP</UF><CEP>%7</CEP><fone>1133334444</fone></enderEmit>"
                   "<IE>111111111111</IE><CRT>%8</CRT></emit><dest><CNPJ>%9</CNPJ><xNome>Loja</xNome></dest>")
                   .arg(chave(), versao, mod)
                   .arg(nNF)
                   .arg(chave().right(1), tpAmb, CEP, CRT, dest)
                   .replace(QStringLiteral("<IE>111111111111</IE>"),
                            IE.isEmpty() ? QString() : QStringLiteral("<IE>%1</IE>").arg(IE)) +
               dets +
               QStringLiteral(
                   "<total><ICMSTot><vBC>120.00</vBC><vICMS>14.40</vICMS><vICMSDeson>0.00</vICMSDeson>"
                   "<vFCP>0.00</vFCP><vBCST>0.00</vBCST><vST>0.00</vST><vFCPST>0.00</vFCPST>"
                   "<vFCPSTRet>0.00</vFCPSTRet><vProd>120.00</vProd><vFrete>0.00</vFrete><vSeg>0.00</vSeg>"
                   "<vDesc>0.00</vDesc><vII>0.00</vII><vIPI>6.00</vIPI><vIPIDevol>0.00</vIPIDevol>"
                   "<vPIS>1.98</vPIS><vCOFINS>9.12</vCOFINS><vOutro>0.00</vOutro><vNF>126.00</vNF>"
                   "</ICMSTot></total><transp><modFrete>9</modFrete></transp>") +
               cobr +
               QStringLiteral(
                   "<pag><detPag><tPag>15</tPag><vPag>126.00</vPag></detPag></pag></infNFe></NFe>");
    }

    // Uses a fresh TDFeSSL on each call, so a changed certificado takes effect at once. The
    // signature covers the infNFe element inside NFe.
    QString assinada() const {
        fiscal::TDFeSSL ssl;
        ssl.SetSSLCryptLib(fiscal::TSSLCryptLib::cryOpenSSL);
        ssl.SetSSLXmlSignLib(fiscal::TSSLXmlSignLib::xsLibXml2);
        ssl.SetArquivoPFX(pastaCertificados() + certificado);
        ssl.SetSenha(QByteArray(kSenhaCertificados));
        return ssl.Assinar(nfe(), QStringLiteral("NFe"), QStringLiteral("infNFe"));
    }

    // The file's text; `mexer` changes the signed document before it is enveloped.
    QByteArray xml(const std::function<QString(QString)>& mexer = {}) const {
        QString assinado = assinada();
        // Read before mexer runs, so the protocol keeps the digest of what was signed even when
        // the document is changed afterwards.
        const QString digest = QRegularExpression(QStringLiteral("<DigestValue>([^<]*)</DigestValue>"))
                                   .match(assinado)
                                   .captured(1);
        // An XML declaration may stand only at the very start of a document; left here, it would
        // end up inside nfeProc and make the file malformed.
        assinado.remove(QRegularExpression(QStringLiteral("^<\\?xml[^>]*>")));
        if (mexer)
            assinado = mexer(assinado);
        // The bare signed NFe, already without its declaration and with any change by mexer
        // applied.
        if (!protocolo)
            return assinado.toUtf8();
        // chNFe is computed again from the fields, not read from the text, so a key altered by
        // mexer differs from the protocol's. The arg() call applies to the protocol literal alone
        // and leaves the signed text as it is.
        return (QStringLiteral("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">") +
                assinado +
                QStringLiteral(
                    "<protNFe versao=\"4.00\"><infProt><tpAmb>1</tpAmb><verAplic>SP</verAplic><chNFe>%1"
                    "</chNFe><dhRecbto>2026-03-01T10:05:00-03:00</dhRecbto><nProt>135260000000001</nProt>"
                    "<digVal>%2</digVal><cStat>%3</cStat><xMotivo>Autorizado</xMotivo></infProt>"
                    "</protNFe></nfeProc>")
                    .arg(chave(), digest, cStat))
            .toUtf8();
    }
};

} // namespace ortaga::test
