#pragma once

#include "Conexao.h"
#include "TransicaoSituacao.h"

#include <QString>

#include <optional>

// The life cycles of a sale row and of its NFC-e, as small state types: a stored letter is read into its
// type, and a change goes through the document's one transition function, which checks the move and runs the
// guarded UPDATE.
namespace ortaga::pos {

// SITUACAO of a sale row and the changes the sale services make to it: an open row ("X") is finished ("F"),
// kept as a pre-sale ("G"), cancelled ("C") or, as a delivery order, waits for approval ("A") or goes to
// production ("P"), then on its way ("E"), and is finished when paid, from production (taken at the counter)
// or on its way; a pre-sale or a finished sale is brought back open by an import; any row not cancelled may
// be cancelled.
class SituacaoVenda {
public:
    enum class Valor { Aberta, Finalizada, PreVenda, Cancelada, Aprovacao, Producao, Entrega };
    constexpr SituacaoVenda(Valor valor = Valor::Aberta) : m_valor(valor) {}
    // From the stored letter (blanks trimmed); nullopt for any other.
    static std::optional<SituacaoVenda> daLetra(const QString& letra);
    QString letra() const;
    Valor valor() const { return m_valor; }
    // Finished or cancelled: read-only at the sale screen.
    bool encerrada() const { return m_valor == Valor::Finalizada || m_valor == Valor::Cancelada; }
    bool podeIrPara(SituacaoVenda destino) const;
    bool operator==(const SituacaoVenda&) const = default;

private:
    Valor m_valor;
};

// The stored state of sale `venda`; nullopt when the row is missing or holds no known letter.
std::optional<SituacaoVenda> situacaoVenda(Conexao& conexao, int venda);

// Moves sale `venda` from `atual`, the state it was read in, to `nova`, in the caller's transaction. Raises
// TransicaoRecusada: "A venda %1 não pode passar da situação %2 para %3." when the type refuses the move, and
// "A venda %1 não está mais na situação %2: outro terminal a alterou." when the row was no longer in `atual`
// (or did not meet `mudanca.condicao`).
void mudarSituacaoVenda(Conexao& conexao, int venda, SituacaoVenda atual, SituacaoVenda nova,
                        const MudancaSituacao& mudanca = {});
// As above, from the state stored now (read in the caller's transaction); a row that is gone or holds no
// known letter is refused as changed by another terminal.
void mudarSituacaoVenda(Conexao& conexao, int venda, SituacaoVenda nova, const MudancaSituacao& mudanca = {});
// Writes the other columns of `mudanca` while sale `venda` is still in `situacao` (no move); raises as above
// when it is not.
void manterSituacaoVenda(Conexao& conexao, int venda, SituacaoVenda situacao, const MudancaSituacao& mudanca);

// The state of an NFC-e, stored as its letter in NFCE_MASTER.SITUACAO, and the moves between states: a
// receipt saved for sending ("G") is authorised, kept off-line, found cancelled, denied, refused as a
// duplicate or its number voided; an off-line one is sent later (authorised, cancelled, denied or a
// duplicate); a duplicate is found authorised or its number voided; an authorised one is cancelled.
// Cancelled, denied and voided receipts stay as they are.
class EstadoNFCe {
public:
    enum class Valor { Gravado, Transmitido, Contingencia, Duplicidade, Cancelado, Denegado, Inutilizado };
    using enum Valor;

    constexpr EstadoNFCe(Valor v) : m_valor(v) {}
    // The state of a stored letter; none for any other text.
    static std::optional<EstadoNFCe> daLetra(const QString& letra);

    Valor valor() const { return m_valor; }
    QString letra() const;
    // Still waiting for the authority's word ("G", "O", "D"): not cancelled from the list.
    bool pendente() const { return m_valor == Gravado || m_valor == Contingencia || m_valor == Duplicidade; }
    bool podeIrPara(EstadoNFCe destino) const;

    friend bool operator==(EstadoNFCe a, EstadoNFCe b) = default;

private:
    Valor m_valor;
};

} // namespace ortaga::pos
