/*
 * Turns the model into an XML tree in two stages: GerarXml first settles the layout version and
 * the access key, then has the Gerar_ methods build the groups from them. A group method builds
 * its element detached and returns it, and the caller attaches it with anexar, so the order of the
 * anexar calls is the order of the elements in the document. VersaoDF, ChaveMDFe and the model's
 * infMDFe.Id are shared state that must be set before the groups are built; a group method called
 * on its own works with whatever the last GerarXml left there. Content problems do not stop the
 * build: they collect in ListaDeAlertas, which decides the result at the end.
 */
#include "OrtaMDFeXmlWriter.h"

#include "DFeFusoHorario.h"
#include "OrtaDFeUtil.h"
#include "OrtaIBGE.h"
#include "OrtaUtil.h"
#include "xml/dfeConversao.h"

namespace ortaga::fiscal::mdfe {

using enum TOrtaTipoCampo;

// Keeps a reference, not a copy: the model must outlive the writer, and changes made to it between
// two calls of GerarXml show up in the next document.
TMDFeXmlWriter::TMDFeXmlWriter(TMDFe& mdfe) : m_mdfe(mdfe) {}

// Opcoes() casts the base options to TMDFeXmlWriterOptions without a check, so this must return
// that class or one derived from it.
std::unique_ptr<TOrtaXmlWriterOptions> TMDFeXmlWriter::CreateOptions() {
    return std::make_unique<TMDFeXmlWriterOptions>();
}

// Reads the Id that GerarXml stores, so before the first run the name comes from whatever Id the
// model already carries; an empty Id leaves just the suffix.
QString TMDFeXmlWriter::ObterNomeArquivo() const {
    return OrtaUtil::OnlyNumber(m_mdfe.infMDFe.Id) + QStringLiteral("-MDFe.xml");
}

// One source for the versao attribute of mdfeProc, infMDFe and protMDFe, so the three cannot
// differ. It formats the model's number, not VersaoDF.
QString TMDFeXmlWriter::versaoTexto() const {
    return ortaga::Decimal<2>::fromDouble(m_mdfe.infMDFe.versao).toString();
}

// The offset depends on Ide.cUF and the TimeZoneConf option, not on the offset of the machine's
// clock, so cUF has to be right before a date is written.
QString TMDFeXmlWriter::dhUTC(const QDateTime& dataHora) {
    return DateTimeWithTimeZone(dataHora, m_mdfe.Ide.cUF, Opcoes().TimeZoneConf);
}

// The conversion has to be fromUtf8 because the descriptions hold accented letters, which a
// Latin-1 conversion would garble in the alert texts.
TOrtaXmlNode TMDFeXmlWriter::campo(TOrtaTipoCampo tipo, const char* id, const char* tag, int min, int max,
                                   int ocorrencias, const QVariant& valor, const char* descricao) {
    return AddNode(tipo, QString::fromUtf8(id), QString::fromUtf8(tag), min, max, ocorrencias, valor,
                   QString::fromUtf8(descricao));
}

// Wraps the amount in a QVariant by hand; since the wrapped value is already a QVariant, the call
// goes to the other overload and does not recurse.
TOrtaXmlNode TMDFeXmlWriter::campo(TOrtaTipoCampo tipo, const char* id, const char* tag, int min, int max,
                                   int ocorrencias, Currency valor, const char* descricao) {
    return campo(tipo, id, tag, min, max, ocorrencias, QVariant::fromValue(valor), descricao);
}

TOrtaXmlNode TMDFeXmlWriter::cnpjcpf(const char* idCNPJ, const char* idCPF, const QString& valor,
                                     bool obrigatorio) {
    return AddNodeCNPJCPF(QString::fromUtf8(idCNPJ), QString::fromUtf8(idCPF), valor, obrigatorio);
}

void TMDFeXmlWriter::alerta(const char* id, const char* tag, const char* descricao, const char* mensagem) {
    wAlerta(QString::fromUtf8(id), QString::fromUtf8(tag), QString::fromUtf8(descricao),
            QString::fromUtf8(mensagem));
}

// Raises one alert for the group, however large the excess, and drops nothing: with a maximum of
// 50, a list of 50 is silent, while 51 gives a single alert and still 51 elements. Callers
// therefore run it after their loop.
void TMDFeXmlWriter::limite(qsizetype quantidade, int maximo, const char* id, const char* tag) {
    if (quantidade > maximo)
        wAlerta(QString::fromUtf8(id), QString::fromUtf8(tag), QString(),
                QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo %1").arg(maximo));
}

// Gives no namespace; in this writer only the MDFe and mdfeProc elements are created with
// kNamespaceMDFe.
TOrtaXmlNode TMDFeXmlWriter::elemento(const char* tag) {
    return CreateElement(QString::fromUtf8(tag));
}

// The caller names the wrapping element, so the same loop serves different seal groups: two seals
// give two wrapper elements with one nLacre each, not one wrapper with two. An empty list gives an
// empty result, which anexar turns into nothing.
QList<TOrtaXmlNode> TMDFeXmlWriter::lacres(const TlacresCollection& lista, const char* grupo, int maximo,
                                           const char* idGrupo, const char* idLacre) {
    QList<TOrtaXmlNode> r;
    for (const TlacresCollectionItem& item : lista) {
        TOrtaXmlNode no = elemento(grupo);
        anexar(no, campo(tcStr, idLacre, "nLacre", 1, 20, 1, item.nLacre, "Número dos Lacres"));
        r << no;
    }
    limite(lista.Count(), maximo, idGrupo, grupo);
    return r;
}

// The order of the steps matters: version, model number, code and key come first because
// Gerar_Ide, Gerar_InfMDFe, the signature URI and the CSRT hash read them while the tree is built.
bool TMDFeXmlWriter::GerarXml() {
    // Emptied at the start because the return value is taken from this list; alerts of an earlier
    // run would otherwise make a good document report false.
    ListaDeAlertas.clear();
    bool versaoConhecida = false;
    // Must precede the group methods, since v300() reads VersaoDF to choose fields, groups and
    // date formats.
    VersaoDF = DblToVersaoMDFe(versaoConhecida, m_mdfe.infMDFe.versao);

    TIde& ide = m_mdfe.Ide;
    bool modeloNumerico = false;
    // Checked before the model is written to, so a raise leaves Id, cMDF and cDV as they were and
    // the previous document in place. Surrounding spaces are accepted (" 58 " gives 58), but an
    // empty text counts as not a number.
    const int modelo = ide.modelo.trimmed().toInt(&modeloNumerico);
    if (!modeloNumerico)
        throw EOrtaDFeException(
            QStringLiteral("Modelo do documento (Ide.modelo) \"%1\" não é um número inteiro válido")
                .arg(ide.modelo));
    // A drawn code goes into the model first, so that every later generation keeps the same key.
    if (ide.cMDF <= 0)
        ide.cMDF = OrtaDFeUtil::GerarCodigoDFe(ide.nMDF, 8);
    // The key's 44 digits are state 2, year and month 4, issuer 14, model 2, series 3, number 9,
    // emission type 1, code 8 and check digit 1. The parts before the code add up to 35, hence
    // mid(35, 8) below, and the last digit is the check digit stored in cDV.
    ChaveMDFe =
        OrtaDFeUtil::GerarChaveAcesso(ide.cUF, ide.dhEmi, m_mdfe.Emit.CNPJCPF, ide.serie, ide.nMDF,
                                      dfeConversao::TpEmisToStr(ide.tpEmis).toInt(), ide.cMDF, modelo);
    m_mdfe.infMDFe.Id = QStringLiteral("MDFe") + ChaveMDFe;
    ide.cDV = ChaveMDFe.right(1).toInt();
    // Reading the code back from the key makes the cMDF element and the key carry the same eight
    // digits.
    if (ChaveMDFe.size() == 44) // without an issue date the key is short and the code is not where it belongs
        ide.cMDF = ChaveMDFe.mid(35, 8).toInt();

    Document().clear();
    // Both possible roots get this namespace, so MDFe declares it itself even when it sits inside
    // mdfeProc.
    const QString ns = QString::fromLatin1(kNamespaceMDFe);
    TOrtaXmlNode mdfe = CreateElement(QStringLiteral("MDFe"), ns);
    // Node variables are handles: a copy refers to the same element. That is why raiz can stand
    // for mdfe here, why mdfe can still be filled after it was attached to its parent, and why
    // anexar may take the parent by value.
    TOrtaXmlNode raiz = mdfe;
    // A filled protocol number alone decides between the bare MDFe and the mdfeProc frame; the
    // other protocol fields are not looked at here.
    const bool processado = !m_mdfe.procMDFe.nProt.isEmpty();
    if (processado) {
        raiz = CreateElement(QStringLiteral("mdfeProc"), ns);
        raiz.setAttribute(QStringLiteral("versao"), versaoTexto());
        raiz.appendChild(mdfe);
    }
    Document().setRoot(raiz);

    // The children of MDFe go in the order the layout requires: infMDFe, then infMDFeSupl, then
    // Signature.
    anexar(mdfe, Gerar_InfMDFe());
    if (!m_mdfe.infMDFeSupl.qrCodMDFe.isEmpty()) {
        TOrtaXmlNode supl = elemento("infMDFeSupl");
        // Inside a CDATA section characters such as & can stand unescaped, which matters for a
        // query address with several parameters.
        anexar(supl,
               AddNode(tcStr, QStringLiteral("#318"), QStringLiteral("qrCodMDFe"), 50, 1000, 1,
                       QStringLiteral("<![CDATA[") + m_mdfe.infMDFeSupl.qrCodMDFe + QStringLiteral("]]>"),
                       QStringLiteral("Texto do QR-Code para consulta"), false));
        anexar(mdfe, supl);
    }

    TSignature& assinatura = m_mdfe.signature;
    const bool assinada = !assinatura.DigestValue.isEmpty() && !assinatura.SignatureValue.isEmpty() &&
                          !assinatura.X509Certificate.isEmpty();
    // Not the opposite of assinada: when only one or two of the three values are filled, both
    // flags are false, so neither taSomenteSeAssinada nor taSomenteParaNaoAssinada writes a
    // Signature.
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
        // The reference must equal "#" plus the Id attribute of infMDFe, otherwise the signature
        // would not point at the signed element. It is rebuilt from the current key, replacing any
        // URI the model held.
        assinatura.URI = QStringLiteral("#MDFe") + ChaveMDFe;
        anexar(mdfe, GerarSignature(assinatura));
    }

    // Comes last because protMDFe follows the complete MDFe, signature included, as its sibling
    // under mdfeProc.
    if (processado)
        anexar(raiz, Gerar_ProtMDFe());
    // False means that there are alerts, not that there is no document: the tree is complete in
    // both cases.
    return ListaDeAlertas.isEmpty();
}

// The sequence below is the element order of the layout, so a new group must be inserted at its
// place, not added at the end. Layout 1.00 leaves out the insurance, predominant product and
// technical responsible groups.
TOrtaXmlNode TMDFeXmlWriter::Gerar_InfMDFe() {
    TOrtaXmlNode inf = elemento("infMDFe");
    inf.setAttribute(QStringLiteral("Id"), m_mdfe.infMDFe.Id);
    inf.setAttribute(QStringLiteral("versao"), versaoTexto());
    anexar(inf, Gerar_Ide());
    anexar(inf, Gerar_Emit());
    anexar(inf, Gerar_InfModal());
    anexar(inf, Gerar_InfDoc());
    if (v300()) {
        anexar(inf, Gerar_Seg());
        anexar(inf, Gerar_ProdPred());
    }
    anexar(inf, Gerar_Total());
    anexar(inf, Gerar_Lacres());
    anexar(inf, Gerar_autXML());
    anexar(inf, Gerar_InfAdic());
    if (v300())
        anexar(inf, Gerar_InfRespTec());
    return inf;
}

TOrtaXmlNode TMDFeXmlWriter::Gerar_Ide() {
    const TIde& ide = m_mdfe.Ide;
    TOrtaXmlNode no = elemento("ide");
    anexar(no, campo(tcInt, "#5", "cUF", 2, 2, 1, ide.cUF, "Código IBGE da UF"));
    // The alert is added besides the field, not instead of it: the invalid code stays in the
    // document. The checks of UFIni, UFFim, cMun and UF work the same way.
    if (!OrtaDFeUtil::ValidarCodigoUF(ide.cUF))
        alerta("#5", "cUF", "Código IBGE da UF", "Conteúdo inválido");
    anexar(no, campo(tcStr, "#6", "tpAmb", 1, 1, 1, dfeConversao::TpAmbToStr(ide.tpAmb),
                     "Identificação do Ambiente"));
    anexar(no, campo(tcStr, "#7", "tpEmit", 1, 1, 1, TpEmitenteToStr(ide.tpEmit), "Tipo do Emitente"));
    // ttNenhum means that no carrier type was given; the element is then left out and no alert is
    // raised.
    if (v300() && ide.tpTransp != TTransportadorMDFe::ttNenhum)
        anexar(no, campo(tcStr, "#7", "tpTransp", 1, 1, 1, TTransportadorToStr(ide.tpTransp),
                         "Tipo de Transportador"));
    anexar(no, campo(tcInt, "#7", "mod", 2, 2, 1, ide.modelo, "Modelo do Documento Fiscal"));
    anexar(no, campo(tcInt, "#8", "serie", 1, 3, 1, ide.serie, "Série do Documento Fiscal"));
    anexar(no, campo(tcInt, "#9", "nMDF", 1, 9, 1, ide.nMDF, "Numero do Documento Fiscal"));
    anexar(no, campo(tcInt, "#10", "cMDF", 8, 8, 1, ide.cMDF, "Código do Documento Fiscal"));
    anexar(no, campo(tcInt, "#11", "cDV", 1, 1, 1, ide.cDV, "Digito Verificador"));
    anexar(no, campo(tcStr, "#12", "modal", 1, 1, 1, ModalToStr(ide.modal), "Tipo de Modal"));
    // The lengths follow from the format: 2024-05-10T08:30:00 has 19 characters, and an offset
    // such as -03:00 adds 6 to make 25. The 1.00 layout takes the date without the offset.
    if (v300())
        anexar(no, campo(tcStr, "#13", "dhEmi", 25, 25, 1, dhUTC(ide.dhEmi), "Data de emissão"));
    else
        anexar(no, campo(tcDatHor, "#13", "dhEmi", 19, 19, 1, ide.dhEmi, "Data de emissão"));
    anexar(no,
           campo(tcStr, "#14", "tpEmis", 1, 1, 1, dfeConversao::TpEmisToStr(ide.tpEmis), "Tipo de Emissão"));
    anexar(no, campo(tcStr, "#16", "procEmi", 1, 1, 1, dfeConversao::procEmiToStr(ide.procEmi),
                     "Processo de emissão do DF-e"));
    anexar(no, campo(tcStr, "#17", "verProc", 1, 20, 1, ide.verProc, "Versão do processo de emissão"));
    anexar(no, campo(tcStr, "#18", "UFIni", 2, 2, 1, ide.UFIni, "Sigla da UF"));
    if (!OrtaDFeUtil::ValidarUF(ide.UFIni))
        alerta("#018", "UFIni", "Sigla da UF", "Conteúdo inválido");
    anexar(no, campo(tcStr, "#19", "UFFim", 2, 2, 1, ide.UFFim, "Sigla da UF"));
    if (!OrtaDFeUtil::ValidarUF(ide.UFFim))
        alerta("#019", "UFFim", "Sigla da UF", "Conteúdo inválido");
    anexar(no, Gerar_InfMunCarrega());
    anexar(no, Gerar_InfPercurso());
    // The trip start is optional, so an unset date, whether invalid or the zero date, gives no
    // element and no alert. A date that is set follows the same two formats as dhEmi.
    if (ide.dhIniViagem.isValid() && !OrtaUtil::IsZeroDate(ide.dhIniViagem.date())) {
        if (v300())
            anexar(no, campo(tcStr, "#024a", "dhIniViagem", 25, 25, 1, dhUTC(ide.dhIniViagem),
                             "Data e Hora previstas de Inicio da Viagem"));
        else
            anexar(no, campo(tcDatHor, "#024a", "dhIniViagem", 19, 19, 1, ide.dhIniViagem,
                             "Data e Hora previstas de Inicio da Viagem"));
    }
    // The indicators follow the model's version number, like the rail wagon weights.
    if (m_mdfe.infMDFe.versao >= 3 && ide.indCanalVerde == TIndicador::tiSim)
        anexar(no, campo(tcStr, "#27", "indCanalVerde", 1, 1, 0, QStringLiteral("1"),
                         "Indicador de Canal Verde"));
    // The indicators are only ever written as 1; a "no" is expressed by the element being absent.
    if (m_mdfe.infMDFe.versao >= 3 && ide.indCarregaPosterior == TIndicador::tiSim)
        anexar(no, campo(tcStr, "#27", "indCarregaPosterior", 1, 1, 0, QStringLiteral("1"),
                         "Indicador de Carregamento Posterior"));
    return no;
}

// Keeps the order of the model's list and returns the elements side by side, without a common
// parent, because they sit directly under ide.
QList<TOrtaXmlNode> TMDFeXmlWriter::Gerar_InfMunCarrega() {
    QList<TOrtaXmlNode> r;
    for (const TinfMunCarregaCollectionItem& item : m_mdfe.Ide.infMunCarrega) {
        TOrtaXmlNode no = elemento("infMunCarrega");
        anexar(no, campo(tcInt, "#21", "cMunCarrega", 7, 7, 1, item.cMunCarrega,
                         "Código do Município de Carregamento"));
        anexar(no, campo(tcStr, "#22", "xMunCarrega", 2, 60, 1, item.xMunCarrega,
                         "Nome do Município de Carregamento"));
        r << no;
    }
    limite(m_mdfe.Ide.infMunCarrega.Count(), 50, "#20", "infMunCarrega");
    return r;
}

// A trip without intermediate states has an empty list, which leaves no trace in ide.
QList<TOrtaXmlNode> TMDFeXmlWriter::Gerar_InfPercurso() {
    QList<TOrtaXmlNode> r;
    for (const TinfPercursoCollectionItem& item : m_mdfe.Ide.infPercurso) {
        TOrtaXmlNode no = elemento("infPercurso");
        anexar(no, campo(tcStr, "#24", "UFPer", 2, 2, 1, item.UFPer, "Sigla da UF do percurso do veículo"));
        r << no;
    }
    limite(m_mdfe.Ide.infPercurso.Count(), 25, "#24", "infPercurso");
    return r;
}

// The CNPJ or CPF written here is the same model value that went into the access key, so changing
// it between the key and this call would make the two disagree.
TOrtaXmlNode TMDFeXmlWriter::Gerar_Emit() {
    const Temit& emitente = m_mdfe.Emit;
    TOrtaXmlNode no = elemento("emit");
    anexar(no, cnpjcpf("#26", "#26a", emitente.CNPJCPF));
    anexar(no, campo(tcStr, "#26", "IE", 2, 14, 1, OrtaUtil::OnlyNumber(emitente.IE), "Inscrição Estadual"));
    // The registration is checked as typed, although the element above holds only its digits. The
    // state whose rule applies comes from Ide.cUF, not from the UF of the issuer's address.
    if (Opcoes().ValidarInscricoes) {
        if (emitente.IE.trimmed().isEmpty())
            alerta("#26", "IE", "Inscrição Estadual", "Nenhum valor informado");
        else if (!OrtaDFeUtil::ValidarIE(emitente.IE, dfeConversao::CUFtoUF(m_mdfe.Ide.cUF)))
            alerta("#26", "IE", "Inscrição Estadual", "Conteúdo inválido");
    }
    anexar(no, campo(tcStr, "#22", "xNome", 2, 60, 1, emitente.xNome, "Razão social ou Nome"));
    anexar(no, campo(tcStr, "#23", "xFant", 1, 60, 0, emitente.xFant, "Nome fantasia"));
    anexar(no, Gerar_EnderEmit());
    return no;
}

// Changes its arguments in place, so callers that must keep the model as it is pass copies. The
// abroad rule comes first and applies even with NormatizarMunicipios off.
void TMDFeXmlWriter::AjustarMunicipioUF(int& cMun, QString& xMun, QString& UF, int cPais) {
    if (cPais != 1058) {
        cMun = 9999999;
        xMun = QStringLiteral("EXTERIOR");
        UF = QStringLiteral("EX");
        return;
    }
    if (!Opcoes().NormatizarMunicipios)
        return;
    const QString pasta = Opcoes().PathArquivoMunicipios;
    // Fills in whichever half is missing: code 0 with the name "Campinas" and state "SP" looks up
    // the code, while code 3550308 with a blank name looks up the name and its state. When both
    // are present nothing is looked up or compared. The abroad values, EXTERIOR and 9999999, are
    // not searched for in the list.
    if (cMun == 0 && xMun != QLatin1String("EXTERIOR")) {
        cMun = OrtaDFeUtil::ObterCodigoMunicipio(xMun, UF, pasta);
    } else if (xMun.trimmed().isEmpty() && cMun != 9999999) {
        QString ufDaLista;
        xMun = OrtaDFeUtil::ObterNomeMunicipio(cMun, ufDaLista, pasta);
        if (!ufDaLista.isEmpty()) // a code the list does not know keeps the state given
            UF = ufDaLista;
    }
}

// Works on copies of the code, name and state, so completed values reach the XML but not the
// model. The country is fixed at 1058, so the abroad values are never put in for the issuer.
TOrtaXmlNode TMDFeXmlWriter::Gerar_EnderEmit() {
    const TenderEmit& e = m_mdfe.Emit.enderEmit;
    int cMun = e.cMun;
    QString xMun = e.xMun;
    QString uf = e.UF;
    AjustarMunicipioUF(cMun, xMun, uf, 1058);

    TOrtaXmlNode no = elemento("enderEmit");
    anexar(no, campo(tcStr, "#34", "xLgr", 2, 60, 1, e.xLgr, "Logradouro"));
    anexar(no,
           campo(tcStr, "#35", "nro", 1, 60, 1,
                 OrtaDFeUtil::ExecutarAjusteTagNro(Opcoes().AjustarTagNro, e.nro), "Número do Logradouro"));
    anexar(no, campo(tcStr, "#36", "xCpl", 1, 60, 0, e.xCpl, "Complemento"));
    anexar(no, campo(tcStr, "#37", "xBairro", 2, 60, 1, e.xBairro, "Bairro"));
    anexar(no, campo(tcInt, "#38", "cMun", 7, 7, 1, cMun, "Código IBGE do município"));
    // Checks the code after the adjustment, so a code found through the list does not raise the
    // alert that the model's original 0 might have.
    if (!OrtaDFeUtil::ValidarMunicipio(cMun))
        alerta("#29", "cMun", "Código IBGE do município", "Conteúdo inválido");
    anexar(no, campo(tcStr, "#39", "xMun", 2, 60, 1, xMun, "Nome do município"));
    anexar(no, campo(tcInt, "#40", "CEP", 8, 8, 1, e.CEP, "CEP"));
    anexar(no, campo(tcStr, "#41", "UF", 2, 2, 1, uf, "Sigla da UF"));
    if (!OrtaDFeUtil::ValidarUF(uf))
        alerta("#32", "UF", "Sigla da UF", "Conteúdo inválido");
    anexar(no, campo(tcStr, "#42", "fone", 7, 12, 0, OrtaUtil::OnlyNumber(e.fone), "Telefone"));
    anexar(no, campo(tcStr, "#43", "email", 1, 60, 0, e.email, "Endereço de E-mail"));
    return no;
}

// The infModal element and its versaoModal attribute are written in every case; a mode outside 1
// to 4 leaves the element without a child. The version depends on both the layout and the mode.
TOrtaXmlNode TMDFeXmlWriter::Gerar_InfModal() {
    TOrtaXmlNode no = elemento("infModal");
    no.setAttribute(QStringLiteral("versaoModal"), GetVersaoModalMDFe(VersaoDF, m_mdfe.Ide.modal));
    switch (ModalToStr(m_mdfe.Ide.modal).toInt()) {
    case 1:
        anexar(no, Gerar_ModalRodo());
        break;
    case 2:
        anexar(no, Gerar_ModalAereo());
        break;
    case 3:
        anexar(no, Gerar_ModalAquav());
        break;
    case 4:
        anexar(no, Gerar_ModalFerrov());
        break;
    default:
        break;
    }
    return no;
}

// The five document counters are passed with 0 occurrences, which marks them optional, while the
// cargo value, unit and weight are passed as required.
TOrtaXmlNode TMDFeXmlWriter::Gerar_Total() {
    const Ttot& tot = m_mdfe.tot;
    TOrtaXmlNode no = elemento("tot");
    anexar(no, campo(tcInt, "#069", "qCTe", 1, 4, 0, tot.qCTe,
                     "Quantidade total de CTe relacionados no Manifesto"));
    anexar(no,
           campo(tcInt, "#070", "qCT", 1, 4, 0, tot.qCT, "Quantidade total de CT relacionados no Manifesto"));
    anexar(no, campo(tcInt, "#071", "qNFe", 1, 4, 0, tot.qNFe,
                     "Quantidade total de NFe relacionados no Manifesto"));
    anexar(no,
           campo(tcInt, "#072", "qNF", 1, 4, 0, tot.qNF, "Quantidade total de NF relacionados no Manifesto"));
    anexar(no, campo(tcInt, "#073", "qMDFe", 1, 4, 0, tot.qMDFe,
                     "Quantidade total de NF relacionados no Manifesto"));
    anexar(no, campo(tcDe2, "#074", "vCarga", 1, 15, 1, tot.vCarga, "Valor do documento"));
    anexar(no, campo(tcStr, "#075", "cUnid", 2, 2, 1, dfeConversao::UnidMedToStr(tot.cUnid),
                     "Código da unidade de medida"));
    anexar(no, campo(tcDe4, "#076", "qCarga", 1, 15, 1, tot.qCarga,
                     "Peso Bruto Total da Carga / Mercadoria Transportada"));
    return no;
}

QList<TOrtaXmlNode> TMDFeXmlWriter::Gerar_Lacres() {
    return lacres(m_mdfe.lacres, "lacres", 990, "#076", "#060");
}

// Past ten entries the rest are still written, with one alert for the group.
QList<TOrtaXmlNode> TMDFeXmlWriter::Gerar_autXML() {
    QList<TOrtaXmlNode> r;
    for (const TautXMLCollectionItem& item : m_mdfe.autXML) {
        TOrtaXmlNode no = elemento("autXML");
        anexar(no, cnpjcpf("#305", "#306", item.CNPJCPF));
        r << no;
    }
    limite(m_mdfe.autXML.Count(), 10, "#304", "autXML");
    return r;
}

// Texts made only of spaces count as empty. With both empty the returned null element disappears
// in anexar; with one filled, the other is simply an optional field.
TOrtaXmlNode TMDFeXmlWriter::Gerar_InfAdic() {
    const TinfAdic& adic = m_mdfe.infAdic;
    if (adic.infAdFisco.trimmed().isEmpty() && adic.infCpl.trimmed().isEmpty())
        return {};
    TOrtaXmlNode no = elemento("infAdic");
    anexar(no, campo(tcStr, "#308", "infAdFisco", 1, 2000, 0, adic.infAdFisco,
                     "Informações adicionais de interesse do Fisco"));
    anexar(no, campo(tcStr, "#309", "infCpl", 1, 5000, 0, adic.infCpl,
                     "Informações complementares de interesse do Contribuinte"));
    return no;
}

// The CNPJ switches the whole group: when it is blank, a contact, e-mail or phone filled in the
// model is not written and raises no alert.
TOrtaXmlNode TMDFeXmlWriter::Gerar_InfRespTec() {
    const TinfRespTec& resp = m_mdfe.infRespTec;
    if (resp.CNPJ.trimmed().isEmpty())
        return {};
    TOrtaXmlNode no = elemento("infRespTec");
    anexar(no, AddNodeCNPJ(QStringLiteral("#311"), resp.CNPJ, 1058, true));
    anexar(no, campo(tcStr, "#312", "xContato", 2, 60, 1, resp.xContato, "Nome da pessoa a ser contatada"));
    anexar(no, campo(tcStr, "#313", "email", 6, 60, 1, resp.email, "Endereço de E-mail"));
    anexar(no, campo(tcStr, "#314", "fone", 7, 12, 1, resp.fone, "Telefone"));
    // The id and the code belong to the writer, not to the model, and must be set before GerarXml.
    // With only one of them given, neither element is written.
    if (IdCSRT != 0 && !CSRT.isEmpty()) {
        anexar(no, campo(tcInt, "#315", "idCSRT", 3, 3, 1, IdCSRT,
                         "Identificador do código de segurança do responsável técnico"));
        // The hash covers the code together with the access key, so it changes with each document
        // and is only right once ChaveMDFe holds the key of this one.
        anexar(no, campo(tcStr, "#316", "hashCSRT", 28, 28, 1, OrtaDFeUtil::CalcularHashCSRT(CSRT, ChaveMDFe),
                         "Hash do token do código de segurança do responsável técnico"));
    }
    return no;
}

// Called by GerarXml only when the model has a protocol number. Its versao is that of the MDF-e
// model.
TOrtaXmlNode TMDFeXmlWriter::Gerar_ProtMDFe() {
    const TProcDFe& proc = m_mdfe.procMDFe;
    TOrtaXmlNode prot = elemento("protMDFe");
    prot.setAttribute(QStringLiteral("versao"), versaoTexto());
    TOrtaXmlNode inf = prot.appendElement(QStringLiteral("infProt"));
    // Goes around campo on purpose of the rule below: no length limits, occurrence rules or alerts
    // apply, so the protocol's content cannot turn GerarXml's result to false.
    const auto texto = [&inf](const char* tag, const QString& valor) {
        // Written as received: an empty value still gives its element.
        TOrtaXmlNode no = inf.appendElement(QString::fromLatin1(tag));
        no.setContent(valor);
    };
    texto("tpAmb", dfeConversao::TpAmbToStr(proc.tpAmb));
    texto("verAplic", proc.verAplic);
    texto("chMDFe", proc.chDFe);
    // Carries the offset in both layouts, unlike the dates of ide, which lose it in 1.00. A null
    // date leaves the element empty.
    texto("dhRecbto", dhUTC(proc.dhRecbto));
    texto("nProt", proc.nProt);
    texto("digVal", proc.digVal);
    texto("cStat", QString::number(proc.cStat));
    texto("xMotivo", proc.xMotivo);
    return prot;
}

} // namespace ortaga::fiscal::mdfe
