/*
 * Turns a filled TCTe into the XML tree of a CT-e, CT-e OS, GTV-e or simplified CT-e, wrapped in
 * the processed envelope when the model carries a protocol number. GerarXml drives the run: it
 * settles model, version and access key first, because the group builders branch on ModeloDF and
 * VersaoDF and write the identifier taken from the key. Each builder returns a node, or an empty
 * one when its group has nothing to say, and the caller attaches them in the order the layout
 * demands. Values are written as the model holds them, with no tax calculated here. Doubtful
 * content is collected as alerts while generation goes on to the end.
 */
#include "OrtaCTeXmlWriter.h"

#include "DFeDataHora.h"

#include "DFeFusoHorario.h"
#include "Decimal.h"
#include "OrtaCTeInterno.h"
#include "OrtaDFeUtil.h"
#include "OrtaIBGE.h"
#include "OrtaUtil.h"
#include "xml/dfeConversao.h"

namespace ortaga::fiscal::cte {

using enum TOrtaTipoCampo;
namespace conv = dfeConversaoCTe;

namespace {

// These stand in for party names in the test environment, the first for version 4.00 and the
// second for earlier ones. They run to 57 and 58 characters, so both fit the 60 allowed for xNome.
// Keep them plain ASCII, since they are read with fromLatin1.
const char* const kHomologacao400 = "CTE EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";
const char* const kHomologacao = "CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";

} // namespace

// The writer keeps a reference, so the document must outlive it. Generation also changes that
// document: the drawn code, key, check digit, signature URI and a missing country code are stored
// back into it, so a caller should not expect the model to come out untouched.
TCTeXmlWriter::TCTeXmlWriter(TCTe& cte) : m_cte(cte) {}

std::unique_ptr<TOrtaXmlWriterOptions> TCTeXmlWriter::CreateOptions() {
    return std::make_unique<TCTeXmlWriterOptions>();
}

// The name is built from the digits of the Id, which GerarXml recomputes from the key fields.
// Asked for before generation, it reflects whatever Id the model had then. The suffix is the same
// for every model, GTV-e and CT-e OS included.
QString TCTeXmlWriter::ObterNomeArquivo() const {
    return OrtaUtil::OnlyNumber(m_cte.infCTe.Id) + QStringLiteral("-cte.xml");
}

// The number passes through a two-decimal type, so that binary residue of the double does not
// reach the attribute. The text comes from the model's own version number and not from VersaoDF,
// which may have fallen back to another version.
QString TCTeXmlWriter::versaoTexto() const {
    return ortaga::Decimal<2>::fromDouble(m_cte.infCTe.versao).toString();
}

// The offset is worked out from the issuer's state code and the configured time zone option, so
// ide.cUF has to be filled before any date is written.
QString TCTeXmlWriter::dhUTC(const QDateTime& dataHora) {
    return DateTimeWithTimeZone(dataHora, m_cte.ide.cUF, Opcoes().TimeZoneConf);
}

// From version 3.00 the date carries its offset and is written as ready text: 10 characters of
// date, the T, 8 of time and 6 of offset make the fixed 25. Version 2.00 has no offset, hence 19
// characters and the date-time field type.
TOrtaXmlNode TCTeXmlWriter::campoDataHora(const char* id, const char* tag, const QDateTime& valor,
                                          const char* descricao) {
    if (ve300OuMais())
        return campo(tcStr, id, tag, 25, 25, 1, dhUTC(valor), descricao);
    return campo(tcDatHor, id, tag, 19, 19, 1, valor, descricao);
}

// Literals in this file are UTF-8, accents included, and are converted here in one place before
// they reach the base writer. The id and description do not become part of the element; they
// identify the field when a problem with it is reported. An occurrence count of 0 marks a field
// that may be left out.
TOrtaXmlNode TCTeXmlWriter::campo(TOrtaTipoCampo tipo, const char* id, const char* tag, int min, int max,
                                  int ocorrencias, const QVariant& valor, const char* descricao) {
    return AddNode(tipo, QString::fromUtf8(id), QString::fromUtf8(tag), min, max, ocorrencias, valor,
                   QString::fromUtf8(descricao));
}

// Wraps the amount in a QVariant and hands it to the overload above. The explicit wrapping is what
// selects that overload; passing the Currency on as it is would call this same method again
// without end.
TOrtaXmlNode TCTeXmlWriter::campo(TOrtaTipoCampo tipo, const char* id, const char* tag, int min, int max,
                                  int ocorrencias, Currency valor, const char* descricao) {
    return campo(tipo, id, tag, min, max, ocorrencias, QVariant::fromValue(valor), descricao);
}

// Formatting around the key is dropped before writing, and the length must then be exactly 44. A
// key with no digits raises no validity alert here, which lets an optional reference, called with
// 0 occurrences, stay blank. A key that fails validation is still written, with an alert beside
// it.
TOrtaXmlNode TCTeXmlWriter::chave(const char* id, const char* tag, const QString& valor,
                                  const char* descricao, int ocorrencias) {
    const QString digitos = OrtaUtil::OnlyNumber(valor);
    TOrtaXmlNode no = campo(tcStr, id, tag, 44, 44, ocorrencias, digitos, descricao);
    if (!digitos.isEmpty() && !OrtaDFeUtil::ValidarChave(valor))
        alerta(id, tag, descricao, "Conteúdo inválido");
    return no;
}

// Adds an alert and changes nothing, so the element is written whatever the outcome. Callers pass
// the value that actually went into the XML, which for addresses is the adjusted one.
void TCTeXmlWriter::checarUF(const QString& uf, const char* id, const char* tag) {
    if (!OrtaDFeUtil::ValidarUF(uf))
        alerta(id, tag, "Sigla da UF", "Conteúdo inválido");
}

void TCTeXmlWriter::checarMunicipio(int cMun, const char* id, const char* tag, const char* descricao) {
    if (!OrtaDFeUtil::ValidarMunicipio(cMun))
        alerta(id, tag, descricao, "Conteúdo inválido");
}

void TCTeXmlWriter::alerta(const char* id, const char* tag, const char* descricao, const char* mensagem) {
    wAlerta(QString::fromUtf8(id), QString::fromUtf8(tag), QString::fromUtf8(descricao),
            QString::fromUtf8(mensagem));
}

// Reports an excess without cutting the list: with 11 route states against a maximum of 10, all 11
// are written and one alert names the limit. A count equal to the maximum passes. When textoMaximo
// is given it replaces the number in the message, and being read as Latin-1 it should hold no
// accented UTF-8 text.
void TCTeXmlWriter::limite(qsizetype quantidade, int maximo, const char* id, const char* tag,
                           const char* descricao, const char* textoMaximo) {
    if (quantidade <= maximo)
        return;
    const QString texto = textoMaximo ? QString::fromLatin1(textoMaximo) : QString::number(maximo);
    wAlerta(QString::fromUtf8(id), QString::fromUtf8(tag), QString::fromUtf8(descricao),
            QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ") + texto);
}

TOrtaXmlNode TCTeXmlWriter::elemento(const char* tag) {
    return CreateElement(QString::fromUtf8(tag));
}

// Works on the caller's variables, so callers pass copies when the model must keep its own values.
// Any country other than 1058, and that includes 0, is treated as foreign; callers therefore have
// to give a missing country its default before coming here.
void TCTeXmlWriter::AjustarMunicipioUF(int cPais, QString& UF, QString& xMun, int& cMun) {
    if (cPais != 1058) {
        cMun = 9999999;
        xMun = QStringLiteral("EXTERIOR");
        UF = QStringLiteral("EX");
    }
    // The foreign replacement above happens regardless of this option. Only the lookups in the
    // municipality list depend on it.
    if (!Opcoes().NormatizarMunicipios)
        return;
    const QString pasta = Opcoes().PathArquivoMunicipios;
    // Fills whichever half is missing. A code of 0 with a name and state is looked up by name; a
    // blank name with a known code is looked up by code. A foreign address has just received
    // 9999999 and EXTERIOR, which fail both conditions, so its placeholders are kept.
    if (cMun == 0 && xMun != QLatin1String("EXTERIOR")) {
        cMun = OrtaDFeUtil::ObterCodigoMunicipio(xMun, UF, pasta);
    } else if (xMun.isEmpty() && cMun != 9999999) {
        QString ufDaLista;
        xMun = OrtaDFeUtil::ObterNomeMunicipio(cMun, ufDaLista, pasta);
        // The list's state replaces the one given, since the code decides the state too. When the
        // lookup brings no state back, the existing one is kept instead of being blanked.
        if (!ufDaLista.isEmpty())
            UF = ufDaLista;
    }
}

// ---- Frame

bool TCTeXmlWriter::GerarXml() {
    // Alerts belong to one run, and the result at the end is simply whether this list stayed
    // empty. Without the clearing, a second generation of a corrected document would still answer
    // false. A false result does not mean a missing document: the tree is built in full either
    // way.
    ListaDeAlertas.clear();
    TIde& ide = m_cte.ide;

    bool ok = false;
    // Any model number other than 64 and 67 is handled as an ordinary CT-e at this point.
    const QString modelo = QString::number(ide.modelo);
    if (modelo == QLatin1String("64"))
        ModeloDF = TModeloCTe::moGTVe;
    else if (modelo == QLatin1String("67"))
        ModeloDF = TModeloCTe::moCTeOS;
    else
        ModeloDF = TModeloCTe::moCTe;
    // The simplified document has no model number of its own in this choice, so the document type
    // decides, and it is tested last because it overrides what the number chose. A model 57 with
    // type tcCTeSimp ends as moCTeSimp.
    if (ide.tpCTe == TpcteTipoCTe::tcCTeSimp || ide.tpCTe == TpcteTipoCTe::tcSubstCTeSimpl)
        ModeloDF = TModeloCTe::moCTeSimp;
    // A version number that is not recognised is built with the 2.00 layout. The versao attributes
    // still show the number from the model.
    VersaoDF = conv::DblToVersaoCTe(ok, m_cte.infCTe.versao);
    if (!ok)
        VersaoDF = TVersaoCTe::ve200;

    // A drawn code goes into the model first, so that every later generation keeps the same key.
    if (ide.cCT <= 0)
        ide.cCT = OrtaDFeUtil::GerarCodigoDFe(ide.nCT, 8);
    // The key is rebuilt on each run from state, issue date, issuer CNPJ, model, series, number,
    // emission type and code, so a change to any of these gives the document a new Id. Its parts
    // add up as 2 + 4 + 14 + 2 + 3 + 9 + 1 + 8 digits, and the check digit completes 44.
    ChaveCTe =
        OrtaDFeUtil::GerarChaveAcesso(ide.cUF, ide.dhEmi, m_cte.emit_.CNPJ, ide.serie, ide.nCT,
                                      dfeConversao::TpEmisToStr(ide.tpEmis).toInt(), ide.cCT, ide.modelo);
    m_cte.infCTe.Id = QStringLiteral("CTe") + ChaveCTe;
    // The digit is read back from the finished key, so cDV in the ide group agrees with the Id. A
    // value the caller had put in cDV is overwritten.
    ide.cDV = OrtaDFeUtil::ExtrairDigitoChaveAcesso(m_cte.infCTe.Id);
    // The code is read back in the same way, which keeps cCT equal to the eight digits inside the
    // key.
    if (ChaveCTe.size() == 44) // without an issue date the key is short and the code is not where it belongs
        ide.cCT = OrtaDFeUtil::ExtrairCodigoChaveAcesso(m_cte.infCTe.Id);

    Document().clear();
    const QString ns = QString::fromLatin1(kNamespaceCTe);
    // The ordinary CT-e names are the defaults, so its case below has nothing to set. Element and
    // envelope names must change together, as a reader recognises the frame by them.
    const char* nomeDocumento = "CTe";
    const char* nomeProc = "cteProc";
    switch (ModeloDF) {
    case TModeloCTe::moGTVe:
        nomeDocumento = "GTVe";
        nomeProc = "GTVeProc";
        break;
    case TModeloCTe::moCTeOS:
        nomeDocumento = "CTeOS";
        nomeProc = "cteOSProc";
        break;
    case TModeloCTe::moCTeSimp:
        nomeDocumento = "CTeSimp";
        nomeProc = "cteSimpProc";
        break;
    case TModeloCTe::moCTe:
        break;
    }
    TOrtaXmlNode documento = CreateElement(QString::fromLatin1(nomeDocumento), ns);
    // CT-e OS and GTV-e repeat the version on the document element. The ordinary and simplified
    // CT-e carry it on infCte alone, apart from the envelope.
    if (ehGTVe() || ehOS())
        documento.setAttribute(QStringLiteral("versao"), versaoTexto());
    TOrtaXmlNode raiz = documento;
    // A protocol number is the sign that the document was authorised. It selects the envelope here
    // and the protocol group at the end, so the flag is taken once for both.
    const bool processado = !m_cte.procCTe.nProt.isEmpty();
    if (processado) {
        raiz = CreateElement(QString::fromLatin1(nomeProc), ns);
        raiz.setAttribute(QStringLiteral("versao"), versaoTexto());
        raiz.appendChild(documento);
    }
    // The tree is hung in place while documento is still empty and is filled afterwards. This
    // depends on TOrtaXmlNode being a handle to a shared node: what is appended to documento below
    // appears under the root. Helpers that take a node by value and add to it rely on the same
    // behaviour.
    Document().setRoot(raiz);

    anexar(documento, Gerar_InfCTe());
    // The supplement follows infCte and precedes the signature. The QR-Code text is a web address
    // whose parameters are joined by the & character, which XML would need escaped in plain text;
    // the CDATA section put around it lets it stay as it is.
    if (!m_cte.infCTeSupl.qrCodCTe.isEmpty()) {
        TOrtaXmlNode supl = elemento("infCTeSupl");
        anexar(supl, AddNode(tcStr, QStringLiteral("ZX02"), QStringLiteral("qrCodCTe"), 50, 1000, 1,
                             QStringLiteral("<![CDATA[") + m_cte.infCTeSupl.qrCodCTe + QStringLiteral("]]>"),
                             QStringLiteral("Texto com o QR-Code impresso no DACTE"), false));
        anexar(documento, supl);
    }

    TSignature& assinatura = m_cte.signature;
    // Signed means all three parts are present, and unsigned means all three are missing. A
    // signature with, say, a digest but no certificate is neither, so both of the conditional
    // options below leave the group out for it.
    const bool assinada = !assinatura.DigestValue.isEmpty() && !assinatura.SignatureValue.isEmpty() &&
                          !assinatura.X509Certificate.isEmpty();
    const bool naoAssinada = assinatura.DigestValue.isEmpty() && assinatura.SignatureValue.isEmpty() &&
                             assinatura.X509Certificate.isEmpty();
    bool gerarAssinatura = false;
    switch (Opcoes().GerarTagAssinatura) {
    case TOrtaTagAssinatura::taSempre:
        gerarAssinatura = true;
        break;
    case TOrtaTagAssinatura::taNunca:
        gerarAssinatura = false;
        break;
    case TOrtaTagAssinatura::taSomenteSeAssinada:
        gerarAssinatura = assinada;
        break;
    case TOrtaTagAssinatura::taSomenteParaNaoAssinada:
        gerarAssinatura = naoAssinada;
        break;
    }
    if (gerarAssinatura) {
        // The reference must name the Id attribute of infCte exactly, since that is the element
        // the signature covers. It is set again from the key of this run, as an earlier URI could
        // point to an Id that no longer exists.
        assinatura.URI = QStringLiteral("#CTe") + OrtaUtil::OnlyNumber(m_cte.infCTe.Id);
        anexar(documento, GerarSignature(assinatura));
    }

    // With an envelope, raiz is the envelope and no longer the document, so the protocol becomes
    // the sibling after it. It must stay outside the document, whose content was fixed when it was
    // signed.
    if (processado)
        anexar(raiz, Gerar_ProtCTe());
    return ListaDeAlertas.isEmpty();
}

// Builds the signed part. The groups form a sequence in the schema, so the order of the calls is
// part of the format and a new group has to be inserted at its proper place. An empty node
// returned by a builder stands for a group that is left out.
TOrtaXmlNode TCTeXmlWriter::Gerar_InfCTe() {
    TOrtaXmlNode inf = elemento("infCte");
    inf.setAttribute(QStringLiteral("Id"), m_cte.infCTe.Id);
    inf.setAttribute(QStringLiteral("versao"), versaoTexto());
    anexar(inf, Gerar_Ide());
    anexar(inf, Gerar_Compl());
    anexar(inf, Gerar_Emit());
    switch (ModeloDF) {
    case TModeloCTe::moGTVe:
        // The members of Parte are given by position: element, address element, CNPJCPF, IE,
        // xNome, xFant, fone, ISUF, address and e-mail. A null pointer says that this party has no
        // such element in the layout; here it is ISUF for the sender, below it is xFant for the
        // recipient.
        anexar(inf, Gerar_Parte({"rem", "enderReme", &m_cte.rem.CNPJCPF, &m_cte.rem.IE, &m_cte.rem.xNome,
                                 &m_cte.rem.xFant, &m_cte.rem.fone, nullptr, &m_cte.rem.enderReme,
                                 &m_cte.rem.email}));
        anexar(inf, Gerar_Parte({"dest", "enderDest", &m_cte.dest.CNPJCPF, &m_cte.dest.IE, &m_cte.dest.xNome,
                                 nullptr, &m_cte.dest.fone, &m_cte.dest.ISUF, &m_cte.dest.enderDest,
                                 &m_cte.dest.email}));
        anexar(inf, Gerar_OrigemDestino("origem", m_cte.origem));
        anexar(inf, Gerar_OrigemDestino("destino", m_cte.destino));
        anexar(inf, Gerar_DetGTV());
        break;
    case TModeloCTe::moCTeOS:
        anexar(inf, Gerar_Tomador());
        sequenciaValores(inf);
        break;
    // The simplified CT-e does not go through sequenciaValores: cargo comes before the details,
    // and billing and substitution come before the taxes. Its total closes the sequence, after the
    // taxes.
    case TModeloCTe::moCTeSimp:
        anexar(inf, Gerar_Tomador());
        anexar(inf, Gerar_InfCarga(m_cte.infCarga));
        anexar(inf, Gerar_Det());
        anexar(inf, Gerar_InfModalSimp());
        anexar(inf, Gerar_Cobr(m_cte.cobr));
        anexar(inf, Gerar_InfCTeSub(m_cte.infCteSub));
        anexar(inf, Gerar_Imp());
        if (m_cte.pgtoVinc.pgto.Count() > 0)
            anexar(inf, Gerar_pgtoVinc());
        anexar(inf, Gerar_Total());
        break;
    case TModeloCTe::moCTe:
        anexar(inf, Gerar_Parte({"rem", "enderReme", &m_cte.rem.CNPJCPF, &m_cte.rem.IE, &m_cte.rem.xNome,
                                 &m_cte.rem.xFant, &m_cte.rem.fone, nullptr, &m_cte.rem.enderReme,
                                 &m_cte.rem.email}));
        anexar(inf, Gerar_Parte({"exped", "enderExped", &m_cte.exped.CNPJCPF, &m_cte.exped.IE,
                                 &m_cte.exped.xNome, nullptr, &m_cte.exped.fone, nullptr,
                                 &m_cte.exped.enderExped, &m_cte.exped.email}));
        anexar(inf, Gerar_Parte({"receb", "enderReceb", &m_cte.receb.CNPJCPF, &m_cte.receb.IE,
                                 &m_cte.receb.xNome, nullptr, &m_cte.receb.fone, nullptr,
                                 &m_cte.receb.enderReceb, &m_cte.receb.email}));
        anexar(inf, Gerar_Parte({"dest", "enderDest", &m_cte.dest.CNPJCPF, &m_cte.dest.IE, &m_cte.dest.xNome,
                                 nullptr, &m_cte.dest.fone, &m_cte.dest.ISUF, &m_cte.dest.enderDest,
                                 &m_cte.dest.email}));
        sequenciaValores(inf);
        break;
    }
    // These closing groups are common to the four models, and the group of the technical contact
    // exists from version 3.00 on.
    anexar(inf, Gerar_autXML());
    if (ve300OuMais())
        anexar(inf, Gerar_infRespTec());
    return inf;
}

// The tail shared by the ordinary CT-e and the CT-e OS, added directly to the node received. Taxes
// have to come after the taker in the CT-e OS, because Gerar_infTribFed reads the taker's country
// and Gerar_Tomador is what gives a missing one its default.
void TCTeXmlWriter::sequenciaValores(TOrtaXmlNode inf) {
    anexar(inf, Gerar_vPrest());
    anexar(inf, Gerar_Imp());
    if (m_cte.pgtoVinc.pgto.Count() > 0)
        anexar(inf, Gerar_pgtoVinc());
    anexar(inf, Gerar_InfCTeNorm());
    // The annulment group is not written in version 4.00; the complement group is offered in every
    // version.
    if (ve400()) {
        anexar(inf, Gerar_InfCTeComp());
    } else {
        anexar(inf, Gerar_InfCTeComp());
        anexar(inf, Gerar_InfCTeAnu());
    }
}

// Repeats the authority's answer instead of judging it, so the elements are created directly and
// skip the length checks and alerts of campo. The receipt date goes out with its offset in every
// version, unlike the issue date.
TOrtaXmlNode TCTeXmlWriter::Gerar_ProtCTe() {
    const TProcCTe& proc = m_cte.procCTe;
    TOrtaXmlNode prot = elemento("protCTe");
    prot.setAttribute(QStringLiteral("versao"), versaoTexto());
    TOrtaXmlNode inf = prot.appendElement(QStringLiteral("infProt"));
    const auto texto = [&inf](const char* tag, const QString& valor) {
        // Written as received: an empty value still gives its element.
        TOrtaXmlNode no = inf.appendElement(QString::fromLatin1(tag));
        no.setContent(valor);
    };
    texto("tpAmb", dfeConversao::TpAmbToStr(proc.tpAmb));
    texto("verAplic", proc.verAplic);
    texto("chCTe", proc.chCTe);
    texto("dhRecbto", dhUTC(proc.dhRecbto));
    texto("nProt", proc.nProt);
    texto("digVal", proc.digVal);
    texto("cStat", QString::number(proc.cStat));
    texto("xMotivo", proc.xMotivo);
    return prot;
}

// ---- Identification

TOrtaXmlNode TCTeXmlWriter::Gerar_Ide() {
    // Writes the identification, the group that differs most between models and versions. By now
    // GerarXml has already put the final cCT and cDV in the model. The same field can sit at
    // different places: indIEToma comes before the start municipality in the CT-e OS, after the
    // pickup data in the CT-e and GTV-e, and inside the taker in the simplified one.
    TIde& ide = m_cte.ide;
    TOrtaXmlNode no = elemento("ide");
    anexar(no, campo(tcInt, "#005", "cUF", 2, 2, 1, ide.cUF, "Código IBGE da UF"));
    if (!OrtaDFeUtil::ValidarCodigoUF(ide.cUF))
        alerta("#005", "cUF", "Código IBGE da UF", "Conteúdo inválido");
    anexar(no, campo(tcInt, "#006", "cCT", 8, 8, 1, ide.cCT, "Código do Documento Fiscal"));
    anexar(no, campo(tcInt, "#007", "CFOP", 4, 4, 1, ide.CFOP, "CFOP"));
    anexar(no, campo(tcStr, "#008", "natOp", 1, 60, 1, ide.natOp, "Descrição da Natureza da Operação"));
    if (ve200())
        anexar(no, campo(tcStr, "#009", "forPag", 1, 1, 1, conv::tpforPagToStr(ide.forPag),
                         "Indicador da forma de pagamento"));
    anexar(no, campo(tcInt, "#010", "mod", 2, 2, 1, ide.modelo, ""));
    anexar(no, campo(tcInt, "#011", "serie", 1, 3, 1, ide.serie, "Série do Documento Fiscal"));
    anexar(no, campo(tcInt, "#012", "nCT", 1, 9, 1, ide.nCT, "Numero do Documento Fiscal"));
    anexar(no, campoDataHora("#013", "dhEmi", ide.dhEmi, "Data de emissão"));
    anexar(no, campo(tcStr, "#014", "tpImp", 1, 1, 1, dfeConversao::TpImpToStr(ide.tpImp),
                     "Formato de Impressão do Documento Auxiliar"));
    anexar(no,
           campo(tcStr, "#015", "tpEmis", 1, 1, 1, dfeConversao::TpEmisToStr(ide.tpEmis), "Tipo de Emissão"));
    anexar(no, campo(tcInt, "#016", "cDV", 1, 1, 1, ide.cDV, "Digito Verificador"));
    anexar(no, campo(tcStr, "#017", "tpAmb", 1, 1, 1, dfeConversao::TpAmbToStr(ide.tpAmb),
                     "Identificação do Ambiente"));
    anexar(no,
           campo(tcStr, "#018", "tpCTe", 1, 1, 1, conv::tpCTePagToStr(ide.tpCTe), "Tipo do Conhecimento"));
    if (!ehGTVe())
        anexar(no, campo(tcStr, "#019", "procEmi", 1, 1, 1, dfeConversao::procEmiToStr(ide.procEmi),
                         "Processo de emissão do DF-e"));
    anexar(no, campo(tcStr, "#020", "verProc", 1, 20, 1, ide.verProc, "Versão do processo de emissão"));
    if (ve300OuMais() && ehCTe() && ide.indGlobalizado == TIndicador::tiSim)
        anexar(no, campo(tcStr, "#020", "indGlobalizado", 1, 1, 1, QStringLiteral("1"),
                         "Indicador de CT-e Globalizado"));
    if (ve200())
        anexar(no, chave("#021", "refCTE", ide.refCTe, "Chave de acesso do CT-e referenciado", 0));
    anexar(no, campo(tcInt, "#022", "cMunEnv", 7, 7, 1, ide.cMunEnv,
                     "Código do Município onde o CT-e está sendo emitido"));
    // Unlike the municipalities of addresses, this one does not pass through AjustarMunicipioUF.
    // Code, name and state must be complete in the model, since no lookup fills the gaps.
    checarMunicipio(ide.cMunEnv, "#022", "cMunEnv", "Código do Município onde o CT-e está sendo emitido");
    anexar(no, campo(tcStr, "#023", "xMunEnv", 2, 60, 1, ide.xMunEnv, "Nome do município"));
    anexar(no, campo(tcStr, "#024", "UFEnv", 2, 2, 1, ide.UFEnv, "Sigla da UF"));
    checarUF(ide.UFEnv, "#024", "UFEnv");
    anexar(no,
           campo(tcStr, "#025", "modal", 2, 2, 1, dfeConversao::TpModalToStr(ide.modal), "Tipo de Modal"));
    anexar(no, campo(tcStr, "#026", "tpServ", 1, 1, 1, conv::TpServPagToStr(ide.tpServ), "Tipo do Serviço"));
    if (ve300OuMais() && ehOS())
        anexar(no, campo(tcStr, "#027", "indIEToma", 1, 1, 1, dfeConversao::indIEDestToStr(ide.indIEToma),
                         "Indicador de I.E. do tomador"));
    // The simplified document states just the two states here, without municipalities.
    if (ehSimp()) {
        anexar(no, campo(tcStr, "#028", "UFIni", 2, 2, 1, ide.UFIni, "Sigla da UF"));
        checarUF(ide.UFIni, "#028", "UFIni");
        anexar(no, campo(tcStr, "#029", "UFFim", 2, 2, 1, ide.UFFim, "Sigla da UF"));
        checarUF(ide.UFFim, "#029", "UFFim");
    }
    if (ehCTe() || ehOS()) {
        // Start and end of the service are required in the CT-e and optional in the CT-e OS. The
        // municipality and state checks follow the same split, so a CT-e OS that leaves these
        // fields out is not given alerts about them.
        const int occ = ehCTe() ? 1 : 0;
        anexar(no, campo(tcInt, "#028", "cMunIni", 7, 7, occ, ide.cMunIni, "Código do Município de início"));
        if (ehCTe())
            checarMunicipio(ide.cMunIni, "#028", "cMunIni", "Código do Município de início");
        anexar(no, campo(tcStr, "#029", "xMunIni", 2, 60, occ, ide.xMunIni, "Nome do município"));
        anexar(no, campo(tcStr, "#030", "UFIni", 2, 2, occ, ide.UFIni, "Sigla da UF"));
        if (ehCTe())
            checarUF(ide.UFIni, "#030", "UFIni");
        anexar(no, campo(tcInt, "#031", "cMunFim", 7, 7, occ, ide.cMunFim, "Código do Município de término"));
        if (ehCTe())
            checarMunicipio(ide.cMunFim, "#031", "cMunFim", "Código do Município de término");
        anexar(no, campo(tcStr, "#032", "xMunFim", 2, 60, occ, ide.xMunFim, "Nome do município"));
        anexar(no, campo(tcStr, "#033", "UFFim", 2, 2, occ, ide.UFFim, "Sigla da UF"));
        if (ehCTe())
            checarUF(ide.UFFim, "#033", "UFFim");
    }
    if (ehCTe() || ehSimp()) {
        anexar(no, campo(tcStr, "#034", "retira", 1, 1, 1, conv::TpRetiraPagToStr(ide.retira),
                         "Recebedor retira na Filial?"));
        anexar(no, campo(tcStr, "#035", "xDetRetira", 1, 160, 0, ide.xDetRetira, "Detalhes da Retirada"));
    }
    if (ve300OuMais() && (ehCTe() || ehGTVe()))
        anexar(no, campo(tcStr, "#036", "indIEToma", 1, 1, 1, dfeConversao::indIEDestToStr(ide.indIEToma),
                         "Indicador de I.E. do tomador"));
    if (ehGTVe()) {
        anexar(no, campo(tcStr, "#037", "dhSaidaOrig", 25, 25, 1, dhUTC(ide.dhSaidaOrig),
                         "Data e hora de saída da origem"));
        anexar(no, campo(tcStr, "#038", "dhChegadaDest", 25, 25, 1, dhUTC(ide.dhChegadaDest),
                         "Data e hora de chegada no destino"));
    }
    if (ehCTe() || ehGTVe()) {
        anexar(no, Gerar_Toma03());
        anexar(no, Gerar_Toma4());
    }
    if (ehOS())
        anexar(no, Gerar_InfPercurso());
    // Of the contingency types, FS-DA is the one that brings the entry time and the justification,
    // which needs at least 15 characters. For any other emission type the values in dhCont and
    // xJust are ignored.
    if (ide.tpEmis == TOrtaTipoEmissao::teFSDA) {
        anexar(no, campoDataHora("#057", "dhCont", ide.dhCont, "Data e Hora da entrada em contingência"));
        anexar(no, campo(tcStr, "#058", "xJust", 15, 256, 1, ide.xJust,
                         "Justificativa da entrada em contingência"));
    }
    anexar(no, Gerar_Ide_CompraGov());
    return no;
}

// The short form says which of the known parties pays and carries no data of its own. A name in
// toma4 means the taker is described in full there, and this group then gives way. The element
// name depends on version first and model second: toma03 in 2.00, otherwise toma for the GTV-e and
// toma3 for the CT-e.
TOrtaXmlNode TCTeXmlWriter::Gerar_Toma03() {
    const TIde& ide = m_cte.ide;
    if (!vazio(ide.toma4.xNome))
        return TOrtaXmlNode();
    const char* tag = ve200() ? "toma03" : (ehGTVe() ? "toma" : "toma3");
    TOrtaXmlNode no = elemento(tag);
    anexar(no, campo(tcStr, "#036", "toma", 1, 1, 1, conv::TpTomadorToStr(ide.toma03.Toma),
                     "Tomador do Serviço"));
    return no;
}

// The long form is used for a taker with its own details, and appears as soon as IE or xNome is
// filled.
TOrtaXmlNode TCTeXmlWriter::Gerar_Toma4() {
    TToma4& toma = m_cte.ide.toma4;
    if (vazio(toma.IE) && vazio(toma.xNome))
        return TOrtaXmlNode();
    // The default is stored in the model before anything is written, because a country of 0 would
    // count as foreign below: the tax number would become zeros and the address would turn into
    // EXTERIOR.
    if (toma.enderToma.cPais == 0)
        toma.enderToma.cPais = 1058;
    TOrtaXmlNode no = elemento(ehGTVe() ? "tomaTerceiro" : "toma4");
    anexar(no, campo(tcStr, "#038", "toma", 1, 1, 1, conv::TpTomadorToStr(toma.toma), "Tomador do Serviço"));
    anexar(no, cnpjcpfParte("#039", "#040", toma.CNPJCPF, toma.enderToma.cPais));
    anexar(no, Gerar_IE(toma.IE, toma.enderToma.UF));
    anexar(no, campo(tcStr, "#042", "xNome", 2, 60, 1, toma.xNome, "Razão social ou Nome"));
    anexar(no, campo(tcStr, "#043", "xFant", 2, 60, 0, toma.xFant, "Nome fantasia"));
    anexar(no, campo(tcStr, "#044", "fone", 7, 12, 0, OrtaUtil::OnlyNumber(toma.fone), "Telefone"));
    anexar(no, Gerar_Endereco("enderToma", toma.enderToma));
    anexar(no, campo(tcStr, "#056", "email", 1, 60, 0, toma.email, "Endereço de E-mail"));
    return no;
}

// Returns a list because infPercurso repeats directly under ide, with no element around the items.
// An empty route gives an empty list.
QList<TOrtaXmlNode> TCTeXmlWriter::Gerar_InfPercurso() {
    QList<TOrtaXmlNode> r;
    for (const TinfPercursoCollectionItem& item : m_cte.ide.infPercurso) {
        TOrtaXmlNode no = elemento("infPercurso");
        anexar(no, campo(tcStr, "#024", "UFPer", 2, 2, 1, item.UFPer, "Sigla da UF do percurso do veículo"));
        r << no;
    }
    limite(m_cte.ide.infPercurso.Count(), 10, "#023", "infPercurso");
    return r;
}

// The reduction percentage decides on the whole group: at zero or below, the entity type, the
// operation type and the referenced documents are not written either.
TOrtaXmlNode TCTeXmlWriter::Gerar_Ide_CompraGov() {
    const TgCompraGovReduzido& gov = m_cte.ide.gCompraGov;
    if (gov.pRedutor <= Currency())
        return TOrtaXmlNode();
    TOrtaXmlNode no = elemento("gCompraGov");
    anexar(no, campo(tcStr, "B32", "tpEnteGov", 1, 1, 1, OrtaDFe::Conversao::tpEnteGovToStr(gov.tpEnteGov),
                     "Tipo de Ente governamental"));
    anexar(no, campo(tcDe4, "B33", "pRedutor", 1, 7, 1, gov.pRedutor,
                     "Percentual de redução de aliquota em compra governamental"));
    anexar(no, campo(tcStr, "B34", "tpOperGov", 1, 1, 1, OrtaDFe::Conversao::tpOperGovToStr(gov.tpOperGov),
                     "Tipo de Operação com o ente governamental"));
    for (const TrefDFeCollectionItem& ref : gov.refDFe)
        anexar(no, campo(tcStr, "B35", "refDFeAnt", 44, 44, 1, ref.refDFeAnt, "Chave do DFe"));
    return no;
}

// ---- Complement

TOrtaXmlNode TCTeXmlWriter::Gerar_Compl() {
    // The test for content follows what each model is able to write. The GTV-e has no flow group
    // and the simplified CT-e no issuing employee, so data in those fields does not count for
    // them; otherwise an empty compl element could result.
    const TCompl& c = m_cte.compl_;
    const TFluxo& f = c.fluxo;
    const bool fluxoVazio = vazio(f.xOrig) && vazio(f.xDest) && vazio(f.xRota) && f.pass.Count() == 0;
    // Delivery needs both its date kind and its time kind. A programmed date with the time kind
    // left as not informed gives no Entrega group at all; for a date without a fixed hour, the
    // time kind must be set to thSemHorario.
    const bool entrega = c.Entrega.TipoData != TpcteTipoDataPeriodo::tdNaoInformado &&
                         c.Entrega.TipoHora != TpcteTipoHorarioIntervalo::thNaoInformado;
    bool temAlgo = !vazio(c.xCaracAd) || !vazio(c.xCaracSer) || !vazio(c.xObs) || c.ObsCont.Count() > 0 ||
                   c.ObsFisco.Count() > 0;
    if (!ehSimp())
        temAlgo = temAlgo || !vazio(c.xEmi);
    if (!ehGTVe())
        temAlgo = temAlgo || !fluxoVazio;
    if (ehCTe())
        temAlgo = temAlgo || entrega || !vazio(c.origCalc) || !vazio(c.destCalc);
    if (!temAlgo)
        return TOrtaXmlNode();

    TOrtaXmlNode no = elemento("compl");
    anexar(no,
           campo(tcStr, "#060", "xCaracAd", 1, 15, 0, c.xCaracAd, "Caracteristica adicional do transporte"));
    anexar(no,
           campo(tcStr, "#061", "xCaracSer", 1, 30, 0, c.xCaracSer, "Caracteristica adicional do serviço"));
    if (!ehSimp())
        anexar(no, campo(tcStr, "#062", "xEmi", 1, 20, 0, c.xEmi, "Funcionário emissor do CTe"));
    if (!ehGTVe())
        anexar(no, Gerar_Fluxo());
    if (ehCTe()) {
        if (entrega)
            anexar(no, Gerar_Entrega());
        anexar(no, campo(tcStr, "#063", "origCalc", 2, 40, 0, c.origCalc,
                         "Município origem para efeito de cálculo do frete"));
        anexar(no, campo(tcStr, "#064", "destCalc", 2, 40, 0, c.destCalc,
                         "Município destino para efeito de cálculo do frete"));
        anexar(no, campo(tcStr, "#065", "xObs", 1, 2000, 0, c.xObs, "Observações Gerais"));
    } else {
        anexar(no, campo(tcStr, "#063", "xObs", 1, 2000, 0, c.xObs, "Observações Gerais"));
    }
    anexar(no, Gerar_Obs(c.ObsCont, "ObsCont", "Observações de interesse do Contribuite"));
    anexar(no, Gerar_Obs(c.ObsFisco, "ObsFisco", "Observações de interesse do Fisco"));
    return no;
}

// Repeats the emptiness test of Gerar_Compl, since compl may be written for other reasons, such as
// a remark, while the flow has nothing in it.
TOrtaXmlNode TCTeXmlWriter::Gerar_Fluxo() {
    const TFluxo& f = m_cte.compl_.fluxo;
    if (vazio(f.xOrig) && f.pass.Count() == 0 && vazio(f.xDest) && vazio(f.xRota))
        return TOrtaXmlNode();
    TOrtaXmlNode no = elemento("fluxo");
    anexar(no, campo(tcStr, "#064", "xOrig", 1, 60, 0, f.xOrig, "Sigla ou código interno de Origem"));
    for (const TPassCollectionItem& p : f.pass) {
        TOrtaXmlNode pass = elemento("pass");
        anexar(pass, campo(tcStr, "#066", "xPass", 1, 15, 1, p.xPass, "Sigla ou código interno da Passagem"));
        anexar(no, pass);
    }
    limite(f.pass.Count(), 990, "#065", "pass");
    anexar(no, campo(tcStr, "#067", "xDest", 1, 60, 0, f.xDest, "Sigla ou código interno do Destino"));
    anexar(no, campo(tcStr, "#068", "xRota", 1, 10, 0, f.xRota, "Código da Rota de Entrega"));
    return no;
}

// One date group and one time group are written, chosen by TipoData and TipoHora. The tpPer and
// tpHor codes come from the chosen sub-record and not from the selector, so whoever fills the
// model must keep the two in agreement: with tdNaData, comData.tpPer has to say the same.
TOrtaXmlNode TCTeXmlWriter::Gerar_Entrega() {
    const TEntrega& e = m_cte.compl_.Entrega;
    TOrtaXmlNode no = elemento("Entrega");
    const char* descPer = "Tipo de data/período programado para entrega";
    const char* descHor = "Tipo de hora para entrega";
    switch (e.TipoData) {
    case TpcteTipoDataPeriodo::tdSemData: {
        TOrtaXmlNode g = elemento("semData");
        anexar(g, campo(tcStr, "#071", "tpPer", 1, 1, 1, conv::TpDataPeriodoToStr(e.semData.tpPer), descPer));
        anexar(no, g);
        break;
    }
    case TpcteTipoDataPeriodo::tdNaData:
    case TpcteTipoDataPeriodo::tdAteData:
    case TpcteTipoDataPeriodo::tdApartirData: {
        TOrtaXmlNode g = elemento("comData");
        anexar(g, campo(tcStr, "#073", "tpPer", 1, 1, 1, conv::TpDataPeriodoToStr(e.comData.tpPer), descPer));
        anexar(g, campo(tcDat, "#074", "dProg", 10, 10, 1, e.comData.dProg, "Data programada"));
        anexar(no, g);
        break;
    }
    case TpcteTipoDataPeriodo::tdNoPeriodo: {
        TOrtaXmlNode g = elemento("noPeriodo");
        anexar(g,
               campo(tcStr, "#076", "tpPer", 1, 1, 1, conv::TpDataPeriodoToStr(e.noPeriodo.tpPer), descPer));
        anexar(g, campo(tcDat, "#077", "dIni", 10, 10, 1, e.noPeriodo.dIni, "Data inicial"));
        anexar(g, campo(tcDat, "#078", "dFim", 10, 10, 1, e.noPeriodo.dFim, "Data final"));
        anexar(no, g);
        break;
    }
    case TpcteTipoDataPeriodo::tdNaoInformado:
        break;
    }
    // An unset QTime is invalid and gives an empty text, while midnight is a valid time and gives
    // 00:00:00. The format yields the 8 characters the fields ask for, so 14:05 becomes 14:05:00.
    const auto hora = [](const QTime& t) {
        return t.isValid() ? t.toString(QStringLiteral("hh:mm:ss")) : QString();
    };
    switch (e.TipoHora) {
    case TpcteTipoHorarioIntervalo::thSemHorario: {
        TOrtaXmlNode g = elemento("semHora");
        anexar(g, campo(tcStr, "#080", "tpHor", 1, 1, 1, conv::TpHorarioIntervaloToStr(e.semHora.tpHor),
                        descHor));
        anexar(no, g);
        break;
    }
    case TpcteTipoHorarioIntervalo::thNoHorario:
    case TpcteTipoHorarioIntervalo::thAteHorario:
    case TpcteTipoHorarioIntervalo::thApartirHorario: {
        TOrtaXmlNode g = elemento("comHora");
        anexar(g, campo(tcStr, "#082", "tpHor", 1, 1, 1, conv::TpHorarioIntervaloToStr(e.comHora.tpHor),
                        descHor));
        anexar(g, campo(tcStr, "#083", "hProg", 8, 8, 1, hora(e.comHora.hProg), "Hora programada"));
        anexar(no, g);
        break;
    }
    case TpcteTipoHorarioIntervalo::thNoIntervalo: {
        TOrtaXmlNode g = elemento("noInter");
        anexar(g, campo(tcStr, "#085", "tpHor", 1, 1, 1, conv::TpHorarioIntervaloToStr(e.noInter.tpHor),
                        descHor));
        anexar(g, campo(tcStr, "#086", "hIni", 8, 8, 1, hora(e.noInter.hIni), "Hora inicial"));
        anexar(g, campo(tcStr, "#087", "hFim", 8, 8, 1, hora(e.noInter.hFim), "Hora final"));
        anexar(no, g);
        break;
    }
    // Gerar_Compl does not call this method when either kind is not informed, so these cases are
    // there to complete the switches over the enums.
    case TpcteTipoHorarioIntervalo::thNaoInformado:
        break;
    }
    return no;
}

// Serves taxpayer and tax authority remarks alike, as the two differ in element name and
// description. The field name is an attribute and so escapes the checks made by campo, which is
// why its size is tested by hand: 20 characters after trimming pass, 21 raise an alert.
QList<TOrtaXmlNode> TCTeXmlWriter::Gerar_Obs(const TObsContCollection& lista, const char* tag,
                                             const char* descricao) {
    QList<TOrtaXmlNode> r;
    for (const TObsContCollectionItem& item : lista) {
        TOrtaXmlNode no = elemento(tag);
        no.setAttribute(QStringLiteral("xCampo"), item.xCampo);
        const QString campoAparado = item.xCampo.trimmed();
        if (campoAparado.size() > 20)
            alerta("ZO5", "xCampo", "Identificação do Campo", "Tamanho maior que o máximo permitido");
        else if (campoAparado.isEmpty())
            alerta("ZO5", "xCampo", "Identificação do Campo", "Nenhum valor informado");
        anexar(no, campo(tcStr, "Z06", "xTexto", 1, 160, 1, item.xTexto, "Conteúdo do Campo"));
        r << no;
    }
    limite(lista.Count(), 10, "F01", tag, descricao);
    return r;
}

// ---- Parties

TOrtaXmlNode TCTeXmlWriter::Gerar_IE(const QString& IE, const QString& UF) {
    // ISENTO has to be recognised before the digits are extracted, since OnlyNumber would leave
    // nothing of it. Anything else loses its punctuation, so 12.345-6 becomes 123456, and may be
    // omitted when blank. The optional validity check receives the registration as given, together
    // with the state whose rules apply.
    TOrtaXmlNode no;
    if (IE.trimmed() == QLatin1String("ISENTO"))
        no = campo(tcStr, "#041", "IE", 0, 14, 1, IE.trimmed(), "Inscrição Estadual");
    else
        no = campo(tcStr, "#041", "IE", 0, 14, 0, OrtaUtil::OnlyNumber(IE), "Inscrição Estadual");
    if (Opcoes().ValidarInscricoes && !OrtaDFeUtil::ValidarIE(IE, UF))
        alerta("#041", "IE", "Inscrição Estadual", "Conteúdo inválido");
    return no;
}

// A foreign party has no Brazilian tax number, yet the layout wants an identification, so fourteen
// zeros go out as CNPJ and the value in the model is not used. For country 1058 the base writer
// chooses between the CNPJ and CPF elements.
TOrtaXmlNode TCTeXmlWriter::cnpjcpfParte(const char* idCNPJ, const char* idCPF, const QString& valor,
                                         int cPais) {
    if (cPais == 1058)
        return AddNodeCNPJCPF(QString::fromUtf8(idCNPJ), QString::fromUtf8(idCPF), valor, true, true);
    return campo(tcStr, idCNPJ, "CNPJ", 14, 14, 1, QStringLiteral("00000000000000"), "CNPJ(MF)");
}

// State, name and code are copied first, so the adjustments reach the XML while the model keeps
// what it had. The checks run on the adjusted values. CEP is written before UF although its id is
// higher: the order follows the schema and not the ids.
TOrtaXmlNode TCTeXmlWriter::Gerar_Endereco(const char* tag, const TEndereco& e) {
    QString uf = e.UF;
    QString xMun = e.xMun;
    int cMun = e.cMun;
    AjustarMunicipioUF(e.cPais, uf, xMun, cMun);
    TOrtaXmlNode no = elemento(tag);
    anexar(no, campo(tcStr, "C05", "xLgr", 2, 60, 1, e.xLgr, "Logradouro"));
    anexar(no, campo(tcStr, "C06", "nro", 1, 60, 1,
                     OrtaDFeUtil::ExecutarAjusteTagNro(Opcoes().AjustarTagNro, e.nro.trimmed()),
                     "Número do Logradouro"));
    anexar(no, campo(tcStr, "C07", "xCpl", 1, 60, 0, e.xCpl, "Complemento"));
    anexar(no, campo(tcStr, "C08", "xBairro", 2, 60, 1, e.xBairro, "Bairro"));
    anexar(no, campo(tcInt, "C09", "cMun", 7, 7, 1, cMun, "Código IBGE do município"));
    checarMunicipio(cMun, "C09", "cMun", "Código IBGE do município");
    anexar(no, campo(tcStr, "C10", "xMun", 2, 60, 1, xMun, "Nome do município"));
    anexar(no, campo(tcInt, "C12", "CEP", 8, 8, 1, e.CEP, "CEP"));
    anexar(no, campo(tcStr, "C11", "UF", 2, 2, 1, uf, "Sigla da UF"));
    checarUF(uf, "C11", "UF");
    anexar(no, campo(tcInt, "C13", "cPais", 4, 4, 0, e.cPais, "Código do País"));
    anexar(no, campo(tcStr, "C15", "xPais", 2, 60, 0, e.xPais, "Nome do País"));
    return no;
}

// The issuer is required, so the group is written even when its fields are blank, and the fields
// raise what alerts they must. Its name is kept in the test environment, where those of the other
// parties are replaced.
TOrtaXmlNode TCTeXmlWriter::Gerar_Emit() {
    const TEmit& emitente = m_cte.emit_;
    TOrtaXmlNode no = elemento("emit");
    anexar(no, AddNodeCNPJ(QStringLiteral("#098"), emitente.CNPJ, 1058, true));
    anexar(no, campo(tcStr, "#099", "IE", 2, 14, 1, OrtaUtil::OnlyNumber(emitente.IE), "Inscrição Estadual"));
    if (Opcoes().ValidarInscricoes && !OrtaDFeUtil::ValidarIE(emitente.IE, emitente.enderEmit.UF))
        alerta("#099", "IE", "Inscrição Estadual", "Conteúdo inválido");
    if (ve300OuMais() && ehCTe())
        anexar(no, campo(tcStr, "#100", "IEST", 2, 14, 0, OrtaUtil::OnlyNumber(emitente.IEST),
                         "Inscrição Estadual do Substituto tributário"));
    anexar(no, campo(tcStr, "#101", "xNome", 2, 60, 1, emitente.xNome, "Razão social ou Nome"));
    anexar(no, campo(tcStr, "#102", "xFant", 2, 60, 0, emitente.xFant, "Nome fantasia"));
    anexar(no, Gerar_EnderEmit());
    // The tax regime is required from version 4.00, optional before it, and absent from the GTV-e.
    if (!ehGTVe())
        anexar(no, campo(tcStr, "#103", "CRT", 1, 1, ve400() ? 1 : 0, conv::CRTCTeToStr(emitente.CRT),
                         "Código do Regime Tributário"));
    return no;
}

TOrtaXmlNode TCTeXmlWriter::Gerar_EnderEmit() {
    const TEnderEmit& e = m_cte.emit_.enderEmit;
    QString uf = e.UF;
    QString xMun = e.xMun;
    int cMun = e.cMun;
    // The issuer's address has no country field and is taken as Brazilian, so the foreign
    // placeholders cannot appear here. The municipality lookups still apply when the option is on.
    AjustarMunicipioUF(1058, uf, xMun, cMun);
    TOrtaXmlNode no = elemento("enderEmit");
    anexar(no, campo(tcStr, "C05", "xLgr", 2, 60, 1, e.xLgr, "Logradouro"));
    anexar(no, campo(tcStr, "C06", "nro", 1, 60, 1,
                     OrtaDFeUtil::ExecutarAjusteTagNro(Opcoes().AjustarTagNro, e.nro.trimmed()),
                     "Número do Logradouro"));
    anexar(no, campo(tcStr, "C07", "xCpl", 1, 60, 0, e.xCpl, "Complemento"));
    anexar(no, campo(tcStr, "C08", "xBairro", 2, 60, 1, e.xBairro, "Bairro"));
    anexar(no, campo(tcInt, "C09", "cMun", 7, 7, 1, cMun, "Código IBGE do município"));
    checarMunicipio(cMun, "C09", "cMun", "Código IBGE do município");
    anexar(no, campo(tcStr, "C10", "xMun", 2, 60, 1, xMun, "Nome do município"));
    anexar(no, campo(tcInt, "C12", "CEP", 8, 8, 1, e.CEP, "CEP"));
    anexar(no, campo(tcStr, "C11", "UF", 2, 2, 1, uf, "Sigla da UF"));
    checarUF(uf, "C11", "UF");
    anexar(no, campo(tcStr, "C15", "fone", 7, 12, 0, OrtaUtil::OnlyNumber(e.fone), "Telefone"));
    return no;
}

// One builder serves sender, dispatcher, receiver and recipient, reading through pointers into the
// model. The party is left out when both its tax number and its name are blank; either one is
// enough to write it.
TOrtaXmlNode TCTeXmlWriter::Gerar_Parte(const Parte& p) {
    if (vazio(*p.CNPJCPF) && vazio(*p.xNome))
        return TOrtaXmlNode();
    // The pointer leads to the model itself, so this default stays there after generation. It must
    // come before the identification and the address, as both read a country of 0 as foreign.
    if (p.endereco->cPais == 0)
        p.endereco->cPais = 1058;
    TOrtaXmlNode no = elemento(p.tag);
    anexar(no, cnpjcpfParte("#039", "#040", *p.CNPJCPF, p.endereco->cPais));
    anexar(no, Gerar_IE(*p.IE, p.endereco->UF));
    // The replacement is made on a copy, so the real name survives in the model and comes back
    // when the same document is generated for production.
    QString nome = *p.xNome;
    if (m_cte.ide.tpAmb == TOrtaTipoAmbiente::taHomologacao)
        nome = QString::fromLatin1(ve400() ? kHomologacao400 : kHomologacao);
    anexar(no, campo(tcStr, "#042", "xNome", 2, 60, 1, nome, "Razão social ou Nome"));
    if (p.xFant)
        anexar(no, campo(tcStr, "#117", "xFant", 2, 60, 0, *p.xFant, "Nome fantasia"));
    anexar(no, campo(tcStr, "#044", "fone", 7, 12, 0, OrtaUtil::OnlyNumber(*p.fone), "Telefone"));
    if (p.ISUF) {
        anexar(no, campo(tcStr, "#184", "ISUF", 8, 9, 0, *p.ISUF, "Inscrição na SUFRAMA"));
        if (Opcoes().ValidarInscricoes && !vazio(*p.ISUF) && !OrtaDFeUtil::ValidarISUF(*p.ISUF))
            alerta("#184", "ISUF", "Inscrição na SUFRAMA", "Conteúdo inválido");
    }
    anexar(no, Gerar_Endereco(p.tagEndereco, *p.endereco));
    anexar(no, campo(tcStr, "#056", "email", 1, 60, 0, *p.email, "Endereço de E-mail"));
    return no;
}

// The taker of the CT-e OS and the simplified CT-e, whose presence is decided by IE or xNome. The
// simplified form also states here the taker's role and its registration indicator, which the
// other models give in ide.
TOrtaXmlNode TCTeXmlWriter::Gerar_Tomador() {
    TToma& toma = m_cte.toma;
    if (vazio(toma.IE) && vazio(toma.xNome))
        return TOrtaXmlNode();
    if (toma.enderToma.cPais == 0)
        toma.enderToma.cPais = 1058;
    TOrtaXmlNode no = elemento("toma");
    if (ehSimp()) {
        anexar(no,
               campo(tcStr, "#036", "toma", 1, 1, 1, conv::TpTomadorToStr(toma.Toma), "Tomador do Serviço"));
        anexar(no, campo(tcStr, "#037", "indIEToma", 1, 1, 1, dfeConversao::indIEDestToStr(toma.indIEToma),
                         "Indicador de I.E. do tomador"));
    }
    anexar(no, cnpjcpfParte("#064", "#065", toma.CNPJCPF, toma.enderToma.cPais));
    anexar(no, Gerar_IE(toma.IE, toma.enderToma.UF));
    QString nome = toma.xNome;
    // In the test environment the simplified document gets the fixed name, whereas the taker of a
    // CT-e OS keeps its own.
    if (ehSimp() && m_cte.ide.tpAmb == TOrtaTipoAmbiente::taHomologacao)
        nome = QString::fromLatin1(kHomologacao400);
    anexar(no, campo(tcStr, "#068", "xNome", 2, 60, 1, nome, "Razão social ou Nome"));
    anexar(no, campo(tcStr, "#069", "xFant", 2, 60, 0, toma.xFant, "Nome fantasia"));
    anexar(no, campo(tcStr, "#070", "fone", 7, 12, 0, OrtaUtil::OnlyNumber(toma.fone), "Telefone"));
    anexar(no, Gerar_Endereco("enderToma", toma.enderToma));
    anexar(no, campo(tcStr, "#082", "email", 1, 60, 0, toma.email, "Endereço de E-mail"));
    return no;
}

// ---- Service value and taxes

TOrtaXmlNode TCTeXmlWriter::Gerar_vPrest() {
    const TVPrest& v = m_cte.vPrest;
    TOrtaXmlNode no = elemento("vPrest");
    anexar(no, campo(tcDe2, "#209", "vTPrest", 1, 15, 1, v.vTPrest, "Valor total da prestação do serviço"));
    anexar(no, campo(tcDe2, "#210", "vRec", 1, 15, 1, v.vRec, "Valor a Receber"));
    // A component of zero is the layout's as well: a document read is written back with it.
    for (const TCompCollectionItem& c : v.Comp) {
        // The name identifies a component, so an item without one is passed over, whatever its
        // value. The total above is the model's figure and is not summed from the components.
        if (vazio(c.xNome))
            continue;
        TOrtaXmlNode comp = elemento("Comp");
        anexar(comp, campo(tcStr, "#212", "xNome", 1, 15, 1, c.xNome, "Nome do Componente"));
        anexar(comp, campo(tcDe2, "#213", "vComp", 1, 15, 1, c.vComp, "Valor do Componente"));
        anexar(no, comp);
    }
    limite(v.Comp.Count(), 990, "#211", "Comp");
    return no;
}

// The ICMS element is required and comes first; the groups after it depend on version and model.
// Federal taxes belong to the CT-e OS from 3.00 on, and IBS/CBS and the document total to 4.00.
TOrtaXmlNode TCTeXmlWriter::Gerar_Imp() {
    const TImp& imp = m_cte.imp;
    TOrtaXmlNode no = elemento("imp");
    anexar(no, Gerar_ICMS());
    anexar(no, campo(tcDe2, "#250", "vTotTrib", 1, 15, 0, imp.vTotTrib, "Valor Total dos Tributos"));
    anexar(no, campo(tcStr, "#251", "infAdFisco", 1, 2000, 0, imp.infAdFisco,
                     "Informações adicionais de interesse do Fisco"));
    anexar(no, Gerar_ICMSUFFim());
    if (ve300OuMais() && ehOS())
        anexar(no, Gerar_infTribFed());
    if (ve400())
        anexar(no, Gerar_IBSCBS());
    if (ve400() && (ehCTe() || ehOS()))
        anexar(no, campo(tcDe2, "#250", "vTotDFe", 1, 15, 0, imp.vTotDFe, "Valor total do documento fiscal"));
    return no;
}

// Relief amount and benefit code travel together, so a code with a relief of zero is not written.
// Once the amount is positive, the code becomes required.
void TCTeXmlWriter::desoneracao(TOrtaXmlNode no, Currency vICMSDeson, const QString& cBenef) {
    if (vICMSDeson <= Currency())
        return;
    anexar(no, campo(tcDe2, "#227", "vICMSDeson", 1, 15, 1, vICMSDeson, "Valor de ICMS de Desoneração"));
    anexar(no, campo(tcStr, "#228", "cBenef", 8, 10, 1, cBenef, "Código do Benefício Fiscal"));
}

// SituTrib selects the group, but the CST inside it comes from the record of that group, and the
// two have to agree in the model. Codes 40, 41 and 51 share one record and one element, where the
// CST written is all that tells them apart. A situation outside these cases leaves the ICMS
// element without content.
TOrtaXmlNode TCTeXmlWriter::Gerar_ICMS() {
    const TICMS& icms = m_cte.imp.ICMS;
    TOrtaXmlNode no = elemento("ICMS");
    const char* descCST = "Código da situação tributária ";
    const auto cst = [&](TOrtaXmlNode g, const char* id, TCSTIcms valor) {
        anexar(g, campo(tcStr, id, "CST", 2, 2, 1, dfeConversao::CSTICMSToStr(valor), descCST));
    };
    switch (icms.SituTrib) {
    case TCSTIcms::cst00: {
        const TCST00& g = icms.ICMS00;
        TOrtaXmlNode e = elemento("ICMS00");
        cst(e, "#217", g.CST);
        anexar(e, campo(tcDe2, "#218", "vBC", 1, 15, 1, g.vBC, "Valor da BC do ICMS"));
        anexar(e, campo(tcDe2, "#219", "pICMS", 1, 5, 1, g.pICMS, "Alíquota do imposto"));
        anexar(e, campo(tcDe2, "#220", "vICMS", 1, 15, 1, g.vICMS, "Valor do ICMS"));
        anexar(no, e);
        break;
    }
    case TCSTIcms::cst20: {
        const TCST20& g = icms.ICMS20;
        TOrtaXmlNode e = elemento("ICMS20");
        cst(e, "#217", g.CST);
        anexar(e, campo(tcDe2, "#223", "pRedBC", 1, 5, 1, g.pRedBC, "Percentual da Redução de BC"));
        anexar(e, campo(tcDe2, "#224", "vBC", 1, 15, 1, g.vBC, "Valor da BC do ICMS"));
        anexar(e, campo(tcDe2, "#225", "pICMS", 1, 5, 1, g.pICMS, "Alíquota do imposto"));
        anexar(e, campo(tcDe2, "#226", "vICMS", 1, 15, 1, g.vICMS, "Valor do ICMS"));
        desoneracao(e, g.vICMSDeson, g.cBenef);
        anexar(no, e);
        break;
    }
    case TCSTIcms::cst40:
    case TCSTIcms::cst41:
    case TCSTIcms::cst51: {
        const TCST45& g = icms.ICMS45;
        TOrtaXmlNode e = elemento("ICMS45");
        cst(e, "#228", g.CST);
        desoneracao(e, g.vICMSDeson, g.cBenef);
        anexar(no, e);
        break;
    }
    case TCSTIcms::cst60: {
        const TCST60& g = icms.ICMS60;
        TOrtaXmlNode e = elemento("ICMS60");
        cst(e, "#230", g.CST);
        anexar(e, campo(tcDe2, "#231", "vBCSTRet", 1, 15, 1, g.vBCSTRet, "Valor da BC do ICMS"));
        anexar(e, campo(tcDe2, "#232", "vICMSSTRet", 1, 15, 1, g.vICMSSTRet, "Valor do ICMS"));
        anexar(e, campo(tcDe2, "#233", "pICMSSTRet", 1, 5, 1, g.pICMSSTRet, "Alíquota do imposto"));
        anexar(e, campo(tcDe2, "#234", "vCred", 1, 15, 0, g.vCred, "Valor do Crédito outorgado/presumido"));
        desoneracao(e, g.vICMSDeson, g.cBenef);
        anexar(no, e);
        break;
    }
    case TCSTIcms::cst90: {
        const TCST90& g = icms.ICMS90;
        TOrtaXmlNode e = elemento("ICMS90");
        cst(e, "#236", g.CST);
        // The base reduction is optional here and in ICMSOutraUF, while in ICMS20 it is required,
        // since a reduced base is what that situation means.
        anexar(e, campo(tcDe2, "#237", "pRedBC", 1, 5, 0, g.pRedBC, "Percentual da Redução de BC"));
        anexar(e, campo(tcDe2, "#238", "vBC", 1, 15, 1, g.vBC, "Valor da BC do ICMS"));
        anexar(e, campo(tcDe2, "#239", "pICMS", 1, 5, 1, g.pICMS, "Alíquota do imposto"));
        anexar(e, campo(tcDe2, "#240", "vICMS", 1, 15, 1, g.vICMS, "Valor do ICMS"));
        anexar(e, campo(tcDe2, "#241", "vCred", 1, 15, 0, g.vCred, "Valor do Crédito outorgado/presumido"));
        desoneracao(e, g.vICMSDeson, g.cBenef);
        anexar(no, e);
        break;
    }
    case TCSTIcms::cstICMSOutraUF: {
        const TICMSOutraUF& g = icms.ICMSOutraUF;
        TOrtaXmlNode e = elemento("ICMSOutraUF");
        cst(e, "#243", g.CST);
        anexar(e, campo(tcDe2, "#244", "pRedBCOutraUF", 1, 5, 0, g.pRedBCOutraUF,
                        "Percentual da Redução de BC"));
        anexar(e, campo(tcDe2, "#245", "vBCOutraUF", 1, 15, 1, g.vBCOutraUF, "Valor da BC do ICMS"));
        anexar(e, campo(tcDe2, "#246", "pICMSOutraUF", 1, 5, 1, g.pICMSOutraUF, "Alíquota do imposto"));
        anexar(e, campo(tcDe2, "#247", "vICMSOutraUF", 1, 15, 1, g.vICMSOutraUF, "Valor do ICMS"));
        desoneracao(e, g.vICMSDeson, g.cBenef);
        anexar(no, e);
        break;
    }
    case TCSTIcms::cstICMSSN: {
        TOrtaXmlNode e = elemento("ICMSSN");
        // Version 2.00 has no CST in this group. From 3.00 on it is the fixed code 90, so nothing
        // is read from the model for it.
        if (ve300OuMais())
            anexar(e, campo(tcStr, "#248", "CST", 2, 2, 1, QStringLiteral("90"), descCST));
        anexar(e, campo(tcInt, "#249", "indSN", 1, 1, 1, icms.ICMSSN.indSN, "Indicador de Simples Nacional"));
        anexar(no, e);
        break;
    }
    default:
        break;
    }
    return no;
}

// The sharing of ICMS with the destination state is written when there is an amount to show, or
// when the service crosses states for a taker who is not a contributor. From SP to RJ for such a
// taker, the group appears even with all zeros; within SP with zeros it does not.
TOrtaXmlNode TCTeXmlWriter::Gerar_ICMSUFFim() {
    const TICMSUFFim& f = m_cte.imp.ICMSUFFim;
    const Currency zero;
    // pICMSInter is not among the values tested, so an interstate rate standing alone does not
    // bring the group into the document.
    const bool tudoZero = f.vBCUFFim == zero && f.pFCPUFFim == zero && f.pICMSUFFim == zero &&
                          f.vFCPUFFim == zero && f.vICMSUFFim == zero && f.vICMSUFIni == zero;
    const bool interestadualNaoContribuinte =
        m_cte.ide.UFIni != m_cte.ide.UFFim && m_cte.ide.indIEToma == TindIEDest::inNaoContribuinte;
    if (tudoZero && !interestadualNaoContribuinte)
        return TOrtaXmlNode();
    TOrtaXmlNode no = elemento("ICMSUFFim");
    anexar(no, campo(tcDe2, "#244", "vBCUFFim", 1, 15, 1, f.vBCUFFim, "Valor da BC do ICMS"));
    anexar(no, campo(tcDe2, "#245", "pFCPUFFim", 1, 5, 1, f.pFCPUFFim, "Alíquota do imposto"));
    anexar(no, campo(tcDe2, "#246", "pICMSUFFim", 1, 5, 1, f.pICMSUFFim, "Alíquota do imposto"));
    anexar(no, campo(tcDe2, "#247", "pICMSInter", 1, 5, 1, f.pICMSInter, "Alíquota do imposto"));
    anexar(no, campo(tcDe2, "#247", "vFCPUFFim", 1, 15, 1, f.vFCPUFFim, "Valor do ICMS"));
    anexar(no, campo(tcDe2, "#247", "vICMSUFFim", 1, 15, 1, f.vICMSUFFim, "Valor do ICMS"));
    anexar(no, campo(tcDe2, "#247", "vICMSUFIni", 1, 15, 1, f.vICMSUFIni, "Valor do ICMS"));
    return no;
}

TOrtaXmlNode TCTeXmlWriter::Gerar_infTribFed() {
    const TinfTribFed& t = m_cte.imp.infTribFed;
    const TToma& toma = m_cte.toma;
    // INSS is owed on passengers and excess baggage, except when the taker is a Brazilian individual.
    bool informarINSS = false;
    // A CNPJ has 14 digits and a CPF 11, so any other length than 14 with country 1058 rules INSS
    // out. A CNPJ taker on passenger transport gets the vINSS element even at zero. The country
    // compared here is already defaulted when Gerar_Tomador has written the taker, which happens
    // earlier in the sequence.
    if (OrtaUtil::OnlyNumber(toma.CNPJCPF.trimmed()).size() != 14 && toma.enderToma.cPais == 1058)
        informarINSS = false;
    else
        informarINSS = m_cte.ide.tpServ == TpcteTipoServico::tsTranspPessoas ||
                       m_cte.ide.tpServ == TpcteTipoServico::tsExcessoBagagem;
    const Currency zero;
    if (t.vPIS <= zero && t.vCOFINS <= zero && t.vIR <= zero && t.vINSS <= zero && t.vCSLL <= zero &&
        !informarINSS)
        return TOrtaXmlNode();
    TOrtaXmlNode no = elemento("infTribFed");
    anexar(no, campo(tcDe2, "#244", "vPIS", 1, 15, 0, t.vPIS, "Valor do PIS"));
    anexar(no, campo(tcDe2, "#244", "vCOFINS", 1, 15, 0, t.vCOFINS, "Valor do COFINS"));
    anexar(no, campo(tcDe2, "#244", "vIR", 1, 15, 0, t.vIR, "Valor do IR"));
    anexar(no, campo(tcDe2, "#244", "vINSS", 1, 15, informarINSS ? 1 : 0, t.vINSS, "Valor do INSS"));
    anexar(no, campo(tcDe2, "#244", "vCSLL", 1, 15, 0, t.vCSLL, "Valor do CSLL"));
    return no;
}

// Both the situation code and the classification are needed; with either missing, nothing of the
// group is written.
TOrtaXmlNode TCTeXmlWriter::Gerar_IBSCBS() {
    const TIBSCBS& ibs = m_cte.imp.IBSCBS;
    if (ibs.CST == TCSTIBSCBS::cstNenhum || ibs.cClassTrib.isEmpty())
        return TOrtaXmlNode();
    TOrtaXmlNode no = elemento("IBSCBS");
    anexar(no, campo(tcStr, "#1", "CST", 3, 3, 1, OrtaDFe::Conversao::CSTIBSCBSToStr(ibs.CST),
                     "Código da situação tributária "));
    anexar(no, campo(tcStr, "#2", "cClassTrib", 6, 6, 1, ibs.cClassTrib,
                     "Código de Classificação Tributária do IBS e CBS"));
    if (ibs.indDoacao == TIndicadorEx::tieSim)
        anexar(no, campo(tcStr, "#3", "indDoacao", 1, 1, 0, QStringLiteral("1"), "Informar quando doação"));
    // The amounts go with certain situations only: 000 and 200 for the CT-e and simplified CT-e,
    // 000 and 222 for the CT-e OS. With another code the group states the CST and classification,
    // and any amounts in the model are left out.
    bool grupo = false;
    if (ehCTe() || ehSimp())
        grupo = ibs.CST == TCSTIBSCBS::cst000 || ibs.CST == TCSTIBSCBS::cst200;
    else if (ehOS())
        grupo = ibs.CST == TCSTIBSCBS::cst000 || ibs.CST == TCSTIBSCBS::cst222;
    if (grupo)
        anexar(no, Gerar_gIBSCBS());
    const TgEstornoCred& est = ibs.gEstornoCred;
    if (est.vIBSEstCred > Currency() || est.vCBSEstCred > Currency()) {
        TOrtaXmlNode e = elemento("gEstornoCred");
        anexar(e,
               campo(tcDe2, "#1", "vIBSEstCred", 1, 7, 1, est.vIBSEstCred, "Valor do IBS a ser estornado"));
        anexar(e,
               campo(tcDe2, "#1", "vCBSEstCred", 1, 15, 1, est.vCBSEstCred, "Valor do CBS a ser estornado"));
        anexar(no, e);
    }
    return no;
}

// State IBS, municipal IBS and CBS have the same shape, so the caller supplies the tag names and
// ids: the rate comes first, then deferral, refund and reduction where they apply, and the amount
// closes the group. Rates are written with four decimals and amounts with two.
TOrtaXmlNode TCTeXmlWriter::Gerar_gValores(const char* tag, const char* tagAliq, const char* idAliq,
                                           const char* descAliq, Currency aliq, const TgDif& dif,
                                           const TgDevTrib& dev, const TgRed& red, const char* tagValor,
                                           const char* idValor, const char* descValor, Currency valor) {
    TOrtaXmlNode no = elemento(tag);
    anexar(no, campo(tcDe4, idAliq, tagAliq, 1, 7, 1, aliq, descAliq));
    if (dif.pDif > Currency()) {
        TOrtaXmlNode g = elemento("gDif");
        anexar(g, campo(tcDe4, "#10", "pDif", 1, 7, 1, dif.pDif, "Percentual de diferimento"));
        anexar(g, campo(tcDe2, "#11", "vDif", 1, 15, 1, dif.vDif, "Valor do Diferimento"));
        anexar(no, g);
    }
    if (dev.vDevTrib > Currency()) {
        TOrtaXmlNode g = elemento("gDevTrib");
        anexar(g, campo(tcDe2, "#13", "vDevTrib", 1, 15, 1, dev.vDevTrib, "Valor do tributo devolvido"));
        anexar(no, g);
    }
    // A government purchase with a reduction forces this group even when both of its own values
    // are zero, as the purchase itself lowers the rate.
    if (red.pRedAliq > Currency() || red.pAliqEfet > Currency() ||
        m_cte.ide.gCompraGov.pRedutor > Currency()) {
        TOrtaXmlNode g = elemento("gRed");
        anexar(g,
               campo(tcDe4, "#15", "pRedAliq", 1, 7, 1, red.pRedAliq, "Percentual da redução de alíquota"));
        anexar(g, campo(tcDe4, "#16", "pAliqEfet", 1, 7, 1, red.pAliqEfet,
                        "Aliquota Efetiva do IBS de competência das UF que será aplicada a Base de Cálculo"));
        anexar(no, g);
    }
    anexar(no, campo(tcDe2, idValor, tagValor, 1, 15, 1, valor, descValor));
    return no;
}

// Joins the common base, the three taxes and the optional regular and government purchase figures.
// vIBS is the model's own total; it is not added up from the state and municipal parts here, so
// the caller must keep them consistent.
TOrtaXmlNode TCTeXmlWriter::Gerar_gIBSCBS() {
    const TgIBSCBS& g = m_cte.imp.IBSCBS.gIBSCBS;
    TOrtaXmlNode no = elemento("gIBSCBS");
    anexar(no, campo(tcDe2, "#4", "vBC", 1, 15, 1, g.vBC, "Base de cálculo do IBS e CBS"));
    anexar(no, Gerar_gValores("gIBSUF", "pIBSUF", "#6", "Alíquota do IBS de competência das UF",
                              g.gIBSUF.pIBS, g.gIBSUF.gDif, g.gIBSUF.gDevTrib, g.gIBSUF.gRed, "vIBSUF", "#23",
                              "Valor do IBS de competência da UF", g.gIBSUF.vIBS));
    anexar(no, Gerar_gValores("gIBSMun", "pIBSMun", "#6", "Alíquota do IBS de competência do Município",
                              g.gIBSMun.pIBS, g.gIBSMun.gDif, g.gIBSMun.gDevTrib, g.gIBSMun.gRed, "vIBSMun",
                              "#23", "Valor do IBS de competência do Município", g.gIBSMun.vIBS));
    anexar(no, campo(tcDe2, "#26a", "vIBS", 1, 15, 1, g.vIBS, "Valor da IBS"));
    anexar(no, Gerar_gValores("gCBS", "pCBS", "#44", "Alíquota da CBS", g.gCBS.pCBS, g.gCBS.gDif,
                              g.gCBS.gDevTrib, g.gCBS.gRed, "vCBS", "#61", "Valor da CBS", g.gCBS.vCBS));
    const TgTribRegular& reg = g.gTribRegular;
    // The regular taxation data is optional as a whole. Its CST decides, and once it is set all
    // the rates and amounts become required, zeros included.
    if (reg.CSTReg != TCSTIBSCBS::cstNenhum) {
        TOrtaXmlNode e = elemento("gTribRegular");
        anexar(e, campo(tcStr, "#56", "CSTReg", 3, 3, 1, OrtaDFe::Conversao::CSTIBSCBSToStr(reg.CSTReg),
                        "Código da situação tributária "));
        anexar(e, campo(tcStr, "#57", "cClassTribReg", 6, 6, 1, reg.cClassTribReg,
                        "Código de Classificação Tributária do IBS e CBS"));
        anexar(e,
               campo(tcDe4, "#58", "pAliqEfetRegIBSUF", 1, 7, 1, reg.pAliqEfetRegIBSUF, "Valor da alíquota"));
        anexar(e, campo(tcDe2, "#59", "vTribRegIBSUF", 1, 15, 1, reg.vTribRegIBSUF, "Valor do Tributo"));
        anexar(e, campo(tcDe4, "#60", "pAliqEfetRegIBSMun", 1, 7, 1, reg.pAliqEfetRegIBSMun,
                        "Valor da alíquota"));
        anexar(e, campo(tcDe2, "#61", "vTribRegIBSMun", 1, 15, 1, reg.vTribRegIBSMun, "Valor do Tributo"));
        anexar(e, campo(tcDe4, "#62", "pAliqEfetRegCBS", 1, 7, 1, reg.pAliqEfetRegCBS, "Valor da alíquota"));
        anexar(e, campo(tcDe2, "#63", "vTribRegCBS", 1, 15, 1, reg.vTribRegCBS, "Valor do Tributo"));
        anexar(no, e);
    }
    const TgTribCompraGov& gov = g.gTribCompraGov;
    // Needs a positive state rate and a known kind of government entity at the same time. The
    // entity comes from ide, whose own group depends on the reduction percentage instead, so the
    // conditions of the two groups differ.
    if (gov.pAliqIBSUF > Currency() && m_cte.ide.gCompraGov.tpEnteGov != TtpEnteGov::tcgNenhum) {
        TOrtaXmlNode e = elemento("gTribCompraGov");
        anexar(e, campo(tcDe4, "#1", "pAliqIBSUF", 1, 7, 1, gov.pAliqIBSUF, "Aliquota do IBS UF"));
        anexar(e,
               campo(tcDe2, "#1", "vTribIBSUF", 1, 15, 1, gov.vTribIBSUF, "Valor da Tributação do IBS UF"));
        anexar(e, campo(tcDe4, "#1", "pAliqIBSMun", 1, 7, 1, gov.pAliqIBSMun, "Aliquota do IBS Municipal"));
        anexar(e, campo(tcDe2, "#1", "vTribIBSMun", 1, 15, 1, gov.vTribIBSMun,
                        "Valor da Tributação do IBS Municipal"));
        anexar(e, campo(tcDe4, "#1", "pAliqCBS", 1, 7, 1, gov.pAliqCBS, "Aliquota do CBS"));
        anexar(e, campo(tcDe2, "#1", "vTribCBS", 1, 15, 1, gov.vTribCBS, "Valor da Tributação do CBS"));
        anexar(no, e);
    }
    return no;
}

} // namespace ortaga::fiscal::cte
