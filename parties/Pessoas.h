#pragma once

#include "CidadesIBGE.h"
#include "Conexao.h"
#include "Lista.h"
#include "ReferenciasPessoa.h"
#include "Registros.h"
#include "RegrasPessoas.h"
#include "Telas.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace ortaga::pessoas {

// What the people registers read of the company.
struct EmpresaPessoas {
    int codigo = 0;
    QString uf;
    QVariant codMun; // EMPRESA.ID_CIDADE
    QString cidade;
    bool bloquearCpf = false;      // BLOQUEAR_CPF "S": a repeated CPF/CNPJ cannot be saved
    bool pesquisaPorParte = false; // PESQUISA_POR_PARTE "S": name searches match any part
};

// A customer as the quote and service-order editors copy it into their header.
struct ClienteBusca {
    int codigo = 0;
    QString razao, cnpj, endereco, numero, bairro, municipio, uf, cep, fone1, celular1, ie;
};

// The people register (PESSOA) and its contact history: the save checks, the list, the final consumer, the
// delete with every reference it has, and the city codes of the address lookups.
class Pessoas {
public:
    // `referencias`: the checks of the domains that record people, asked before a delete.
    explicit Pessoas(Conexao& conexao, ListaReferencias referencias = {});

    // The company's row (`codigo` 0 or unknown: the first company); empty values when there is none.
    EmpresaPessoas empresa(int codigo);

    // The city register by name, for the city drop-downs.
    QList<CidadeIBGE> cidades();
    // CIDADE.CODIGO of the city with exactly that name and state; 0 when there is none.
    int codigoIbge(const QString& nome, const QString& uf);
    bool cidadeExiste(const QVariant& codigo);
    // Name of the city of that code (empty when none).
    QString nomeCidade(const QVariant& codigo);

    // Another person (other CODIGO) with exactly that name, or holding that CPF/CNPJ: their name.
    std::optional<QString> outroComNome(const QString& razao, const QVariant& codigo);
    std::optional<QString> outroComDocumento(const QString& documento, const QVariant& codigo);

    // Save checks of the person form, in its order: the repeated name (a question), the repeated document
    // (refused naming its holder when `bloquearCpf`, else a question; the placeholders skip it), then the
    // checks of verificarCamposPessoa.
    Verificacao verificar(const QVariantMap& linha, bool bloquearCpf, const Confirmar& confirmar);
    // The quick customer form: the repeated name (a question), then its required fields.
    Verificacao verificarRapida(const QVariantMap& linha, const Confirmar& confirmar);
    // The same checks of a person record.
    Verificacao verificar(const Pessoa& pessoa, bool bloquearCpf, const Confirmar& confirmar);
    Verificacao verificarRapida(const Pessoa& pessoa, const Confirmar& confirmar);

    // Opening the list: when no active customer exists, "CONSUMIDOR FINAL" is created (code 1 in an empty
    // register) and committed. True when it was created.
    bool garantirConsumidorFinal(const EmpresaPessoas& empresa, const QDate& hoje);

    // Deleting from the list. The final consumer is never deleted (an information box names it).
    Verificacao podeExcluir(int codigo);
    // Deletes the person with its contacts, delivery and billing addresses, in one transaction, only with
    // the delete right and when no domain's check (in their order) nor the registers' own rows (a product's
    // last supplier, the fiscal settings) refer to the person; a refusal says why.
    Verificacao excluir(int codigo, const Direitos& direitos);

    // Customers (CLI "S") whose name is like `nome` or whose CPF/CNPJ is like `documento` (LIKE patterns,
    // bound as values), by name; at most `limite` rows.
    QList<ClienteBusca> clientes(const QString& nome, const QString& documento, int limite = 200);
    // Every seller, by name (code and name).
    Lista vendedores();
    // People marked as technicians (TECNICO "S") or attendants (ATENDENTE "S"): code and FANTASIA, by it.
    Lista tecnicos();
    Lista atendentes();

private:
    Conexao& m_conexao;
    ListaReferencias m_referencias;
};

} // namespace ortaga::pessoas
