#pragma once

#include "DocumentosCFe.h"
#include "Partida.h"
#include "ServicoNFCe.h"
#include "TelaCupons.h"

#include <QList>

#include <functional>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabBar;
class QTabWidget;
class QTableWidget;

// The SAT data module of this terminal, as the device commands of the back office and the sale screen use
// it: the installation read from Configuracoes.ini, its log and notices through the program's.
std::unique_ptr<ortaga::pos_fiscal::TDMSat> criarModuloSat(ortaga::Contexto& contexto);

// "SAT-CFe" / "MFE-CFe": the back office's CF-e of the company by status tab, period and a search on the
// column chosen by a title click (which also sorts by it); the items and the access key of the selected one;
// the receipt previewed or printed again, the CF-e cancelled at the device, the period's list and the month's
// package for the accountant.
class TfrmSat : public TfrmListaCupons {
    Q_OBJECT
public:
    explicit TfrmSat(ortaga::Contexto& contexto, QWidget* parent = nullptr,
                     const ortaga::forms::Partida& partida = ortaga::forms::Partida::nenhuma());

    // The search caption and the count of rows under this window's names.
    QLabel* lblDescricao;
    QLabel* lblItem;
    QPushButton* btnCancelar;    // "F2 | Cancelar"
    QPushButton* btnEnviarTodos; // "F3 | Enviar" "Todos": hidden
    QPushButton* btnEnviar;      // "F4 | Enviar" "Individual": hidden
    QPushButton* btnImprimir;    // "F5 | Imprimir"
    QPushButton* btnVisualizar;  // "F10 | Visualizar"
    QPushButton* btnEmail;       // "F8 | E-mail": hidden
    QPushButton* btnRelatorio;   // "F6 | Relatório"
    QPushButton* btnFecharMes;   // "F10 | Fechar" "Mês", on F11
    // The export panel ("Gerar PDF / XML").
    QGroupBox* pnExportar;
    QComboBox* edtEmail;
    QLineEdit* edtArquivo;
    QLineEdit* edtRelatorio;
    QProgressBar* ProgressBar1;
    QPushButton* BitBtn1; // "Gerar"
    QPushButton* Button1; // "Enviar E-mail"
    QPushButton* BitBtn2; // "Sair"

    // The SAT data module of the device commands (tests hand one that loads the stand-in library).
    std::function<std::unique_ptr<ortaga::pos_fiscal::TDMSat>()> criarModulo;
    // Extra trusted certificates of the mail server (tests); empty: the system's.
    QString arquivoCAEmail;

    void localiza() override;
    void btnCancelarClick();
    void btnImprimirClick();
    void btnVisualizarClick();
    void btnRelatorioClick();
    void btnFecharMesClick();
    void BitBtn1Click();
    void Button1Click();

    const QList<ortaga::pos_fiscal::LinhaCFe>& linhas() const { return m_linhas; }
    const ortaga::pos_fiscal::LinhaCFe* atual() const;

protected:
    void PosOnShow() override;

private:
    // The NFC-e/CF-e family's service of the window's context.
    ortaga::pos_fiscal::ServicoNFCe& familia() {
        return contexto().servico<ortaga::pos_fiscal::ServicoNFCe>();
    }
    void preencherLista();
    void aoMudarLinha() override;
    ortaga::pos_fiscal::FiltroCFe filtro() const;
    ortaga::pos_fiscal::PastasPacoteCFe pastasPacote();
    // A device command: errors go to the error box, like the application's.
    void comDispositivo(const std::function<void(ortaga::pos_fiscal::OperacoesCFe&)>& acao);

    ortaga::pos_fiscal::DocumentosCFe m_servico;
    QList<ortaga::pos_fiscal::LinhaCFe> m_linhas;
    const ortaga::forms::Partida& m_partida; // what the main window's start-up decided
};
