#pragma once

#include "Conexao.h"
#include "Currency.h"
#include "Report.h"
#include "ResumoCaixa.h"
#include "uDefault.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The printed summary of a shift ("RelResumoCaixa.fr3", "RelResumoCaixaBobina.fr3" or the counted-cash
// receipt "RelReciboCaixaBobina.fr3") with its datasets "frxDBEmpresa" and "frxDBResumo" and the variables
// of the shift's user and register. Throws ortaga::Erro or ReportError.
ortaga::report::Report relatorioResumoCaixa(ortaga::Conexao& conexao, int empresa, int usuario, int lote,
                                            const QString& modelo, ortaga::Currency contado);

// The summary of a register shift: Tag 1 rebuilds it from the shift's movements (the closing at the sale
// screen, or F8 with VwResumo to look only); Tag 2 shows a past shift as it was stored. A closing records the
// cash counted, posts it to the cash book and sets vPodeFecharCaixa for the caller. Leaving the window asks
// for a supervisor unless the user is one.
class TfrmResumoCaixa : public TfrmDefault {
    Q_OBJECT
public:
    explicit TfrmResumoCaixa(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    // Given by the caller before showing.
    int FLote = 0;
    int FUsuario = 0;
    int FCaixa = 0; // the register of the shift (Tag 1)
    int Tag = 1;
    bool VwResumo = false;

    // Set when the closing was finished: the caller may close the register.
    bool vPodeFecharCaixa = false;
    // The register's closing at the sale screen: when given, Finalizar asks the supervisor first and then
    // hands the counted cash to it, which records the closing and frees the register in one write (false or
    // an ortaga::Erro keeps the window).
    std::function<bool(const ortaga::pos::FechamentoTurno&)> encerrar;

    QTableWidget* DBGrid1; // HISTORICO, ENTRADA, SAIDA
    QWidget* pnlTotais;
    QLabel* lblTotalEntrada;
    QLabel* lblTotalSaida;
    QLabel* lblSaldoTotal;
    QLabel* lblSaldoDinheiro;
    QLabel* lblInformeDinheiro;
    QLineEdit* edtDinheiro;
    QPushButton* btnImprimir;
    QPushButton* btnRecibo;
    QPushButton* btnFinalizar;
    QWidget* pnlImpressao;
    QPushButton* btnVisualizar;
    QPushButton* btnBobina;
    QPushButton* btnSair;

    void ExecutaSql();
    void btnImprimirClick();
    void btnReciboClick();
    void btnFinalizarClick();
    void imprimir(const QString& modelo);

    void done(int resultado) override;

protected:
    void PosOnShow() override;

private:
    // The counted cash after its checks, recorded as the shift's counted-cash row; false when refused.
    bool registrarDinheiro(bool finalizando);
    ortaga::Currency dinheiroDigitado() const;
    void atualizar();
    void montarTela();

    ortaga::Conexao& m_conexao;
    ortaga::Currency m_esperado;
    bool m_semAutorizacao = false;
};
