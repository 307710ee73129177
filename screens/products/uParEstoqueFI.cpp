/*
 * Builds the parameter window of the fiscal stock report and prints it in one of two layouts. The
 * constructor fills the three product boxes through one EscolhaProdutos, which later tells the
 * print step which product was picked. btnImprimirClick looks at the type box first: the summary
 * passes the balance option on as a filter, the detailed listing has no such filter. In both cases
 * the rows are copied into a MemoryDataset, bound under the name that belongs to the layout,
 * joined by the company's own dataset and shown over this window.
 */
#include "uParEstoqueFI.h"

#include "EscolhaProdutos.h"
#include "EstoqueFiscal.h"
#include "Mensagens.h"
#include "Relatorios.h"
#include "Report.h"
#include "ServicoCatalogo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using ortaga::Mensagens;
using ortaga::report::MemoryDataset;
using ortaga::report::Report;
using ortaga::taxfiles::SaldoFiscalFiltro;

TfrmParEstoqueFI::TfrmParEstoqueFI(ortaga::Contexto& contexto, QWidget* parent,
                                   const ortaga::forms::Abertura& abertura)
    : TfrmDefault(contexto, parent) {
    setObjectName(QStringLiteral("frmParEstoqueFI"));
    setWindowTitle(QStringLiteral("Parâmetros - Estoque Fiscal"));
    Habilitacoes(abertura.comando);

    auto* raiz = new QVBoxLayout(this);
    auto* grade = new QGridLayout;
    cbCodigo = new QComboBox(this);
    cbCodigo->setObjectName(QStringLiteral("cbCodigo"));
    cbDescricao = new QComboBox(this);
    cbDescricao->setObjectName(QStringLiteral("cbDescricao"));
    cbReferencia = new QComboBox(this);
    cbReferencia->setObjectName(QStringLiteral("cbReferencia"));
    // Editable so that the user can type, but with NoInsert: by default Enter would add the typed
    // text to the list as a new entry, one that matches no product.
    for (QComboBox* c : {cbCodigo, cbDescricao, cbReferencia}) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
    }
    cbDescricao->setMinimumWidth(360);
    grade->addWidget(new QLabel(QStringLiteral("Código")), 0, 0);
    grade->addWidget(new QLabel(QStringLiteral("Produto")), 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Referência")), 0, 2);
    grade->addWidget(cbCodigo, 1, 0);
    grade->addWidget(cbDescricao, 1, 1);
    grade->addWidget(cbReferencia, 1, 2);
    cbTipo = new QComboBox(this);
    cbTipo->setObjectName(QStringLiteral("cbTipo"));
    // The position matters, not the text: index 0 is the summary for the print step and for the
    // rule that enables cbOpcao.
    cbTipo->addItems({QStringLiteral("Resumido"), QStringLiteral("Detalhado")});
    cbOpcao = new QComboBox(this);
    cbOpcao->setObjectName(QStringLiteral("cbOpcao"));
    // The order is a contract with SaldoFiscalFiltro, because printing casts the index straight to
    // that type. Inserting or sorting entries here without changing the enumeration would print
    // under the wrong filter.
    cbOpcao->addItems({QStringLiteral("Todos"), QStringLiteral("Negativo"), QStringLiteral("Zerado"),
                       QStringLiteral("Positivo")});
    grade->addWidget(new QLabel(QStringLiteral("Tipo")), 2, 0);
    grade->addWidget(new QLabel(QStringLiteral("Opção")), 2, 1);
    grade->addWidget(cbTipo, 3, 0);
    grade->addWidget(cbOpcao, 3, 1);
    raiz->addLayout(grade);
    auto* botoes = new QHBoxLayout;
    btnImprimir = new QPushButton(QStringLiteral("F4 | Imprimir"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnSair = new QPushButton(QStringLiteral("Esc | Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    // Push buttons in a QDialog are auto-default, so Enter typed in one of the boxes could
    // otherwise press one of these.
    for (QPushButton* b : {btnImprimir, btnSair}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    raiz->addLayout(botoes);

    escolha = new EscolhaProdutos(cbCodigo, cbDescricao, cbReferencia,
                                  QStringLiteral("  <todos os produtos>"), QStringLiteral("  <Todos>"), this);
    escolha->carregar(contexto.servico<ortaga::catalogo::ServicoCatalogo>().produtosDaEmpresa());
    // The signal comes only on a change, but the start state already agrees: filling an empty
    // combo box selects index 0 and cbOpcao is enabled by default. While disabled it keeps its
    // choice, so going back to the summary brings the same filter back.
    connect(cbTipo, &QComboBox::currentIndexChanged, this, [this](int i) { cbOpcao->setEnabled(i == 0); });
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmParEstoqueFI::btnImprimirClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmParEstoqueFI::fecharSemPerguntar);
    teclaBotao(Qt::Key_F4, btnImprimir);
}

// Returns true once the report has been shown and false after an error message; the clicked signal
// ignores the result, so it serves direct callers.
bool TfrmParEstoqueFI::btnImprimirClick() {
    ortaga::Conexao& conexao = contexto().conexao();
    const int empresa = sessao().empresa;
    try {
        Report rel;
        if (cbTipo->currentIndex() == 0) {
            // For example "Zerado" is index 2 and becomes the filter with value 2.
            const SaldoFiscalFiltro filtro = static_cast<SaldoFiscalFiltro>(cbOpcao->currentIndex());
            // The names are the fields the layout reads, and addRow fills them by position, so a
            // new field needs a value at the same place in each row. Quantities go in as text with
            // three decimals.
            auto linhas = std::make_shared<MemoryDataset>(
                QStringList{QStringLiteral("FK_PRODUTO"), QStringLiteral("DESCRICAO"), QStringLiteral("QTDE"),
                            QStringLiteral("QTDS"), QStringLiteral("SALDO")});
            for (const auto& l :
                 ortaga::taxfiles::estoqueFiscalResumido(conexao, empresa, escolha->produto(), filtro))
                linhas->addRow({l.produto, l.descricao, l.entradas.toString(3), l.saidas.toString(3),
                                l.saldo.toString(3)});
            rel.load(QStringLiteral("RelEstoqueFiscalR"));
            rel.setDataset(QStringLiteral("frxDBInventarioR"), linhas);
        } else {
            auto linhas = std::make_shared<MemoryDataset>(
                QStringList{QStringLiteral("TIPO"), QStringLiteral("FK_PRODUTO"), QStringLiteral("DESCRICAO"),
                            QStringLiteral("NUMERO"), QStringLiteral("CHAVE"), QStringLiteral("DTENTRADA"),
                            QStringLiteral("QTDE"), QStringLiteral("QTDS"), QStringLiteral("SALDO")});
            // No balance filter is passed here, which is why cbOpcao is disabled for this type.
            for (const auto& l :
                 ortaga::taxfiles::estoqueFiscalDetalhado(conexao, empresa, escolha->produto()))
                linhas->addRow({l.tipo, l.produto, l.descricao, l.numero, l.chave, l.data,
                                l.entradas.toString(3), l.saidas.toString(3), l.saldo.toString(3)});
            rel.load(QStringLiteral("RelEstoqueFiscalD"));
            rel.setDataset(QStringLiteral("frxDBInventarioD"), linhas);
        }
        // Bound after the branch because both layouts need it; it must be there before the report
        // is shown.
        rel.setDataset(ortaga::forms::NomeDatasetEmpresa, ortaga::forms::datasetEmpresa(conexao, empresa));
        ortaga::forms::mostrarRelatorio(rel, this);
    } catch (const std::exception& e) {
        Mensagens::erro(QStringLiteral("Não foi possível gerar o relatório."), e);
        return false;
    }
    return true;
}
