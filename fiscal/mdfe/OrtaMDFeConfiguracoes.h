#pragma once

// Settings tree of the MDF-e component: the fiscal core's tree with the layout version in the general
// branch and the MDF-e and event folders in the files branch.

#include "Configuracoes.h"
#include "OrtaDFe.h"
#include "dfeConversaoMDFe.h"

namespace ortaga::fiscal::mdfe {

class TGeralConfMDFe : public TGeralConf {
public:
    using TGeralConf::TGeralConf;

    // Layout version of new documents, of service requests and of the schema files looked up.
    TVersaoMDFe VersaoDF() const { return m_versaoDF; }
    void SetVersaoDF(TVersaoMDFe value) { m_versaoDF = value; }

private:
    TVersaoMDFe m_versaoDF = TVersaoMDFe::ve300;
};

class TArquivosConfMDFe : public TArquivosConf {
public:
    using TArquivosConf::TArquivosConf;

    // True: the date folder of an MDF-e file is the document's emission date; false: today.
    bool EmissaoPathMDFe = false;
    // The services save each processed event file into GetPathEvento's folder.
    bool SalvarEvento = false;
    // The signed XML is saved only once the document is processed.
    bool SalvarApenasMDFeProcessados = false;
    // Passed to the XML writer: the issuer's municipality is completed from the municipality list.
    bool NormatizarMunicipios = false;
    QString PathMDFe;              // base folder of MDF-e files
    QString PathEvento;            // base folder of event files
    QString PathArquivoMunicipios; // folder of the municipality list

    // Folder of an MDF-e file by the core's folder rule on PathMDFe (PathSalvar when empty); created.
    // A null date means today.
    QString GetPathMDFe(const QDateTime& data = QDateTime(), const QString& cnpj = QString(),
                        const QString& ie = QString());
    // Folder of an event file by the same rule on PathEvento; with AdicionarLiteral the event kind's
    // description is a further folder. Created.
    QString GetPathEvento(TOrtaTipoEvento tipoEvento, const QString& cnpj = QString(),
                          const QString& ie = QString(), const QDateTime& data = QDateTime());
};

class TConfiguracoesMDFe : public TConfiguracoes {
public:
    // The owner is the component the tree belongs to; raises EOrtaDFeException without one.
    explicit TConfiguracoesMDFe(TOrtaDFe* owner);

    TGeralConfMDFe& Geral() { return static_cast<TGeralConfMDFe&>(TConfiguracoes::Geral()); }
    TArquivosConfMDFe& Arquivos() { return static_cast<TArquivosConfMDFe&>(TConfiguracoes::Arquivos()); }

protected:
    std::unique_ptr<TGeralConf> CreateGeralConf() override { return std::make_unique<TGeralConfMDFe>(*this); }
    std::unique_ptr<TArquivosConf> CreateArquivosConf() override {
        return std::make_unique<TArquivosConfMDFe>(*this);
    }
};

} // namespace ortaga::fiscal::mdfe
