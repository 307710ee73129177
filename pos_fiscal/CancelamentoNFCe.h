#pragma once

#include "Conexao.h"
#include "DmNFe.h"
#include "Sessao.h"

#include <QList>
#include <QString>

#include <functional>

// The end of a stored NFC-e from the back office: its cancellation at the authority with the reversal of the
// sale behind it, and the voiding of a range of numbers with its record in NFCE_MASTER.
namespace ortaga::pos_fiscal {

// Empty when the justification (trimmed) has 15 to 100 characters; else the message.
QString checarJustificativaCancelamento(const QString& justificativa);

// Why a document of status `situacao` cannot be cancelled (empty when it can); `aviso`: a warning, not
// information.
QString recusaCancelamentoNFCe(const QString& situacao, bool* aviso = nullptr);

// Finishes the reversal of NFC-e `codigo` of the session's company when it is cancelled and its reversal is
// pending, in one transaction: the sale "C", its money records, serial numbers, real, variant and
// kit-component stock, and the receipt's fiscal stock; in "SC" also the row digests and the day's payment
// accumulators. False when there was nothing to finish.
bool concluirEstornoNFCe(Conexao& conexao, const Sessao& sessao, int codigo);
// At start: every cancelled NFC-e of the company whose reversal is pending; how many were finished. Never
// raises (a failure is logged and tried again at the next start).
int concluirEstornosNFCe(Conexao& conexao, const Sessao& sessao);
// The start-up walk of such reversals for any document kind: `pendentes` lists them, `concluir` finishes
// one; each failure is logged with `documento` ("NFCe", "NFe") and the next goes on. How many were finished.
int concluirPendentes(const std::function<QList<int>()>& pendentes, const QString& documento,
                      const std::function<bool(int codigo)>& concluir);

class CancelamentoNFCe {
public:
    CancelamentoNFCe(Conexao& conexao, TdmNFe& dm, const Sessao& sessao);

    // Cancels NFC-e `codigo` of the session's company at the authority (TdmNFe::CancelaNFe) and, only once
    // the authority registered it, reverses its sale in one transaction (concluirEstornoNFCe). Raises
    // ortaga::Erro before sending anything for a status that cannot be cancelled, a blank XML, a bad
    // justification or a sale with money already received on its titles; raises the authority's reason when
    // it refuses (nothing changes then). A receipt cancelled before whose reversal was cut short is only
    // reversed now, nothing is sent.
    void Cancelar(int codigo, const QString& justificativa);

    // Voids numbers `inicial` to `final` of `serie` (model 65, `ano` as two or four digits) at the authority
    // and records them (InutilizaNFCe). Refused before sending when the range holds a document issued
    // off-line, cancelled or denied (those numbers are used). False when the authority did not void it.
    bool Inutilizar(const QString& justificativa, const QString& serie, int ano, int inicial, int final);

    // Every number of the range gets a row in "I": a document that is not authorised is marked (key "CHAVE
    // NÃO GERADA", XML emptied, items deleted), a missing number gets a placeholder row; an authorised one
    // stays. One transaction. Nothing when `final` is below `inicial`.
    void InutilizaNFCe(const QString& serie, int inicial, int final);

    // The numbers of the range that may not be voided (documents "O", "C" or "X"), as a message; empty
    // when none.
    QString recusaInutilizacao(const QString& serie, int inicial, int final);

private:
    Conexao& m_conexao;
    TdmNFe& m_dm;
    const Sessao& m_sessao;
};

} // namespace ortaga::pos_fiscal
