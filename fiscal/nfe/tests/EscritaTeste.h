/*
 * Fills NF-e models with sample data, runs the writer over them and inspects the XML that results.
 * The fill functions change a TNFe in place; gerar then runs the writer bound to that model and
 * returns the text. filhos and alertas read what the writer still holds from its latest run, so
 * they need a generation first, while conteudo, errosSchema and conferirGolden work on the text
 * alone. The DocumentoAssinado fixture takes a different path: it configures a whole component
 * with a certificate, signs through it and can pass the result to the external xmlsec1 program.
 */
#pragma once

// Helpers of the NF-e writer tests: sample models, schema validation against the installed NF-e package,
// golden files kept indented and a look at the children of a group.

#include "AmostraNFe.h"
#include "DFeSSL.h"
#include "NFeTeste.h"
#include "OrtaNFeXmlWriter.h"
#include "TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

namespace escritateste {

using ortaga::Currency;
using namespace ortaga::fiscal;
using namespace ortaga::fiscal::nfe;
using namespace ortaga::fiscal::nfe::amostra;

// A file that cannot be opened gives the same empty array as an empty file, so a missing golden
// file shows up in conferirGolden as a difference against empty text, not as a read error.
inline QByteArray lerArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The path is joined from adjacent literals at compile time, so ORTAGA_TEST_SOURCE_DIR must expand
// to a plain string literal.
inline QString arquivoEscrita(const char* nome) {
    return QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/data/escrita/") + QString::fromLatin1(nome);
}

// The document as written (one line, no declaration).
inline QString gerar(TNFeXmlWriter& w) {
    // Generation also writes back to the model: a drawn cNF, the Id, the check digit and the
    // homologation name of the recipient. A test that needs the values as they were must copy them
    // before this call.
    w.GerarXml();
    return w.Document().xml();
}

// Joining the alerts lets a test look for a field name with contains or count. The match is on
// substrings: a search for refNFe also hits an alert that names refNFeSig.
inline QString alertas(const TNFeXmlWriter& w) {
    return w.ListaDeAlertas.join(QLatin1Char('\n'));
}

// Names of the child elements of the first element with the tag, in order.
inline QStringList filhos(TNFeXmlWriter& w, const char* tag) {
    // The search includes the root itself, which is why the tests can ask for nfeProc or NFe. An
    // absent element and one without children both give an empty list, so a check that a child is
    // missing also holds when the whole group is missing.
    QStringList r;
    const TOrtaXmlNode no = w.Document().root().findDescendant(QString::fromLatin1(tag));
    if (!no.isNull())
        for (const TOrtaXmlNode& f : no.childNodes())
            r << f.name();
    return r;
}

// Text of the first element with the tag.
inline QString conteudo(const QString& xml, const char* tag) {
    // Matches only an opening tag without attributes whose content is pure text: a group such as
    // ide is never returned. The text comes back as it stands in the XML, with entities still
    // escaped, and no match gives an empty string.
    const QRegularExpression re(QStringLiteral("<%1>([^<]*)</%1>").arg(QLatin1String(tag)));
    return re.match(xml).captured(1);
}

// Errors of the text against a schema file of the installed NF-e package; empty when it validates.
inline std::string errosSchema(const QString& xml, const char* arquivo = "nfe_v4.00.xsd") {
    // One validator serves every call in the test process. The libraries are chosen inside the
    // initialiser of the second static, so that happens once, before the first validation; the
    // cast to void only keeps the compiler from reporting an unused variable.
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
    // Callers take an empty result as valid, so a failure that brings no message still has to
    // return some text.
    return msg.isEmpty() ? std::string("inválido") : msg.toStdString();
}

// Compares the document, indented one element a line, with data/escrita/<nome>; ORTAGA_GRAVAR_GOLDEN=1
// writes the file instead (then read the diff).
inline void conferirGolden(const QString& xml, const char* nome) {
    // The parser needs the length in UTF-8 bytes, which exceeds the QString length as soon as the
    // text has an accented letter.
    const QByteArray bytes = xml.toUtf8();
    // Blank nodes are dropped because libxml2 does not indent an element that already holds
    // whitespace text; NONET keeps the parser from fetching anything over the network.
    xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), "nfe.xml", "UTF-8",
                                  XML_PARSE_NONET | XML_PARSE_NOBLANKS);
    // A fatal assertion leaves only this function, which is why it returns void; the calling test
    // goes on with its next line.
    ASSERT_NE(doc, nullptr) << "XML mal formado: " << xml.toStdString();
    xmlChar* out = nullptr;
    int tamanho = 0;
    xmlDocDumpFormatMemoryEnc(doc, &out, &tamanho, "UTF-8", 1);
    // The byte array takes its own copy, so the libxml2 buffer and the tree can be released right
    // after it.
    const QByteArray obtido(reinterpret_cast<const char*>(out), tamanho);
    xmlFree(out);
    xmlFreeDoc(doc);
    const QString caminho = arquivoEscrita(nome);
    // In recording mode the function returns before the comparison, so such a run proves nothing
    // about the content. The old file is truncated first, so no tail of a longer version remains.
    if (qEnvironmentVariable("ORTAGA_GRAVAR_GOLDEN") == QLatin1String("1")) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(obtido);
        return;
    }
    // Compared as std::string so that GoogleTest prints a line-by-line difference, which the
    // indentation makes readable.
    EXPECT_EQ(obtido.toStdString(), lerArquivo(caminho).toStdString()) << nome;
}

// ---- complete documents of the writer tests (also written, read and written again)

// Placeholder signature values (the schema asks for a signature; no signer is needed for them).
inline void assinaturaFicticia(TNFe& n) {
    // With these fields filled the writer adds the Signature group and sets its URI to # plus the
    // Id. The values are fixed and not computed from the document, so they suit schema and layout
    // tests; DocumentoAssinado makes a computed signature.
    n.signature.DigestValue = QStringLiteral("ZGlnZXN0ZGlnZXN0ZGlnZXN0ZGk=");
    n.signature.SignatureValue = QStringLiteral("c2lnbmF0dXJl");
    n.signature.X509Certificate = QStringLiteral("Y2VydGlmaWNhZG8=");
}

// The authorisation protocol of the sample, which makes the document a processed one.
inline void protocoloAutorizado(TNFe& n) {
    // nProt is what turns the root into nfeProc: clearing it brings back a plain NFe. dhRecbto is
    // held without an offset and gets it on writing, so 10:16:02 becomes 10:16:02-03:00 under the
    // tests' manual time zone.
    TProcNFe& p = n.procNFe;
    p.tpAmb = TOrtaTipoAmbiente::taHomologacao;
    p.verAplic = QStringLiteral("SP_NFE_PL009_V4");
    p.chNFe = QStringLiteral("35261211222333000181550010000012341123456780");
    p.dhRecbto = QDateTime(QDate(2026, 12, 1), QTime(10, 16, 2));
    p.nProt = QStringLiteral("135260000000001");
    p.digVal = QStringLiteral("qUxbvVXDoyNe5fJ7mxcBK9cCk9g=");
    p.cStat = 100;
    p.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
}

// An NF-e of two items with transport, billing, a bank-slip payment, remarks, purchase and technical
// responsible.
inline void documentoCompleto(TNFe& n) {
    // The sample must be filled first: the billing below copies its vNF, and pag[0] must already
    // exist to be changed.
    amostraCompleta(n, 55, 2);
    n.Transp.modFrete = TpcnModalidadeFrete::mfContaEmitente;
    n.Transp.Transporta.CNPJCPF = QStringLiteral("11444777000161");
    n.Transp.Transporta.xNome = QStringLiteral("Transportes Rapidos Ltda");
    n.Transp.Transporta.IE = QStringLiteral("ISENTO");
    n.Transp.Transporta.UF = QStringLiteral("SP");
    n.Transp.veicTransp.placa = QStringLiteral("ABC1D23");
    n.Transp.veicTransp.UF = QStringLiteral("SP");
    TVolCollectionItem& vol = n.Transp.Vol.Add();
    vol.qVol = 2;
    vol.esp = QStringLiteral("CAIXA");
    vol.pesoB = dinheiro("10.5");
    vol.Lacres.Add().nLacre = QStringLiteral("L-001");
    n.Cobr.Fat.nFat = QStringLiteral("1234");
    // The invoice's original and net values and its single instalment all copy vNF, so billing
    // stays consistent with the total if the sample's items change.
    n.Cobr.Fat.vOrig = n.Total.ICMSTot.vNF;
    n.Cobr.Fat.vLiq = n.Total.ICMSTot.vNF;
    TDupCollectionItem& dup = n.Cobr.Dup.Add();
    dup.nDup = QStringLiteral("001");
    dup.dVenc = QDate(2026, 12, 31);
    dup.vDup = n.Total.ICMSTot.vNF;
    n.pag[0].tPag = TpcnFormaPagamento::fpBoletoBancario;
    n.InfAdic.infCpl = QStringLiteral("Pedido 77; entrega no depósito");
    TobsContCollectionItem& obs = n.InfAdic.obsCont.Add();
    obs.xCampo = QStringLiteral("Vendedor");
    obs.xTexto = QStringLiteral("Ana");
    n.compra.xPed = QStringLiteral("PED-77");
    n.infRespTec.CNPJ = QStringLiteral("11222333000181");
    n.infRespTec.xContato = QStringLiteral("Suporte Ortaga");
    n.infRespTec.email = QStringLiteral("suporte@ortaga.com.br");
    n.infRespTec.fone = QStringLiteral("1133334444");
}

// Referenced documents of three kinds, an exit date, a delivery place, an authorised reader and a transit
// guide.
inline void quadroCompleto(TNFe& n) {
    // Each referenced document gets its own NFref entry with a different part filled: an access
    // key, a paper note and a fiscal printer coupon.
    n.Ide.NFref.Add().refNFe = QStringLiteral("35261211222333000181550010000011111123456786");
    TRefNF& papel = n.Ide.NFref.Add().RefNF;
    papel.cUF = 35;
    // Year and month in two digits each: 2611 is November 2026, the month before the sample's
    // issue date.
    papel.AAMM = QStringLiteral("2611");
    papel.CNPJ = QStringLiteral("11222333000181");
    papel.modelo = 1;
    papel.serie = 2;
    papel.nNF = 77;
    TRefECF& cupom = n.Ide.NFref.Add().RefECF;
    cupom.modelo = TpcnECFModRef::ECFModRef2D;
    cupom.nECF = QStringLiteral("1");
    cupom.nCOO = QStringLiteral("4321");
    n.Ide.dSaiEnt = QDateTime(QDate(2026, 12, 2), QTime(8, 30));
    n.Entrega.CNPJCPF = QStringLiteral("11444777000161");
    n.Entrega.xLgr = QStringLiteral("Rua do Depósito");
    n.Entrega.nro = QStringLiteral("9");
    n.Entrega.xBairro = QStringLiteral("Distrito Industrial");
    n.Entrega.cMun = 3509502;
    n.Entrega.xMun = QStringLiteral("Campinas");
    n.Entrega.UF = QStringLiteral("SP");
    n.autXML.Add().CNPJCPF = QStringLiteral("12345678909");
    // Keep defensivo empty when the guide is wanted: CountLimitsAlertAndKeepEveryEntry fills both
    // and expects no guiaTransito in the document.
    n.agropecuario.guiaTransito.tpGuia = TtpGuia::tpgGTA;
    n.agropecuario.guiaTransito.UFGuia = QStringLiteral("SP");
    n.agropecuario.guiaTransito.nGuia = QStringLiteral("123");
}

// A product with its specific groups, IPI, interstate ICMS and a return; a service; an import.
inline void itensCompletos(TNFe& n) {
    // The literal amounts of this item fit a product value of 7.50: credit 2.5% = 0.1875, written
    // 0.19; IPI 5% = 0.375, written 0.38. The bases copy vProd but the amounts do not, so a change
    // of quantity or price means working them out again.
    TDetCollectionItem& d = adicionarItem(n, 1, "3");
    d.Prod.CEST = QStringLiteral("17.001.00");
    d.Prod.indEscala = TpcnIndEscala::ieRelevante;
    d.Prod.cBenef = QStringLiteral("SP000001");
    TCredPresumidoCollectionItem& cred = d.Prod.CredPresumido.Add();
    cred.cCredPresumido = QStringLiteral("SP000002");
    // The parsed value is dereferenced at once, so the literal must be a valid number for four
    // decimals.
    cred.pCredPresumido = *ortaga::Decimal<4>::parse(QStringLiteral("2.5"));
    cred.vCredPresumido = dinheiro("0.19");
    d.Prod.NVE.Add().NVE = QStringLiteral("AA0001");
    d.Prod.vFrete = dinheiro("1.5");
    d.Prod.xPed = QStringLiteral("PED-77");
    d.Prod.nItemPed = QStringLiteral("0012");
    TRastroCollectionItem& lote = d.Prod.rastro.Add();
    lote.nLote = QStringLiteral("L2026-11");
    // The batch quantity repeats the 3 passed to adicionarItem, so the batch covers the whole
    // item.
    lote.qLote = dinheiro("3");
    lote.dFab = QDate(2026, 11, 1);
    lote.dVal = QDate(2027, 11, 1);
    d.Imposto.vTotTrib = dinheiro("2.1");
    d.Imposto.IPI.CST = TpcnCstIpi::ipi50;
    d.Imposto.IPI.vBC = d.Prod.vProd;
    d.Imposto.IPI.pIPI = dinheiro("5");
    d.Imposto.IPI.vIPI = dinheiro("0.38");
    d.Imposto.ICMSUFDest.vBCUFDest = d.Prod.vProd;
    d.Imposto.ICMSUFDest.pICMSUFDest = dinheiro("18");
    d.Imposto.ICMSUFDest.pICMSInter = dinheiro("12");
    d.Imposto.ICMSUFDest.pICMSInterPart = dinheiro("100");
    // The rate difference, 18 - 12 = 6%, on 7.50 gives 0.45, and a share of 100 assigns all of it
    // to the destination state.
    d.Imposto.ICMSUFDest.vICMSUFDest = dinheiro("0.45");
    d.infAdProd = QStringLiteral("Produto de safra nova");
    d.obsCont.xCampo = QStringLiteral("Lote");
    d.obsCont.xTexto = QStringLiteral("L2026-11");
    d.pDevol = dinheiro("10");
    // 10% of the item's IPI of 0.38 is 0.038, rounded to 0.04.
    d.vIPIDevol = dinheiro("0.04");
    TDetCollectionItem& servico = adicionarItem(n, 2, "1");
    servico.Imposto.ISSQN.cListServ = QStringLiteral("14.01");
    servico.Imposto.ISSQN.cMunFG = 3550308;
    servico.Imposto.ISSQN.vBC = servico.Prod.vProd;
    servico.Imposto.ISSQN.vAliq = dinheiro("5");
    // 5% of 2.50 is 0.125, rounded to 0.13.
    servico.Imposto.ISSQN.vISSQN = dinheiro("0.13");
    TDetCollectionItem& importado = adicionarItem(n, 3, "1");
    // A CFOP that starts with 3 denotes an entry from abroad, in line with the import declaration
    // added below.
    importado.Prod.CFOP = QStringLiteral("3102");
    TDICollectionItem& di = importado.Prod.DI.Add();
    di.nDi = QStringLiteral("2612345678");
    di.dDi = QDate(2026, 11, 20);
    di.xLocDesemb = QStringLiteral("Porto de Santos");
    di.UFDesemb = QStringLiteral("SP");
    di.dDesemb = QDate(2026, 11, 22);
    // AFRMM is a charge on sea freight, so vAFRMM belongs with this means of transport.
    di.tpViaTransp = TpcnTipoViaTransp::tvMaritima;
    di.vAFRMM = dinheiro("12.5");
    di.cExportador = QStringLiteral("EXP01");
    TAdiCollectionItem& adi = di.adi.Add();
    adi.nAdicao = 1;
    adi.nSeqAdi = 1;
    adi.cFabricante = QStringLiteral("FAB01");
}

// Every money, rate and quantity field of the ICMS model filled with its own value, so that each group
// shows every element it can carry.
inline void preencherTudo(TICMS& i) {
    // Pointers to members let one loop fill all these fields. The list is kept by hand: a new
    // Currency field of TICMS stays at its default until it is added here.
    Currency TICMS::*campos[] = {
        &TICMS::pRedBC,
        &TICMS::vBC,
        &TICMS::pICMS,
        &TICMS::vICMS,
        &TICMS::pMVAST,
        &TICMS::pRedBCST,
        &TICMS::vBCST,
        &TICMS::pICMSST,
        &TICMS::vICMSST,
        &TICMS::pBCOp,
        &TICMS::vBCSTRet,
        &TICMS::vICMSSTRet,
        &TICMS::pCredSN,
        &TICMS::vCredICMSSN,
        &TICMS::vBCSTDest,
        &TICMS::vICMSSTDest,
        &TICMS::vICMSDeson,
        &TICMS::vICMSOp,
        &TICMS::pDif,
        &TICMS::vICMSDif,
        &TICMS::vBCFCP,
        &TICMS::pFCP,
        &TICMS::vFCP,
        &TICMS::vBCFCPST,
        &TICMS::pFCPST,
        &TICMS::vFCPST,
        &TICMS::vBCFCPSTRet,
        &TICMS::pFCPSTRet,
        &TICMS::vFCPSTRet,
        &TICMS::pST,
        &TICMS::pRedBCEfet,
        &TICMS::vBCEfet,
        &TICMS::pICMSEfet,
        &TICMS::vICMSEfet,
        &TICMS::vICMSSubstituto,
        &TICMS::vICMSSTDeson,
        &TICMS::pFCPDif,
        &TICMS::vFCPDif,
        &TICMS::vFCPEfet,
        &TICMS::adRemICMS,
        &TICMS::vICMSMono,
        &TICMS::qBCMono,
        &TICMS::adRemICMSReten,
        &TICMS::vICMSMonoReten,
        &TICMS::qBCMonoReten,
        &TICMS::pRedAdRem,
        &TICMS::vICMSMonoOp,
        &TICMS::vICMSMonoDif,
        &TICMS::adRemICMSRet,
        &TICMS::vICMSMonoRet,
        &TICMS::qBCMonoRet,
    };
    int k = 1;
    for (Currency TICMS::*c : campos) {
        // The raw values run 10025, 20050, 30075 and so on in array order, so a value written
        // under the wrong element can be recognised. Inserting or moving an entry changes the
        // values of the fields after it; append new ones to keep the others stable.
        i.*c = Currency::fromRaw(10025 * k);
        ++k;
    }
    // Enumerations and texts cannot go through the Currency loop and are set one by one. The CST
    // or CSOSN is not set here, so the caller still has to choose the group.
    i.orig = TOrigemMercadoria::oeEstrangeiraImportacaoDireta;
    i.modBC = TpcnDeterminacaoBaseIcms::dbiValorOperacao;
    i.modBCST = TpcnDeterminacaoBaseIcmsST::dbisMargemValorAgregado;
    i.motDesICMS = TpcnMotivoDesoneracaoICMS::mdiOutros;
    i.motDesICMSST = TpcnMotivoDesoneracaoICMS::mdiOutros;
    i.indDeduzDeson = TIndicadorEx::tieSim;
    i.UFST = QStringLiteral("RJ");
    i.cBenefRBC = QStringLiteral("SP123456");
    i.motRedAdRem = TmotRedAdRem::motTranspColetivo;
}

// One row fills either cst or csosn. The other is value-initialised to zero, which is an ordinary
// enum value and not a marker for absent, so a test must not infer from it which code applies.
struct CasoICMS {
    const char* nome;
    TCSTIcms cst;
    TCSOSNIcms csosn;
    TpcnCRT crt;
};

// Names that start with SN mark the CSOSN rows. The crt alone does not separate the two kinds: the
// rows 80 and 02 carry a CST under a Simples regime, so those combinations are exercised too.
constexpr CasoICMS kCasosICMS[] = {
    {"00", TCSTIcms::cst00, {}, TpcnCRT::crtRegimeNormal},
    {"10", TCSTIcms::cst10, {}, TpcnCRT::crtRegimeNormal},
    {"Part10", TCSTIcms::cstPart10, {}, TpcnCRT::crtRegimeNormal},
    {"20", TCSTIcms::cst20, {}, TpcnCRT::crtRegimeNormal},
    {"Part20", TCSTIcms::cstPart20, {}, TpcnCRT::crtRegimeNormal},
    {"30", TCSTIcms::cst30, {}, TpcnCRT::crtRegimeNormal},
    {"40", TCSTIcms::cst40, {}, TpcnCRT::crtRegimeNormal},
    {"41", TCSTIcms::cst41, {}, TpcnCRT::crtRegimeNormal},
    {"50", TCSTIcms::cst50, {}, TpcnCRT::crtRegimeNormal},
    {"51", TCSTIcms::cst51, {}, TpcnCRT::crtRegimeNormal},
    {"60", TCSTIcms::cst60, {}, TpcnCRT::crtRegimeNormal},
    {"70", TCSTIcms::cst70, {}, TpcnCRT::crtRegimeNormal},
    {"80", TCSTIcms::cst80, {}, TpcnCRT::crtSimplesExcessoReceita},
    {"81", TCSTIcms::cst81, {}, TpcnCRT::crtRegimeNormal},
    {"90", TCSTIcms::cst90, {}, TpcnCRT::crtRegimeNormal},
    {"Part90", TCSTIcms::cstPart90, {}, TpcnCRT::crtRegimeNormal},
    {"Rep41", TCSTIcms::cstRep41, {}, TpcnCRT::crtRegimeNormal},
    {"Rep60", TCSTIcms::cstRep60, {}, TpcnCRT::crtRegimeNormal},
    {"02", TCSTIcms::cst02, {}, TpcnCRT::crtSimplesNacional},
    {"15", TCSTIcms::cst15, {}, TpcnCRT::crtRegimeNormal},
    {"53", TCSTIcms::cst53, {}, TpcnCRT::crtRegimeNormal},
    {"61", TCSTIcms::cst61, {}, TpcnCRT::crtRegimeNormal},
    {"SN101", {}, TCSOSNIcms::csosn101, TpcnCRT::crtSimplesNacional},
    {"SN102", {}, TCSOSNIcms::csosn102, TpcnCRT::crtSimplesNacional},
    {"SN103", {}, TCSOSNIcms::csosn103, TpcnCRT::crtMEI},
    {"SN201", {}, TCSOSNIcms::csosn201, TpcnCRT::crtSimplesNacional},
    {"SN202", {}, TCSOSNIcms::csosn202, TpcnCRT::crtSimplesNacional},
    {"SN203", {}, TCSOSNIcms::csosn203, TpcnCRT::crtSimplesNacional},
    {"SN300", {}, TCSOSNIcms::csosn300, TpcnCRT::crtSimplesNacional},
    {"SN400", {}, TCSOSNIcms::csosn400, TpcnCRT::crtSimplesNacional},
    {"SN500", {}, TCSOSNIcms::csosn500, TpcnCRT::crtSimplesNacional},
    {"SN900", {}, TCSOSNIcms::csosn900, TpcnCRT::crtSimplesNacional},
};

// The amounts follow from a base of 100: 0.1% state IBS gives 0.1, the municipal rate is zero, so
// vIBS is 0.1 + 0 = 0.1, and 0.9% CBS gives 0.9. A new base or rate needs new amounts, as nothing
// is calculated here.
inline void preencherReforma(TIBSCBS& x) {
    x.CST = TCSTIBSCBS::cst000;
    x.cClassTrib = QStringLiteral("000001");
    x.gIBSCBS.vBC = dinheiro("100");
    x.gIBSCBS.gIBSUF.pIBSUF = *ortaga::Decimal<4>::parse(QStringLiteral("0.1"));
    x.gIBSCBS.gIBSUF.vIBSUF = dinheiro("0.1");
    x.gIBSCBS.gIBSMun.pIBSMun = *ortaga::Decimal<4>::parse(QStringLiteral("0"));
    x.gIBSCBS.vIBS = dinheiro("0.1");
    x.gIBSCBS.gCBS.pCBS = *ortaga::Decimal<4>::parse(QStringLiteral("0.9"));
    x.gIBSCBS.gCBS.vCBS = dinheiro("0.9");
}

// A component that signs with the test certificate and makes the NFC-e QR code (homologation, São Paulo).
class DocumentoAssinado : public nfeteste::ComponenteTeste {
protected:
    // The base SetUp runs first, before its component and folder are used. The settings are
    // changed through a reference, so they act on the component itself and are in place before a
    // test adds a note.
    void SetUp() override {
        ComponenteTeste::SetUp();
        TConfiguracoesNFe& c = nfe.Configuracoes();
        c.Certificados().SetArquivoPFX(nfeteste::pastaCertificados() + QStringLiteral("titular.pfx"));
        c.Certificados().SetSenha(nfeteste::kSenhaTeste);
        // A fixed offset keeps the written times independent of the time zone of the machine that
        // runs the tests.
        c.WebServices().TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao::tzManual;
        c.WebServices().TimeZoneConf.TimeZoneStr = QStringLiteral("-03:00");
        c.Arquivos().Salvar = false;
        // The version 2 QR code contains a hash made with the CSC, so the code and its identifier
        // must be set before an NFC-e is signed.
        c.Geral().SetIdCSC(QStringLiteral("1"));
        c.Geral().SetCSC(QStringLiteral("0123456789ABCDEF0123456789ABCDEF0123"));
        const QString ini = pasta.path() + QStringLiteral("/servicos.ini");
        QFile f(ini);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // the service file.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Only the São Paulo homologation section for NFC-e is provided; a test for another state
        // or for production has to add its own addresses.
        f.write("[NFCe_SP_H]\n"
                "URL-QRCode_2.00=https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode\n"
                "URL-ConsultaNFCe_2.00=https://www.homologacao.nfce.fazenda.sp.gov.br/consulta\n");
        // Closing flushes the buffered text, so the file is complete on disk before its path is
        // handed to the component.
        f.close();
        c.Arquivos().SetIniServicos(ini);
    }

    // Signs the sample, validates it with the component and checks it with xmlsec1.
    QString assinar(int modelo, int itens) {
        // Each call adds another note to the component's list and returns the XML of that one
        // only; earlier notes stay in the list.
        NotaFiscal& nota = notas().Add();
        amostraCompleta(nota.NFe(), modelo, itens);
        nota.Assinar();
        return nota.XMLAssinado();
    }

    bool xmlsecVerifica(const QString& xml) {
        const QString arquivo = pasta.path() + QStringLiteral("/verificar.xml");
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        f.write(xml.toUtf8());
        // The file must be closed before xmlsec1 starts, or the other process could read it
        // without the buffered bytes.
        f.close();
        QProcess p;
        // Without a DTD the parser does not know that Id is an identifier, so the option names it
        // for infNFe; otherwise the signature's # reference could not be resolved. The certificate
        // chain is checked against the test authority in ca.pem.
        p.start(QStringLiteral("xmlsec1"),
                {QStringLiteral("--verify"), QStringLiteral("--id-attr:Id"),
                 QStringLiteral("http://www.portalfiscal.inf.br/nfe:infNFe"), QStringLiteral("--trusted-pem"),
                 nfeteste::pastaCertificados() + QStringLiteral("ca.pem"), arquivo});
        p.waitForFinished(20000);
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
};

} // namespace escritateste
