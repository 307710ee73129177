#pragma once

#include "Conexao.h"
#include "Currency.h"
#include "OrtaTEFD.h"
#include "PagamentosTEF.h"
#include "TefVenda.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>

// The host of the TEF component: it configures the component from the terminal row, runs one card payment
// per payment line, records the approval in the line, collects the card receipts in the receipt printer's
// tag language and answers the component as its fiscal printer. It lives from start-up to the end of the
// program; what it shows goes through TelaTEF, which the window layer implements.
namespace ortaga::pos {

// What the cashier sees of the card dialogue.
class TelaTEF {
public:
    virtual ~TelaTEF() = default;
    // An information box with an OK button; with `esperaMs` of 1 or more it closes itself after that time.
    virtual void exibeMensagem(const QString& texto, int esperaMs) = 0;
    virtual bool confirma(const QString& texto) = 0;
    // The operator and customer panels; a panel is visible exactly when its text, trimmed, is not empty.
    virtual void paineis(const QString& operador, const QString& cliente) = 0;
    virtual void bloqueia(bool bloqueado) = 0;
    // Keeps the screen painting while the manager works; `ms` is how long to wait at most.
    virtual void processaEventos(int ms = 0) = 0;
};

enum TStatusVenda {
    stsLivre,
    stsIniciada,
    stsEmPagamento,
    stsCancelada,
    stsAguardandoTEF,
    stsOperacaoTEF,
    stsFinalizada,
};

// Deployment settings of the TEF ([TEF] of Configuracoes.ini): the folder standing for the managers' drive
// (RaizTroca, default "tef" in the program folder), the pending-transaction folder (PastaPendentes, default
// "tef/pendentes"), and the pin-pad identifier and access key of CliSiTef (PinPadIdentificador,
// PinPadChaveAcesso). The key is stored encrypted with the installation's key; one found in clear is
// rewritten encrypted.
struct OpcoesTEF {
    QString raizTroca, pastaPendentes, pinPadIdentificador, pinPadChaveAcesso;
};
OpcoesTEF lerOpcoesTEF(const QString& arquivoIni);

class TFrmTEF : public ClienteTEF {
public:
    // The payment lines are written through `pagamentos`, the sale service's (the program's); a client made
    // with only a connection keeps its own.
    TFrmTEF(PagamentosTEF& pagamentos, TelaTEF& tela, const OpcoesTEF& opcoes,
            std::function<QDateTime()> relogio = {});
    TFrmTEF(Conexao& conexao, TelaTEF& tela, const OpcoesTEF& opcoes,
            std::function<QDateTime()> relogio = {});

    tef::TOrtaTEFD OrtaTEFD1;
    QStringList mImpressao; // the card receipts, tag language
    QStringList mLog;       // the TEF dialogue, one line per event
    QString pMensagemOperador, pMensagemCliente;
    TStatusVenda StatusVenda = stsLivre;
    QString FIndicePagto;
    int FTestePayGo = 0;
    int FTempoDeEspera = 0;

    struct ItemTEF {
        QString rede;
        Currency valor;
    };
    struct {
        int venda = 0;
        QString colunas;
        Currency pagoTEF, totalCartao;
    } FVenda;
    QList<ItemTEF> FItens;

    // ClienteTEF, as the sale closing calls it.
    void ConfigurarTEF(const TerminalTEF& terminal) override;
    void AtivarTEF(int gerenciador) override;
    void VerificarTestePayGo() override;
    void StatusPagamento() override;
    bool AdicionarPagamento(const QString& indice, Currency valor, Currency totalCartaoTEF, Currency totalTEF,
                            int linha) override;
    void FinalizarVenda() override;
    void CancelarVenda() override;
    QStringList linhasImpressao() const override { return mImpressao; }

    QString SolicitaCPF() override;
    // The print buffer holds only this operation's slips afterwards.
    void Administrativo(const TerminalTEF& terminal) override;

    void TVenda(int venda, const QString& colunas, Currency pagoTEF, Currency totalCartao);
    // At start-up: on a terminal that uses TEF, transactions left pending by an earlier run are confirmed or
    // undone (and their payment lines follow). A manager that does not answer leaves them for the next run.
    void Iniciar(const TerminalTEF& terminal);
    // A message of PayGoWeb: `alvo` 1 operator, 2 customer; a negative time shows it in the panel.
    void PayGoWebExibeMensagem(const QString& texto, int alvo, int tempoMs);

    QString EstadoECF() const;
    Currency TotalAPagar() const;

private:
    void log(const QString& linha);
    void MensagemTEF(const QString& operador, const QString& cliente);
    void GravaTEF(const tef::TRespostaTEF& r, const QString& indice, int linha);
    void ligarEventos();
    void ligarEventosECF();
    void ligarEventosTransacoes();
    void ligarEventosTela();
    QDateTime agora() const;
    void preparar();

    std::optional<PagamentosTEF> m_proprios;
    PagamentosTEF& m_pagamentos;
    TelaTEF& m_tela;
    OpcoesTEF m_opcoes;
    std::function<QDateTime()> m_relogio;
};

} // namespace ortaga::pos
