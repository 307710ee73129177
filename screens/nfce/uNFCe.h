#pragma once

#include "CancelamentoNFCe.h"
#include "DocumentosNFCe.h"
#include "FaturamentoNFCe.h"
#include "Partida.h"
#include "ServicoNFCe.h"
#include "TelaCupons.h"
#include "TransmissaoNFCe.h"

#include <QList>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QTabWidget;
class QTableWidget;

// "NFC-e": the back office's list of the company's NFC-e by status tab, period, environment and a search on
// the column chosen by a title click (which also sorts by it), with the items and the validation text of
// the selected document and its access key.
class TfrmNFCe : public TfrmListaCupons {
    Q_OBJECT
public:
    explicit TfrmNFCe(ortaga::Contexto& contexto, QWidget* parent = nullptr,
                      const ortaga::forms::Partida& partida = ortaga::forms::Partida::nenhuma());

    QComboBox* cbbAmbiente;
    QWidget* tsValidacao;
    QPushButton* Button2;         // "Recuperar NFCe"
    QTableWidget* DBGridCorrecao; // the correction texts of the selected NFC-e
    QPlainTextEdit* ERROVALIDACAO;
    QPushButton* btnAtualizar;  // "F12 | Atualizar"
    QPushButton* btnCancelar;   // "F2 | Cancelar"
    QPushButton* bbInutilizar;  // "F3 | Inutilizar"
    QPushButton* btnRecuperar;  // "F4 | Consultar"
    QPushButton* btnTransmitir; // "F5 | Transmitir"
    QPushButton* btnLote;       // "F9 | Importar\r\nLote"
    QPushButton* btnFecharMes;  // "F11 | Fechar\r\nMês": the month's package
    QPushButton* btnImprimir;   // "F6 | Imprimir": the DANFE on this terminal's printer
    QPushButton* btnRelatorio;  // "F7 | Relatório": the period's list of the current tab
    QPushButton* btnEmail;      // "F8 | E-mail": the NFC-e to its customer
    QPushButton* btnVisualizar; // "F10 | Visualizar": the DANFE on screen
    // The batch page ("Importar Documentos").
    QWidget* PagLote;
    QLineEdit* edtNumeroLote;
    QComboBox* cbTipoLote; // "ORÇAMENTO", "PEDIDO"
    QTableWidget* DBGrid3;
    QLabel* lblTotalLote;
    QPushButton* btnAdicionar;
    QPushButton* btnTransmitirLote;
    QPushButton* btnSairLote;
    // The voiding page.
    QWidget* PagUtilidade;
    QLineEdit* edtAno;
    QLineEdit* edtSerie;
    QLineEdit* edtInicial;
    QLineEdit* edtFinal;
    QLineEdit* edtJustificativa;
    QPushButton* btnInutilizar; // "Enviar"
    QPushButton* btnFechar;     // "Fechar"

    // The NF-e/NFC-e data module of the commands that talk to the authority (tests hand a fake one).
    std::function<std::unique_ptr<ortaga::pos_fiscal::TdmNFe>()> criarModulo;
    // Sets the NF-e component up before each send (empty: the company's settings, as the module does).
    std::function<void(ortaga::fiscal::nfe::TOrtaNFe&)> configurarComponente;
    // The Internet check before a send: 0 when host:porta answered (tests may replace it). The host is
    // [Rede] HostVerificacao on port 80 when set, otherwise the state's NFC-e authority on its own port.
    std::function<int(const QString& host, quint16 porta)> verificarInternet;

    void localiza() override;
    void btnAtualizarClick();
    void TabSet1Change();
    // The document commands are there only with the edit right on the screen.
    void Botoes();
    void btnCancelarClick();
    void btnTransmitirClick();
    void btnRecuperarClick();
    void bbInutilizarClick();
    void btnInutilizarClick();
    void btnLoteClick();
    void btnAdicionarClick();
    void btnTransmitirLoteClick();
    // The items' double click: the product register on the item's product.
    void DBGrid2DblClick();
    // "Recuperar NFCe": the selected NFC-e's rows rebuilt from its stored XML, after a confirmation.
    void Button2Click();
    // Every NFC-e of the period whose total disagrees with its items is rebuilt from its XML, each after its
    // own confirmation. Returns how many were rebuilt.
    int CorrigeDivergencia();
    // The period's list of the current tab's status on screen, after the period's totals are reconciled.
    void btnRelatorioClick();
    // The selected NFC-e's DANFE on screen (cancelled ones as cancelled), printed, or mailed to its customer.
    void btnVisualizarClick();
    void btnImprimirClick();
    void btnEmailClick();
    // The month-closing command: the period's totals reconciled, then the package window.
    void btnFecharMesClick();
    // Del on the batch grid: the row goes after a confirmation.
    void excluirDoLote();

    const QList<ortaga::pos_fiscal::LinhaNFCe>& linhas() const { return m_linhas; }
    const ortaga::pos_fiscal::LinhaNFCe* atual() const;

protected:
    void PosOnShow() override;

private:
    // The NFC-e/CF-e family's service of the window's context.
    ortaga::pos_fiscal::ServicoNFCe& familia() {
        return contexto().servico<ortaga::pos_fiscal::ServicoNFCe>();
    }
    void montarLote();
    void ligarComandos();
    void preencherLista();
    void preencherLote();
    void aoMudarLinha() override;
    ortaga::pos_fiscal::FiltroNFCe filtro() const;
    ortaga::pos_fiscal::InstalacaoNFCe instalacao() const;
    // Printer (the terminal's, or the A4 one) and component set up for a command; each failure is shown and
    // the command goes on.
    void prepararModulo(ortaga::pos_fiscal::TdmNFe& dm, bool impressora, bool a4 = false);
    // The module of one command, its wait message shown while it waits for the authority.
    std::unique_ptr<ortaga::pos_fiscal::TdmNFe> modulo();
    struct AlvoInternet {
        QString host;
        quint16 porta = 80;
    };
    // The host the check before a send tries; `dm` is made (and configured) when the authority's is used.
    // None when the authority's address is not known (the module's configuration failed: the send's
    // preparation shows why).
    std::optional<AlvoInternet> alvoInternet(std::unique_ptr<ortaga::pos_fiscal::TdmNFe>& dm);
    std::unique_ptr<ortaga::pos_fiscal::TransmissaoNFCe> transmissao(ortaga::pos_fiscal::TdmNFe& dm);
    // The batch invoicing, told which sales an NF-e holds already.
    ortaga::pos_fiscal::FaturamentoNFCe faturamento();
    // AtualizaNFCe of one receipt after its confirmation; false when refused or failed (shown).
    bool atualizarDoXml(int codigo);

    ortaga::pos_fiscal::DocumentosNFCe m_servico;
    QList<ortaga::pos_fiscal::LinhaNFCe> m_linhas;
    bool m_porParte = false;
    const ortaga::forms::Partida& m_partida; // what the main window's start-up decided
};
