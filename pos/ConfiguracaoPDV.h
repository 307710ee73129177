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

struct ConfiguracaoPDV {
    QVariantMap empresa;    // EMPRESA of the company
    QVariantMap parametros; // VENDAS_PARAMETROS of the company
    QVariantMap terminal;   // VENDAS_TERMINAIS of this computer; empty when it has none

    QString campoEmpresa(const char* coluna) const {
        return empresa.value(QLatin1String(coluna)).toString().trimmed();
    }
    QString parametro(const char* coluna) const {
        return parametros.value(QLatin1String(coluna)).toString().trimmed();
    }
    QString campoTerminal(const char* coluna) const {
        return terminal.value(QLatin1String(coluna)).toString().trimmed();
    }
    bool terminalCadastrado() const { return !terminal.isEmpty(); }
    bool terminalCaixa() const { return campoTerminal("EH_CAIXA") == QLatin1String("S"); }
    // NFC-e, SAT or MF-e installation ("N", "S", "M").
    QString tipoAplicativo() const { return parametro("TIPO_APLICATIVO"); }
    bool homologacao() const;
};

ConfiguracaoPDV carregarConfiguracao(Conexao& conexao, int empresa, const QString& terminal);

// At least one seller is registered (the sale screen needs one).
bool existeVendedor(Conexao& conexao);

// Number of the last NFC-e of the series and company, or `numeracaoInicial` when there is none (or it is 0).
int UltimaNFCe(Conexao& conexao, const QString& serie, int empresa, int numeracaoInicial);
// Emission day of the oldest off-line NFC-e of an earlier day still waiting, if any.
std::optional<QDate> nfceContingenciaMaisAntiga(Conexao& conexao, int empresa);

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
