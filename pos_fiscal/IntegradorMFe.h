#pragma once

#include "DmNFe.h"
#include "DmSat.h"

#include <memory>

namespace ortaga::pos_fiscal {

// The SAT module's MF-e Integrador client as the NF-e data module takes it: an MF-e company's NF-e calls go
// through the same client, with its folders, log and session numbers.
class IntegradorMFe : public IIntegrador {
public:
    explicit IntegradorMFe(fiscal::sat::TOrtaIntegrador& cliente) : m_cliente(cliente) {}
    void SetTimeout(int segundos) override { m_cliente.SetTimeout(segundos); }
    fiscal::TOrtaIntegrador* componente() override { return &m_cliente; }

private:
    fiscal::sat::TOrtaIntegrador& m_cliente;
};

// That client of `sat` for TdmNFe::SetIntegrador once the SAT module attached it to its terminal; none
// otherwise. `sat` outlives the adapter.
inline std::unique_ptr<IIntegrador> integradorNFe(TDMSat& sat) {
    if (!sat.OrtaSAT1().Integrador)
        return nullptr;
    return std::make_unique<IntegradorMFe>(sat.OrtaIntegrador1());
}

} // namespace ortaga::pos_fiscal
