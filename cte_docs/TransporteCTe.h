#pragma once

#include "Conexao.h"
#include "Transporte.h"

namespace ortaga::cte_docs {

// What the manifests read of the CT-e registers (recipients, tractors and trailers, the road CT-e issued),
// over the program's connection. The program hands it to the MDF-e family at start.
class TransporteCTe : public mdfe::CadastrosTransporte {
public:
    explicit TransporteCTe(Conexao& conexao) : m_conexao(conexao) {}

    std::optional<mdfe::Destinatario> destinatario(int codigo) override;
    std::optional<mdfe::Destinatario> destinatarioPorCnpj(const QString& cnpj) override;
    int inserirDestinatario(const mdfe::Destinatario& d, int usuario, int empresa) override;
    QList<mdfe::Destinatario> destinatarios() override;
    QList<mdfe::Veiculo> cavalos() override;
    QList<mdfe::Veiculo> reboques(const QString& placaCavalo) override;
    // The road CT-e (model 57) of that number and company; the authorised one when several series have it.
    std::optional<mdfe::CTeEmitido> cte(int numero, int empresa) override;

private:
    Conexao& m_conexao;
};

} // namespace ortaga::cte_docs
