/*
 * Builds, reads and stores the XML that cancels a CF-e. TCFeCanc holds the data and the last XML
 * bytes, TCFeCancW turns the data into either the short request or the complete signed document,
 * and TCFeCancR fills the data from XML. Both helpers work directly on the TCFeCanc they are
 * given, so loading replaces its content in place. AsXMLString and SaveToFile reuse the stored
 * bytes and generate the complete form only when there are none.
 */
#include "CFeCanc.h"

#include "CFeComum.h"
#include "OrtaDFeUtil.h"
#include "OrtaUtil.h"

namespace ortaga::fiscal::sat {

using T = TOrtaTipoCampo;
using namespace internal;

void TCFeCanc::Clear() {
    infCFe = canc::TInfCFe();
    ide = canc::Tide();
    Emit = canc::TEmit();
    ClearSessao();
}

// Keeps infCFe, Emit and the ide fields that stay the same between sales, such as CNPJ, signAC and
// numeroCaixa. The stored XML goes too, otherwise AsXMLString would keep returning the previous
// cancellation.
void TCFeCanc::ClearSessao() {
    m_xmlOriginal.clear();
    NomeArquivo.clear();
    ide.cNF = 0;
    ide.nCFe = 0;
    ide.dEmi = QDate();
    ide.hEmi = QTime();
    ide.cDV = 0;
    ide.assinaturaQRCODE.clear();
    Dest = canc::TDest();
    Total = canc::TTotal();
    InfAdic.obsFisco.Clear();
    Signature.Clear();
}

// The options must be set before GerarXml runs, since it reads IdentarXML for the declaration.
// That declaration is already in the writer's text, so it is not prepended here as TCFe does. The
// bool result is dropped: XML with alerts is still stored and returned.
QByteArray TCFeCanc::GerarXML(bool ApenasTagsAplicacao) {
    TCFeCancW w(*this);
    w.Gerador.Opcoes.RetirarAcentos = RetirarAcentos;
    w.Gerador.Opcoes.RetirarEspacos = RetirarEspacos;
    w.Gerador.Opcoes.IdentarXML = IdentarXML;
    w.Gerador.Opcoes.TamanhoIdentacao = TamanhoIdentacao;
    w.GerarXml(ApenasTagsAplicacao);
    m_xmlOriginal = w.Gerador.ArquivoFormatoXML.toUtf8();
    return m_xmlOriginal;
}

QByteArray TCFeCanc::AsXMLString() {
    return m_xmlOriginal.isEmpty() ? GerarXML(false) : m_xmlOriginal;
}

// The bytes are stored last because LerXml calls Clear, which empties m_xmlOriginal. When LerXml
// raises, they are not stored.
void TCFeCanc::SetXMLString(const QByteArray& xml) {
    TCFeCancR leitor(*this);
    leitor.Leitor.Arquivo = TextoParaLeitura(xml);
    leitor.LerXml();
    m_xmlOriginal = xml;
}

bool TCFeCanc::SaveToFile(const QString& arquivo) {
    GravarArquivo(arquivo, AsXMLString());
    NomeArquivo = arquivo;
    return true;
}

TCFeCancW::TCFeCancW(TCFeCanc& canc) : m_canc(canc) {
    Gerador.IgnorarTagNivel = QStringLiteral("|?xml version|CFe xmlns|infCFe versao|obsCont|obsFisco|");
}

bool TCFeCancW::GerarXml(bool ApenasTagsAplicacao) {
    const bool completo = !ApenasTagsAplicacao;
    const TCFeCanc& c = m_canc;
    TGerador& g = Gerador;
    // Text, alerts and nesting level start from nothing, so a second run of the same writer does
    // not append to the first.
    g.ArquivoFormatoXML.clear();
    g.ListaDeAlertas.clear();
    g.TagNivel.clear();
    g.Opcoes.NivelIdentacao = 0;
    auto campo = [&](T tipo, const char* id, const char* tag, int min, int max, int ocorrencias,
                     const QVariant& v, const char* descricao, bool filtrar = true) {
        g.wCampo(tipo, QLatin1String(id), QLatin1String(tag), min, max, ocorrencias, v,
                 QString::fromUtf8(descricao), filtrar);
    };

    g.wTexto(DeclaracaoXml(g.Opcoes.IdentarXML));
    g.wGrupo(QStringLiteral("CFeCanc"));
    QString infCFe = QStringLiteral("infCFe");
    // The complete form puts versao and Id ahead of chCanc in the opening tag; the request carries
    // chCanc alone.
    if (completo)
        infCFe += Atributo(QStringLiteral("versao"), c.infCFe.versao.toString(2)) + QLatin1Char(' ') +
                  Atributo(QStringLiteral("Id"), c.infCFe.ID) + QLatin1Char(' ');
    infCFe += Atributo(QStringLiteral("chCanc"), c.infCFe.chCanc);
    g.wGrupo(infCFe, QStringLiteral("A01"));
    // These come from infCFe and are separate from the dEmi and hEmi of ide written below; the
    // reader keeps the two pairs apart as well.
    if (completo) {
        campo(T::tcDatCFe, "A07", "dEmi", 8, 8, 0, c.infCFe.dEmi, "Data de emissão");
        campo(T::tcHorCFe, "A08", "hEmi", 6, 6, 0, c.infCFe.hEmi, "Hora de emissão");
    }

    const canc::Tide& ide = c.ide;
    g.wGrupo(QStringLiteral("ide"), QStringLiteral("B01"));
    if (completo) {
        campo(T::tcInt, "B02", "cUF", 2, 2, 1, ide.cUF, "Código IBGE da UF");
        // An unknown state code adds an alert and writing goes on; the alert shows up as a false
        // result at the end.
        if (!OrtaDFeUtil::ValidarCodigoUF(ide.cUF))
            g.wAlerta(QStringLiteral("B02"), QStringLiteral("cUF"), QStringLiteral("Código IBGE da UF"),
                      QStringLiteral("Conteúdo inválido"));
        // cNF is an int, so it is padded on the left to reach the fixed width: 1234 has four
        // digits and is written as six characters.
        campo(T::tcStr, "B03", "cNF", 6, 6, 1, OrtaUtil::PadLeft(QString::number(ide.cNF), 6),
              "Código do Documento Fiscal");
        campo(T::tcInt, "B04", "mod", 2, 2, 1, ide.modelo, "Modelo do Documento Fiscal");
        campo(T::tcInt, "B05", "nserieSAT", 9, 9, 1, ide.nserieSAT, "Série do Documento Fiscal");
        campo(T::tcInt, "B06", "nCFe", 6, 6, 1, ide.nCFe, "Número do Cupom Fiscal Eletronico");
        campo(T::tcDatCFe, "B07", "dEmi", 8, 8, 1, ide.dEmi, "Data de emissão");
        campo(T::tcHorCFe, "B08", "hEmi", 6, 6, 0, ide.hEmi, "Hora de emissão");
        campo(T::tcInt, "B09", "cDV", 1, 1, 1, ide.cDV, "Digito Verificador");
    }
    // CNPJ, signAC and numeroCaixa are written in both forms and are the whole ide group of a
    // request.
    g.wCampoCNPJCPF(QStringLiteral("B10"), QStringLiteral("B10"), ide.CNPJ);
    campo(T::tcStr, "B11", "signAC", 344, 344, 1, ide.signAC, "Assinatura do Aplicativo Comercial");
    if (completo)
        campo(T::tcStr, "B12", "assinaturaQRCODE", 441, 441, 1, ide.assinaturaQRCODE,
              "Assinatura Digital para uso em QRCODE");
    campo(T::tcInt, "B13", "numeroCaixa", 3, 3, 1, ide.numeroCaixa,
          "Número do Caixa ao qual o SAT está conectado");
    g.wGrupo(QStringLiteral("/ide"));

    const canc::TEmit& e = c.Emit;
    g.wGrupo(QStringLiteral("emit"), QStringLiteral("C01"));
    if (completo) {
        g.wCampoCNPJCPF(QStringLiteral("C02"), QStringLiteral("C02"), e.CNPJ);
        campo(T::tcStr, "C03", "xNome", 1, 60, 1, e.xNome, "Razão social ou Nome");
        campo(T::tcStr, "C04", "xFant", 1, 60, 0, e.xFant, "Razão social ou Nome");
        g.wGrupo(QStringLiteral("enderEmit"), QStringLiteral("C05"));
        campo(T::tcStr, "C06", "xLgr", 2, 60, 1, e.EnderEmit.xLgr, "Logradouro");
        // The adjustment is fixed to true here, while TCFe leaves it to its AjustarTagNro option.
        campo(T::tcStr, "C07", "nro", 1, 60, 1, OrtaDFeUtil::ExecutarAjusteTagNro(true, e.EnderEmit.nro),
              "Número do Logradouro");
        campo(T::tcStr, "C08", "xCpl", 1, 60, 0, e.EnderEmit.xCpl, "Complemento");
        campo(T::tcStr, "C09", "xBairro", 2, 60, 1, e.EnderEmit.xBairro, "Bairro");
        campo(T::tcStr, "C10", "xMun", 2, 60, 1, e.EnderEmit.xMun, "Nome do município");
        campo(T::tcInt, "C11", "CEP", 8, 8, 1, e.EnderEmit.CEP, "CEP");
        g.wGrupo(QStringLiteral("/enderEmit"));
        // Written as the device keeps it: the digits padded with blanks to 12.
        const QString ie = OrtaUtil::OnlyNumber(e.IE).trimmed().leftJustified(12, QLatin1Char(' '));
        // The one field passed with filtrar false. An IE of 111.222.333 arrives as nine digits and
        // three blanks, and an empty one as twelve blanks; leftJustified does not cut, so more
        // than 12 digits stay whole.
        campo(T::tcStrOrig, "C12", "IE", 2, 14, 1, ie, "Inscrição Estadual", false);
        campo(T::tcStr, "C13", "IM", 1, 15, 0, e.IM, "Inscrição Municipal");
    }
    g.wGrupo(QStringLiteral("/emit"));

    // The group is written even when it has no content. versao decides this although a request
    // does not write it, so it must be set beforehand: 0.06 names the consumer, 0.07 leaves dest
    // empty, and an unset zero counts as older than 0.07.
    g.wGrupo(QStringLiteral("dest"), QStringLiteral("E01"));
    // From layout 0.07 on the request no longer names the consumer.
    if (completo || c.infCFe.versao < kVersao007)
        g.wCampoCNPJCPF(QStringLiteral("E02"), QStringLiteral("E03"), c.Dest.CNPJCPF, false);
    g.wGrupo(QStringLiteral("/dest"));

    g.wGrupo(QStringLiteral("total"), QStringLiteral("W01"));
    if (completo)
        campo(T::tcDe2, "W11", "vCFe", 1, 15, 1, QVariant::fromValue(c.Total.vCFe), "Valor Total do CF-e");
    g.wGrupo(QStringLiteral("/total"));

    // Entries are written only in the complete form; a request with entries gets an empty infAdic
    // group.
    if (c.InfAdic.obsFisco.Count() > 0) {
        g.wGrupo(QStringLiteral("infAdic"), QStringLiteral("Z01"));
        if (completo)
            GerarObsFisco(g, c.InfAdic.obsFisco, {"Z03", "Z04", "Z05"});
        g.wGrupo(QStringLiteral("/infAdic"));
    }
    g.wGrupo(QStringLiteral("/infCFe"));
    // The signature follows the closed infCFe as its sibling and refers to it by ID. It depends on
    // the signature data alone, not on the form being written.
    if (Assinada(c.Signature))
        GerarAssinatura(g, m_canc.Signature, c.infCFe.ID);
    g.wGrupo(QStringLiteral("/CFeCanc"));
    // False means at least one alert was raised; the text is complete in either case.
    return g.ListaDeAlertas.isEmpty();
}

bool TCFeCancR::LerXml() {
    TCFeCanc& c = m_canc;
    TOrtaXmlDocument documento;
    const TNo raiz = LerDocumento(documento, Leitor.Arquivo);
    // infCFe may be the root itself or lie below it. The other groups are looked up from raiz,
    // which works for both shapes.
    const TNo inf =
        raiz.nome().compare(QLatin1String("infCFe"), Qt::CaseInsensitive) == 0 ? raiz : raiz.grupo(u"infCFe");
    // Every cancellation names the sale it cancels; the device's answer carries its own key too.
    if (!inf || inf.atributo(QStringLiteral("chCanc")).isEmpty())
        throw EOrtaDFeException(QStringLiteral(
            "Cancelamento de CF-e sem a chave do CF-e cancelado (atributo chCanc de infCFe)."));
    // nserieSAT marks a complete document, because the writer leaves it out of a request. A
    // request may therefore come without Id, but a complete cancellation may not.
    if (raiz.tem(u"nserieSAT") && ChaveDoId(inf.atributo(QStringLiteral("Id"))).isEmpty())
        throw EOrtaDFeException(
            QStringLiteral("Cancelamento de CF-e sem a chave de acesso (atributo Id de infCFe)."));
    // Both checks come before this Clear, so a refused XML leaves the current data untouched. Past
    // this point the old content is gone, and groups absent from the XML keep their defaults.
    c.Clear();
    c.infCFe.ID = ChaveDoId(inf.atributo(QStringLiteral("Id")));
    // A missing or unreadable versao becomes zero. That is what a request gives, as it has no such
    // attribute, and writing it again as a request then names the consumer.
    c.infCFe.versao = Currency::parse(inf.atributo(QStringLiteral("versao"))).value_or(Currency());
    c.infCFe.chCanc = inf.atributo(QStringLiteral("chCanc"));
    c.infCFe.dEmi = inf.data(u"dEmi");
    c.infCFe.hEmi = inf.hora(u"hEmi");
    if (const TNo no = raiz.grupo(u"ide")) {
        canc::Tide& ide = c.ide;
        ide.cUF = no.inteiro(u"cUF");
        ide.cNF = no.inteiro(u"cNF");
        ide.modelo = no.inteiro(u"mod");
        ide.nserieSAT = no.inteiro(u"nserieSAT");
        ide.nCFe = no.inteiro(u"nCFe");
        ide.dEmi = no.data(u"dEmi");
        ide.hEmi = no.hora(u"hEmi");
        ide.cDV = no.inteiro(u"cDV");
        ide.CNPJ = no.texto(u"CNPJ");
        ide.signAC = no.texto(u"signAC");
        ide.assinaturaQRCODE = no.texto(u"assinaturaQRCODE");
        ide.numeroCaixa = no.inteiro(u"numeroCaixa");
    }
    if (const TNo no = raiz.grupo(u"emit")) {
        canc::TEmit& e = c.Emit;
        e.CNPJ = no.cnpjcpf();
        e.xNome = no.texto(u"xNome");
        e.xFant = no.texto(u"xFant");
        e.IE = no.texto(u"IE");
        e.IM = no.texto(u"IM");
        if (const TNo ender = no.grupo(u"enderEmit")) {
            e.EnderEmit.xLgr = ender.texto(u"xLgr");
            e.EnderEmit.nro = ender.texto(u"nro");
            e.EnderEmit.xCpl = ender.texto(u"xCpl");
            e.EnderEmit.xBairro = ender.texto(u"xBairro");
            e.EnderEmit.xMun = ender.texto(u"xMun");
            e.EnderEmit.CEP = ender.inteiro(u"CEP");
        }
    }
    if (const TNo no = raiz.grupo(u"dest"))
        c.Dest.CNPJCPF = no.cnpjcpf();
    if (const TNo no = raiz.grupo(u"total"))
        c.Total.vCFe = no.decimal(u"vCFe");
    // The list is already empty from Clear, so entries of an earlier document do not mix with
    // these.
    if (const TNo no = raiz.grupo(u"infAdic"))
        LerObsFisco(no.grupos(u"obsFisco"), c.InfAdic.obsFisco);
    // Searched from raiz rather than inf, since the signature stands beside infCFe and not inside
    // it.
    LerAssinatura(raiz, c.Signature);
    // Refusals are reported by exception, so a normal return is true.
    return true;
}

} // namespace ortaga::fiscal::sat
