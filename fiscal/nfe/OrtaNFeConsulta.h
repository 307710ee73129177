#pragma once

// The protocol query of one NF-e/NFC-e by its access key (consSitNFe): the authorisation protocol, an
// old-style cancellation and every event registered for the document. When the document is loaded, the
// query brings it up to date: its protocol, its distribution text (the signed document as it was, wrapped
// with the protocol), its files and, when asked, the event files.

#include "DFeMensagens.h"
#include "OrtaNFeEnvEvento.h"
#include "ProcNFe.h"

namespace ortaga::fiscal::nfe {

class TNotasFiscais;
class NotaFiscal;

class TRetCancNFe {
public:
    QString versao;
    TOrtaTipoAmbiente tpAmb{};
    QDateTime dhRecbto;
    int cStat = 0;
    int cUF = 0;
    QString chNFE;
    QString verAplic;
    QString nProt;
    QString xMotivo;
};

class TRetEventoNFeCollectionItem {
public:
    TRetEventoNFe RetEventoNFe;
};
class TRetEventoNFeCollection : public TOrtaObjectList<TRetEventoNFeCollectionItem> {};

// The request: not signed, no declaration.
class TConsSitNFe {
public:
    TOrtaTipoAmbiente tpAmb{};
    QString chNFe;
    QString Versao;
    QString GerarXML() const;
};

class TRetConsSitNFe {
public:
    explicit TRetConsSitNFe(const QString& versaoServico) : versao(versaoServico) {}
    QString versao;
    TOrtaTipoAmbiente tpAmb{};
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    QDateTime dhRecbto;
    QString chNFe;
    TProtDFeCollectionItem protNFe;
    TRetCancNFe retCancNFe;
    QString nRec;
    QString XMLprotNFe; // the answer's protNFe element
    TRetEventoNFeCollection procEventoNFe;
    QString XmlRetorno;
    // False for an empty or unreadable text.
    bool LerXml();
};

class TNFeConsulta : public TNFeWebService {
public:
    TNFeConsulta(TOrtaNFe& owner, TNotasFiscais& notas);
    const char* ClassName() const override { return "TNFeConsulta"; }

    const QString& NFeChave() const { return m_chave; }
    // Keeps the digits; raises "Chave "<value>" inválida." for a key that is not one.
    void SetNFeChave(const QString& value);
    bool ExtrairEventos = false;

    QString Protocolo;
    QDateTime DhRecbto;
    QString XMotivo;
    QString versao;
    TOrtaTipoAmbiente TpAmb{};
    QString verAplic;
    int cStat = 0;
    int cUF = 0;
    QString RetNFeDFe;
    TProcNFe protNFe;
    TRetCancNFe retCancNFe;
    TRetEventoNFeCollection procEventoNFe;

    void Clear() override;

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    void DefinirDadosIntegrador() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarUFSoap() override;
    QString GerarPrefixoArquivo() override;

private:
    // Writes each event of the answer as "<Id digits>-procEventoNFe.xml" in its event folder; an event whose
    // identifier or author is not a well-formed number is skipped with an error in the log.
    void SalvarEventos();
    void atualizarNota(NotaFiscal& nota, const TRetConsSitNFe& ret, bool cancelada);

    TNotasFiscais& m_notas;
    QString m_chave;
};

} // namespace ortaga::fiscal::nfe
