/*
 * Turns request fields into XML text and answer text into fields. Requests are joined as strings,
 * except the receipt query, which goes through Gerador and its alert list. The receipt answer is
 * read with the text reader in Leitor, group by group; the other answers are parsed from
 * XmlRetorno into a tree whose root lerRetorno hands to a lambda. The caller sets the answer text,
 * calls the reading method and then looks at cStat: true says that the text could be read, not
 * that the service accepted the request. TProcDFe wraps a document and its protocol in one
 * envelope.
 */
#include "DFeMensagens.h"

#include "OrtaUtil.h"
#include "xml/OrtaXmlBase.h"
#include "xml/OrtaXmlDom.h"

namespace ortaga::fiscal {

namespace {

QString codigoAmbiente(TOrtaTipoAmbiente a) {
    return OrtaDFe::Conversao::TipoAmbienteToStr(a);
}

// Typed content of the first child with the local name.
QVariant filho(const TOrtaXmlNode& pai, const char* nome, TOrtaTipoCampo tipo) {
    return OrtaXmlBase::ObterConteudoTag(pai.childByName(QLatin1String(nome)), tipo);
}

QString texto(const TOrtaXmlNode& pai, const char* nome) {
    return filho(pai, nome, TOrtaTipoCampo::tcStr).toString();
}

int inteiro(const TOrtaXmlNode& pai, const char* nome) {
    return filho(pai, nome, TOrtaTipoCampo::tcInt).toInt();
}

QDateTime data(const TOrtaXmlNode& pai, const char* nome, TOrtaTipoCampo tipo = TOrtaTipoCampo::tcDatHor) {
    return filho(pai, nome, tipo).toDateTime();
}

// The same over the text reader, at its current group.
QString texto(TLeitor& l, const QString& tag) {
    return l.rCampo(TOrtaTipoCampo::tcStr, tag).toString();
}
int inteiro(TLeitor& l, const QString& tag) {
    return l.rCampo(TOrtaTipoCampo::tcInt, tag).toInt();
}

// The result fields every answer of these services carries.
void lerSituacao(const TOrtaXmlNode& no, QString& verAplic, int& cStat, QString& xMotivo, int& cUF) {
    // The values go out by reference and come in pairs of the same type, so two swapped arguments
    // would still compile.
    verAplic = texto(no, "verAplic");
    cStat = inteiro(no, "cStat");
    xMotivo = texto(no, "xMotivo");
    cUF = inteiro(no, "cUF");
}

// Parses an answer and hands its root element to `ler`; false for an empty or malformed text.
template <typename Leitura> bool lerRetorno(const QString& xml, Leitura ler) {
    if (xml.isEmpty())
        return false;
    // The lambda runs inside the try as well: an exception thrown while fields are being read also
    // gives false, and the fields assigned before it keep their new values.
    try {
        TOrtaXmlDocument doc;
        doc.loadFromXml(xml);
        ler(doc.root());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

QString cnpj(const QString& v) {
    return v.isEmpty() ? v : OrtaUtil::PadLeft(v, 14);
}
// A value of 9 characters is brought to 11; one of 11 or more is returned as it came.
QString cpf(const QString& v) {
    return v.isEmpty() || v.size() > 10 ? v : OrtaUtil::PadLeft(v, 11);
}

} // namespace

// tagGrupoMsg has to be the same in the opening and closing tags: with "MDFe" the root is
// consStatServMDFe, with an empty suffix consStatServ. NameSpace is a whole attribute and goes in
// unescaped, like Versao.
QString TConsStatServ::GerarXML() const {
    QString r = QStringLiteral("<consStatServ") + tagGrupoMsg + QLatin1Char(' ') + NameSpace +
                QStringLiteral(" versao=\"") + Versao + QStringLiteral("\"><tpAmb>") + codigoAmbiente(tpAmb) +
                QStringLiteral("</tpAmb>");
    // When the flag is off the element is left out altogether, not sent as 0.
    if (GerarcUF)
        r += QStringLiteral("<cUF>") + QString::number(cUF) + QStringLiteral("</cUF>");
    r += QStringLiteral("<xServ>STATUS</xServ></consStatServ") + tagGrupoMsg + QLatin1Char('>');
    return r;
}

bool TRetConsStatServ::LerXml() {
    return lerRetorno(XmlRetorno, [this](const TOrtaXmlNode& root) {
        if (!root)
            return;
        versao = root.attribute(QStringLiteral("versao"));
        tpAmb = OrtaDFe::Conversao::StrToTipoAmbiente(texto(root, "tpAmb"));
        lerSituacao(root, verAplic, cStat, xMotivo, cUF);
        dhRecbto = data(root, "dhRecbto");
        tMed = inteiro(root, "tMed");
        dhRetorno = data(root, "dhRetorno");
        xObs = texto(root, "xObs");
    });
}

QString TConsCad::GerarXML() const {
    QString r = QStringLiteral("<ConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"") + Versao +
                QStringLiteral("\"><infCons><xServ>CONS-CAD</xServ><UF>") + OrtaUtil::EscapeXml(UF) +
                QStringLiteral("</UF>");
    const QString ie = OrtaUtil::EscapeXml(IE), cnpjTexto = OrtaUtil::EscapeXml(CNPJ);
    // Only one identifier is sent, in the order IE, CNPJ, CPF: with both IE and CNPJ filled, just
    // the IE goes out. CPF is the last resort and its tag is written without a test.
    if (!IE.isEmpty())
        r += QStringLiteral("<IE>") + ie + QStringLiteral("</IE>");
    else if (!CNPJ.isEmpty())
        r += QStringLiteral("<CNPJ>") + cnpjTexto + QStringLiteral("</CNPJ>");
    else
        r += QStringLiteral("<CPF>") + OrtaUtil::EscapeXml(CPF) + QStringLiteral("</CPF>");
    return r + QStringLiteral("</infCons></ConsCad>");
}

bool TRetConsCad::LerXML() {
    return lerRetorno(XmlRetorno, [this](const TOrtaXmlNode& root) {
        versao = root.attribute(QStringLiteral("versao"));
        const TOrtaXmlNode inf = root.childByName(QStringLiteral("infCons"));
        if (inf) {
            CNPJ = cnpj(texto(inf, "CNPJ"));
            CPF = cpf(texto(inf, "CPF"));
            verAplic = texto(inf, "verAplic");
            cStat = inteiro(inf, "cStat");
            xMotivo = texto(inf, "xMotivo");
            UF = texto(inf, "UF");
            IE = texto(inf, "IE");
            dhCons = data(inf, "dhCons");
            cUF = inteiro(inf, "cUF");
            // Emptied first, so that reading a second answer with the same object does not add to
            // the first one's list.
            InfCad.clear();
            for (const TOrtaXmlNode& n : inf.childNodes(QStringLiteral("infCad"))) {
                TInfCadCollectionItem item;
                item.CNPJ = cnpj(texto(n, "CNPJ"));
                item.CPF = cpf(texto(n, "CPF"));
                item.IE = texto(n, "IE");
                item.UF = texto(n, "UF");
                item.cSit = inteiro(n, "cSit");
                item.indCredNFe = inteiro(n, "indCredNFe");
                item.indCredCTe = inteiro(n, "indCredCTe");
                item.xNome = texto(n, "xNome");
                item.xFant = texto(n, "xFant");
                item.xRegApur = texto(n, "xRegApur");
                item.CNAE = inteiro(n, "CNAE");
                item.dIniAtiv = filho(n, "dIniAtiv", TOrtaTipoCampo::tcDat).toDate();
                item.dUltSit = filho(n, "dUltSit", TOrtaTipoCampo::tcDat).toDate();
                item.dBaixa = filho(n, "dBaixa", TOrtaTipoCampo::tcDat).toDate();
                item.IEUnica = texto(n, "IEUnica");
                item.IEAtual = texto(n, "IEAtual");
                const TOrtaXmlNode ender = n.childByName(QStringLiteral("ender"));
                // The address is optional: without it the item keeps empty texts and cMun 0.
                if (ender) {
                    item.xLgr = texto(ender, "xLgr");
                    item.nro = texto(ender, "nro");
                    item.xCpl = texto(ender, "xCpl");
                    item.xBairro = texto(ender, "xBairro");
                    item.cMun = inteiro(ender, "cMun");
                    item.xMun = texto(ender, "xMun");
                    item.CEP = texto(ender, "CEP");
                }
                InfCad.append(item);
            }
        }
    });
}

bool TConsReciDFe::GerarXML() {
    // Alerts left by an earlier call would make this one return false, so both are emptied before
    // writing.
    Gerador.ArquivoFormatoXML.clear();
    Gerador.ListaDeAlertas.clear();
    Gerador.wGrupo(QStringLiteral("consReci") + tagGrupoMsg + QLatin1Char(' ') + NameSpace +
                   QStringLiteral(" versao=\"") + Versao + QLatin1Char('"'));
    Gerador.wCampo(TOrtaTipoCampo::tcStr, QStringLiteral("BP03"), QStringLiteral("tpAmb"), 1, 1, 1,
                   codigoAmbiente(tpAmb), QStringLiteral("Identificação do Ambiente"));
    Gerador.wCampo(TOrtaTipoCampo::tcEsp, QStringLiteral("BP04"), QStringLiteral("nRec"), 15, 15, 1, nRec,
                   QStringLiteral("Numero do recibo"));
    Gerador.wGrupo(QStringLiteral("/consReci") + tagGrupoMsg);
    return Gerador.ListaDeAlertas.isEmpty();
}

bool TRetConsReciDFe::LerXML() {
    try {
        TLeitor& l = Leitor;
        // Answers never carry a document type declaration.
        if (OrtaXmlDom::TemDoctype(l.Arquivo))
            return false;
        l.Grupo = l.Arquivo;
        const QString tag = QStringLiteral("retConsReci") + tagGrupoMsg;
        // Finding the group also makes it the one the fields below are read from. The root name
        // depends on the family (retConsReciMDFe for the suffix "MDFe"), so an answer of another
        // family ends here with false.
        if (l.rExtrai(1, tag).isEmpty())
            return false;
        versao = l.rAtributo(QStringLiteral("versao"), tag);
        tpAmb = OrtaDFe::Conversao::StrToTipoAmbiente(texto(l, QStringLiteral("tpAmb")));
        verAplic = texto(l, QStringLiteral("verAplic"));
        nRec = texto(l, QStringLiteral("nRec"));
        cStat = inteiro(l, QStringLiteral("cStat"));
        xMotivo = texto(l, QStringLiteral("xMotivo"));
        cUF = inteiro(l, QStringLiteral("cUF"));
        cMsg = inteiro(l, QStringLiteral("cMsg"));
        xMsg = texto(l, QStringLiteral("xMsg"));
        // Emptied before the status is tested, so an answer with a status other than 104 leaves no
        // protocols of an earlier read.
        ProtDFe.clear();
        if (cStat == 104) {
            // Occurrences count from 1 and the first empty result ends the loop: with two
            // protocols, n = 1 and 2 give items and n = 3 stops.
            for (int n = 1;; ++n) {
                const QString prot = l.rExtrai(1, QStringLiteral("prot") + tagGrupoMsg, QString(), n);
                if (prot.isEmpty())
                    break;
                TProtDFeCollectionItem item;
                item.XMLprotDFe = prot;
                // Level 2 looks inside the protocol found at level 1. A protocol without infProt
                // is still added, with its text in XMLprotDFe and the other fields at their
                // defaults.
                if (!l.rExtrai(2, QStringLiteral("infProt")).isEmpty()) {
                    item.Id = l.rAtributo(QStringLiteral("Id"), QStringLiteral("infProt"));
                    item.tpAmb = OrtaDFe::Conversao::StrToTipoAmbiente(texto(l, QStringLiteral("tpAmb")));
                    item.verAplic = texto(l, QStringLiteral("verAplic"));
                    item.chDFe = texto(l, QStringLiteral("ch") + tagGrupoMsg);
                    item.dhRecbto =
                        l.rCampo(TOrtaTipoCampo::tcDatHor, QStringLiteral("dhRecbto")).toDateTime();
                    item.nProt = texto(l, QStringLiteral("nProt"));
                    item.digVal = texto(l, QStringLiteral("digVal"));
                    item.cStat = inteiro(l, QStringLiteral("cStat"));
                    item.xMotivo = texto(l, QStringLiteral("xMotivo"));
                    item.cMsg = inteiro(l, QStringLiteral("cMsg"));
                    item.xMsg = texto(l, QStringLiteral("xMsg"));
                }
                ProtDFe.append(item);
            }
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TretEnvDFe::LerXml() {
    return lerRetorno(XmlRetorno, [this](const TOrtaXmlNode& root) {
        versao = root.attribute(QStringLiteral("versao"));
        tpAmb = OrtaDFe::Conversao::StrToTipoAmbiente(texto(root, "tpAmb"));
        lerSituacao(root, verAplic, cStat, xMotivo, cUF);
        // The NF-e answer has dhRecbto at its root; the CT-e one inside infRec.
        infRec.dhRecbto = data(root, "dhRecbto");
        const TOrtaXmlNode rec = root.childByName(QStringLiteral("infRec"));
        if (rec) {
            infRec.nRec = texto(rec, "nRec");
            // The date at the root wins; this one is read only when the root gave no valid date,
            // otherwise a missing tag here could wipe it.
            if (!infRec.dhRecbto.isValid())
                infRec.dhRecbto = data(rec, "dhRecbto");
            infRec.tMed = inteiro(rec, "tMed");
        }
    });
}

QString TProcDFe::GerarXML() const {
    // Two missing parts throw; a single missing part gives an empty text, which the caller has to
    // test for.
    if (XML_DFe.isEmpty() && XML_prot.isEmpty())
        throw EOrtaException(QStringLiteral("Arquivo não encontrado"));
    if (XML_DFe.isEmpty() || XML_prot.isEmpty())
        return QString();
    // The search starts at the document's own tag, so an XML declaration before it stays out;
    // inside the envelope it would make the text malformed. The space and xmlns keep a longer tag
    // name from matching, and xmlns must be the first attribute.
    const qsizetype inicio = XML_DFe.indexOf(QLatin1Char('<') + tagDFe + QStringLiteral(" xmlns"));
    const QString fecha = QStringLiteral("</") + tagDFe + QLatin1Char('>');
    // A start that was not found is carried on as -1, so the one test below covers a missing
    // opening tag and a missing closing tag.
    const qsizetype fim = inicio < 0 ? -1 : XML_DFe.indexOf(fecha, inicio);
    // An envelope without the document would pass for a processed one.
    if (fim < 0)
        return QString();
    // The length runs through the closing tag: with inicio 38, fim 5000 and a closing tag of 6
    // characters, 4968 characters are taken.
    const QString documento = XML_DFe.mid(inicio, fim + fecha.size() - inicio);
    // XML_prot is inserted as it stands, so it must be a bare element without a declaration.
    return QLatin1Char('<') + tagGrupo + QLatin1Char(' ') + NameSpace + QStringLiteral(" versao=\"") +
           Versao + QStringLiteral("\">") + documento + XML_prot + QStringLiteral("</") + tagGrupo +
           QLatin1Char('>');
}

} // namespace ortaga::fiscal
