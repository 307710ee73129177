#pragma once

#include "Conexao.h"
#include "Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include <optional>

// The cash registers of the sale screen: CONTAS rows of type "S" opened for one user with a new opening
// batch, their movements of that opening (CONTAS_MOVIMENTO) and their closing. Each operation is one
// transaction.
namespace ortaga::pos {

struct CaixaAberto {
    int codigo = 0;
    QString descricao;
    QDate dataAbertura;
    int lote = 0;
};

struct ContaCaixa {
    int codigo = 0;
    QString descricao;
};

struct MovimentoCaixa {
    QDate data;
    QTime hora;
    QString historico;
    Currency entrada, saida;
};

struct ResumoCaixa {
    QList<MovimentoCaixa> movimentos;
    Currency entradas, saidas;
    Currency saldo() const { return entradas - saidas; }
};

class Caixas {
public:
    explicit Caixas(Conexao& conexao);

    // The register the user holds open, if any.
    std::optional<CaixaAberto> SituacaoCaixa(int usuario);
    // Active sale registers that are free (never opened or closed), by description.
    QList<ContaCaixa> caixasLivres();
    // Opens a free register for the user with a new batch and the opening movement "ABERTURA DE CAIXA "
    // of `valorInicial`. Throws ortaga::Erro when the register was taken meanwhile or the amount is negative.
    CaixaAberto abrirCaixa(int conta, int usuario, Currency valorInicial);
    // A supply (entry) or withdrawal (exit) of the user's open register. Throws on a non-positive amount or
    // a withdrawal above the register's balance.
    void lancarMovimento(const CaixaAberto& caixa, int usuario, bool suprimento, Currency valor,
                         const QString& historico);
    ResumoCaixa resumo(int conta, int lote);
    // Closes the register: the screen's open sale (`vendaAberta`, 0 for none) loses its money records and
    // register movements unless money was already received on it, and the register becomes free. Returns
    // false when the open sale's money was kept for that reason.
    bool fecharCaixa(int conta, int vendaAberta);

private:
    Conexao& m_conexao;
};

} // namespace ortaga::pos
