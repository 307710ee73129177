#pragma once

#include "Compras.h"
#include "ListaCompras.h"
#include "Partida.h"
#include "uDefault.h"

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabBar;
class QTableWidget;
class QWidget;

// "Compras": the company's purchases by period, state and the searched column. F2 new, F3 opens or reopens
// (a finished purchase gives its stock back), F4 cancels, F5 refreshes, F6 reads a supplier's XML, F7 prints,
// F8 views, F9 the month's XML package for the accountant, F12 goes to the period.
class TfrmCompra : public TfrmDefault {
    Q_OBJECT
public:
    explicit TfrmCompra(ortaga::Contexto& contexto, QWidget* parent = nullptr,
                        const ortaga::forms::Partida& partida = ortaga::forms::Partida::nenhuma());

    QGroupBox* gbFiltro;
    QLineEdit* maskInicio;
    QLineEdit* maskFim;
    QPushButton* btnFiltrar;
    QLabel* lblLoc;
    QLineEdit* edtLoc;
    QTabBar* abas; // "Todas", "Aberta", "Fechada", "Cancelada"
    QTableWidget* grid;
    QLabel* lblTotal;
    QLabel* lblRegistros;
    QPushButton* bbNovo;
    QPushButton* bbAlterar;
    QPushButton* btnCancelar;
    QPushButton* btnAtualizar;
    QPushButton* btnGerar;
    QPushButton* btnImp;
    QPushButton* bbView;
    QPushButton* btnPDF;
    // Month package
    QWidget* pnlPacote;
    QPushButton* BitBtn1; // "Gerar"
    QPushButton* BitBtn2; // "Sair"
    QProgressBar* progresso;
    QComboBox* edtEmail;
    QLineEdit* edtArquivo;
    QPushButton* Button1; // "Enviar E-mail"

    void localiza();
    void btnFiltrarClick();
    void ordenar(int coluna);
    void bbNovoClick();
    void bbAlterarClick();
    void btnCancelarClick();
    void btnAtualizarClick();
    void btnGerarClick();
    void btnImpClick();
    void bbViewClick();
    void btnPDFClick();
    void BitBtn1Click();
    void Button1Click();

    const QList<ortaga::compras::LinhaCompra>& linhas() const { return m_linhas; }
    int coluna() const { return m_coluna; }
    bool decrescente() const { return m_decrescente; }
    // The folder of the month packages ("Xml_Compra" beside the program).
    QString pastaPacote() const;

    // Prints a stored purchase XML as its DANFE (the NF-e module by default; tests replace it).
    using ImpressaoXml = std::function<void(ortaga::Contexto&, const QString& xml)>;
    static ImpressaoXml definirImpressaoXml(ImpressaoXml impressao);

private:
    const ortaga::compras::LinhaCompra* atual() const;
    void abrirCompra(int id, bool visualizar);
    void selecionar(int id);

    ortaga::compras::ListaCompras& m_servico;
    QList<ortaga::compras::LinhaCompra> m_linhas;
    int m_coluna = ortaga::compras::ColSerie;
    bool m_decrescente = true;
    bool m_preparando = true;
    const ortaga::forms::Partida& m_partida; // what the main window's start-up decided
};
