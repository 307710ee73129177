#pragma once

#include "Erro.h"
#include "Mensagens.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTableWidget>

#include <functional>
#include <initializer_list>
#include <optional>
#include <tuple>

class QDate;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QObject;
class QTabBar;
class QWidget;
class TfrmDefault;

namespace ortaga {
class Contexto;
}

// Parts of the order windows (quotes, service orders, sales orders). The lists of a period: the filter
// frame, the status tabs, the grid, the total line, the print panel and the row cancel. The editors: their
// fields, item cells, typed numbers and the customer search. Each window keeps its own names, texts and
// keys; these only build and fill the controls the same way.
namespace ortaga::forms {

// A push button named `nome` that is never the dialog's default.
QPushButton* botao(const char* texto, const char* nome, QWidget* pai);

// Keeps a button disabled while its action runs.
class DesligaBotao {
public:
    explicit DesligaBotao(QPushButton* botao);
    ~DesligaBotao();
    DesligaBotao(const DesligaBotao&) = delete;
    DesligaBotao& operator=(const DesligaBotao&) = delete;

private:
    QPushButton* m_botao;
};

// A read-only grid selecting one whole row, without row numbers.
QTableWidget* gradeLista(int colunas, const char* nome, QWidget* pai);

// The frame "F12 Filtro": "Período de" [start] "até" [end] "Filtrar Período", then the search label and
// box (35 characters, "Digite aqui sua pesquisa" as its tip): the frame, start, end, button, label and box.
using FiltroPeriodo = std::tuple<QGroupBox*, QLineEdit*, QLineEdit*, QPushButton*, QLabel*, QLineEdit*>;
FiltroPeriodo filtroPeriodo(QWidget* pai);

// A date field "dd/mm/aaaa" named `nome`.
QLineEdit* campoData(const char* nome, QWidget* pai);

// The status tabs, never focused.
QTabBar* abasSituacao(std::initializer_list<const char*> abas, QWidget* pai);

// "TOTAL  |" and the bold total at the right of its line.
struct LinhaTotal {
    QHBoxLayout* layout;
    QLabel* total;
};
LinhaTotal linhaTotal(QWidget* pai, const QString& inicial = QString());

// The floating print choice "pnlImprimir", 360x80 and hidden: the panel and its buttons "Visualizar",
// "Bobina" and "Sair", in a row of the panel's vertical layout.
using PainelImpressao = std::tuple<QGroupBox*, QPushButton*, QPushButton*, QPushButton*>;
PainelImpressao painelImpressao(const QString& titulo, QWidget* pai);

// Marks the chosen column's title (">>" and bold) and, when given, names it in the search label
// "Localizar <<title>>".
void marcarColuna(QTableWidget* grade, int escolhida, const std::function<QString(int)>& titulo,
                  QLabel* localizar = nullptr);

// The same column again toggles " ASC" and " DESC"; another column starts at " ASC".
QString proximaOrdem(int coluna, int escolhida, const QString& ordem);

// The list follows its search box and status tabs (`listar` on each change); a title click chooses the
// column; a double click alters the row, when `alterar` is given.
void ligarLista(QObject* tela, QLineEdit* texto, QTabBar* abas, QTableWidget* grade,
                const std::function<void()>& listar, const std::function<void(int)>& escolherColuna,
                const std::function<void()>& alterar = {});

// Reads the period "dd/MM/yyyy"; an invalid date shows "'…' não é uma data válida" and gives false.
bool lerPeriodo(const QLineEdit* inicio, const QLineEdit* fim, QDate& de, QDate& ate);

// Puts a row's texts, the columns in `aDireita` aligned right, in `cor` when it is valid.
void preencherLinha(QTableWidget* grade, int linha, const QStringList& textos,
                    std::initializer_list<int> aDireita, const QColor& cor = QColor());

// Up and Down in `campo` walk the grid's rows.
void moverComSetas(TfrmDefault& tela, QLineEdit* campo, QTableWidget* grade);

// The texts of a list's cancel: the refusal of a row already cancelled and its box, the supervisor's note
// for a closed row, the question, the box of a failure and the success.
struct TextosCancelamento {
    QString jaCancelado;
    Mensagens::Tipo caixaJaCancelado;
    QString supervisor;
    QString pergunta;
    Mensagens::Tipo caixaFalha;
    QString sucesso;
};

// The cancel of a list's row, `botao` disabled meanwhile: a cancelled ("C") row is refused, a closed ("F")
// one needs the supervisor's "CANCELAR" on `tela`; then the question, `cancelar` and the success. True
// when the row was cancelled.
bool cancelarLinha(QPushButton* botao, ortaga::Contexto& contexto, const QString& tela,
                   const QString& situacao, const TextosCancelamento& textos,
                   const std::function<void()>& cancelar);

// The position of the row whose `codigo` is `codigo`, or -1.
template <class Linha> int posicaoDoCodigo(const QList<Linha>& linhas, int codigo) {
    for (int r = 0; r < linhas.size(); ++r)
        if (linhas[r].codigo == codigo)
            return r;
    return -1;
}

// A text field named `nome` of at most `tamanho` characters, with the input mask when one is given.
QLineEdit* campoTexto(const char* nome, int tamanho, QWidget* pai, const QString& mascara = QString());

// An item grid's cell; `edita`: the user may type in it.
void celulaItem(QTableWidget* grade, int linha, int coluna, const QString& texto, bool edita,
                bool aDireita = false);

// "1.234,5" as typed in a grid or a total; empty is zero; nullopt when it is no number.
template <class Numero> std::optional<Numero> lerBrasileiro(const QString& texto) {
    QString t = texto.trimmed();
    if (t.isEmpty())
        return Numero();
    t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    return Numero::parse(t);
}

// "1,5" for 1.500: a decimal text without its trailing zeros (and comma).
QString semZerosFinais(QString texto);

// A quantity as the item grids show it: three decimals at most, no trailing zeros.
template <class Numero> QString textoQtd(const Numero& q) {
    return semZerosFinais(q.toBrazilian(3));
}

// Searches the customers by name (anywhere in it when `porParte`) or by the first 14 characters of the
// document, with `buscar(nome, documento)`; lists their names and documents in `grade`, the first one
// current. A failure shows in the error box and lists none.
template <class Cliente, class Busca>
void buscarClientes(const QString& texto, bool porParte, Busca buscar, QList<Cliente>& clientes,
                    QTableWidget* grade) {
    try {
        clientes = buscar((porParte ? QStringLiteral("%") : QString()) + texto + QStringLiteral("%"),
                          texto.left(14) + QStringLiteral("%"));
    } catch (const std::exception& e) {
        clientes.clear();
        Mensagens::erro(ortaga::mensagemDe(e));
    }
    grade->setRowCount(static_cast<int>(clientes.size()));
    for (int r = 0; r < clientes.size(); ++r) {
        grade->setItem(r, 0, new QTableWidgetItem(clientes[r].razao));
        grade->setItem(r, 1, new QTableWidgetItem(clientes[r].cnpj));
    }
    if (!clientes.isEmpty())
        grade->setCurrentCell(0, 0);
}

} // namespace ortaga::forms
