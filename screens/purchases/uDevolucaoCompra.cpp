/*
 * Fits the shared return list and return editor to purchase returns, with DevolucoesCompra as the
 * service behind both. The list keeps the records behind its rows, so printing takes the header
 * from memory and asks the service only for the items. The editor works on its own copy, m_dev:
 * the base window draws it through mostrarCabecalho() and textos(), and typed values come back
 * through lerCabecalho() and alterarLinha().
 */
#include "uDevolucaoCompra.h"

#include "Mensagens.h"
#include "Relatorios.h"
#include "TelasComprasInterno.h"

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
      m_servico(contexto.servico<ortaga::compras::DevolucoesCompra>()) {
    // Called in the body because m_servico is bound only after the base constructor, and until
    // then a virtual call would not reach this class's buscar().
    ordenar(0);
}

// Keeps the records in m_linhas in the same order as the rows returned, because btnImpClick() uses
// linhaAtual() directly as an index into m_linhas.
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
    abrirEm<TfrmCadDevolucaoCompra>(m_servico, codigo, visualizar);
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
    // Values go with these names by position, so a column added here needs its value at the same
    // place in addRow(). FK_USUARIO stays null; TOTAL and TTOTAL carry the same amount.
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
    imprimirDevolucao(QStringLiteral("RelDevolucaoCompra.fr3"), cabecalho, itens);
}

// ---------------------------------------------------------------------------------------------------------

TfrmCadDevolucaoCompra::TfrmCadDevolucaoCompra(ortaga::Contexto& contexto, const DevolucaoCompra& devolucao,
                                               bool visualizar, QWidget* parent)
    : EdicaoDevolucaoCompra(contexto,
                            {"frmCadDevolucaoCompra",
                             QStringLiteral("Lançamento de Devolução de Compra"),
                             QStringLiteral("Tem Certeza de que deseja sair da tela?"),
                             "edtCompra",
                             QStringLiteral("Importar"),
                             100,
                             {"Código", "Descrição", "Quantidade", "Qtd.Devolvida", "Preço", "Total"},
                             1,
                             {3},
                             3,
                             QStringLiteral("F2 | Salvar"),
                             QStringLiteral("Esc | Sair")},
                            devolucao, visualizar, parent) {
    resize(900, 560);
    // The same widget under a second name, so the base window disables it for a view and passes
    // its text to importar().
    edtCompra = m_numero;
    edtFornecedor = new QLineEdit(this);
    edtFornecedor->setReadOnly(true);
    auto* f = new QFormLayout;
    auto* compra = new QHBoxLayout;
    compra->addWidget(edtCompra);
    compra->addWidget(btnImporta);
    f->addRow(QStringLiteral("Compra nº"), compra);
    f->addRow(QStringLiteral("Fornecedor"), edtFornecedor);
    f->addRow(QStringLiteral("Data"), edtData);
    f->addRow(QStringLiteral("Observação"), edtObservacao);
    m_layout->insertLayout(0, f);
    setTabOrder(btnImporta, edtFornecedor);
    // Must come last: it calls mostrar(), which writes to edtFornecedor through
    // mostrarCabecalho(). No extra fields are passed, since edtFornecedor is read-only in either
    // mode.
    concluir({});
}

void TfrmCadDevolucaoCompra::mostrarCabecalho() {
    edtCompra->setText(m_dev.compra ? QString::number(m_dev.compra) : QString());
    edtFornecedor->setText(m_dev.nomeFornecedor);
    mostrarDataObservacao();
}

// The order must follow the column titles given to the constructor; index 3, Qtd.Devolvida, is the
// editable one that alterarLinha() reads back.
QStringList TfrmCadDevolucaoCompra::textos(const ItemDevolucaoCompra& i) const {
    return {QString::number(i.produto),   i.descricao,
            i.qtdComprada.toBrazilian(3), i.qtdDevolvida.toBrazilian(3),
            i.preco.toBrazilian(2),       i.total.toBrazilian(2)};
}

// Unreadable text returns a refusal without calling the service. The row also indexes m_itens,
// which holds the items in grid order; linhaAlterada() then redraws the grid whatever the result.
QString TfrmCadDevolucaoCompra::alterarLinha(int r) {
    const auto q = Quantidade::parse(grid->item(r, 3)->text().trimmed());
    return q ? m_servico.alterarQuantidade(m_dev, m_itens[r].codigo, q->rounded(3))
             : QStringLiteral("Quantidade inválida!");
}

void TfrmCadDevolucaoCompra::btnFinalizarClick() {
    // Taking the focus off the grid commits a cell still being edited, so its quantity reaches
    // alterarLinha() before the checks and finalizar().
    edtObservacao->setFocus();
    if (semItens()) {
        Mensagens::informacao(QStringLiteral("Informe os itens da devolução!"));
        return;
    }
    if (!Mensagens::confirmacao(QStringLiteral("Tem certeza que finalizar a devolução?")))
        return;
    btnFinalizar->setEnabled(false);
    // Runs on each way out below, so the button works again after a failed attempt, while a view
    // keeps it disabled.
    const auto fim = qScopeGuard([this] { btnFinalizar->setEnabled(!m_visualizar); });
    // Brings the typed date and observation into m_dev, the object finalizar() receives; an
    // invalid date leaves the earlier one in place.
    lerCabecalho();
    try {
        m_servico.finalizar(m_dev);
    } catch (const std::exception& e) {
        Mensagens::erro(QStringLiteral("Não foi possível finalizar a devolução."), e);
        return;
    }
    fecharSemPerguntar();
}
