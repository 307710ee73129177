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

// The shift summary's widgets.
struct TelaResumoCaixa {
    QTableWidget* DBGrid1 = nullptr; // HISTORICO, ENTRADA, SAIDA
    QWidget* pnlTotais = nullptr;
    QLabel* lblTotalEntrada = nullptr;
    QLabel* lblTotalSaida = nullptr;
    QLabel* lblSaldoTotal = nullptr;
    QLabel* lblSaldoDinheiro = nullptr;
    QLabel* lblInformeDinheiro = nullptr;
    QLineEdit* edtDinheiro = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnRecibo = nullptr;
    QPushButton* btnFinalizar = nullptr;
    QWidget* pnlImpressao = nullptr;
    QPushButton* btnVisualizar = nullptr;
    QPushButton* btnBobina = nullptr;
    QPushButton* btnSair = nullptr;
};

// The printed summary of a shift ("RelResumoCaixa.fr3", "RelResumoCaixaBobina.fr3" or the counted-cash
// receipt "RelReciboCaixaBobina.fr3") with its datasets "frxDBEmpresa" and "frxDBResumo" and the variables
// of the shift's user and register. Throws ortaga::Erro or ReportError.
ortaga::report::Report relatorioResumoCaixa(ortaga::Conexao& conexao, int empresa, int usuario, int lote,
                                            const QString& modelo, ortaga::Currency contado);

// What the caller asks of the shift summary.
struct PedidoResumoCaixa {
    int usuario = 0;
    int lote = 0;
    int caixa = 0; // the register of a current shift
    // A past shift as it was stored; otherwise the shift is rebuilt from its movements (the closing at the
    // sale screen, or F8 to look only).
    bool guardado = false;
    bool somenteVer = false; // F8: a look only, nothing counted or finished
    // The register's closing at the sale screen: when given, Finalizar asks the supervisor first and then
    // hands the counted cash to it, which records the closing and frees the register in one write (false or
    // an ortaga::Erro keeps the window).
    std::function<bool(const ortaga::pos::FechamentoTurno&)> encerrar;
};

// The summary of a register shift, as asked by a PedidoResumoCaixa. A closing records the cash counted,
// posts it to the cash book and answers podeFecharCaixa() for the caller. Leaving the window asks for a
// supervisor unless the user is one.
class TfrmResumoCaixa : public TfrmDefault, private TelaResumoCaixa {
    Q_OBJECT
public:
    explicit TfrmResumoCaixa(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    // Set before showing.
    void pedir(PedidoResumoCaixa pedido) { m_pedido = std::move(pedido); }
    // The closing was finished: the caller may close the register.
    bool podeFecharCaixa() const { return m_podeFecharCaixa; }
    // The widgets, for the tests that drive them.
    const TelaResumoCaixa& tela() const { return *this; }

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
    PedidoResumoCaixa m_pedido;
    bool m_podeFecharCaixa = false;
    ortaga::Currency m_esperado;
    bool m_semAutorizacao = false;
};
