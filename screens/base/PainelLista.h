#pragma once

#include "Cadastro.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QTableWidget;

// A column of a list: the field, its title, how the search box filters it when it is the chosen column,
// and how its values show.
struct ColunaLista {
    enum class Busca {
        Nenhuma,
        Numero,   // exact number; the search box takes only digits
        Inicio,   // text starting with what was typed
        Pesquisa, // from the start, or anywhere when the company searches by part
    };
    QString campo;
    QString titulo;
    Busca busca = Busca::Nenhuma;
    std::function<QString(const QVariant& valor, const ortaga::Registro& linha)> formato{};
    // Choosing this column clears the search box.
    bool limpaPesquisa = true;
};

// Colour of the platform's blue-green-red colour values (15854823 is #E7ECF1).
QColor corBGR(int valor);

// Paints a grid's rows: odd record numbers in `impar`, the others in `par`, the selected row or cell in
// `textoSelecao` on `fundoSelecao` (bold when asked).
void pintarGrade(QTableWidget* grade, QColor impar, QColor par, QColor fundoSelecao, QColor textoSelecao,
                 bool selecaoNegrito);

// The list part of a register or search screen: the search frame and box, the grid, the row count and a
// row of buttons. A title click chooses the search and sort column (the same column again toggles the
// direction); every change of the search box rebuilds the list from the register.
class PainelLista : public QWidget {
    Q_OBJECT
public:
    PainelLista(ortaga::Cadastro* cadastro, QWidget* pai = nullptr);

    void definirColunas(const QList<ColunaLista>& colunas);
    const QList<ColunaLista>& colunas() const { return m_colunas; }
    // Rows with odd record numbers, the others, and the selected row.
    void definirCores(QColor impar, QColor par, QColor fundoSelecao, QColor textoSelecao,
                      bool selecaoNegrito);

    QGroupBox* grpLocalizar;
    QLineEdit* edtLoc;
    QTableWidget* DBGrid1;
    QLabel* lblRegistros;
    QHBoxLayout* pnlBotoes;

    // Caption of the search frame before the chosen column's name.
    QString tituloLocalizar = QStringLiteral("F6 | Localizar ");
    // Title clicks choose the column (otherwise the search uses the first searchable column).
    bool escolhaPorTitulo = true;
    // Conditions the screen adds to the search box's (tab strips, fixed filters).
    std::function<QList<ortaga::CondicaoLista>()> condicoesExtras;

    int idx = 0;
    QString vOrdem = QStringLiteral("asc");

    // The title-click rule; `focar`: the search box gets the focus.
    void escolherColuna(int coluna, bool focar = true);
    // Rebuilds the list keeping the current row (or going to `chave`, when given).
    void localiza(const QVariant& chave = QVariant());

    int quantidade() const { return static_cast<int>(m_linhas.size()); }
    const QList<ortaga::Registro>& registros() const { return m_linhas; }
    // The current row (empty when the list is empty).
    ortaga::Registro linhaAtual() const;
    QVariant chaveAtual() const;
    bool selecionar(const QVariant& chave);
    void moverLinha(int passo);
    void limpar();

signals:
    // The list was rebuilt or its current row changed.
    void dadosMudaram();
    void duploClique();

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void preencher(const QVariant& chave);
    void atualizarContagem();

    ortaga::Cadastro* m_cadastro;
    QList<ColunaLista> m_colunas;
    QList<ortaga::Registro> m_linhas;
};
