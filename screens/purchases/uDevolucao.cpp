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
#include <QScreen>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <Report.h>

using namespace ortaga::compras;
using ortaga::Currency;
using ortaga::Mensagens;

namespace {

const QString kData = QStringLiteral("dd/MM/yyyy");
const QStringList kTitulos = {"Código", "NºVenda", "Data", "Cliente", "Vendedor", "Tipo", "Total"};
// Fractions of the screen's width.
const double kLarguras[] = {0.063, 0.082, 0.082, 0.25, 0.15, 0.13, 0.08};

enum ColunaItem { cItem, cCodigo, cProduto, cPreco, cVendida, cDevolvida, cPrecoCopia, cTotal };

QPushButton* botao(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    return b;
}

} // namespace

TfrmDevolucao::TfrmDevolucao(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmDefault(contexto, parent), m_servico(contexto.conexao(), contexto.sessao()) {
    setObjectName(QStringLiteral("frmDevolucao"));
    setWindowTitle(QStringLiteral("Devolução de Venda"));
    abas = new QTabBar(this);
    for (const char* a : {"Todas", "Aberta", "Fechada"})
        abas->addTab(QLatin1String(a));
    const QDate hoje = QDate::currentDate();
    edtInicio = new QLineEdit(QDate(hoje.year(), hoje.month(), 1).toString(kData), this);
    edtInicio->setInputMask(QStringLiteral("99/99/9999"));
    edtFim = new QLineEdit(hoje.toString(kData), this);
    edtFim->setInputMask(QStringLiteral("99/99/9999"));
    btnFiltrar = botao(this, "btnFiltrar", QStringLiteral("Filtrar Período"));
    lblLocalizar = new QLabel(this);
    edtLocalizar = new QLineEdit(this);
    edtLocalizar->setObjectName(QStringLiteral("edtLocalizar"));
    edtLocalizar->setMaxLength(35);
    edtLocalizar->setPlaceholderText(QStringLiteral("Digite aqui sua pesquisa"));
    connect(edtLocalizar, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper())
            edtLocalizar->setText(t.toUpper());
    });
    grid = new QTableWidget(0, 7, this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAlternatingRowColors(true);
    const int largura = screen() ? screen()->geometry().width() : 1366;
    for (int c = 0; c < 7; ++c)
        grid->setColumnWidth(c, qRound(largura * kLarguras[c]));
    lblTotal = new QLabel(this);
    lblRegistros = new QLabel(this);
    lblRegistros->setObjectName(QStringLiteral("lblRegistros"));
    bbNovo = botao(this, "bbNovo", QStringLiteral("F2 | Novo"));
    bbAlterar = botao(this, "bbAlterar", QStringLiteral("F3 | Alterar"));
    bbView = botao(this, "bbView", QStringLiteral("F4 | Visualizar"));
    btnAtualizar = botao(this, "btnAtualizar", QStringLiteral("F5 | Atualizar"));
    btnImp = botao(this, "btnImp", QStringLiteral("F7 | Imprimir"));
    pnlImpressao = new QWidget(this);
    btnVisualizar = botao(pnlImpressao, "btnVisualizar", QStringLiteral("Visualizar"));
    btnBobina = botao(pnlImpressao, "btnBobina", QStringLiteral("Bobina"));
    auto* btnSairImp = botao(pnlImpressao, "btnSairImp", QStringLiteral("Sair"));
    auto* imp = new QHBoxLayout(pnlImpressao);
    imp->addWidget(new QLabel(QStringLiteral("Impressão | Devolução"), pnlImpressao));
    imp->addWidget(btnVisualizar);
    imp->addWidget(btnBobina);
    imp->addWidget(btnSairImp);
    imp->addStretch();
    pnlImpressao->hide();

    auto* filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(QStringLiteral("F12 Filtro  Período de"), this));
    filtro->addWidget(edtInicio);
    filtro->addWidget(new QLabel(QStringLiteral("até"), this));
    filtro->addWidget(edtFim);
    filtro->addWidget(btnFiltrar);
    filtro->addWidget(lblLocalizar);
    filtro->addWidget(edtLocalizar, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(lblTotal);
    rodape->addStretch();
    rodape->addWidget(lblRegistros);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {bbNovo, bbAlterar, bbView, btnAtualizar, btnImp})
        botoes->addWidget(b);
    botoes->addStretch();
    auto* v = new QVBoxLayout(this);
    v->addLayout(botoes);
    v->addWidget(pnlImpressao);
    v->addLayout(filtro);
    v->addWidget(abas);
    v->addWidget(grid, 1);
    v->addLayout(rodape);

    connect(abas, &QTabBar::currentChanged, this, [this] { atualizar(); });
    connect(edtLocalizar, &QLineEdit::textChanged, this, [this] { atualizar(); });
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { ordenar(c); });
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { bbAlterarClick(); });
    connect(btnFiltrar, &QPushButton::clicked, this, [this] { btnFiltrarClick(); });
    connect(bbNovo, &QPushButton::clicked, this, [this] { bbNovoClick(); });
    connect(bbAlterar, &QPushButton::clicked, this, [this] { bbAlterarClick(); });
    connect(bbView, &QPushButton::clicked, this, [this] { bbViewClick(); });
    connect(btnAtualizar, &QPushButton::clicked, this, [this] { atualizar(); });
    connect(btnImp, &QPushButton::clicked, this, [this] { btnImpClick(); });
    connect(btnVisualizar, &QPushButton::clicked, this, [this] { imprimir(false); });
    connect(btnBobina, &QPushButton::clicked, this, [this] { imprimir(true); });
    connect(btnSairImp, &QPushButton::clicked, pnlImpressao, &QWidget::hide);
    teclaBotao(Qt::Key_F2, bbNovo);
    teclaBotao(Qt::Key_F3, bbAlterar);
    teclaBotao(Qt::Key_F4, bbView);
    teclaBotao(Qt::Key_F5, btnAtualizar);
    teclaBotao(Qt::Key_F7, btnImp);
    teclaBotao(Qt::Key_F8, btnFiltrar);
    tecla(Qt::Key_F12, [this] { edtInicio->setFocus(); });
    teclaEm(Qt::Key_Down, edtLocalizar,
            [this] { grid->selectRow(std::min(grid->currentRow() + 1, grid->rowCount() - 1)); });
    teclaEm(Qt::Key_Up, edtLocalizar, [this] { grid->selectRow(std::max(grid->currentRow() - 1, 0)); });

    Habilitacoes(QStringLiteral("MNDevoluodeMercadoria"));
    bbNovo->setVisible(sessao().supervisor || direitos.incluir);
    bbAlterar->setVisible(sessao().supervisor || direitos.editar);
    ordenar(0);
}

void TfrmDevolucao::ordenar(int coluna) {
    // A second click on the sorted column turns the order around.
    m_decrescente = coluna == m_coluna && !m_decrescente && !lblLocalizar->text().isEmpty();
    m_coluna = coluna;
    for (int c = 0; c < 7; ++c) {
        auto* t = new QTableWidgetItem(c == coluna ? QStringLiteral(">>") + kTitulos[c] : kTitulos[c]);
        QFont f = t->font();
        f.setBold(c == coluna);
        t->setFont(f);
        grid->setHorizontalHeaderItem(c, t);
    }
    lblLocalizar->setText(QStringLiteral("Localizar <<") + kTitulos[coluna] + QStringLiteral(">>"));
    const QSignalBlocker b(edtLocalizar);
    edtLocalizar->clear();
    edtLocalizar->setFocus();
    atualizar();
}

void TfrmDevolucao::atualizar() {
    FiltroDevolucoesVenda f;
    f.aba = static_cast<FiltroDevolucoes::Aba>(abas->currentIndex());
    f.inicio = QDate::fromString(edtInicio->text(), kData);
    f.fim = QDate::fromString(edtFim->text(), kData);
    f.coluna = m_coluna;
    f.decrescente = m_decrescente;
    f.texto = edtLocalizar->text();
    m_linhas = m_servico.listar(f);
    grid->setRowCount(static_cast<int>(m_linhas.size()));
    Currency total;
    for (int r = 0; r < m_linhas.size(); ++r) {
        const DevolucaoVenda& d = m_linhas[r];
        const QStringList t = {QString::number(d.codigo),
                               QString::number(d.venda),
                               d.data.toString(kData),
                               d.nomeCliente,
                               d.nomeVendedor,
                               d.tipo,
                               d.total.toBrazilian(2)};
        for (int c = 0; c < t.size(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(t[c]));
        total += d.total;
    }
    if (!m_linhas.isEmpty())
        grid->selectRow(0);
    lblTotal->setText(QStringLiteral("TOTAL DE DEVOLUÇÕES | ") + total.toBrazilian(2));
    lblRegistros->setText(QStringLiteral("%1 registros  ").arg(m_linhas.size()));
}

void TfrmDevolucao::btnFiltrarClick() {
    if (!QDate::fromString(edtInicio->text(), kData).isValid() ||
        !QDate::fromString(edtFim->text(), kData).isValid()) {
        Mensagens::erro(QStringLiteral("Intervalo de datas inválido!"));
        edtInicio->setFocus();
        return;
    }
    atualizar();
    edtLocalizar->setFocus();
}

const DevolucaoVenda* TfrmDevolucao::atual() const {
    const int r = grid->currentRow();
    return r >= 0 && r < m_linhas.size() ? &m_linhas[r] : nullptr;
}

void TfrmDevolucao::abrir(int codigo, bool visualizar) {
    const auto d = codigo ? m_servico.ler(codigo) : std::optional(m_servico.nova(QDate::currentDate()));
    if (!d)
        return;
    TfrmCadDevolucao tela(contexto(), *d, visualizar, this);
    ortaga::forms::executarModal(tela);
    atualizar();
}

void TfrmDevolucao::bbNovoClick() {
    if (bbNovo->isVisible())
        abrir(0, false);
}

void TfrmDevolucao::bbAlterarClick() {
    const DevolucaoVenda* d = atual();
    if (!bbAlterar->isVisible() || !d)
        return;
    if (d->situacao == QLatin1String("F")) {
        Mensagens::informacao(QStringLiteral("Devolução FINALIZADA não pode ser alterada!"));
        return;
    }
    abrir(d->codigo, false);
}

void TfrmDevolucao::bbViewClick() {
    if (const DevolucaoVenda* d = atual())
        abrir(d->codigo, true);
}

void TfrmDevolucao::btnImpClick() {
    pnlImpressao->show();
    btnVisualizar->setFocus();
}

void TfrmDevolucao::imprimir(bool bobina) {
    const DevolucaoVenda* d = atual();
    if (!d)
        return;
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
    btnImporta = botao(this, "btnImporta", QStringLiteral("Importar Venda"));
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
    btnGravar = botao(this, "btnGravar", QStringLiteral("F2 | Gravar"));
    btnFinalizar = botao(this, "btnFinalizar", QStringLiteral("F3 - Finalizar"));
    btnSair = botao(this, "btnSair", QStringLiteral("F12 | Sair"));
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
