#pragma once

#include "Conexao.h"
#include "DmSat.h"
#include "EmissaoNFCe.h"
#include "FechaVenda.h"
#include "NFCeRecibo.h"
#include "Sessao.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <utility>

// The CF-e of a paid sale at the point of sale (the closing window's F4 when the company issues through a
// SAT or MF-e device): the same receipt record as the NFC-e, poured into the SAT component's CF-e, handed to
// the device, and the accepted CF-e, the sale and the fiscal stock settled in one transaction before the
// receipt is printed. No widgets: the window hands its messages in.
namespace ortaga::pos_fiscal {

struct ParametrosCFe {
    int empresa = 0;
    QString terminal, usuario;
    pos::Turno turno; // turno.caixa is the CF-e's cash register number
    QString versao;   // the program's build number, for the additional information
    QString site;     // the program's web address
};

// What fills a CF-e besides the receipt record: the device's layout and regime, and the sale's payments.
struct EntradaCFe {
    Currency versaoDadosEnt;
    fiscal::TRegTrib regime = fiscal::TRegTrib::RTSimplesNacional;
    QList<pos::LinhaPagamento> pagamentos;
    int numeroCaixa = 0;
    QString versao, site;
};

// Fills the sale data of `cfe` (already prepared by InicializaCFe) from the receipt record. The items carry
// their own discounts and surcharges; the sale's discount is not sent again as a subtotal discount, since the
// device would apply both. Raises ortaga::Erro naming the item for an unknown origin, CSOSN, CST, PIS or
// COFINS code, and for a card acquirer code that is not a number.
void preencherCFe(fiscal::sat::TCFe& cfe, const DadosNFCe& dados, const EntradaCFe& entrada);

struct ResultadoCFe {
    bool finalizou = false; // the sale is closed with its CF-e
    int recibo = 0;         // NFCE_MASTER.CODIGO
    QString chave;
};

class EmissaoCFe {
public:
    EmissaoCFe(Conexao& conexao, TDMSat& dm, const Sessao& sessao, ParametrosCFe parametros,
               InterfaceEmissao interface);

    std::function<QDateTime()> relogio;

    // F4 of a SAT or MF-e company: prepares the device, builds the record, checks the device, fills, sends
    // and records the CF-e, then prints its receipt. A refusal stores the device's code and message and
    // raises "code - message"; an answer without a result code is no refusal: the sale's session is kept and
    // the next call asks the device for it before sending anything. Every error is logged ("Erro -50: ") and
    // raised as ortaga::Erro. A sale whose CF-e was accepted already is not sent again.
    ResultadoCFe Transmitir(int venda);

    // Builds the record of `venda` again and fills the component's CF-e from it; returns the record's code.
    // Raises when the receipt has no items, so that nothing already in the component is sent.
    int GerarCFe(int venda);
    // Hands the filled CF-e to the device. An error raised by the component stores the device's error code
    // and message in the record and is raised again with them.
    void EnviarCFe(int recibo);
    // Records the CF-e the device accepted, moves the fiscal stock and closes the sale, in one transaction.
    void GravarCFe(int venda, int recibo);

private:
    void preparar();
    void reiniciar();
    void consultar();
    ResultadoCFe recusada(int recibo);
    // No answer came back for `sessao`: nothing is recorded, the next attempt asks the device for it.
    [[noreturn]] void semResposta(int sessao);
    int sessaoDoRecibo(int recibo);
    bool estoqueFiscal();
    bool checarEstoque(int venda);
    // The record of `venda` whose send was cut short and its session; {0, 0} when none.
    std::pair<int, int> sessaoPendente(int venda);

    Conexao& m_conexao;
    TDMSat& m_dm;
    const Sessao& m_sessao;
    ParametrosCFe m_par;
    InterfaceEmissao m_ui;
    bool m_mudouEstoque = false;
};

} // namespace ortaga::pos_fiscal
