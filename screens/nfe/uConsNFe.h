#pragma once

#include "ListaNFe.h"
#include "NotasFiscais.h"
#include "PacoteNFe.h"
#include "Partida.h"
#include "PreparedReport.h"
#include "ServicoNFe.h"
#include "uDefault.h"

#include <functional>
#include <memory>

class QComboBox;
class QGroupBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabBar;
class QTabWidget;
class QTableWidget;

// "NF-e": the company's NF-e of one status at a time, by emission period, environment and a search on the
// sort column (a title click chooses it; a second click turns the order). New, alter and duplicate open the
// entry screen; the list is rebuilt when it closes. New and duplicate need the insert right, alter the edit
// right, as every command that changes data.
class TfrmConsNFe : public TfrmDefault {
    Q_OBJECT
public:
    explicit TfrmConsNFe(ortaga::Contexto& contexto, QWidget* parent = nullptr,
                         const ortaga::forms::Partida& partida = ortaga::forms::Partida::nenhuma());

    QTabBar* tabSituacao;
    QDateEdit* edtInicio;
    QDateEdit* edtFim;
    QPushButton* btnFiltrar;
    QLabel* lblLoc;
    QLineEdit* edtLoc;
    QComboBox* cbAmbiente;
    QPushButton* btnLimpar;
    QTabWidget* pgLista;
    QTableWidget* gridNFe;
    QTableWidget* gridItens;
    QPlainTextEdit* memValidacao;
    QLineEdit* edtChave;
    QPushButton* btnCopiarChave;
    QLabel* lblTotal;
    QLabel* lblItem;

    QPushButton* btnNovo;
    QPushButton* btnAlterar;
    QPushButton* btnCancelar;
    QPushButton* btnInutilizar;
    QPushButton* btnRecuperar;
    QPushButton* btnVisualizar;
    QPushButton* btnEmail;
    QPushButton* btnImprimir;
    QPushButton* btnRelatorio;
    QPushButton* btnDuplicar;
    QPushButton* btnCarta;
    QPushButton* btnFecharMes;

    // Utility panel: one page at a time.
    QGroupBox* pagInutilizacao;
    QLineEdit* edtAno;
    QLineEdit* edtModelo;
    QLineEdit* edtSerie;
    QLineEdit* edtInicial;
    QLineEdit* edtFinal;
    QLineEdit* edtJustificativa;
    QPushButton* btnEnviarInutilizacao;
    QPushButton* btnFecharInutilizacao;
    QGroupBox* pagCarta;
    QPlainTextEdit* memCorrecao;
    QPushButton* btnEnviarCarta;
    QPushButton* btnFecharCarta;
    QGroupBox* pagPacote;
    QComboBox* edtEmail;
    QLineEdit* edtArquivo;
    QLineEdit* edtRelatorio;
    QPushButton* btnGerarPacote;
    QPushButton* btnEnviarPacote;
    QPushButton* btnSairPacote;
    QProgressBar* barraPacote;
    QPushButton* btnWhats;

    // The list as filtered now.
    const QList<ortaga::nfe::LinhaNFe>& linhas() const { return m_linhas; }
    ortaga::nfe::ColunaNFe colunaOrdem() const { return m_coluna; }
    bool descendente() const { return m_descendente; }

    void localiza();
    // The period checks, then the list; `doBotao`: tell when nothing was found.
    void btnFiltrarClick(bool doBotao = true);
    void btnLimparClick();
    void tituloClicado(int coluna);
    void btnNovoClick();
    void btnAlterarClick();
    void btnDuplicarClick();
    // "F10 | Relatório": the list as filtered, from ListadeNFe.fr3, in the preview.
    void btnRelatorioClick();
    // "F6 | Recuperar": asks the authority for the current NF-e again (edit right).
    void btnRecuperarClick();
    // "F4 | Cancelar": the current NF-e cancelled at the authority after a question, a supervisor and the
    // justification (edit right).
    void btnCancelarClick();
    // "F5 | Inutilizar" opens the voiding page; its "Enviar" voids the range (edit right).
    void btnInutilizaClick();
    void btnInutilizarClick();
    // "Carta Correção" opens the letter page for the current NF-e; its "Enviar" stores and sends the letter.
    void BtnCCeClick();
    void btnCorrecaoClick();
    // "Fechar Mês" opens the month page; "Gerar" writes the month's XML files, DANFE PDFs, the list
    // (RelNFE.fr3) and the zip; "Enviar E-mail" mails zip and list to the accountant.
    void btnGerarClick();
    void BitBtn1Click();
    void Button1Click();
    // "F9 | E-mail": the current NF-e to its customer through the e-mail window.
    void btnEmailClick();
    // "Ctrl+E Enviar" (hidden): the DANFE queued for WhatsApp.
    void btnWhatsClick();

    // "F8 | Visualizar" and "F7 | Imprimir": the A4 DANFE of the current NF-e (the cancelled mark on a
    // cancelled one); nothing for an NF-e whose state prints none.
    void btnVisualizarClick();
    void btnImprimirClick();
    // Where a laid-out DANFE goes: the preview (tests catch it).
    using ExibirDanfe = std::function<void(const ortaga::report::PreparedReport&, QWidget*)>;
    ExibirDanfe exibirDanfe;

    // Makes the NF-e data module the commands talk to the authority through (tests put a scripted one).
    using FabricaDmNFe = std::function<std::unique_ptr<ortaga::pos_fiscal::TdmNFe>(ortaga::Contexto&)>;
    FabricaDmNFe fabricaDmNFe;
    void Altera(int codigo);

protected:
    // NF-e that share a number in one series (made before numbers were unique) are named once per opening.
    void PosOnShow() override;

private:
    // The NF-e family's service of the window's context.
    ortaga::nfe::ServicoNFe& familia() { return contexto().servico<ortaga::nfe::ServicoNFe>(); }
    void montar();
    void montarPaginas();
    void ligarComandos();
    void mostrarAtual();
    int codigoAtual() const;
    void danfe(bool imprimir);
    // Configures the component and chooses the A4 DANFE; each failure is shown and the command goes on.
    void prepararModulo(ortaga::pos_fiscal::TdmNFe& dm);
    // The module of one command, its wait message shown while it waits for the authority.
    std::unique_ptr<ortaga::pos_fiscal::TdmNFe> modulo();
    // The month's list as a PDF into the report folder of the package.
    void gerarRelatorio(ortaga::nfe::PacoteNFe& pacote, const ortaga::nfe::CaminhosPacote& c);

    ortaga::nfe::ListaNFe m_lista;
    ortaga::nfe::NotasFiscais m_notas;
    QList<ortaga::nfe::LinhaNFe> m_linhas;
    ortaga::nfe::ColunaNFe m_coluna = ortaga::nfe::ColunaNFe::Numero;
    bool m_descendente = false;
    const ortaga::forms::Partida& m_partida; // what the main window's start-up decided
};
