#pragma once

#include "Conexao.h"
#include "DmNFe.h"
#include "Sessao.h"

#include <QDate>
#include <QString>

#include <optional>

// What follows an NF-e's authorisation, from its list: the cancellation with what the NF-e moved, the
// correction letters, and the voiding of numbers never used.
namespace ortaga::nfe {

// Empty when the justification, trimmed, has 15 to 100 characters; else the message (`cancelamento`: the
// cancellation's wording, else the voiding's).
QString recusaJustificativa(const QString& justificativa, bool cancelamento);

// A correction letter about to be sent: its key and its sequence within the NF-e.
struct CartaCorrecao {
    int codigo = 0;
    int sequencia = 0;
};

// Finishes the reversal of NF-e `codigo` of the session's company when it is cancelled and its reversal is
// pending, in one transaction: its sale cancelled, its stock back in the other direction, its titles with
// nothing received deleted; in "SC" the day's payment accumulators take its payments back. Returns how many
// titles stayed, or none when there was nothing to finish.
std::optional<int> concluirEstornoNFe(Conexao& conexao, const Sessao& sessao, int codigo);
// At start: every cancelled NF-e of the company whose reversal is pending; how many were finished. Never
// raises (a failure is logged and tried again at the next start).
int concluirEstornosNFe(Conexao& conexao, const Sessao& sessao);

class GestaoNFe {
public:
    GestaoNFe(Conexao& conexao, const Sessao& sessao, pos_fiscal::TdmNFe& dm);

    // Cancels NF-e `codigo` at the authority (TdmNFe::CancelaNFe stores "3" only when the authority
    // registered the event or reports the NF-e cancelled) and then reverses it (concluirEstornoNFe). Raises
    // ortaga::Erro before sending for a cancelled NF-e, a missing XML, a bad justification or a sale with
    // money already received; raises the authority's reason when it refuses (nothing changes). An NF-e
    // cancelled before whose reversal was cut short is only reversed now, nothing is sent. Returns how many
    // titles stayed.
    int Cancelar(int codigo, const QString& justificativa);

    // The next letter of NF-e `codigo` stored with its text (sequence 1, then the greatest plus one), then
    // sent; a letter the authority refuses stays stored with its sequence. Raises the authority's reason.
    CartaCorrecao Corrigir(int codigo, const QString& correcao, const QDate& hoje);

    // The numbers of the range in this company's series and model that may not be voided (an NF-e
    // authorised, cancelled, denied or in contingency), as a message; empty when none.
    QString recusaInutilizacao(const QString& serie, int inicial, int final);

    // Voids `inicial` to `final` of `serie` (model 55) at the authority; when it is done, each number of the
    // range becomes "5": an NF-e of the company in that series loses its items, a missing number gets a
    // placeholder row in that series and the environment in use. One transaction. False when the authority
    // did not void it.
    bool Inutilizar(const QString& justificativa, const QString& serie, int ano, int inicial, int final,
                    const QDate& hoje);

private:
    Conexao& m_conexao;
    Sessao m_sessao;
    pos_fiscal::TdmNFe& m_dm;
};

} // namespace ortaga::nfe
