/*
 * Runs one web service call as a fixed sequence whose steps descendants override. Executar resets
 * the state, resolves URL and action, has DadosMsg built, wraps it in EnvelopeSoap, stores the
 * request, transmits it and lets TratarResposta read RetornoWS. The steps hand data on through
 * member strings instead of arguments, so each depends on those before it. Settings, transport,
 * log and files are reached through the owner, held by reference, which must therefore outlive the
 * object.
 */
#include "DFeWebService.h"

#include "Guarda.h"
#include "OrtaDFeUtil.h"
#include "xml/OrtaXmlWriter.h"

#include <QDateTime>

namespace ortaga::fiscal {

TDFeWebService::TDFeWebService(TOrtaDFe& owner) : FPDFeOwner(owner), FPConfiguracoes(owner.Configuracoes()) {
    // Inside a constructor this runs the version of this class, even when a descendant overrides
    // Clear.
    Clear();
}

// URL, Servico, SoapAction and EnvelopeSoap are not reset here and keep their values from the
// previous call.
void TDFeWebService::Clear() {
    DadosMsg.clear();
    RetornoWS.clear();
    RetWS.clear();
    Msg.clear();
    if (FPDFeOwner.Integrador)
        FPDFeOwner.Integrador->LimparRequisicao();
}

void TDFeWebService::FazerLog(const QString& msg, bool exibir) {
    if (msg.isEmpty())
        return;
    // The owner's log may set tratado to claim the message; the text is then not shown on screen,
    // whatever exibir says.
    bool tratado = false;
    FPDFeOwner.FazerLog(msg, tratado);
    if (!tratado && exibir && FPConfiguracoes.WebServices().Visualizar && ExibirMensagem)
        ExibirMensagem(msg);
}

void TDFeWebService::GerarException(const QString& msg, const std::exception* e) {
    FPDFeOwner.GerarException(msg, e);
}

void TDFeWebService::InicializarServico() {
    // Wipes DadosMsg too, so a message assigned before Executar is lost; it has to be built in
    // DefinirDadosMsg.
    Clear();
    DefinirURL();
    if (URL.isEmpty())
        GerarException(QStringLiteral("URL não definida para: ") + nomeClasse());
    DefinirServicoEAction();
    if (Servico.isEmpty())
        GerarException(QStringLiteral("Servico não definido para: ") + nomeClasse());
    if (SoapAction.isEmpty())
        GerarException(QStringLiteral("SoapAction não definido para: ") + nomeClasse());
    // An empty action was refused just above, so a service that really sends none sets "*": it
    // passes that check and is emptied here. The order of the two tests matters.
    if (SoapAction == QLatin1String("*"))
        SoapAction.clear();
}

// The base versions of this step, DefinirURL, DefinirDadosMsg and TratarResposta only report that
// the descendant lacks its own; an override must not call them.
void TDFeWebService::DefinirServicoEAction() {
    Servico.clear();
    SoapAction.clear();
    GerarException(QStringLiteral("DefinirServicoEAction não implementado para: ") + nomeClasse());
}

void TDFeWebService::DefinirURL() {
    GerarException(QStringLiteral("DefinirURL não implementado para: ") + nomeClasse());
}

void TDFeWebService::DefinirDadosMsg() {
    DadosMsg.clear();
    GerarException(QStringLiteral("DefinirDadosMsg não implementado para: ") + nomeClasse());
}

void TDFeWebService::DefinirDadosIntegrador() {
    TOrtaIntegrador* i = FPDFeOwner.Integrador;
    if (!i)
        return;
    // Starts from an empty request so that no parameter of an earlier call remains. The envelope
    // itself is added later, by EnviarDados, as "dados".
    i->LimparRequisicao();
    i->SetParametro(QStringLiteral("versaoDados"), VersaoServico);
    i->SetParametro(QStringLiteral("cUF"), QString::number(FPConfiguracoes.WebServices().UFCodigo()));
}

void TDFeWebService::DefinirEnvelopeSoap() {
    // The prefix must be one that SoapEnvelopeAtributtes declares: with the default soap12 the
    // root is soap12:Envelope. Changing one means changing the other.
    const QString& P = SoapVersion;
    QString t =
        QLatin1Char('<') + P + QStringLiteral(":Envelope ") + SoapEnvelopeAtributtes + QLatin1Char('>');
    // With HeaderElement empty the header is left out and GerarCabecalhoSoap is not called, so
    // such a service needs no GerarVersaoDadosSoap.
    if (!HeaderElement.isEmpty())
        t += QLatin1Char('<') + P + QStringLiteral(":Header><") + HeaderElement +
             QStringLiteral(" xmlns=\"") + Servico + QStringLiteral("\">") + GerarCabecalhoSoap() +
             QStringLiteral("</") + HeaderElement + QStringLiteral("></") + P + QStringLiteral(":Header>");
    // DadosMsg is inserted as it is, without escaping, so it must be well-formed XML with no
    // declaration of its own.
    t += QLatin1Char('<') + P + QStringLiteral(":Body><") + BodyElement + QStringLiteral(" xmlns=\"") +
         Servico + QStringLiteral("\">") + DadosMsg + QStringLiteral("</") + BodyElement +
         QStringLiteral("></") + P + QStringLiteral(":Body>");
    t += QStringLiteral("</") + P + QStringLiteral(":Envelope>");
    EnvelopeSoap = t;
}

void TDFeWebService::salvarArquivos(const QString& nome, const QString& xml, const QString& soap) {
    if (nome.isEmpty())
        return;
    // The prefix is computed at each save, so an answer can carry a later time than its request.
    const QString base = GerarPrefixoArquivo() + QLatin1Char('-') + nome;
    if (FPConfiguracoes.Geral().Salvar)
        FPDFeOwner.Gravar(base + QStringLiteral(".xml"), xml);
    if (FPConfiguracoes.WebServices().Salvar)
        FPDFeOwner.Gravar(base + QStringLiteral("-soap.xml"), soap);
}

void TDFeWebService::SalvarEnvio() {
    salvarArquivos(ArqEnv, DadosMsg, EnvelopeSoap);
}

void TDFeWebService::SalvarResposta() {
    salvarArquivos(ArqResp, RetWS, RetornoWS);
}

void TDFeWebService::EnviarDados() {
    RetWS.clear();
    RetornoWS.clear();
    TCertificadosConf& cert = FPConfiguracoes.Certificados();
    TDFeSSL& ssl = FPDFeOwner.SSL();
    // Checked only when a certificate is configured and VerificarValidade is on. It stands before
    // the loop, so an expired certificate never reaches OnTransmitError and is not retried.
    if ((!cert.NumeroSerie().isEmpty() || !cert.DadosPFX().isEmpty() || !cert.ArquivoPFX().isEmpty()) &&
        cert.VerificarValidade) {
        const QDateTime venc = ssl.GetCertDataVenc();
        if (QDateTime::currentDateTime() > venc)
            GerarException(QStringLiteral("Data de Validade do Certificado já expirou: ") +
                           venc.toString(QStringLiteral("dd/MM/yyyy")));
    }
    // The declaration goes on a local copy; EnvelopeSoap, which is saved and passed to
    // OnTransmitted, stays without it. An empty MimeType counts as XML.
    QString envelope = EnvelopeSoap;
    if ((MimeType.isEmpty() || MimeType.contains(QLatin1String("xml"), Qt::CaseInsensitive)) &&
        !envelope.isEmpty() && !OrtaDFeUtil::XmlEstaAssinado(envelope))
        envelope = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + envelope;

    bool retentar = false;
    do {
        // Reset on each pass: the error hook must ask again for every further attempt, and it
        // alone decides how many there are.
        retentar = false;
        bool tratado = false;
        RetWS.clear();
        RetornoWS.clear();
        int httpCode = 0, internalCode = 0;
        try {
            // One transport is used, in this order: the OnTransmit hook, the Integrador, then the
            // SSL facade.
            if (FPDFeOwner.OnTransmit) {
                FPDFeOwner.OnTransmit(envelope, URL, SoapAction, MimeType, RetornoWS, httpCode, internalCode);
                if (internalCode != 0)
                    throw EOrtaDFeException(QStringLiteral("Erro ao Transmitir"));
            } else if (TOrtaIntegrador* integ = FPDFeOwner.Integrador) {
                integ->SetParametro(QStringLiteral("dados"),
                                    QString::fromLatin1(envelope.toUtf8().toBase64()));
                const QStringList campos = integ->Enviar(integ->GerarNumeroSessao()).split(QLatin1Char('|'));
                // The answer is the seventh field. With three to six fields the third is raised as
                // the error text, so "a|b|c" raises "c"; fewer are invalid.
                if (campos.size() > 6) {
                    const QByteArray b64 = campos[6].trimmed().toLatin1();
                    const auto decoded =
                        QByteArray::fromBase64Encoding(b64, QByteArray::AbortOnBase64DecodingErrors);
                    // A field that is empty or not valid Base64 is taken as plain text.
                    RetornoWS = decoded && !b64.isEmpty() ? QString::fromUtf8(*decoded) : campos[6];
                } else if (campos.size() > 2) {
                    throw EOrtaDFeException(campos[2]);
                } else {
                    throw EOrtaDFeException(QStringLiteral("Resposta do Integrador inválida"));
                }
            } else {
                // Reads the codes as the block is left, also when Enviar throws; otherwise the
                // handler below would see zeros and miss the timeout.
                ortaga::AoSair codigos([&] {
                    httpCode = ssl.GetHTTPResultCode();
                    internalCode = ssl.GetInternalErrorCode();
                });
                RetornoWS =
                    ssl.Enviar(envelope, URL, SoapAction, MimeType, AuthorizationHeader, ValidateReturnCode);
            }
        } catch (const std::exception&) {
            if (FPDFeOwner.OnTransmitError)
                FPDFeOwner.OnTransmitError(httpCode, internalCode, URL, envelope, SoapAction, retentar,
                                           tratado);
            // Comes after the hook, yet overrides it: a timeout is raised even if retentar or
            // tratado was set.
            if (internalCode == 10060)
                throw EOrtaDFeExceptionTimeOut(QStringLiteral("Connection Time Out"));
            // With tratado set and no retry the loop ends without an exception, and Executar goes
            // on to TratarResposta, possibly with an empty RetornoWS.
            if (!retentar && !tratado)
                throw;
        }
    } while (retentar);
}

bool TDFeWebService::TratarResposta() {
    GerarException(QStringLiteral("TratarResposta não implementado para: ") + nomeClasse());
    return false;
}

void TDFeWebService::VerificarSemResposta() {
    // Judged by the extracted RetWS: a raw answer from which nothing was extracted also counts as
    // none, and its text is added to the message.
    if (!RetWS.isEmpty())
        return;
    QString m = QStringLiteral("Erro ao obter resposta do webservice.");
    if (!RetornoWS.isEmpty())
        m += QStringLiteral("\r\n") + RetornoWS;
    throw EOrtaDFeException(m);
}

QString TDFeWebService::GetUrlWsd() {
    return FPDFeOwner.GetNameSpaceURI() + QStringLiteral("/wsdl/");
}

void TDFeWebService::AssinarXML(const QString& AXML, const QString& docElement, const QString& infElement,
                                const QString& msgErro, const QString& signatureNode,
                                const QString& selectionNamespaces, const QString& idSignature) {
    try {
        // The signed text becomes DadosMsg; if signing throws, DadosMsg keeps its former content.
        DadosMsg = FPDFeOwner.SSL().Assinar(AXML, docElement, infElement, signatureNode, selectionNamespaces,
                                            idSignature);
    } catch (const std::exception& e) {
        const QString m = ortaga::mensagemDe(e);
        GerarException(msgErro.isEmpty() ? m : msgErro + QStringLiteral("\r\n") + m);
    }
}

QString TDFeWebService::GerarCabecalhoSoap() {
    return GerarUFSoap() + GerarVersaoDadosSoap();
}

QString TDFeWebService::GerarVersaoDadosSoap() {
    GerarException(QStringLiteral("GerarVersaoDadosSoap não implementado para: ") + nomeClasse());
    return QString();
}

QString TDFeWebService::GerarUFSoap() {
    return QStringLiteral("<cUF>") + QString::number(FPConfiguracoes.WebServices().UFCodigo()) +
           QStringLiteral("</cUF>");
}

QString TDFeWebService::GerarPrefixoArquivo() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
}

void TDFeWebService::AjustarOpcoes(TOrtaXmlWriterOptions& o) {
    TGeralConf& g = FPConfiguracoes.Geral();
    o.FormatoAlerta = g.FormatoAlerta();
    o.RetirarAcentos = g.RetirarAcentos;
    o.RetirarEspacos = g.RetirarEspacos;
    o.IdentarXML = g.IdentarXML;
    // The line break option comes from the web service settings, unlike the others, which are
    // general ones.
    o.QuebraLinha = FPConfiguracoes.WebServices().QuebradeLinha;
}

bool TDFeWebService::Executar() {
    FazerLog(QStringLiteral("Inicio ") + nomeClasse(), false);
    InicializarServico();
    bool result = false;
    // Created after InicializarServico, so FinalizarServico does not run if that step throws, but
    // does for any later failure.
    ortaga::AoSair finalizar([this] { FinalizarServico(); });
    DefinirDadosMsg();
    if (FPDFeOwner.Integrador)
        DefinirDadosIntegrador();
    DefinirEnvelopeSoap();
    // Saved before transmission, so the request is on file even when sending fails. Failures up to
    // here leave directly, without the handlers below.
    SalvarEnvio();
    try {
        EnviarDados();
        // Armed only once sending has succeeded. It runs at the end of the try block, even if
        // TratarResposta throws, so the file includes whatever RetWS that step filled in, and the
        // log entry precedes any "ERRO: " one.
        ortaga::AoSair resposta([this] {
            FazerLog(GerarMsgLog(), true);
            SalvarResposta();
        });
        result = TratarResposta();
        // Also called when TratarResposta returned false, but not when it threw.
        if (FPDFeOwner.OnTransmitted)
            FPDFeOwner.OnTransmitted(EnvelopeSoap.toUtf8(), FPDFeOwner.SSL().GetHTTPResultCode());
    } catch (const EOrtaDFeException& e) {
        bool tratado = false;
        FPDFeOwner.FazerLog(QStringLiteral("ERRO: ") + e.mensagem(), tratado);
        // If the owner's log claims the error, the caller gets false instead of an exception.
        if (!tratado)
            throw;
        result = false;
    } catch (const std::exception& e) {
        result = false;
        // Exceptions of other types are reported with the descendant's GerarMsgErro text, which is
        // empty by default, along with the original exception.
        GerarException(GerarMsgErro(e), &e);
    }
    return result;
}

} // namespace ortaga::fiscal
