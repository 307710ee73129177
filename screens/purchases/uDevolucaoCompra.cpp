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
#include <QTableWidget>
#include <QVBoxLayout>

#include <Report.h>

using namespace ortaga::compras;
using ortaga::Currency;
using ortaga::Mensagens;

namespace {

const QString kData = QStringLiteral("dd/MM/yyyy");

} // namespace

TfrmDevolucaoCompra::TfrmDevolucaoCompra(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmListaDevolucoes(contexto,
                          {"frmDevolucaoCompra",
                           QStringLiteral("Devolução de Compra"),
                           QStringLiteral("DevoluodeCompra1"),
                           {"Código", "Nº Compra", "Data", "Fornecedor", "Total"},
                           {},
                           3,
                           QStringLiteral("TOTAL | "),
                           QStringLiteral("Devolução finalizada não pode ser alterada!"),
                           false,
                           false,
                           true},
                          parent),
      m_servico(contexto.conexao(), contexto.sessao()) {
    ordenar(0);
}

QList<TfrmListaDevolucoes::Linha> TfrmDevolucaoCompra::buscar(const FiltroDevolucoes& filtro) {
    m_linhas = m_servico.listar(filtro);
    QList<Linha> r;
    for (const DevolucaoCompra& d : m_linhas)
        r << Linha{d.codigo,
                   d.situacao,
                   d.total,
                   {QString::number(d.codigo), QString::number(d.compra), d.data.toString(kData),
                    d.nomeFornecedor, d.total.toBrazilian(2)}};
    return r;
}

void TfrmDevolucaoCompra::abrir(int codigo, bool visualizar) {
    const auto d = codigo ? m_servico.ler(codigo) : std::optional(m_servico.nova(QDate::currentDate()));
    if (!d)
        return;
    TfrmCadDevolucaoCompra tela(contexto(), *d, visualizar, this);
    ortaga::forms::executarModal(tela);
    atualizar();
}

void TfrmDevolucaoCompra::btnImpClick() {
    const int r = linhaAtual();
    if (r < 0)
        return;
    const DevolucaoCompra* d = &m_linhas[r];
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
    btnImporta = botaoDevolucao(this, "btnImporta", QStringLiteral("Importar"));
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
    btnGravar = botaoDevolucao(this, "btnGravar", QStringLiteral("F2 | Salvar"));
    btnFinalizar = botaoDevolucao(this, "btnFinalizar", QStringLiteral("F3 - Finalizar"));
    btnSair = botaoDevolucao(this, "btnSair", QStringLiteral("Esc | Sair"));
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
