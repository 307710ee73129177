#pragma once

// The NF-e/NFC-e component: the one object through which the program issues and manages NF-e (model 55)
// and NFC-e (model 65). It holds the documents (NotasFiscais) and the event batch (EventoNFe), the NF-e
// settings, a status with its change event and a link to one DANFE print, and it names the schemas and
// services of each layout. Everything runs on the caller's thread and blocks until done.

#include "OrtaDFe.h"
#include "OrtaNFeConfiguracoes.h"
#include "OrtaNFeEventoClasses.h"
#include "dfeConversaoNFe.h"

#include <QSet>
#include <memory>

namespace ortaga::fiscal::nfe {

// Failures of the NF-e family.
class EOrtaNFeException : public EOrtaDFeException {
public:
    using EOrtaDFeException::EOrtaDFeException;
};

class TOrtaNFe;
class TNotasFiscais;
class TWebServices;

// What the component and its documents use of a linked DANFE print. The link goes both ways and is
// dropped when either side is destroyed.
class TOrtaDFeDANFeReport {
public:
    TOrtaDFeDANFeReport() = default;
    virtual ~TOrtaDFeDANFeReport();
    TOrtaDFeDANFeReport(const TOrtaDFeDANFeReport&) = delete;
    TOrtaDFeDANFeReport& operator=(const TOrtaDFeDANFeReport&) = delete;

    TOrtaNFe* OrtaNFe() const { return m_nfe; }
    // Links this print to a component, which links back; none unlinks both.
    void SetOrtaNFE(TOrtaNFe* value);

    // Layout kind given to new documents (their tpImp).
    virtual TOrtaTipoImpressao TipoDANFE() const = 0;
    // Print, or write the PDF of, one document; none means every document of the component.
    virtual void ImprimirDANFE(const TNFe* nfe) = 0;
    virtual void ImprimirDANFEPDF(const TNFe* nfe) = 0;
    // Prints the component's events (of one document, or of all when none is given).
    virtual void ImprimirEVENTO(const TNFe* nfe) = 0;
    // The PDF file written by the last ImprimirDANFEPDF.
    virtual QString ArquivoPDF() const = 0;

private:
    TOrtaNFe* m_nfe = nullptr;
};

class TOrtaNFe : public TOrtaDFe {
public:
    TOrtaNFe();
    ~TOrtaNFe() override;

    TConfiguracoesNFe& Configuracoes() { return static_cast<TConfiguracoesNFe&>(TOrtaDFe::Configuracoes()); }
    TNotasFiscais& NotasFiscais() { return *m_notasFiscais; }
    // The events EnviarEvento sends.
    TEventoNFe& EventoNFe() { return *m_eventoNFe; }
    // The web services of the component.
    TWebServices& WebServices() { return *m_webServices; }

    TStatusOrtaNFe Status() const { return m_status; }
    // A new value is stored and announced through OnStatusChange.
    void SetStatus(TStatusOrtaNFe stNewStatus);

    TOrtaDFeDANFeReport* DANFE() const { return m_danfe; }
    void SetDANFE(TOrtaDFeDANFeReport* value);

    // Signs and validates every document (1 to 50), then sends them as batch ALote. True only when every
    // document came back authorised; each document keeps its own outcome (cStat, Msg, Confirmada).
    // A document whose earlier send lost its answer (time-out, dropped connection, batch still in
    // process) is first asked for by key: when the authority has it authorised, that answer is stored and
    // the document is not sent again. Documents already authorised are not sent.
    bool Enviar(const QString& ALote, bool Imprimir, bool Sincrono, bool Zipado);
    bool Enviar(qint64 ALote, bool Imprimir, bool Sincrono, bool Zipado);
    // Queries the document of AChave (the collection is emptied first), or every loaded document.
    bool Consultar(const QString& AChave, bool AExtrairEventos);
    // Completes each event of EventoNFe from the loaded documents (sequence, environment, key, issuer and,
    // for cancellations, the protocol) and sends the batch (1 to 20 events).
    bool EnviarEvento(qint64 idLote);
    bool DistribuicaoDFePorUltNSU(int AcUFAutor, const QString& ACNPJCPF, const QString& AultNSU);
    bool DistribuicaoDFePorChaveNFe(int AcUFAutor, const QString& ACNPJCPF, const QString& AchNFe);
    // One item again, e.g. one listed as unreadable by an earlier answer.
    bool DistribuicaoDFePorNSU(int AcUFAutor, const QString& ACNPJCPF, const QString& ANSU);
    // Prints the loaded events through the linked DANFE.
    void ImprimirEvento();
    // Status stNFeEmail while sending, stIdle afterwards (also when sending fails).
    void EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                     const QStringList& sCC = {}, const QStringList& anexos = {},
                     const QByteArray& streamNFe = {}, const QString& nomeArq = QString(),
                     const QStringList& sReplyTo = {}, const QStringList& sBCC = {}) override;

    // Status-code classes: authorised (100, 150) and cancelled (101, 135, 151, 155).
    static bool CstatConfirmada(int AValue);
    static bool CstatProcessado(int AValue);
    static bool CstatCancelada(int AValue);
    // The uses the authority registers as denied (the document is kept, with its number, and never sent
    // again): 110, 301, 302, 303 and 205.
    static bool CstatDenegada(int AValue);

    // True: the layout goes through the authorisation services and schema; false: the older reception.
    bool EhAutorizacao(TpcnVersaoDF AVersao, TpcnModeloDF AModelo, int AUFCodigo) const;
    // The schema file of a layout in the schema folder (the nearest version not above the one asked).
    QString GerarNomeArqSchema(TLayOut ALayOut, double VersaoServico);
    // The schema file of an event kind; empty for version 0.
    QString GerarNomeArqSchemaEvento(TSchemaNFe ASchemaEventoNFe, double VersaoServico);
    QString NomeServicoToNomeSchema(const QString& nomeServico) const override;

    // The services table entry of a layout for the configured model, state (or contingency section),
    // environment and version. Versao comes back as the version found.
    using TOrtaDFe::LerServicoDeParams;
    using TOrtaDFe::LerVersaoDeParams;
    void LerServicoDeParams(TLayOut LayOutServico, double& Versao, QString& URL, QString& Servico,
                            QString& SoapAction);
    QString LerVersaoDeParams(TLayOut LayOutServico);

    // NFC-e QR code: the version in force (version 1 at least for layout 4.00, none before) and the text of
    // that version. Versions 1 and 2 need the taxpayer's security code (CSC and its id) and raise without
    // them; version 3 signs an off-line code with the certificate.
    TpcnVersaoQrCode AjustarVersaoQRCode(TpcnVersaoQrCode AVersaoQRCode, TpcnVersaoDF AVersaoXML) const;
    QString GetURLQRCode(const TNFe& FNFe);
    QString GetURLQRCodeV1(const TNFe& FNFe);
    QString GetURLQRCodeV2(const TNFe& FNFe);
    QString GetURLQRCodeV3(const TNFe& FNFe);
    // The state's consultation address of the QR-code version in force.
    QString GetURLConsultaNFCe(int CUF, TOrtaTipoAmbiente TipoAmbiente, double Versao);
    // The 36-digit key printed on a paper-contingency DANFE, and its check digit.
    QString GerarChaveContingencia(const TNFe& FNFe);
    static bool GerarDigito_Contigencia(int& Digito, const QString& AChave);

    // "NFCe" for the NFC-e model, else "NFe".
    QString GetNomeModeloDFe() const override;
    QString GetNameSpaceURI() const override;

protected:
    std::unique_ptr<TConfiguracoes> CreateConfiguracoes() override;

private:
    TpcnVersaoQrCode versaoQRCodeDe(double versaoLayout);
    QString enderecoQRCode(const TNFe& n, double versao);
    QString tokenCSC(QString& idToken, bool seisDigitos);
    bool transmitir(const QString& ALote, bool Sincrono, bool Zipado);
    // Asks by key for each document sent before without a final answer; raises when that is not settled.
    void conferirEnviosSemResposta();
    bool Distribuicao(int AcUFAutor, const QString& ACNPJCPF, const QString& AultNSU, const QString& ANSU,
                      const QString& chNFe);

    std::unique_ptr<TNotasFiscais> m_notasFiscais;
    std::unique_ptr<TEventoNFe> m_eventoNFe;
    std::unique_ptr<TWebServices> m_webServices;
    TStatusOrtaNFe m_status = TStatusOrtaNFe::stIdle;
    TOrtaDFeDANFeReport* m_danfe = nullptr;
    QSet<QString> m_semResposta; // keys sent whose final answer never came
};

} // namespace ortaga::fiscal::nfe
