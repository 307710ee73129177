#pragma once

#include "Devolucoes.h"
#include "Modal.h"
#include "uDefault.h"

#include <QDate>
#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTableWidget;
class QVBoxLayout;

namespace ortaga::report {
class MemoryDataset;
}

// A button of the returns' windows: named for the tests, not taking Enter as default.
QPushButton* botaoDevolucao(QWidget* pai, const char* nome, const QString& texto);

// A list of the company's returns by state and period, searched on the chosen column: F2 new, F3 alter
// (open returns only), F4 view, F5 refresh, F7 prints, F8 filters the period, F12 goes to the period. The
// side (sales or purchases) gives the columns, the rows and the windows opened.
class TfrmListaDevolucoes : public TfrmDefault {
    Q_OBJECT
public:
    QTabBar* abas; // "Todas", "Aberta", "Fechada"
    QLineEdit* edtInicio;
    QLineEdit* edtFim;
    QPushButton* btnFiltrar;
    QLabel* lblLocalizar;
    QLineEdit* edtLocalizar;
    QTableWidget* grid;
    QLabel* lblTotal;
    QLabel* lblRegistros;
    QPushButton* bbNovo;
    QPushButton* bbAlterar;
    QPushButton* bbView;
    QPushButton* btnAtualizar;
    QPushButton* btnImp;

    void atualizar();
    void btnFiltrarClick();
    void bbNovoClick();
    void bbAlterarClick();
    void bbViewClick();
    virtual void btnImpClick() = 0;
    void ordenar(int coluna);

protected:
    // What tells one side's list from the other's.
    struct Lado {
        const char* nome;       // the window's object name
        QString titulo;         // window title
        QString direito;        // the rights' form name
        QStringList colunas;    // titles
        QList<double> larguras; // fractions of the screen's width; empty: the stretched column below
        int colunaElastica = -1;
        QString rotuloTotal;         // before the listed total
        QString finalizada;          // refusal to alter a finished return
        bool maiusculas = false;     // the search box types upper case
        bool focoAoOrdenar = false;  // a new sort column puts the focus in the search box
        bool periodoAteHoje = false; // the period ends today at the latest
    };
    // A return as the list shows it.
    struct Linha {
        int codigo = 0;
        QString situacao;
        ortaga::Currency total;
        QStringList textos;
    };

    // The derived window calls ordenar(0) once built, to list.
    TfrmListaDevolucoes(ortaga::Contexto& contexto, const Lado& lado, QWidget* parent);

    virtual QList<Linha> buscar(const ortaga::compras::FiltroDevolucoes& filtro) = 0;
    // Opens return `codigo` (0: a new one) and lists again.
    virtual void abrir(int codigo, bool visualizar) = 0;
    // The current row, -1 when none.
    int linhaAtual() const;
    // Opens return `codigo` of `servico` (0: a new one) in the editor `Tela`, then lists again.
    template <class Tela, class Servico> void abrirEm(Servico& servico, int codigo, bool visualizar) {
        const auto d = codigo ? servico.ler(codigo) : std::optional(servico.nova(QDate::currentDate()));
        if (!d)
            return;
        Tela tela(contexto(), *d, visualizar, this);
        ortaga::forms::executarModal(tela);
        atualizar();
    }
    // A finished return printed from `layout` with its header and items and the company's data.
    void imprimirDevolucao(const QString& layout, std::shared_ptr<ortaga::report::MemoryDataset> cabecalho,
                           std::shared_ptr<ortaga::report::MemoryDataset> itens);

    QVBoxLayout* m_layout;

private:
    Lado m_lado;
    QList<Linha> m_linhas;
    int m_coluna = 0;
    bool m_decrescente = false;
};
