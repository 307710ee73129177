/*
 * Shows the list of sale returns with its printing, and the screen that edits and finalises one
 * return. The list keeps the records behind its rows in m_linhas, which buscar refills and
 * imprimir reads by row number; abrir passes the service on to the edit screen. That screen works
 * on the return held in m_dev and its items in m_itens: header fields are copied into m_dev before
 * the service checks it, while item edits go to the service line by line. Finalising checks first,
 * asks the clerk next, and closes the screen only on success.
 */
#include "uDevolucao.h"

#include "DMImpressao.h"
#include "Mensagens.h"
#include "Recibos.h"
#include "Relatorios.h"
#include "TelasComprasInterno.h"
#include "uSupervisor.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>

#include <Report.h>

using namespace ortaga::compras;
using ortaga::Currency;
using ortaga::Mensagens;

namespace {

// Column numbers of the edit grid. Their order must match both the headings given to the base
// class and the list built by textos; a column moved in one place alone would make alterarLinha
// read the wrong cell.
enum ColunaItem { cdItem, cdCodigo, cdProduto, cdPreco, cdVendida, cdDevolvida, cdPrecoCopia, cdTotal };

} // namespace

TfrmDevolucao::TfrmDevolucao(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmListaDevolucoes(contexto,
                          {"frmDevolucao",
                           QStringLiteral("Devolução de Venda"),
                           QStringLiteral("MNDevoluodeMercadoria"),
                           {"Código", "NºVenda", "Data", "Cliente", "Vendedor", "Tipo", "Total"},
                           // Fractions of the screen's width.
                           {0.063, 0.082, 0.082, 0.25, 0.15, 0.13, 0.08},
                           -1,
                           QStringLiteral("TOTAL DE DEVOLUÇÕES | "),
                           QStringLiteral("Devolução FINALIZADA não pode ser alterada!"),
                           true,
                           true,
                           false},
                          parent),
      m_servico(contexto.servico<ortaga::compras::DevolucoesVenda>()) {
    pnlImpressao = new QWidget(this);
    btnVisualizar = botaoDevolucao(pnlImpressao, "btnVisualizar", QStringLiteral("Visualizar"));
    btnBobina = botaoDevolucao(pnlImpressao, "btnBobina", QStringLiteral("Bobina"));
    auto* btnSairImp = botaoDevolucao(pnlImpressao, "btnSairImp", QStringLiteral("Sair"));
    auto* imp = new QHBoxLayout(pnlImpressao);
    imp->addWidget(new QLabel(QStringLiteral("Impressão | Devolução"), pnlImpressao));
    imp->addWidget(btnVisualizar);
    imp->addWidget(btnBobina);
    imp->addWidget(btnSairImp);
    imp->addStretch();
    // Stays hidden until btnImpClick shows it.
    pnlImpressao->hide();
    m_layout->insertWidget(1, pnlImpressao);
    connect(btnVisualizar, &QPushButton::clicked, this, [this] { imprimir(false); });
    connect(btnBobina, &QPushButton::clicked, this, [this] { imprimir(true); });
    connect(btnSairImp, &QPushButton::clicked, pnlImpressao, &QWidget::hide);
    // While the base constructor runs, m_servico is not bound yet and a virtual call cannot reach
    // this class, so the first ordering waits until here.
    ordenar(0);
}

// Keeps the full records in m_linhas and returns their display form in the same order. The texts
// follow the seven headings given in the constructor, from code to total.
QList<TfrmListaDevolucoes::Linha> TfrmDevolucao::buscar(const FiltroDevolucoes& filtro) {
    m_linhas = m_servico.listar(filtro);
    QList<Linha> r;
    for (const DevolucaoVenda& d : m_linhas)
        r << Linha{d.codigo,
                   d.situacao,
                   d.total,
                   {QString::number(d.codigo), QString::number(d.venda), d.data.toString(kData),
                    d.nomeCliente, d.nomeVendedor, d.tipo, d.total.toBrazilian(2)}};
    return r;
}

void TfrmDevolucao::abrir(int codigo, bool visualizar) {
    abrirEm<TfrmCadDevolucao>(m_servico, codigo, visualizar);
}

// Only opens the choice of output. The row is read when one of the panel's buttons is pressed, so
// the selection at that moment is the one printed.
void TfrmDevolucao::btnImpClick() {
    pnlImpressao->show();
    btnVisualizar->setFocus();
}

// With bobina true, prints plain text on the receipt printer; otherwise it fills two datasets for
// the report. Does nothing when no row is selected.
void TfrmDevolucao::imprimir(bool bobina) {
    const int r = linhaAtual();
    if (r < 0)
        return;
    // Points into m_linhas, so it is valid only until buscar refills the list.
    const DevolucaoVenda* d = &m_linhas[r];
    if (d->situacao != QLatin1String("F")) {
        Mensagens::informacao(QStringLiteral("Só é permitido a impressão de Devolução Fechada!"));
        return;
    }
    if (bobina) {
        // The roll is the receipt printer's, as every receipt: a report page would put an 80 mm column on A4.
        try {
            // Thrown inside the try so that a terminal without a printer is reported by the same
            // handler as a failure in the service or the printing.
            if (!contexto().temImpressao())
                throw ortaga::Erro(QStringLiteral("Impressora não configurada neste terminal!"));
            ortaga::pos::TDMImpressao& impressao = contexto().impressao();
            // The text is laid out for the number of columns configured for this terminal, so it
            // has to be built after the printer settings are at hand.
            const QString texto = m_servico.bobina(d->codigo, impressao.configuracaoTerminal().colunas);
            if (!ortaga::pos::imprimirRecibo(impressao, texto, QStringLiteral("Devolucao.txt"), true))
                Mensagens::erro(QStringLiteral("Erro ao imprimir! A impressora de cupom deste terminal não "
                                               "está configurada."));
        } catch (const std::exception& e) {
            Mensagens::erro(ortaga::mensagemDe(e));
        }
        return;
    }
    auto cabecalho = std::make_shared<ortaga::report::MemoryDataset>(
        QStringList{"CODIGO", "FK_VENDA", "FK_CLIENTE", "DATA", "TOTAL", "OBS", "FKEMPRESA", "FK_VENDEDOR",
                    "VENDEDOR", "RAZAO", "SITUACAO", "TIPO_DEVOLUCAO", "TTOTAL"});
    // Values are matched to the field names by position, so both lists must change together. TOTAL
    // and TTOTAL carry the same amount.
    cabecalho->addRow({d->codigo, d->venda, d->cliente, d->data, d->total.toString(2), d->observacao,
                       d->empresa, d->vendedor, d->nomeVendedor, d->nomeCliente, d->situacao, d->tipo,
                       d->total.toString(2)});
    auto itens = std::make_shared<ortaga::report::MemoryDataset>(
        QStringList{"CODIGO", "FK_DEVOLUCAO", "FK_PRODUTO", "DESCRICAO", "QTD", "QTD_VENDIDA", "UNIDADE",
                    "PRECO", "TOTAL", "FK_DEVOLUCAO_ITEM", "ITEM"});
    // One row per item, again by position. FK_DEVOLUCAO repeats the header's code on each row, and
    // FK_DEVOLUCAO_ITEM is filled from itemVenda.
    for (const ItemDevolucaoVenda& i : m_servico.itens(d->codigo))
        itens->addRow({i.codigo, d->codigo, i.produto, i.descricao, i.qtd.toString(3),
                       i.qtdVendida.toString(3), i.unidade, i.preco.toString(2), i.total.toString(2),
                       i.itemVenda, i.item});
    imprimirDevolucao(QStringLiteral("RelDevolucao.fr3"), cabecalho, itens);
}

// ---------------------------------------------------------------------------------------------------------

TfrmCadDevolucao::TfrmCadDevolucao(ortaga::Contexto& contexto, const DevolucaoVenda& devolucao,
                                   bool visualizar, QWidget* parent)
    : EdicaoDevolucaoVenda(
          contexto,
          {"frmCadDevolucao",
           QStringLiteral("Devolução de Venda"),
           QStringLiteral("Tem certeza que deseja sair da tela?"),
           "edtVenda",
           QStringLiteral("Importar Venda"),
           50,
           {"Item", "Código", "Produto", "Preço", "Qtd.Vendida", "Qtd.Devolvida", "Preço", "Total Devolvido"},
           cdProduto,
           {cdDevolvida, cdPreco},
           cdDevolvida,
           QStringLiteral("F2 | Gravar"),
           QStringLiteral("F12 | Sair")},
          devolucao, visualizar, parent) {
    resize(1000, 600);
    // The same widget as the base class's number field, under this screen's name; it is not a
    // second field.
    edtVenda = m_numero;
    edtCliente = new QLineEdit(this);
    edtCliente->setReadOnly(true);
    edtVendedor = new QLineEdit(this);
    edtVendedor->setReadOnly(true);
    cbTipo = new QComboBox(this);
    cbTipo->setObjectName(QStringLiteral("cbTipo"));
    // The empty first entry stands for no type chosen, and mostrarCabecalho falls back to it.
    cbTipo->addItems({QString(), kTrocaMercadoria, kDevolveDinheiro, kEstornaParcela});
    lblSituacao = new QLabel(this);
    lblSituacao->setObjectName(QStringLiteral("lblSituacao"));
    // textEdited comes from the user's typing and not from setText, so writing the upper-case text
    // back does not trigger this again.
    connect(edtObservacao, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper())
            edtObservacao->setText(t.toUpper());
    });
    auto* f = new QFormLayout;
    auto* venda = new QHBoxLayout;
    venda->addWidget(edtVenda);
    venda->addWidget(btnImporta);
    venda->addStretch();
    venda->addWidget(lblSituacao);
    f->addRow(QStringLiteral("Venda nº"), venda);
    f->addRow(QStringLiteral("Cliente"), edtCliente);
    f->addRow(QStringLiteral("Vendedor"), edtVendedor);
    f->addRow(QStringLiteral("Tipo de Devolução"), cbTipo);
    f->addRow(QStringLiteral("Observação"), edtObservacao);
    f->addRow(QStringLiteral("Data"), edtData);
    // Inserting at positions 0 and 1 puts the header and the hint above whatever the base class
    // has already laid out.
    m_layout->insertLayout(0, f);
    m_layout->insertWidget(
        1, new QLabel(QStringLiteral("     Clique nas teclas CTRL + Delete para excluir ITEM"), this));
    // F12 leaves the screen unless the grid itself has the focus.
    tecla(Qt::Key_F12, [this] {
        if (!grid->hasFocus())
            reject();
    });
    // Tab goes down the header as laid out, then to the grid and the buttons.
    for (auto [antes, depois] : {std::pair<QWidget*, QWidget*>{btnImporta, edtCliente},
                                 {edtCliente, edtVendedor},
                                 {edtVendedor, cbTipo},
                                 {cbTipo, edtData}})
        setTabOrder(antes, depois);
    concluir({cbTipo});
}

// A sale number of 0 means none was imported and shows as blank. A type missing from the combo
// makes findText return -1, which is raised to 0, the empty entry.
void TfrmCadDevolucao::mostrarCabecalho() {
    edtVenda->setText(m_dev.venda ? QString::number(m_dev.venda) : QString());
    edtCliente->setText(m_dev.nomeCliente);
    edtVendedor->setText(m_dev.nomeVendedor);
    cbTipo->setCurrentIndex(std::max(0, cbTipo->findText(m_dev.tipo)));
    lblSituacao->setText(textoSituacaoDevolucao(m_dev.situacao));
    mostrarDataObservacao();
}

// One text per grid column, in the order of ColunaItem. The price appears twice, at cdPreco and at
// cdPrecoCopia, but alterarLinha reads only the first.
QStringList TfrmCadDevolucao::textos(const ItemDevolucaoVenda& i) const {
    return {QString::number(i.item), QString::number(i.produto),  i.descricao,
            i.preco.toBrazilian(2),  i.qtdVendida.toBrazilian(3), i.qtd.toBrazilian(3),
            i.preco.toBrazilian(2),  i.total.toBrazilian(2)};
}

// Copies back just the fields the clerk can edit. Must run before the service looks at m_dev, or
// it would judge the old values.
void TfrmCadDevolucao::lerCabecalho() {
    lerDataObservacao();
    m_dev.tipo = cbTipo->currentText();
}

// Parses the quantity and price of grid row r and passes them to the service, returning the text
// of a refusal. Row r indexes m_itens directly, so the grid and the list must keep the same order.
QString TfrmCadDevolucao::alterarLinha(int r) {
    const auto q = Quantidade::parse(grid->item(r, cdDevolvida)->text().trimmed().replace(',', '.'));
    // The thousands dots must go before the comma becomes a dot: "1.234,50" turns into "1234,50"
    // and then "1234.50". In the reverse order the decimal point would be removed too, giving
    // 123450.
    const auto p = Currency::parse(grid->item(r, cdPreco)->text().trimmed().remove('.').replace(',', '.'));
    if (!q)
        return QStringLiteral("Quantidade inválida!");
    if (!p)
        return QStringLiteral("Preço inválido!");
    return m_servico.alterarItem(m_dev, m_itens[r].codigo, q->rounded(3), p->rounded(2));
}

void TfrmCadDevolucao::btnFinalizarClick() {
    // Taking the focus out of the grid makes an open cell editor commit its text, so a value still
    // being typed is not left out.
    edtObservacao->setFocus();
    lerCabecalho();
    // The checks that need no question come first.
    if (const QString recusa = m_servico.recusaFinalizar(m_dev); !recusa.isEmpty()) {
        Mensagens::erro(recusa);
        return;
    }
    if (!Mensagens::confirmacao(QStringLiteral("Tem certeza que deseja finalizar a devolução?")))
        return;
    btnFinalizar->setEnabled(false);
    // Re-enables the button on each way out below, including the returns after an error, but
    // leaves it disabled on a screen opened only for viewing.
    const auto fim = qScopeGuard([this] { btnFinalizar->setEnabled(!m_visualizar); });
    try {
        // The supervisor prompt is passed as a callback, so the service decides whether and when
        // to ask for it. A refusal comes back as text and a failure as an exception; both leave
        // the screen open with the return still loaded.
        const QString recusa = m_servico.finalizar(m_dev, QDateTime::currentDateTime(), [this] {
            return AutorizaSupervisor(
                contexto(), QStringLiteral("Devolução de Venda"), QStringLiteral("DEVOLVE DINHEIRO"),
                QStringLiteral("Devolução em dinheiro da venda nº %1").arg(m_dev.venda));
        });
        if (!recusa.isEmpty()) {
            Mensagens::erro(recusa);
            return;
        }
    } catch (const std::exception& e) {
        Mensagens::erro(QStringLiteral("Não foi possível finalizar a devolução."), e);
        return;
    }
    fecharSemPerguntar();
}
