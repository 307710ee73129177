// The CT-e services besides authorisation: situation query, number voiding, registry query, events and
// DF-e distribution.

#include "OrtaCTeConhecimentos.h"
#include "OrtaCTeInterno.h"
#include "OrtaCTeWebServices.h"
#include "OrtaDFeUtil.h"
#include "OrtaUtil.h"
#include "dfeProcCTe.h"
#include "xml/OrtaXmlDom.h"
#include "xml/dfeConversao.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace ortaga::fiscal::cte {

namespace {

const QString kCabecalhoXml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// The contingency forms win over the state: under teSVCRS or teSVCSP the service addresses are
// looked up under that contingency name whatever cUF is, and under the other forms the state code
// decides. For example, code 35 gives "SP" in normal emission but "SVC-RS" under teSVCRS.
QString siglaPorForma(TConfiguracoesCTe& c, int cUF) {
    switch (c.Geral().FormaEmissao) {
    case TOrtaTipoEmissao::teSVCRS:
        return QStringLiteral("SVC-RS");
    case TOrtaTipoEmissao::teSVCSP:
        return QStringLiteral("SVC-SP");
    default:
        return dfeConversao::CUFtoUF(cUF);
    }
}

// The model is read from the key's own digits, so a key of another model reaches the services of
// that model. A model the converter doesn't know falls back to the prefix of moCTe instead of
// failing.
QString prefixoDaChave(const QString& chave) {
    bool ok = false;
    const TModeloCTe m = dfeConversaoCTe::StrToModeloCTe(ok, OrtaDFeUtil::ExtrairModeloChaveAcesso(chave));
    return dfeConversaoCTe::ModeloCTeToPrefixo(ok ? m : TModeloCTe::moCTe);
}

// A text with the parsed document's element re-serialised (its escapes kept); empty when absent.
QString elemento(const TOrtaXmlNode& raiz, const QString& nome) {
    const TOrtaXmlNode n = raiz.findDescendant(nome);
    if (n.isNull())
        return QString();
    TOrtaXmlDocument copia;
    return copia.importNode(n).outerXml();
}

// The content (children re-serialised) of an element.
QString conteudo(const TOrtaXmlNode& n) {
    QString r;
    TOrtaXmlDocument copia;
    for (const TOrtaXmlNode& f : n.childNodes())
        r += copia.importNode(f).outerXml();
    return r;
}

// Saves a file named by an answer inside `pasta` only: a plain name, and a path that stays in the folder.
void gravarDentro(TOrtaCTe& componente, const QString& pasta, const QString& nome, const QString& xml) {
    if (!internal::NomeArquivoSeguro(nome))
        throw EOrtaCTeException(QStringLiteral("Nome de arquivo inválido na resposta: \"%1\"").arg(nome));
    const QString base = QDir::cleanPath(QFileInfo(pasta).absoluteFilePath());
    const QString completo = QDir::cleanPath(base + QLatin1Char('/') + nome);
    if (!completo.startsWith(base + QLatin1Char('/')))
        throw EOrtaCTeException(QStringLiteral("Nome de arquivo inválido na resposta: \"%1\"").arg(nome));
    componente.Gravar(nome, xml, base);
}

// TCTeEnvEvento::DefinirURL uses the layout LayCTeEvento for the types in this list and
// LayCTeEventoAN for any other. teEPEC has a row in kDetalhes but is absent here, so it takes the
// second route. Adding an event type means deciding whether it belongs in this list.
const QList<TOrtaTipoEvento> kEventosEstaduais = {
    TOrtaTipoEvento::teCCe,
    TOrtaTipoEvento::teCancelamento,
    TOrtaTipoEvento::teMultiModal,
    TOrtaTipoEvento::tePrestDesacordo,
    TOrtaTipoEvento::teGTV,
    TOrtaTipoEvento::teComprEntrega,
    TOrtaTipoEvento::teCancComprEntrega,
    TOrtaTipoEvento::teCancPrestDesacordo,
    TOrtaTipoEvento::teInsucessoEntregaCTe,
    TOrtaTipoEvento::teCancInsucessoEntregaCTe,
    TOrtaTipoEvento::teVinculoPgto,
    TOrtaTipoEvento::teCancVinculoPgto,
};

// Ties an event type to the name of its detail element and to the schema that element is checked
// against. TCTeEnvEvento::DefinirDadosMsg searches the table by type; a type without a row passes
// with the check of the whole request alone.
struct DetalheEvento {
    TOrtaTipoEvento tipo;
    const char* elemento;
    TSchemaCTe schema;
};
constexpr DetalheEvento kDetalhes[] = {
    {TOrtaTipoEvento::teCCe, "evCCeCTe", TSchemaCTe::schevCCeCTe},
    {TOrtaTipoEvento::teCancelamento, "evCancCTe", TSchemaCTe::schevCancCTe},
    {TOrtaTipoEvento::teEPEC, "evEPECCTe", TSchemaCTe::schevEPECCTe},
    {TOrtaTipoEvento::teMultiModal, "evRegMultimodal", TSchemaCTe::schevRegMultimodal},
    {TOrtaTipoEvento::tePrestDesacordo, "evPrestDesacordo", TSchemaCTe::schevPrestDesacordo},
    {TOrtaTipoEvento::teGTV, "evGTV", TSchemaCTe::schevGTV},
    {TOrtaTipoEvento::teComprEntrega, "evCECTe", TSchemaCTe::schevCECTe},
    {TOrtaTipoEvento::teCancComprEntrega, "evCancCECTe", TSchemaCTe::schevCancCECTe},
    {TOrtaTipoEvento::teCancPrestDesacordo, "evCancPrestDesacordo", TSchemaCTe::schevCancPrestDesacordo},
    {TOrtaTipoEvento::teInsucessoEntregaCTe, "evIECTe", TSchemaCTe::schevIECTe},
    {TOrtaTipoEvento::teCancInsucessoEntregaCTe, "evCancIECTe", TSchemaCTe::schevCancIECTe},
    {TOrtaTipoEvento::teVinculoPgto, "evVincPgto", TSchemaCTe::schevVincPgto},
    {TOrtaTipoEvento::teCancVinculoPgto, "evCancVincPgto", TSchemaCTe::schevCancVincPgto},
};

} // namespace

namespace internal {

// The dot is an allowed character because of extensions, so `..` and a leading dot need tests of
// their own. Examples: `123-procEventoCTe.xml` passes, while `a/b.xml`, `a..b`, `.xml` and the
// empty text fail.
bool NomeArquivoSeguro(const QString& nome) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    return !nome.isEmpty() && re.match(nome).hasMatch() && !nome.contains(QLatin1String("..")) &&
           !nome.startsWith(QLatin1Char('.'));
}

// The ranges are compared by hand so that accented letters are dropped too, which
// QChar::isLetterOrNumber would let through. For example, `12.345/É-7A` becomes `123457A`. The
// result can be empty.
QString SoAlfanumericos(const QString& texto) {
    QString r;
    for (const QChar c : texto)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
            (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
            (c >= QLatin1Char('a') && c <= QLatin1Char('z')))
            r += c;
    return r;
}

// Separators, the colon and control characters are dropped, while blanks and accents inside the
// text stay, so a name remains readable as a folder.
QString NomePastaSeguro(const QString& texto) {
    QString r;
    for (const QChar c : texto)
        if (c != QLatin1Char('/') && c != QLatin1Char('\\') && c != QLatin1Char(':') && c.unicode() >= 32)
            r += c;
    // One pass isn't enough: four dots become two in the first pass and one in the second. Each
    // pass shortens the text, so the loop ends.
    while (r.contains(QLatin1String("..")))
        r.replace(QLatin1String(".."), QLatin1String("."));
    return r.trimmed();
}

} // namespace internal

// ---- TCTeConsulta

TCTeConsulta::TCTeConsulta(TOrtaCTe& owner, TConhecimentos& conhecimentos)
    : TCTeWebService(owner), m_conhecimentos(conhecimentos) {
    // This call also creates the three answer objects, which the other methods use without testing
    // for null.
    TCTeConsulta::Clear();
}

TCTeConsulta::~TCTeConsulta() = default;

// Resets the results and reloads environment and state from the configuration, but doesn't touch
// m_chave, so a key set beforehand survives this step. The answer objects are replaced, not
// emptied: a pointer or reference taken from an earlier query dangles after this call.
void TCTeConsulta::Clear() {
    TCTeWebService::Clear();
    FPStatus = TStatusOrtaCTe::stCTeConsulta;
    FPLayout = TLayOutCTe::LayCTeConsulta;
    ArqEnv = QStringLiteral("ped-sit");
    ArqResp = QStringLiteral("sit");
    verAplic.clear();
    cStat = 0;
    XMotivo.clear();
    Protocolo.clear();
    DhRecbto = QDateTime();
    versao.clear();
    RetCTeDFe.clear();
    TpAmb = FPConfiguracoesCTe.WebServices().Ambiente;
    cUF = FPConfiguracoesCTe.WebServices().UFCodigo();
    protCTe = std::make_unique<TProcCTe>();
    retCancCTe = std::make_unique<TRetCancCTe>();
    procEventoCTe = std::make_unique<TRetEventoCTeCollection>();
}

// The key is stored as bare digits, so one typed with blanks or dots can be compared later with
// the digits of the answer. An invalid key throws before the assignment, and the former key stays.
void TCTeConsulta::SetCTeChave(const QString& valor) {
    if (valor == m_chave)
        return;
    const QString digitos = OrtaUtil::OnlyNumber(valor);
    if (!OrtaDFeUtil::ValidarChave(digitos))
        throw EOrtaCTeException(QStringLiteral("Chave \"%1\" inválida.").arg(valor));
    m_chave = digitos;
}

// Model and state come from the key, not from the configuration, so unless a contingency form is
// active a document issued in another state is asked for at its own authority. VersaoServico is
// set here and read by DefinirDadosMsg and TratarResposta, so this method has to run before both.
void TCTeConsulta::DefinirURL() {
    CabecalhoPorVersao();
    VersaoServico.clear();
    URL.clear();
    const QString prefixo = prefixoDaChave(m_chave);
    cUF = OrtaDFeUtil::ExtrairUFChaveAcesso(m_chave);
    double versaoNum = dfeConversaoCTe::VersaoCTeToDbl(FPConfiguracoesCTe.Geral().VersaoDF());
    // The first loaded document decides the environment; the configured one counts when the list
    // is empty.
    TpAmb = m_conhecimentos.Count() > 0 ? m_conhecimentos[0].CTe().ide.tpAmb
                                        : FPConfiguracoesCTe.WebServices().Ambiente;
    FPOrtaCTe.TOrtaDFe::LerServicoDeParams(prefixo, siglaPorForma(FPConfiguracoesCTe, cUF), TpAmb,
                                           QStringLiteral("CTeConsultaProtocolo"), versaoNum, URL);
    VersaoServico = versaoTexto(versaoNum);
}

void TCTeConsulta::DefinirServicoEAction() {
    const bool v4 = FPConfiguracoesCTe.Geral().VersaoDF() == TVersaoCTe::ve400;
    Servico = GetUrlWsd() + (v4 ? QStringLiteral("CTeConsultaV4") : QStringLiteral("CteConsulta"));
    SoapAction = Servico + QStringLiteral("/cteConsultaCT");
}

void TCTeConsulta::DefinirDadosMsg() {
    TConsSitCTe c;
    c.tpAmb = TpAmb;
    c.SetCTeChave(m_chave);
    c.Versao = VersaoServico;
    DadosMsg = c.GerarXML();
}

QString TCTeConsulta::GerarUFSoap() {
    return QStringLiteral("<cUF>") + QString::number(cUF) + QStringLiteral("</cUF>");
}

// Fills the fields from the answer, settles which protocol to report, updates the matching loaded
// document and stores the events. The protocol is chosen by precedence: a cancellation event, then
// retCancCTe, then the authorisation in protCTe. True means that cStat is a processed or cancelled
// status.
bool TCTeConsulta::TratarResposta() {
    RetWS = SepararResposta({"cteConsultaCTResult"});
    VerificarSemResposta();
    TRetConsSitCTe r(VersaoServico);
    r.XmlRetorno = RetWS;
    r.LerXml();
    versao = r.versao;
    TpAmb = r.tpAmb;
    verAplic = r.verAplic;
    cStat = r.cStat;
    XMotivo = r.xMotivo;
    cUF = r.cUF;
    DhRecbto = r.dhRecbto;
    Msg = XMotivo;
    // Both keys are compared as digits, and the comparison is skipped when either is missing: the
    // query may have no key yet, and an answer without a protocol names none.
    const QString chaveResposta = OrtaUtil::OnlyNumber(r.protCTe.chCTe);
    if (!m_chave.isEmpty() && !chaveResposta.isEmpty() && chaveResposta != OrtaUtil::OnlyNumber(m_chave)) {
        // The situation of another document says nothing of the one asked for.
        cStat = 0;
        Msg = XMotivo = QStringLiteral("A resposta do SEFAZ é de outra chave (%1).").arg(r.protCTe.chCTe);
        return false;
    }
    bool cancelado = false;
    if (r.retCancCTe.cStat > 0) {
        *retCancCTe = r.retCancCTe;
        cancelado = true;
        Protocolo = r.retCancCTe.nProt;
        DhRecbto = r.retCancCTe.dhRecbto;
        Msg = r.xMotivo;
    }
    TProcCTe& p = *protCTe;
    p.tpAmb = r.protCTe.tpAmb;
    p.verAplic = r.protCTe.verAplic;
    p.chCTe = r.protCTe.chCTe;
    p.dhRecbto = r.protCTe.dhRecbto;
    p.nProt = r.protCTe.nProt;
    p.digVal = r.protCTe.digVal;
    p.cStat = r.protCTe.cStat;
    p.xMotivo = r.protCTe.xMotivo;
    // Without a key asked for, the one in the answer is adopted; the search among the loaded
    // documents further down relies on it.
    if (m_chave.isEmpty()) {
        m_chave = OrtaUtil::OnlyNumber(p.chCTe);
        DhRecbto = p.dhRecbto;
    }
    if (r.procEventoCTe && r.procEventoCTe->Count() > 0) {
        *procEventoCTe = *r.procEventoCTe;
        // The events are walked in the order of the answer and each cancellation overwrites the
        // one before, so with two of them the last supplies Protocolo, DhRecbto and Msg. Other
        // event types leave these fields alone.
        for (int i = 0; i < procEventoCTe->Count(); ++i) {
            const TRetEventoCTe& ev = (*procEventoCTe)[i].RetEventoCTe;
            for (int j = 0; j < ev.retEvento.Count(); ++j) {
                const TRetInfEvento& ri = ev.retEvento[j].RetInfEvento;
                if (ri.tpEvento != TOrtaTipoEvento::teCancelamento)
                    continue;
                cancelado = true;
                Protocolo = ri.nProt;
                DhRecbto = ri.dhRegEvento;
                Msg = ri.xMotivo;
            }
        }
    }
    // The authorisation's protocol is reported when no cancellation was found; without the flag it
    // would overwrite the cancellation's number and date.
    if (!cancelado && !r.protCTe.nProt.isEmpty()) {
        Protocolo = r.protCTe.nProt;
        DhRecbto = r.protCTe.dhRecbto;
        Msg = r.protCTe.xMotivo;
    }
    if (!TOrtaCTe::cStatProcessado(cStat) && !TOrtaCTe::cStatCancelado(cStat))
        return false;
    if (m_conhecimentos.Count() > 0) {
        // With documents loaded, the first whose NumID equals the key is updated and the rest stay
        // as they are. When none matches, nothing is updated or saved and the result is still
        // true.
        for (int i = 0; i < m_conhecimentos.Count(); ++i) {
            if (m_conhecimentos[i].NumID() != m_chave)
                continue;
            AtualizarDocumento(m_conhecimentos[i], r);
            if (ExtrairEventos)
                SalvarEventos(r);
            break;
        }
    } else if (ExtrairEventos && FPConfiguracoesCTe.Arquivos().SalvarEvento && r.procEventoCTe &&
               r.procEventoCTe->Count() > 0) {
        SalvarEventos(r);
    }
    return true;
}

// Brings one loaded document in line with the answer. TratarResposta must have chosen Protocolo
// and DhRecbto by then, because both are copied into the document. The digest check comes before
// the first assignment, so a mismatch throws with the document unchanged.
void TCTeConsulta::AtualizarDocumento(Conhecimento& c, const TRetConsSitCTe& r) {
    // A full update needs the protocol's XML and a protocol that isn't itself cancelled. The pair
    // of state code 51 and status 101 turns it on again whatever the two earlier tests said, so
    // the order of these tests matters.
    bool atualizar = !r.XMLprotCTe.isEmpty();
    if (TOrtaCTe::cStatCancelado(r.protCTe.cStat))
        atualizar = false;
    if (r.cUF == 51 && r.cStat == 101)
        atualizar = true;
    const QString& digest = c.CTe().signature.DigestValue;
    // The comparison takes place when the setting asks for it and both digests are there; a
    // document without a signature digest, or an answer without one, skips it.
    if (FPConfiguracoesCTe.Geral().ValidarDigest && !r.protCTe.digVal.isEmpty() && !digest.isEmpty() &&
        r.protCTe.digVal.toUpper() != digest.toUpper())
        throw EOrtaCTeException(QStringLiteral("DigestValue do documento ") + c.NumID() +
                                QStringLiteral(" não confere."));
    TProcCTe& proc = c.CTe().procCTe;
    proc.cStat = r.protCTe.cStat;
    if (!atualizar)
        return;
    proc.Id = r.protCTe.Id;
    proc.tpAmb = r.tpAmb;
    proc.verAplic = r.verAplic;
    proc.chCTe = r.chCTe;
    // These two come from the fields and not from r.protCTe: when a cancellation was found they
    // hold its date and number.
    proc.dhRecbto = DhRecbto;
    proc.nProt = Protocolo;
    proc.digVal = r.protCTe.digVal;
    proc.xMotivo = r.protCTe.xMotivo;

    TProcCTe gerador;
    AjustarOpcoes(gerador.Gerador.Opcoes);
    gerador.XML_CTe = semDeclaracao(c.XMLOriginal());
    // A document already processed keeps its document element only.
    const qsizetype i = gerador.XML_CTe.indexOf(QLatin1String("<protCTe"));
    // Otherwise the new wrapper would enclose the old one together with its old protocol. With a
    // root holding CTe and protCTe, the CTe element alone is kept. The parent test rejects an
    // element of the same name deeper down.
    if (i >= 0) {
        TOrtaXmlDocument doc;
        doc.loadFromXml(gerador.XML_CTe);
        for (const char* nome : {"CTe", "CTeOS", "GTVe", "CTeSimp"}) {
            const TOrtaXmlNode n = doc.root().findDescendant(QLatin1String(nome));
            if (!n.isNull() && n.parent() == doc.root()) {
                gerador.XML_CTe = TOrtaXmlDocument().importNode(n).outerXml();
                break;
            }
        }
    }
    gerador.XML_prot = r.XMLprotCTe;
    gerador.Versao = VersaoServico;
    // The document receives its new XML after the generation has succeeded, so a failure leaves
    // the former XML in place.
    if (!gerador.GerarXML())
        throw EOrtaCTeException(QStringLiteral("Erro ao montar o CT-e processado ") + c.NumID());
    c.SetXMLOriginal(gerador.Gerador.ArquivoFormatoXML);

    RetCTeDFe.clear();
    const qsizetype ev = RetWS.indexOf(QLatin1String("<procEventoCTe"));
    if (ev >= 0) {
        TOrtaXmlDocument proc2;
        proc2.loadFromXml(c.XMLOriginal());
        const QString cteProc = conteudo(proc2.root());
        const qsizetype fim = RetWS.indexOf(QLatin1String("</retConsSitCTe"), ev);
        RetCTeDFe =
            QStringLiteral("<CTeDFe><procCTe versao=\"%1\">").arg(OrtaUtil::EscapeXml(r.versao)) + cteProc +
            QStringLiteral("</procCTe><procEventoCTe versao=\"%1\">").arg(OrtaUtil::EscapeXml(r.versao)) +
            RetWS.mid(ev, fim < 0 ? -1 : fim - ev) + QStringLiteral("</procEventoCTe></CTeDFe>");
    }
    TArquivosConfCTe& arq = FPConfiguracoesCTe.Arquivos();
    if (arq.Salvar && (!arq.SalvarApenasCTeProcessados || c.Processado())) {
        const QDateTime data = arq.EmissaoPathCTe ? c.CTe().ide.dhEmi : QDateTime::currentDateTime();
        const QString pasta = arq.GetPathCTe(data, c.CTe().emit_.CNPJ, c.CTe().emit_.IE);
        if (!RetCTeDFe.isEmpty())
            gravarDentro(FPOrtaCTe, pasta, m_chave + QStringLiteral("-CTeDFe.xml"), RetCTeDFe);
        QString regravado;
        // A file that already exists for the document is rewritten in place. GravarXML then runs
        // if the computed name differs from that path, so a document loaded from elsewhere is
        // saved under both names, and one already at its computed path isn't written twice.
        if (!c.NomeArq().isEmpty() && QFile::exists(c.NomeArq())) {
            regravado = c.NomeArq();
            FPOrtaCTe.Gravar(QFileInfo(regravado).fileName(), c.XMLOriginal(),
                             QFileInfo(regravado).absolutePath());
        }
        if (c.CalcularNomeArquivoCompleto() != regravado)
            c.GravarXML();
    }
}

// Type, author and date for the folder are read from each event's own XML. An event that can't be
// parsed is skipped so that the others are still saved.
void TCTeConsulta::SalvarEventos(const TRetConsSitCTe& r) {
    if (!r.procEventoCTe)
        return;
    TArquivosConfCTe& arq = FPConfiguracoesCTe.Arquivos();
    for (int i = 0; i < r.procEventoCTe->Count(); ++i) {
        const TRetEventoCTe& ev = (*r.procEventoCTe)[i].RetEventoCTe;
        TOrtaXmlDocument doc;
        try {
            doc.loadFromXml(ev.XML);
        } catch (const EOrtaException&) {
            continue;
        }
        // The event as its own procEventoCTe, written back through the DOM: prefixes and escapes kept.
        const QString texto = QStringLiteral("<procEventoCTe versao=\"%1\" xmlns=\"%2\">")
                                  .arg(OrtaUtil::EscapeXml(r.versao), FPOrtaCTe.GetNameSpaceURI()) +
                              conteudo(doc.root()) + QStringLiteral("</procEventoCTe>");
        const TOrtaXmlNode inf = doc.root().findDescendant(QStringLiteral("infEvento"));
        // The name is the event's Id (type, key, sequence): digits only, so nothing in it names a folder.
        QString nome = inf.isNull() ? QString() : OrtaUtil::OnlyNumber(inf.attribute(QStringLiteral("Id")));
        if (nome.isEmpty())
            nome = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
        bool ok = false;
        const TOrtaXmlNode tp = doc.root().findDescendant(QStringLiteral("tpEvento"));
        const TOrtaTipoEvento tipo =
            dfeConversaoCTe::StrToTpEventoCTe(ok, tp.isNull() ? QString() : tp.content());
        const TOrtaXmlNode dh = doc.root().findDescendant(QStringLiteral("dhEvento"));
        // The first ten characters are the day as written; the time and offset after them are
        // dropped. An event at 23:30 with offset -03:00 is thus filed under its own day, not under
        // the next one in UTC.
        const QDateTime data =
            dh.isNull() ? QDateTime() : QDate::fromString(dh.content().left(10), Qt::ISODate).startOfDay();
        const TOrtaXmlNode cnpj = inf.isNull() ? TOrtaXmlNode() : inf.childByName(QStringLiteral("CNPJ"));
        const TOrtaXmlNode cpf = inf.isNull() ? TOrtaXmlNode() : inf.childByName(QStringLiteral("CPF"));
        // The author has either a CNPJ or a CPF, so the second is tried when the first gives no
        // digits. Both are looked up directly under infEvento, so an equal tag inside the event's
        // details isn't taken for the author.
        QString autor = OrtaUtil::OnlyNumber(cnpj.isNull() ? QString() : cnpj.content());
        if (autor.isEmpty())
            autor = OrtaUtil::OnlyNumber(cpf.isNull() ? QString() : cpf.content());
        const QString pasta = arq.GetPathEvento(tipo, autor, QString(), data);
        if (arq.SalvarEvento && !texto.isEmpty())
            gravarDentro(FPOrtaCTe, pasta, nome + QStringLiteral("-procEventoCTe.xml"), texto);
    }
}

QString TCTeConsulta::GerarMsgLog() {
    return QStringLiteral("Versão Layout: ") + versao + kLinha + QStringLiteral("Identificador: ") + m_chave +
           kLinha + QStringLiteral("Ambiente: ") + dfeConversao::TpAmbToStr(TpAmb) + kLinha +
           QStringLiteral("Versão Aplicativo: ") + verAplic + kLinha + QStringLiteral("Status Código: ") +
           QString::number(cStat) + kLinha + QStringLiteral("Status Descrição: ") + XMotivo + kLinha +
           QStringLiteral("UF: ") + dfeConversao::CUFtoUF(cUF) + kLinha + QStringLiteral("Chave Acesso: ") +
           m_chave + kLinha + QStringLiteral("Recebimento: ") + dataHora(DhRecbto) + kLinha +
           QStringLiteral("Protocolo: ") + Protocolo + kLinha + QStringLiteral("Digest Value: ") +
           protCTe->digVal + kLinha;
}

QString TCTeConsulta::GerarMsgErro(const std::exception&) {
    return QStringLiteral("WebService Consulta Situação CT-e:\r\n- Inativo ou Inoperante tente novamente.");
}

QString TCTeConsulta::GerarPrefixoArquivo() {
    return m_chave.trimmed();
}

// ---- TCTeInutilizacao

TCTeInutilizacao::TCTeInutilizacao(TOrtaCTe& owner) : TCTeWebService(owner) {
    TCTeInutilizacao::Clear();
}

// CNPJ, model, series, year, number range and justification are inputs and aren't reset here;
// TWebServices::Inutiliza sets them before Executar.
void TCTeInutilizacao::Clear() {
    TCTeWebService::Clear();
    FPStatus = TStatusOrtaCTe::stCTeInutilizacao;
    FPLayout = TLayOutCTe::LayCTeInutilizacao;
    ArqEnv = QStringLiteral("ped-inu");
    ArqResp = QStringLiteral("inu");
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    versao.clear();
    dhRecbto = QDateTime();
    XML_ProcInutCTe.clear();
    TpAmb = FPConfiguracoesCTe.WebServices().Ambiente;
    cUF = FPConfiguracoesCTe.WebServices().UFCodigo();
}

// The text is trimmed before it's measured, so 14 characters padded with blanks to 20 still count
// as 14. The trimmed text is the one stored.
void TCTeInutilizacao::SetJustificativa(const QString& valor) {
    const QString t = valor.trimmed();
    if (t.isEmpty())
        GerarException(
            QStringLiteral("Informar uma Justificativa para Inutilização de numeração do Conhecimento "
                           "Eletronico"));
    else if (t.size() < 15)
        GerarException(
            QStringLiteral("A Justificativa para Inutilização de numeração do Conhecimento Eletronico "
                           "deve ter no minimo 15 caracteres"));
    m_justificativa = t;
}

void TCTeInutilizacao::DefinirURL() {
    CabecalhoPorVersao();
    VersaoServico.clear();
    URL.clear();
    bool ok = false;
    // The model chosen by the caller selects the service prefix, and an unknown number is refused
    // before the address lookup. The state is the configured one here, because a range of unused
    // numbers has no access key to read it from.
    const TModeloCTe m = dfeConversaoCTe::StrToModeloCTe(ok, QString::number(Modelo));
    if (!ok)
        throw EOrtaCTeException(QStringLiteral("Modelo Inválido: %1").arg(Modelo));
    double versaoNum = dfeConversaoCTe::VersaoCTeToDbl(FPConfiguracoesCTe.Geral().VersaoDF());
    FPOrtaCTe.TOrtaDFe::LerServicoDeParams(
        dfeConversaoCTe::ModeloCTeToPrefixo(m), FPConfiguracoesCTe.WebServices().UF(),
        FPConfiguracoesCTe.WebServices().Ambiente, QStringLiteral("CTeInutilizacao"), versaoNum, URL);
    VersaoServico = versaoTexto(versaoNum);
}

void TCTeInutilizacao::DefinirServicoEAction() {
    Servico = GetUrlWsd() + QStringLiteral("CteInutilizacao");
    SoapAction = Servico + QStringLiteral("/cteInutilizacaoCT");
}

// Builds the request, signs it and keeps its ID, from whose digits GerarPrefixoArquivo names the
// files. With ve400 it throws at once, so the rest runs for the other versions. VersaoServico must
// have been set by DefinirURL.
void TCTeInutilizacao::DefinirDadosMsg() {
    if (FPConfiguracoesCTe.Geral().VersaoDF() == TVersaoCTe::ve400)
        throw EOrtaCTeException(
            QStringLiteral("A partir da versão 4.00 o serviço de Inutilizadação foi descontinuado."));
    TinutCTe inut;
    inut.tpAmb = FPConfiguracoesCTe.WebServices().Ambiente;
    inut.cUF = FPConfiguracoesCTe.WebServices().UFCodigo();
    inut.ano = Ano;
    inut.CNPJ = CNPJ;
    inut.modelo = Modelo;
    inut.serie = Serie;
    inut.nCTIni = NumeroInicial;
    inut.nCTFin = NumeroFinal;
    inut.xJust = m_justificativa;
    inut.Versao = VersaoServico;
    AjustarOpcoes(inut.Gerador.Opcoes);
    inut.GerarXML();
    AssinarXML(inut.Gerador.ArquivoFormatoXML, QStringLiteral("inutCTe"), QStringLiteral("infInut"),
               QStringLiteral("Falha ao assinar Inutilização de numeração."));
    ID = inut.ID;
}

bool TCTeInutilizacao::TratarResposta() {
    RetWS = SepararResposta({"cteInutilizacaoCTResult"});
    VerificarSemResposta();
    TRetInutCTe r;
    r.Arquivo = RetWS;
    r.LerXml();
    versao = r.versao;
    TpAmb = r.tpAmb;
    verAplic = r.verAplic;
    cStat = r.cStat;
    xMotivo = r.xMotivo;
    cUF = r.cUF;
    dhRecbto = r.dhRecbto;
    Protocolo = r.nProt;
    Msg = xMotivo;
    // Both codes produce the ProcInutCTe document and its file name, but 102 alone makes the
    // method return true. With 682 and saving on, the file is written while the caller is told
    // false.
    if (cStat == 102 || cStat == 682) {
        XML_ProcInutCTe = kCabecalhoXml +
                          QStringLiteral("<ProcInutCTe versao=\"%1\" xmlns=\"%2\">")
                              .arg(VersaoServico, FPOrtaCTe.GetNameSpaceURI()) +
                          semDeclaracao(DadosMsg) + RetWS + QStringLiteral("</ProcInutCTe>");
        TArquivosConfCTe& arq = FPConfiguracoesCTe.Arquivos();
        // The CNPJ is passed for the folder when SepararPorCNPJ is set. NomeArquivo is filled
        // below even if Salvar is off, so a filled name doesn't prove that the file exists.
        QString pasta = arq.GetPathInu(QDateTime::currentDateTime(), arq.SepararPorCNPJ ? CNPJ : QString());
        if (!pasta.endsWith(QLatin1Char('/')))
            pasta += QLatin1Char('/');
        const QString nome = GerarPrefixoArquivo() + QStringLiteral("-procInutCTe.xml");
        NomeArquivo = pasta + nome;
        if (arq.Salvar)
            FPOrtaCTe.Gravar(nome, XML_ProcInutCTe, pasta);
    }
    return cStat == 102;
}

QString TCTeInutilizacao::GerarMsgLog() {
    return QStringLiteral("Versão Layout: ") + versao + kLinha + QStringLiteral("Ambiente: ") +
           dfeConversao::TpAmbToStr(TpAmb) + kLinha + QStringLiteral("Versão Aplicativo: ") + verAplic +
           kLinha + QStringLiteral("Status Código: ") + QString::number(cStat) + kLinha +
           QStringLiteral("Status Descrição: ") + xMotivo + kLinha + QStringLiteral("UF: ") +
           dfeConversao::CUFtoUF(cUF) + kLinha + QStringLiteral("Recebimento: ") + dataHora(dhRecbto) +
           kLinha;
}

QString TCTeInutilizacao::GerarMsgErro(const std::exception&) {
    return QStringLiteral("WebService Inutilização:\r\n- Inativo ou Inoperante tente novamente.");
}

QString TCTeInutilizacao::GerarPrefixoArquivo() {
    return OrtaUtil::OnlyNumber(ID).trimmed();
}

// ---- TCTeConsultaCadastro

TCTeConsultaCadastro::TCTeConsultaCadastro(TOrtaCTe& owner) : TCTeWebService(owner) {
    TCTeConsultaCadastro::Clear();
}

void TCTeConsultaCadastro::Clear() {
    TCTeWebService::Clear();
    FPStatus = TStatusOrtaCTe::stCTeCadastro;
    FPLayout = TLayOutCTe::LayCTeCadastro;
    ArqEnv = QStringLiteral("ped-cad");
    ArqResp = QStringLiteral("cad");
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    versao.clear();
    dhCons = QDateTime();
    cUF = FPConfiguracoesCTe.WebServices().UFCodigo();
    RetConsCad = std::make_unique<TRetConsCad>();
}

// The three identifiers exclude each other: a filled value erases the other two, so the last one
// set is the one sent. An empty value erases just its own field; after SetCNPJ with a number,
// SetIE with an empty text leaves the CNPJ in place.
void TCTeConsultaCadastro::SetIE(const QString& v) {
    if (!v.isEmpty()) {
        m_cnpj.clear();
        m_cpf.clear();
    }
    m_ie = v;
}

void TCTeConsultaCadastro::SetCNPJ(const QString& v) {
    if (!v.isEmpty()) {
        m_ie.clear();
        m_cpf.clear();
    }
    m_cnpj = v;
}

void TCTeConsultaCadastro::SetCPF(const QString& v) {
    if (!v.isEmpty()) {
        m_ie.clear();
        m_cnpj.clear();
    }
    m_cpf = v;
}

void TCTeConsultaCadastro::DefinirURL() {
    CabecalhoPorVersao();
    VersaoServico.clear();
    URL.clear();
    // Both are emptied because the lookup below receives them and DefinirServicoEAction fills in a
    // default where they're still empty; a value of an earlier call would otherwise be kept.
    Servico.clear();
    SoapAction.clear();
    // The configured state is stored in the field itself, so it stays there for later calls until
    // the caller sets another.
    if (UF.isEmpty())
        UF = FPConfiguracoesCTe.WebServices().UF();
    double versaoNum = dfeConversaoCTe::VersaoCTeToDbl(FPConfiguracoesCTe.Geral().VersaoDF());
    FPOrtaCTe.TOrtaDFe::LerServicoDeParams(
        FPOrtaCTe.GetNomeModeloDFe(), UF, FPConfiguracoesCTe.WebServices().Ambiente,
        QStringLiteral("CTeConsultaCadastro"), versaoNum, URL, Servico, SoapAction);
    VersaoServico = versaoTexto(versaoNum);
}

// With ve200 the fixed service name replaces whatever the lookup gave, and the action equals the
// service. With the other versions the looked-up values take precedence. Servico is settled before
// SoapAction, whose default is built from it.
void TCTeConsultaCadastro::DefinirServicoEAction() {
    const QString nfe = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/");
    if (FPConfiguracoesCTe.Geral().VersaoDF() == TVersaoCTe::ve200) {
        Servico = nfe + QStringLiteral("CadConsultaCadastro2");
        SoapAction = Servico;
        return;
    }
    if (Servico.isEmpty())
        Servico = nfe + QStringLiteral("CadConsultaCadastro4");
    if (SoapAction.isEmpty())
        SoapAction = Servico + QStringLiteral("/consultaCadastro");
}

void TCTeConsultaCadastro::DefinirDadosMsg() {
    TConsCad c;
    c.UF = UF;
    c.IE = m_ie;
    c.CNPJ = m_cnpj;
    c.CPF = m_cpf;
    c.Versao = VersaoServico;
    DadosMsg = c.GerarXML();
    // For MT the request gets a wrapper of its own besides the one DefinirEnvelopeSoap adds, so
    // nfeDadosMsg appears twice, one inside the other. The ve200 request stays without the inner
    // one.
    if (FPConfiguracoesCTe.Geral().VersaoDF() != TVersaoCTe::ve200 && UF.toUpper() == QLatin1String("MT"))
        DadosMsg = QStringLiteral("<nfeDadosMsg>") + DadosMsg + QStringLiteral("</nfeDadosMsg>");
}

// The namespace of nfeDadosMsg is the service name, so DefinirServicoEAction has to run first.
void TCTeConsultaCadastro::DefinirEnvelopeSoap() {
    EnvelopeSoap = kCabecalhoXml + QStringLiteral("<soap12:Envelope ") + SoapEnvelopeAtributtes +
                   QStringLiteral("><soap12:Body><nfeDadosMsg xmlns=\"") + Servico + QStringLiteral("\">") +
                   DadosMsg + QStringLiteral("</nfeDadosMsg></soap12:Body></soap12:Envelope>");
}

void TCTeConsultaCadastro::DefinirDadosIntegrador() {
    TCTeWebService::DefinirDadosIntegrador();
    if (TOrtaIntegrador* i = FPOrtaCTe.Integrador) {
        i->SetParametro(QStringLiteral("versaoDados"),
                        versaoTexto(dfeConversaoCTe::VersaoCTeToDbl(FPConfiguracoesCTe.Geral().VersaoDF())));
        i->SetNomeMetodo(QStringLiteral("CadConsultaCadastro2Soap12"),
                         FPConfiguracoesCTe.WebServices().Ambiente == TOrtaTipoAmbiente::taHomologacao);
    }
}

bool TCTeConsultaCadastro::TratarResposta() {
    RetWS = SepararResposta({"consultaCadastro2Result", "nfeResultMsg", "consultaCadastro4Result"});
    VerificarSemResposta();
    TRetConsCad& r = *RetConsCad;
    r.XmlRetorno = RetWS;
    r.LerXML();
    versao = r.versao;
    verAplic = r.verAplic;
    cStat = r.cStat;
    xMotivo = r.xMotivo;
    dhCons = r.dhCons;
    cUF = r.cUF;
    Msg = xMotivo;
    // Codes 111 and 112 count as success; with any other the result is false and Msg carries the
    // reason given.
    return cStat == 111 || cStat == 112;
}

QString TCTeConsultaCadastro::GerarMsgLog() {
    const TRetConsCad& r = *RetConsCad;
    return QStringLiteral("Versão Layout: ") + r.versao + kLinha + QStringLiteral("Versão Aplicativo: ") +
           r.verAplic + kLinha + QStringLiteral("Status Código: ") + QString::number(r.cStat) + kLinha +
           QStringLiteral("Status Descrição: ") + r.xMotivo + kLinha + QStringLiteral("UF: ") +
           dfeConversao::CUFtoUF(r.cUF) + kLinha + QStringLiteral("Consulta: ") + dataHora(r.dhCons) + kLinha;
}

// ---- TCTeEnvEvento

TCTeEnvEvento::TCTeEnvEvento(TOrtaCTe& owner, TEventoCTe& evento) : TCTeWebService(owner), m_evento(evento) {
    TCTeEnvEvento::Clear();
}

// The batch in m_evento isn't touched. FPLayout is a starting value that DefinirURL replaces
// according to the event type, and EventoRetorno is a new object, so references to the former
// answer end here.
void TCTeEnvEvento::Clear() {
    TCTeWebService::Clear();
    FPStatus = TStatusOrtaCTe::stCTeEvento;
    FPLayout = TLayOutCTe::LayCTeEvento;
    ArqEnv = QStringLiteral("ped-eve");
    ArqResp = QStringLiteral("eve");
    cStat = 0;
    xMotivo.clear();
    CNPJ.clear();
    TpAmb = FPConfiguracoesCTe.WebServices().Ambiente;
    EventoRetorno = std::make_unique<TRetEventoCTe>();
}

// Gives access to the event chosen by Indice. The check covers both an empty batch and an index
// left over from a longer one.
TInfEventoCollectionItem& TCTeEnvEvento::evento() {
    if (Indice < 0 || Indice >= m_evento.Evento.Count())
        throw EOrtaCTeException(QStringLiteral("ERRO: Nenhum Evento adicionado ao Lote"));
    return m_evento.Evento[Indice];
}

QString TCTeEnvEvento::GerarPathEvento(const QString& cnpj, const QString& ie) {
    const TOrtaTipoEvento tipo =
        m_evento.Evento.Count() > 0 ? m_evento.Evento[0].InfEvento.tpEvento : TOrtaTipoEvento::teNaoMapeado;
    // Punctuation is stripped so that a number can't add folder levels: `12.345/0001` becomes
    // `123450001`.
    return FPConfiguracoesCTe.Arquivos().GetPathEvento(tipo, internal::SoAlfanumericos(cnpj),
                                                       internal::SoAlfanumericos(ie));
}

// Environment, CNPJ and IE are taken from the event, and state and model from its key.
// DefinirDadosMsg later writes this same TpAmb into the request, so address and content agree on
// the environment.
void TCTeEnvEvento::DefinirURL() {
    CabecalhoPorVersao();
    VersaoServico.clear();
    URL.clear();
    const TInfEvento& ev = evento().InfEvento;
    CNPJ = ev.CNPJ;
    IE = ev.detEvento.IE;
    TpAmb = ev.tpAmb;
    const QString chave = OrtaUtil::OnlyNumber(ev.chCTe);
    FPLayout =
        kEventosEstaduais.contains(ev.tpEvento) ? TLayOutCTe::LayCTeEvento : TLayOutCTe::LayCTeEventoAN;
    double versao = dfeConversaoCTe::VersaoCTeToDbl(FPConfiguracoesCTe.Geral().VersaoDF());
    const QString uf = siglaPorForma(FPConfiguracoesCTe, OrtaDFeUtil::ExtrairUFChaveAcesso(chave));
    FPOrtaCTe.TOrtaDFe::LerServicoDeParams(prefixoDaChave(chave), uf, TpAmb,
                                           dfeConversaoCTe::LayOutToServico(FPLayout), versao, URL);
    VersaoServico = versaoTexto(versao);
}

void TCTeEnvEvento::DefinirServicoEAction() {
    const bool v4 = FPConfiguracoesCTe.Geral().VersaoDF() == TVersaoCTe::ve400;
    Servico =
        GetUrlWsd() + (v4 ? QStringLiteral("CTeRecepcaoEventoV4") : QStringLiteral("CteRecepcaoEvento"));
    SoapAction = Servico + QStringLiteral("/cteRecepcaoEvento");
}

// The writer's GerarXml handles the first event of its list, so the event at Indice is copied into
// a writer that holds nothing else. The caller's batch stays unchanged apart from the Id written
// back at the end. The request is signed before the schemas check it.
void TCTeEnvEvento::DefinirDadosMsg() {
    TEventoCTe escritor;
    escritor.idLote = idLote;
    escritor.VersaoDF = FPConfiguracoesCTe.Geral().VersaoDF();
    escritor.TimeZoneConf = FPConfiguracoesCTe.WebServices().TimeZoneConf;
    TInfEventoCollectionItem& item = escritor.Evento.Add();
    item.InfEvento = evento().InfEvento;
    item.InfEvento.tpAmb = TpAmb;
    // cOrgao() answers with the stored code or, when none was given, the state of the key. Storing
    // the result makes it explicit: no code and a key beginning with 35 give 35.
    item.InfEvento.SetcOrgao(evento().InfEvento.cOrgao());
    escritor.Versao = VersaoServico;
    AjustarOpcoes(escritor.Opcoes());
    escritor.GerarXml();
    AssinarXML(escritor.XmlEnvio, QStringLiteral("eventoCTe"), QStringLiteral("infEvento"),
               QStringLiteral("Falha ao assinar o Envio de Evento "));

    // Schema check of the request, then of its detail element.
    const TOrtaTipoEvento tipo = item.InfEvento.tpEvento;
    QString erro;
    const QString pastaSchemas = FPConfiguracoesCTe.Arquivos().PathSchemas();
    const QString arqEvento =
        pastaSchemas + QStringLiteral("eventoCTe_v") + VersaoServico + QStringLiteral(".xsd");
    bool valido = FPOrtaCTe.SSL().Validar(DadosMsg, arqEvento, erro);
    if (valido) {
        for (const DetalheEvento& d : kDetalhes) {
            if (d.tipo != tipo)
                continue;
            TOrtaXmlDocument doc;
            doc.loadFromXml(DadosMsg);
            const TOrtaXmlNode det = doc.root().findDescendant(QLatin1String(d.elemento));
            if (det.isNull()) {
                valido = false;
                erro = QStringLiteral("Grupo %1 não encontrado").arg(QLatin1String(d.elemento));
                break;
            }
            const QString detalhe = kCabecalhoXml + TOrtaXmlDocument().importNode(det).outerXml();
            const QString arq = FPOrtaCTe.GerarNomeArqSchemaEvento(d.schema, VersaoServico.toDouble());
            valido = FPOrtaCTe.SSL().Validar(detalhe, arq, erro);
            break;
        }
    }
    if (!valido)
        throw EOrtaCTeException(QStringLiteral("Falha na validação dos dados do Evento: ") + erro);
    TOrtaXmlDocument doc;
    doc.loadFromXml(DadosMsg);
    const TOrtaXmlNode inf = doc.root().findDescendant(QStringLiteral("infEvento"));
    // The Id is read from the generated request because the writer worked on a copy of the event;
    // TratarResposta names the saved file from its digits.
    if (!inf.isNull())
        evento().InfEvento.Id = inf.attribute(QStringLiteral("Id"));
}

// State code 51 gets the prefix soap and the others soap12; the namespace behind the prefix is the
// same. The declaration of DadosMsg is removed because the envelope starts with its own.
void TCTeEnvEvento::DefinirEnvelopeSoap() {
    const QString p =
        FPConfiguracoesCTe.WebServices().UFCodigo() == 51 ? QStringLiteral("soap") : QStringLiteral("soap12");
    EnvelopeSoap = kCabecalhoXml + QLatin1Char('<') + p +
                   QStringLiteral(":Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                  "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:") +
                   p + QStringLiteral("=\"http://www.w3.org/2003/05/soap-envelope\"><") + p +
                   QStringLiteral(":Body><cteDadosMsg xmlns=\"") + Servico + QStringLiteral("\">") +
                   semDeclaracao(DadosMsg) + QStringLiteral("</cteDadosMsg></") + p +
                   QStringLiteral(":Body></") + p + QStringLiteral(":Envelope>");
}

// Checks the answer at two levels: first the status of the batch, then the entry for this event's
// key. False comes from an unregistered batch status or a missing entry. True means that an entry
// was found, and its own cStat in RetInfEvento tells whether the event was registered.
bool TCTeEnvEvento::TratarResposta() {
    m_evento.idLote = idLote;
    RetWS = SepararResposta({"cteRecepcaoEventoResult"});
    VerificarSemResposta();
    TRetEventoCTe& r = *EventoRetorno;
    r.XmlRetorno = RetWS;
    r.LerXml();
    cStat = r.cStat;
    xMotivo = r.xMotivo;
    TpAmb = r.tpAmb;
    Msg = xMotivo;
    const auto registrado = [](int c) { return c == 134 || c == 135 || c == 136; };
    if (!registrado(cStat))
        return false;

    TInfEventoCollectionItem& item = evento();
    TRetInfEvento* resposta = nullptr;
    // The first entry with the event's key is taken. resposta points into EventoRetorno, so what
    // is stored through it later is visible there.
    for (int j = 0; j < r.retEvento.Count(); ++j)
        if (r.retEvento[j].RetInfEvento.chCTe == item.InfEvento.chCTe) {
            resposta = &r.retEvento[j].RetInfEvento;
            break;
        }
    if (!resposta) {
        // A registration for another document registers nothing for this one.
        Msg = xMotivo =
            QStringLiteral("A resposta do SEFAZ é de outra chave (%1): o evento não foi registrado "
                           "para este CT-e.")
                .arg(r.retEvento.Count() > 0 ? r.retEvento[0].RetInfEvento.chCTe : QString());
        return false;
    }
    TRetInfEvento& ri = item.RetInfEvento;
    ri.tpAmb = resposta->tpAmb;
    ri.nProt = resposta->nProt;
    ri.dhRegEvento = resposta->dhRegEvento;
    ri.cStat = resposta->cStat;
    ri.xMotivo = resposta->xMotivo;
    ri.chCTe = resposta->chCTe;
    // The entry's own status may differ from the batch's. Its data has already been copied, but
    // without a registration there's no processed event to build, so XML and NomeArquivo are left
    // alone.
    if (!registrado(resposta->cStat))
        return true;

    // The processed event from the parsed request and answer, each element written back by the DOM.
    const QString v = FPOrtaCTe.LerVersaoDeParams(TLayOutCTe::LayCTeEvento);
    TOrtaXmlDocument pedido, retorno;
    pedido.loadFromXml(DadosMsg);
    retorno.loadFromXml(RetWS);
    const TOrtaXmlNode assinatura = pedido.root().findDescendant(QStringLiteral("Signature"));
    const TOrtaXmlNode retInf = retorno.root().findDescendant(QStringLiteral("infEvento"));
    const QString proc = QStringLiteral("<procEventoCTe versao=\"%1\" xmlns=\"%2\"><eventoCTe versao=\"%1\">")
                             .arg(v, FPOrtaCTe.GetNameSpaceURI()) +
                         elemento(pedido.root(), QStringLiteral("infEvento")) +
                         QStringLiteral("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">") +
                         (assinatura.isNull() ? QString() : conteudo(assinatura)) +
                         QStringLiteral("</Signature></eventoCTe><retEventoCTe versao=\"%1\">").arg(v) +
                         (retInf.isNull() ? QString() : TOrtaXmlDocument().importNode(retInf).outerXml()) +
                         QStringLiteral("</retEventoCTe></procEventoCTe>");
    if (FPConfiguracoesCTe.Arquivos().SalvarEvento) {
        const QString pasta = GerarPathEvento(item.InfEvento.CNPJ, item.InfEvento.detEvento.IE);
        const QString nome = OrtaUtil::OnlyNumber(item.InfEvento.Id) + QStringLiteral("-procEventoCTe.xml");
        gravarDentro(FPOrtaCTe, pasta, nome, proc);
        const QString completo = QDir::cleanPath(pasta + QLatin1Char('/') + nome);
        resposta->NomeArquivo = completo;
        ri.NomeArquivo = completo;
    }
    resposta->XML = kCabecalhoXml + proc;
    ri.XML = resposta->XML;
    return true;
}

QString TCTeEnvEvento::GerarMsgLog() {
    const TRetEventoCTe& r = *EventoRetorno;
    QString t = QStringLiteral("Versão Layout: ") + r.versao + kLinha + QStringLiteral("Ambiente: ") +
                dfeConversao::TpAmbToStr(r.tpAmb) + kLinha + QStringLiteral("Versão Aplicativo: ") +
                r.verAplic + kLinha + QStringLiteral("Status Código: ") + QString::number(r.cStat) + kLinha +
                QStringLiteral("Status Descrição: ") + r.xMotivo + kLinha;
    if (r.retEvento.Count() > 0)
        t += QStringLiteral("Recebimento: ") + dataHora(r.retEvento[0].RetInfEvento.dhRegEvento) + kLinha;
    return t;
}

QString TCTeEnvEvento::GerarMsgErro(const std::exception&) {
    return QStringLiteral("WebService Evento:\r\n- Inativo ou Inoperante tente novamente.");
}

QString TCTeEnvEvento::GerarPrefixoArquivo() {
    return QString::number(idLote);
}

// ---- TDistribuicaoDFe

TDistribuicaoDFe::TDistribuicaoDFe(TOrtaCTe& owner) : TCTeWebService(owner) {
    TDistribuicaoDFe::Clear();
}

TDistribuicaoDFe::~TDistribuicaoDFe() = default;

// The query inputs (cUFAutor, CNPJCPF, ultNSU, NSU, chCTe) aren't reset here. retDistDFeInt is a
// new object afterwards and listaArqs starts empty.
void TDistribuicaoDFe::Clear() {
    TCTeWebService::Clear();
    FPStatus = TStatusOrtaCTe::stCTeDistDFeInt;
    FPLayout = TLayOutCTe::LayCTeDistDFeInt;
    ArqEnv = QStringLiteral("con-dist-dfe");
    ArqResp = QStringLiteral("dist-dfe");
    BodyElement = QStringLiteral("cteDistDFeInteresse");
    HeaderElement.clear();
    retDistDFeInt = std::make_unique<dfe::TRetDistDFeInt>(&FPOrtaCTe, QStringLiteral("CTe"));
    listaArqs.clear();
}

void TDistribuicaoDFe::DefinirURL() {
    HeaderElement.clear();
    VersaoServico.clear();
    URL.clear();
    double versao = dfeConversaoCTe::VersaoCTeToDbl(FPConfiguracoesCTe.Geral().VersaoDF());
    // The lookup uses the fixed text AN instead of a state, so neither the configured state nor
    // the emission form has a say in the address.
    FPOrtaCTe.TOrtaDFe::LerServicoDeParams(FPOrtaCTe.GetNomeModeloDFe(), QStringLiteral("AN"),
                                           FPConfiguracoesCTe.WebServices().Ambiente,
                                           QStringLiteral("CTeDistribuicaoDFe"), versao, URL);
    VersaoServico = versaoTexto(versao);
}

void TDistribuicaoDFe::DefinirServicoEAction() {
    Servico = GetUrlWsd() + QStringLiteral("CTeDistribuicaoDFe");
    SoapAction = Servico + QStringLiteral("/cteDistDFeInteresse");
}

void TDistribuicaoDFe::DefinirDadosMsg() {
    dfe::TDistDFeInt d(
        VersaoServico, QStringLiteral("xmlns=\"") + FPOrtaCTe.GetNameSpaceURI() + QLatin1Char('"'),
        QStringLiteral("cteDadosMsg"), QStringLiteral("consChCTe"), QStringLiteral("chCTe"), true);
    d.tpAmb = FPConfiguracoesCTe.WebServices().Ambiente;
    d.cUFAutor = cUFAutor;
    d.CNPJCPF = CNPJCPF;
    d.ultNSU = ultNSU;
    d.NSU = NSU;
    d.Chave = chCTe.trimmed();
    DadosMsg = d.GerarXML();
}

// An empty result isn't an error: TratarResposta then uses PathSalvar. With EmissaoPathCTe the
// document's emission date decides the folder, and where that is invalid the date of the event is
// taken.
QString TDistribuicaoDFe::GerarPathDistribuicao(const dfe::TdocZipCollectionItem& item) {
    TArquivosConfCTe& arq = FPConfiguracoesCTe.Arquivos();
    QDateTime data = QDateTime::currentDateTime();
    if (arq.EmissaoPathCTe)
        data = item.resDFe.dhEmi.isValid() ? item.resDFe.dhEmi : item.procEvento.dhEvento;
    // Names from the answer become folder levels only as plain names and digits.
    const QString xNome = internal::NomePastaSeguro(item.resDFe.xNome);
    const QString ie = internal::SoAlfanumericos(item.resDFe.IE);
    switch (item.schema) {
    case TSchemaDFe::schprocCTe:
    case TSchemaDFe::schprocCTeOS:
    case TSchemaDFe::schprocGTVe:
        return arq.GetPathDownload(xNome, internal::SoAlfanumericos(item.resDFe.CNPJCPF), ie, data);
    case TSchemaDFe::schprocEventoCTe:
        return arq.GetPathDownloadEvento(item.procEvento.tpEvento, xNome,
                                         internal::SoAlfanumericos(item.procEvento.CNPJ), ie, data);
    default:
        return QString();
    }
}

// Parses the answer, then names, lists and saves the documents in it one by one. The names and
// paths are set even when saving is off. True stands for status 137 or 138.
bool TDistribuicaoDFe::TratarResposta() {
    RetWS = SepararResposta({"cteDistDFeInteresseResult"});
    VerificarSemResposta();
    dfe::TRetDistDFeInt& r = *retDistDFeInt;
    r.XmlRetorno = RetWS;
    r.LerXml();
    for (int i = 0; i < r.docZip.Count(); ++i) {
        dfe::TdocZipCollectionItem& item = r.docZip[i];
        // An empty NomeArq serves below as the sign that a document isn't to be saved; without
        // this reset, a document of another schema would inherit the name of the one before.
        NomeArq.clear();
        if (item.XML.isEmpty())
            continue;
        switch (item.schema) {
        case TSchemaDFe::schprocCTe:
        case TSchemaDFe::schprocCTeOS:
        case TSchemaDFe::schprocGTVe:
        case TSchemaDFe::schprocCTeSimp: {
            // Only an access key names the file.
            const QString chave = item.resDFe.chDFe.trimmed();
            // The length is tested as well as the digits: 43 digits, or 44 characters with a
            // letter, leave the name empty, and the document is then skipped.
            if (chave.size() == 44 && OrtaUtil::OnlyNumber(chave) == chave)
                NomeArq = chave + QStringLiteral("-cte.xml");
            break;
        }
        case TSchemaDFe::schprocEventoCTe: {
            const QString id = OrtaUtil::OnlyNumber(item.procEvento.Id);
            if (!id.isEmpty())
                NomeArq = id + QStringLiteral("-procEventoCTe.xml");
            break;
        }
        default:
            break;
        }
        if (NomeArq.isEmpty())
            continue;
        listaArqs << NomeArq;
        QString pasta = GerarPathDistribuicao(item);
        if (pasta.isEmpty())
            pasta = FPConfiguracoesCTe.Arquivos().PathSalvar();
        item.NomeArq = QDir::cleanPath(pasta + QLatin1Char('/') + NomeArq);
        if (FPConfiguracoesCTe.Arquivos().Salvar)
            gravarDentro(FPOrtaCTe, pasta, NomeArq, item.XML);
    }
    Msg = r.xMotivo;
    return r.cStat == 137 || r.cStat == 138;
}

QString TDistribuicaoDFe::GerarMsgLog() {
    const dfe::TRetDistDFeInt& r = *retDistDFeInt;
    return QStringLiteral("Versão Layout: ") + r.versao + kLinha + QStringLiteral("Ambiente: ") +
           dfeConversao::TpAmbToStr(r.tpAmb) + kLinha + QStringLiteral("Versão Aplicativo: ") + r.verAplic +
           kLinha + QStringLiteral("Status Código: ") + QString::number(r.cStat) + kLinha +
           QStringLiteral("Status Descrição: ") + r.xMotivo + kLinha + QStringLiteral("Resposta: ") +
           dataHora(r.dhResp) + kLinha + QStringLiteral("Último NSU: ") + r.ultNSU + kLinha +
           QStringLiteral("Máximo NSU: ") + r.maxNSU + kLinha;
}

QString TDistribuicaoDFe::GerarMsgErro(const std::exception&) {
    return QStringLiteral("WebService Distribuição de DFe:\r\n- Inativo ou Inoperante tente novamente.");
}

// ---- TWebServices

void TWebServices::Inutiliza(const QString& ACNPJ, const QString& AJustificativa, int Ano, int Modelo,
                             int Serie, int NumeroInicial, int NumeroFinal) {
    // The CNPJ may arrive with punctuation, because its digits alone are validated and passed on.
    const QString cnpj = OrtaUtil::OnlyNumber(ACNPJ);
    if (!OrtaDFeUtil::ValidarCNPJ(cnpj))
        throw EOrtaCTeException(QStringLiteral("CNPJ: ") + cnpj + QStringLiteral(", inválido."));
    Inutilizacao->CNPJ = cnpj;
    Inutilizacao->Modelo = Modelo;
    Inutilizacao->Serie = Serie;
    Inutilizacao->Ano = Ano;
    Inutilizacao->NumeroInicial = NumeroInicial;
    Inutilizacao->NumeroFinal = NumeroFinal;
    Inutilizacao->SetJustificativa(AJustificativa);
    // A false result is raised with Msg, where TratarResposta puts the authority's reason.
    if (!Inutilizacao->Executar())
        OrtaCTe.GerarException(Inutilizacao->Msg);
}

} // namespace ortaga::fiscal::cte
