#pragma once

#include <QHBoxLayout>
#include <QList>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QLineEdit;
class QTableWidget;
class QWidget;

// The controls the CT-e and MDF-e editors build alike: their grids, lists, edits and buttons.
namespace ortaga::cte::telas {

// The states' abbreviations, "AC" to "TO".
const QStringList& ufs();

// A read-only grid of whole rows with these titles, the last column stretched and rows in alternate colours.
QTableWidget* grade(const QStringList& titulos, const char* nome, QWidget* pai);
// Puts a row's texts from the first column on.
void linha(QTableWidget* g, int r, const QStringList& textos);

QComboBox* lista(const char* nome, QWidget* pai);
// At most `tamanho` characters when it is given.
QLineEdit* edicao(const char* nome, QWidget* pai, int tamanho = 0);
// A command button, never the default one, at least `largura` by 44.
QPushButton* botaoComando(const char* texto, const char* nome, QWidget* pai, int largura);

// The editors' command bar: F2 "Gravar", F3 "Transmitir", F4 "Imprimir", F5 "Importar", F6 "Destinatário",
// F7 "Transportador", F8 "Veículos", the buttons `extras` makes, and "F12 Sair" at the right. Each of the
// first seven and "Sair" runs the window's handler of its name.
template <class Janela>
QHBoxLayout* barraComandos(Janela* j, int largura, const std::function<QList<QPushButton*>()>& extras = {}) {
    struct Comando {
        QPushButton*& botao;
        const char* texto;
        const char* nome;
        void (Janela::*acao)();
        int tecla;
    };
    const Comando comandos[] = {
        {j->btnGravar, "F2\nGravar", "btnGravar", &Janela::btnGravarClick, Qt::Key_F2},
        {j->btnTransmitir, "F3\nTransmitir", "btnTransmitir", &Janela::btnTransmitirClick, Qt::Key_F3},
        {j->btnImprimir, "F4\nImprimir", "btnImprimir", &Janela::btnImprimirClick, Qt::Key_F4},
        {j->btnImportar, "F5\nImportar", "btnImportar", &Janela::btnImportarClick, Qt::Key_F5},
        {j->btnDestinatario, "F6\nDestinatário", "btnDestinatario", &Janela::btnDestinatarioClick,
         Qt::Key_F6},
        {j->btnTransportador, "F7\nTransportador", "btnTransportador", &Janela::btnTransportadorClick,
         Qt::Key_F7},
        {j->btnVeiculos, "F8\nVeículos", "btnVeiculos", &Janela::btnVeiculosClick, Qt::Key_F8},
    };
    auto* barra = new QHBoxLayout;
    for (const Comando& c : comandos) {
        c.botao = botaoComando(c.texto, c.nome, j, largura);
        barra->addWidget(c.botao);
    }
    if (extras)
        for (QPushButton* b : extras())
            barra->addWidget(b);
    j->btnSair = botaoComando("F12\nSair", "btnSair", j, largura);
    barra->addStretch();
    barra->addWidget(j->btnSair);
    for (const Comando& c : comandos) {
        const auto acao = c.acao;
        QObject::connect(c.botao, &QPushButton::clicked, j, [j, acao] { (j->*acao)(); });
    }
    QObject::connect(j->btnSair, &QPushButton::clicked, j, [j] { j->btnSairClick(); });
    for (const Comando& c : comandos)
        j->teclaBotao(c.tecla, c.botao);
    return barra;
}

} // namespace ortaga::cte::telas
