#pragma once

#include "Conexao.h"

#include <QList>
#include <QString>

#include <optional>

namespace ortaga::pessoas {

// A customer or supplier as a fiscal document's recipient.
struct Destinatario {
    int codigo = 0;
    QString razao;
    QString cnpj; // as typed, punctuation included
    QString uf;
    QString email;
    QString isento;           // "0" contributor, "1" exempt, "2" non-contributor
    QString regimeTributario; // "SIMPLES" or "NORMAL"
};

// A carrier (TRANSPORTADORA) with its vehicle.
struct Transportadora {
    int codigo = 0;
    QString nome;
    QString placa;
    QString ufPlaca;
    QString rntc;
};

// What a fiscal document carries of its recipient: identity, contributor kind, phones and address.
struct DestinatarioDocumento {
    int codigo = 0;
    QString cnpj, razao, ie, isento, email, whatsapp;
    QString fone1, fone2, celular1, celular2;
    QString cep, endereco, numero, bairro, municipio, uf;
    int codMun = 0;
};

// What a fiscal document carries of its carrier.
struct TransportadoraDocumento {
    int codigo = 0;
    QString cnpj, nome, ie, pessoa, endereco, cidade, uf;
};

// Small look-ups of people (PESSOA) that screens of many families call instead of writing the same query.
class AuxiliaresPessoas {
public:
    explicit AuxiliaresPessoas(Conexao& conexao) : m_conexao(conexao) {}

    // RAZAO and EMAIL1 of a person; empty when there is no such person.
    QString PegaNomePessoa(int codigo);
    QString buscaemailPessoa(int codigo);

    // Customers and suppliers whose name matches `padraoNome` or whose CNPJ matches `padraoCnpj` (LIKE
    // patterns, bound as values), by name.
    QList<Destinatario> pesquisarDestinatarios(const QString& padraoNome, const QString& padraoCnpj);
    std::optional<Destinatario> destinatario(int codigo);
    std::optional<DestinatarioDocumento> destinatarioDocumento(int codigo);
    std::optional<TransportadoraDocumento> transportadoraDocumento(int codigo);
    // Every carrier, by name.
    QList<Transportadora> transportadoras();

private:
    QString coluna(const QString& sql, int codigo);

    Conexao& m_conexao;
};

// Version of the supplier table of the update server: key "number" of section "version" of
// fornecedorLocal.ini in `pastaPrograma`, its dots removed ("1.2.3" is 123); 0 without the file or a number.
int GetVersaoTabForn(const QString& pastaPrograma);

} // namespace ortaga::pessoas
