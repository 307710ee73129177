/*
 * Collects a period, a company, a seller and a level of detail, and builds the commission report
 * from them. A click on btnImp runs btnImpClick, which calls montar and hands the finished report
 * to the mostrar callback. montar reads the boxes, joins the lines of two sources in one list and
 * fills either the detailed or the summary layout. When it has nothing to print it returns
 * nullopt, and the click handler then ends without showing a report.
 */
#include "uParComissao.h"

#include "Empresas.h"
#include "Mensagens.h"
#include "ParametrosRelatorio.h"
#include "Relatorios.h"
#include "RelatoriosGerenciais.h"
#include "RelatoriosPessoas.h"
#include "RelatoriosVendasFiscais.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace ortaga;

// The period starts as the current month so far: opened on the 17th, the boxes hold the 1st and
// the 17th. The widgets are children of the window, so Qt deletes them with it.
TfrmParComissao::TfrmParComissao(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmDefault(contexto, parent), m_relatorios(contexto.conexao()) {
    setObjectName(QStringLiteral("frmParComissao"));
    setWindowTitle(QStringLiteral("Parâmetros - Comissão"));
    const QDate hoje = QDate::currentDate();
    MaskInicio = telas::campoData(this, "MaskInicio", QDate(hoje.year(), hoje.month(), 1));
    MaskFim = telas::campoData(this, "MaskFim", hoje);
    cbEmpresa = telas::lista(this, "cbEmpresa");
    Lista empresas = Empresas(contexto.conexao()).lista();
    // Companies are put in order of their text; stable_sort leaves two with the same text in the
    // order they were read.
    std::stable_sort(empresas.begin(), empresas.end(),
                     [](const ItemLista& a, const ItemLista& b) { return a.texto < b.texto; });
    telas::encher(cbEmpresa, QStringLiteral("<todas as empresas>"), empresas);
    cbVendedor = telas::lista(this, "cbVendedor");
    telas::encher(cbVendedor, QStringLiteral("<todos os vendedores>"),
                  pessoas::RelatoriosPessoas(contexto.conexao()).vendedores());
    cbSituacao = telas::lista(this, "cbSituacao");
    // The order of these two entries is a rule: montar looks only at the index, and 1 means
    // detailed. The texts can change, the positions cannot.
    cbSituacao->addItems({QStringLiteral("Resumido"), QStringLiteral("Detalhado")});
    btnImp = new QPushButton(QStringLiteral("F4 | Imprimir"), this);
    btnImp->setObjectName(QStringLiteral("btnImp"));
    bbSair = new QPushButton(QStringLiteral("Esc | Sair"), this);
    bbSair->setObjectName(QStringLiteral("bbSair"));
    // A dialog's buttons are autoDefault unless told otherwise, and Enter typed in a field would
    // then press one of them.
    for (QPushButton* b : {btnImp, bbSair})
        b->setAutoDefault(false);
    auto* form = new QFormLayout;
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(MaskInicio);
    periodo->addWidget(new QLabel(QStringLiteral("Até"), this));
    periodo->addWidget(MaskFim);
    periodo->addStretch();
    form->addRow(QStringLiteral("Período de"), periodo);
    form->addRow(QStringLiteral("Selecione a Empresa:"), cbEmpresa);
    form->addRow(QStringLiteral("Selecione Vendedor"), cbVendedor);
    form->addRow(QStringLiteral("Tipo Relatório"), cbSituacao);
    auto* nota = new QLabel(QStringLiteral("* Atenção: Só é gerada  comissão de vendas finalizadas."), this);
    nota->setStyleSheet(QStringLiteral("color: red"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnImp);
    botoes->addWidget(bbSair);
    auto* l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addWidget(nota);
    l->addStretch();
    l->addLayout(botoes);
    // Set before any click can arrive, because calling an empty std::function throws. The member
    // is public, so a caller may put another receiver for the report in its place.
    mostrar = [this](const report::Report& r) { forms::mostrarRelatorio(r, this); };
    connect(btnImp, &QPushButton::clicked, this, [this] { btnImpClick(); });
    connect(bbSair, &QPushButton::clicked, this, [this] { fecharSemPerguntar(); });
    teclaBotao(Qt::Key_F4, btnImp);
}

std::optional<report::Report> TfrmParComissao::montar() {
    pos::FiltroComissao f;
    // The dates are read one at a time and the first refused one ends the method, so the end date
    // is not looked at while the start is wrong.
    const std::optional<QDate> inicio = telas::lerData(MaskInicio);
    if (!inicio)
        return std::nullopt;
    const std::optional<QDate> fim = telas::lerData(MaskFim);
    if (!fim)
        return std::nullopt;
    f.inicio = *inicio;
    f.fim = *fim;
    f.empresa = telas::codigo(cbEmpresa);
    f.vendedor = telas::codigo(cbVendedor);
    // Both sources take the same filter and give the same line type, so the rest of the method
    // treats them as one list. The "not found" message appears only when both are empty.
    QList<pos::LinhaComissao> linhas = m_relatorios.comissaoVendas(f);
    linhas += nfe::comissaoNFe(contexto().conexao(), f);
    if (linhas.isEmpty()) {
        Mensagens::informacao(QStringLiteral("Registros não encontrado."));
        return std::nullopt;
    }
    report::Report r;
    QList<QVariantList> dados;
    // Any index other than 1, even -1 for no selection, gives the summary.
    if (cbSituacao->currentIndex() == 1) {
        // Sorts the list in place, and must come before the loop because the dataset keeps the
        // order in which the rows are appended.
        pos::ordenarComissao(linhas);
        for (const pos::LinhaComissao& x : linhas)
            dados.append({x.tipo, x.nome, x.numero, x.data, x.produto, x.descricao, telas::valor(x.qtd),
                          telas::valor(x.preco), telas::valor(x.base), telas::valor(x.percentual),
                          telas::valor(x.valor)});
        r.load(QStringLiteral("RelComissaoDetalhado.fr3"));
        r.setDataset(QStringLiteral("frxDBDetalhado"),
                     telas::dataset({"TIPO", "NOME", "NUMERO", "DATA_EMISSAO", "CODIGO", "DESCRICAO", "QTD",
                                     "PRECO", "TOTAL", "PERC_COMISSAO", "VALOR_COMISSAO"},
                                    dados));
    } else {
        // The lines are condensed first, and each result gives one row. CODIGO is the seller here,
        // while in the detailed dataset it is the product.
        for (const pos::ResumoComissao& x : pos::resumirComissao(linhas))
            dados.append({x.vendedor, x.nome, telas::valor(x.comissao)});
        r.load(QStringLiteral("RelComissaoResumido.fr3"));
        r.setDataset(QStringLiteral("frxDBResumido"), telas::dataset({"CODIGO", "NOME", "COMISSAO"}, dados));
    }
    r.setDataset(forms::NomeDatasetEmpresa, forms::datasetEmpresa(contexto()));
    r.setVariable(QStringLiteral("PARAMETRO"),
                  QStringLiteral("PERÍODO DE ") + MaskInicio->text() + QStringLiteral(" ATÉ ") +
                      MaskFim->text() + QStringLiteral(" | EMPRESA: ") + cbEmpresa->currentText() +
                      QStringLiteral(" | VENDEDORES:") + cbVendedor->currentText());
    return r;
}

void TfrmParComissao::btnImpClick() {
    if (!btnImp->isEnabled())
        return;
    // The disabled button is the guard against a second run: a call that arrives while a report is
    // being built or shown stops at the test above.
    btnImp->setEnabled(false);
    try {
        if (std::optional<report::Report> r = montar())
            mostrar(*r);
    } catch (const std::exception& e) {
        Mensagens::erro(QStringLiteral("Ocorreu o erro abaixo ao executar o processo escolhido."), e);
    }
    // Reached after a shown report, a nullopt and a caught exception alike, so the user can try
    // again.
    btnImp->setEnabled(true);
}
