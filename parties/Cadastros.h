#pragma once

#include "Cadastro.h"
#include "Pessoas.h"
#include "Registros.h"

#include <optional>

namespace ortaga::pessoas {

// A check that failed, as the register screens take it (the box kind and the field to focus).
[[noreturn]] void recusar(const Verificacao& v);
inline void exigir(const Verificacao& v) {
    if (!v.ok())
        recusar(v);
}

// People (PESSOA) as the person form and the people list see them. Lists leave out the final consumer
// (code 1); any person can be read. A new row has the register's defaults; saving checks the fields (a
// CPF/CNPJ held by someone else is refused when the company blocks it), takes the key again for a new person
// and fills an empty REFERENCIA with the code. Deleting needs the delete right (`direitos`) and a person no
// document, title or setting refers to.
class CadastroPessoas : public CadastroRegistros {
public:
    // `referencias`: the checks of the domains that record people, asked before a delete.
    CadastroPessoas(Conexao& conexao, const Sessao& sessao, ListaReferencias referencias = {});

    Direitos direitos;

    Registro lerRegistro(const QVariant& chave) override;
    QVariant gravarRegistro(const Registro& linha, const QVariant& chaveOriginal) override;
    void excluir(const QVariant& chave) override;
    Pessoas& pessoas() { return m_pessoas; }
    using CadastroRegistros::gravar;

    // A new person with the register's defaults and its key, `valores` (columns named by callers of other
    // registers) over them.
    Pessoa novaPessoa(const QVariantMap& valores = {});
    std::optional<Pessoa> lerPessoa(int codigo);
    // Saves the person with the rules of gravar: `nova` inserts it under a fresh key, otherwise the row of
    // `pessoa.codigo` takes the record's fields. Returns the key stored.
    int gravar(const Pessoa& pessoa, bool nova);

protected:
    void preencherNovo(Registro& linha) override;
    void validarRegistro(Registro& linha, bool inserindo) override;

private:
    Pessoas m_pessoas;
};

// The quick customer of a delivery order: an individual customer with the CPF placeholder and fixed defaults;
// only the name, address, city, CEP and state are required, and a nickname never typed takes the name.
class CadastroPessoaRapida : public CadastroRegistros {
public:
    CadastroPessoaRapida(Conexao& conexao, const Sessao& sessao);
    QVariant gravarRegistro(const Registro& linha, const QVariant& chaveOriginal) override;
    using CadastroRegistros::gravar;

    Pessoa novaPessoa();
    std::optional<Pessoa> lerPessoa(int codigo);
    // A new customer is inserted under a fresh key with every default; a customer found is updated only in
    // what the quick form edits (name, nickname, address, city, state, mobile). Returns the key stored.
    int gravar(const Pessoa& pessoa, bool nova);

protected:
    void preencherNovo(Registro& linha) override;
    void validarRegistro(Registro& linha, bool inserindo) override;

private:
    Pessoas m_pessoas;
};

// Contact history of one person (PESSOA_CONTATO), newest first; a new contact is stamped with the moment, the
// user and the company.
class CadastroContatos : public CadastroRegistros {
public:
    CadastroContatos(Conexao& conexao, const Sessao& sessao, QVariant pessoa);

    QList<Contato> lista();
    // A new contact, stamped and with its key (not saved).
    Contato novoContato();
    // Inserts (`novo`) or updates the contact; returns its key.
    int gravar(const Contato& contato, bool novo);
    using CadastroRegistros::gravar;

protected:
    void preencherNovo(Registro& linha) override;
    void validarRegistro(Registro& linha, bool inserindo) override;

private:
    QList<Registro> contatos();
    QVariant m_pessoa;
};

// Sellers (VENDEDORES) of the session's company; never deleted. Commissions below 100 (empty counts as 0).
class CadastroVendedores : public CadastroRegistros {
public:
    CadastroVendedores(Conexao& conexao, const Sessao& sessao);
    QList<Registro> listarRegistros(const PedidoLista& pedido) override;
    void excluir(const QVariant& chave) override;

protected:
    void preencherNovo(Registro& linha) override;
    void validarRegistro(Registro& linha, bool inserindo) override;

private:
    int empresa();
};

// Carriers (TRANSPORTADORA) of the session's company, always listed in ascending order; a new one takes the
// company's state and city; the city name follows the city code on save. Never deleted here.
class CadastroTransportadoras : public CadastroRegistros {
public:
    CadastroTransportadoras(Conexao& conexao, const Sessao& sessao);
    QList<Registro> listarRegistros(const PedidoLista& pedido) override;
    QVariant gravarRegistro(const Registro& linha, const QVariant& chaveOriginal) override;
    void excluir(const QVariant& chave) override;
    Pessoas& pessoas() { return m_pessoas; }
    using CadastroRegistros::gravar;

    TransportadoraCadastro novaTransportadora();
    std::optional<TransportadoraCadastro> lerTransportadora(int codigo);
    // `nova` inserts under a fresh key (active); otherwise the row of `transportadora.codigo` takes the
    // record's fields. Returns the key stored.
    int gravar(const TransportadoraCadastro& transportadora, bool nova);

protected:
    void preencherNovo(Registro& linha) override;
    void validarRegistro(Registro& linha, bool inserindo) override;

private:
    Pessoas m_pessoas;
};

// Drivers of one carrier (TRANSPORTADORA_MOTORISTA), by name.
class CadastroMotoristas : public CadastroRegistros {
public:
    CadastroMotoristas(Conexao& conexao, const Sessao& sessao, QVariant transportadora);
    QList<Registro> motoristas();
    QList<Motorista> lista();
    Motorista novoMotorista();
    // Inserts (`novo`) or updates the driver; returns its key.
    int gravar(const Motorista& motorista, bool novo);
    using CadastroRegistros::gravar;

protected:
    void preencherNovo(Registro& linha) override;
    void validarRegistro(Registro& linha, bool inserindo) override;

private:
    QVariant m_transportadora;
};

// The contacts of any person, for the person window (one per context: it holds no person).
class ContatosPessoas {
public:
    ContatosPessoas(Conexao& conexao, const Sessao& sessao) : m_conexao(conexao), m_sessao(sessao) {}
    QList<Contato> lista(const QVariant& pessoa) { return cadastro(pessoa).lista(); }
    Contato novo(const QVariant& pessoa) { return cadastro(pessoa).novoContato(); }
    // Inserts (`novo`) or updates the contact of `pessoa`; returns its key.
    int gravar(const QVariant& pessoa, const Contato& contato, bool novo) {
        return cadastro(pessoa).gravar(contato, novo);
    }
    void excluir(const QVariant& pessoa, int contato) { cadastro(pessoa).excluir(contato); }

private:
    CadastroContatos cadastro(const QVariant& pessoa) {
        return CadastroContatos(m_conexao, m_sessao, pessoa);
    }
    Conexao& m_conexao;
    const Sessao& m_sessao;
};

// The drivers of any carrier, for the carrier window (one per context: it holds no carrier).
class MotoristasTransportadoras {
public:
    MotoristasTransportadoras(Conexao& conexao, const Sessao& sessao)
        : m_conexao(conexao), m_sessao(sessao) {}
    QList<Motorista> lista(const QVariant& transportadora) { return cadastro(transportadora).lista(); }
    Motorista novo(const QVariant& transportadora) { return cadastro(transportadora).novoMotorista(); }
    // Inserts (`novo`) or updates the driver of `transportadora`; returns its key.
    int gravar(const QVariant& transportadora, const Motorista& motorista, bool novo) {
        return cadastro(transportadora).gravar(motorista, novo);
    }
    void excluir(const QVariant& transportadora, int motorista) {
        cadastro(transportadora).excluir(motorista);
    }

private:
    CadastroMotoristas cadastro(const QVariant& transportadora) {
        return CadastroMotoristas(m_conexao, m_sessao, transportadora);
    }
    Conexao& m_conexao;
    const Sessao& m_sessao;
};

inline const QString MsgDataInvalida = QStringLiteral("Data inválida!");
inline const QString MsgLimiteInvalido = QStringLiteral("Limite de crédito inválido!");
inline const QString MsgSalarioInvalido = QStringLiteral("Salário inválido!");

// A date typed "dd/mm/yyyy": a mask left empty is a null date; nullopt when the text is no date.
std::optional<QDate> lerDataDigitada(const QString& texto);
// A number typed in the Brazilian form ("1.234,56"); empty is 0; nullopt when the text is no number.
std::optional<Currency> lerNumeroDigitado(const QString& texto);

// A date typed "dd/mm/yyyy" (a mask left empty is null); throws ErroCampo "Data inválida!" for `coluna`.
QVariant dataDigitada(const QVariant& valor, const QString& coluna);
// A number typed in the Brazilian form as the database takes it ("1.234,56" → "1234.56"); empty is 0.
// Throws ErroCampo `mensagem` for `coluna` when it is not a number.
QVariant numeroDigitado(const QVariant& valor, const QString& coluna, const QString& mensagem);

} // namespace ortaga::pessoas
