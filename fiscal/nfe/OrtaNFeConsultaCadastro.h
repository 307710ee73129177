#pragma once

// The taxpayer registry query of a state (ConsCad): the ICMS registrations of one party, asked by CNPJ,
// CPF or state registration (only one of them is sent).

#include "DFeMensagens.h"
#include "OrtaNFeWebServices.h"

namespace ortaga::fiscal::nfe {

class TNFeConsultaCadastro : public TNFeWebService {
public:
    explicit TNFeConsultaCadastro(TOrtaNFe& owner);
    const char* ClassName() const override { return "TNFeConsultaCadastro"; }

    QString versao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    QString UF; // empty: the configured state
    int cUF = 0;
    QDateTime dhCons;
    TRetConsCad RetConsCad;

    const QString& IE() const { return m_ie; }
    const QString& CNPJ() const { return m_cnpj; }
    const QString& CPF() const { return m_cpf; }
    // A value that is not empty clears the other two identifiers.
    void SetIE(const QString& valor);
    void SetCNPJ(const QString& valor);
    void SetCPF(const QString& valor);

    void Clear() override;

protected:
    void InicializarServico() override;
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    void DefinirDadosIntegrador() override;
    bool TratarResposta() override;
    void FinalizarServico() override;
    QString GerarMsgLog() override;
    QString GerarUFSoap() override;

private:
    bool mtComLayout4() const;
    QString m_ie, m_cnpj, m_cpf;
    QString m_oldBodyElement;
};

} // namespace ortaga::fiscal::nfe
