#include "TelaCupons.h"

#include "Mensagens.h"
#include "Modal.h"
#include "uDefault.h"
#include "uSupervisor.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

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

PaginasCupons paginasCupons(const QStringList& titulos, QWidget* pai) {
    PaginasCupons p;
    p.paginas = new QTabWidget(pai);
    p.paginas->setObjectName(QStringLiteral("PageControl1"));
    p.vendas = new QWidget;
    p.documentos = new QTableWidget(p.vendas);
    p.documentos->setObjectName(QStringLiteral("DBGrid1"));
    prepararDocumentos(p.documentos, titulos);
    (new QVBoxLayout(p.vendas))->addWidget(p.documentos);
    p.itens = new QWidget;
    p.grelhaItens = new QTableWidget(p.itens);
    p.grelhaItens->setObjectName(QStringLiteral("DBGrid2"));
    prepararItens(p.grelhaItens);
    p.totalItens = new QLabel(QStringLiteral("0,00"), p.itens);
    p.totalItens->setObjectName(QStringLiteral("lblTotalItens"));
    p.totalNota = new QLabel(QStringLiteral("0,00"), p.itens);
    p.totalNota->setObjectName(QStringLiteral("lblTotalNota"));
    p.layoutItens = new QVBoxLayout(p.itens);
    p.layoutItens->addWidget(p.grelhaItens);
    p.linhaTotais = new QHBoxLayout;
    p.linhaTotais->addStretch();
    p.linhaTotais->addWidget(new QLabel(QStringLiteral("Total Itens (Sem Desconto)"), p.itens));
    p.linhaTotais->addWidget(p.totalItens);
    p.linhaTotais->addWidget(new QLabel(QStringLiteral("Total (Sem Desconto)"), p.itens));
    p.linhaTotais->addWidget(p.totalNota);
    p.layoutItens->addLayout(p.linhaTotais);
    p.paginas->addTab(p.vendas, QStringLiteral("Vendas"));
    p.paginas->addTab(p.itens, QStringLiteral("Itens"));
    return p;
}

void larguraItens(QTableWidget* g, int w) {
    g->setColumnWidth(17, int(w * 0.05));
    g->setColumnWidth(18, int(w * 0.04));
    g->setColumnWidth(19, int(w * 0.05));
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
