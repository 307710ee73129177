#pragma once

// The CT-e component as far as its document list needs it: the settings, the certificate and signing
// facade, the schema files of each document kind and modal, the QR-code address, the status codes, and the
// links to the DACTE printer and the mail component. The list (Conhecimentos) is where documents are
// written, signed, checked, saved and loaded back.

#include "OrtaCTeConfiguracoes.h"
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
};

class TOrtaCTe : public TOrtaDFe {
public:
    TOrtaCTe();
    ~TOrtaCTe() override;

    TConfiguracoesCTe& Configuracoes() { return static_cast<TConfiguracoesCTe&>(TOrtaDFe::Configuracoes()); }
    TConhecimentos& Conhecimentos() { return *m_conhecimentos; }

    TOrtaCTeDACTeBase* DACTE = nullptr; // not owned

    // Base address of the QR code printed on the DACTE; the key and the environment are appended.
    QString URLQRCode = QStringLiteral("https://dfe-portal.svrs.rs.gov.br/cte/qrCode");

    QString GetNomeModeloDFe() const override;
    QString GetNameSpaceURI() const override;
    // "<URLQRCode>?chCTe=<key>&tpAmb=<1|2>".
    QString GetURLQRCode(const TCTe& cte) const;

    // The document schema of a kind ("cte_v4.00.xsd", "cteOS_v4.00.xsd", ...) in the schema folder.
    QString GerarNomeArqSchema(TModeloCTe modelo, double versao);
    // The modal that a CT-e text carries ("rodo", "rodoOS", "aereo", "aquav", "ferrov", "duto",
    // "multimodal"), or empty.
    static QString IdentificaSchemaModal(const QString& xml);
    // That modal's schema file for the layout version; empty when the text carries none.
    QString GerarNomeArqSchemaModal(const QString& xml, double versao);

    static bool cStatConfirmado(int cStat) { return cStat == 100 || cStat == 150; }
    static bool cStatProcessado(int cStat) { return cStat == 100 || cStat == 150; }
    static bool cStatCancelado(int cStat) { return cStat == 101 || cStat == 151 || cStat == 155; }

protected:
    std::unique_ptr<TConfiguracoes> CreateConfiguracoes() override;

private:
    std::unique_ptr<TConhecimentos> m_conhecimentos;
};

} // namespace ortaga::fiscal::cte
