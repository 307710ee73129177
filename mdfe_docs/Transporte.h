#pragma once

#include "Currency.h"

#include <QList>
#include <QString>

#include <optional>

// What the manifests read of the CT-e registers: the recipients of the carried documents (whose city is the
// unloading municipality), the tractors and their trailers, and the CT-e issued by the program. The CT-e
// family owns those tables and gives the manifests this view of them.
namespace ortaga::mdfe {

struct Destinatario {
    int codigo = 0;
    QString nome, cnpj, ie, endereco, numero, bairro;
    int idCidade = 0;
    QString cidade, cep, uf;
};

// A tractor (VEICULOS_CAVALO) or a trailer (VEICULOS_REBOQUE).
struct Veiculo {
    QString placa, descricao, uf, renavam, rntc;
    int tipo = 0;       // TTipoRodado ordinal (tractors)
    int carroceria = 0; // TTipoCarroceria ordinal
    int tara = 0, peso = 0;
};

// A CT-e of the program (CTE_MASTER) as the import takes it.
struct CTeEmitido {
    QString chave;
    int numero = 0;
    int transportador = 0;
    int destinatario = 0;
    QString ufInicio, ufFim;
    int municipioInicio = 0, municipioFim = 0;
    Currency valorCarga, quantidade;
    bool autorizado = false;
};

class CadastrosTransporte {
public:
    virtual ~CadastrosTransporte() = default;
    virtual std::optional<Destinatario> destinatario(int codigo) = 0;
    // The recipient whose CNPJ text is exactly `cnpj` (of any company).
    virtual std::optional<Destinatario> destinatarioPorCnpj(const QString& cnpj) = 0;
    // Stores a new recipient (its key taken by the register) and returns its key.
    virtual int inserirDestinatario(const Destinatario& d, int usuario, int empresa) = 0;
    virtual QList<Destinatario> destinatarios() = 0;                 // by name
    virtual QList<Veiculo> cavalos() = 0;                            // by plate
    virtual QList<Veiculo> reboques(const QString& placaCavalo) = 0; // in register order
    virtual std::optional<CTeEmitido> cte(int numero, int empresa) = 0;
};

// What a manifest says while no family has given the CT-e registers (the program hands them in through the
// context's services at start).
QString semCadastrosTransporte();

} // namespace ortaga::mdfe
