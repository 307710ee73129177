#include "uFechaVenda.h"

#include "Dados.h"
#include "Vendas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace ortaga;

TfrmFechaVenda::TfrmFechaVenda(Sessao& sessao, QWidget* parent) : TfrmDefault(sessao, parent) {
    setObjectName(QStringLiteral("frmFechaVenda"));
    setWindowTitle(QStringLiteral("Forma de Pagamento"));
    PageControl1 = new QTabWidget(this);
    PageControl1->tabBar()->hide();
    auto* TabPrecoNormal = new QWidget;
    PageControl1->addTab(TabPrecoNormal, QStringLiteral("Pagamento"));
    PageControl1->addTab(new QWidget, QStringLiteral("Finalizar"));
    pngeral = new QWidget(TabPrecoNormal);
    JVDBGrid1 = new QWidget(TabPrecoNormal);
    PageControl2 = new QTabWidget(TabPrecoNormal);
    Totais = new QWidget;
    PageControl2->addTab(Totais, QStringLiteral("Totais"));
    PageControl2->addTab(new QWidget, QStringLiteral("Informações Adicionais"));
    pnTaxaEntrega = new QWidget(Totais);
    lblTotal = new QLabel(Totais);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    auto* lt = new QVBoxLayout(Totais);
    lt->addWidget(lblTotal);
    lt->addWidget(pnTaxaEntrega);
    auto* lp = new QVBoxLayout(TabPrecoNormal);
    lp->addWidget(pngeral);
    lp->addWidget(JVDBGrid1);
    lp->addWidget(PageControl2);
    btnFinalizar = new QPushButton(QStringLiteral("F6 - Finalizar"), this);
    btnFinalizar->setObjectName(QStringLiteral("btnFinalizar"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnFinalizar);
    botoes->addWidget(btnCancelar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(PageControl1);
    l->addLayout(botoes);
    connect(btnFinalizar, &QPushButton::clicked, this, [this] {
        vFinalizou = true;
        accept();
    });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    teclaBotao(Qt::Key_F6, btnFinalizar);
}

void TfrmFechaVenda::abrirVenda(int codigo, bool comItens) {
    Q_UNUSED(comItens);
    m_venda = codigo;
    const QVariantMap venda = pos::Vendas(Dados->Conexao).AbreVenda(codigo, Dados->FTIpoPDV);
    lblTotal->setText(QStringLiteral("Total: R$ ") +
                      paraMoeda(venda.value(QStringLiteral("TOTAL"))).toBrazilian(2));
}
