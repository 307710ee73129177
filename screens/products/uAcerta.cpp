#include "uAcerta.h"

#include "Erro.h"
#include "GravaLog.h"
#include "Mensagens.h"
#include "PainelLista.h"
#include "Relatorios.h"
#include "TelasProdutosInterno.h"
#include "uListaEdicao.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Mensagens;
using namespace ortaga::catalogo;

namespace {

void mostrarErro(const std::exception& e) {
    if (const auto* c = dynamic_cast<const ortaga::ErroCampo*>(&e)) {
        mostrarMensagem(c->tipo(), c->mensagem());
        return;
    }
    const auto* erro = dynamic_cast<const ortaga::Erro*>(&e);
    Mensagens::erro(erro ? erro->mensagem() : QString::fromUtf8(e.what()));
}

} // namespace

TfrmAcerta::TfrmAcerta(ortaga::Contexto& contexto, QWidget* parent, const ortaga::forms::Abertura& abertura)
    : TfrmDefault(contexto, parent), m_acertos(contexto.servico<AcertosEstoque>()) {
    setObjectName(QStringLiteral("frmAcerta"));
    setWindowTitle(QStringLiteral("Ajusta Estoque"));
    resize(900, 560);
    PageControl1 = new QTabWidget(this);
    PageControl1->tabBar()->hide();
    tsLista = new QWidget(PageControl1);
    tsCadastro = new QWidget(PageControl1);
    PageControl1->addTab(tsLista, QString());
    PageControl1->addTab(tsCadastro, QString());
    auto* v = new QVBoxLayout(this);
    v->addWidget(PageControl1);

    // List page.
    auto* periodo = new QGroupBox(QStringLiteral("Período"), tsLista);
    edtDataInicial = caixa(periodo, "edtDataInicial");
    edtDataFinal = caixa(periodo, "edtDataFinal");
    for (QLineEdit* e : {edtDataInicial, edtDataFinal})
        e->setInputMask(QStringLiteral("99/99/9999"));
    btnFiltrar = botao(periodo, "btnFiltrar", QStringLiteral("Filtrar Período"));
    auto* hp = new QHBoxLayout(periodo);
    hp->addWidget(edtDataInicial);
    hp->addWidget(new QLabel(QStringLiteral("até"), periodo));
    hp->addWidget(edtDataFinal);
    hp->addWidget(btnFiltrar);
    grpLocalizar = new QGroupBox(tsLista);
    edtLoc = caixa(grpLocalizar, "edtLoc");
    (new QHBoxLayout(grpLocalizar))->addWidget(edtLoc);
    DBGrid1 = new QTableWidget(0, 5, tsLista);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    pintarGrade(DBGrid1, corBGR(15854823), corBGR(16447733), corBGR(8421504), corBGR(16777215), false);
    btnNovo = botao(tsLista, "btnNovo", QStringLiteral("F2 | Novo"));
    btnImprimir = botao(tsLista, "btnImprimir", QStringLiteral("F4 | Imprimir"));
    btnAtualizar = botao(tsLista, "btnAtualizar", QStringLiteral("F5 | Atualizar"));
    auto* vl = new QVBoxLayout(tsLista);
    auto* topo = new QHBoxLayout;
    topo->addWidget(periodo);
    topo->addWidget(grpLocalizar, 1);
    vl->addLayout(topo);
    vl->addWidget(DBGrid1, 1);
    auto* hb = new QHBoxLayout;
    for (QPushButton* b : {btnNovo, btnImprimir, btnAtualizar})
        hb->addWidget(b);
    hb->addStretch(1);
    vl->addLayout(hb);

    // Entry page.
    edtProduto = caixa(tsCadastro, "edtProduto");
    edtProduto->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), edtProduto));
    cbProduto = new QComboBox(tsCadastro);
    cbProduto->setObjectName(QStringLiteral("cbProduto"));
    edtCodBarra = caixa(tsCadastro, "edtCodBarra");
    edtReferencia = caixa(tsCadastro, "edtReferencia");
    edtEstoque = caixa(tsCadastro, "edtEstoque");
    edtEstoque->setReadOnly(true);
    cbTipo = new QComboBox(tsCadastro);
    cbTipo->setObjectName(QStringLiteral("cbTipo"));
    cbTipo->addItem(QStringLiteral("ENTRADA"), QStringLiteral("E"));
    cbTipo->addItem(QStringLiteral("SAÍDA"), QStringLiteral("S"));
    edtQuantidade = caixa(tsCadastro, "edtQuantidade");
    pnlGrade = new QWidget(tsCadastro);
    pnlGrade->setObjectName(QStringLiteral("pnlGrade"));
    grdGrade = new QTableWidget(0, 2, pnlGrade);
    grdGrade->setObjectName(QStringLiteral("grdGrade"));
    grdGrade->setHorizontalHeaderLabels({QStringLiteral("Descrição"), QStringLiteral("Qtd")});
    grdGrade->verticalHeader()->hide();
    lblTotalGrade = new QLabel(pnlGrade);
    lblTotalGrade->setObjectName(QStringLiteral("lblTotalGrade"));
    auto* vg = new QVBoxLayout(pnlGrade);
    vg->addWidget(grdGrade);
    vg->addWidget(lblTotalGrade, 0, Qt::AlignRight);
    btnSalvar = botao(tsCadastro, "btnSalvar", QStringLiteral("F5 | Salvar"));
    btnCancelar = botao(tsCadastro, "btnCancelar", QStringLiteral("Esc | Cancelar"));
    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Código"), edtProduto);
    campos->addRow(QStringLiteral("Produto"), cbProduto);
    campos->addRow(QStringLiteral("Cód. Barras"), edtCodBarra);
    campos->addRow(QStringLiteral("Referência"), edtReferencia);
    campos->addRow(QStringLiteral("Estoque Atual"), edtEstoque);
    campos->addRow(QStringLiteral("Tipo"), cbTipo);
    campos->addRow(QStringLiteral("Quantidade"), edtQuantidade);
    auto* vc = new QVBoxLayout(tsCadastro);
    vc->addLayout(campos);
    vc->addWidget(pnlGrade, 1);
    auto* hc = new QHBoxLayout;
    hc->addStretch(1);
    hc->addWidget(btnSalvar);
    hc->addWidget(btnCancelar);
    vc->addLayout(hc);

    ligarComandos();

    const QDate hoje = QDate::currentDate();
    edtDataInicial->setText(QDate(hoje.year(), hoje.month(), 1).toString(FormatoData));
    edtDataFinal->setText(hoje.toString(FormatoData));
    escolherColuna(0);
    Habilitacoes(abertura.comando);
    btnNovo->setVisible(direitos.incluir);
    tsCadastro->setEnabled(false);
}

TfrmAcerta::~TfrmAcerta() = default;

// Commands, keys and the product and grid fields' signals.
void TfrmAcerta::ligarComandos() {
    connect(btnNovo, &QPushButton::clicked, this, [this] { btnNovoClick(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnAtualizar, &QPushButton::clicked, this, [this] { btnAtualizarClick(); });
    connect(btnFiltrar, &QPushButton::clicked, this, [this] { btnFiltrarClick(); });
    connect(btnSalvar, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        if (c < 4) // the direction column sorts nothing
            escolherColuna(c);
    });
    connect(edtLoc, &QLineEdit::textChanged, this, [this] { carregarLista(); });
    teclaBotao(Qt::Key_F2, btnNovo, tsLista);
    teclaBotao(Qt::Key_F4, btnImprimir, tsLista);
    teclaBotao(Qt::Key_F5, btnAtualizar, tsLista);
    tecla(
        Qt::Key_F6, [this] { edtLoc->setFocus(); }, tsLista);
    teclaBotao(Qt::Key_F5, btnSalvar, tsCadastro);
    tecla(
        Qt::Key_Escape, [this] { btnCancelarClick(); }, tsCadastro);
    teclaEm(Qt::Key_Up, edtLoc, [this] { DBGrid1->selectRow(std::max(0, DBGrid1->currentRow() - 1)); });
    teclaEm(Qt::Key_Down, edtLoc,
            [this] { DBGrid1->selectRow(std::min(DBGrid1->rowCount() - 1, DBGrid1->currentRow() + 1)); });
    teclaEm(Qt::Key_Delete, DBGrid1, [this] { excluirAtual(); });
    // The product: by code, description, barcode prefix or exact reference.
    connect(edtProduto, &QLineEdit::textEdited, this,
            [this](const QString& t) { definirProduto(t.toInt(), false); });
    connect(cbProduto, &QComboBox::activated, this,
            [this] { definirProduto(cbProduto->currentData().toInt()); });
    connect(edtCodBarra, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!t.trimmed().isEmpty())
            definirProduto(m_acertos.porCodigoBarras(t));
    });
    connect(edtReferencia, &QLineEdit::textEdited, this,
            [this](const QString& t) { definirProduto(m_acertos.porReferencia(t)); });
    connect(grdGrade, &QTableWidget::cellChanged, this, [this](int linha, int coluna) {
        if (m_preenchendo || linha >= m_grade.size())
            return;
        const QString t = grdGrade->item(linha, coluna)->text();
        if (coluna == 0)
            m_grade[linha].descricao = t.trimmed().left(20);
        else
            m_grade[linha].qtd = Quantidade::parse(t.trimmed()).value_or(m_grade[linha].qtd);
        m_grade[linha].alterada = true;
        Quantidade total;
        for (const LinhaGrade& g : std::as_const(m_grade))
            total += g.qtd;
        lblTotalGrade->setText(total.toBrazilian(3));
    });
}

QString TfrmAcerta::titulo(int coluna) const {
    static const QStringList titulos = {QStringLiteral("Data"), QStringLiteral("Código"),
                                        QStringLiteral("Produto"), QStringLiteral("Estoque Atual")};
    return titulos.value(coluna);
}

void TfrmAcerta::PosOnShow() {
    modo = modo == 2 ? 2 : 1;
    if (modo == 2) {
        setWindowTitle(QStringLiteral("Ajusta Estoque - Fiscal"));
        PageControl1->setCurrentWidget(tsCadastro);
        return;
    }
    PageControl1->setCurrentWidget(tsLista);
    carregarLista();
}

void TfrmAcerta::escolherColuna(int coluna) {
    m_decrescente = coluna == m_coluna ? !m_decrescente : false;
    m_coluna = coluna;
    QStringList titulos;
    for (int i = 0; i < 4; ++i)
        titulos << (i == coluna ? QStringLiteral(">>") : QString()) + titulo(i);
    titulos << QStringLiteral("Tipo");
    DBGrid1->setHorizontalHeaderLabels(titulos);
    grpLocalizar->setTitle(QStringLiteral("F6 | Localizar <<") + titulo(coluna) + QStringLiteral(">>"));
    // What the locate field accepts for the column: digits, digits and a comma, or anything.
    static const char* padroes[] = {"\\d*", "\\d*", ".*", "[\\d,]*"};
    edtLoc->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(padroes[coluna])), edtLoc));
    if (coluna == 0) {
        edtDataInicial->setFocus();
    } else {
        const QSignalBlocker bloqueio(edtLoc);
        edtLoc->clear();
        edtLoc->setFocus();
    }
    carregarLista();
}

bool TfrmAcerta::periodo(QDate& inicio, QDate& fim) {
    inicio = QDate::fromString(edtDataInicial->text(), FormatoData);
    fim = QDate::fromString(edtDataFinal->text(), FormatoData);
    return inicio.isValid() && fim.isValid();
}

void TfrmAcerta::carregarLista(const QVariant& manter) {
    QDate inicio, fim;
    if (!periodo(inicio, fim))
        return;
    const ModoAcerto m = modo == 2 ? ModoAcerto::Fiscal : ModoAcerto::Real;
    try {
        m_linhas = m_acertos.listar(m, inicio, fim, m_coluna, edtLoc->text(), m_decrescente);
    } catch (const std::exception& e) {
        mostrarErro(e);
        return;
    }
    DBGrid1->setRowCount(static_cast<int>(m_linhas.size()));
    int linhaManter = m_linhas.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_linhas.size(); ++i) {
        const LinhaAcerto& l = m_linhas[i];
        const QStringList valores = {l.data.toString(FormatoData), QString::number(l.produto), l.descricao,
                                     (m == ModoAcerto::Fiscal ? l.fiscal : l.real).toBrazilian(3),
                                     // The quantity is always positive: its direction shows beside it.
                                     l.es == QLatin1String("S") ? QStringLiteral("SAÍDA")
                                                                : QStringLiteral("ENTRADA")};
        for (int j = 0; j < valores.size(); ++j)
            DBGrid1->setItem(i, j, new QTableWidgetItem(valores[j]));
        if (manter.isValid() && l.codigo == manter.toInt())
            linhaManter = i;
    }
    if (linhaManter >= 0)
        DBGrid1->selectRow(linhaManter);
}

void TfrmAcerta::btnFiltrarClick() {
    const QDate inicio = QDate::fromString(edtDataInicial->text(), FormatoData);
    const QDate fim = QDate::fromString(edtDataFinal->text(), FormatoData);
    if (!inicio.isValid() || !fim.isValid()) {
        Mensagens::erro(QStringLiteral("Intervalo de datas inválido."));
        edtDataInicial->setFocus();
        return;
    }
    if (fim < inicio) {
        Mensagens::erro(QStringLiteral("Data final não pode ser menor que a inicial"));
        edtDataFinal->setFocus();
        return;
    }
    if (fim > QDate::currentDate()) {
        Mensagens::erro(QStringLiteral("Data final não pode ser maior que a data atual"));
        edtDataFinal->setFocus();
        return;
    }
    carregarLista();
}

void TfrmAcerta::btnAtualizarClick() {
    const int linha = DBGrid1->currentRow();
    carregarLista(linha >= 0 && linha < m_linhas.size() ? QVariant(m_linhas[linha].codigo) : QVariant());
}

void TfrmAcerta::btnNovoClick() {
    if (!direitos.incluir)
        return;
    m_novo = true;
    PageControl1->setCurrentWidget(tsCadastro);
    tsCadastro->setEnabled(true);
    {
        const QSignalBlocker bloqueio(cbProduto);
        cbProduto->clear();
        for (const ProdutoAcerto& p : m_acertos.produtos())
            cbProduto->addItem(p.descricao, p.codigo);
    }
    for (QLineEdit* e : {edtProduto, edtCodBarra, edtReferencia, edtQuantidade})
        e->clear();
    cbTipo->setCurrentIndex(-1);
    definirProduto(0);
    edtProduto->setFocus();
}

void TfrmAcerta::definirProduto(int codigo, bool escreverCodigo) {
    const auto p = codigo > 0 ? m_acertos.produto(codigo) : std::nullopt;
    // While the code is typed its field keeps what was typed.
    if (escreverCodigo && edtProduto->text() != (p ? QString::number(codigo) : QString()))
        edtProduto->setText(p ? QString::number(codigo) : QString());
    {
        const QSignalBlocker bloqueio(cbProduto);
        cbProduto->setCurrentIndex(p ? cbProduto->findData(codigo) : -1);
    }
    // The chosen product's barcode and reference show, but in the field being typed.
    for (const auto& [campo, valor] : {std::pair{edtCodBarra, p ? p->codigoBarras : QString()},
                                       std::pair{edtReferencia, p ? p->referencia : QString()}})
        if (!campo->hasFocus() && campo->text() != valor)
            campo->setText(valor);
    edtEstoque->setText(!p ? QString() : (modo == 2 ? p->fiscal : p->real).toBrazilian(3));
    m_grade = p && p->grade && modo == 1 ? m_acertos.grade(codigo) : QList<LinhaGrade>();
    pnlGrade->setVisible(p && p->grade && modo == 1);
    mostrarGrade();
}

void TfrmAcerta::mostrarGrade() {
    m_preenchendo = true;
    grdGrade->setRowCount(static_cast<int>(m_grade.size()));
    Quantidade total;
    for (int i = 0; i < m_grade.size(); ++i) {
        grdGrade->setItem(i, 0, new QTableWidgetItem(m_grade[i].descricao));
        grdGrade->setItem(i, 1, new QTableWidgetItem(m_grade[i].qtd.toBrazilian(3)));
        total += m_grade[i].qtd;
    }
    lblTotalGrade->setText(total.toBrazilian(3));
    m_preenchendo = false;
}

void TfrmAcerta::btnSalvarClick() {
    if (!m_novo)
        return;
    btnSalvar->setFocus(); // a variant cell still being typed is kept first
    NovoAcerto a;
    a.produto = edtProduto->text().toInt();
    a.es = cbTipo->currentIndex() >= 0 ? cbTipo->currentData().toString() : QString();
    // A quantity that is no number is refused here: read as 0 it would store an empty entry.
    const std::optional<Quantidade> quantidade = Quantidade::parse(edtQuantidade->text().trimmed());
    if (!quantidade) {
        Mensagens::atencao(QStringLiteral("Quantidade inválida: informe um número maior que zero!"));
        edtQuantidade->setFocus();
        return;
    }
    a.quantidade = *quantidade;
    const bool comGrade = modo == 1 && !pnlGrade->isHidden();
    try {
        const int codigo = m_acertos.gravar(modo == 2 ? ModoAcerto::Fiscal : ModoAcerto::Real, a,
                                            comGrade ? &m_grade : nullptr, QDate::currentDate());
        m_novo = false;
        tsCadastro->setEnabled(false);
        PageControl1->setCurrentWidget(tsLista);
        carregarLista(codigo);
    } catch (const std::exception& e) {
        mostrarErro(e);
        if (const auto* c = dynamic_cast<const ortaga::ErroCampo*>(&e)) {
            if (c->campo() == QLatin1String("FKPRODUTO"))
                edtProduto->setFocus();
            else if (c->campo() == QLatin1String("E_S"))
                cbTipo->setFocus();
            else
                edtQuantidade->setFocus();
        }
    }
}

void TfrmAcerta::btnCancelarClick() {
    if (!Mensagens::confirmacao(QStringLiteral("Tem Certeza de que deseja sair da tela?")))
        return;
    m_novo = false;
    tsCadastro->setEnabled(false);
    PageControl1->setCurrentWidget(tsLista);
    carregarLista();
}

void TfrmAcerta::excluirAtual() {
    const int linha = DBGrid1->currentRow();
    if (linha < 0 || linha >= m_linhas.size())
        return;
    if (!direitos.excluir) {
        Mensagens::atencao(QStringLiteral("Usuário sem permissão para excluir!"));
        return;
    }
    if (!Mensagens::confirmacao(QStringLiteral("Deseja excluir o registro selecionado?")))
        return;
    try {
        m_acertos.excluir(modo == 2 ? ModoAcerto::Fiscal : ModoAcerto::Real, m_linhas[linha].codigo);
    } catch (const std::exception& e) {
        mostrarErro(e);
    }
    carregarLista();
}

void TfrmAcerta::btnImprimirClick() {
    QDate inicio, fim;
    if (!periodo(inicio, fim))
        return;
    btnImprimir->setEnabled(false);
    try {
        const QStringList campos = {
            QStringLiteral("CODIGO"),         QStringLiteral("FKPRODUTO"), QStringLiteral("E_S"),
            QStringLiteral("QTD_F"),          QStringLiteral("QTD_A"),     QStringLiteral("DATA"),
            QStringLiteral("VIRTUAL_PRODUTO")};
        auto dados = std::make_shared<ortaga::report::MemoryDataset>(campos);
        for (const LinhaAcerto& l : std::as_const(m_linhas))
            dados->addRow({l.codigo, l.produto, l.es, l.fiscal.toBrazilian(3), l.real.toBrazilian(3), l.data,
                           l.descricao});
        QString parametro = QStringLiteral("PERÍODO DE ") + inicio.toString(FormatoData) +
                            QStringLiteral(" ATÉ ") + fim.toString(FormatoData);
        if (!edtLoc->text().isEmpty())
            parametro += QStringLiteral(" | FILTRO:") + edtLoc->text();
        ortaga::report::Report r;
        r.load(QStringLiteral("RelAcerta.fr3"));
        r.setDataset(QStringLiteral("frxDBAcerta"), dados);
        r.setDataset(ortaga::forms::NomeDatasetEmpresa, ortaga::forms::datasetEmpresa(contexto()));
        r.setVariable(QStringLiteral("PARAMETRO"), parametro);
        ortaga::forms::mostrarRelatorio(r, this);
    } catch (const std::exception& e) {
        mostrarErro(e);
    }
    btnImprimir->setEnabled(true);
}

TfrmZeraNegativo::TfrmZeraNegativo(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmDefault(contexto, parent) {
    setObjectName(QStringLiteral("frmZeraNegativo"));
    setWindowTitle(QStringLiteral("Zera Estoque Negativo"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    btnExecutar = botao(this, "btnExecutar", QStringLiteral("Executar"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(ProgressBar1);
    v->addWidget(btnExecutar, 0, Qt::AlignRight);
    connect(btnExecutar, &QPushButton::clicked, this, [this] { btnExecutarClick(); });
}

void TfrmZeraNegativo::btnExecutarClick() {
    btnExecutar->setEnabled(false);
    try {
        const int feitos = contexto().servico<AcertosEstoque>().zerarNegativos(
            QDate::currentDate(), [this](int feito, int total) {
                ProgressBar1->setRange(1, total);
                ProgressBar1->setValue(feito);
            });
        if (feitos > 0)
            Mensagens::informacao(QStringLiteral("Atualização concluída com sucesso!"));
    } catch (const std::exception& e) {
        const auto* erro = dynamic_cast<const ortaga::Erro*>(&e);
        const QString mensagem = erro ? erro->mensagem() : QString::fromUtf8(e.what());
        GravaLog(QStringLiteral("Zera Estoque Negativo: ") + mensagem);
        Mensagens::erro(mensagem);
    }
    btnExecutar->setEnabled(true);
}
