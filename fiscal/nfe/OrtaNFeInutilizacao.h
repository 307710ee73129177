#pragma once

// Voiding of a range of NF-e/NFC-e numbers of one series and year (inutNFe). The signed request and the
// answer make the processed voiding file "<Id digits>-procInutNFe.xml", written only when the authority
// voided the range (102): an answer that refuses, or that says part of the range or the same range was
// voided before (256, 563), holds no voiding protocol and voids nothing.

#include "OrtaNFeWebServices.h"
#include "xml/OrtaXmlWriter.h"

namespace ortaga::fiscal::nfe {

class TRetInutNFe {
public:
    QString versao;
    QString Id;
    TOrtaTipoAmbiente tpAmb{};
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    QString xJust;
    int cUF = 0;
    int ano = 0;
    QString CNPJ;
    int Modelo = 0;
    int Serie = 0;
    int nNFIni = 0;
    int nNFFin = 0;
    QDateTime dhRecbto;
    QString nProt;
    QString XmlRetorno;
    // Reads a retInutNFe answer or a ProcInutNFe file; false when empty or unreadable.
    bool LerXml();
};

// The request, written unsigned and without declaration.
class TinutNFe : public TOrtaXmlWriter {
public:
    TOrtaTipoAmbiente tpAmb = TOrtaTipoAmbiente::taHomologacao;
    int cUF = 0;
    int ano = 0;
    QString CNPJ;
    int modelo = 55;
    int serie = 0;
    int nNFIni = 0;
    int nNFFin = 0;
    QString xJust;
    QString IDInutilizacao; // "ID" and 41 digits, set by GerarXML
    QString Versao;
    QString XML;

    std::unique_ptr<TOrtaXmlWriterOptions> CreateOptions() override;
    bool GerarXml() override;
    // The request text; also sets IDInutilizacao and XML.
    QString GerarXML();
};

class TNFeInutilizacao : public TNFeInutilizacaoBase {
public:
    explicit TNFeInutilizacao(TOrtaNFe& owner);
    const char* ClassName() const override { return "TNFeInutilizacao"; }

    QString ID;
    QString Protocolo;
    QString Justificativa;
    QString versao;
    TOrtaTipoAmbiente TpAmb{};
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    QDateTime dhRecbto;
    QString NomeArquivo;
    QString XML_ProcInutNFe;

    // Trimmed; empty or shorter than 15 characters raises.
    void SetJustificativa(const QString& valor) override;
    // The voiding folder, by the issuer's CNPJ when the settings separate by CNPJ.
    QString GerarPathPorCNPJ();
    void Clear() override;

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    void DefinirDadosIntegrador() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarPrefixoArquivo() override;
};

} // namespace ortaga::fiscal::nfe
