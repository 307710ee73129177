#pragma once

#include "Cadastro.h"
#include "CidadesIBGE.h"
#include "ConsultaCep.h"
#include "Decimal.h"
#include "Lista.h"
#include "RegrasPessoas.h"

#include <optional>

class TDMRotinas;

// The registers of the transport documents: service takers (TOMADOR), senders (CTE_REMETENTE), recipients
// (CTE_DESTINATARIO) and road vehicles with their trailers (VEICULOS_CAVALO, VEICULOS_REBOQUE). No widgets.
namespace ortaga::cte_docs {

// The cities for the registers' city choosers, by name.
QList<CidadeIBGE> cidadesCTe(const Conexao& conexao);

// A register whose rows carry an address that the CEP and CNPJ look-ups fill.
class CadastroComEndereco : public CadastroRegistros {
public:
    // The first address of the CEP written into the register's columns: street type and street, district,
    // city and state in upper case, and the city code of CIDADE by name and state (0 when CIDADE has no such
    // city). nullopt when the service has no address. Throws as TOrtaCEP::BuscarPorCEP.
    std::optional<Registro> porCep(pessoas::TOrtaCEP& cep, const QString& numero);
    // The company of the CNPJ written into the register's columns, with the city code by name and state.
    // Throws Erro "Não é possivel buscar informações de pessoas físicas!" unless `tipo` is "JURÍDICA", the
    // validator's message for a CNPJ that is not valid, and the look-up's own errors.
    Registro porCnpj(TDMRotinas& rotinas, const QString& tipo, const QString& documento);

protected:
    CadastroComEndereco(Conexao& conexao, const Sessao& sessao, Definicao definicao,
                        pessoas::ColunasEndereco colunas);
    // The company of a CNPJ look-up as this register's columns.
    virtual Registro valoresDaEmpresa(const TPessoa& empresa) = 0;
    int codigoCidade(const QString& nome, const QString& uf) const;
    // Refuses a city code of CIDADE that is not of the row's state (both as the row carries them).
    void exigirCidadeDaUf(const Registro& linha) const;

    pessoas::ColunasEndereco m_colunas;
};

// "Tomador de Serviço": the takers of CT-e OS, of every company. Nothing is deleted here.
class CadastroTomadores : public CadastroComEndereco {
public:
    CadastroTomadores(Conexao& conexao, const Sessao& sessao);

    // The code column searches the codes that start with the typed digits.
    QList<Registro> listarRegistros(const PedidoLista& pedido) override;
    void excluir(const QVariant& chave) override;

protected:
    void preencherNovo(Registro& linha) override;
    void validarRegistro(Registro& linha, bool inserindo) override;
    Registro valoresDaEmpresa(const TPessoa& empresa) override;
};

// Senders and recipients of road CT-e, per company (the twin registers).
class CadastroPartesCTe : public CadastroComEndereco {
public:
    enum class Papel { Remetente, Destinatario };
    CadastroPartesCTe(Conexao& conexao, const Sessao& sessao, Papel papel);

    Papel papel() const { return m_papel; }
    // Needs the user's delete right on the register and refuses a party a CT-e names.
    void excluir(const QVariant& chave) override;

protected:
    void preencherNovo(Registro& linha) override;
    // In order: person type, document, name, the check digits (CPF, CNPJ and, for a company, the state
    // registration: a sender's whenever it is not "0", a recipient's only when neither "0" nor blank), then
    // street, district, city and state.
    void validarRegistro(Registro& linha, bool inserindo) override;
    Registro valoresDaEmpresa(const TPessoa& empresa) override;

private:
    Papel m_papel;
};

// A trailer of a vehicle (VEICULOS_REBOQUE).
struct Reboque {
    int codigo = 0; // 0 until stored
    QString placa;
    QString municipio;
    QString uf;
    QString rntc;
    QString renavam;
    std::optional<int> tipo; // not edited here: kept as stored
    std::optional<int> carroceria;
    std::optional<Decimal<3>> peso;
    std::optional<Decimal<3>> tara;
};

// A weight typed in the Brazilian form ("1.234,5"), exact with 3 places; blank is none. Throws ErroCampo
// "Valor inválido em "<rotulo>"!" for `coluna` when it is no weight or is negative.
std::optional<Decimal<3>> pesoDigitado(const QString& texto, const QString& coluna, const QString& rotulo);

// "Veículos": tractors and single vehicles, shared by every company, keyed by plate. Nothing is deleted.
class CadastroVeiculos : public CadastroRegistros {
public:
    CadastroVeiculos(Conexao& conexao, const Sessao& sessao);

    // The plate of a stored vehicle is kept: its trailers hang on it.
    QVariant gravarRegistro(const Registro& linha, const QVariant& chaveOriginal) override;
    void excluir(const QVariant& chave) override;

    Lista tipos();       // VEICULO_TIPO
    Lista carrocerias(); // VEICULO_CARROCERIA, by description

    // Trailers of a vehicle (none for an empty plate), by code.
    QList<Registro> reboques(const QString& placaCavalo);
    // Stores a trailer of `placaCavalo` (a new one when CODIGO is null); returns its code. Throws ErroCampo
    // "Digite a Placa!" for a trailer without plate.
    QVariant gravarReboque(const QString& placaCavalo, const QVariantMap& reboque);
    // The same with a trailer record: a new one (code 0) gets its code, which is returned.
    QList<Reboque> reboquesDoCavalo(const QString& placaCavalo);
    // Throws ErroCampo "Digite a Placa!" for a trailer without plate, as its save would.
    void verificarReboque(const Reboque& reboque);
    int gravarReboque(const Reboque& reboque, const QString& placaCavalo);

protected:
    void preencherNovo(Registro& linha) override;
    void validarRegistro(Registro& linha, bool inserindo) override;
};

// A plate as stored: letters and digits only, upper case, at most 7.
QString placaNormalizada(const QString& placa);

} // namespace ortaga::cte_docs
