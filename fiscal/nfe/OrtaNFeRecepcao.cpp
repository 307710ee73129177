/*
 * Sends the loaded documents to the authority as one batch and brings the protocols back into
 * them, either from the sending answer itself or by polling with a receipt number. Both services
 * work on the same document collection and take version, model and state from its first document.
 * InicializarServico fixes the layout version, DefinirURL derives the service layout from it, and
 * DefinirServicoEAction and DefinirDadosMsg depend on that, so they must run in this order.
 * Protocols reach the documents through TNotasFiscais::ReceberProtocolo, which binds them by
 * access key.
 */
#include "OrtaNFeRecepcao.h"

#include "Guarda.h"
#include "OrtaNFeInterno.h"
#include "OrtaNFeNotasFiscais.h"
#include "OrtaUtil.h"
#include "xml/dfeConversao.h"

#include <QRegularExpression>
#include <QThread>
#include <zlib.h>

namespace ortaga::fiscal::nfe {

namespace {

constexpr int kMaximoNFCe = 1;
constexpr int kMaximoNFe = 50;
// 500 times 1024; compared with the length of the final message text, which is the Base64 text
// when the batch is compressed.
constexpr qsizetype kTamanhoMaximoDados = 512000;

QString dataHora(const QDateTime& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString();
}

// A layout version that the conversion does not recognise falls back to the given default instead
// of failing.
TpcnVersaoDF versaoDoDocumento(const TNFe& nfe, TpcnVersaoDF padrao) {
    bool ok = false;
    const TpcnVersaoDF v = dfeConversaoNFe::DblToVersaoDF(ok, nfe.infNFe.Versao.toDouble());
    return ok ? v : padrao;
}

// Compares the numeric versions rather than the enumerators, so the result does not depend on
// their declaration order.
bool anterior400(TpcnVersaoDF v) {
    return dfeConversaoNFe::VersaoDFToDbl(v) < dfeConversaoNFe::VersaoDFToDbl(TpcnVersaoDF::ve400);
}

// The first document's environment must be the one the component sends to.
void conferirAmbiente(TNotasFiscais& notas, TOrtaTipoAmbiente configurado) {
    if (notas.Count() > 0 && notas[0].NFe().Ide.tpAmb != configurado)
        throw EOrtaNFeException(
            QStringLiteral("Ambiente do XML (tpAmb) é diferente do configurado no Componente "
                           "(Configuracoes.WebServices.Ambiente)"));
}

} // namespace

namespace internal {

QString CompactarGZipBase64(const QString& texto) {
    const QByteArray dados = texto.toUtf8();
    z_stream z{};
    // Adding 16 to the window size of 15 makes zlib write a gzip header and trailer; 15 alone
    // would give a zlib stream.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw EOrtaNFeException(QStringLiteral("Falha ao compactar a mensagem"));
    // deflateBound gives room for the worst case, so one deflate call with Z_FINISH can complete
    // the stream and any other result than Z_STREAM_END is a failure.
    QByteArray saida(qsizetype(deflateBound(&z, uLong(dados.size()))) + 32, Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef*>(saida.data());
    z.avail_out = uInt(saida.size());
    const int r = deflate(&z, Z_FINISH);
    // Runs before the result is checked, so the zlib state is also freed when the exception below
    // is raised.
    deflateEnd(&z);
    if (r != Z_STREAM_END)
        throw EOrtaNFeException(QStringLiteral("Falha ao compactar a mensagem"));
    // Cuts the buffer to the bytes written; the rest is uninitialised and would otherwise be
    // encoded too. deflateEnd leaves total_out readable.
    saida.resize(qsizetype(z.total_out));
    return QString::fromLatin1(saida.toBase64());
}

} // namespace internal

// ---- authorisation

TNFeRecepcao::TNFeRecepcao(TOrtaNFe& owner, TNotasFiscais& notas) : TNFeEnvioLote(owner), m_notas(notas) {
    // The qualified call names the version that runs during construction anyway, as virtual calls
    // do not reach a derived class from here.
    TNFeRecepcao::Clear();
}

TNFeRecepcao::~TNFeRecepcao() = default;

// The base is cleared first so that the status, layout and file suffixes set here are the ones
// that remain. The environment and state are read again from the settings, so changes made between
// two sendings take effect.
void TNFeRecepcao::Clear() {
    TNFeEnvioLote::Clear();
    FPStatus = TStatusOrtaNFe::stNFeRecepcao;
    FPLayout = TLayOut::LayNfeRecepcao;
    m_layout = FPLayout;
    ArqEnv = QStringLiteral("env-lot");
    ArqResp = QStringLiteral("rec");
    versao.clear();
    TMed = 0;
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    Recibo.clear();
    dhRecbto = QDateTime();
    Protocolo.clear();
    m_respostaSincrona = false;
    TpAmb = FPConfiguracoesNFe.WebServices().Ambiente;
    cUF = FPConfiguracoesNFe.WebServices().UFCodigo();
    // New answer objects, so no protocol or receipt of an earlier sending can be read as belonging
    // to the next.
    NFeRetornoSincrono = std::make_unique<TRetConsSitNFe>(VersaoServico);
    NFeRetorno = std::make_unique<TretEnvDFe>();
}

void TNFeRecepcao::InicializarServico() {
    const TGeralConfNFe& g = FPConfiguracoesNFe.Geral();
    const int n = m_notas.Count();
    if (g.ModeloDF() == TpcnModeloDF::moNFCe) {
        // NFC-e is always sent in synchronous mode, whatever the caller chose, and with one
        // document per batch.
        Sincrono = true;
        if (n > kMaximoNFCe)
            GerarException(
                QStringLiteral("ERRO: Conjunto de NFC-e transmitidas (máximo de %1 NFC-e) excedido. "
                               "Quantidade atual: %2")
                    .arg(kMaximoNFCe)
                    .arg(n));
    } else if (n > kMaximoNFe) {
        GerarException(QStringLiteral("ERRO: Conjunto de NF-e transmitidas (máximo de %1 NF-e) excedido. "
                                      "Quantidade atual: %2")
                           .arg(kMaximoNFe)
                           .arg(n));
    }
    // The whole batch goes out under the first document's layout version; the configured one
    // serves only when the collection is empty or that version is not recognised.
    VersaoDF = n > 0 ? versaoDoDocumento(m_notas[0].NFe(), g.VersaoDF()) : g.VersaoDF();
    TNFeEnvioLote::InicializarServico();
    // Only layouts before 4.00 keep the SOAP header element; from 4.00 on it must be empty.
    if (anterior400(VersaoDF))
        HeaderElement = FOldHeaderElement;
    else
        HeaderElement.clear();
}

void TNFeRecepcao::DefinirURL() {
    // The settings are only the starting point: with documents loaded, the first one decides model
    // and state, so a document of another state goes to that state's service. Its environment must
    // match the settings, or conferirAmbiente raises.
    TpcnModeloDF modelo = FPConfiguracoesNFe.Geral().ModeloDF();
    int uf = FPConfiguracoesNFe.WebServices().UFCodigo();
    if (m_notas.Count() > 0) {
        const TNFe& n = m_notas[0].NFe();
        bool ok = false;
        modelo = dfeConversaoNFe::StrToModeloDF(ok, QString::number(n.Ide.modelo));
        uf = n.Ide.cUF;
        conferirAmbiente(m_notas, FPConfiguracoesNFe.WebServices().Ambiente);
    }
    cUF = uf;
    TpAmb = FPConfiguracoesNFe.WebServices().Ambiente;
    // m_layout also selects the service name in DefinirServicoEAction and the indSinc element in
    // DefinirDadosMsg, so both need this choice made first.
    m_layout =
        FPOrtaNFe.EhAutorizacao(VersaoDF, modelo, uf) ? TLayOut::LayNfeAutorizacao : TLayOut::LayNfeRecepcao;
    FPLayout = m_layout;
    LerServico(m_layout, dfeConversaoNFe::ModeloDFToPrefixo(modelo), SiglaUF(uf), TpAmb,
               dfeConversaoNFe::VersaoDFToDbl(VersaoDF));
}

void TNFeRecepcao::DefinirServicoEAction() {
    const QString prefixo = GetUrlWsd();
    if (m_layout == TLayOut::LayNfeRecepcao) {
        Servico = prefixo + QStringLiteral("NfeRecepcao2");
        SoapAction = Servico;
    } else if (anterior400(VersaoDF)) {
        Servico = prefixo + QStringLiteral("NfeAutorizacao");
        SoapAction = Servico;
    } else {
        // From layout 4.00 on, a service name or action that is already set is kept and these are
        // only defaults. The older branches overwrite both.
        if (Servico.isEmpty())
            Servico = prefixo + QStringLiteral("NFeAutorizacao4");
        if (SoapAction.isEmpty())
            SoapAction = Servico + QStringLiteral("/nfeAutorizacaoLote");
    }
    // The suffix extends the action chosen above: "NfeAutorizacao" becomes
    // "NfeAutorizacaoLoteZip", and "/nfeAutorizacaoLote" becomes "/nfeAutorizacaoLoteZIP". The
    // body element has to change together with it.
    if (Zipado) {
        SoapAction += anterior400(VersaoDF) ? QStringLiteral("LoteZip") : QStringLiteral("ZIP");
        BodyElement = QStringLiteral("nfeDadosMsgZip");
    } else {
        BodyElement = QStringLiteral("nfeDadosMsg");
    }
}

void TNFeRecepcao::DefinirDadosIntegrador() {
    TNFeEnvioLote::DefinirDadosIntegrador();
    TOrtaIntegrador* integrador = FPOrtaNFe.Integrador;
    // Without an integrator or documents there is nothing to describe; the base class has already
    // done its part.
    if (!integrador || m_notas.Count() == 0)
        return;
    const TNFe& n = m_notas[0].NFe();
    integrador->SetParametro(QStringLiteral("versaoDados"), n.infNFe.Versao.toString(2));
    integrador->SetParametro(QStringLiteral("NumeroNFCe"), OrtaUtil::OnlyNumber(n.infNFe.ID));
    integrador->SetParametro(QStringLiteral("DataHoraNFCeGerado"),
                             n.Ide.dEmi.toString(QStringLiteral("yyyyMMddHHmmss")));
    integrador->SetParametro(QStringLiteral("ValorNFCe"), n.Total.ICMSTot.vNF.toString(2));
    integrador->SetNomeMetodo(QStringLiteral("NfeAutorizacaoLote12"),
                              TpAmb == TOrtaTipoAmbiente::taHomologacao);
}

void TNFeRecepcao::DefinirDadosMsg() {
    // indSinc is written for the authorisation layout, for NFC-e and from layout 3.10 on; an older
    // reception message goes without it.
    const bool comIndSinc = m_layout == TLayOut::LayNfeAutorizacao ||
                            FPConfiguracoesNFe.Geral().ModeloDF() == TpcnModeloDF::moNFCe ||
                            dfeConversaoNFe::VersaoDFToDbl(VersaoDF) >= 3.10;
    QString documentos;
    for (int i = 0; i < m_notas.Count(); ++i) {
        // An authorised document is never sent twice.
        if (m_notas[i].Confirmada())
            continue;
        // XMLAssinado signs a document that has no signed text yet, so building the message can
        // use the certificate and can raise.
        const QString& assinado = m_notas[i].XMLAssinado();
        // Only the NFe element goes into the batch, without an XML declaration or a wrapper around
        // it. The search is case-sensitive, so "<nfeProc" does not match.
        const qsizetype inicio = assinado.indexOf(QLatin1String("<NFe"));
        const qsizetype fim = inicio < 0 ? -1 : assinado.indexOf(QLatin1String("</NFe>"), inicio);
        if (fim < 0)
            GerarException(QStringLiteral("NF-e %1 sem o elemento NFe assinado").arg(m_notas[i].NumID()));
        // The 6 is the length of "</NFe>", so the closing tag is included. The text is copied
        // unchanged because rewriting it could break the signature.
        documentos += assinado.mid(inicio, fim + 6 - inicio);
    }
    QString msg = QStringLiteral("<enviNFe xmlns=\"%1\" versao=\"%2\"><idLote>%3</idLote>")
                      .arg(QLatin1String(kNameSpaceNFe), VersaoServico, OrtaUtil::EscapeXml(Lote.trimmed()));
    if (comIndSinc)
        msg += QStringLiteral("<indSinc>%1</indSinc>").arg(Sincrono ? 1 : 0);
    msg += documentos + QStringLiteral("</enviNFe>");
    // The XML declaration is added inside the compressed text only; the plain message is left
    // without one here.
    if (Zipado)
        msg =
            internal::CompactarGZipBase64(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + msg);
    if (msg.size() > kTamanhoMaximoDados)
        GerarException(
            QStringLiteral("Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: %1 Kbytes")
                .arg(msg.size() / 1024));
    DadosMsg = msg;
    // A receipt from an earlier sending must not be taken for this batch's.
    Recibo.clear();
}

bool TNFeRecepcao::TratarResposta() {
    RetWS = SeparaDadosSoap(RetornoWS, {"nfeAutorizacaoLoteResult", "nfeAutorizacaoResult",
                                        "nfeAutorizacaoLoteZipResult", "nfeResultMsg", "nfeResultMsgZip",
                                        "nfeRecepcaoLote2Result"});
    VerificarSemResposta();
    // Synchronous reading needs Sincrono and either NFC-e or layout 3.10 and later. An NF-e of
    // layout 2.00 is thus read as asynchronous even with Sincrono set, and one of layout 4.00 as
    // synchronous.
    const bool assincrono = !Sincrono || (FPConfiguracoesNFe.Geral().ModeloDF() != TpcnModeloDF::moNFCe &&
                                          dfeConversaoNFe::VersaoDFToDbl(VersaoDF) < 3.10);
    if (!assincrono)
        return lerSincrono();

    TretEnvDFe& r = *NFeRetorno;
    r.XmlRetorno = RetWS;
    r.LerXml();
    versao = r.versao;
    TpAmb = r.tpAmb;
    verAplic = r.verAplic;
    cStat = r.cStat;
    xMotivo = r.xMotivo;
    cUF = r.cUF;
    dhRecbto = r.infRec.dhRecbto;
    TMed = r.infRec.tMed;
    Recibo = r.infRec.nRec.trimmed();
    Msg = xMotivo;
    // 103 means that the batch was received, not that its documents are authorised: the receipt
    // still has to be polled.
    return cStat == 103;
}

bool TNFeRecepcao::lerSincrono() {
    m_respostaSincrona = true;
    // The root element is renamed in a copy so that the reader of the single-document consultation
    // accepts it. RetWS keeps the original text, which is read again below when only a receipt
    // came back.
    QString texto = RetWS;
    static const QRegularExpression envi(QStringLiteral("retEnviNFe"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (texto.contains(envi))
        texto.replace(envi, QStringLiteral("retConsSitNFe"));
    else
        texto.replace(QLatin1String("retConsReciNFe"), QLatin1String("retConsSitNFe"));
    TRetConsSitNFe& r = *NFeRetornoSincrono;
    r.XmlRetorno = texto;
    r.LerXml();
    versao = r.versao;
    TpAmb = r.tpAmb;
    verAplic = r.verAplic;
    dhRecbto = r.dhRecbto;
    cUF = r.cUF;
    Recibo = r.nRec.trimmed();
    const TProtDFeCollectionItem& p = r.protNFe;
    // The document's own result goes before the batch's: with 104 for the batch and 100 in the
    // protocol, cStat ends as 100. Without a protocol status the batch's code is reported, so the
    // tests below use r.cStat and p.cStat instead.
    cStat = p.cStat > 0 ? p.cStat : r.cStat;
    xMotivo = p.xMotivo.isEmpty() ? r.xMotivo : p.xMotivo;
    Msg = xMotivo;
    ArqResp = Recibo.isEmpty() ? QStringLiteral("pro-lot") : QStringLiteral("pro-rec");

    // Accepted for later processing: the receipt is polled as in the asynchronous mode.
    if (r.cStat == 103 && p.cStat == 0) {
        // This reader gets the answer as it arrived, because it expects the original root element.
        NFeRetorno->XmlRetorno = RetWS;
        NFeRetorno->LerXml();
        if (Recibo.isEmpty())
            Recibo = NFeRetorno->infRec.nRec.trimmed();
        TMed = NFeRetorno->infRec.tMed;
        ArqResp = Recibo.isEmpty() ? QStringLiteral("pro-lot") : QStringLiteral("pro-rec");
        cStat = 103;
        // Without a receipt number there is nothing to poll, so the sending counts as failed.
        return !Recibo.isEmpty();
    }
    // A denial is registered too: the document of that key keeps the authority's protocol (not its nfeProc).
    if (r.cStat == 104 && TOrtaNFe::CstatDenegada(p.cStat) && m_notas.NotaPorChave(p.chDFe)) {
        // The environment and application version are stated for the whole answer, so they are put
        // into a copy of the protocol before the document takes it.
        TProtDFeCollectionItem protocolo = p;
        protocolo.tpAmb = r.tpAmb;
        protocolo.verAplic = r.verAplic;
        m_notas.ReceberProtocolo(protocolo, VersaoServico);
        Protocolo = p.nProt;
    }
    // Both levels must agree: the batch was processed and the protocol inside it authorises the
    // document.
    if (r.cStat != 104 || !TOrtaNFe::CstatConfirmada(p.cStat))
        return false;
    Protocolo = p.nProt;
    // A protocol bound to no loaded document would be an authorisation nobody keeps.
    TProtDFeCollectionItem protocolo = p;
    protocolo.tpAmb = r.tpAmb;
    protocolo.verAplic = r.verAplic;
    // Raises when no loaded document has the protocol's key, so true is returned only after a
    // document has taken the protocol.
    m_notas.ReceberProtocolo(protocolo, VersaoServico);
    return true;
}

// The synchronous text shows the access key of the answer, the asynchronous one the receipt and
// the mean processing time needed for polling.
QString TNFeRecepcao::GerarMsgLog() {
    if (m_respostaSincrona)
        return QStringLiteral("Versão Layout: ") + versao + kLinha + QStringLiteral("Ambiente: ") +
               dfeConversao::TpAmbToStr(TpAmb) + kLinha + QStringLiteral("Versão Aplicativo: ") + verAplic +
               kLinha + QStringLiteral("Status Código: ") + QString::number(cStat) + kLinha +
               QStringLiteral("Status Descrição: ") + xMotivo + kLinha + QStringLiteral("UF: ") +
               dfeConversao::CUFtoUF(cUF) + kLinha + QStringLiteral("dhRecbto: ") + dataHora(dhRecbto) +
               kLinha + QStringLiteral("chNFe: ") + NFeRetornoSincrono->protNFe.chDFe + kLinha;
    return QStringLiteral("Versão Layout: ") + versao + kLinha + QStringLiteral("Ambiente: ") +
           dfeConversao::TpAmbToStr(TpAmb) + kLinha + QStringLiteral("Versão Aplicativo: ") + verAplic +
           kLinha + QStringLiteral("Status Código: ") + QString::number(cStat) + kLinha +
           QStringLiteral("Status Descrição: ") + xMotivo + kLinha + QStringLiteral("UF: ") +
           dfeConversao::CUFtoUF(cUF) + kLinha + QStringLiteral("Recibo: ") + Recibo + kLinha +
           QStringLiteral("Recebimento: ") + dataHora(dhRecbto) + kLinha + QStringLiteral("Tempo Médio: ") +
           QString::number(TMed) + kLinha;
}

QString TNFeRecepcao::GerarPrefixoArquivo() {
    // Goes with the "pro-rec" suffix that lerSincrono chooses when there is a receipt; otherwise
    // the batch number names the files.
    if (m_respostaSincrona && !Recibo.isEmpty())
        return Recibo;
    return Lote.trimmed();
}

// ---- receipt polling

TNFeRetRecepcao::TNFeRetRecepcao(TOrtaNFe& owner, TNotasFiscais& notas)
    : TNFeRetornoLote(owner), Aguardar([](unsigned ms) { QThread::msleep(ms); }), m_notas(notas) {
    // Aguardar starts out as a sleep in milliseconds that blocks the calling thread. NFeRetorno is
    // still null at this first call, which Clear allows for.
    TNFeRetRecepcao::Clear();
}

TNFeRetRecepcao::~TNFeRetRecepcao() = default;

void TNFeRetRecepcao::Clear() {
    TNFeRetornoLote::Clear();
    FPStatus = TStatusOrtaNFe::stNFeRetRecepcao;
    FPLayout = TLayOut::LayNfeRetRecepcao;
    m_layout = FPLayout;
    ArqEnv = QStringLiteral("ped-rec");
    ArqResp = QStringLiteral("pro-rec");
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    versao.clear();
    xMsg.clear();
    cMsg = 0;
    TpAmb = FPConfiguracoesNFe.WebServices().Ambiente;
    cUF = FPConfiguracoesNFe.WebServices().UFCodigo();
    // The protocol fields an earlier answer put into the documents go with it.
    if (NFeRetorno)
        for (const TProtDFeCollectionItem& p : std::as_const(NFeRetorno->ProtDFe))
            if (NotaFiscal* nota = m_notas.NotaPorChave(p.chDFe)) {
                // Only documents whose key appears in the earlier answer are reset; the protocol
                // data of all others stays.
                TProcNFe& proc = nota->NFe().procNFe;
                proc.verAplic.clear();
                proc.chNFe.clear();
                proc.dhRecbto = QDateTime();
                proc.nProt.clear();
                proc.digVal.clear();
                proc.cStat = 0;
                proc.xMotivo.clear();
                proc.cMsg = 0;
                proc.xMsg.clear();
            }
    // Replaced only after the loop above, which still needs the keys of the earlier answer.
    NFeRetorno = std::make_unique<TRetConsReciDFe>(QStringLiteral("NFe"));
}

void TNFeRetRecepcao::InicializarServico() {
    const TGeralConfNFe& g = FPConfiguracoesNFe.Geral();
    // Follows the same rule as the sending, so that a batch and its receipt are handled under the
    // same layout version.
    VersaoDF = m_notas.Count() > 0 ? versaoDoDocumento(m_notas[0].NFe(), g.VersaoDF()) : g.VersaoDF();
    TNFeRetornoLote::InicializarServico();
    if (anterior400(VersaoDF))
        HeaderElement = FOldHeaderElement;
    else
        HeaderElement.clear();
}

void TNFeRetRecepcao::DefinirURL() {
    TpcnModeloDF modelo = FPConfiguracoesNFe.Geral().ModeloDF();
    int uf = FPConfiguracoesNFe.WebServices().UFCodigo();
    if (m_notas.Count() > 0) {
        const TNFe& n = m_notas[0].NFe();
        bool ok = false;
        modelo = dfeConversaoNFe::StrToModeloDF(ok, QString::number(n.Ide.modelo));
        uf = n.Ide.cUF;
        conferirAmbiente(m_notas, FPConfiguracoesNFe.WebServices().Ambiente);
    }
    TpAmb = FPConfiguracoesNFe.WebServices().Ambiente;
    // Uses the same test as the sending, so a batch sent to the authorisation service is also
    // polled there and not at the older reception service.
    m_layout = FPOrtaNFe.EhAutorizacao(VersaoDF, modelo, uf) ? TLayOut::LayNfeRetAutorizacao
                                                             : TLayOut::LayNfeRetRecepcao;
    FPLayout = m_layout;
    LerServico(m_layout, dfeConversaoNFe::ModeloDFToPrefixo(modelo), SiglaUF(uf), TpAmb,
               dfeConversaoNFe::VersaoDFToDbl(VersaoDF));
}

void TNFeRetRecepcao::DefinirServicoEAction() {
    const QString prefixo = GetUrlWsd();
    if (m_layout == TLayOut::LayNfeRetRecepcao) {
        Servico = prefixo + QStringLiteral("NfeRetRecepcao2");
        SoapAction = Servico;
    } else if (anterior400(VersaoDF)) {
        Servico = prefixo + QStringLiteral("NfeRetAutorizacao");
        SoapAction = Servico;
    } else {
        // As in the sending, from layout 4.00 on these names are only defaults for values not set
        // before.
        if (Servico.isEmpty())
            Servico = prefixo + QStringLiteral("NFeRetAutorizacao4");
        if (SoapAction.isEmpty())
            SoapAction = Servico + QStringLiteral("/nfeRetAutorizacaoLote");
    }
}

void TNFeRetRecepcao::DefinirDadosIntegrador() {
    TNFeRetornoLote::DefinirDadosIntegrador();
    if (TOrtaIntegrador* integrador = FPOrtaNFe.Integrador) {
        integrador->SetParametro(QStringLiteral("versaoDados"),
                                 dfeConversaoNFe::VersaoDFToStr(FPConfiguracoesNFe.Geral().VersaoDF()));
        integrador->SetNomeMetodo(QStringLiteral("NfeRetAutorizacaoLote12"),
                                  TpAmb == TOrtaTipoAmbiente::taHomologacao);
    }
}

void TNFeRetRecepcao::DefinirDadosMsg() {
    TConsReciDFe c(VersaoServico, QStringLiteral("NFe"),
                   QStringLiteral("xmlns=\"") + QLatin1String(kNameSpaceNFe) + QLatin1Char('"'));
    c.tpAmb = TpAmb;
    // The receipt number is the only link to the batch, so Recibo must be filled before the
    // message is built.
    c.nRec = Recibo.trimmed();
    AjustarOpcoes(c.Gerador.Opcoes);
    c.GerarXML();
    DadosMsg = c.Gerador.ArquivoFormatoXML;
}

bool TNFeRetRecepcao::TratarResposta() {
    RetWS = SeparaDadosSoap(RetornoWS, {"nfeRetAutorizacaoResult", "nfeRetAutorizacaoLoteResult",
                                        "nfeResultMsg", "nfeRetRecepcao2Result"});
    VerificarSemResposta();
    TRetConsReciDFe& r = *NFeRetorno;
    r.Leitor.Arquivo = RetWS;
    r.LerXML();
    versao = r.versao;
    TpAmb = r.tpAmb;
    verAplic = r.verAplic;
    cStat = r.cStat;
    cUF = r.cUF;
    xMotivo = r.xMotivo;
    cMsg = r.cMsg;
    xMsg = r.xMsg;
    Msg = xMotivo;
    // True means that the batch is still being processed and Executar must ask again; it does not
    // mean success. A finished batch (104) and an error both give false, and cStat tells them
    // apart.
    return cStat == 105;
}

void TNFeRetRecepcao::FinalizarServico() {
    // The component's status belongs to the polling loop.
    FPOrtaNFe.SSL().SSLType = FOldSSLType;
    // InicializarServico empties the header element from layout 4.00 on; it is put back after each
    // query.
    HeaderElement = FOldHeaderElement;
}

bool TNFeRetRecepcao::Executar() {
    FPOrtaNFe.SetStatus(TStatusOrtaNFe::stNFeRetRecepcao);
    // Sets the component back to idle on every way out, also when a query raises.
    ortaga::AoSair ocioso([this] { FPOrtaNFe.SetStatus(TStatusOrtaNFe::stIdle); });
    const TWebServicesConf& ws = FPConfiguracoesNFe.WebServices();
    // The authority gets this time to process the batch before the first query.
    Aguardar(ws.AguardarConsultaRet);
    // Values below one second are raised to 1000 ms, so a setting of 200 still waits a full second
    // between queries.
    const unsigned intervalo = std::max(ws.IntervaloTentativas(), 1000u);
    int repeticoes = 0;
    bool emProcessamento = TDFeWebService::Executar();
    // The first query above is not counted as a repetition: with Tentativas at 5, up to 6 queries
    // are made.
    while (emProcessamento && repeticoes < ws.Tentativas()) {
        ++repeticoes;
        Aguardar(intervalo);
        emProcessamento = TDFeWebService::Executar();
    }
    // Only a processed batch carries protocols to hand out. A batch still at 105 after the last
    // repetition ends here too, and its receipt can be polled again later.
    if (cStat != 104)
        return false;
    return TratarRespostaFinal();
}

bool TNFeRetRecepcao::TratarRespostaFinal() {
    const QList<TProtDFeCollectionItem>& protocolos = NFeRetorno->ProtDFe;
    if (!protocolos.isEmpty()) {
        Msg = protocolos.first().xMotivo;
        xMotivo = Msg;
    }
    // Protocols for keys that are not loaded are skipped, because ReceberProtocolo would raise and
    // keep the remaining documents from getting theirs.
    for (const TProtDFeCollectionItem& p : protocolos)
        if (m_notas.NotaPorChave(p.chDFe))
            m_notas.ReceberProtocolo(p, VersaoServico);
    // Each document has its own outcome: the batch is done only when all of them are authorised.
    const bool todas = m_notas.TodasConfirmadas();
    // Replaces the first protocol's reason with the list of all documents not authorised, so one
    // success cannot hide another document's rejection.
    if (!todas)
        Msg = m_notas.NotasNaoConfirmadas();
    // These fields describe only the first protocol, and cStat loses the batch's 104. With two
    // documents, the first at 100 and the second rejected, cStat is 100 while the result is false,
    // so the returned value decides about the batch.
    if (!protocolos.isEmpty()) {
        ChaveNFe = protocolos.first().chDFe;
        Protocolo = protocolos.first().nProt;
        cStat = protocolos.first().cStat;
    }
    return todas;
}

QString TNFeRetRecepcao::GerarMsgLog() {
    return QStringLiteral("Versão Layout: ") + versao + kLinha + QStringLiteral("Ambiente: ") +
           dfeConversao::TpAmbToStr(TpAmb) + kLinha + QStringLiteral("Versão Aplicativo: ") + verAplic +
           kLinha + QStringLiteral("Recibo: ") + Recibo + kLinha + QStringLiteral("Status Código: ") +
           QString::number(cStat) + kLinha + QStringLiteral("Status Descrição: ") + xMotivo + kLinha +
           QStringLiteral("UF: ") + dfeConversao::CUFtoUF(cUF) + kLinha + QStringLiteral("cMsg: ") +
           QString::number(cMsg) + kLinha + QStringLiteral("xMsg: ") + xMsg + kLinha;
}

QString TNFeRetRecepcao::GerarPrefixoArquivo() {
    return Recibo.trimmed();
}

} // namespace ortaga::fiscal::nfe
