/*
 * Carries out the CT-e operations: sending, querying, cancelling, events, voiding, distribution,
 * e-mail and printing, mostly by filling a web service object, running it and reading the answer
 * from its fields. The loaded documents, the event batch and the voiding data are state shared
 * between the calls: Cancelamento fills the batch that EnviarEvento sends, and Inutilizar leaves
 * its data in InutCTe. The rest works out schema names, service addresses by state and emission
 * type, the QR-code address and the numeric key used in contingency.
 */
#include "OrtaCTe.h"

#include "Decimal.h"
#include "OrtaCTeConhecimentos.h"
#include "OrtaCTeWebServices.h"
#include "OrtaUtil.h"
#include "xml/dfeConversao.h"

namespace ortaga::fiscal::cte {

// The handler runs only on a real change and after the new status is stored, so it reads the
// current value and may set the same status again without recursing.
void TOrtaCTe::SetStatus(TStatusOrtaCTe valor) {
    if (valor == m_status)
        return;
    m_status = valor;
    if (OnStatusChange)
        OnStatusChange();
}

bool TOrtaCTe::Enviar(qint64 ALote, bool Imprimir, bool ASincrono) {
    return Enviar(QString::number(ALote), Imprimir, ASincrono);
}

// Checks the batch size, signs, validates, transmits and then optionally prints. One synchronous
// document passes and two are refused; an asynchronous batch passes with 50 and is refused with
// 51.
bool TOrtaCTe::Enviar(const QString& ALote, bool Imprimir, bool ASincrono) {
    // Both service objects are cleared before the checks, so a refused batch does not leave the
    // answer of an earlier one to be read as its own.
    WebServices().Enviar->Clear();
    WebServices().Retorno->Clear();
    TConhecimentos& lista = Conhecimentos();
    const int n = lista.Count();
    if (n <= 0)
        GerarException(QStringLiteral("ERRO: Nenhum CT-e adicionado ao Lote"));
    if (ASincrono && n > 1)
        GerarException(QStringLiteral("ERRO: Conjunto de CT-e transmitidos (máximo de 1 CT-e) excedido. "
                                      "Quantidade atual: %1")
                           .arg(n));
    if (!ASincrono && n > 50)
        GerarException(QStringLiteral("ERRO: Conjunto de CT-e transmitidos (máximo de 50 CT-e) excedido. "
                                      "Quantidade atual: %1")
                           .arg(n));
    // Signing comes before validation because the CT-e schema expects the Signature element inside
    // the document.
    lista.Assinar();
    lista.Validar();
    // The service is chosen by the configured model, not by looking at the documents. EnviaOS
    // takes no ASincrono argument, so for that model the flag only decides which size limit
    // applied above.
    const bool resultado = Configuracoes().Geral().ModeloDF() == TModeloCTe::moCTeOS
                               ? WebServices().EnviaOS(ALote)
                               : WebServices().Envia(ALote, ASincrono);
    // Without a DACTE the printing is skipped quietly. Each document is tested on its own, so the
    // confirmed ones of a batch are printed even when resultado is false.
    if (DACTE && Imprimir)
        for (int i = 0; i < lista.Count(); ++i)
            if (lista[i].Confirmado())
                lista[i].Imprimir();
    return resultado;
}

// Queries either the given key or every loaded document. True says that the queries were made;
// what the service answered is read from the Consulta object, which after several documents holds
// the last one's answer.
bool TOrtaCTe::Consultar(const QString& AChave, bool AExtrairEventos) {
    TConhecimentos& lista = Conhecimentos();
    TCTeConsulta& consulta = *WebServices().Consulta;
    if (lista.Count() == 0 && AChave.isEmpty())
        GerarException(QStringLiteral("ERRO: Nenhum CT-e ou Chave Informada!"));
    // A given key takes precedence and empties the document list, so documents loaded earlier are
    // gone after this call.
    if (!AChave.isEmpty()) {
        lista.Clear();
        consulta.SetCTeChave(AChave);
        consulta.ExtrairEventos = AExtrairEventos;
        consulta.Executar();
        return true;
    }
    for (int i = 0; i < lista.Count(); ++i) {
        consulta.SetCTeChave(lista[i].NumID());
        consulta.ExtrairEventos = AExtrairEventos;
        consulta.Executar();
    }
    return true;
}

// Handles the loaded documents one by one: queries the document, builds an event from the answer
// and sends it. An exception ends the loop, so the cancellations sent before it stand and the
// later documents are untouched.
bool TOrtaCTe::Cancelamento(const QString& AJustificativa, qint64 ALote) {
    TConhecimentos& lista = Conhecimentos();
    if (lista.Count() == 0)
        GerarException(QStringLiteral("ERRO: Nenhum CT-e Informado!"));
    TCTeConsulta& consulta = *WebServices().Consulta;
    for (int i = 0; i < lista.Count(); ++i) {
        consulta.SetCTeChave(lista[i].NumID());
        // The query must come first, as it supplies the protocol number the cancellation event has
        // to quote.
        if (!consulta.Executar())
            throw EOrtaCTeException(consulta.Msg);
        TEventoCTe& eventos = EventoCTe();
        // Emptying the batch for each document keeps the previous cancellation from being sent
        // again and discards events the caller had added.
        eventos.Evento.Clear();
        TInfEvento& ev = eventos.Evento.Add().InfEvento;
        ev.CNPJ = lista[i].CTe().emit_.CNPJ;
        bool numerico = false;
        // An access key begins with the state's code: a key starting "35" gives 35. Text that is
        // not a number, an empty key included, gives 0.
        const int orgao = consulta.CTeChave().left(2).toInt(&numerico);
        ev.SetcOrgao(numerico ? orgao : 0);
        ev.dhEvento = QDateTime::currentDateTime();
        ev.tpEvento = TOrtaTipoEvento::teCancelamento;
        ev.chCTe = consulta.CTeChave();
        ev.detEvento.nProt = consulta.Protocolo;
        ev.detEvento.xJust = AJustificativa;
        // The event's own failure is what the caller needs; the answer's text adds to it when there is one.
        try {
            EnviarEvento(ALote);
        } catch (const EOrtaDFeException& e) {
            const QString motivo = WebServices().EnvEvento->EventoRetorno->xMotivo;
            // The plain throw passes on the same exception object with its own type. Only when the
            // answer's text is new is a combined EOrtaCTeException raised, so the reason does not
            // appear twice.
            if (motivo.isEmpty() || e.mensagem().contains(motivo))
                throw;
            throw EOrtaCTeException(e.mensagem() + QStringLiteral("\r\n") + motivo);
        }
    }
    return true;
}

// Works in two passes over 1 to 20 events: the first completes the fields left blank, the second
// sends. A wrong key or a missing protocol in a later event thus shows up before the first request
// goes out.
bool TOrtaCTe::EnviarEvento(qint64 idLote) {
    TEventoCTe& lote = EventoCTe();
    const int n = lote.Evento.Count();
    if (n <= 0)
        GerarException(QStringLiteral("ERRO: Nenhum Evento adicionado ao Lote"));
    if (n > 20)
        GerarException(QStringLiteral("ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. "
                                      "Quantidade atual: %1")
                           .arg(n));
    TCTeEnvEvento& servico = *WebServices().EnvEvento;
    TConhecimentos& lista = Conhecimentos();
    for (int i = 0; i < n; ++i) {
        TInfEvento& ev = lote.Evento[i].InfEvento;
        // Zero counts as not set and becomes the first occurrence; any other number given by the
        // caller is kept.
        if (ev.nSeqEvento == 0)
            ev.nSeqEvento = 1;
        ev.tpAmb = Configuracoes().WebServices().Ambiente;
        // With no documents loaded there is nothing to complete from, so the caller must have
        // filled in the key, the CNPJ and the protocol.
        if (lista.Count() == 0)
            continue;
        // Reducing the key to digits lets one written with the "CTe" prefix of the Id attribute
        // match NumID.
        const QString chave = OrtaUtil::OnlyNumber(ev.chCTe);
        Conhecimento* doc = nullptr;
        // An event without a key belongs to the first loaded document and receives its key below;
        // a key that is given must match one of the loaded documents.
        if (chave.isEmpty()) {
            doc = &lista[0];
        } else {
            for (int j = 0; j < lista.Count() && !doc; ++j)
                if (lista[j].NumID() == chave)
                    doc = &lista[j];
            if (!doc)
                GerarException(QStringLiteral("Não existe CTe com a chave [%1] carregado").arg(chave));
        }
        if (!doc)
            continue;
        if (ev.CNPJ.trimmed().isEmpty())
            ev.CNPJ = doc->CTe().emit_.CNPJ;
        if (chave.isEmpty())
            ev.chCTe = doc->NumID();
        // The protocol is taken from the first source that has it: the event, then the loaded
        // document's own protocol, then a query to the service. The network is used only when the
        // first two are blank.
        if (ev.tpEvento == TOrtaTipoEvento::teCancelamento && ev.detEvento.nProt.trimmed().isEmpty()) {
            ev.detEvento.nProt = doc->CTe().procCTe.nProt;
            if (ev.detEvento.nProt.trimmed().isEmpty()) {
                TCTeConsulta& consulta = *WebServices().Consulta;
                consulta.SetCTeChave(ev.chCTe);
                if (!consulta.Executar())
                    GerarException(consulta.Msg);
                ev.detEvento.nProt = consulta.Protocolo;
            }
        }
    }
    // One request per event: each one is signed and sent on its own, and answered on its own.
    bool resultado = true;
    // Indice selects the event of the shared batch to send, and Clear must precede the settings so
    // that an earlier answer is not mistaken for this one.
    for (int i = 0; i < n; ++i) {
        servico.Clear();
        servico.idLote = idLote;
        servico.Indice = i;
        if (!servico.Executar()) {
            GerarException(servico.Msg);
            resultado = false;
        }
    }
    return resultado;
}

// Sends the voiding of a number range, taking the document model from the configuration rather
// than from the caller.
bool TOrtaCTe::Inutilizar(const QString& ACNPJ, const QString& AJustificativa, int AAno, int ASerie,
                          int ANumInicial, int ANumFinal) {
    WebServices().Inutiliza(ACNPJ, AJustificativa, AAno, Configuracoes().Geral().ModeloDFCodigo(), ASerie,
                            ANumInicial, ANumFinal);
    // The voiding object holds the request sent, for its printout.
    const TCTeInutilizacao& w = *WebServices().Inutilizacao;
    // The copy has to follow the Inutiliza call, because the service object, not the arguments, is
    // its source.
    TinutCTe& i = InutCTe();
    i.tpAmb = w.TpAmb;
    i.cUF = w.cUF;
    i.ano = w.Ano;
    i.CNPJ = w.CNPJ;
    i.modelo = w.Modelo;
    i.serie = w.Serie;
    i.nCTIni = w.NumeroInicial;
    i.nCTFin = w.NumeroFinal;
    i.xJust = w.Justificativa();
    i.ID = w.ID;
    return true;
}

// All five fields are set on each call, so a selector left from an earlier query cannot mix with
// the new one. The callers below fill one of last NSU or single NSU and pass the other empty.
bool TOrtaCTe::Distribuicao(int AcUFAutor, const QString& ACNPJCPF, const QString& AultNSU,
                            const QString& ANSU, const QString& AchCTe) {
    TDistribuicaoDFe& d = *WebServices().DistribuicaoDFe;
    d.cUFAutor = AcUFAutor;
    d.CNPJCPF = ACNPJCPF;
    d.ultNSU = AultNSU;
    d.NSU = ANSU;
    d.chCTe = AchCTe;
    const bool r = d.Executar();
    if (!r)
        GerarException(d.Msg);
    return r;
}

// The key is refused here, before anything is sent; the other arguments go on unchanged.
bool TOrtaCTe::DistribuicaoDFe(int AcUFAutor, const QString& ACNPJCPF, const QString& AultNSU,
                               const QString& ANSU, const QString& AchCTe) {
    if (!AchCTe.isEmpty())
        GerarException(
            QStringLiteral("Aguardando a SEFAZ implementar consulta pela chave, já existente para a NF-e."));
    return Distribuicao(AcUFAutor, ACNPJCPF, AultNSU, ANSU, AchCTe);
}

bool TOrtaCTe::DistribuicaoDFePorUltNSU(int AcUFAutor, const QString& ACNPJCPF, const QString& AultNSU) {
    return Distribuicao(AcUFAutor, ACNPJCPF, AultNSU, QString());
}

bool TOrtaCTe::DistribuicaoDFePorNSU(int AcUFAutor, const QString& ACNPJCPF, const QString& ANSU) {
    return Distribuicao(AcUFAutor, ACNPJCPF, QString(), ANSU);
}

bool TOrtaCTe::DistribuicaoDFePorChaveCTe(int, const QString&, const QString&) {
    GerarException(QStringLiteral("Aguardando a SEFAZ implementar esse recurso já existente para a NF-e."));
    return false;
}

void TOrtaCTe::EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                           const QStringList& sCC, const QStringList& anexos, const QByteArray& streamCTe,
                           const QString& nomeArq, const QStringList& sReplyTo, const QStringList& sBCC) {
    SetStatus(TStatusOrtaCTe::stCTeEmail);
    // The destructor returns the status to idle on a normal return and also when sending throws.
    // It triggers OnStatusChange, and an exception leaving a destructor ends the program, so the
    // handler must not throw.
    struct Ocioso {
        TOrtaCTe& c;
        ~Ocioso() { c.SetStatus(TStatusOrtaCTe::stCTeIdle); }
    } ocioso{*this};
    // The class name in the call is needed: an unqualified EnviarEmail would call this same method
    // again.
    TOrtaDFe::EnviarEmail(sPara, sAssunto, sMensagem, sCC, anexos, streamCTe, nomeArq, sReplyTo, sBCC);
}

// Sends the batch's XML as the main file and adds the event PDFs to the caller's attachments. The
// file name comes from the first event alone: an Id of "ID123" gives "123-procEventoCTe.xml".
void TOrtaCTe::EnviarEmailEvento(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                                 const QStringList& sCC, const QStringList& anexos,
                                 const QStringList& sReplyTo) {
    if (EventoCTe().Evento.Count() == 0)
        GerarException(QStringLiteral("Nenhum Evento adicionado ao Lote"));
    QStringList arquivos = anexos;
    QByteArray stream;
    GravarStream(stream);
    // This must run before the loop: it raises when no DACTE is linked, which protects the pointer
    // used next, and it creates the files whose names are then read.
    ImprimirEventoPDF();
    // The PDF of several events is a file per event.
    for (const QString& a : DACTE->UltimoArquivoPDF().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        arquivos << a;
    EnviarEmail(sPara, sAssunto, sMensagem, sCC, arquivos, stream,
                OrtaUtil::OnlyNumber(EventoCTe().Evento[0].InfEvento.Id) +
                    QStringLiteral("-procEventoCTe.xml"),
                sReplyTo, {});
}

namespace {
// Turns the optional pointer into a reference or raises a clear message, so the print methods
// below need no null check of their own.
TOrtaCTeDACTeBase& dacteLigado(TOrtaCTeDACTeBase* dacte) {
    if (!dacte)
        throw EOrtaCTeException(QStringLiteral("Componente DACTE não associado."));
    return *dacte;
}
} // namespace

// The base versions raise with the method's name, so a printer class that does not provide this
// output reports it instead of silently printing nothing.
void TOrtaCTeDACTeBase::ImprimirEVENTO(const TCTe*) {
    throw EOrtaException(QStringLiteral("ImprimirEVENTO"));
}
void TOrtaCTeDACTeBase::ImprimirEVENTOPDF(const TCTe*) {
    throw EOrtaException(QStringLiteral("ImprimirEVENTOPDF"));
}
void TOrtaCTeDACTeBase::ImprimirEVENTOPDF(QByteArray&, const TCTe*) {
    throw EOrtaException(QStringLiteral("ImprimirEVENTOPDF"));
}
void TOrtaCTeDACTeBase::ImprimirINUTILIZACAO(const TCTe*) {
    throw EOrtaException(QStringLiteral("ImprimirINUTILIZACAO"));
}
void TOrtaCTeDACTeBase::ImprimirINUTILIZACAOPDF(const TCTe*) {
    throw EOrtaException(QStringLiteral("ImprimirINUTILIZACAOPDF"));
}

// No document is passed, so an implementation has to accept a null pointer; the same goes for the
// three methods that follow.
void TOrtaCTe::ImprimirEvento() {
    dacteLigado(DACTE).ImprimirEVENTO(nullptr);
}
void TOrtaCTe::ImprimirEventoPDF() {
    dacteLigado(DACTE).ImprimirEVENTOPDF(nullptr);
}
void TOrtaCTe::ImprimirInutilizacao() {
    dacteLigado(DACTE).ImprimirINUTILIZACAO(nullptr);
}
void TOrtaCTe::ImprimirInutilizacaoPDF() {
    dacteLigado(DACTE).ImprimirINUTILIZACAOPDF(nullptr);
}

// XML generated earlier is reused as it stands. Events changed after that appear in the stream
// only once XmlEnvio has been emptied or generated again.
bool TOrtaCTe::GravarStream(QByteArray& stream) {
    TEventoCTe& e = EventoCTe();
    if (e.XmlEnvio.isEmpty())
        e.GerarXml();
    stream = e.XmlEnvio.toUtf8();
    return true;
}

// Tells the schema from the tags in the text; the first one found decides. For a document the text
// alone is not enough, so the configured model chooses among the four document schemas.
TSchemaCTe TOrtaCTe::IdentificaSchema(const QString& xml) const {
    TSchemaCTe documento = TSchemaCTe::schCTe;
    switch (const_cast<TOrtaCTe*>(this)->Configuracoes().Geral().ModeloDF()) {
    case TModeloCTe::moGTVe:
        documento = TSchemaCTe::schGTVe;
        break;
    case TModeloCTe::moCTeOS:
        documento = TSchemaCTe::schCTeOS;
        break;
    case TModeloCTe::moCTeSimp:
        documento = TSchemaCTe::schCTeSimp;
        break;
    case TModeloCTe::moCTe:
        break;
    }
    // The tag is searched without its closing bracket because attributes follow the name.
    if (xml.contains(QLatin1String("<infCte")))
        return documento;
    if (xml.contains(QLatin1String("<infInut")))
        return TSchemaCTe::schInutCTe;
    if (xml.contains(QLatin1String("<infEvento"))) {
        const qsizetype i = xml.indexOf(QLatin1String("<tpEvento>"));
        const qsizetype f = i < 0 ? -1 : xml.indexOf(QLatin1String("</tpEvento>"), i);
        bool ok = false;
        // The 10 is the length of "<tpEvento>": with the tag at 0 and its end tag at 16, the six
        // characters from 10 on are read. A missing tag leads to schErro through teNaoMapeado.
        const TOrtaTipoEvento t =
            f < 0 ? TOrtaTipoEvento::teNaoMapeado
                  : dfeConversaoCTe::StrToTpEventoCTe(ok, xml.mid(i + 10, f - i - 10).trimmed());
        switch (t) {
        case TOrtaTipoEvento::teCCe:
        case TOrtaTipoEvento::teCancelamento:
        case TOrtaTipoEvento::teEPEC:
        case TOrtaTipoEvento::teMultiModal:
        case TOrtaTipoEvento::tePrestDesacordo:
        case TOrtaTipoEvento::teGTV:
        case TOrtaTipoEvento::teComprEntrega:
        case TOrtaTipoEvento::teCancComprEntrega:
        case TOrtaTipoEvento::teCancPrestDesacordo:
            return TSchemaCTe::schEventoCTe;
        default:
            return TSchemaCTe::schErro;
        }
    }
    return TSchemaCTe::schErro;
}

QString TOrtaCTe::NomeServicoToNomeSchema(const QString& nomeServico) const {
    bool ok = false;
    const TLayOutCTe layout = dfeConversaoCTe::ServicoToLayOut(ok, nomeServico);
    return ok ? dfeConversaoCTe::SchemaCTeToStr(dfeConversaoCTe::LayOutToSchema(layout)) : QString();
}

// The folder is joined without adding a separator, so PathSchemas has to end with one. A version
// of zero or less gives an empty name.
QString TOrtaCTe::GerarNomeArqSchemaEvento(TSchemaCTe schema, double versao) {
    if (versao <= 0)
        return QString();
    return Configuracoes().Arquivos().PathSchemas() + dfeConversaoCTe::SchemaCTeToStr(schema) +
           QStringLiteral("_v") + ortaga::Decimal<2>::fromDouble(versao).toString() + QStringLiteral(".xsd");
}

// Names the section of the address table to use. An explicit SVC emission type names its server
// directly, while teDPEC chooses by state: 35 goes to SVC-RS and 43 to SVC-SP. Only a code that
// belongs to no state gives an empty name.
QString TOrtaCTe::GetUFFormaEmissao() {
    switch (Configuracoes().Geral().FormaEmissao) {
    case TOrtaTipoEmissao::teSVCAN:
        return QStringLiteral("SVC-AN");
    case TOrtaTipoEmissao::teSVCRS:
        return QStringLiteral("SVC-RS");
    case TOrtaTipoEmissao::teSVCSP:
        return QStringLiteral("SVC-SP");
    case TOrtaTipoEmissao::teDPEC: {
        const int c = Configuracoes().WebServices().UFCodigo();
        if (c == 26 || c == 35 || c == 50 || c == 51)
            return QStringLiteral("SVC-RS");
        if ((c >= 11 && c <= 17) || (c >= 21 && c <= 25) || (c >= 27 && c <= 29) || (c >= 31 && c <= 33) ||
            (c >= 41 && c <= 43) || c == 52 || c == 53)
            return QStringLiteral("SVC-SP");
        return QString();
    }
    default:
        return Configuracoes().WebServices().UF();
    }
}

void TOrtaCTe::LerServicoDeParams(TLayOutCTe layout, double& versao, QString& url) {
    // The version goes in as the configured one and may be replaced by the lookup; the address is
    // cleared so that the caller's old text cannot pass for a result.
    versao = dfeConversaoCTe::VersaoCTeToDbl(Configuracoes().Geral().VersaoDF());
    url.clear();
    TOrtaDFe::LerServicoDeParams(GetNomeModeloDFe(), GetUFFormaEmissao(),
                                 Configuracoes().WebServices().Ambiente,
                                 dfeConversaoCTe::LayOutToServico(layout), versao, url);
}

// Looks under the configured state itself, not under GetUFFormaEmissao, so the emission type has
// no influence on the version.
QString TOrtaCTe::LerVersaoDeParams(TLayOutCTe layout) {
    const double v = TOrtaDFe::LerVersaoDeParams(
        GetNomeModeloDFe(), Configuracoes().WebServices().UF(), Configuracoes().WebServices().Ambiente,
        dfeConversaoCTe::LayOutToServico(layout),
        dfeConversaoCTe::VersaoCTeToDbl(Configuracoes().Geral().VersaoDF()));
    return ortaga::Decimal<2>::fromDouble(v).toString();
}

QString TOrtaCTe::GetURLConsulta(int cUF, TOrtaTipoAmbiente ambiente) {
    return LerURLDeParams(QStringLiteral("CTe"), dfeConversao::CUFtoUF(cUF), ambiente,
                          QStringLiteral("URL-ConsultaCTe"), 0);
}

QString TOrtaCTe::GetURLQRCode(int cUF, TOrtaTipoAmbiente ambiente, TOrtaTipoEmissao tpEmis,
                               const QString& chave) {
    // The address of the state's section ("URL-QRCode"); a table without it leaves URLQRCode. Looked up
    // quietly: a document is signed also where the table names no QR-code address.
    QString url;
    try {
        LerParamsIni(true);
        double versao = 0;
        // State 35 in production reads section "CTe_SP_P"; any other environment ends in "H".
        url = LerServicoChaveDeParams(
            QStringLiteral("CTe_") + dfeConversao::CUFtoUF(cUF) + QLatin1Char('_') +
                (ambiente == TOrtaTipoAmbiente::taProducao ? QLatin1Char('P') : QLatin1Char('H')),
            QStringLiteral("URL-QRCode"), versao);
    } catch (const EOrtaDFeException&) {
        url.clear();
    }
    if (url.isEmpty())
        url = URLQRCode;
    if (!url.contains(QLatin1Char('?')))
        url += QLatin1Char('?');
    // The key may arrive as the Id attribute, with letters in front; the parameter and the
    // signature below both need the bare digits.
    const QString digitos = OrtaUtil::OnlyNumber(chave);
    QString parametros =
        QStringLiteral("chCTe=") + digitos + QStringLiteral("&tpAmb=") + dfeConversao::TpAmbToStr(ambiente);
    // These two emission types add a signature made from the key's digits. The certificate has to
    // be loaded first, as its private key does the signing.
    if (tpEmis == TOrtaTipoEmissao::teDPEC || tpEmis == TOrtaTipoEmissao::teFSDA) {
        SSL().CarregarCertificadoSeNecessario();
        const QByteArray assinatura =
            SSL().CalcHash(digitos.toLatin1(), TSSLDgst::dgstSHA1, true, TSSLHashOutput::outBase64).trimmed();
        parametros += QStringLiteral("&sign=") + QString::fromLatin1(assinatura);
    }
    return url + parametros;
}

QString TOrtaCTe::GetURLQRCode(const TCTe& cte) {
    return GetURLQRCode(cte.ide.cUF, cte.ide.tpAmb, cte.ide.tpEmis, cte.infCTe.Id);
}

// Modulo 11 check digit over exactly 35 ASCII digits, with weights running from 2 to 9 and
// starting again, counted from the right. The digit is 0 on failure too, so only the return value
// tells the two apart.
bool TOrtaCTe::GerarDigito_Contingencia(int& digito, const QString& chave) {
    static const char kPesos[] = "43298765432987654329876543298765432";
    digito = 0;
    if (chave.size() != 35)
        return false;
    int soma = 0;
    for (int i = 0; i < 35; ++i) {
        const QChar c = chave.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        soma += (c.unicode() - '0') * (kPesos[i] - '0');
    }
    const int r = soma % 11;
    // Remainders 0 and 1 would give 11 and 10, which are not single digits, so they become 0. With
    // 34 zeros and a final 1 the sum is 2 and the digit 9.
    digito = (r == 0 || r == 1) ? 0 : 11 - r;
    return true;
}

// Joins state (2), emission type (1), taker's document (14), service value (14), two ICMS flags
// and day (2) into 35 digits and appends the check digit, 36 in all. The order and widths are
// fixed, since the digit's weights go by position.
QString TOrtaCTe::GerarChaveContingencia(const TCTe& cte) const {
    const TEndereco* endereco = nullptr;
    const QString* documento = nullptr;
    // The taker is looked for in order: the toma group for model 67, then toma4 when it has a
    // document number, then the party that toma03 points to. The two pointers are set together, so
    // testing endereco covers both.
    if (cte.ide.modelo == 67) {
        endereco = &cte.toma.enderToma;
        documento = &cte.toma.CNPJCPF;
    } else if (!cte.ide.toma4.CNPJCPF.isEmpty()) {
        endereco = &cte.ide.toma4.enderToma;
        documento = &cte.ide.toma4.CNPJCPF;
    } else {
        switch (cte.ide.toma03.Toma) {
        case TpcteTomador::tmRemetente:
            endereco = &cte.rem.enderReme;
            documento = &cte.rem.CNPJCPF;
            break;
        case TpcteTomador::tmExpedidor:
            endereco = &cte.exped.enderExped;
            documento = &cte.exped.CNPJCPF;
            break;
        case TpcteTomador::tmRecebedor:
            endereco = &cte.receb.enderReceb;
            documento = &cte.receb.CNPJCPF;
            break;
        case TpcteTomador::tmDestinatario:
            endereco = &cte.dest.enderDest;
            documento = &cte.dest.CNPJCPF;
            break;
        case TpcteTomador::tmOutros:
            break;
        }
    }
    // A taker abroad has no Brazilian state or tax number, so "99" and fourteen zeros stand in;
    // otherwise municipality 3550308 gives "35".
    const bool exterior = endereco && endereco->UF.trimmed().toUpper() == QLatin1String("EX");
    QString chave;
    if (endereco)
        chave += exterior ? QStringLiteral("99") : QString::number(endereco->cMun).left(2);
    switch (cte.ide.tpEmis) {
    case TOrtaTipoEmissao::teContingencia:
    case TOrtaTipoEmissao::teDPEC:
        chave += QLatin1Char('2');
        break;
    case TOrtaTipoEmissao::teFSDA:
        chave += QLatin1Char('5');
        break;
    default:
        chave += QLatin1Char('0');
    }
    // An 11-digit CPF is filled with three zeros on the left to take the width of a CNPJ.
    if (endereco)
        chave += exterior ? QString(14, QLatin1Char('0'))
                          : OrtaUtil::OnlyNumber(*documento).rightJustified(14, QLatin1Char('0'));
    // The value is written in cents without a separator: 1234.56 becomes "00000000123456".
    chave += OrtaUtil::OnlyNumber(cte.vPrest.vTPrest.toString(2)).rightJustified(14, QLatin1Char('0'));
    // Each flag is 1 when the tax amount is not zero and 2 when it is, first for the normal ICMS
    // and then for the ICMS owed to another state.
    chave += cte.imp.ICMS.ICMS00.vICMS.raw() != 0 ? QLatin1Char('1') : QLatin1Char('2');
    chave += cte.imp.ICMS.ICMSOutraUF.vICMSOutraUF.raw() != 0 ? QLatin1Char('1') : QLatin1Char('2');
    chave += QStringLiteral("%1").arg(cte.ide.dhEmi.date().day(), 2, 10, QLatin1Char('0'));
    int digito = 0;
    GerarDigito_Contingencia(digito, chave);
    return chave + QString::number(digito);
}

} // namespace ortaga::fiscal::cte
