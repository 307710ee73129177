#pragma once

// Settings of the CT-e component: the common tree with the document model and layout version in the general
// branch, and the CT-e, voiding and event folders with their rules in the file branch. The CT-e keys are
// kept in an ini file, section "CTe".

#include "Configuracoes.h"
#include "dfeConversaoCTe.h"

#include <QDateTime>

namespace ortaga {
class ArquivoIni;
}

namespace ortaga::fiscal {
class TOrtaDFe;
}

namespace ortaga::fiscal::cte {

class TConfiguracoesCTe;

class TGeralConfCTe : public TGeralConf {
public:
    explicit TGeralConfCTe(TConfiguracoes& owner) : TGeralConf(owner) {}

    TModeloCTe ModeloDF() const { return m_modeloDF; }
    // Also sets ModeloDFCodigo to the number of the model's code (57 for the simplified CT-e).
    void SetModeloDF(TModeloCTe value);
    int ModeloDFCodigo() const { return m_modeloDFCodigo; }
    TVersaoCTe VersaoDF() const { return m_versaoDF; }
    void SetVersaoDF(TVersaoCTe value) { m_versaoDF = value; }

    void Assign(const TGeralConfCTe& source);
    void GravarIni(ArquivoIni& ini, const QString& secao) const;
    // A missing key keeps the current value.
    void LerIni(const ArquivoIni& ini, const QString& secao);

private:
    TModeloCTe m_modeloDF = TModeloCTe::moCTe;
    int m_modeloDFCodigo = 57;
    TVersaoCTe m_versaoDF = TVersaoCTe::ve400;
};

class TArquivosConfCTe : public TArquivosConf {
public:
    explicit TArquivosConfCTe(TConfiguracoesCTe& owner);

    bool EmissaoPathCTe = false;
    bool SalvarEvento = false;
    bool SalvarApenasCTeProcessados = false;
    bool NormatizarMunicipios = false;
    QString PathCTe;
    QString PathInu;
    QString PathEvento;
    QString PathArquivoMunicipios;

    // Modelo 0: the owner's model (or "CTe" without one); 57 "CTe", 64 "GTVe", 67 "CTeOS"; another number
    // gives no description. A null date stands for today.
    QString GetPathCTe(const QDateTime& Data = QDateTime(), const QString& CNPJ = QString(),
                       const QString& IE = QString(), int Modelo = 0);
    QString GetPathInu(const QDateTime& Data = QDateTime(), const QString& CNPJ = QString(),
                       const QString& IE = QString());
    QString GetPathEvento(TOrtaTipoEvento tipoEvento, const QString& CNPJ = QString(),
                          const QString& IE = QString(), const QDateTime& Data = QDateTime());

    void Assign(TArquivosConfCTe& source);
    void GravarIni(ArquivoIni& ini, const QString& secao) const;
    void LerIni(const ArquivoIni& ini, const QString& secao);

private:
    TConfiguracoesCTe& m_tree;
};

class TConfiguracoesCTe : public TConfiguracoes {
public:
    // With an owner (the CT-e component) the branches are made when the owner asks for them; a tree without
    // an owner makes its own at once.
    explicit TConfiguracoesCTe(TOrtaDFe* owner = nullptr);

    // The CT-e component that owns the tree, or none.
    TOrtaDFe* Componente() const { return m_componente; }

    QString SessaoIni = QStringLiteral("CTe");

    TGeralConfCTe& Geral();
    TArquivosConfCTe& Arquivos();

    // Copies every branch: general, web services, certificates, files, technical responsible.
    void Assign(TConfiguracoesCTe& source);
    // The CT-e keys of the general and file branches, in section SessaoIni.
    void GravarIni(const QString& arquivo);
    void LerIni(const QString& arquivo);

protected:
    std::unique_ptr<TGeralConf> CreateGeralConf() override;
    std::unique_ptr<TArquivosConf> CreateArquivosConf() override;
    std::unique_ptr<TWebServicesConf> CreateWebServicesConf() override;

private:
    void prepararRamos();
    TOrtaDFe* m_componente;
    TGeralConfCTe* m_geral = nullptr;
    TArquivosConfCTe* m_arquivos = nullptr;
    // Branches of a tree without owner: the base made its own before this class existed.
    std::unique_ptr<TGeralConfCTe> m_geralProprio;
    std::unique_ptr<TArquivosConfCTe> m_arquivosProprio;
};

} // namespace ortaga::fiscal::cte
