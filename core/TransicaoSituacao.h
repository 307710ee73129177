#pragma once

#include "Conexao.h"
#include "Erro.h"

#include <QString>

// What every document's state change shares: the move is checked against the state type, and the row is
// changed by one guarded UPDATE whose WHERE holds the state it was read in. A row another connection moved
// first changes nothing, and that is a refused change, never a silent one.
namespace ortaga {

class TransicaoRecusada : public Erro {
public:
    enum class Motivo {
        NaoPermitida, // the state type does not allow the move
        Concorrente   // the row was no longer in the state it was read in (or is gone)
    };
    TransicaoRecusada(Motivo motivo, const QString& mensagem,
                      std::source_location onde = std::source_location::current())
        : Erro(mensagem, onde), m_motivo(motivo) {}
    Motivo motivo() const { return m_motivo; }

private:
    Motivo m_motivo;
};

// Raises TransicaoRecusada(NaoPermitida, mensagem) unless `atual` may go to `nova`.
template <class Estado>
void exigirTransicao(const Estado& atual, const Estado& nova, const QString& mensagem) {
    if (!atual.podeIrPara(nova))
        throw TransicaoRecusada(TransicaoRecusada::Motivo::NaoPermitida, mensagem);
}

// What a state change writes besides SITUACAO: further column assignments ("DATA_APROVACAO = :D") and a
// further condition on the row ("TELA = :T"), both fixed texts of the caller, with their bound values.
struct MudancaSituacao {
    QString colunas;
    QString condicao;
    Parametros valores;
};

// The guarded UPDATE of a state change: row CODIGO = `codigo` of `tabela` (the caller's own table, a fixed
// text) goes from letter `atual` (empty: a row without a state, NULL) to `nova`, in the caller's transaction.
// Raises TransicaoRecusada(Concorrente, mensagem) when it changed no row: the row was no longer in `atual`,
// failed `mudanca.condicao`, or is gone. A lock conflict is raised as the database raised it, for the
// caller's retry.
void executarTransicao(Conexao& conexao, const QString& tabela, int codigo, const QString& atual,
                       const QString& nova, const MudancaSituacao& mudanca, const QString& mensagem);

} // namespace ortaga
