#pragma once

#include "Conexao.h"
#include "DmNFe.h"
#include "FechaVenda.h"
#include "NFCeRecibo.h"
#include "Sessao.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

// The issue of a paid sale's NFC-e at the point of sale (the closing window's F4 and F3): the receipt record
// built, the NFC-e filled, signed and sent, the answer decided on, the receipt row, the sale and the fiscal
// stock settled in one transaction, then the DANFE printed. Without the authority the NFC-e is issued in
// off-line contingency. No widgets: the window hands its messages and screens in.
namespace ortaga::pos_fiscal {

// What the cashier sees and answers during an issue.
struct InterfaceEmissao {
    std::function<void(const QString&)> informar, avisar, erro;
    std::function<bool(const QString&)> confirmar;
    std::function<void(int)> progresso;
    // Shows the sale's items short of fiscal stock for substitution; true when they were substituted.
    std::function<bool(int venda)> estoqueInsuficiente;
    // Opens the cash drawer (raises ortaga::Erro on failure); unset when the sale screen shows no drawer.
    std::function<void()> abrirGaveta;
    // Prints the order receipt of the sale (the real products, after a fiscal-stock substitution).
    std::function<void(int venda)> imprimirPedido;
};

// How an issue ended.
enum class Desfecho {
    Parada,       // stopped before sending (settings, stock, empty receipt): the window stays open
    Transmitida,  // authorised ("T")
    Cancelada,    // the authority holds it cancelled ("C")
    Denegada,     // denied ("X")
    Inutilizada,  // the number was voided and no new one could be sent ("D")
    Contingencia, // issued off-line ("O", emission type 9)
    Rejeitada,    // refused by the authority or by the schema: the sale stays open
    Pendente,     // no final answer: the sale stays open and the next issue asks by key
};

struct ResultadoEmissao {
    Desfecho desfecho = Desfecho::Parada;
    bool finalizou = false; // the sale is closed
    int recibo = 0;         // NFCE_MASTER.CODIGO
    QString chave;
    int cStat = 0;
    QString xMotivo;
};

struct ParametrosEmissao {
    int empresa = 0;
    QString terminal, usuario;
    pos::Turno turno;
    InstalacaoNFCe instalacao;
    bool perguntarImpressao = false; // ask before printing a contingency receipt
};

// The stages of an issue a test can stop the process at.
enum class PassoEmissao { RespostaRecebida };

class EmissaoNFCe {
public:
    EmissaoNFCe(Conexao& conexao, TdmNFe& dm, const Sessao& sessao, ParametrosEmissao parametros,
                InterfaceEmissao interface);

    // Sets the NF-e component up for the NFC-e; by default from the company's settings (ConfiguraNFe).
    std::function<void(fiscal::nfe::TOrtaNFe&)> configurarComponente;
    // Sets the receipt printer up; by default from the terminal row (ImpressoraBobina).
    std::function<void()> configurarImpressora;
    std::function<QDateTime()> relogio;
    // Test-only injection point: called at each stage.
    std::function<void(PassoEmissao)> aoPasso;

    // F4: issues the NFC-e of `venda`. A receipt that already holds a key is asked for by that key first
    // and sent again only when the authority does not have it. Errors the cashier must see are raised as
    // ortaga::Erro after logging ("Erro -50: ").
    ResultadoEmissao Transmitir(int venda);
    // F3: builds and issues the NFC-e of `venda` in off-line contingency.
    ResultadoEmissao Contingencia(int venda);

    // At start: receipts of the company whose send was cut short (key stored, no outcome recorded) are
    // asked for by key; an authorised one is recorded as transmitted and a denied one as denied, its sale
    // closed. Returns how many were recorded; never raises (failures are logged).
    int RecuperaPendentes();

    // Receipts of this sale's items that ask for more than the product's fiscal stock.
    bool VerificaEstoqueFiscal(int venda);

private:
    struct Recibo;
    ResultadoEmissao emitir(int venda, TipoEmissao tipo);
    void preparar(int venda);
    bool checarEstoque(int venda);
    int construirRecibo(int venda);
    fiscal::nfe::NotaFiscal& gerar(int recibo, TipoEmissao tipo);
    fiscal::nfe::NotaFiscal& gerar(const DadosNFCe& dados, TipoEmissao tipo);
    ResultadoEmissao enviarGravar(int venda, int recibo);
    ResultadoEmissao decidir(int venda, int recibo, const QString& mensagem, bool semResposta);
    ResultadoEmissao semDesfecho(int recibo, int cStat, const QString& motivo);
    ResultadoEmissao consultarDuplicidade(int venda, int recibo, const QString& mensagem);
    ResultadoEmissao transmitida(int venda, int recibo, bool imprimir);
    ResultadoEmissao situacaoFinal(int venda, int recibo, Desfecho desfecho, int cStat,
                                   const QString& motivo);
    ResultadoEmissao contingenciaAposFalha(int venda, int recibo);
    ResultadoEmissao finalizarOffLine(int venda, int recibo, bool imprimir);
    ResultadoEmissao renumerar(int venda, int recibo);
    void imprimirDanfe(int vias, bool contingencia);
    // In "SC": the receipt's row digests and the day's payment accumulators.
    void registrosPAF(int recibo);
    void gravarChave(int recibo, fiscal::nfe::NotaFiscal& nota);
    void limparChave(int recibo);
    void fecharVenda(int venda, int recibo);
    bool estoqueFiscal();
    bool homologacao();
    QString ufEmpresa();
    // What one issue reads of the company and the terminal once: forgotten when the next issue begins.
    void comecarEmissao();
    struct EmpresaEmissao {
        QString uf;
        bool estoqueFiscal = false;
    };
    const EmpresaEmissao& empresa();
    // The reads before the receipt's record, and the record's build, run in one transaction begun by emitir;
    // it ends before anything is shown to the cashier and before anything goes to the authority.
    void encerrarLeituras();
    void passo(PassoEmissao p) {
        if (aoPasso)
            aoPasso(p);
    }

    Conexao& m_conexao;
    TdmNFe& m_dm;
    const Sessao& m_sessao;
    ParametrosEmissao m_par;
    InterfaceEmissao m_ui;
    bool m_mudouEstoque = false;
    int m_renumeracoes = 0;
    std::optional<EmpresaEmissao> m_empresa;
    std::optional<QString> m_tipoImpressora; // the terminal's, as the document was filled
    std::optional<TransacaoPropria> m_leituras;
    // The receipt's number as its document was filled (receipt, number): the sale's closing records it.
    std::optional<std::pair<int, int>> m_numeroDoRecibo;
};

// Whether a send error is a failure to reach the authority (no answer came back): only such failures lead
// to off-line contingency.
bool falhaDeConexao(const QString& mensagem, bool semResposta);

// The access key that the answer to the last send names when it is not `chave` (the document sent); empty
// when the answer names no key or this one. Such an answer settles nothing about the document.
QString chaveDeOutroDocumento(fiscal::nfe::TOrtaNFe& nfe, const QString& chave);

} // namespace ortaga::pos_fiscal
