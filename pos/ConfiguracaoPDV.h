#pragma once

#include "Conexao.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

// What the sale screen reads of the settings when it is shown: the company row, its fiscal settings and this
// computer's terminal row, the counter of the last fiscal receipt, and the warnings the cashier gets about
// them. No widgets: the screen shows what these return.
namespace ortaga::pos {

// This computer's row of VENDAS_TERMINAIS as the sale screens use it (texts trimmed; "S" flags as booleans).
struct TerminalPDV {
    bool cadastrado = false; // the computer has a row
    QString nome;
    QString serie;               // SERIE: the NFC-e series
    qint64 numeracaoInicial = 0; // NUMERACAO_INICIAL: the first NFC-e number (0 when unset)
    bool caixa = false;          // EH_CAIXA: a cash register (otherwise pre-sale orders)
    bool pdv = false;            // the counter, restaurant and delivery tabs offered
    bool restaurante = false;
    bool delivery = false;
    bool imprime = false;   // IMPRIME: the closing prints without asking
    bool usaGaveta = false; // USAGAVETA: a cash drawer on the receipt printer
    bool usaTef = false;
    bool usaPos = false;
    bool exibeF3 = false; // EXIBE_F3 and EXIBE_F4: the closing's contingency and transmission keys
    bool exibeF4 = false;
    QString flag;           // FLAG: the card-brand setting of the closing
    QString tipoImpressora; // the receipt printer: kind, model and port
    QString modelo;
    QString porta;
    int colunas = 0; // COLUNAS of the receipt roll (0 when unset)
    int vias = 0;    // NVIAS: copies of the receipt (0 when unset)
    // The row as read, for the TEF client's own settings (its manager and connection columns).
    QVariantMap linha;

    static TerminalPDV daLinha(const QVariantMap& linha);
    // Sale mode of the terminal: "DELIVERY", else "RESTAURANTE", else "PDV".
    QString tipoPDV() const;
    bool impressoraConfigurada() const {
        return !tipoImpressora.isEmpty() && !modelo.isEmpty() && !porta.isEmpty();
    }
};

struct ConfiguracaoPDV {
    QVariantMap empresa;    // EMPRESA of the company
    QVariantMap parametros; // VENDAS_PARAMETROS of the company
    TerminalPDV terminal;   // this computer's row; not `cadastrado` when it has none

    QString campoEmpresa(const char* coluna) const {
        return empresa.value(QLatin1String(coluna)).toString().trimmed();
    }
    QString parametro(const char* coluna) const {
        return parametros.value(QLatin1String(coluna)).toString().trimmed();
    }
    bool terminalCadastrado() const { return terminal.cadastrado; }
    bool terminalCaixa() const { return terminal.caixa; }
    // NFC-e, SAT or MF-e installation ("N", "S", "M").
    QString tipoAplicativo() const { return parametro("TIPO_APLICATIVO"); }
    bool homologacao() const;
};

// This computer's terminal row (not `cadastrado` when there is none).
TerminalPDV carregarTerminal(Conexao& conexao, const QString& terminal);
ConfiguracaoPDV carregarConfiguracao(Conexao& conexao, int empresa, const QString& terminal);

// At least one seller is registered (the sale screen needs one).
bool existeVendedor(Conexao& conexao);

// The status-bar text of the fiscal counter on an NFC-e installation ("" on the others).
QString painelFiscal(const ConfiguracaoPDV& c, int ultimaNFCe);
// Banner and warning of a terminal in homologation.
QString faixaHomologacao();
QString avisoHomologacao();
// Banner about off-line NFC-e older than three days; empty while the oldest is within them.
QString avisoContingencia(bool homologacao, const QDate& emissao, const QDate& hoje);
// Warnings about the company's fiscal settings, in the order they are shown.
QStringList avisosEmpresa(const ConfiguracaoPDV& c);

} // namespace ortaga::pos
