#pragma once

#include "Conexao.h"
#include "Lista.h"

#include <QList>
#include <QString>

#include <optional>

// The company's accountant register (CONTADOR): the list of one company's accountants, the checks of a save
// and the save. Values are bound.
namespace ortaga::pessoas {

struct Contador {
    int CODIGO = 0;
    QString NOME, CNPJ, CPF, CRC, ENDERECO, NUMERO, COMPLEMENTO, CEP, BAIRRO;
    int COD_MUN = 0;
    QString UF, FONE, FAX, EMAIL;
    int FK_USUARIO = 0;
    int FK_EMPRESA = 0;
    bool gravado = false;
};

// Which field a refused save is about, and its message.
struct RecusaContador {
    enum class Campo { Nome, Documento, Email } campo;
    QString mensagem;
    bool erro = false; // an error box (the validator's) rather than an information box
};

// The checks of a save, in order: name, CPF/CNPJ present, its length (11 CPF, 14 CNPJ, after removing ".",
// "-" and "/") and check digits, the e-mail when typed.
std::optional<RecusaContador> checarContador(const Contador& c);

class Contadores {
public:
    explicit Contadores(Conexao& conexao) : m_conexao(conexao) {}

    // Accountants of the company; `coluna` 0 code, 1 name; the name matches from the start, or anywhere when
    // `porParte`; a code that is no number finds nothing.
    QList<Contador> listar(int empresa, int coluna, const QString& texto, bool decrescente, bool porParte);
    // A new one in memory: the next code, the company and the user.
    Contador novo(int empresa, int usuario);
    // Checks, then inserts or updates; raises Erro with the refusal's message.
    void gravar(Contador& c, int usuario);
    // The document (CNPJ, else CPF) of the company's accountant that the fiscal receipts authorise to read
    // their XML; empty without one.
    QString documento(int empresa);
    // The e-mails of the company's accountants (and of those registered with no company), for the month's
    // packages of XML; each once, by address.
    QStringList emails(int empresa);
    // Cities for the "Cidade" box: code, "NAME - UF", by name.
    Lista cidades();

private:
    Conexao& m_conexao;
};

} // namespace ortaga::pessoas
