#pragma once

// Settings tree of the NF-e/NFC-e component: the fiscal core's tree with the document model, layout
// version, NFC-e security code and writer switches in the general branch, and the document, voiding and
// event folders in the files branch.

#include "Configuracoes.h"
#include "OrtaDFe.h"
#include "dfeConversaoNFe.h"

#include <QDateTime>

namespace ortaga::fiscal::nfe {

class TGeralConfNFe : public TGeralConf {
public:
    using TGeralConf::TGeralConf;

    TpcnModeloDF ModeloDF() const { return m_modeloDF; }
    // Also sets ModeloDFCodigo: 55 for the NF-e, 65 for the NFC-e.
    void SetModeloDF(TpcnModeloDF value);
    int ModeloDFCodigo() const { return m_modeloDFCodigo; }
    TpcnVersaoDF VersaoDF() const { return m_versaoDF; }
    void SetVersaoDF(TpcnVersaoDF value) { m_versaoDF = value; }
    // The protocol query replaces the stored protocol of a document found cancelled.
    bool AtualizarXMLCancelado = false;
    // Identifier of the NFC-e security code, kept as six digits ("2" is "000002").
    const QString& IdCSC() const { return m_idCSC; }
    void SetIdCSC(const QString& value);
    // The NFC-e security code is a secret: held scrambled, never logged.
    QString CSC() const { return QString::fromUtf8(m_csc.get()); }
    void SetCSC(const QString& value);
    TpcnVersaoQrCode VersaoQRCode = TpcnVersaoQrCode::veqr200;
    // Switches handed to the XML writer before each generation.
    bool CamposFatObrigatorios = true;
    TForcarGeracaoTag ForcarGerarTagRejeicao938 = TForcarGeracaoTag::fgtNunca;
    TForcarGeracaoTag ForcarGerarTagRejeicao906 = TForcarGeracaoTag::fgtNunca;

private:
    TpcnModeloDF m_modeloDF = TpcnModeloDF::moNFe;
    int m_modeloDFCodigo = 55;
    TpcnVersaoDF m_versaoDF = TpcnVersaoDF::ve400;
    QString m_idCSC;
    TSegredo m_csc;
};

class TArquivosConfNFe : public TArquivosConf {
public:
    explicit TArquivosConfNFe(TConfiguracoes& owner) : TArquivosConf(owner), m_tree(owner) {}

    // True: the date folder of a document is its emission date; false: today.
    bool EmissaoPathNFe = false;
    // The services save processed event files.
    bool SalvarEvento = false;
    // A signed document is saved only once it is processed (authorised).
    bool SalvarApenasNFeProcessadas = false;
    // Writer switch: a missing municipality code or name is completed from the municipality list.
    bool NormatizarMunicipios = false;
    QString PathNFe;               // base folder of documents; PathSalvar when empty
    QString PathInu;               // base folder of voidings
    QString PathEvento;            // base folder of events
    QString PathArquivoMunicipios; // folder of the municipality list

    // Folder of a document by the core's folder rule on PathNFe; created. Modelo 55 gives "NFe", 65 "NFCe",
    // 0 the component's model; any other number no model level. A null date stands for today.
    QString GetPathNFe(const QDateTime& Data = QDateTime(), const QString& CNPJ = QString(),
                       const QString& IE = QString(), int Modelo = 0);
    // Folder of voiding files, dated today; created.
    QString GetPathInu(const QString& CNPJ = QString(), const QString& IE = QString(),
                       const QString& AModelo = QString());
    // Folder of event files; with AdicionarLiteral the event kind's description is one more level. Created.
    QString GetPathEvento(TOrtaTipoEvento tipoEvento, const QString& CNPJ = QString(),
                          const QString& IE = QString(), const QDateTime& Data = QDateTime());

private:
    TConfiguracoes& m_tree;
};

class TConfiguracoesNFe : public TConfiguracoes {
public:
    // The owner is the component the tree belongs to; raises EOrtaDFeException without one.
    explicit TConfiguracoesNFe(TOrtaDFe* owner);

    TGeralConfNFe& Geral() { return static_cast<TGeralConfNFe&>(TConfiguracoes::Geral()); }
    TArquivosConfNFe& Arquivos() { return static_cast<TArquivosConfNFe&>(TConfiguracoes::Arquivos()); }

protected:
    std::unique_ptr<TGeralConf> CreateGeralConf() override { return std::make_unique<TGeralConfNFe>(*this); }
    std::unique_ptr<TArquivosConf> CreateArquivosConf() override {
        return std::make_unique<TArquivosConfNFe>(*this);
    }
};

} // namespace ortaga::fiscal::nfe
