#include "uDevolucaoCompra.h"

#include "Mensagens.h"
#include "Modal.h"
#include "Relatorios.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <Report.h>

using namespace ortaga::compras;
using ortaga::Currency;
using ortaga::Mensagens;

namespace {

const QString kData = QStringLiteral("dd/MM/yyyy");
const QStringList kTitulos = {"Código", "Nº Compra", "Data", "Fornecedor", "Total"};

QPushButton* botao(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    return b;
}

} // namespace

TfrmDevolucaoCompra::TfrmDevolucaoCompra(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmDefault(contexto, parent), m_servico(contexto.conexao(), contexto.sessao()) {
    setObjectName(QStringLiteral("frmDevolucaoCompra"));
    setWindowTitle(QStringLiteral("Devolução de Compra"));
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
    grid = new QTableWidget(0, 5, this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    lblTotal = new QLabel(this);
    lblRegistros = new QLabel(this);
    lblRegistros->setObjectName(QStringLiteral("lblRegistros"));
    bbNovo = botao(this, "bbNovo", QStringLiteral("F2 | Novo"));
    bbAlterar = botao(this, "bbAlterar", QStringLiteral("F3 | Alterar"));
    bbView = botao(this, "bbView", QStringLiteral("F4 | Visualizar"));
    btnAtualizar = botao(this, "btnAtualizar", QStringLiteral("F5 | Atualizar"));
    btnImp = botao(this, "btnImp", QStringLiteral("F7 | Imprimir"));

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

    Habilitacoes(QStringLiteral("DevoluodeCompra1"));
    bbNovo->setVisible(sessao().supervisor || direitos.incluir);
    bbAlterar->setVisible(sessao().supervisor || direitos.editar);
    ordenar(0);
}

void TfrmDevolucaoCompra::ordenar(int coluna) {
    // A second click on the sorted column turns the order around.
    m_decrescente = coluna == m_coluna && !m_decrescente && !lblLocalizar->text().isEmpty();
    m_coluna = coluna;
    for (int c = 0; c < 5; ++c) {
        auto* t = new QTableWidgetItem(c == coluna ? QStringLiteral(">>") + kTitulos[c] : kTitulos[c]);
        QFont f = t->font();
        f.setBold(c == coluna);
        t->setFont(f);
        grid->setHorizontalHeaderItem(c, t);
    }
    lblLocalizar->setText(QStringLiteral("Localizar <<") + kTitulos[coluna] + QStringLiteral(">>"));
    const QSignalBlocker b(edtLocalizar);
    edtLocalizar->clear();
    atualizar();
}

void TfrmDevolucaoCompra::atualizar() {
    FiltroDevolucoes f;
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
        const DevolucaoCompra& d = m_linhas[r];
        const QStringList t = {QString::number(d.codigo), QString::number(d.compra), d.data.toString(kData),
                               d.nomeFornecedor, d.total.toBrazilian(2)};
        for (int c = 0; c < t.size(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(t[c]));
        total += d.total;
    }
    if (!m_linhas.isEmpty())
        grid->selectRow(0);
    lblTotal->setText(QStringLiteral("TOTAL | ") + total.toBrazilian(2));
    lblRegistros->setText(QStringLiteral("%1 registros  ").arg(m_linhas.size()));
}

void TfrmDevolucaoCompra::btnFiltrarClick() {
    const QString recusa = recusaPeriodo(QDate::fromString(edtInicio->text(), kData),
                                         QDate::fromString(edtFim->text(), kData), QDate::currentDate());
    if (!recusa.isEmpty()) {
        if (recusa == QLatin1String("Intervalo de datas inválido!")) {
            Mensagens::erro(recusa);
            edtInicio->setFocus();
        } else {
            Mensagens::informacao(recusa);
            edtFim->setFocus();
        }
        return;
    }
    atualizar();
    edtLocalizar->setFocus();
}

const DevolucaoCompra* TfrmDevolucaoCompra::atual() const {
    const int r = grid->currentRow();
    return r >= 0 && r < m_linhas.size() ? &m_linhas[r] : nullptr;
}

void TfrmDevolucaoCompra::abrir(int codigo, bool visualizar) {
    const auto d = codigo ? m_servico.ler(codigo) : std::optional(m_servico.nova(QDate::currentDate()));
    if (!d)
        return;
    TfrmCadDevolucaoCompra tela(contexto(), *d, visualizar, this);
    ortaga::forms::executarModal(tela);
    atualizar();
}

void TfrmDevolucaoCompra::bbNovoClick() {
    if (bbNovo->isVisible())
        abrir(0, false);
}

void TfrmDevolucaoCompra::bbAlterarClick() {
    const DevolucaoCompra* d = atual();
    if (!bbAlterar->isVisible() || !d)
        return;
    if (d->situacao == QLatin1String("F")) {
        Mensagens::informacao(QStringLiteral("Devolução finalizada não pode ser alterada!"));
        return;
    }
    abrir(d->codigo, false);
}

void TfrmDevolucaoCompra::bbViewClick() {
    if (const DevolucaoCompra* d = atual())
        abrir(d->codigo, true);
}

void TfrmDevolucaoCompra::btnImpClick() {
    const DevolucaoCompra* d = atual();
    if (!d)
        return;
    if (d->situacao != QLatin1String("F")) {
        Mensagens::informacao(QStringLiteral("Somente é permitido a impressão de devolução finalizada!"));
        return;
    }
    auto cabecalho = std::make_shared<ortaga::report::MemoryDataset>(
        QStringList{"CODIGO", "DATA", "FK_FORNECEDOR", "TOTAL", "NUMERO_COMPRA", "FK_EMPRESA", "SITUACAO",
                    "FK_USUARIO", "RAZAO", "OBSERVACAO", "TTOTAL"});
    cabecalho->addRow({d->codigo, d->data, d->fornecedor, d->total.toString(2), d->compra, d->empresa,
                       d->situacao, QVariant(), d->nomeFornecedor, d->observacao, d->total.toString(2)});
    auto itens = std::make_shared<ortaga::report::MemoryDataset>(
        QStringList{"CODIGO", "FK_DEVOLUCAO_COMPRA_M", "ID_PRODUTO", "QTD_COMPRADA", "QTD_DEVOLVIDA", "PRECO",
                    "TOTAL", "DESCRICAO", "UNIDADE"});
    for (const ItemDevolucaoCompra& i : m_servico.itens(d->codigo))
        itens->addRow({i.codigo, d->codigo, i.produto, i.qtdComprada.toString(3), i.qtdDevolvida.toString(3),
                       i.preco.toString(2), i.total.toString(2), i.descricao, i.unidade});
    try {
        ortaga::report::Report relatorio;
        relatorio.load(QStringLiteral("RelDevolucaoCompra.fr3"));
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

TfrmCadDevolucaoCompra::TfrmCadDevolucaoCompra(ortaga::Contexto& contexto, const DevolucaoCompra& devolucao,
                                               bool visualizar, QWidget* parent)
    : TfrmDefault(contexto, parent), m_servico(contexto.conexao(), contexto.sessao()), m_dev(devolucao),
      m_visualizar(visualizar) {
    setObjectName(QStringLiteral("frmCadDevolucaoCompra"));
    setWindowTitle(QStringLiteral("Lançamento de Devolução de Compra"));
    resize(900, 560);
    confirmacaoSaida = QStringLiteral("Tem Certeza de que deseja sair da tela?");
    edtCompra = new QLineEdit(this);
    edtCompra->setObjectName(QStringLiteral("edtCompra"));
    btnImporta = botao(this, "btnImporta", QStringLiteral("Importar"));
    edtFornecedor = new QLineEdit(this);
    edtFornecedor->setReadOnly(true);
    edtData = new QLineEdit(this);
    edtData->setInputMask(QStringLiteral("99/99/9999"));
    edtObservacao = new QLineEdit(this);
    edtObservacao->setObjectName(QStringLiteral("edtObservacao"));
    edtObservacao->setMaxLength(100);
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblItens = new QLabel(this);
    lblItens->setObjectName(QStringLiteral("lblItens"));
    grid = new QTableWidget(0, 6, this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setHorizontalHeaderLabels({"Código", "Descrição", "Quantidade", "Qtd.Devolvida", "Preço", "Total"});
    grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    btnGravar = botao(this, "btnGravar", QStringLiteral("F2 | Salvar"));
    btnFinalizar = botao(this, "btnFinalizar", QStringLiteral("F3 - Finalizar"));
    btnSair = botao(this, "btnSair", QStringLiteral("Esc | Sair"));
    auto* f = new QFormLayout;
    auto* compra = new QHBoxLayout;
    compra->addWidget(edtCompra);
    compra->addWidget(btnImporta);
    f->addRow(QStringLiteral("Compra nº"), compra);
    f->addRow(QStringLiteral("Fornecedor"), edtFornecedor);
    f->addRow(QStringLiteral("Data"), edtData);
    f->addRow(QStringLiteral("Observação"), edtObservacao);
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
    v->addWidget(grid, 1);
    v->addLayout(rodape);
    v->addLayout(botoes);

    connect(btnImporta, &QPushButton::clicked, this, [this] { btnImportaClick(); });
    connect(btnGravar, &QPushButton::clicked, this, [this] { btnGravarClick(); });
    connect(btnFinalizar, &QPushButton::clicked, this, [this] { btnFinalizarClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { reject(); });
    connect(grid, &QTableWidget::cellChanged, this, [this](int l, int c) {
        if (c == 3)
            quantidadeAlterada(l);
    });
    teclaBotao(Qt::Key_F2, btnGravar);
    teclaBotao(Qt::Key_F3, btnFinalizar);
    tecla(
        Qt::Key_Delete, Qt::ControlModifier, [this] { excluirLinha(); }, nullptr);
    teclaEm(Qt::Key_Return, grid, [this] {
        const int c = grid->currentColumn() + 1;
        grid->setCurrentCell(grid->currentRow(), c < grid->columnCount() ? c : 0);
    });
    if (m_visualizar)
        for (QWidget* w : std::initializer_list<QWidget*>{btnGravar, btnFinalizar, btnImporta, edtCompra,
                                                          edtData, edtObservacao})
            w->setEnabled(false);
    mostrar();
    edtCompra->setFocus();
}

void TfrmCadDevolucaoCompra::mostrar() {
    m_mostrando = true;
    const QSignalBlocker b(grid);
    edtCompra->setText(m_dev.compra ? QString::number(m_dev.compra) : QString());
    edtFornecedor->setText(m_dev.nomeFornecedor);
    edtData->setText(m_dev.data.toString(kData));
    edtObservacao->setText(m_dev.observacao);
    lblTotal->setText(QStringLiteral("TOTAL  | ") + m_dev.total.toBrazilian(2));
    m_itens = m_dev.codigo ? m_servico.itens(m_dev.codigo) : QList<ItemDevolucaoCompra>();
    grid->setRowCount(static_cast<int>(m_itens.size()));
    for (int r = 0; r < m_itens.size(); ++r) {
        const ItemDevolucaoCompra& i = m_itens[r];
        const QStringList t = {QString::number(i.produto),   i.descricao,
                               i.qtdComprada.toBrazilian(3), i.qtdDevolvida.toBrazilian(3),
                               i.preco.toBrazilian(2),       i.total.toBrazilian(2)};
        for (int c = 0; c < t.size(); ++c) {
            auto* item = new QTableWidgetItem(t[c]);
            if (c != 3 || m_visualizar)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            grid->setItem(r, c, item);
        }
    }
    lblItens->setText(QStringLiteral("%1 itens  ").arg(m_itens.size()));
    m_mostrando = false;
}

void TfrmCadDevolucaoCompra::lerCabecalho() {
    const QDate data = QDate::fromString(edtData->text(), kData);
    if (data.isValid())
        m_dev.data = data;
    m_dev.observacao = edtObservacao->text().toUpper();
}

void TfrmCadDevolucaoCompra::btnImportaClick() {
    btnImporta->setEnabled(false);
    const auto fim = qScopeGuard([this] { btnImporta->setEnabled(!m_visualizar); });
    lerCabecalho();
    const QString recusa = m_servico.importar(m_dev, edtCompra->text());
    if (!recusa.isEmpty()) {
        Mensagens::informacao(recusa);
        return;
    }
    if (const auto lida = m_servico.ler(m_dev.codigo))
        m_dev = *lida;
    mostrar();
    grid->setFocus();
    grid->setCurrentCell(0, 3);
}

void TfrmCadDevolucaoCompra::quantidadeAlterada(int r) {
    if (m_mostrando || r < 0 || r >= m_itens.size())
        return;
    const auto q = Quantidade::parse(grid->item(r, 3)->text().trimmed());
    const QString recusa = q ? m_servico.alterarQuantidade(m_dev, m_itens[r].codigo, q->rounded(3))
                             : QStringLiteral("Quantidade inválida!");
    if (!recusa.isEmpty())
        Mensagens::erro(recusa);
    mostrar();
}

void TfrmCadDevolucaoCompra::excluirLinha() {
    const int r = grid->currentRow();
    if (m_visualizar || r < 0 || r >= m_itens.size())
        return;
    m_servico.excluirItem(m_dev, m_itens[r].codigo);
    mostrar();
}

void TfrmCadDevolucaoCompra::btnGravarClick() {
    if (m_itens.isEmpty()) {
        Mensagens::informacao(QStringLiteral("Informe os itens da devolução!"));
        return;
    }
    lerCabecalho();
    m_servico.gravar(m_dev);
    Mensagens::informacao(QStringLiteral("Devolução salva com sucesso!"));
}

void TfrmCadDevolucaoCompra::btnFinalizarClick() {
    edtObservacao->setFocus();
    if (m_itens.isEmpty()) {
        Mensagens::informacao(QStringLiteral("Informe os itens da devolução!"));
        return;
    }
    if (!Mensagens::confirmacao(QStringLiteral("Tem certeza que finalizar a devolução?")))
        return;
    btnFinalizar->setEnabled(false);
    const auto fim = qScopeGuard([this] { btnFinalizar->setEnabled(!m_visualizar); });
    lerCabecalho();
    try {
        m_servico.finalizar(m_dev);
    } catch (const std::exception& e) {
        Mensagens::erro(QStringLiteral("Não foi possível finalizar a devolução."), e);
        return;
    }
    fecharSemPerguntar();
}
