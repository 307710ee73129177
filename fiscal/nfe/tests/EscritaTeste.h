#pragma once

// Helpers of the NF-e writer tests: sample models, schema validation against the installed NF-e package,
// golden files kept indented and a look at the children of a group.

#include "DFeSSL.h"
#include "OrtaNFeXmlWriter.h"
#include "TestSupport.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

namespace escritateste {

using namespace ortaga::fiscal::nfe;

inline QByteArray lerArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QString arquivoEscrita(const char* nome) {
    return QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/data/escrita/") + QString::fromLatin1(nome);
}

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

// The document as written (one line, no declaration).
inline QString gerar(TNFeXmlWriter& w) {
    w.GerarXml();
    return w.Document().xml();
}

inline QString alertas(const TNFeXmlWriter& w) {
    return w.ListaDeAlertas.join(QLatin1Char('\n'));
}

// Names of the child elements of the first element with the tag, in order.
inline QStringList filhos(TNFeXmlWriter& w, const char* tag) {
    QStringList r;
    const TOrtaXmlNode no = w.Document().root().findDescendant(QString::fromLatin1(tag));
    if (!no.isNull())
        for (const TOrtaXmlNode& f : no.childNodes())
            r << f.name();
    return r;
}

// Text of the first element with the tag.
inline QString conteudo(const QString& xml, const char* tag) {
    const QRegularExpression re(QStringLiteral("<%1>([^<]*)</%1>").arg(QLatin1String(tag)));
    return re.match(xml).captured(1);
}

// Errors of the text against a schema file of the installed NF-e package; empty when it validates.
inline std::string errosSchema(const QString& xml, const char* arquivo = "nfe_v4.00.xsd") {
    static TDFeSSL ssl;
    static const bool configurado = [] {
        ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
        ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
        return true;
    }();
    (void)configurado;
    QString msg;
    if (ssl.Validar(xml, ortaga::test::nfeSchemasDir() + QLatin1Char('/') + QLatin1String(arquivo), msg))
        return std::string();
    return msg.isEmpty() ? std::string("inválido") : msg.toStdString();
}

// Compares the document, indented one element a line, with data/escrita/<nome>; ORTAGA_GRAVAR_GOLDEN=1
// writes the file instead (then read the diff).
inline void conferirGolden(const QString& xml, const char* nome) {
    const QByteArray bytes = xml.toUtf8();
    xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), "nfe.xml", "UTF-8",
                                  XML_PARSE_NONET | XML_PARSE_NOBLANKS);
    ASSERT_NE(doc, nullptr) << "XML mal formado: " << xml.toStdString();
    xmlChar* out = nullptr;
    int tamanho = 0;
    xmlDocDumpFormatMemoryEnc(doc, &out, &tamanho, "UTF-8", 1);
    const QByteArray obtido(reinterpret_cast<const char*>(out), tamanho);
    xmlFree(out);
    xmlFreeDoc(doc);
    const QString caminho = arquivoEscrita(nome);
    if (qEnvironmentVariable("ORTAGA_GRAVAR_GOLDEN") == QLatin1String("1")) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(obtido);
        return;
    }
    EXPECT_EQ(obtido.toStdString(), lerArquivo(caminho).toStdString()) << nome;
}

} // namespace escritateste
