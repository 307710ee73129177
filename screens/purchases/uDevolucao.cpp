#include "uDevolucao.h"

#include "Mensagens.h"
#include "Modal.h"
#include "Relatorios.h"
#include "uSupervisor.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QVBoxLayout>

#include <Report.h>

using namespace ortaga::compras;
using ortaga::Currency;
using ortaga::Mensagens;

namespace {

const QString kData = QStringLiteral("dd/MM/yyyy");

enum ColunaItem { cItem, cCodigo, cProduto, cPreco, cVendida, cDevolvida, cPrecoCopia, cTotal };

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
      m_servico(contexto.conexao(), contexto.sessao()) {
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
    pnlImpressao->hide();
    m_layout->insertWidget(1, pnlImpressao);
    connect(btnVisualizar, &QPushButton::clicked, this, [this] { imprimir(false); });
    connect(btnBobina, &QPushButton::clicked, this, [this] { imprimir(true); });
    connect(btnSairImp, &QPushButton::clicked, pnlImpressao, &QWidget::hide);
    ordenar(0);
}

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
    const auto d = codigo ? m_servico.ler(codigo) : std::optional(m_servico.nova(QDate::currentDate()));
    if (!d)
        return;
    TfrmCadDevolucao tela(contexto(), *d, visualizar, this);
    ortaga::forms::executarModal(tela);
    atualizar();
}

void TfrmDevolucao::btnImpClick() {
    pnlImpressao->show();
    btnVisualizar->setFocus();
}

void TfrmDevolucao::imprimir(bool bobina) {
    const int r = linhaAtual();
    if (r < 0)
        return;
    const DevolucaoVenda* d = &m_linhas[r];
    if (d->situacao != QLatin1String("F")) {
        Mensagens::informacao(QStringLiteral("Só é permitido a impressão de Devolução Fechada!"));
        return;
    }
    auto cabecalho = std::make_shared<ortaga::report::MemoryDataset>(
        QStringList{"CODIGO", "FK_VENDA", "FK_CLIENTE", "DATA", "TOTAL", "OBS", "FKEMPRESA", "FK_VENDEDOR",
                    "VENDEDOR", "RAZAO", "SITUACAO", "TIPO_DEVOLUCAO", "TTOTAL"});
    cabecalho->addRow({d->codigo, d->venda, d->cliente, d->data, d->total.toString(2), d->observacao,
                       d->empresa, d->vendedor, d->nomeVendedor, d->nomeCliente, d->situacao, d->tipo,
                       d->total.toString(2)});
    auto itens = std::make_shared<ortaga::report::MemoryDataset>(
        QStringList{"CODIGO", "FK_DEVOLUCAO", "FK_PRODUTO", "DESCRICAO", "QTD", "QTD_VENDIDA", "UNIDADE",
                    "PRECO", "TOTAL", "FK_DEVOLUCAO_ITEM", "ITEM"});
    for (const ItemDevolucaoVenda& i : m_servico.itens(d->codigo))
        itens->addRow({i.codigo, d->codigo, i.produto, i.descricao, i.qtd.toString(3),
                       i.qtdVendida.toString(3), i.unidade, i.preco.toString(2), i.total.toString(2),
                       i.itemVenda, i.item});
    try {
        ortaga::report::Report relatorio;
        relatorio.load(bobina ? QStringLiteral("RelDevolucao80mm.fr3") : QStringLiteral("RelDevolucao.fr3"));
        relatorio.setDataset(QStringLiteral("frxDBPV"), cabecalho);
        relatorio.setDataset(QStringLiteral("frxDBItens"), itens);
        relatorio.setDataset(ortaga::forms::NomeDatasetEmpresa,
                             ortaga::forms::datasetEmpresa(contexto().conexao(), sessao().empresa));
        ortaga::forms::mostrarRelatorio(relatorio, this);
    } catch (const std::exception& e) {
        Mensagens::erro(QStringLiteral("Não foi possível imprimir a devolução."), e);
    }
}

// ---------------------------------------------------------------------------------------------------------

TfrmCadDevolucao::TfrmCadDevolucao(ortaga::Contexto& contexto, const DevolucaoVenda& devolucao,
                                   bool visualizar, QWidget* parent)
    : TfrmDefault(contexto, parent), m_servico(contexto.conexao(), contexto.sessao()), m_dev(devolucao),
      m_visualizar(visualizar) {
    setObjectName(QStringLiteral("frmCadDevolucao"));
    setWindowTitle(QStringLiteral("Devolução de Venda"));
    resize(1000, 600);
    confirmacaoSaida = QStringLiteral("Tem certeza que deseja sair da tela?");
    edtVenda = new QLineEdit(this);
    edtVenda->setObjectName(QStringLiteral("edtVenda"));
    btnImporta = botaoDevolucao(this, "btnImporta", QStringLiteral("Importar Venda"));
    edtCliente = new QLineEdit(this);
    edtCliente->setReadOnly(true);
    edtVendedor = new QLineEdit(this);
    edtVendedor->setReadOnly(true);
    cbTipo = new QComboBox(this);
    cbTipo->setObjectName(QStringLiteral("cbTipo"));
    cbTipo->addItems({QString(), kTrocaMercadoria, kDevolveDinheiro, kEstornaParcela});
    lblSituacao = new QLabel(this);
    lblSituacao->setObjectName(QStringLiteral("lblSituacao"));
    edtData = new QLineEdit(this);
    edtData->setInputMask(QStringLiteral("99/99/9999"));
    edtObservacao = new QLineEdit(this);
    edtObservacao->setObjectName(QStringLiteral("edtObservacao"));
    edtObservacao->setMaxLength(50);
    connect(edtObservacao, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper())
            edtObservacao->setText(t.toUpper());
    });
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblItens = new QLabel(this);
    lblItens->setObjectName(QStringLiteral("lblItens"));
    grid = new QTableWidget(0, 8, this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setHorizontalHeaderLabels(
        {"Item", "Código", "Produto", "Preço", "Qtd.Vendida", "Qtd.Devolvida", "Preço", "Total Devolvido"});
    grid->horizontalHeader()->setSectionResizeMode(cProduto, QHeaderView::Stretch);
    btnGravar = botaoDevolucao(this, "btnGravar", QStringLiteral("F2 | Gravar"));
    btnFinalizar = botaoDevolucao(this, "btnFinalizar", QStringLiteral("F3 - Finalizar"));
    btnSair = botaoDevolucao(this, "btnSair", QStringLiteral("F12 | Sair"));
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
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(lblTotal);
    rodape->addStretch();
    rodape->addWidget(lblItens);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnFinalizar);
    botoes->addStretch();
    botoes->addWidget(btnSair);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addWidget(new QLabel(QStringLiteral("     Clique nas teclas CTRL + Delete para excluir ITEM"), this));
    v->addWidget(grid, 1);
    v->addLayout(rodape);
    v->addLayout(botoes);

    connect(btnImporta, &QPushButton::clicked, this, [this] { btnImportaClick(); });
    connect(btnGravar, &QPushButton::clicked, this, [this] { btnGravarClick(); });
    connect(btnFinalizar, &QPushButton::clicked, this, [this] { btnFinalizarClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { reject(); });
    connect(grid, &QTableWidget::cellChanged, this, [this](int l, int c) {
        if (c == cDevolvida || c == cPreco)
            linhaAlterada(l);
    });
    teclaBotao(Qt::Key_F2, btnGravar);
    teclaBotao(Qt::Key_F3, btnFinalizar);
    tecla(Qt::Key_F12, [this] {
        if (!grid->hasFocus())
            reject();
    });
    tecla(
        Qt::Key_Delete, Qt::ControlModifier, [this] { excluirLinha(); }, nullptr);
    teclaEm(Qt::Key_Return, grid, [this] {
        const int c = grid->currentColumn() + 1;
        grid->setCurrentCell(grid->currentRow(), c < grid->columnCount() ? c : 0);
    });
    if (m_visualizar)
        for (QWidget* w : std::initializer_list<QWidget*>{btnGravar, btnFinalizar, btnImporta, edtVenda,
                                                          edtData, edtObservacao, cbTipo})
            w->setEnabled(false);
    mostrar();
    edtVenda->setFocus();
}

void TfrmCadDevolucao::mostrar() {
    m_mostrando = true;
    const QSignalBlocker b(grid);
    edtVenda->setText(m_dev.venda ? QString::number(m_dev.venda) : QString());
    edtCliente->setText(m_dev.nomeCliente);
    edtVendedor->setText(m_dev.nomeVendedor);
    cbTipo->setCurrentIndex(std::max(0, cbTipo->findText(m_dev.tipo)));
    lblSituacao->setText(textoSituacaoDevolucao(m_dev.situacao));
    edtData->setText(m_dev.data.toString(kData));
    edtObservacao->setText(m_dev.observacao);
    lblTotal->setText(QStringLiteral("TOTAL  | ") + m_dev.total.toBrazilian(2));
    m_itens = m_dev.codigo ? m_servico.itens(m_dev.codigo) : QList<ItemDevolucaoVenda>();
    grid->setRowCount(static_cast<int>(m_itens.size()));
    for (int r = 0; r < m_itens.size(); ++r) {
        const ItemDevolucaoVenda& i = m_itens[r];
        const QStringList t = {QString::number(i.item), QString::number(i.produto),  i.descricao,
                               i.preco.toBrazilian(2),  i.qtdVendida.toBrazilian(3), i.qtd.toBrazilian(3),
                               i.preco.toBrazilian(2),  i.total.toBrazilian(2)};
        for (int c = 0; c < t.size(); ++c) {
            auto* item = new QTableWidgetItem(t[c]);
            if ((c != cDevolvida && c != cPreco) || m_visualizar)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            grid->setItem(r, c, item);
        }
    }
    lblItens->setText(QStringLiteral("%1 itens  ").arg(m_itens.size()));
    m_mostrando = false;
}

void TfrmCadDevolucao::lerCabecalho() {
    const QDate data = QDate::fromString(edtData->text(), kData);
    if (data.isValid())
        m_dev.data = data;
    m_dev.observacao = edtObservacao->text().toUpper();
    m_dev.tipo = cbTipo->currentText();
}

void TfrmCadDevolucao::btnImportaClick() {
    btnImporta->setEnabled(false);
    const auto fim = qScopeGuard([this] { btnImporta->setEnabled(!m_visualizar); });
    lerCabecalho();
    const QString recusa = m_servico.importar(m_dev, edtVenda->text());
    if (!recusa.isEmpty()) {
        Mensagens::informacao(recusa);
        return;
    }
    if (const auto lida = m_servico.ler(m_dev.codigo)) {
        m_dev = *lida;
        lerCabecalho();
    }
    mostrar();
    grid->setFocus();
    grid->setCurrentCell(0, cDevolvida);
}

void TfrmCadDevolucao::linhaAlterada(int r) {
    if (m_mostrando || r < 0 || r >= m_itens.size())
        return;
    const auto q = Quantidade::parse(grid->item(r, cDevolvida)->text().trimmed().replace(',', '.'));
    const auto p = Currency::parse(grid->item(r, cPreco)->text().trimmed().remove('.').replace(',', '.'));
    QString recusa;
    if (!q)
        recusa = QStringLiteral("Quantidade inválida!");
    else if (!p)
        recusa = QStringLiteral("Preço inválido!");
    else
        recusa = m_servico.alterarItem(m_dev, m_itens[r].codigo, q->rounded(3), p->rounded(2));
    if (!recusa.isEmpty())
        Mensagens::erro(recusa);
    mostrar();
}

void TfrmCadDevolucao::excluirLinha() {
    const int r = grid->currentRow();
    if (m_visualizar || r < 0 || r >= m_itens.size())
        return;
    m_servico.excluirItem(m_dev, m_itens[r].codigo);
    mostrar();
}

void TfrmCadDevolucao::btnGravarClick() {
    if (m_itens.isEmpty()) {
        Mensagens::informacao(QStringLiteral("Informe os itens da devolução!"));
        return;
    }
    lerCabecalho();
    m_servico.gravar(m_dev);
    Mensagens::informacao(QStringLiteral("Devolução salva com sucesso!"));
}

void TfrmCadDevolucao::btnFinalizarClick() {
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
    const auto fim = qScopeGuard([this] { btnFinalizar->setEnabled(!m_visualizar); });
    try {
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
