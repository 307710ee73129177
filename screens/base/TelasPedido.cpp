/*
 * Builds and fills the controls that the order windows share, and runs the dialogue that cancels a
 * row. The builders give their widgets a parent, which owns them, and hand back pointers for the
 * caller to place and connect; no state is kept here between calls. ligarLista ties a window's
 * callbacks to its controls, while marcarColuna and proximaOrdem supply the title mark and the
 * next sort direction when a column is chosen. cancelarLinha passes through a fixed series of
 * checks before it runs the caller's action.
 */
#include "TelasPedido.h"

#include "Erro.h"
#include "Mensagens.h"
#include "PainelLista.h"
#include "TelasBaseInterno.h"
#include "uDefault.h"
#include "uListaEdicao.h"
#include "uSupervisor.h"

#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace ortaga::forms {

namespace {}

QPushButton* botao(const char* texto, const char* nome, QWidget* pai) {
    auto* b = new QPushButton(QString::fromUtf8(texto), pai);
    b->setObjectName(QLatin1String(nome));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
    // one.
    b->setAutoDefault(false);
    return b;
}

DesligaBotao::DesligaBotao(QPushButton* botao) : m_botao(botao) {
    m_botao->setEnabled(false);
}

// Runs on every way out of the scope, exceptions included. The button ends up enabled whatever its
// state was before, and it must outlive this object.
DesligaBotao::~DesligaBotao() {
    m_botao->setEnabled(true);
}

QTableWidget* gradeLista(int colunas, const char* nome, QWidget* pai) {
    auto* g = new QTableWidget(0, colunas, pai);
    g->setObjectName(QLatin1String(nome));
    g->verticalHeader()->hide();
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return g;
}

QLineEdit* campoData(const char* nome, QWidget* pai) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    // The mask checks digits by position only, so 31/02/2024 can be typed; lerPeriodo is where
    // such a date is refused.
    e->setInputMask(QStringLiteral("99/99/9999"));
    e->setMaximumWidth(100);
    return e;
}

FiltroPeriodo filtroPeriodo(QWidget* pai) {
    auto* grupo = new QGroupBox(QStringLiteral("F12 Filtro"), pai);
    QLineEdit* inicio = campoData("edtInicio", grupo);
    QLineEdit* fim = campoData("edtFim", grupo);
    QPushButton* filtrar = botao("Filtrar Período", "btnFiltrar", grupo);
    auto* localizar = new QLabel(grupo);
    auto* texto = new QLineEdit(grupo);
    texto->setObjectName(QStringLiteral("edtLoc"));
    texto->setMaxLength(35);
    texto->setToolTip(QStringLiteral("Digite aqui sua pesquisa"));
    auto* h = new QHBoxLayout(grupo);
    h->addWidget(new QLabel(QStringLiteral("Período de"), grupo));
    h->addWidget(inicio);
    h->addWidget(new QLabel(QStringLiteral("até"), grupo));
    h->addWidget(fim);
    h->addWidget(filtrar);
    h->addSpacing(20);
    h->addWidget(localizar);
    h->addWidget(texto, 1);
    // Three of the members are line edits, so a swapped position would still compile: start and
    // end come second and third, the search box last.
    return {grupo, inicio, fim, filtrar, localizar, texto};
}

QTabBar* abasSituacao(std::initializer_list<const char*> abas, QWidget* pai) {
    auto* t = new QTabBar(pai);
    t->setObjectName(QStringLiteral("tabSituacao"));
    for (const char* a : abas)
        t->addTab(QLatin1String(a));
    t->setFocusPolicy(Qt::NoFocus);
    return t;
}

// The layout comes back without a parent, so the caller has to add it to one of its own; the
// labels already belong to `pai`.
LinhaTotal linhaTotal(QWidget* pai, const QString& inicial) {
    LinhaTotal l;
    l.total = new QLabel(inicial, pai);
    l.total->setObjectName(QStringLiteral("lblTotal"));
    l.total->setStyleSheet(QStringLiteral("font-weight: bold"));
    l.layout = new QHBoxLayout;
    l.layout->addStretch();
    l.layout->addWidget(new QLabel(QStringLiteral("TOTAL  |"), pai));
    l.layout->addWidget(l.total);
    return l;
}

PainelImpressao painelImpressao(const QString& titulo, QWidget* pai) {
    auto* painel = new QGroupBox(titulo, pai);
    painel->setObjectName(QStringLiteral("pnlImprimir"));
    // The panel is placed in no layout here and can lie over other controls, which would show
    // through without a filled background.
    painel->setAutoFillBackground(true);
    QPushButton* visualizar = botao("Visualizar", "btnVisualizar", painel);
    QPushButton* bobina = botao("Bobina", "btnBobina", painel);
    QPushButton* sair = botao("Sair", "btnSairImp", painel);
    auto* h = new QHBoxLayout;
    h->addWidget(visualizar);
    h->addWidget(bobina);
    h->addWidget(sair);
    (new QVBoxLayout(painel))->addLayout(h);
    painel->resize(360, 80);
    painel->hide();
    return {painel, visualizar, bobina, sair};
}

// Every column must already have its header item. `titulo` gives the plain title, so when the
// choice moves from column 1 to column 2 the mark of column 1 disappears by itself.
void marcarColuna(QTableWidget* grade, int escolhida, const std::function<QString(int)>& titulo,
                  QLabel* localizar) {
    for (int c = 0; c < grade->columnCount(); ++c) {
        QTableWidgetItem* h = grade->horizontalHeaderItem(c);
        h->setText(c == escolhida ? QStringLiteral(">>") + titulo(c) : titulo(c));
        QFont f = h->font();
        f.setBold(c == escolhida);
        h->setFont(f);
    }
    if (localizar)
        localizar->setText(QStringLiteral("Localizar <<") + titulo(escolhida) + QStringLiteral(">>"));
}

// The comparison includes the leading space. Column 2 chosen again at " ASC" gives " DESC", and
// once more gives " ASC"; an empty order also gives " ASC".
QString proximaOrdem(int coluna, int escolhida, const QString& ordem) {
    return coluna != escolhida || ordem != QLatin1String(" ASC") ? QStringLiteral(" ASC")
                                                                 : QStringLiteral(" DESC");
}

void ligarLista(QObject* tela, QLineEdit* texto, QTabBar* abas, QTableWidget* grade,
                const std::function<void()>& listar, const std::function<void(int)>& escolherColuna,
                const std::function<void()>& alterar) {
    // The lambdas hold copies of the callbacks, so temporaries may be passed in. With `tela` as
    // the context, the connections end when it is destroyed.
    QObject::connect(texto, &QLineEdit::textChanged, tela, [listar] { listar(); });
    QObject::connect(abas, &QTabBar::currentChanged, tela, [listar] { listar(); });
    QObject::connect(grade->horizontalHeader(), &QHeaderView::sectionClicked, tela,
                     [escolherColuna](int c) { escolherColuna(c); });
    // Calling an empty std::function throws, so without `alterar` no connection is made.
    if (alterar)
        QObject::connect(grade, &QTableWidget::cellDoubleClicked, tela, [alterar] { alterar(); });
}

// Both dates are written even when the result is false, so they are meaningful only after true.
bool lerPeriodo(const QLineEdit* inicio, const QLineEdit* fim, QDate& de, QDate& ate) {
    de = QDate::fromString(inicio->text(), kData);
    ate = QDate::fromString(fim->text(), kData);
    if (de.isValid() && ate.isValid())
        return true;
    // When both dates are wrong, the message quotes the start.
    Mensagens::erro(
        QStringLiteral("'%1' não é uma data válida").arg(de.isValid() ? fim->text() : inicio->text()));
    return false;
}

// The row must already exist in the grid. An invalid `cor` leaves the default text colour.
void preencherLinha(QTableWidget* grade, int linha, const QStringList& textos,
                    std::initializer_list<int> aDireita, const QColor& cor) {
    for (int c = 0; c < textos.size(); ++c) {
        auto* item = new QTableWidgetItem(textos[c]);
        if (std::find(aDireita.begin(), aDireita.end(), c) != aDireita.end())
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (cor.isValid())
            item->setForeground(cor);
        grade->setItem(linha, c, item);
    }
}

void moverComSetas(TfrmDefault& tela, QLineEdit* campo, QTableWidget* grade) {
    const auto mover = [grade](int passo) {
        // The row count is checked first because clamp's upper bound would be -1 on an empty grid.
        // From no current row (-1), either key leads to row 0.
        if (grade->rowCount() > 0)
            grade->setCurrentCell(std::clamp(grade->currentRow() + passo, 0, grade->rowCount() - 1), 0);
    };
    tela.teclaEm(Qt::Key_Down, campo, [mover] { mover(1); });
    tela.teclaEm(Qt::Key_Up, campo, [mover] { mover(-1); });
}

bool cancelarLinha(QPushButton* botao, ortaga::Contexto& contexto, const QString& tela,
                   const QString& situacao, const TextosCancelamento& textos,
                   const std::function<void()>& cancelar) {
    // Taken before the first check, so the button also stays disabled while the message boxes and
    // the supervisor's request are open.
    DesligaBotao d(botao);
    if (situacao == QLatin1String("C")) {
        mostrarMensagem(textos.caixaJaCancelado, textos.jaCancelado);
        return false;
    }
    // The supervisor is asked only for "F", and before the question, so a refusal ends the cancel
    // without asking anything else.
    if (situacao == QLatin1String("F") &&
        !AutorizaSupervisor(contexto, tela, QStringLiteral("CANCELAR"), textos.supervisor))
        return false;
    if (!Mensagens::confirmacao(textos.pergunta))
        return false;
    // A standard exception from `cancelar` becomes a message and false, so the success text
    // appears only after it returned normally.
    try {
        cancelar();
    } catch (const std::exception& e) {
        mostrarMensagem(textos.caixaFalha, ortaga::mensagemDe(e));
        return false;
    }
    Mensagens::informacao(textos.sucesso);
    return true;
}

QLineEdit* campoTexto(const char* nome, int tamanho, QWidget* pai, const QString& mascara) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setMaxLength(tamanho);
    // A mask sets the field's length by itself, so `tamanho` counts only when there is none.
    if (!mascara.isEmpty())
        e->setInputMask(mascara);
    return e;
}

void celulaItem(QTableWidget* grade, int linha, int coluna, const QString& texto, bool edita, bool aDireita) {
    auto* i = new QTableWidgetItem(texto);
    if (!edita)
        i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    if (aDireita)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grade->setItem(linha, coluna, i);
}

// The text must have a decimal comma, which is where the removal of zeros stops: "100,000" becomes
// "100," and then "100", whereas a bare "100" would shrink to "1".
QString semZerosFinais(QString texto) {
    while (texto.endsWith(QLatin1Char('0')))
        texto.chop(1);
    if (texto.endsWith(QLatin1Char(',')))
        texto.chop(1);
    return texto;
}

} // namespace ortaga::forms
