#pragma once

// One SOAP call to a tax authority's web service: the base fixes the order of the steps, the SOAP 1.2
// envelope, the certificate-expiry check, the transport, the retry hook, the request and answer files and the
// conversion of failures into the component's exceptions. Each service is a descendant.

#include "OrtaDFe.h"

#include <functional>

namespace ortaga::fiscal {

class TOrtaXmlWriterOptions;

class TDFeWebService {
public:
    explicit TDFeWebService(TOrtaDFe& owner);
    virtual ~TDFeWebService() = default;
    TDFeWebService(const TDFeWebService&) = delete;
    TDFeWebService& operator=(const TDFeWebService&) = delete;

    virtual const char* ClassName() const { return "TDFeWebService"; }

    QString SoapVersion = QStringLiteral("soap12");
    QString SoapEnvelopeAtributtes =
        QStringLiteral("xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                       "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                       "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"");
    QString HeaderElement = QStringLiteral("nfeCabecMsg");
    QString BodyElement = QStringLiteral("nfeDadosMsg");
    QString Servico;
    QString SoapAction;
    QString MimeType;
    QString AuthorizationHeader;
    QString URL;
    QString VersaoServico;
    QString CabMsg;
    QString DadosMsg;
    QString EnvelopeSoap;
    QString RetornoWS;
    QString RetWS;
    QString Msg;
    QString ArqEnv;
    QString ArqResp;
    bool ValidateReturnCode = true;

    // Shows a text to the user when the settings ask to see each call (set by the screens; none by default).
    static inline std::function<void(const QString&)> ExibirMensagem;

    // One call; true when the descendant handled the answer as success. Failures raise.
    bool Executar();
    // Copies the writer options (tree or text writer) from the settings.
    void AjustarOpcoes(TOrtaXmlWriterOptions& opcoes);
    virtual void Clear();

protected:
    virtual void FazerLog(const QString& msg, bool exibir);
    virtual void GerarException(const QString& msg, const std::exception* e = nullptr);
    virtual void InicializarServico();
    virtual void DefinirServicoEAction();
    virtual void DefinirURL();
    virtual void DefinirDadosMsg();
    virtual void DefinirDadosIntegrador();
    virtual void DefinirEnvelopeSoap();
    virtual void SalvarEnvio();
    virtual void EnviarDados();
    virtual bool TratarResposta();
    virtual void SalvarResposta();
    virtual void FinalizarServico() {}
    virtual void VerificarSemResposta();
    virtual QString GetUrlWsd();
    virtual void AssinarXML(const QString& AXML, const QString& docElement, const QString& infElement,
                            const QString& msgErro, const QString& signatureNode = QString(),
                            const QString& selectionNamespaces = QString(),
                            const QString& idSignature = QString());
    virtual QString GerarMsgLog() { return QString(); }
    virtual QString GerarMsgErro(const std::exception&) { return QString(); }
    virtual QString GerarCabecalhoSoap();
    virtual QString GerarVersaoDadosSoap();
    virtual QString GerarUFSoap();
    virtual QString GerarPrefixoArquivo();

    TOrtaDFe& FPDFeOwner;
    TConfiguracoes& FPConfiguracoes;

private:
    QString nomeClasse() const { return QLatin1String(ClassName()); }
    // The message and its SOAP envelope under the prefix and the given name, as the settings ask.
    void salvarArquivos(const QString& nome, const QString& xml, const QString& soap);
};

} // namespace ortaga::fiscal
