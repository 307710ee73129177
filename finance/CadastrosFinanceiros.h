#pragma once

#include "Cadastro.h"
#include "Lista.h"

#include <functional>

// The registers that frame the cash book: accounts (CONTAS), the chart of accounts (PLANO) and the payment
// methods (FORMA_PAGAMENTO). Lists search with bound values only; none of the first two deletes.
namespace ortaga::financeiro {

// Accounts: banks, cash, registers ("subcaixa") and safes. The general cash account (1) and an open register
// are never changed here.
class CadastroContas : public CadastroRegistros {
public:
    CadastroContas(Conexao& conexao, const Sessao& sessao);

    // Rows carry VIRTUAL_SITUACAO ("ABERTO", "FECHADO") and VIRTUAL_USUARIO (the login of ID_USUARIO).
    QList<Registro> listarRegistros(const PedidoLista& pedido) override;
    // Why the account cannot be changed ("Não é permitido alterar o caixa geral!" ...); empty when it can.
    QString recusaAlteracao(const QVariant& codigo);
    void excluir(const QVariant& chave) override;

    // Types offered by the register: "BANCO" B, "CAIXA" X, "SUBCAIXA" S, "COFRE" C.
    static Lista tipos();

protected:
    void preencherNovo(Registro& linha) override;
    void validarRegistro(Registro& linha, bool inserindo) override;
};

// The chart of accounts: each entry is a credit ("C") or a debit ("D").
class CadastroPlano : public CadastroRegistros {
public:
    CadastroPlano(Conexao& conexao, const Sessao& sessao);
    void excluir(const QVariant& chave) override;

protected:
    void validarRegistro(Registro& linha, bool inserindo) override;
};

// Payment methods. Whether a sale used a method is the sales' business: the caller says, and a used
// method is never deleted.
class CadastroFormasPagamento : public CadastroRegistros {
public:
    using UsadaEmVendas = std::function<bool(int forma)>;
    CadastroFormasPagamento(Conexao& conexao, const Sessao& sessao, UsadaEmVendas usadaEmVendas);

    // Throws Erro "Não é possível excluir, forma de pagamento utilizada em vendas no sistema" for a method
    // a sale used.
    void excluir(const QVariant& chave) override;

    // Choices of the register.
    static Lista tipos();      // "DINHEIRO" D ... "PIX" P
    static Lista movimentos(); // "Caixa" X, "Contas à Receber" R ...
    Lista contasDestino();     // accounts other than registers, by name
    Lista bandeiras();         // card brands, by name

protected:
    void preencherNovo(Registro& linha) override;
    void validarRegistro(Registro& linha, bool inserindo) override;

private:
    UsadaEmVendas m_usadaEmVendas;
};

// A company that posts card sales to its receivables (EMPRESA.LANCAR_CARTAO_CR "S") keeps its card payment
// methods (description starting "CART") from posting them again: GERACR "R" becomes "X" with no
// instalments, committed. Nothing for any other company.
void ajustarFormasCartao(Conexao& conexao, int empresa);

} // namespace ortaga::financeiro
