#pragma once

#include "Currency.h"
#include "Registro.h"
#include "Registros.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>

struct TPessoa;

// Rules of the people registers that need no database: the checks of a save, and what an address or a company
// lookup writes into a row.
namespace ortaga::pessoas {

inline const QString Fisica = QStringLiteral("FÍSICA");
inline const QString Juridica = QStringLiteral("JURÍDICA");
// Placeholders for "no document": they pass the document checks and skip the duplicate check.
inline const QString CpfVazio = QStringLiteral("000.000.000-00");
inline const QString CnpjVazio = QStringLiteral("00.000.000/0000-00");
inline const QString ConsumidorFinal = QStringLiteral("CONSUMIDOR FINAL");

// Outcome of a save check: the kind of box the screen shows, its text and the column whose control takes the
// focus (empty: none).
struct Verificacao {
    enum class Tipo {
        Ok,
        Simples,    // plain message box
        Informacao, // information box
        Erro,       // error box
        Desistiu,   // the user answered No to a question: stop without a message
    };
    Tipo tipo = Tipo::Ok;
    QString mensagem;
    QString campo;

    bool ok() const { return tipo == Tipo::Ok; }
};

// Asks a Yes/No question; true for Yes.
using Confirmar = std::function<bool(const QString& pergunta)>;

// The document without its punctuation (".", "-", "/") and blanks.
QString semPontuacao(const QString& documento);
// Edit mask of the CPF/CNPJ box for a person type (punctuation stored with the digits).
QString mascaraDocumento(const QString& tipo);
bool placeholderDocumento(const QString& documento);

// Checks of the person form after the duplicate checks, in the form's order: type, document, check digits
// (CPF for an individual, CNPJ for a company unless it is the placeholder, the state registration of a
// company by the rule of its state unless it is "0" or empty), then the required fields.
Verificacao verificarCamposPessoa(const QVariantMap& linha);
// Required fields of the quick customer form.
Verificacao verificarCamposPessoaRapida(const QVariantMap& linha);
// Checks of the carrier form.
Verificacao verificarCamposTransportadora(const QVariantMap& linha);
// A seller: a name, and commissions below 100 (an empty one counts as 0).
Verificacao verificarVendedor(const QString& nome, Currency comissaoVista, Currency comissaoPrazo);

// An address as the CEP service gives it.
struct EnderecoCep {
    QString tipoLogradouro, logradouro, bairro, complemento, cidade, ibge, uf;
};

// Columns an address lands in (no complement: empty name), with the widths of the text columns, so that a
// long answer never stops the save.
struct ColunasEndereco {
    const char* endereco;
    const char* bairro;
    const char* complemento;
    const char* cidade;
    const char* codigoCidade;
    const char* uf;
    int larguraEndereco, larguraBairro, larguraComplemento, larguraCidade;
};
extern const ColunasEndereco ColunasPessoa;
extern const ColunasEndereco ColunasTransportadora;

// Code of a city by its name and state (0 when there is none).
using CodigoCidade = std::function<int(const QString& nome, const QString& uf)>;

// Values of the first address of a CEP answer: the street type and street, district, complement and city in
// upper case, the state, and the city code: the answer's IBGE code (0 when not a number), or, only when the
// answer has none, the code found by name and state.
// The row has the address columns of `colunas` only.
Registro valoresDoCep(const EnderecoCep& endereco, const ColunasEndereco& colunas,
                      const CodigoCidade& codigoPorNome);
// The person with what a company lookup answers: name, trade name (the name when blank), street, number,
// district, city, state, CEP digits and e-mail, upper case and cut to their columns; the city code by name
// and state. Everything else stays.
Pessoa comCnpj(Pessoa pessoa, const TPessoa& empresa, const CodigoCidade& codigoPorNome);
// The same for a carrier: name, street, number, district, city, state, CEP digits and the city code.
TransportadoraCadastro comCnpj(TransportadoraCadastro transportadora, const TPessoa& empresa,
                               const CodigoCidade& codigoPorNome);

} // namespace ortaga::pessoas
