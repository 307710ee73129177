/*
 * Turns the in-memory model of one NF-e or NFC-e into its XML tree, working from the access key
 * inwards. GerarXml fixes the key and its digit in the model first, then builds the tree through
 * GerarInfNFe, which calls one method per group in the order the layout demands. The layout
 * version and the document model (55 or 65) decide which groups and fields appear. Group methods
 * return a node, a list of nodes or an empty result, and the caller attaches it. Content checks
 * raise alerts beside the XML and do not remove the value concerned. Generation also writes to the
 * model, so it is not a read-only pass.
 */
#include "OrtaNFeXmlWriter.h"

#include "DFeFusoHorario.h"
#include "OrtaDFeUtil.h"
#include "OrtaIBGE.h"
#include "OrtaNFeInterno.h"
#include "OrtaUtil.h"
#include "xml/dfeConversao.h"

namespace ortaga::fiscal::nfe {

using enum TOrtaTipoCampo;
using namespace dfeConversaoNFe;

namespace {

// The %1 is filled by limite with the maximum it was given. These narrow texts hold accented
// letters, so they must go through QString::fromUtf8, as alerta and limite do.
constexpr char kMaximo[] = "Número de ocorrências maior que o máximo permitido - Máximo %1";
constexpr char kInvalido[] = "Conteúdo inválido";
constexpr char kNomeHomologacao[] = "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";

} // namespace

TNFeXmlWriter::TNFeXmlWriter(TNFe& nfe) : m_nfe(nfe) {}

// The methods here use the result of Opcoes() as TNFeXmlWriterOptions and read members such as
// TimeZoneConf, NormatizarMunicipios and AjustarTagNro from it. The object made here therefore has
// to be of that type or one derived from it.
std::unique_ptr<TOrtaXmlWriterOptions> TNFeXmlWriter::CreateOptions() {
    return std::make_unique<TNFeXmlWriterOptions>();
}

// The same text goes on nfeProc, infNFe and a rebuilt protNFe, so the three version attributes
// cannot differ. Comparisons use the number from versao() instead, where layout 4.00 counts as
// 400.
QString TNFeXmlWriter::versaoTexto() const {
    return m_nfe.infNFe.Versao.toString(2);
}

// The offset depends on the state in Ide.cUF and on the TimeZoneConf option, so cUF must be set
// before a date is written. The fields fed from here expect exactly 25 characters, as in
// 2024-01-31T10:00:00-03:00.
QString TNFeXmlWriter::dhUTC(const QDateTime& dataHora) {
    return DateTimeWithTimeZone(dataHora, m_nfe.Ide.cUF, Opcoes().TimeZoneConf);
}

TOrtaXmlNode TNFeXmlWriter::cnpjcpf(const char* idCNPJ, const char* idCPF, const QString& valor,
                                    bool obrigatorio, bool preencheZeros) {
    return AddNodeCNPJCPF(QString::fromUtf8(idCNPJ), QString::fromUtf8(idCPF), valor, obrigatorio,
                          preencheZeros);
}

// Callers use this after they have attached the field, so the questionable value stays in the XML
// and the alert only points to it.
void TNFeXmlWriter::alerta(const char* id, const char* tag, const char* descricao, const char* mensagem) {
    wAlerta(QString::fromUtf8(id), QString::fromUtf8(tag), QString::fromUtf8(descricao),
            QString::fromUtf8(mensagem));
}

// The maximum itself is accepted: with a maximum of 999, 999 entries pass and 1000 raise the
// alert. Nothing is cut off, because callers check after building every node.
void TNFeXmlWriter::limite(qsizetype quantidade, int maximo, const char* id, const char* tag,
                           const char* descricao) {
    if (quantidade > maximo)
        wAlerta(QString::fromUtf8(id), QString::fromUtf8(tag), QString::fromUtf8(descricao),
                QString::fromUtf8(kMaximo).arg(maximo));
}

// With cPais 132 and a text read as "0132", the text goes out with its leading zero. If the
// program later sets cPais to 1058, the old text no longer matches and the number is written. A
// code of 0 takes the numeric path too, where occurrence 0 marks the field as optional.
TOrtaXmlNode TNFeXmlWriter::campoPais(const char* id, int minimo, int cPais, const QString& lido) {
    // The code as read keeps its digits while it still says the same code.
    if (cPais != 0 && lido.size() <= 4 && OrtaUtil::StrIsNumber(lido) && lido.toInt() == cPais)
        return campo(tcNumStr, id, "cPais", minimo, 4, 0, lido, "Código do País");
    return campo(tcInt, id, "cPais", minimo, 4, 0, cPais, "Código do País");
}

TOrtaXmlNode TNFeXmlWriter::elemento(const char* tag) {
    return CreateElementUtf8(tag);
}

bool TNFeXmlWriter::gerarAssinatura() const {
    const TSignature& s = m_nfe.signature;
    // The two flags are not opposites. A signature with only some of its three values, say a
    // DigestValue alone, is neither signed nor unsigned, so both conditional options leave the
    // Signature group out.
    const bool assinada =
        !s.DigestValue.isEmpty() && !s.SignatureValue.isEmpty() && !s.X509Certificate.isEmpty();
    const bool naoAssinada =
        s.DigestValue.isEmpty() && s.SignatureValue.isEmpty() && s.X509Certificate.isEmpty();
    // The cast is there because Opcoes() is called from a const method; the option is only read.
    switch (const_cast<TNFeXmlWriter*>(this)->Opcoes().GerarTagAssinatura) {
    case TOrtaTagAssinatura::taSempre:
        return true;
    case TOrtaTagAssinatura::taNunca:
        return false;
    case TOrtaTagAssinatura::taSomenteSeAssinada:
        return assinada;
    case TOrtaTagAssinatura::taSomenteParaNaoAssinada:
        return naoAssinada;
    }
    // Reached only when the option holds a value outside the four cases; the group is then left
    // out.
    return false;
}

// The order of steps matters: the key needs cNF, infNFe needs the key as its Id, ide needs the
// check digit, and the signature needs the final Id. The result is true whenever the method
// returns, even with alerts raised, so a caller has to look at ListaDeAlertas to learn about
// doubtful content.
bool TNFeXmlWriter::GerarXml() {
    // These three hold the state of one run. Clearing them lets the same writer generate again
    // without carrying over alerts or totals flags from the previous document.
    ListaDeAlertas.clear();
    m_gerarGrupoISTot = false;
    m_gerarGrupoIBSCBSTot = false;
    TIde& ide = m_nfe.Ide;

    // A drawn code goes into the model first: every later generation keeps the same key, and the code
    // survives a key that an empty issue date leaves short.
    if (ide.cNF <= 0)
        ide.cNF = OrtaDFeUtil::GerarCodigoDFe(ide.nNF, 8);
    // When the avulsa group carries a CNPJ, that number takes the issuer's place in the key. The
    // test for blank matches the one in GerarAvulsa, so the key uses this CNPJ exactly when the
    // group is written.
    const QString documento = m_nfe.Avulsa.CNPJ.trimmed().isEmpty() ? m_nfe.Emit.CNPJCPF : m_nfe.Avulsa.CNPJ;
    ChaveNFe =
        OrtaDFeUtil::GerarChaveAcesso(ide.cUF, ide.dEmi, documento, ide.serie, ide.nNF,
                                      dfeConversao::TpEmisToStr(ide.tpEmis).toInt(), ide.cNF, ide.modelo);
    // Only digits are compared, so the "NFe" prefix of the Id that was read does not count as a
    // difference. On a mismatch the key formed from the fields is still the one written, and the
    // alert shows both. A document that was not read from a file has no key here and skips the
    // comparison.
    const QString chaveLida = OrtaUtil::OnlyNumber(m_nfe.infNFe.IDLido);
    if (!chaveLida.isEmpty() && chaveLida != ChaveNFe)
        wAlerta(
            QStringLiteral("A03"), QStringLiteral("Id"), QStringLiteral("Chave de acesso"),
            QStringLiteral("A chave lida do arquivo (%1) difere da chave formada pelos campos da nota (%2)")
                .arg(chaveLida, ChaveNFe));
    // Both values must be in the model before GerarInfNFe runs, since it writes ID as the
    // attribute and GerarIde writes cDV.
    m_nfe.infNFe.ID = QStringLiteral("NFe") + ChaveNFe;
    ide.cDV = OrtaDFeUtil::ExtrairDigitoChaveAcesso(m_nfe.infNFe.ID);
    // Reads the code back from the key so that ide and key carry the same number. Before it come
    // cUF (2), year and month (4), CNPJ or CPF (14), model (2), series (3), number (9) and
    // emission type (1), 35 digits in all, so the code starts at index 35 and takes 8. A key of
    // another length has no reliable position, and cNF stays as it is.
    if (ChaveNFe.size() == 44)
        ide.cNF = ChaveNFe.mid(35, 8).toInt();

    Document().clear();
    const QString ns = QString::fromLatin1(kNamespaceNFe);
    TOrtaXmlNode nfe = CreateElement(QStringLiteral("NFe"), ns);
    TOrtaXmlNode raiz = nfe;
    const bool processado = !m_nfe.procNFe.nProt.isEmpty();
    // A protocol number in the model is what makes the document a processed one: nfeProc becomes
    // the root, with NFe as its first child and protNFe added at the end of this method. Without
    // it NFe is the root.
    if (processado) {
        raiz = CreateElement(QStringLiteral("nfeProc"), ns);
        raiz.setAttribute(QStringLiteral("versao"), versaoTexto());
        raiz.appendChild(nfe);
    }
    Document().setRoot(raiz);

    // The node variables are handles to nodes in the tree. NFe is already placed under its root
    // here, and what is attached through nfe from now on still ends up in the document.
    anexar(nfe, GerarInfNFe());

    if (!m_nfe.infNFeSupl.qrCode.isEmpty()) {
        // The on-line form (with "?p=") is plain text; any other form goes into a CDATA section, which the
        // field rule makes a real CDATA node (never escaped markup). A text holding "]]>" cannot live in a
        // section: it stays escaped text, whole.
        QString qr = m_nfe.infNFeSupl.qrCode;
        if (!qr.contains(QLatin1String("?p=")) && !qr.contains(QLatin1String("]]>")))
            qr = QStringLiteral("<![CDATA[") + qr + QStringLiteral("]]>");
        TOrtaXmlNode supl = elemento("infNFeSupl");
        anexar(supl, campo(tcStr, "ZX02", "qrCode", 60, 1000, 1, qr,
                           "Texto com o QR-Code impresso no DANFE NFC-e.", false));
        // Layouts before 4.00 have no urlChave beside the QR code, so it is written from 4.00 on.
        if (versao() >= 400)
            anexar(supl, campo(tcStr, "ZX03", "urlChave", 21, 85, 1, m_nfe.infNFeSupl.urlChave,
                               "URL de consulta por chave de acesso a ser impressa no DANFE NFC-e", false));
        anexar(nfe, supl);
    }

    // Signature has to follow infNFe and infNFeSupl inside NFe. The URI is rebuilt from the
    // current ID so that it refers to the Id attribute just written, "#NFe" plus the digits of the
    // key. gerarAssinatura does not look at the URI, so setting it does not change a later
    // decision.
    if (gerarAssinatura()) {
        m_nfe.signature.URI = QStringLiteral("#NFe") + OrtaUtil::OnlyNumber(m_nfe.infNFe.ID);
        anexar(nfe, GerarSignature(m_nfe.signature));
    }

    if (processado)
        anexar(raiz, GerarProtNFe());
    return true;
}

// The calls follow the sequence of the layout, which is part of its validity: moving one gives XML
// with the same content that the schema refuses. A new group belongs at its place in that
// sequence, not at the end.
TOrtaXmlNode TNFeXmlWriter::GerarInfNFe() {
    TOrtaXmlNode inf = elemento("infNFe");
    inf.setAttribute(QStringLiteral("Id"), m_nfe.infNFe.ID);
    inf.setAttribute(QStringLiteral("versao"), versaoTexto());
    anexar(inf, GerarIde());
    anexar(inf, GerarEmit());
    anexar(inf, GerarAvulsa());
    const TDest& d = m_nfe.Dest;
    // The group is left out in one case only: a model 65 document whose recipient has no CNPJ or
    // CPF, no foreign identification and a UF other than EX. A model 55 document always gets dest,
    // even with empty data, so that the missing fields show up.
    if (!(d.CNPJCPF.isEmpty() && d.idEstrangeiro.isEmpty() && d.EnderDest.UF != QLatin1String("EX") &&
          m_nfe.Ide.modelo == 65))
        anexar(inf, GerarDest());
    anexar(inf, GerarRetirada());
    anexar(inf, GerarEntrega());
    anexar(inf, GerarautXML());
    anexar(inf, GerarDet());
    anexar(inf, GerarTotal());
    anexar(inf, GerarTransp());
    anexar(inf, GerarCobr());
    // From layout 4.00 every model has the payment group. From 3.00 up to there only models other
    // than 55 have it, and earlier layouts have none. A model 55 document in 3.10 therefore skips
    // it, while a model 65 one writes it.
    if ((versao() >= 300 && m_nfe.Ide.modelo != 55) || versao() >= 400)
        anexar(inf, Gerarpag());
    anexar(inf, GerarInfIntermed());
    anexar(inf, GerarInfAdic());
    anexar(inf, GerarExporta());
    anexar(inf, GerarCompra());
    anexar(inf, GerarCana());
    if (versao() >= 400)
        anexar(inf, GerarinfRespTec());
    anexar(inf, GerarAgropecuario());
    return inf;
}

// Fills the three outputs from the values of the model, with country 0 read as Brazil (1058). For
// another country the model's municipality is ignored and the fixed trio EX, EXTERIOR and 9999999
// goes out. The outputs are cleared before the inputs are read, so a caller must pass separate
// strings: handing in the model's own xMun as output would empty the input as well.
void TNFeXmlWriter::AjustarMunicipioUF(QString& xUF, QString& xMun, int& cMun, int cPais, const QString& vxUF,
                                       const QString& vxMun, int vcMun) {
    xUF.clear();
    xMun.clear();
    if (cPais == 0)
        cPais = 1058;
    if (cPais == 1058) {
        xUF = vxUF;
        xMun = vxMun;
        cMun = vcMun;
    } else {
        xUF = QStringLiteral("EX");
        xMun = QStringLiteral("EXTERIOR");
        cMun = 9999999;
    }
    const TNFeXmlWriterOptions& op = Opcoes();
    if (!op.NormatizarMunicipios)
        return;
    // Completes whichever half is missing: a code of 0 is looked up by name and UF, and an empty
    // name is looked up by code. The comparisons with EXTERIOR and 9999999 keep addresses abroad
    // out of the municipality table. When both halves are present neither lookup runs, and they
    // are not compared with each other.
    if (cMun == 0 && xMun != QLatin1String("EXTERIOR"))
        cMun = OrtaDFeUtil::ObterCodigoMunicipio(xMun, xUF, op.PathArquivoMunicipios);
    else if (xMun.isEmpty() && cMun != 9999999)
        xMun = OrtaDFeUtil::ObterNomeMunicipio(cMun, xUF, op.PathArquivoMunicipios);
}

// ---- ide and referenced documents

TOrtaXmlNode TNFeXmlWriter::GerarIde() {
    const TIde& ide = m_nfe.Ide;
    const int v = versao();
    TOrtaXmlNode no = elemento("ide");
    // In these calls the three numbers after the tag are the minimum length, the maximum length
    // and the occurrence, where 1 marks a mandatory field and 0 an optional one.
    anexar(no, campo(tcInt, "B02", "cUF", 2, 2, 1, ide.cUF, "Código IBGE da UF"));
    if (!OrtaDFeUtil::ValidarCodigoUF(ide.cUF))
        alerta("B02", "cUF", "Código IBGE da UF", kInvalido);
    anexar(no, campo(tcInt, "B03", "cNF", 8, 8, 1, ide.cNF, "Código do Documento Fiscal"));
    anexar(no, campo(tcStr, "B04", "natOp", 1, 60, 1, ide.natOp, "Descrição da Natureza da Operação"));
    if (v < 400)
        anexar(no, campo(tcStr, "B05", "indPag", 1, 1, 1, IndpagToStrEX(ide.indPag),
                         "Indicador da forma de pagamento"));
    anexar(no, campo(tcInt, "B06", "mod", 2, 2, 1, ide.modelo, "Modelo do Documento Fiscal"));
    anexar(no, campo(tcInt, "B07", "serie", 1, 3, 1, ide.serie, "Série do Documento Fiscal"));
    anexar(no, campo(tcInt, "B08", "nNF", 1, 9, 1, ide.nNF, "Numero do Documento Fiscal"));
    // From 3.00 on, date and time form one value with an offset. Earlier layouts have a plain
    // date, with the exit time in a field of its own.
    if (v >= 300) {
        anexar(no, campo(tcStr, "B09", "dhEmi", 25, 25, 1, dhUTC(ide.dEmi), "Data de emissão"));
        // Only model 55 has an exit date here. The zero-date test is needed besides isValid,
        // because a date that stands for "none" can still be a valid QDateTime.
        if (nfe55() && ide.dSaiEnt.isValid() && !OrtaUtil::IsZeroDate(ide.dSaiEnt.date()))
            anexar(no, campo(tcStr, "B10", "dhSaiEnt", 25, 25, 0, dhUTC(ide.dSaiEnt),
                             "Data de saída ou entrada da mercadoria/produto"));
    } else {
        anexar(no, campo(tcDat, "B09", "dEmi", 10, 10, 1, ide.dEmi, "Data de emissão"));
        anexar(no, campo(tcDat, "B10", "dSaiEnt", 10, 10, 0, ide.dSaiEnt,
                         "Data de saída ou entrada da mercadoria/produto"));
        // The time means nothing without its date, so hSaiEnt depends on dSaiEnt and not on its
        // own value.
        if (ide.dSaiEnt.isValid() && !OrtaUtil::IsZeroDate(ide.dSaiEnt.date()))
            anexar(no, campo(tcHor, "B10a", "hSaiEnt", 8, 8, 0, ide.hSaiEnt,
                             "Hora de saída ou entrada da mercadoria/produto"));
    }
    anexar(no,
           campo(tcDat, "B09", "dPrevEntrega", 10, 10, 0, ide.dPrevEntrega, "Data de previsão de entrega"));
    anexar(no, campo(tcStr, "B11", "tpNF", 1, 1, 1, dfeConversao::tpNFToStr(ide.tpNF),
                     "Tipo do Documento Fiscal"));
    if (v >= 300)
        anexar(no, campo(tcStr, "B11a", "idDest", 1, 1, 1, DestinoOperacaoToStr(ide.idDest),
                         "Destino da Operação"));
    anexar(no, campo(tcInt, "B12", "cMunFG", 7, 7, 1, ide.cMunFG, "Código do Município FG"));
    if (!OrtaDFeUtil::ValidarMunicipio(ide.cMunFG))
        alerta("B12", "cMunFG", "Código do Município FG", kInvalido);
    // The guard also keeps the municipality check away from an absent code, which would otherwise
    // raise an alert for a field that is not written.
    if (ide.cMunFGIBS > 0) {
        anexar(no, campo(tcInt, "B12a", "cMunFGIBS", 7, 7, 0, ide.cMunFGIBS,
                         "Código do Município de consumo, fato gerador do IBS / CBS"));
        if (!OrtaDFeUtil::ValidarMunicipio(ide.cMunFGIBS))
            alerta("B12", "cMunFGIBS", "Código do Município de consumo, fato gerador do IBS / CBS",
                   kInvalido);
    }
    // The referenced documents change place with the layout: before 3.00 they stand between cMunFG
    // and tpImp, from 3.00 on they follow the contingency fields. The two conditions exclude each
    // other, so the list is written once.
    if (v < 300)
        anexar(no, GerarIdeNFref());
    anexar(no, campo(tcStr, "B21", "tpImp", 1, 1, 1, dfeConversao::TpImpToStr(ide.tpImp),
                     "Formato de Impressão do Documento Auxiliar"));
    anexar(no,
           campo(tcStr, "B22", "tpEmis", 1, 1, 1, dfeConversao::TpEmisToStr(ide.tpEmis), "Tipo de Emissão"));
    anexar(no, campo(tcInt, "B23", "cDV", 1, 1, 1, ide.cDV, "Digito Verificador"));
    anexar(no, campo(tcStr, "B24", "tpAmb", 1, 1, 1, dfeConversao::TpAmbToStr(ide.tpAmb),
                     "Identificação do Ambiente"));
    anexar(no,
           campo(tcStr, "B25", "finNFe", 1, 1, 1, FinNFeToStr(ide.finNFe), "Finalidade de emissão da NFe"));
    if (v >= 400 && ide.finNFe == TpcnFinalidadeNFe::fnDebito)
        anexar(no, campo(tcStr, "B25a", "tpNFDebito", 2, 2, 0, tpNFDebitoToStr(ide.tpNFDebito),
                         "Tipo de Nota de Débito"));
    if (v >= 400 && ide.finNFe == TpcnFinalidadeNFe::fnCredito)
        anexar(no, campo(tcStr, "B25b", "tpNFCredito", 2, 2, 0, tpNFCreditoToStr(ide.tpNFCredito),
                         "Tipo de Nota de Crédito"));
    if (v >= 300) {
        anexar(no, campo(tcStr, "B25a", "indFinal", 1, 1, 1, ConsumidorFinalToStr(ide.indFinal),
                         "Indicador de Operação com Consumidor Final"));
        anexar(no, campo(tcStr, "B25b", "indPres", 1, 1, 1, PresencaCompradorToStr(ide.indPres),
                         "Indicador de Presença do Consumidor Final"));
    }
    if (v >= 400)
        anexar(no, campo(tcStr, "B25b", "indIntermed", 1, 1, 0, IndIntermedToStr(ide.indIntermed),
                         "Indicador de Intermediador/marketplace"));
    anexar(no, campo(tcStr, "B26", "procEmi", 1, 1, 1, dfeConversao::procEmiToStr(ide.procEmi),
                     "Processo de emissão do DF-e"));
    anexar(no, campo(tcStr, "B27", "verProc", 1, 20, 1, ide.verProc, "Versão do processo de emissão"));
    // Either the date or the justification is enough to declare contingency, and then both fields
    // are mandatory. A justification without a date thus still asks for dhCont, instead of
    // dropping the half-filled pair.
    const bool contingencia =
        (ide.dhCont.isValid() && !OrtaUtil::IsZeroDate(ide.dhCont.date())) || !ide.xJust.isEmpty();
    if (contingencia) {
        // Before 3.00 the value has no offset and takes 19 characters, as in 2012-05-01T08:30:00.
        // An invalid date becomes an empty text in a mandatory field.
        if (v >= 300)
            anexar(no, campo(tcStr, "B28", "dhCont", 25, 25, 1, dhUTC(ide.dhCont),
                             "Data e Hora da entrada em contingência"));
        else
            anexar(no, campo(tcStr, "B28", "dhCont", 19, 19, 1,
                             ide.dhCont.isValid() ? ide.dhCont.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))
                                                  : QString(),
                             "Data e Hora da entrada em contingência"));
        anexar(no, campo(tcStr, "B29", "xJust", 1, 256, 1, ide.xJust,
                         "Justificativa da entrada em contingência"));
    }
    if (v >= 300)
        anexar(no, GerarIdeNFref());
    anexar(no, Gerar_Ide_CompraGov());
    anexar(no, Gerar_gPagAntecipado());
    return no;
}

QList<TOrtaXmlNode> TNFeXmlWriter::GerarIdeNFref() {
    QList<TOrtaXmlNode> r;
    const TNFrefCollection& refs = m_nfe.Ide.NFref;
    for (int i = 0; i < refs.Count(); ++i) {
        const TNFrefCollectionItem& item = refs[i];
        TOrtaXmlNode no = elemento("NFref");
        // Each kind of reference has its own sign of presence: a key that is not empty, a number
        // above 0, or a COO that is not empty. The tests are independent, so an entry is not
        // limited to the first kind that matches.
        if (!item.refNFe.isEmpty() || !item.refNFeSig.isEmpty())
            anexar(no, GerarIdeNFrerefNFe(i));
        if (item.RefNF.nNF > 0)
            anexar(no, GerarIdeNFrefRefNF(i));
        if (item.RefNFP.nNF > 0)
            anexar(no, GerarRefNFP(i));
        if (!item.refCTe.isEmpty())
            anexar(no, GerarIdeNFrerefCTe(i));
        if (!item.RefECF.nCOO.isEmpty())
            anexar(no, GerarRefECF(i));
        r << no;
    }
    limite(refs.Count(), 999, "B12a", "NFref", "Quantidade de Documento Fiscal");
    return r;
}

TOrtaXmlNode TNFeXmlWriter::GerarIdeNFrerefNFe(int i) {
    const TNFrefCollectionItem& item = m_nfe.Ide.NFref[i];
    const char* descricao = "Chave de acesso das NF-e referenciadas";
    // When both keys are filled, refNFe wins and refNFeSig is not written. Only refNFe goes
    // through the key check; refNFeSig is reduced to its digits and written without one.
    if (!item.refNFe.isEmpty()) {
        TOrtaXmlNode no =
            campo(tcEsp, "B13", "refNFe", 44, 44, 1, OrtaUtil::OnlyNumber(item.refNFe), descricao);
        if (!OrtaDFeUtil::ValidarChave(item.refNFe))
            alerta("B13", "refNFe", descricao, kInvalido);
        return no;
    }
    return campo(tcEsp, "B13", "refNFeSig", 44, 44, 1, OrtaUtil::OnlyNumber(item.refNFeSig), descricao);
}

TOrtaXmlNode TNFeXmlWriter::GerarIdeNFrefRefNF(int i) {
    const TRefNF& r = m_nfe.Ide.NFref[i].RefNF;
    TOrtaXmlNode no = elemento("refNF");
    anexar(no, campo(tcInt, "B15", "cUF", 2, 2, 1, r.cUF, "Código IBGE da UF"));
    if (!OrtaDFeUtil::ValidarCodigoUF(r.cUF))
        alerta("B15", "cUF", "Código IBGE da UF", kInvalido);
    anexar(no, campo(tcEsp, "B16", "AAMM", 4, 4, 1, r.AAMM, "Ano e Mês"));
    if (!OrtaDFeUtil::ValidarAAMM(r.AAMM))
        alerta("B16", "AAMM", "Ano e Mês", "Periodo inválido");
    anexar(no, AddNodeCNPJ(QStringLiteral("B17"), r.CNPJ, 1058, true));
    anexar(no, campo(tcInt, "B18", "mod", 2, 2, 1, r.modelo, "Modelo do Documento Fiscal"));
    // The layout version is passed along because the set of accepted models depends on it.
    if (!OrtaDFeUtil::ValidarMod(r.modelo, m_nfe.infNFe.Versao.toDouble()))
        alerta("B18", "mod", "Modelo do Documento Fiscal", "Modelo de documento inválido");
    anexar(no, campo(tcInt, "B19", "serie", 1, 3, 1, r.serie, "Série do Documento Fiscal"));
    anexar(no, campo(tcInt, "B20", "nNF", 1, 9, 1, r.nNF, "Numero do Documento Fiscal"));
    return no;
}

TOrtaXmlNode TNFeXmlWriter::GerarRefNFP(int i) {
    const TRefNFP& r = m_nfe.Ide.NFref[i].RefNFP;
    TOrtaXmlNode no = elemento("refNFP");
    anexar(no, campo(tcInt, "B20b", "cUF", 2, 2, 1, r.cUF, "Código IBGE da UF"));
    if (!OrtaDFeUtil::ValidarCodigoUF(r.cUF))
        alerta("B20b", "cUF", "Código IBGE da UF", kInvalido);
    anexar(no, campo(tcEsp, "B20c", "AAMM", 4, 4, 1, r.AAMM, "Ano e Mês"));
    if (!OrtaDFeUtil::ValidarAAMM(r.AAMM))
        alerta("B20c", "AAMM", "Ano e Mês", "Periodo inválido");
    // A rural producer may be a person or a company, hence the two ids for CNPJ and CPF.
    // GerarIdeNFrefRefNF accepts a CNPJ only.
    anexar(no, cnpjcpf("B20d", "B20e", r.CNPJCPF));
    anexar(no, campo(tcStr, "B20f", "IE", 1, 14, 1, r.IE, "Inscrição Estadual"));
    anexar(no, campo(tcInt, "B20f", "mod", 2, 2, 1, r.modelo, "Modelo do Documento Fiscal"));
    anexar(no, campo(tcInt, "B20g", "serie", 1, 3, 1, r.serie, "Série do Documento Fiscal"));
    anexar(no, campo(tcInt, "B20h", "nNF", 1, 9, 1, r.nNF, "Numero do Documento Fiscal"));
    return no;
}

TOrtaXmlNode TNFeXmlWriter::GerarIdeNFrerefCTe(int i) {
    const QString& chave = m_nfe.Ide.NFref[i].refCTe;
    const char* descricao = "Chave de acesso do CT-e referenciado";
    // The element gets only the digits of the key, while the check below receives the text as the
    // model holds it.
    TOrtaXmlNode no = campo(tcEsp, "B20i", "refCTe", 44, 44, 1, OrtaUtil::OnlyNumber(chave), descricao);
    if (!OrtaDFeUtil::ValidarChave(chave))
        alerta("B20i", "refCTe", descricao, kInvalido);
    return no;
}

TOrtaXmlNode TNFeXmlWriter::GerarRefECF(int i) {
    const TRefECF& r = m_nfe.Ide.NFref[i].RefECF;
    TOrtaXmlNode no = elemento("refECF");
    anexar(no, campo(tcStr, "B20k", "mod", 2, 2, 1, ECFModRefToStr(r.modelo), "Modelo do Documento Fiscal"));
    anexar(no, campo(tcInt, "B20l", "nECF", 3, 3, 1, r.nECF, "Número de ordem seqüencial do ECF"));
    anexar(no,
           campo(tcInt, "B20m", "nCOO", 6, 6, 1, r.nCOO, "Número do Contador de Ordem de Operação - COO"));
    return no;
}

// ---- parties and places

TOrtaXmlNode TNFeXmlWriter::GerarEmit() {
    const TEmit& e = m_nfe.Emit;
    TOrtaXmlNode no = elemento("emit");
    anexar(no, cnpjcpf("C02", "C02a", e.CNPJCPF));
    anexar(no, campo(tcStr, "C03", "xNome", 2, 60, 1, e.xNome, "Razão social ou Nome"));
    anexar(no, campo(tcStr, "C04", "xFant", 1, 60, 0, e.xFant, "Nome fantasia"));
    anexar(no, GerarEmitEnderEmit());
    // ISENTO has to be kept apart, since reducing it to digits would leave nothing. The comparison
    // is exact, capitals included. Any other value loses its punctuation: "123.456.789" goes out
    // as "123456789".
    const QString ie = e.IE == QLatin1String("ISENTO") ? e.IE : OrtaUtil::OnlyNumber(e.IE);
    anexar(no, campo(tcStr, "C17", "IE", 0, 14, 1, ie, "Inscrição Estadual"));
    // Documents issued by the tax authority itself (peAvulsaFisco) skip this check. The
    // registration is tested against the state of Ide.cUF, not the UF of the issuer's address.
    if (Opcoes().ValidarInscricoes && m_nfe.Ide.procEmi != TOrtaProcessoEmissao::peAvulsaFisco) {
        if (e.IE.isEmpty())
            alerta("C17", "IE", "Inscrição Estadual", "Nenhum valor informado");
        else if (!OrtaDFeUtil::ValidarIE(e.IE, dfeConversao::CUFtoUF(m_nfe.Ide.cUF)))
            alerta("C17", "IE", "Inscrição Estadual", kInvalido);
    }
    anexar(no, campo(tcStr, "C18", "IEST", 2, 14, 0, e.IEST, "Inscrição Estadual do Substituto tributário"));
    anexar(no, campo(tcStr, "C19", "IM", 1, 15, 0, e.IM, "Inscrição Municipal"));
    // CNAE accompanies the municipal registration: without IM it is left out even when the model
    // holds one.
    if (!e.IM.isEmpty())
        anexar(no, campo(tcStr, "C20", "CNAE", 7, 7, 0, e.CNAE,
                         "Classificação Nacional de Atividades Econômicas"));
    if (versao() >= 200)
        anexar(no, campo(tcStr, "C21", "CRT", 1, 1, 1, CRTToStr(e.CRT), "Código de Regime Tributário"));
    return no;
}

TOrtaXmlNode TNFeXmlWriter::GerarEmitEnderEmit() {
    const TenderEmit& a = m_nfe.Emit.EnderEmit;
    QString uf, mun;
    int cMun = 0;
    // The country is fixed as 1058, so an issuer is never turned into EX. The checks below look at
    // the adjusted code and UF, which may come from the lookup and not from the model.
    AjustarMunicipioUF(uf, mun, cMun, 1058, a.UF, a.xMun, a.cMun);
    TOrtaXmlNode no = elemento("enderEmit");
    anexar(no, campo(tcStr, "C06", "xLgr", 2, 60, 1, a.xLgr, "Logradouro"));
    anexar(no,
           campo(tcStr, "C07", "nro", 1, 60, 1,
                 OrtaDFeUtil::ExecutarAjusteTagNro(Opcoes().AjustarTagNro, a.nro), "Número do Logradouro"));
    anexar(no, campo(tcStr, "C08", "xCpl", 1, 60, 0, a.xCpl, "Complemento"));
    anexar(no, campo(tcStr, "C09", "xBairro", 2, 60, 1, a.xBairro, "Bairro"));
    anexar(no, campo(tcInt, "C10", "cMun", 1, 7, 1, cMun, "Código IBGE do município"));
    if (!OrtaDFeUtil::ValidarMunicipio(cMun))
        alerta("C10", "cMun", "Código IBGE do município", kInvalido);
    anexar(no, campo(tcStr, "C11", "xMun", 2, 60, 1, mun, "Nome do município"));
    anexar(no, campo(tcStr, "C12", "UF", 2, 2, 1, uf, "Sigla da UF"));
    if (!OrtaDFeUtil::ValidarUF(uf))
        alerta("C12", "UF", "Sigla da UF", kInvalido);
    anexar(no, campo(tcInt, "C13", "CEP", 8, 8, 1, a.CEP, "CEP"));
    anexar(no, campo(tcInt, "C14", "cPais", 4, 4, 0, 1058, "Código do País"));
    anexar(no, campo(tcStr, "C15", "xPais", 1, 60, 0, a.xPais, "Nome do País"));
    anexar(no, campo(tcStr, "C16", "fone", 6, 14, 0, OrtaUtil::OnlyNumber(a.fone), "Telefone"));
    return no;
}

TOrtaXmlNode TNFeXmlWriter::GerarAvulsa() {
    const TAvulsa& a = m_nfe.Avulsa;
    // The CNPJ alone decides whether the group exists; other filled fields do not bring it in.
    if (a.CNPJ.trimmed().isEmpty())
        return {};
    TOrtaXmlNode no = elemento("avulsa");
    anexar(no, campo(tcStr, "D02", "CNPJ", 14, 14, 1, a.CNPJ, "CNPJ(MF)"));
    anexar(no, campo(tcStr, "D03", "xOrgao", 1, 60, 1, a.xOrgao, "Orgão emitente"));
    anexar(no, campo(tcStr, "D04", "matr", 1, 60, 1, a.matr, "Matrícula do agente"));
    anexar(no, campo(tcStr, "D05", "xAgente", 1, 60, 1, a.xAgente, "Nome do agente"));
    anexar(no, campo(tcStr, "D06", "fone", 6, 14, 0, OrtaUtil::OnlyNumber(a.fone), "Telefone"));
    anexar(no, campo(tcStr, "D07", "UF", 2, 2, 1, a.UF, "Sigla da UF"));
    if (!OrtaDFeUtil::ValidarUF(a.UF))
        alerta("D07", "UF", "Sigla da UF", kInvalido);
    anexar(no, campo(tcStr, "D08", "nDAR", 1, 60, 0, a.nDAR, "Número do Documento Arrecadação de Receita"));
    anexar(no, campo(tcDat, "D09", "dEmi", 10, 10, 0, a.dEmi, "Data de emissão"));
    anexar(no, campo(tcDe2, "D10", "vDAR", 1, 15, 0, a.vDAR,
                     "Valor total constante no Documento de arrecadação de Receita"));
    anexar(no, campo(tcStr, "D11", "repEmi", 1, 60, 1, a.repEmi, "Repartição Fiscal emitente"));
    anexar(no,
           campo(tcDat, "D12", "dPag", 10, 10, 0, a.dPag, "Data de pagamento do Documento de Arrecadação"));
    return no;
}

TOrtaXmlNode TNFeXmlWriter::GerarDest() {
    // The reference is not const because this method changes the recipient: the name in the test
    // environment, and the registration indicator for older layouts.
    TDest& d = m_nfe.Dest;
    const int v = versao();
    TOrtaXmlNode no = elemento("dest");
    // A foreign id or a country other than Brazil selects idEstrangeiro, and a country of 0 counts
    // as Brazil. The field is mandatory with minimum length 0, so a recipient abroad without a
    // document number still takes this path. Otherwise CNPJ or CPF is used, mandatory only for
    // model 55.
    if (v >= 300 && (!d.idEstrangeiro.isEmpty() || (d.EnderDest.cPais != 0 && d.EnderDest.cPais != 1058)))
        anexar(no, campo(tcStr, "E03a", "idEstrangeiro", 0, 20, 1, d.idEstrangeiro,
                         "Documento de Identificação do Estrangeiro"));
    else
        anexar(no, cnpjcpf("E02", "E03", d.CNPJCPF, nfe55()));
    // In the test environment the fixed text replaces the name in the model itself, so the real
    // name is no longer there after generation. Code that needs it must keep its own copy
    // beforehand.
    if (m_nfe.Ide.tpAmb == TOrtaTipoAmbiente::taHomologacao)
        d.xNome = QString::fromUtf8(kNomeHomologacao);
    anexar(no, campo(tcStr, "E04", "xNome", 2, 60, nfe55() ? 1 : 0, d.xNome, "Razão social ou Nome"));
    // GerarDestEnderDest fills this with the adjusted UF, and the state registration check further
    // down uses it. The address must therefore come first; when it is not written, ufDest stays
    // empty.
    QString ufDest;
    if (nfe55() || !d.EnderDest.xLgr.isEmpty())
        anexar(no, GerarDestEnderDest(ufDest));
    // Layouts before 3.10 do not carry the indicator. It is then set to inContribuinte, so that a
    // leftover inIsento in the model cannot suppress the IE below.
    if (v >= 310)
        anexar(no, campo(tcStr, "E16a", "indIEDest", 1, 1, 1, dfeConversao::indIEDestToStr(d.indIEDest),
                         "Indicador da IE do Destinatário"));
    else
        d.indIEDest = TindIEDest::inContribuinte;
    // An exempt recipient gets no IE. For the others, layouts before 3.00 always have the element,
    // even empty, while later ones have it only with a value. An IE made of blanks counts as a
    // value here, but the last branch writes it for model 55 only.
    if (d.indIEDest != TindIEDest::inIsento && (!d.IE.isEmpty() || v < 300)) {
        const char* descricao = "Inscrição Estadual";
        if (d.IE.isEmpty())
            anexar(no, campo(tcStr, "E17", "IE", 0, 14, 1, QString(), descricao));
        else if (d.IE == QLatin1String("ISENTO"))
            anexar(no, campo(tcStr, "E17", "IE", 0, 14, 1, d.IE, descricao));
        else if (nfe55() || !d.IE.trimmed().isEmpty())
            anexar(no, campo(tcStr, "E17", "IE", 0, 14, 1, OrtaUtil::OnlyNumber(d.IE), descricao));
        if (Opcoes().ValidarInscricoes && !d.IE.isEmpty() && d.IE != QLatin1String("ISENTO") &&
            !OrtaDFeUtil::ValidarIE(d.IE, ufDest))
            alerta("E17", "IE", descricao, kInvalido);
    }
    anexar(no, campo(tcStr, "E18", "ISUF", 8, 9, 0, d.ISUF, "Inscrição na SUFRAMA"));
    if (Opcoes().ValidarInscricoes && !d.ISUF.isEmpty() && !OrtaDFeUtil::ValidarISUF(d.ISUF))
        alerta("E18", "ISUF", "Inscrição na SUFRAMA", kInvalido);
    anexar(no, campo(tcStr, "E18a", "IM", 1, 15, 0, d.IM, "Inscrição Municipal"));
    anexar(no, campo(tcStr, "E19", "email", 1, 60, 0, d.Email, "Endereço de E-mail"));
    return no;
}

TOrtaXmlNode TNFeXmlWriter::GerarDestEnderDest(QString& UFDest) {
    const TEnderDest& a = m_nfe.Dest.EnderDest;
    QString mun;
    int cMun = 0;
    // UFDest is an output for GerarDest as well as the UF written here: "EX" for a recipient
    // abroad, the model's UF otherwise.
    AjustarMunicipioUF(UFDest, mun, cMun, a.cPais, a.UF, a.xMun, a.cMun);
    TOrtaXmlNode no = elemento("enderDest");
    anexar(no, campo(tcStr, "E06", "xLgr", 2, 60, 1, a.xLgr, "Logradouro"));
    anexar(no,
           campo(tcStr, "E07", "nro", 1, 60, 1,
                 OrtaDFeUtil::ExecutarAjusteTagNro(Opcoes().AjustarTagNro, a.nro), "Número do Logradouro"));
    anexar(no, campo(tcStr, "E08", "xCpl", 1, 60, 0, a.xCpl, "Complemento"));
    anexar(no, campo(tcStr, "E09", "xBairro", 1, 60, 1, a.xBairro, "Bairro"));
    anexar(no, campo(tcInt, "E10", "cMun", 1, 7, 1, cMun, "Código IBGE do município"));
    if (!OrtaDFeUtil::ValidarMunicipio(cMun))
        alerta("E10", "cMun", "Código IBGE do município", kInvalido);
    anexar(no, campo(tcStr, "E11", "xMun", 2, 60, 1, mun, "Nome do município"));
    anexar(no, campo(tcStr, "E12", "UF", 2, 2, 1, UFDest, "Sigla da UF"));
    if (!OrtaDFeUtil::ValidarUF(UFDest))
        alerta("E12", "UF", "Sigla da UF", kInvalido);
    anexar(no, campo(tcInt, "E13", "CEP", 8, 8, 0, a.CEP, "CEP"));
    // Writes the country as the model has it. The reading of 0 as Brazil happens inside
    // AjustarMunicipioUF on its own copy and does not reach this field.
    anexar(no, campoPais("E14", 2, a.cPais, a.cPaisLido));
    // Only the result -1 raises the alert; other results pass.
    if (OrtaDFeUtil::ValidarCodigoPais(a.cPais) == -1)
        alerta("E14", "cPais", "Código do País", kInvalido);
    anexar(no, campo(tcStr, "E15", "xPais", 2, 60, 0, a.xPais, "Nome do País"));
    anexar(no, campo(tcStr, "E16", "fone", 6, 14, 0, OrtaUtil::OnlyNumber(a.fone), "Telefone"));
    return no;
}

template <typename Local> TOrtaXmlNode TNFeXmlWriter::localEntrega(const Local& l, bool retirada) {
    // The street decides whether the group exists. A place with a name or CNPJ but a blank xLgr is
    // left out whole.
    if (l.xLgr.trimmed().isEmpty())
        return {};
    // The ids differ only in their letter: F for retirada, G for entrega.
    const auto id = [retirada](const char* resto) { return QByteArray(retirada ? "F" : "G") + resto; };
    QString uf, mun;
    int cMun = 0;
    AjustarMunicipioUF(uf, mun, cMun, l.cPais, l.UF, l.xMun, l.cMun);
    TOrtaXmlNode no = elemento(retirada ? "retirada" : "entrega");
    // id() returns a temporary QByteArray that lives until the end of the full expression, so
    // constData() may be used only inside the same call; keeping the pointer in a variable would
    // leave it dangling. The last two arguments make the document number mandatory and turn off
    // zero filling.
    anexar(no, cnpjcpf(id("02").constData(), id("02a").constData(), l.CNPJCPF, true, false));
    anexar(no, campo(tcStr, id("02b").constData(), "xNome", 2, 60, 0, l.xNome, "Razão social ou Nome"));
    anexar(no, campo(tcStr, id("03").constData(), "xLgr", 2, 60, 1, l.xLgr, "Logradouro"));
    anexar(no,
           campo(tcStr, id("04").constData(), "nro", 1, 60, 1,
                 OrtaDFeUtil::ExecutarAjusteTagNro(Opcoes().AjustarTagNro, l.nro), "Número do Logradouro"));
    anexar(no, campo(tcStr, id("05").constData(), "xCpl", 1, 60, 0, l.xCpl, "Complemento"));
    anexar(no, campo(tcStr, id("06").constData(), "xBairro", 2, 60, 1, l.xBairro, "Bairro"));
    anexar(no, campo(tcInt, id("07").constData(), "cMun", 1, 7, 1, cMun, "Código IBGE do município"));
    // retirada checks what it writes; entrega checks the model's own code and UF.
    if (!OrtaDFeUtil::ValidarMunicipio(retirada ? cMun : l.cMun))
        alerta(id("07").constData(), "cMun", "Código IBGE do município", kInvalido);
    anexar(no, campo(tcStr, id("08").constData(), "xMun", 2, 60, 1, mun, "Nome do município"));
    anexar(no, campo(tcStr, id("09").constData(), "UF", 2, 2, 1, uf, "Sigla da UF"));
    if (!OrtaDFeUtil::ValidarUF(retirada ? uf : l.UF))
        alerta(id("09").constData(), "UF", "Sigla da UF", kInvalido);
    anexar(no, campo(tcInt, id("10").constData(), "CEP", 8, 8, 0, l.CEP, "CEP"));
    anexar(no, campoPais(id("11").constData(), 1, l.cPais, l.cPaisLido));
    if (OrtaDFeUtil::ValidarCodigoPais(l.cPais) == -1)
        alerta(id("11").constData(), "cPais", "Código do País", kInvalido);
    anexar(no, campo(tcStr, id("12").constData(), "xPais", 2, 60, 0, l.xPais, "Nome do País"));
    anexar(no,
           campo(tcStr, id("13").constData(), "fone", 6, 14, 0, OrtaUtil::OnlyNumber(l.fone), "Telefone"));
    anexar(no, campo(tcStr, id("14").constData(), "email", 1, 60, 0, l.Email, "Endereço de E-mail"));
    anexar(no, campo(tcStr, id("15").constData(), "IE", 2, 14, 0, OrtaUtil::OnlyNumber(l.IE),
                     "Inscrição Estadual"));
    return no;
}

TOrtaXmlNode TNFeXmlWriter::GerarRetirada() {
    return localEntrega(m_nfe.Retirada, true);
}

TOrtaXmlNode TNFeXmlWriter::GerarEntrega() {
    return localEntrega(m_nfe.Entrega, false);
}

QList<TOrtaXmlNode> TNFeXmlWriter::GerarautXML() {
    QList<TOrtaXmlNode> r;
    for (const TautXMLCollectionItem& item : m_nfe.autXML) {
        TOrtaXmlNode no = elemento("autXML");
        anexar(no, cnpjcpf("G51", "G52", item.CNPJCPF));
        r << no;
    }
    limite(m_nfe.autXML.Count(), 10, "G50", "autXML");
    return r;
}

QList<TOrtaXmlNode> TNFeXmlWriter::Gerardefensivo() {
    QList<TOrtaXmlNode> r;
    for (const TdefensivoCollectionItem& item : m_nfe.agropecuario.defensivo) {
        TOrtaXmlNode no = elemento("defensivo");
        anexar(no, campo(tcStr, "ZF03", "nReceituario", 1, 30, 1, item.nReceituario));
        anexar(no, campo(tcStr, "ZF03a", "CPFRespTec", 1, 11, 1, item.CPFRespTec));
        r << no;
    }
    limite(m_nfe.agropecuario.defensivo.Count(), 20, "ZF02", "defensivo");
    return r;
}

TOrtaXmlNode TNFeXmlWriter::GerarAgropecuario() {
    const Tagropecuario& a = m_nfe.agropecuario;
    // The group holds either pesticides or a transit guide. If the list has entries the guide is
    // ignored, even when it is filled; with neither, no agropecuario element is written.
    if (a.defensivo.Count() > 0) {
        TOrtaXmlNode no = elemento("agropecuario");
        anexar(no, Gerardefensivo());
        return no;
    }
    if (a.guiaTransito.tpGuia == TtpGuia::tpgNenhum)
        return {};
    const TguiaTransito& g = a.guiaTransito;
    TOrtaXmlNode no = elemento("agropecuario");
    TOrtaXmlNode guia = elemento("guiaTransito");
    anexar(guia, campo(tcStr, "ZF06", "tpGuia", 0, 1, 1, TtpGuiaToStr(g.tpGuia)));
    anexar(guia, campo(tcStr, "ZF05", "UFGuia", 0, 2, 1, g.UFGuia));
    anexar(guia, campo(tcStr, "ZF07", "serieGuia", 1, 9, 0, g.serieGuia));
    anexar(guia, campo(tcInt, "ZF08", "nGuia", 1, 9, 1, g.nGuia));
    anexar(no, guia);
    return no;
}

TOrtaXmlNode TNFeXmlWriter::GerarProtNFe() {
    const TProcNFe& p = m_nfe.procNFe;
    // The authority's protocol as it was received (its time offset, Id, signature) while it is the one
    // the model holds; rebuilt from the fields otherwise.
    if (!p.XML_prot.trimmed().isEmpty()) {
        try {
            // The received text is parsed into a document of its own, which ends with this block.
            // The node has to be imported into the writer's document before it is returned.
            TOrtaXmlDocument recebido;
            recebido.loadFromXml(p.XML_prot);
            const TOrtaXmlNode raiz = recebido.root();
            const TOrtaXmlNode inf = raiz.childByName(QStringLiteral("infProt"));
            // The stored text is used only if its root is protNFe and both its protocol number and
            // its key equal those in the model, blanks at the ends aside. If a caller changes
            // nProt or chNFe, the text is passed over and the fields are written instead.
            if (raiz.name() == QLatin1String("protNFe") && !inf.isNull() &&
                inf.childByName(QStringLiteral("nProt")).content().trimmed() == p.nProt.trimmed() &&
                inf.childByName(QStringLiteral("chNFe")).content().trimmed() == p.chNFe.trimmed())
                return Document().importNode(raiz);
        } catch (const EOrtaException&) {
            // not XML: the fields stand
        }
    }
    // This path adds elements directly instead of through campo, so lengths and mandatory fields
    // are not checked here and an empty value becomes an empty element. The key is the protocol's
    // own chNFe, not the ChaveNFe just computed.
    TOrtaXmlNode prot = elemento("protNFe");
    prot.setAttribute(QStringLiteral("versao"), versaoTexto());
    TOrtaXmlNode inf = prot.appendElement(QStringLiteral("infProt"));
    inf.appendElement(QStringLiteral("tpAmb"), dfeConversao::TpAmbToStr(p.tpAmb));
    inf.appendElement(QStringLiteral("verAplic"), p.verAplic);
    inf.appendElement(QStringLiteral("chNFe"), p.chNFe);
    // The offset starts at 3.10 here, whereas the dates in ide have it from 3.00. Older layouts
    // get the local form without an offset, or an empty text when the date is invalid.
    const QString recebido = versao() >= 310 ? dhUTC(p.dhRecbto)
                             : p.dhRecbto.isValid()
                                 ? p.dhRecbto.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))
                                 : QString();
    inf.appendElement(QStringLiteral("dhRecbto"), recebido);
    inf.appendElement(QStringLiteral("nProt"), p.nProt);
    inf.appendElement(QStringLiteral("digVal"), p.digVal);
    inf.appendElement(QStringLiteral("cStat"), QString::number(p.cStat));
    inf.appendElement(QStringLiteral("xMotivo"), p.xMotivo);
    return prot;
}

} // namespace ortaga::fiscal::nfe
