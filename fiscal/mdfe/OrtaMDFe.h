#pragma once

// The MDF-e component: the one object through which the program issues and manages MDF-e (model 58). It
// owns the settings, the manifest list (each entry a model with its XML texts and file), the event
// request and the web services, links one DAMDFE printer, reports its activity through a status, and
// names the schemas, services and QR code of the layout. Everything runs on the caller's thread.

#include "OrtaDFe.h"
#include "OrtaMDFeConfiguracoes.h"
#include "OrtaMDFeEvento.h"
#include "OrtaMDFeXmlReader.h"
#include "OrtaMDFeXmlWriter.h"

#include <QIODevice>
#include <memory>
#include <vector>

namespace ortaga::fiscal::mdfe {

class EOrtaMDFeException : public EOrtaDFeException {
public:
    using EOrtaDFeException::EOrtaDFeException;
};

class TOrtaMDFe;
class TWebServices;

// What the component and its list use of a DAMDFE printer. The link goes both ways and is dropped when
// either side is destroyed.
class TOrtaMDFeDAMDFeClass {
public:
    TOrtaMDFeDAMDFeClass() = default;
    virtual ~TOrtaMDFeDAMDFeClass();
    TOrtaMDFeDAMDFeClass(const TOrtaMDFeDAMDFeClass&) = delete;
    TOrtaMDFeDAMDFeClass& operator=(const TOrtaMDFeDAMDFeClass&) = delete;

    TOrtaMDFe* OrtaMDFe() const { return m_mdfe; }
    // Links this printer to a component, which links back; none unlinks both.
    void SetOrtaMDFe(TOrtaMDFe* value);

    // One document, or every document of the linked component when none is given.
    virtual void ImprimirDAMDFe(const TMDFe* mdfe = nullptr);
    virtual void ImprimirDAMDFePDF(const TMDFe* mdfe = nullptr);
    // The PDF of each document into the stream (it holds the last one afterwards).
    virtual void ImprimirDAMDFePDF(QIODevice* stream, const TMDFe* mdfe = nullptr);
    // The printout of the events of the component's request (EventoMDFe), each with the given document or
    // the list's document of its key.
    virtual void ImprimirEVENTO(const TMDFe* mdfe = nullptr);
    virtual void ImprimirEVENTOPDF(const TMDFe* mdfe = nullptr);
    virtual void ImprimirEVENTOPDF(QIODevice* stream, const TMDFe* mdfe = nullptr);

    QString ArquivoPDF; // the last PDF file written

private:
    TOrtaMDFe* m_mdfe = nullptr;
};

// One MDF-e of the list with its texts, its file and the messages of its last check.
class TManifesto {
public:
    explicit TManifesto(TOrtaMDFe& componente);
    TManifesto(const TManifesto&) = delete;
    TManifesto& operator=(const TManifesto&) = delete;

    TMDFe& MDFe() { return *m_mdfe; }
    const TMDFe& MDFe() const { return *m_mdfe; }
    TMDFeXmlWriter& Writer() { return *m_writer; }

    // The digits of infMDFe.Id: the access key.
    QString NumID() const;
    int cStat() const { return m_mdfe->procMDFe.cStat; }
    QString Msg() const { return m_mdfe->procMDFe.xMotivo; }
    bool Confirmado() const;
    bool Processado() const;

    const QString& XMLOriginal() const { return m_xmlOriginal; }
    // Stored as UTF-8 text with its declaration; a signed text is also the signed XML.
    void SetXMLOriginal(const QString& valor);
    // Signs first when nothing signed is held.
    const QString& XMLAssinado();
    const QString& XML() const { return m_xmlOriginal; }
    const QString& Alertas() const { return m_alertas; }
    const QString& ErroValidacao() const { return m_erroValidacao; }
    const QString& ErroValidacaoCompleto() const { return m_erroValidacaoCompleto; }
    const QString& NomeArq() const { return m_nomeArq; }
    void SetNomeArq(const QString& valor) { m_nomeArq = valor; }

    QString GerarXML();
    void Assinar();
    // Raises EOrtaMDFeException with ErroValidacao (or the complete message) on failure.
    void Validar();
    bool LerXML(const QString& xml);
    bool GravarXML(const QString& nomeArquivo = QString(), const QString& pathArquivo = QString());
    QString CalcularNomeArquivo() const;
    QString CalcularPathArquivo();
    QString CalcularNomeArquivoCompleto(QString nomeArquivo = QString(), QString pathArquivo = QString());
    void Imprimir();

private:
    TOrtaMDFe& m_componente;
    std::unique_ptr<TMDFe> m_mdfe;
    std::unique_ptr<TMDFeXmlReader> m_reader;
    std::unique_ptr<TMDFeXmlWriter> m_writer;
    QString m_xmlOriginal, m_xmlAssinado, m_alertas, m_erroValidacao, m_erroValidacaoCompleto, m_nomeArq;
};

class TManifestos {
public:
    explicit TManifestos(TOrtaMDFe& componente) : m_componente(componente) {}
    TManifestos(const TManifestos&) = delete;
    TManifestos& operator=(const TManifestos&) = delete;

    // A new entry preset from the settings (version, environment, emission type).
    TManifesto& Add();
    TManifesto& Items(int i) { return *m_itens.at(size_t(i)); }
    TManifesto& operator[](int i) { return Items(i); }
    int Count() const { return int(m_itens.size()); }
    void Clear() { m_itens.clear(); }

    void GerarMDFe();
    void Assinar();
    void Validar();
    // One entry per MDF-e in the text (bare or processed); true when the list is not empty afterwards.
    bool LoadFromString(const QString& texto, bool gerarMDFe = false);
    bool GravarXML(const QString& pathNomeArquivo = QString());
    void Imprimir();
    void ImprimirPDF();

private:
    TOrtaMDFe& m_componente;
    std::vector<std::unique_ptr<TManifesto>> m_itens;
};

class TOrtaMDFe : public TOrtaDFe {
public:
    TOrtaMDFe();
    ~TOrtaMDFe() override;

    TConfiguracoesMDFe& Configuracoes() {
        return static_cast<TConfiguracoesMDFe&>(TOrtaDFe::Configuracoes());
    }
    TManifestos& Manifestos() { return *m_manifestos; }
    TEventoMDFe& EventoMDFe() { return *m_eventoMDFe; }
    TWebServices& WebServices() { return *m_webServices; }

    TStatusOrtaMDFe Status() const { return m_status; }
    // A new value is stored and announced through OnStatusChange.
    void SetStatus(TStatusOrtaMDFe valor);

    TOrtaMDFeDAMDFeClass* DAMDFE() const { return m_damdfe; }
    void SetDAMDFE(TOrtaMDFeDAMDFeClass* valor);

    // Signs, validates and sends the one manifest of the list; prints the authorised ones when asked and
    // a printer is linked. True when the services ran; a refusal raises its reason.
    bool Enviar(qint64 ALote, bool Imprimir = false, bool ASincrono = false);
    bool Enviar(const QString& ALote, bool Imprimir = false, bool ASincrono = false);
    // Queries the key given (the list is emptied first) or every manifest of the list.
    bool Consultar(const QString& AChave = QString(), bool AExtrairEventos = false);
    // Completes the one event from the loaded manifests and sends it; raises when not registered.
    bool EnviarEvento(qint64 idLote);

    static bool cStatConfirmado(int valor) { return valor == 100 || valor == 150; }
    static bool cStatProcessado(int valor) {
        return valor == 100 || valor == 110 || valor == 150 || valor == 301 || valor == 302;
    }
    static bool cStatCancelado(int valor) { return valor == 101 || valor == 151 || valor == 155; }

    // The modal schema of an MDF-e text, by the group inside infModal; schErro when none.
    static TSchemaMDFe IdentificaSchemaModal(const QString& xml);
    QString NomeServicoToNomeSchema(const QString& nomeServico) const override;
    QString GerarNomeArqSchema(TLayOutMDFe layout, double versaoServico);
    QString GerarNomeArqSchemaModal(const QString& xml, double versaoServico);
    QString GerarNomeArqSchemaEvento(TSchemaMDFe schema, double versaoServico);

    using TOrtaDFe::LerServicoDeParams;
    using TOrtaDFe::LerVersaoDeParams;
    // Version of a service in the services table for the configured state and environment ("3.00").
    QString LerVersaoDeParams(TLayOutMDFe layout);
    void LerServicoDeParams(TLayOutMDFe layout, double& versao, QString& url);
    QString GetURLQRCode(const TMDFe& mdfe);

    QString GetNomeModeloDFe() const override { return QStringLiteral("MDFe"); }
    QString GetNameSpaceURI() const override { return QLatin1String(kNamespaceMDFe); }

protected:
    std::unique_ptr<TConfiguracoes> CreateConfiguracoes() override;

private:
    std::unique_ptr<TManifestos> m_manifestos;
    std::unique_ptr<TEventoMDFe> m_eventoMDFe;
    std::unique_ptr<TWebServices> m_webServices;
    TStatusOrtaMDFe m_status = TStatusOrtaMDFe::stMDFeIdle;
    TOrtaMDFeDAMDFeClass* m_damdfe = nullptr;
};

} // namespace ortaga::fiscal::mdfe
