#pragma once

#include "AmostraNFe.h"
#include "DFeSSL.h"
#include "OrtaNFe.h"
#include "OrtaNFeXmlWriter.h"
#include "ServidorHttps.h"

#include <QRegularExpression>

#include <functional>

// Signed NF-e and NFC-e files as a shop's folders hold them, for the bulk import's tests.
namespace ortaga::test::xml {

using namespace ortaga::fiscal;
using namespace ortaga::fiscal::nfe;

inline const QString kLoja = QStringLiteral("11222333000181");       // the test certificate's holder
inline const QString kCompradora = QStringLiteral("11444777000161"); // the company that buys from it

struct Item {
    QString xProd = QStringLiteral("Arroz tipo 1 pacote 5 kg");
    QString cEAN = QStringLiteral("4006381333931");
    TCSTIcms cst = TCSTIcms::cst00;
    bool semIcms = false; // CST 00 with no ICMS value
};

// One document written by the project's NF-e writer and signed with the test certificate; enveloped with
// its authorisation protocol unless told otherwise.
struct Documento {
    int modelo = 55;
    int nNF = 1;
    QString dest = QStringLiteral("11444777000161"); // digits; empty: no recipient
    QString destNome = QStringLiteral("Padaria Cliente Ltda");
    int destCep = 1001000;
    QString destUF = QStringLiteral("SP");
    TpcnCRT crt = TpcnCRT::crtRegimeNormal;
    bool protocolo = true;
    QString cStat = QStringLiteral("100");
    QString chNFe; // the protocol's key; empty: the document's
    QList<Item> itens{Item{}};
    TOrtaTipoAmbiente tpAmb = TOrtaTipoAmbiente::taProducao;
    QString versao = QStringLiteral("4.00");             // of infNFe, as signed
    QString certificado = QStringLiteral("titular.pfx"); // of the test certificates' folder

    QString chave;

    QString xml(const std::function<QString(QString)>& mexer = {}) {
        TNFe n;
        amostra::preencherCabecalho(n, modelo);
        n.Ide.tpAmb = tpAmb;
        n.Ide.nNF = nNF;
        n.Emit.CRT = crt;
        n.Dest = TDest();
        if (!dest.isEmpty()) {
            n.Dest.CNPJCPF = dest;
            n.Dest.xNome = destNome;
            n.Dest.EnderDest.xLgr = QStringLiteral("Avenida São João");
            n.Dest.EnderDest.nro = QStringLiteral("5");
            n.Dest.EnderDest.xBairro = QStringLiteral("Consolação");
            n.Dest.EnderDest.cMun = 3550308;
            n.Dest.EnderDest.xMun = QStringLiteral("São Paulo");
            n.Dest.EnderDest.UF = destUF;
            n.Dest.EnderDest.CEP = destCep;
            n.Dest.indIEDest = TindIEDest::inNaoContribuinte;
        }
        TICMSTot& t = n.Total.ICMSTot;
        int numero = 0;
        for (const Item& i : itens) {
            TDetCollectionItem& d = amostra::adicionarItem(n, ++numero);
            d.Prod.xProd = i.xProd;
            d.Prod.cEAN = i.cEAN;
            d.Prod.cEANTrib = i.cEAN;
            TImposto& imp = d.Imposto;
            if (crt == TpcnCRT::crtSimplesNacional) {
                imp.ICMS.CST = TCSTIcms::cstVazio;
                imp.ICMS.CSOSN = TCSOSNIcms::csosn102;
                imp.ICMS.vBC = imp.ICMS.pICMS = imp.ICMS.vICMS = Currency();
            } else {
                imp.ICMS.CST = i.cst;
                if (i.cst != TCSTIcms::cst00 || i.semIcms)
                    imp.ICMS.vBC = imp.ICMS.pICMS = imp.ICMS.vICMS = Currency();
            }
            t.vBC += imp.ICMS.vBC;
            t.vICMS += imp.ICMS.vICMS;
            t.vProd += d.Prod.vProd;
            t.vPIS += imp.PIS.vPIS;
            t.vCOFINS += imp.COFINS.vCOFINS;
        }
        t.vNF = t.vProd;
        n.Transp.modFrete = TpcnModalidadeFrete::mfSemFrete;
        TpagCollectionItem& p = n.pag.Add();
        p.indPag = TpcnIndicadorPagamento::ipVista;
        p.tPag = TpcnFormaPagamento::fpDinheiro;
        p.vPag = t.vNF;
        TNFeXmlWriter w(n);
        w.Opcoes().RetirarAcentos = false; // names as people type them
        w.GerarXml();
        chave = w.ChaveNFe;
        TDFeSSL ssl;
        ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
        ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
        ssl.SetArquivoPFX(test::pastaCertificados() + certificado);
        ssl.SetSenha(QByteArray(test::kSenhaCertificados));
        QString documento = w.Document().xml();
        documento.replace(QStringLiteral("versao=\"4.00\""), QStringLiteral("versao=\"%1\"").arg(versao));
        QString assinado = ssl.Assinar(documento, QStringLiteral("NFe"), QStringLiteral("infNFe"));
        assinado.remove(QRegularExpression(QStringLiteral("^<\\?xml[^>]*>")));
        const QString digest = QRegularExpression(QStringLiteral("<DigestValue>([^<]*)</DigestValue>"))
                                   .match(assinado)
                                   .captured(1);
        if (mexer)
            assinado = mexer(assinado);
        if (!protocolo)
            return assinado;
        return QStringLiteral("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">") +
               assinado +
               QStringLiteral("<protNFe versao=\"4.00\"><infProt><tpAmb>%5</tpAmb><verAplic>SP</verAplic>"
                              "<chNFe>%1</chNFe><dhRecbto>2026-12-01T10:05:00-03:00</dhRecbto>"
                              "<nProt>135260000000%2</nProt><digVal>%3</digVal><cStat>%4</cStat>"
                              "<xMotivo>Autorizado</xMotivo></infProt></protNFe></nfeProc>")
                   .arg(chNFe.isEmpty() ? chave : chNFe)
                   .arg(nNF, 3, 10, QLatin1Char('0'))
                   .arg(digest, cStat)
                   .arg(tpAmb == TOrtaTipoAmbiente::taProducao ? 1 : 2);
    }
};

} // namespace ortaga::test::xml
