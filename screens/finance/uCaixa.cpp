/*
 * Shows the cash book of a period and account, and starts the printing, adding, changing and
 * deleting of its rows. One CadastroCaixa holds the filter, the rows read and their totals; the
 * period boxes and cbConta write into it, and lista->localiza() then has to run for the grid to
 * follow. When the panel reports that its data changed, mostrarTotais copies the totals into the
 * labels. Changing and deleting first ask LivroCaixa for a refusal, then a supervisor, and the
 * list is located again afterwards. Printing works from the rows and totals already in m_cadastro.
 */
#include "uCaixa.h"

#include "Mensagens.h"
#include "Relatorios.h"
#include "TelasFinanceiroInterno.h"
#include "uCadCaixa.h"
#include "uSupervisor.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Currency;

using ortaga::Mensagens;
using namespace ortaga::financeiro;

namespace {

const QString kFormatoData = QStringLiteral("dd/MM/yyyy");
// Indexed by column number, so the order must follow ColunaCaixa. The shares add up to 91; on a
// viewport 1000 pixels wide, 26 gives a column of 260.
const int kLarguras[QuantidadeColunasCaixa] = {5, 6, 7, 26, 18, 15, 7, 7}; // per cent of the grid

// A null amount stays blank, which keeps it apart from a stored zero, shown as a formatted number.
QString formatoMoeda(const QVariant& v, const ortaga::Registro&) {
    return v.isNull() ? QString() : v.value<Currency>().toBrazilian(2);
}

QString textoData(const QVariant& v, const ortaga::Registro&) {
    return v.toDate().toString(kFormatoData);
}

// The style sheet is replaced as a whole, so the weight has to be repeated in both colours.
void colorir(QLabel* l, bool negativo) {
    l->setStyleSheet(negativo ? QStringLiteral("color: red; font-weight: bold")
                              : QStringLiteral("color: green; font-weight: bold"));
}

} // namespace

TfrmCaixa::TfrmCaixa(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmDefault(contexto, parent),
      m_cadastro(std::make_unique<CadastroCaixa>(contexto.conexao(), contexto.sessao())) {
    setObjectName(QStringLiteral("frmCaixa"));
    setWindowTitle(QStringLiteral("Livro Caixa"));
    resize(1000, 600);

    auto* filtros = new QGroupBox(QStringLiteral("Período"), this);
    edtDataInicial = new QLineEdit(filtros);
    edtDataInicial->setObjectName(QStringLiteral("edtDataInicial"));
    edtDataFinal = new QLineEdit(filtros);
    edtDataFinal->setObjectName(QStringLiteral("edtDataFinal"));
    for (QLineEdit* e : {edtDataInicial, edtDataFinal}) {
        e->setInputMask(QStringLiteral("99/99/9999"));
        e->setMaximumWidth(100);
    }
    btnFiltrar = botao(QStringLiteral("F9 | Filtrar Período"), "btnFiltrar", filtros);
    cbConta = new QComboBox(filtros);
    cbConta->setObjectName(QStringLiteral("cbConta"));
    cbConta->setMinimumWidth(220);
    auto* hf = new QHBoxLayout(filtros);
    hf->addWidget(new QLabel(QStringLiteral("De"), filtros));
    hf->addWidget(edtDataInicial);
    hf->addWidget(new QLabel(QStringLiteral("Até"), filtros));
    hf->addWidget(edtDataFinal);
    hf->addWidget(btnFiltrar);
    hf->addSpacing(20);
    hf->addWidget(new QLabel(QStringLiteral("F12 | Conta"), filtros));
    hf->addWidget(cbConta, 1);

    // The panel works on the same CadastroCaixa through a plain pointer; m_cadastro keeps the
    // ownership.
    lista = new PainelLista(m_cadastro.get(), this);
    lista->tituloLocalizar = QStringLiteral("Localizar ");
    QList<ColunaLista> colunas;
    // The loop index serves as the enum value, so the grid's column numbers equal ColunaCaixa. The
    // header click below, resizeEvent and colunaAtual depend on that equality.
    for (int i = 0; i < QuantidadeColunasCaixa; ++i) {
        const auto c = static_cast<ColunaCaixa>(i);
        // The code is searched as a number and the issue date not at all, since dates are chosen
        // through the period; the other columns use the general search.
        ColunaLista coluna{CadastroCaixa::campo(c), tituloColuna(c),
                           c == ColunaCaixa::Codigo    ? ColunaLista::Busca::Numero
                           : c == ColunaCaixa::Emissao ? ColunaLista::Busca::Nenhuma
                                                       : ColunaLista::Busca::Pesquisa};
        if (c == ColunaCaixa::Emissao)
            coluna.formato = textoData;
        if (c == ColunaCaixa::Entrada || c == ColunaCaixa::Saida)
            coluna.formato = formatoMoeda;
        colunas << coluna;
    }
    lista->definirColunas(colunas);
    lista->definirCores(QColor(231, 235, 241), QColor(255, 255, 255), QColor(Qt::lightGray),
                        QColor(Qt::black), true);

    auto* totais = new QWidget(this);
    lblTituloSaldoAnterior = new QLabel(QStringLiteral("SALDO ANTERIOR | "), totais);
    lblSaldoAnterior = new QLabel(totais);
    lblSaldoAnterior->setObjectName(QStringLiteral("lblSaldoAnterior"));
    lblEntrada = new QLabel(totais);
    lblEntrada->setObjectName(QStringLiteral("lblEntrada"));
    lblSaida = new QLabel(totais);
    lblSaida->setObjectName(QStringLiteral("lblSaida"));
    lblSaldo = new QLabel(totais);
    lblSaldo->setObjectName(QStringLiteral("lblSaldo"));
    auto* ht = new QHBoxLayout(totais);
    ht->addWidget(lblTituloSaldoAnterior);
    ht->addWidget(lblSaldoAnterior);
    ht->addStretch();
    ht->addWidget(new QLabel(QStringLiteral("ENTRADA |"), totais));
    ht->addWidget(lblEntrada);
    ht->addSpacing(20);
    ht->addWidget(new QLabel(QStringLiteral("SAÍDA |"), totais));
    ht->addWidget(lblSaida);
    ht->addSpacing(20);
    ht->addWidget(new QLabel(QStringLiteral("SALDO |"), totais));
    ht->addWidget(lblSaldo);

    auto* comandos = new QWidget(this);
    btnNovo = botao(QStringLiteral("F2 | Novo"), "btnNovo", comandos);
    btnAlterar = botao(QStringLiteral("F3 | Alterar"), "btnAlterar", comandos);
    btnImprimir = botao(QStringLiteral("F4 | Imprimir"), "btnImprimir", comandos);
    btnAtualizar = botao(QStringLiteral("F5 | Atualizar"), "btnAtualizar", comandos);
    btnConsultar = botao(QStringLiteral("F6 | Consultar"), "btnConsultar", comandos);
    btnExcluir = botao(QStringLiteral("Del | Excluir"), "btnExcluir", comandos);
    auto* hc = new QHBoxLayout(comandos);
    for (QPushButton* b : {btnNovo, btnAlterar, btnImprimir, btnAtualizar, btnConsultar, btnExcluir})
        hc->addWidget(b);
    hc->addStretch();
    // Decided once, while the window is built, so the service must already be in the context by
    // then.
    btnConsultar->setVisible(consultarVendas() != nullptr);

    auto* v = new QVBoxLayout(this);
    v->addWidget(filtros);
    v->addWidget(lista, 1);
    v->addWidget(totais);
    v->addWidget(comandos);

    connect(btnFiltrar, &QPushButton::clicked, this, [this] { btnFiltrarClick(); });
    connect(btnNovo, &QPushButton::clicked, this, [this] { btnNovoClick(); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { btnAlterarClick(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnAtualizar, &QPushButton::clicked, this, [this] { btnAtualizarClick(); });
    connect(btnConsultar, &QPushButton::clicked, this, [this] { btnConsultarClick(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { btnExcluirClick(); });
    connect(lista, &PainelLista::duploClique, this, [this] { btnAlterarClick(); });
    // The totals follow the panel's signal, so the handlers below just call localiza and need not
    // refresh the labels themselves.
    connect(lista, &PainelLista::dadosMudaram, this, [this] { mostrarTotais(); });
    // This fires on the user's choice alone. Code that sets the combo, such as carregarContas, has
    // to call definirConta itself.
    connect(cbConta, &QComboBox::activated, this, [this] {
        m_cadastro->definirConta(cbConta->currentData().toInt());
        lista->localiza();
    });
    // Choosing the date column sends the user to the period instead of the search box.
    connect(lista->DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        if (c == static_cast<int>(ColunaCaixa::Emissao))
            edtDataInicial->setFocus();
    });

    teclaBotao(Qt::Key_F2, btnNovo);
    teclaBotao(Qt::Key_F3, btnAlterar);
    teclaBotao(Qt::Key_F4, btnImprimir);
    teclaBotao(Qt::Key_F5, btnAtualizar);
    teclaBotao(Qt::Key_F6, btnConsultar);
    teclaBotao(Qt::Key_F9, btnFiltrar);
    tecla(Qt::Key_F12, [this] { cbConta->setFocus(); });
    // Del deletes from the grid; in a text box it keeps deleting characters.
    teclaEm(Qt::Key_Delete, lista->DBGrid1, [this] {
        if (btnExcluir->isVisible() && btnExcluir->isEnabled())
            btnExcluir->click();
    });
    tecla(Qt::Key_Delete, Qt::ControlModifier, {});

    // Period of the current month up to today.
    const QDate hoje = QDate::currentDate();
    // The boxes and the filter are set separately, because the boxes are read again just when the
    // user filters or consults. On the 17th of May the period runs from 01/05 to 17/05.
    edtDataInicial->setText(QDate(hoje.year(), hoje.month(), 1).toString(kFormatoData));
    edtDataFinal->setText(hoje.toString(kFormatoData));
    m_cadastro->definirPeriodo(QDate(hoje.year(), hoje.month(), 1), hoje);

    // Has to come before direitos is read for the three buttons below.
    Habilitacoes(QStringLiteral("MnCaixa"));
    btnNovo->setVisible(direitos.incluir);
    btnAlterar->setVisible(direitos.editar);
    btnExcluir->setVisible(direitos.excluir);
    carregarContas();
}

// Rebuilds the account list while keeping the user's choice by its code, not by its position, as
// accounts may have been added or removed in between. It sets the account in the filter but does
// not reload the grid; the caller does that.
void TfrmCaixa::carregarContas() {
    // Read before clear(), which would lose it. On the first call the combo is empty and the value
    // invalid, so the first entry is taken.
    const QVariant atual = cbConta->currentData();
    cbConta->clear();
    for (const ortaga::ItemLista& i : m_cadastro->livro().contasFiltro())
        cbConta->addItem(i.texto, i.codigo.toInt());
    const int indice = atual.isValid() ? cbConta->findData(atual) : 0;
    // An account that is no longer in the list gives -1 from findData, and the choice falls back
    // to the first entry.
    cbConta->setCurrentIndex(indice < 0 ? 0 : indice);
    // Setting the index from code does not emit activated, so the filter is told here. If the list
    // came back empty, the data is invalid and toInt gives 0.
    m_cadastro->definirConta(cbConta->currentData().toInt());
}

// The viewport's width is used, not the grid's, so that a vertical scroll bar and the frame are
// not counted. The multiplication comes before the division to keep the integer result from
// becoming 0.
void TfrmCaixa::resizeEvent(QResizeEvent* e) {
    TfrmDefault::resizeEvent(e);
    const int largura = lista->DBGrid1->viewport()->width();
    for (int i = 0; i < QuantidadeColunasCaixa; ++i)
        lista->DBGrid1->setColumnWidth(i, largura * kLarguras[i] / 100);
}

// The title and value of the previous balance are hidden together, by the preference of the
// session's company.
void TfrmCaixa::PosOnShow() {
    const bool ocultar = m_cadastro->livro().preferencias(sessao().empresa).ocultarSaldoAnterior;
    lblTituloSaldoAnterior->setVisible(!ocultar);
    lblSaldoAnterior->setVisible(!ocultar);
    // Opens sorted by code, newest first.
    lista->idx = 0;
    lista->vOrdem = QStringLiteral(" ASC");
    lista->escolherColuna(0);
}

// The accounts come first because carregarContas may change the account in the filter, and
// localiza must read with the final one.
void TfrmCaixa::FormActivate() {
    carregarContas();
    lista->localiza();
}

ColunaCaixa TfrmCaixa::colunaAtual() const {
    return static_cast<ColunaCaixa>(lista->idx);
}

// Reads the totals that m_cadastro holds and queries nothing itself. Both balances turn red below
// zero; exactly zero counts as not negative and stays green.
void TfrmCaixa::mostrarTotais() {
    const TotaisCaixa& t = m_cadastro->totais();
    lblSaldoAnterior->setText(t.saldoAnterior.toBrazilian(2));
    colorir(lblSaldoAnterior, t.saldoAnterior < Currency());
    lblEntrada->setText(t.entradas.toBrazilian(2));
    lblSaida->setText(t.saidas.toBrazilian(2));
    lblSaldo->setText(t.saldo().toBrazilian(2));
    colorir(lblSaldo, t.saldo() < Currency());
    // With no rows the record count label is emptied instead of showing a count.
    if (lista->quantidade() == 0)
        lista->lblRegistros->clear();
}

// An invalid period leaves the filter and the list as they were: the message is shown, the focus
// goes to the box that focoNoFim points to, and nothing is read. A valid one is applied before
// localiza, which reads by it.
void TfrmCaixa::btnFiltrarClick() {
    Periodo p;
    if (const auto erro = lerPeriodo(edtDataInicial->text(), edtDataFinal->text(), QDate::currentDate(), p)) {
        Mensagens::erro(erro->mensagem);
        (erro->focoNoFim ? edtDataFinal : edtDataInicial)->setFocus();
        return;
    }
    m_cadastro->definirPeriodo(p.inicio, p.fim);
    lista->localiza();
    lista->edtLoc->setFocus();
}

// Reads again and passes the current key, so that the selection can return to the same row.
void TfrmCaixa::btnAtualizarClick() {
    lista->localiza(lista->chaveAtual());
}

// Gives null both when no service is registered and when its function is empty, so callers can
// call mostrar after one null check.
const TfrmCaixa::ConsultaVendas* TfrmCaixa::consultarVendas() const {
    const ConsultaVendas* consulta = contexto().servicoDefinido<ConsultaVendas>();
    return consulta && consulta->mostrar ? consulta : nullptr;
}

// The period comes from the boxes as they are now, not from the filter last applied. Dates typed
// but not yet filtered therefore count here, and the cash book's own list does not change.
void TfrmCaixa::btnConsultarClick() {
    if (!consultarVendas())
        return;
    Periodo p;
    if (const auto erro = lerPeriodo(edtDataInicial->text(), edtDataFinal->text(), QDate::currentDate(), p)) {
        Mensagens::erro(erro->mensagem);
        (erro->focoNoFim ? edtDataFinal : edtDataInicial)->setFocus();
        return;
    }
    consultarVendas()->mostrar(contexto(), this, p.inicio, p.fim);
}

void TfrmCaixa::btnNovoClick() {
    const auto r = TfrmCadCaixa::incluir<TfrmCadCaixa>(contexto(), QStringLiteral("CODIGO"));
    // A saved row is located by its new code; a cancelled form returns to the row that was
    // current.
    lista->localiza(r.Alterado ? r.Identificador : lista->chaveAtual());
}

void TfrmCaixa::btnAlterarClick() {
    if (!btnAlterar->isVisible())
        return; // no edit right: the double click does nothing either
    const QVariant chave = lista->chaveAtual();
    // The refusal is checked before the supervisor, so nobody is asked to authorise a change that
    // the cash book would not accept anyway.
    if (const Recusa r = m_cadastro->livro().recusaAlteracao(chave.toInt())) {
        Mensagens::simples(r.mensagem);
        return;
    }
    // Disabled while the authorisation is asked and enabled again before the answer is looked at,
    // so a refusal does not leave the button dead.
    btnAlterar->setEnabled(false);
    const bool autorizado =
        AutorizaSupervisor(contexto(), QStringLiteral("MnCaixa"), QStringLiteral("ALTERAR"),
                           QStringLiteral("Alteração do lançamento ") + chave.toString());
    btnAlterar->setEnabled(true);
    if (!autorizado)
        return;
    TfrmCadCaixa::alterar<TfrmCadCaixa>(contexto(), QStringLiteral("CODIGO"), chave);
    // Located by the same key whether or not the form saved, which also shows changes made
    // elsewhere in the meantime.
    lista->localiza(chave);
}

// Goes through refusal, supervisor and confirmation in that order; any of them ends the deletion.
// A refusal carries its own severity, and the erro flag picks the kind of message.
void TfrmCaixa::btnExcluirClick() {
    const QVariant chave = lista->chaveAtual();
    if (const Recusa r = m_cadastro->livro().recusaExclusao(chave.toInt())) {
        if (r.erro)
            Mensagens::erro(r.mensagem);
        else
            Mensagens::simples(r.mensagem);
        return;
    }
    btnExcluir->setEnabled(false);
    const bool autorizado =
        AutorizaSupervisor(contexto(), QStringLiteral("MnCaixa"), QStringLiteral("EXCLUIR"),
                           QStringLiteral("Exclusão do lançamento ") + chave.toString());
    btnExcluir->setEnabled(true);
    // The short circuit means the question is asked after the authorisation was given, not when it
    // was denied.
    if (!autorizado || !Mensagens::confirmacao(QStringLiteral("Deseja realmente excluir a conta?")))
        return;
    m_cadastro->excluir(chave);
    // No key is passed, since the row that was current has just been deleted.
    lista->localiza();
}

// Prints what the list last read, without reading the rows again; the summary by payment form is
// the part queried here, with the same filter.
void TfrmCaixa::btnImprimirClick() {
    btnImprimir->setEnabled(false);
    // The destructor enables the button on every way out, including an exception from loading or
    // showing the report.
    struct Volta {
        QPushButton* b;
        ~Volta() { b->setEnabled(true); }
    } volta{btnImprimir};

    const Lancamentos& l = m_cadastro->lancamentos();
    const TotaisCaixa& t = m_cadastro->totais();
    const FiltroCaixa& f = m_cadastro->filtro();
    // The totals travel as two extra columns with the same values in each row, where the report
    // can read them from any record. The two values added to each row must keep the order of these
    // two names.
    auto caixa = std::make_shared<ortaga::report::MemoryDataset>(
        l.colunas + QStringList{QStringLiteral("TENTRADA"), QStringLiteral("TSAIDA")});
    for (const QVariantList& linha : l.linhas)
        caixa->addRow(linha + QVariantList{QVariant::fromValue(t.entradas), QVariant::fromValue(t.saidas)});
    // The balance before the period is a dataset of its own with one row, so it is there even when
    // the period has no movements.
    auto saldo = std::make_shared<ortaga::report::MemoryDataset>(QStringList{QStringLiteral("SALDO")});
    saldo->addRow({QVariant::fromValue(t.saldoAnterior)});

    const QList<ResumoForma> resumo = m_cadastro->livro().resumoPorForma(f);
    // The summary is walked twice, because each of its rows carries the sums over all of them and
    // these must be known first. With 100.00 and 50.00 in and 30.00 out, each row carries 150.00,
    // 30.00 and 120.00.
    Currency entradas, saidas;
    for (const ResumoForma& r : resumo) {
        entradas += r.entrada;
        saidas += r.saida;
    }
    auto dsResumo = std::make_shared<ortaga::report::MemoryDataset>(
        QStringList{QStringLiteral("TIPO_MOVIMENTO"), QStringLiteral("VIRTUAL_MOVIMENTO"),
                    QStringLiteral("ENTRADA"), QStringLiteral("SAIDA"), QStringLiteral("TENTRADA"),
                    QStringLiteral("TSAIDA"), QStringLiteral("TSALDO")});
    for (const ResumoForma& r : resumo)
        dsResumo->addRow({r.tipo, r.rotulo, QVariant::fromValue(r.entrada), QVariant::fromValue(r.saida),
                          QVariant::fromValue(entradas), QVariant::fromValue(saidas),
                          QVariant::fromValue(entradas - saidas)});

    ortaga::report::Report relatorio;
    relatorio.load(QStringLiteral("RelCaixa.fr3"));
    relatorio.setDataset(QStringLiteral("frxDBCaixa"), caixa);
    relatorio.setDataset(ortaga::forms::NomeDatasetEmpresa, ortaga::forms::datasetEmpresa(contexto()));
    relatorio.setDataset(QStringLiteral("frxDBSaldo"), saldo);
    relatorio.setDataset(QStringLiteral("frxDBResumo"), dsResumo);
    relatorio.setVariable(QStringLiteral("TITULO"), cbConta->currentText());
    // The dates are those of the filter applied, so they match the printed rows even if the boxes
    // were edited since.
    relatorio.setVariable(QStringLiteral("PARAMETRO"),
                          parametroRelatorio(f.inicio, f.fim, lista->edtLoc->text(), colunaAtual()));
    // The closing balance is passed as the label's text, already formatted the way the screen
    // shows it.
    relatorio.setVariable(QStringLiteral("SALDO"), lblSaldo->text());
    ortaga::forms::mostrarRelatorio(relatorio, this);
}
