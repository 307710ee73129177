#pragma once

#include "Currency.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <optional>

// The rows of the people registers as their forms edit them. The registers of Cadastros.h read and write
// them; the translation to and from the table's columns is theirs alone.
namespace ortaga::pessoas {

// A person (PESSOA). The flags no form shows (manufacturer, carrier, SPC, invoice, cheque) are left out: a
// new person takes their defaults and a save leaves them as stored.
struct Pessoa {
    int codigo = 0; // the key shown; a new person takes a fresh one when it is first saved
    int empresa = 0;
    QString tipo;      // Fisica or Juridica
    QString documento; // CPF or CNPJ, punctuation included
    QString ie;
    QString razao;
    QString fantasia;
    QString endereco;
    QString numero;
    QString complemento;
    QString bairro;
    int codMun = 0; // IBGE code
    QString municipio;
    QString uf;
    QString cep; // stored as its 8 digits
    QString fone1;
    QString fone2;
    QString celular1;
    QString celular2;
    QString whatsapp;
    QString email;
    QByteArray foto; // a bitmap picture; empty: none
    QString sexo;
    QDate dtNasc; // birth, or opening of a company; null: none
    QString estadoCivil;
    Currency limite;
    QString obs;
    bool ativo = false;
    bool cliente = false;
    bool fornecedor = false;
    bool funcionario = false;
    bool credenciadora = false;
    bool parceiro = false;
    bool marketplace = false;
    bool tecnico = false;
    bool atendente = false;
    bool estrangeiro = false;
    bool ccf = false;
    QString contribuinte; // "0" contributor, "1" exempt, "2" not a contributor
    QString regimeTributario;
    QString tipoRecebimento;
    QDate dtAdmissao;
    QDate dtDemissao;
    Currency salario;
    QString pai;
    QString mae;
    QDate dtCadastro;
    std::optional<qint64> referencia; // none: the code, at the save
};

// The fields of a person a refused save points at.
enum class CampoPessoa {
    Nenhum,
    Tipo,
    Documento,
    Ie,
    Razao,
    Fantasia,
    Endereco,
    Numero,
    Bairro,
    Cidade,
    Cep,
    Uf,
    Contribuinte,
    RegimeTributario,
    DtNasc,
    DtAdmissao,
    DtDemissao,
    Limite,
    Salario,
};

// An entry of a person's contact history (PESSOA_CONTATO).
struct Contato {
    int codigo = 0;
    int pessoa = 0;
    QDateTime dataHora;
    QString titulo;
    QString motivo;
    QDate dataRetorno;
    int usuario = 0;
    int empresa = 0;
};

// A carrier (TRANSPORTADORA). Its active flag is not edited: a new carrier is active and a save leaves it.
struct TransportadoraCadastro {
    int codigo = 0;
    int empresa = 0;
    QString pessoa;    // Fisica or Juridica
    QString documento; // CPF or CNPJ, punctuation included
    QString ie;
    QString nome;
    QString apelido;
    QString endereco;
    QString numero;
    QString bairro;
    int codCidade = 0;
    QString cidade;
    QString uf;
    QString cep;
};

enum class CampoTransportadora { Nenhum, Pessoa, Documento, Ie, Nome, Endereco, Bairro, Cidade, Uf, Cep };

// A driver of a carrier (TRANSPORTADORA_MOTORISTA).
struct Motorista {
    int codigo = 0; // 0 until stored
    int transportadora = 0;
    QString nome;
    QString cpf; // stored as its 11 digits
    QString cnh;
    QDate validade;
};

// The columns a lookup answered (valoresDoCep, valoresDoCnpjPessoa, ...) or a caller asked for, over a
// record.
Pessoa comValores(Pessoa pessoa, const QVariantMap& valores);
TransportadoraCadastro comValores(TransportadoraCadastro transportadora, const QVariantMap& valores);
// The field a refusal of the registers names.
CampoPessoa campoPessoa(const QString& coluna);
CampoTransportadora campoTransportadora(const QString& coluna);

namespace internal {
// Record ↔ row of the table, upper-case column names; a null date or text is a null column.
QVariantMap linha(const Pessoa& pessoa);
Pessoa pessoa(const QVariantMap& linha);
QVariantMap linha(const Contato& contato);
Contato contato(const QVariantMap& linha);
QVariantMap linha(const TransportadoraCadastro& transportadora);
TransportadoraCadastro transportadora(const QVariantMap& linha);
QVariantMap linha(const Motorista& motorista);
Motorista motorista(const QVariantMap& linha);
} // namespace internal

} // namespace ortaga::pessoas
