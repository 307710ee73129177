#include "TelaCupons.h"

#include "Mensagens.h"
#include "Modal.h"
#include "uDefault.h"
#include "uSupervisor.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace ortaga::cupons {

QString dinheiro(Currency v) {
    return formatarBrasileiro(v.exato(), 2);
}

QTableWidgetItem* celula(const QString& texto, bool direita) {
    auto* i = new QTableWidgetItem(texto);
    i->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (direita)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

void prepararDocumentos(QTableWidget* g, const QStringList& titulos) {
    g->setColumnCount(static_cast<int>(titulos.size()));
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setAlternatingRowColors(true);
    g->setStyleSheet(
        QStringLiteral("QTableWidget { background: rgb(245,248,250); alternate-background-color: "
                       "rgb(231,236,241); } QTableWidget::item:selected { background: "
                       "rgb(192,192,192); color: black; font-weight: bold; }"));
    g->verticalHeader()->hide();
}

void prepararItens(QTableWidget* g) {
    g->setColumnCount(20);
    g->setHorizontalHeaderLabels(
        {QStringLiteral("Item"),      QStringLiteral("Cód. Barras"), QStringLiteral("Código"),
         QStringLiteral("Descrição"), QStringLiteral("Quantidade"),  QStringLiteral("Und."),
         QStringLiteral("Preço"),     QStringLiteral("Valor Item"),  QStringLiteral("Desconto"),
         QStringLiteral("Acréscimo"), QStringLiteral("Total"),       QStringLiteral("NCM"),
         QStringLiteral("CEST"),      QStringLiteral("CFOP"),        QStringLiteral("ST"),
         QStringLiteral("CST"),       QStringLiteral("CSOSN"),       QStringLiteral("BC ICMS"),
         QStringLiteral("ICMS (%)"),  QStringLiteral("Val. ICMS")});
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
}

Currency mostrarItens(QTableWidget* g, const QList<pos_fiscal::ItemNFCeLista>& itens) {
    g->setRowCount(0);
    g->setRowCount(static_cast<int>(itens.size()));
    Currency total;
    for (int r = 0; r < itens.size(); ++r) {
        const pos_fiscal::ItemNFCeLista& i = itens[r];
        total += i.total;
        const QStringList t{QString::number(i.item),
                            i.codBarra,
                            QString::number(i.produto),
                            i.descricao,
                            formatarBrasileiro(i.qtd.exato(), 3),
                            i.unidade,
                            dinheiro(i.preco),
                            dinheiro(i.valorItem),
                            dinheiro(i.desconto),
                            dinheiro(i.outros),
                            dinheiro(i.total),
                            i.ncm,
                            i.cest,
                            i.cfop,
                            i.st,
                            i.cst,
                            i.csosn,
                            dinheiro(i.baseIcms),
                            dinheiro(i.aliqIcms),
                            dinheiro(i.valorIcms)};
        // Numbers right-aligned: item, code, quantity, values and the ICMS figures.
        for (int c = 0; c < t.size(); ++c)
            g->setItem(r, c, celula(t[c], c == 0 || c == 2 || (c >= 4 && c != 5 && c <= 10) || c >= 17));
    }
    return total;
}

void marcarTitulo(QTableWidget* g, int coluna, int ultima, const std::function<QString(int)>& titulo,
                  QLabel* rotulo) {
    QFont normal = g->horizontalHeader()->font();
    normal.setBold(false);
    for (int c = 0; c <= ultima; ++c) {
        QTableWidgetItem* h = g->horizontalHeaderItem(c);
        h->setText(titulo(c));
        h->setFont(normal);
    }
    QFont negrito = normal;
    negrito.setBold(true);
    if (QTableWidgetItem* h = g->horizontalHeaderItem(coluna)) {
        h->setText(QStringLiteral(">>") + titulo(coluna));
        h->setFont(negrito);
    }
    rotulo->setText(QStringLiteral("Localizar <<") + titulo(coluna) + QStringLiteral(">>"));
}

bool conferirPeriodo(TfrmDefault& tela, QLineEdit* inicio, QLineEdit* fim) {
    const pos_fiscal::ChecagemPeriodo c =
        pos_fiscal::checarPeriodo(inicio->text(), fim->text(), QDate::currentDate());
    if (c.pedeSupervisor && !tela.sessao().supervisor) {
        TFrmSupervisor s(tela.contexto(), &tela);
        if (forms::executarModal(s) != QDialog::Accepted || s.autorizador <= 0)
            return false;
    }
    if (!c.mensagem.isEmpty()) {
        if (c.erro)
            Mensagens::erro(c.mensagem);
        else
            Mensagens::informacao(c.mensagem);
        (c.focoFim ? fim : inicio)->setFocus();
        return false;
    }
    return true;
}

} // namespace ortaga::cupons
