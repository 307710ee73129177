#pragma once

// The NF-e event service: sends the component's event batch (1 to 20 events) as a signed envEvento, reads
// the retEnvEvento answer, gives each event its own answer and writes the processed-event file
// ("<Id digits>-procEventoNFe.xml") of every accepted one. TRetEventoNFe reads an answer, a processed
// event or a bare event.

#include "OrtaNFeEventoClasses.h"
#include "OrtaNFeWebServices.h"

#include <memory>

namespace ortaga::fiscal::nfe {

class TRetInfEventoCollectionItem {
public:
    TRetInfEvento RetInfEvento;
};
class TRetInfEventoCollection : public TOrtaObjectList<TRetInfEventoCollectionItem> {};

class TRetEventoNFe {
public:
    qint64 idLote = 0;
    QString versao;
    TOrtaTipoAmbiente tpAmb{};
    QString verAplic;
    int cStat = 0;
    int cOrgao = 0;
    QString xMotivo;
    TRetInfEventoCollection retEvento;
    TInfEvento InfEvento;
    TSignature signature;
    QByteArray XML;
    QString XmlRetorno;

    // Reads XmlRetorno (root procEventoNFe, envEvento, retEnvEvento or evento); false when it is empty or
    // cannot be read.
    bool LerXml();
};

class TNFeEnvEvento : public TNFeWebService {
public:
    TNFeEnvEvento(TOrtaNFe& owner, TEventoNFe& evento);
    const char* ClassName() const override { return "TNFeEnvEvento"; }

    qint64 idLote = 0;
    int cStat = 0;
    QString xMotivo;
    TOrtaTipoAmbiente TpAmb{};
    QString CNPJ;
    QString IE;
    TRetEventoNFe& EventoRetorno() { return *m_retorno; }

    void Clear() override;
    // The event folder of the batch's first event kind for that author.
    QString GerarPathEvento(const QString& ACNPJ = QString(), const QString& AIE = QString());

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    void DefinirDadosIntegrador() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarPrefixoArquivo() override;

private:
    TEventoNFe& FPEvento;
    std::unique_ptr<TRetEventoNFe> m_retorno;
};

// The content of the first of `elementos` found in a SOAP answer (the element's own tags left out).
QString SeparaDadosSoap(const QString& resposta, std::initializer_list<const char*> elementos);

} // namespace ortaga::fiscal::nfe
