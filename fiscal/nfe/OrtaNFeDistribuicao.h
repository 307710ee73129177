#pragma once

// The national DF-e distribution for NF-e (distDFeInt): the documents and events of a taxpayer from the last
// NSU received, for one NSU or for one access key. Each item received is named and saved in the download
// folders; an item that cannot be read is listed with its NSU, so that it can be asked for again.

#include "DistDFeInt.h"
#include "OrtaNFeWebServices.h"

#include <QStringList>
#include <memory>

namespace ortaga::fiscal::nfe {

class TDistribuicaoDFe : public TNFeWebService {
public:
    explicit TDistribuicaoDFe(TOrtaNFe& owner);
    ~TDistribuicaoDFe() override;
    const char* ClassName() const override { return "TDistribuicaoDFe"; }

    int cUFAutor = 0;
    QString CNPJCPF;
    QString ultNSU;
    QString NSU;
    QString chNFe;
    QString NomeArq;
    QStringList listaArqs;
    // NSU of each item of the last answer that could not be read; ask for each by NSU.
    QStringList NSUsNaoLidos;
    std::unique_ptr<dfe::TRetDistDFeInt> retDistDFeInt;

    // The folder of one received item, always inside the download folder.
    QString GerarPathDistribuicao(const dfe::TdocZipCollectionItem& item);
    void Clear() override;

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarMsgErro(const std::exception& e) override;
};

} // namespace ortaga::fiscal::nfe
