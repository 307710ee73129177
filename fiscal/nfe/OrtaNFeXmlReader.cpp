#include "OrtaNFeXmlReader.h"

#include "OrtaUtil.h"
#include "xml/dfeConversao.h"

#include <utility>

namespace ortaga::fiscal::nfe {

namespace {

using No = TOrtaXmlNode;
namespace Conv = OrtaDFe::Conversao;
using namespace dfeConversaoNFe;

No filho(const No& no, const char* nome) {
    return no.childByName(QLatin1String(nome));
}
QList<No> filhos(const No& no, const char* nome) {
    return no.childNodes(QLatin1String(nome));
}

QString t(const No& no, const char* tag) {
    return OrtaXmlBase::ObterConteudoTag(filho(no, tag), TOrtaTipoCampo::tcStr).toString();
}
int i(const No& no, const char* tag) {
    return OrtaXmlBase::ObterConteudoTag(filho(no, tag), TOrtaTipoCampo::tcInt).toInt();
}

QDateTime dt(const No& no, const char* tag, TOrtaTipoCampo tipo) {
    return OrtaXmlBase::ObterConteudoTag(filho(no, tag), tipo).toDateTime();
}

// A time of day alone, on the zero date that stands for "no date".
QDateTime hora(const No& no, const char* tag) {
    const QTime h = OrtaXmlBase::ObterConteudoTag(filho(no, tag), TOrtaTipoCampo::tcHor).toTime();
    return h.isValid() ? QDateTime(QDate(1899, 12, 30), h) : QDateTime();
}

// Names whose references were escaped once more in the file: each reference replaced once, in this order.
QString semReferencias(QString texto) {
    static const std::pair<const char*, const char*> kReferencias[] = {
        {"&amp;", "&"},    {"&lt;", "<"},     {"&gt;", ">"},     {"&quot;", "\""},  {"&#39;", "'"},
        {"&#45;", "-"},    {"&aacute;", "á"}, {"&Aacute;", "Á"}, {"&acirc;", "â"},  {"&Acirc;", "Â"},
        {"&atilde;", "ã"}, {"&Atilde;", "Ã"}, {"&agrave;", "à"}, {"&Agrave;", "À"}, {"&eacute;", "é"},
        {"&Eacute;", "É"}, {"&ecirc;", "ê"},  {"&Ecirc;", "Ê"},  {"&iacute;", "í"}, {"&Iacute;", "Í"},
        {"&oacute;", "ó"}, {"&Oacute;", "Ó"}, {"&otilde;", "õ"}, {"&Otilde;", "Õ"}, {"&ocirc;", "ô"},
        {"&Ocirc;", "Ô"},  {"&uacute;", "ú"}, {"&Uacute;", "Ú"}, {"&uuml;", "ü"},   {"&Uuml;", "Ü"},
        {"&ccedil;", "ç"}, {"&Ccedil;", "Ç"}, {"&apos;", "'"},
    };
    for (const auto& [referencia, caractere] : kReferencias)
        texto.replace(QLatin1String(referencia), QString::fromUtf8(caractere));
    return texto;
}

// Lenient code: an unknown code gives the table's first value, without error.
template <typename E> E e(E (*conv)(bool&, const QString&), const No& no, const char* tag) {
    bool ok = false;
    return conv(ok, t(no, tag));
}

using Versao = ortaga::Decimal<2>;

// The layout version: "." and "," both separate the decimals; anything else is no number.
Versao versao(const QString& texto) {
    const std::optional<Versao> v = Versao::parse(OrtaUtil::SeparadorDecimalPonto(texto));
    if (!v)
        throw EOrtaException(QStringLiteral("'%1' não é um valor numérico válido").arg(texto));
    return *v;
}

// A decimal of up to four places; text that is no number reads as zero.
ortaga::Decimal<4> d4(const No& no, const char* tag) {
    return ortaga::Decimal<4>::parse(OrtaUtil::SeparadorDecimalPonto(t(no, tag)))
        .value_or(ortaga::Decimal<4>());
}

class Leitor {
public:
    explicit Leitor(TNFe& nfe) : NFe(nfe) {}

    void LerProtNFe(const No& prot);
    void LerInfNFe(const No& inf);
    void LerInfNFeSupl(const No& supl);

private:
    TNFe& NFe;

    void LerIde(const No& ide);
    void LerIdeNFref(const No& ref);
    void Ler_gCompraGov(const No& g);
    void LerEmit(const No& emitente);
    void LerEmitEnderEmit(const No& ender);
};

void Leitor::LerProtNFe(const No& prot) {
    const No inf = filho(prot, "infProt");
    if (!inf)
        return;
    TProcNFe& p = NFe.procNFe;
    p.tpAmb = e(dfeConversao::StrToTpAmb, inf, "tpAmb");
    p.verAplic = t(inf, "verAplic");
    p.chNFe = t(inf, "chNFe");
    p.dhRecbto = dt(inf, "dhRecbto", TOrtaTipoCampo::tcDatHor);
    p.nProt = t(inf, "nProt");
    p.digVal = t(inf, "digVal");
    p.cStat = i(inf, "cStat");
    p.xMotivo = t(inf, "xMotivo");
    p.cMsg = i(inf, "cMsg");
    p.xMsg = t(inf, "xMsg");
}

void Leitor::LerInfNFe(const No& inf) {
    LerIde(filho(inf, "ide"));
    LerEmit(filho(inf, "emit"));
}

void Leitor::LerIde(const No& ide) {
    if (!ide)
        return;
    const Versao v = NFe.infNFe.Versao;
    const Versao v300 = Versao::fromInt(3);
    const Versao v400 = Versao::fromInt(4);
    TIde& d = NFe.Ide;
    d.cUF = i(ide, "cUF");
    d.cNF = i(ide, "cNF");
    // A numeric code that really is zero.
    if (d.cNF == 0)
        d.cNF = -2;
    d.natOp = t(ide, "natOp");
    d.indPag = StrToIndpagEX(t(ide, "indPag"));
    d.modelo = i(ide, "mod");
    d.serie = i(ide, "serie");
    d.nNF = i(ide, "nNF");
    if (v >= v300) {
        d.dEmi = dt(ide, "dhEmi", TOrtaTipoCampo::tcDatHor);
        d.dSaiEnt = dt(ide, "dhSaiEnt", TOrtaTipoCampo::tcDatHor);
    } else {
        d.dEmi = dt(ide, "dEmi", TOrtaTipoCampo::tcDat);
        d.dSaiEnt = dt(ide, "dSaiEnt", TOrtaTipoCampo::tcDat);
        d.hSaiEnt = hora(ide, "hSaiEnt");
    }
    d.dPrevEntrega = dt(ide, "dPrevEntrega", TOrtaTipoCampo::tcDat);
    d.tpNF = e(dfeConversao::StrToTpNF, ide, "tpNF");
    if (v >= v300)
        d.idDest = e(StrToDestinoOperacao, ide, "idDest");
    d.cMunFG = i(ide, "cMunFG");
    d.cMunFGIBS = i(ide, "cMunFGIBS");
    d.tpImp = e(dfeConversao::StrToTpImp, ide, "tpImp");
    d.tpEmis = e(dfeConversao::StrToTpEmis, ide, "tpEmis");
    d.cDV = i(ide, "cDV");
    d.tpAmb = e(dfeConversao::StrToTpAmb, ide, "tpAmb");
    d.finNFe = e(StrToFinNFe, ide, "finNFe");
    if (v >= v400) {
        d.tpNFDebito = StrTotpNFDebito(t(ide, "tpNFDebito"));
        d.tpNFCredito = StrTotpNFCredito(t(ide, "tpNFCredito"));
    }
    if (v >= v300) {
        d.indFinal = e(StrToConsumidorFinal, ide, "indFinal");
        d.indPres = e(StrToPresencaComprador, ide, "indPres");
    }
    if (v >= v400)
        d.indIntermed = e(StrToIndIntermed, ide, "indIntermed");
    d.procEmi = e(dfeConversao::StrToprocEmi, ide, "procEmi");
    d.verProc = t(ide, "verProc");
    d.dhCont = dt(ide, "dhCont", TOrtaTipoCampo::tcDatHor);
    d.xJust = t(ide, "xJust");

    for (const No& ref : filhos(ide, "NFref"))
        LerIdeNFref(ref);
    Ler_gCompraGov(filho(ide, "gCompraGov"));
    if (const No g = filho(ide, "gPagAntecipado"))
        for (const No& ref : filhos(g, "refNFe"))
            d.gPagAntecipado.New().refNFe =
                OrtaXmlBase::ObterConteudoTag(ref, TOrtaTipoCampo::tcEsp).toString();
}

void Leitor::LerIdeNFref(const No& ref) {
    TNFrefCollectionItem& item = NFe.Ide.NFref.New();
    item.refNFe = t(ref, "refNFe");
    item.refNFeSig = t(ref, "refNFeSig");
    item.refCTe = t(ref, "refCTe");
    if (const No nf = filho(ref, "refNF")) {
        item.RefNF.cUF = i(nf, "cUF");
        item.RefNF.AAMM = t(nf, "AAMM");
        item.RefNF.CNPJ = t(nf, "CNPJ");
        item.RefNF.modelo = i(nf, "mod");
        item.RefNF.serie = i(nf, "serie");
        item.RefNF.nNF = i(nf, "nNF");
    }
    if (const No nfp = filho(ref, "refNFP")) {
        item.RefNFP.cUF = i(nfp, "cUF");
        item.RefNFP.AAMM = t(nfp, "AAMM");
        item.RefNFP.CNPJCPF = OrtaXmlBase::ObterConteudoTagCNPJCPF(nfp);
        item.RefNFP.IE = t(nfp, "IE");
        item.RefNFP.modelo = QString::number(i(nfp, "mod"));
        item.RefNFP.serie = i(nfp, "serie");
        item.RefNFP.nNF = i(nfp, "nNF");
    }
    if (const No ecf = filho(ref, "refECF")) {
        item.RefECF.modelo = e(StrToECFModRef, ecf, "mod");
        item.RefECF.nECF = t(ecf, "nECF");
        item.RefECF.nCOO = t(ecf, "nCOO");
    }
}

void Leitor::Ler_gCompraGov(const No& g) {
    if (!g)
        return;
    NFe.Ide.gCompraGov.tpEnteGov = Conv::StrTotpEnteGov(t(g, "tpEnteGov"));
    NFe.Ide.gCompraGov.pRedutor = d4(g, "pRedutor");
    NFe.Ide.gCompraGov.tpOperGov = Conv::StrTotpOperGov(t(g, "tpOperGov"));
}

void Leitor::LerEmit(const No& emitente) {
    if (!emitente)
        return;
    TEmit& em = NFe.Emit;
    em.CNPJCPF = OrtaXmlBase::ObterConteudoTagCNPJCPF(emitente);
    em.xNome = semReferencias(t(emitente, "xNome"));
    em.xFant = semReferencias(t(emitente, "xFant"));
    em.IE = t(emitente, "IE");
    em.IEST = t(emitente, "IEST");
    em.IM = t(emitente, "IM");
    em.CNAE = t(emitente, "CNAE");
    em.CRT = e(StrToCRT, emitente, "CRT");
    LerEmitEnderEmit(filho(emitente, "enderEmit"));
}

void Leitor::LerEmitEnderEmit(const No& ender) {
    if (!ender)
        return;
    TenderEmit& en = NFe.Emit.EnderEmit;
    en.xLgr = t(ender, "xLgr");
    en.nro = t(ender, "nro");
    en.xCpl = t(ender, "xCpl");
    en.xBairro = t(ender, "xBairro");
    en.cMun = i(ender, "cMun");
    en.xMun = t(ender, "xMun");
    en.UF = t(ender, "UF");
    en.CEP = i(ender, "CEP");
    en.cPais = i(ender, "cPais");
    en.xPais = t(ender, "xPais");
    en.fone = t(ender, "fone");
    if (en.cPais == 0)
        en.cPais = 1058;
    if (en.xPais.isEmpty())
        en.xPais = QStringLiteral("BRASIL");
}

void Leitor::LerInfNFeSupl(const No& supl) {
    if (!supl)
        return;
    QString qr = t(supl, "qrCode");
    // A CDATA section arrives as its text already; markers written as escaped text are taken off.
    const qsizetype inicio = qr.indexOf(QLatin1String("<![CDATA["));
    if (inicio >= 0)
        qr.remove(inicio, 9);
    const qsizetype fim = qr.indexOf(QLatin1String("]]>"));
    if (fim >= 0)
        qr.remove(fim, 3);
    NFe.infNFeSupl.qrCode = qr;
    NFe.infNFeSupl.urlChave = t(supl, "urlChave");
}

} // namespace

bool TNFeXmlReader::LerXml() {
    if (!m_nfe)
        throw EOrtaException(QStringLiteral("Destino não informado, informe a classe [TNFe] de destino."));
    if (Arquivo.isEmpty())
        throw EOrtaException(QStringLiteral("Arquivo xml da Nfe não carregado."));
    Document().clear();
    Document().loadFromXml(Arquivo);

    Leitor leitor(*m_nfe);
    const No raiz = Document().root();
    No documento = raiz;
    if (raiz.name() == QLatin1String("nfeProc") || raiz.name() == QLatin1String("procNFe")) {
        leitor.LerProtNFe(filho(raiz, "protNFe"));
        documento = filho(raiz, "NFe");
    }
    // A processed document without its NFe: only the protocol was there to read.
    if (!documento)
        return true;

    const No inf = filho(documento, "infNFe");
    if (!inf)
        throw EOrtaException(QStringLiteral("Arquivo xml incorreto."));
    if (!inf.hasAttribute(QStringLiteral("Id")))
        throw EOrtaException(QStringLiteral("Não encontrei o atributo: Id"));
    m_nfe->infNFe.ID = inf.attribute(QStringLiteral("Id")).trimmed();
    if (!inf.hasAttribute(QStringLiteral("versao")))
        throw EOrtaException(QStringLiteral("Não encontrei o atributo: versao"));
    m_nfe->infNFe.Versao = versao(inf.attribute(QStringLiteral("versao")).trimmed());

    leitor.LerInfNFe(inf);
    leitor.LerInfNFeSupl(filho(documento, "infNFeSupl"));
    OrtaXmlBase::LerSignature(filho(documento, "Signature"), m_nfe->signature);
    return true;
}

} // namespace ortaga::fiscal::nfe
