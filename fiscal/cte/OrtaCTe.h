#pragma once

// The CT-e component: the settings, the certificate and signing facade, the document list (Conhecimentos,
// where documents are written, signed, checked, saved and loaded back), the web services that send them to
// the tax authority, the schema files of each document kind and modal, the QR-code address, the contingency
// key, the status codes, and the links to the DACTE printer and the mail component.

#include "OrtaCTeConfiguracoes.h"
#include "OrtaCTeEventos.h"
#include "OrtaDFe.h"
#include "OrtaException.h"

#include <memory>

namespace ortaga::fiscal::cte {

class TCTe;
class TConhecimentos;

class EOrtaCTeException : public EOrtaDFeException {
public:
    using EOrtaDFeException::EOrtaDFeException;
};

// What the list asks of the DACTE printer. Without a model every document of the component's list is
// printed; the stream form then writes one PDF holding all of them.
class TOrtaCTeDACTeBase {
public:
    virtual ~TOrtaCTeDACTeBase() = default;
    virtual TOrtaTipoImpressao TipoDACTE() const = 0;
    virtual QString PathPDF() const = 0;
    virtual void ImprimirDACTe(const TCTe* cte) = 0;
    virtual void ImprimirDACTePDF(const TCTe* cte) = 0;
    virtual void ImprimirDACTePDF(QByteArray& pdf, const TCTe* cte) = 0;
    // Where the last PDF was written (it may sit in a subfolder of PathPDF); empty when unknown. After the
    // PDF of several events, their files joined by CR LF.
    virtual QString UltimoArquivoPDF() const { return QString(); }
    // The component's event request (EventoCTe) and voiding (InutCTe); a printer without them raises the
    // operation's name.
    virtual void ImprimirEVENTO(const TCTe* cte);
    virtual void ImprimirEVENTOPDF(const TCTe* cte);
    virtual void ImprimirEVENTOPDF(QByteArray& pdf, const TCTe* cte);
    virtual void ImprimirINUTILIZACAO(const TCTe* cte);
    virtual void ImprimirINUTILIZACAOPDF(const TCTe* cte);
};

class TWebServices;

class TOrtaCTe : public TOrtaDFe {
public:
    TOrtaCTe();
    ~TOrtaCTe() override;

    TConfiguracoesCTe& Configuracoes() { return static_cast<TConfiguracoesCTe&>(TOrtaDFe::Configuracoes()); }
    TConhecimentos& Conhecimentos() { return *m_conhecimentos; }
    TWebServices& WebServices() { return *m_webServices; }
    TEventoCTe& EventoCTe() { return *m_eventoCTe; }
    TinutCTe& InutCTe() { return *m_inutCTe; }

    TStatusOrtaCTe Status() const { return m_status; }
    // A new value is stored and announced through OnStatusChange; the same value does nothing.
    void SetStatus(TStatusOrtaCTe valor);

    // Signs, checks and sends every CT-e of the list: one per request in the synchronous form (always with
    // layout 4.00), up to 50 in a batch otherwise. Authorised documents are printed when `Imprimir` is set
    // and a DACTE printer is linked.
    bool Enviar(const QString& ALote, bool Imprimir = true, bool ASincrono = false);
    bool Enviar(qint64 ALote, bool Imprimir = true, bool ASincrono = false);

    // Situation query: of the key (the list is emptied first), or of every document of the list.
    bool Consultar(const QString& AChave = QString(), bool AExtrairEventos = false);
    // Cancels every document of the list through a cancellation event each.
    bool Cancelamento(const QString& AJustificativa, qint64 ALote = 0);
    // Sends the event batch (at most 20), one request per event; fills what the loaded documents know.
    bool EnviarEvento(qint64 idLote);
    bool Inutilizar(const QString& ACNPJ, const QString& AJustificativa, int AAno, int ASerie,
                    int ANumInicial, int ANumFinal);
    bool Distribuicao(int AcUFAutor, const QString& ACNPJCPF, const QString& AultNSU, const QString& ANSU,
                      const QString& AchCTe = QString());
    bool DistribuicaoDFe(int AcUFAutor, const QString& ACNPJCPF, const QString& AultNSU, const QString& ANSU,
                         const QString& AchCTe = QString());
    bool DistribuicaoDFePorUltNSU(int AcUFAutor, const QString& ACNPJCPF, const QString& AultNSU);
    bool DistribuicaoDFePorNSU(int AcUFAutor, const QString& ACNPJCPF, const QString& ANSU);
    bool DistribuicaoDFePorChaveCTe(int AcUFAutor, const QString& ACNPJCPF, const QString& AchCTe);
    // Through the linked mail component; the status shows stCTeEmail meanwhile.
    void EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                     const QStringList& sCC = {}, const QStringList& anexos = {},
                     const QByteArray& streamCTe = {}, const QString& nomeArq = QString(),
                     const QStringList& sReplyTo = {}, const QStringList& sBCC = {}) override;
    // The event request (its XML) and its printout's PDF files mailed with `anexos`.
    void EnviarEmailEvento(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                           const QStringList& sCC = {}, const QStringList& anexos = {},
                           const QStringList& sReplyTo = {});
    // The event request text (generated when there is none) as UTF-8 bytes.
    bool GravarStream(QByteArray& stream);

    // Through the linked DACTE printer: the event request's printout (one job) or its PDF files, the
    // voiding's printout or its PDF. Raise "Componente DACTE não associado." without a printer.
    void ImprimirEvento();
    void ImprimirEventoPDF();
    void ImprimirInutilizacao();
    void ImprimirInutilizacaoPDF();

    // The schema an XML text belongs to: the configured kind for a document, voiding, or an event.
    TSchemaCTe IdentificaSchema(const QString& xml) const;
    static TSchemaCTe IdentificaSchemaEvento(const QString&) { return TSchemaCTe::schErro; }

    // State part of the services-table section for the configured emission form; empty when EPEC has no
    // contingency authority for the configured state.
    QString GetUFFormaEmissao();
    // Address and version of a layout's service; `versao` comes back as the one found.
    void LerServicoDeParams(TLayOutCTe layout, double& versao, QString& url);
    // The service's layout version as "0.00".
    QString LerVersaoDeParams(TLayOutCTe layout);
    // Public query address of a state's CT-e.
    QString GetURLConsulta(int cUF, TOrtaTipoAmbiente ambiente);
    QString GetURLQRCode(int cUF, TOrtaTipoAmbiente ambiente, TOrtaTipoEmissao tpEmis, const QString& chave);

    // The 36-digit key of a document issued in contingency.
    QString GerarChaveContingencia(const TCTe& cte) const;
    // Check digit of the 35 digits before it; false (digit 0) for a text of other length or not all digits.
    static bool GerarDigito_Contingencia(int& digito, const QString& chave);

    TOrtaCTeDACTeBase* DACTE = nullptr; // not owned

    // Base address of the QR code printed on the DACTE; the key and the environment are appended.
    QString URLQRCode = QStringLiteral("https://dfe-portal.svrs.rs.gov.br/cte/qrCode");

    QString GetNomeModeloDFe() const override;
    // The schema of a service's layout ("consStatServCTe"); empty for an unknown service.
    QString NomeServicoToNomeSchema(const QString& nomeServico) const override;
    QString GetNameSpaceURI() const override;
    // "<address>?chCTe=<key>&tpAmb=<1|2>", and "&sign=" for EPEC and FS-DA. The address is the services
    // table's "URL-QRCode" of the document's state; URLQRCode when the table has none.
    QString GetURLQRCode(const TCTe& cte);

    // The document schema of a kind ("cte_v4.00.xsd", "cteOS_v4.00.xsd", ...) in the schema folder.
    QString GerarNomeArqSchema(TModeloCTe modelo, double versao);
    // The modal that a CT-e text carries ("rodo", "rodoOS", "aereo", "aquav", "ferrov", "duto",
    // "multimodal"), or empty.
    static QString IdentificaSchemaModal(const QString& xml);
    // That modal's schema file for the layout version; empty when the text carries none.
    QString GerarNomeArqSchemaModal(const QString& xml, double versao);
    // An event detail's schema file ("evCancCTe_v4.00.xsd"); empty for version 0.
    QString GerarNomeArqSchemaEvento(TSchemaCTe schema, double versao);

    static bool cStatConfirmado(int cStat) { return cStat == 100 || cStat == 150; }
    static bool cStatProcessado(int cStat) { return cStat == 100 || cStat == 150; }
    static bool cStatCancelado(int cStat) { return cStat == 101 || cStat == 151 || cStat == 155; }

protected:
    std::unique_ptr<TConfiguracoes> CreateConfiguracoes() override;

private:
    std::unique_ptr<TConhecimentos> m_conhecimentos;
    std::unique_ptr<TEventoCTe> m_eventoCTe;
    std::unique_ptr<TinutCTe> m_inutCTe;
    std::unique_ptr<TWebServices> m_webServices;
    TStatusOrtaCTe m_status = TStatusOrtaCTe::stCTeIdle;
};

} // namespace ortaga::fiscal::cte
