/*
 * Builds one of four product rankings, picked by the number given to the constructor and fixed for
 * the life of the window. That number chooses the window title, whether the ordering choice is
 * visible, the columns and layout, and the printed title. btnImpClick calls montar, which checks
 * the quantity and the optional period, asks m_relatorios for the ranking and returns the filled
 * report, and then passes it to mostrar. A refused filter comes back as nullopt after its message.
 */
#include "uParProduto.h"

#include "Erro.h"
#include "Mensagens.h"
#include "ParametrosRelatorio.h"
#include "Relatorios.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace ortaga;
using ortaga::pos::TipoRanking;

// The number is clamped to 1 to 4 before the cast, so 0 becomes 1 and 9 becomes 4. Both title
// tables are indexed with m_tipo minus 1, and the clamp is what keeps that index within 0 to 3.
TfrmParProduto::TfrmParProduto(ortaga::Contexto& contexto, int tipo, QWidget* parent)
    : TfrmDefault(contexto, parent), m_relatorios(contexto.conexao()),
      m_tipo(static_cast<TipoRanking>(std::clamp(tipo, 1, 4))) {
    static const char* const titulos[] = {"Produtos - Mais Vendidos", "Produtos - Menos Vendidos",
                                          "Produtos - Mais Lucrativo", "Produtos - Menos Lucrativos"};
    setObjectName(QStringLiteral("frmParProduto"));
    setWindowTitle(QString::fromUtf8(titulos[int(m_tipo) - 1]));
    const QDate hoje = QDate::currentDate();
    edtNumero = new QLineEdit(QStringLiteral("1"), this);
    edtNumero->setObjectName(QStringLiteral("edtNumero"));
    // Lets through at most six digits, but also an empty text and 0, so montar must still check
    // the number.
    edtNumero->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), edtNumero));
    edtNumero->setMaximumWidth(90);
    chkPeriodo = new QCheckBox(QStringLiteral("Informar Periodo"), this);
    chkPeriodo->setObjectName(QStringLiteral("chkPeriodo"));
    MaskInicio = telas::campoData(this, "MaskInicio", QDate(hoje.year(), hoje.month(), 1));
    MaskFim = telas::campoData(this, "MaskFim", hoje);
    telas::fimDoMes(MaskInicio, MaskFim);
    RadioGroup1 = new QGroupBox(QStringLiteral("Ordenado Por"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    rbQuantidade = new QRadioButton(QStringLiteral("Quantidade"), RadioGroup1);
    rbValor = new QRadioButton(QStringLiteral("Valor"), RadioGroup1);
    // Quantity is the default. Both buttons share the group box as parent, which makes them
    // exclude each other.
    rbQuantidade->setChecked(true);
    auto* rg = new QHBoxLayout(RadioGroup1);
    rg->addWidget(rbQuantidade);
    rg->addWidget(rbValor);
    // The ordering choice is offered just for the two sales rankings. In the profit rankings it is
    // hidden and stays on quantity, so porValor goes out as false unless code changes the buttons.
    RadioGroup1->setVisible(m_tipo == TipoRanking::MaisVendidos || m_tipo == TipoRanking::MenosVendidos);
    btnImp = new QPushButton(QStringLiteral("F4 | Imprimir"), this);
    btnImp->setObjectName(QStringLiteral("btnImp"));
    bbSair = new QPushButton(QStringLiteral("Esc | Sair"), this);
    bbSair->setObjectName(QStringLiteral("bbSair"));
    for (QPushButton* b : {btnImp, bbSair})
        b->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Quantidade"), edtNumero);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(chkPeriodo);
    periodo->addWidget(MaskInicio);
    periodo->addWidget(new QLabel(QStringLiteral("Até"), this));
    periodo->addWidget(MaskFim);
    periodo->addStretch();
    form->addRow(periodo);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnImp);
    botoes->addWidget(bbSair);
    auto* l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addWidget(RadioGroup1);
    l->addStretch();
    l->addLayout(botoes);
    // Replaceable from outside, as the member is public. It has to hold something callable before
    // the first print.
    mostrar = [this](const report::Report& r) { forms::mostrarRelatorio(r, this); };
    connect(btnImp, &QPushButton::clicked, this, [this] { btnImpClick(); });
    connect(bbSair, &QPushButton::clicked, this, [this] { fecharSemPerguntar(); });
    teclaBotao(Qt::Key_F4, btnImp);
}

std::optional<report::Report> TfrmParProduto::montar() {
    pos::FiltroRanking f;
    f.tipo = m_tipo;
    bool ok = false;
    f.quantidade = edtNumero->text().toInt(&ok);
    // An empty text fails the conversion, and 0 converts but is below 1; both end here with the
    // focus back on the field.
    if (!ok || f.quantidade < 1) {
        Mensagens::erro(QStringLiteral("Informe a quantidade de produtos do relatório."));
        edtNumero->setFocus();
        return std::nullopt;
    }
    // The filter's dates are optionals. They stay empty when the box is unchecked, which asks for
    // the ranking without a period.
    if (chkPeriodo->isChecked()) {
        f.inicio = telas::lerData(MaskInicio);
        if (!f.inicio)
            return std::nullopt;
        f.fim = telas::lerData(MaskFim);
        if (!f.fim)
            return std::nullopt;
    }
    f.porValor = rbValor->isChecked();
    // An empty ranking is not refused: the loops below add no rows and the report is still
    // returned.
    const QList<pos::LinhaRanking> linhas = m_relatorios.ranking(f);
    const bool lucro = m_tipo == TipoRanking::MaisLucrativos || m_tipo == TipoRanking::MenosLucrativos;
    report::Report r;
    QList<QVariantList> dados;
    // The profit rankings need cost, sales and profit, the sales rankings a single total. Layout,
    // dataset name and columns change together, and the values in a row follow the order of the
    // column names.
    if (lucro) {
        for (const pos::LinhaRanking& x : linhas)
            dados.append({x.produto, x.descricao, telas::valor(x.qtd), telas::valor(x.custo),
                          telas::valor(x.vendas), telas::valor(x.lucro)});
        r.load(QStringLiteral("RelVendasLucro.fr3"));
        r.setDataset(QStringLiteral("frxDBLucro"),
                     telas::dataset({"ID_PRODUTO", "DESCRICAO", "QTD", "CUSTO", "VENDAS", "LUCRO"}, dados));
    } else {
        for (const pos::LinhaRanking& x : linhas)
            dados.append({x.produto, x.descricao, telas::valor(x.qtd), telas::valor(x.total)});
        r.load(QStringLiteral("RelProdutoVenda.fr3"));
        r.setDataset(QStringLiteral("frxDBVendas"),
                     telas::dataset({"ID_PRODUTO", "DESCRICAO", "QTD", "TOTAL"}, dados));
    }
    // The leading space separates the title from the number put before it: 10 gives "10 PRODUTOS
    // MAIS VENDIDOS". These texts are read as Latin-1, so they must stay free of accents, unlike
    // the window titles, which are decoded as UTF-8.
    static const char* const titulos[] = {" PRODUTOS MAIS VENDIDOS", " PRODUTOS MENOS VENDIDOS",
                                          " PRODUTOS MAIS LUCRATIVOS", " PRODUTOS MENOS LUCRATIVOS"};
    r.setDataset(forms::NomeDatasetEmpresa, forms::datasetEmpresa(contexto()));
    r.setVariable(QStringLiteral("TITULO"), edtNumero->text() + QLatin1String(titulos[int(m_tipo) - 1]));
    // The optionals may be dereferenced here because the same checkbox made the code above fill
    // them.
    r.setVariable(QStringLiteral("PARAMETRO"),
                  chkPeriodo->isChecked()
                      ? QStringLiteral("PERÍODO DE ") + f.inicio->toString(telas::kFormatoData) +
                            QStringLiteral(" ATÉ ") + f.fim->toString(telas::kFormatoData)
                      : QStringLiteral("TODOS"));
    return r;
}

void TfrmParProduto::btnImpClick() {
    if (!btnImp->isEnabled())
        return;
    // Keeps a second call out until this run ends, whether it ends with a report, a refusal or a
    // caught error.
    btnImp->setEnabled(false);
    try {
        if (std::optional<report::Report> r = montar())
            mostrar(*r);
    } catch (const std::exception& e) {
        Mensagens::erro(QStringLiteral("Ocorreu o erro abaixo ao executar o processo escolhido."), e);
    }
    btnImp->setEnabled(true);
}
