#pragma once

#include "Conexao.h"
#include "DmNFe.h"
#include "NFCeRecibo.h"
#include "Sessao.h"

#include <QString>

#include <functional>

// Sending stored NFC-e from the back office: a saved ("G"), off-line ("O") or duplicate ("D") receipt is
// sent to the authority and the answer decides its status; the query by key of a stored one.
namespace ortaga::pos_fiscal {

enum class DesfechoTransmissao {
    Ignorada,    // not a status that is sent ("T", "C", "I", "X")
    Transmitida, // "T"
    Cancelada,   // "C"
    Denegada,    // "X"
    Inutilizada, // the number is voided at the authority: "D"
    Erro,        // refused or no answer: the status stays
};

struct ResultadoTransmissao {
    DesfechoTransmissao desfecho = DesfechoTransmissao::Ignorada;
    int cStat = 0;
    QString xMotivo;
    QString mensagem; // what the user is shown (empty for a quiet outcome)
};

class TransmissaoNFCe {
public:
    TransmissaoNFCe(Conexao& conexao, TdmNFe& dm, const Sessao& sessao, QString terminal,
                    InstalacaoNFCe instalacao);

    // Sets the NF-e component up before a send; by default from the company's settings.
    std::function<void(fiscal::nfe::TOrtaNFe&)> configurarComponente;

    // Sends NFC-e `codigo` of the session's company. An off-line one is sent as it was signed and handed
    // to the consumer; a saved or duplicate one is filled again from its rows after its items' taxes are
    // refreshed. A duplicate answer (204, 539) is asked for by key and, when the authority does not have
    // it, the receipt takes the next number and is sent again (at most three times), rebuilt and signed
    // under its new key. An answer about another key settles nothing. Fiscal stock leaves once, when the
    // receipt first becomes authorised.
    ResultadoTransmissao Transmitir(int codigo);

    // The company's off-line receipts that already hold a protocol become "T" (their fiscal stock leaving
    // then). Returns how many.
    int ContingenciasComProtocolo();

    // Refreshes the items' tax data from their products and the IBPT table, and the header's totals. Raises
    // "NCM do produto código: ..." when an item's NCM has no IBPT row.
    void AtualizaImpostosNFCe(int codigo);

    // Asks the authority for stored NFC-e `codigo` (TdmNFe::RecuperaNFe); when it becomes authorised here
    // its fiscal stock leaves (never twice). Raises the authority's status otherwise.
    bool Consultar(int codigo);

private:
    // `montada`: the component holds the document already built and signed (after a renumbering).
    ResultadoTransmissao enviar(int codigo, int tentativa, bool montada = false);
    ResultadoTransmissao gravar(int codigo, const QString& situacao, DesfechoTransmissao desfecho, int cStat,
                                const QString& motivo);
    // The next free number of the receipt's series, and the document built and signed again under its new
    // key, all stored in one transaction.
    void renumerar(int codigo);
    bool estoqueFiscal();
    void moverEstoque(int codigo);

    Conexao& m_conexao;
    TdmNFe& m_dm;
    const Sessao& m_sessao;
    QString m_terminal;
    InstalacaoNFCe m_instalacao;
};

} // namespace ortaga::pos_fiscal
