/*
 * Lists the production entries of a period and lets the user add, delete and print them. A new
 * entry is typed into an extra last row whose cells hold editor widgets; m_editando tells whether
 * that row is there. The other rows match m_entradas by index, which deletion relies on. The
 * product search fills the combo box and picks the product code that saving uses. Production rules
 * and stock changes are left to the Producao service, and the list is loaded again after each
 * change that succeeds.
 */
#include "uFabricar.h"

#include "Empresas.h"
#include "Erro.h"
#include "EstoqueFiscal.h"
#include "Mensagens.h"
#include "PainelLista.h"
#include "Relatorios.h"
#include "Report.h"
#include "TelasProdutosInterno.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Mensagens;
using ortaga::catalogo::EntradaProducao;
using ortaga::catalogo::Quantidade;
using ortaga::report::MemoryDataset;
using ortaga::report::Report;

namespace {

QTableWidgetItem* celula(const QString& texto, Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* i = new QTableWidgetItem(texto);
    i->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    i->setTextAlignment(alinhamento);
    return i;
}

// Characters the product search takes: printable, without the quotes and the signs that mean something
// to the search.
bool letraAceita(QChar c) {
    // The range ends at 0x7d, so accented capitals are dropped as well: "PÃO" reaches the search
    // as "PO". Spaces and digits pass.
    static const QString recusadas = QStringLiteral("\"',<>\\^_`|~");
    return c.unicode() >= 0x20 && c.unicode() <= 0x7d && !recusadas.contains(c);
}

} // namespace

TfrmFabricar::TfrmFabricar(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmDefault(contexto, parent), m_producao(contexto.servico<ortaga::catalogo::Producao>()) {
    setObjectName(QStringLiteral("frmFabricar"));
    setWindowTitle(QStringLiteral("Fabricar Produto"));
    Habilitacoes(QStringLiteral("FabricarProduto1"));
    // Kept as a function, not a date, so novaEntrada and gravarEntrada each get the day at the
    // moment they run, even if the screen stays open past midnight.
    hoje = [] { return QDate::currentDate(); };
    resize(900, 520);

    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* periodo = new QGroupBox(QStringLiteral("Período"), this);
    const QDate agora = QDate::currentDate();
    // The period starts as the current month so far: opened on the 17th, it runs from the 1st to
    // the 17th.
    edtDataInicial = new QDateEdit(QDate(agora.year(), agora.month(), 1), periodo);
    edtDataInicial->setObjectName(QStringLiteral("edtDataInicial"));
    edtDataFinal = new QDateEdit(agora, periodo);
    edtDataFinal->setObjectName(QStringLiteral("edtDataFinal"));
    for (QDateEdit* d : {edtDataInicial, edtDataFinal}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(FormatoData);
    }
    btnFiltrar = new QPushButton(QStringLiteral("Filtrar"), periodo);
    btnFiltrar->setObjectName(QStringLiteral("btnFiltrar"));
    btnFiltrar->setAutoDefault(false);
    auto* hp = new QHBoxLayout(periodo);
    hp->addWidget(edtDataInicial);
    hp->addWidget(new QLabel(QStringLiteral("até"), periodo));
    hp->addWidget(edtDataFinal);
    hp->addWidget(btnFiltrar);
    grpLocalizar = new QGroupBox(QStringLiteral("F5 | Localizar "), this);
    edtLocalizar = new QLineEdit(grpLocalizar);
    edtLocalizar->setObjectName(QStringLiteral("edtLocalizar"));
    edtLocalizar->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), edtLocalizar));
    (new QHBoxLayout(grpLocalizar))->addWidget(edtLocalizar);
    topo->addWidget(periodo);
    topo->addWidget(grpLocalizar, 1);
    raiz->addLayout(topo);

    DBGrid1 = new QTableWidget(0, 5, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Data"), QStringLiteral("Cód."),
                                        QStringLiteral("Pesquisar por Código ou Descrição"),
                                        QStringLiteral("Quantidade"), QStringLiteral("NFe")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    pintarGrade(DBGrid1, corBGR(15854823), corBGR(16447733), corBGR(8421504), corBGR(16777215), false);
    raiz->addWidget(DBGrid1, 1);
    auto* dica = new QLabel(QStringLiteral("Insert: novo lançamento   Enter: gravar   Delete: excluir   "
                                           "F4: imprimir   F6: localizar   Esc: sair"),
                            this);
    raiz->addWidget(dica);

    cbProduto = new QComboBox;
    cbProduto->setObjectName(QStringLiteral("cbProduto"));
    cbProduto->setEditable(true);
    // Typed text must not become an item, because the box index is used as an index into
    // m_oferecidos.
    cbProduto->setInsertPolicy(QComboBox::NoInsert);
    edtQuantidade = new QLineEdit;
    edtQuantidade->setObjectName(QStringLiteral("edtQuantidade"));
    // Up to nine whole digits and four decimals, with comma or point: "12,5" and "12.5" are both
    // taken. An empty box is valid too, so the text is parsed again on saving.
    edtQuantidade->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,9}([,.]\\d{0,4})?")), edtQuantidade));
    edtNfe = new QLineEdit;
    edtNfe->setObjectName(QStringLiteral("edtNfe"));
    // Nine digits at most, 999999999, fits an int, so toInt in gravarEntrada can't overflow. An
    // empty box gives 0, which the list shows as no invoice.
    edtNfe->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), edtNfe));

    // textEdited is sent for the user's typing only, so the setEditText calls in this class don't
    // start another search.
    connect(cbProduto->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& texto) {
        QString letras;
        for (QChar c : texto.toUpper())
            if (letraAceita(c))
                letras += c;
        pesquisarProduto(letras);
    });
    // Choosing an item replaces the product that the search had preselected. The code goes into
    // the last row only while an entry is open, since otherwise that row is a saved one.
    connect(cbProduto, &QComboBox::activated, this, [this](int i) {
        if (i >= 0 && i < static_cast<int>(m_oferecidos.size()))
            m_produto = m_oferecidos[static_cast<std::size_t>(i)].codigo;
        if (auto* cod = DBGrid1->item(DBGrid1->rowCount() - 1, 1); cod && m_editando)
            cod->setText(m_produto > 0 ? QString::number(m_produto) : QString());
    });
    connect(btnFiltrar, &QPushButton::clicked, this, &TfrmFabricar::carregarLista);
    connect(edtLocalizar, &QLineEdit::textChanged, this, &TfrmFabricar::carregarLista);
    tecla(Qt::Key_F4, [this] { imprimir(); });
    tecla(Qt::Key_F5, [this] { edtLocalizar->setFocus(); });
    tecla(Qt::Key_F6, [this] { edtLocalizar->setFocus(); });
    teclaEm(Qt::Key_Insert, DBGrid1, [this] { novaEntrada(); });
    // Down on the last row opens a new entry, otherwise it moves one row. An empty list works as
    // well: the current row is -1 and so is rowCount() - 1, so the entry opens.
    teclaEm(Qt::Key_Down, DBGrid1, [this] {
        if (!m_editando && DBGrid1->currentRow() == DBGrid1->rowCount() - 1)
            novaEntrada();
        else if (DBGrid1->currentRow() + 1 < DBGrid1->rowCount())
            DBGrid1->setCurrentCell(DBGrid1->currentRow() + 1, DBGrid1->currentColumn());
    });
    teclaEm(Qt::Key_Delete, DBGrid1, [this] {
        if (m_editando)
            cancelarEntrada();
        else
            excluirAtual();
    });
    // Enter walks through the three editors and saves on the last one, the invoice; Escape drops
    // the entry from any of them.
    for (QWidget* w : {static_cast<QWidget*>(cbProduto), static_cast<QWidget*>(edtQuantidade),
                       static_cast<QWidget*>(edtNfe)}) {
        teclaEm(Qt::Key_Return, w, [this, w] {
            if (w == edtNfe)
                gravarEntrada();
            else
                focusNextChild();
        });
        teclaEm(Qt::Key_Escape, w, [this] { cancelarEntrada(); });
    }
    carregarLista();
}

TfrmFabricar::~TfrmFabricar() = default;

void TfrmFabricar::carregarLista() {
    // The entry row isn't in m_entradas, so it has to go before the rows are matched to the new
    // list.
    if (m_editando)
        cancelarEntrada();
    m_entradas = m_producao.lista(edtDataInicial->date(), edtDataFinal->date());
    DBGrid1->setRowCount(0);
    DBGrid1->setRowCount(static_cast<int>(m_entradas.size()));
    int r = 0;
    for (const EntradaProducao& e : m_entradas) {
        DBGrid1->setItem(r, 0, celula(e.data.toString(FormatoData)));
        DBGrid1->setItem(r, 1, celula(QString::number(e.produto), Qt::AlignRight | Qt::AlignVCenter));
        DBGrid1->setItem(r, 2, celula(e.descricao));
        DBGrid1->setItem(r, 3, celula(e.quantidade.toBrazilian(4), Qt::AlignRight | Qt::AlignVCenter));
        DBGrid1->setItem(r, 4,
                         celula(e.numeroNfe > 0 ? QString::number(e.numeroNfe) : QString(),
                                Qt::AlignRight | Qt::AlignVCenter));
        ++r;
    }
    // The newest row of the load order, the last, becomes current, so Down from there goes
    // straight to a new entry.
    if (r > 0)
        DBGrid1->setCurrentCell(r - 1, 2);
}

// Needs the right to edit, and only one entry can be open at a time. The row is appended after the
// saved ones, so their indexes into m_entradas don't change.
void TfrmFabricar::novaEntrada() {
    if (!direitos.editar || m_editando)
        return;
    m_editando = true;
    m_produto = 0;
    const int r = DBGrid1->rowCount();
    DBGrid1->insertRow(r);
    DBGrid1->setItem(r, 0, celula(hoje().toString(FormatoData)));
    DBGrid1->setItem(r, 1, celula(QString(), Qt::AlignRight | Qt::AlignVCenter));
    DBGrid1->setCellWidget(r, 2, cbProduto);
    DBGrid1->setCellWidget(r, 3, edtQuantidade);
    DBGrid1->setCellWidget(r, 4, edtNfe);
    // Runs after m_editando is set and the code cell exists, because the search writes the product
    // code into that cell.
    pesquisarProduto(QString());
    {
        // Filling an empty combo box makes its first item current; this undoes that, so the entry
        // starts with no product shown.
        const QSignalBlocker b(cbProduto);
        cbProduto->setCurrentIndex(-1);
        cbProduto->setEditText(QString());
    }
    edtQuantidade->clear();
    edtNfe->clear();
    DBGrid1->setCurrentCell(r, 2);
    cbProduto->setFocus();
}

// Does nothing without an open entry, so the Escape handlers can call it without checking. The
// entry is found as the last row, where novaEntrada put it.
void TfrmFabricar::cancelarEntrada() {
    if (!m_editando)
        return;
    m_editando = false;
    const int r = DBGrid1->rowCount() - 1;
    // The editors are kept for the next entry.
    for (int c : {2, 3, 4})
        if (QWidget* w = DBGrid1->cellWidget(r, c)) {
            w->setParent(nullptr);
            DBGrid1->removeCellWidget(r, c);
        }
    DBGrid1->removeRow(r);
    DBGrid1->setFocus();
}

// Offers the products that match the letters, by part of the text when the company's
// PESQUISA_POR_PARTE is "S". The combo box is filled in the order of m_oferecidos, which the
// activated handler depends on.
void TfrmFabricar::pesquisarProduto(const QString& letras) {
    const bool porParte = contexto().servico<ortaga::Empresas>().campo(
                              sessao().empresa, QStringLiteral("PESQUISA_POR_PARTE")) == QLatin1String("S");
    m_oferecidos = m_producao.fabricaveis(letras, porParte);
    const QSignalBlocker b(cbProduto);
    // Saved before clear(), which empties the edit text, and put back after the items are added,
    // so the user's typing isn't replaced by the first item.
    const QString texto = cbProduto->currentText();
    cbProduto->clear();
    for (const auto& p : m_oferecidos)
        cbProduto->addItem(
            QStringLiteral("%1 - %2 (Qtd %3)").arg(p.codigo).arg(p.descricao, p.qtdAtual.toBrazilian(3)));
    cbProduto->setEditText(texto);
    // With letters typed, the first product offered is taken at once: if it has code 12, then 12
    // is shown and would be saved without opening the list. With no letters or no match, the
    // product is 0.
    m_produto = !letras.isEmpty() && !m_oferecidos.empty() && m_oferecidos.front().codigo > 0
                    ? m_oferecidos.front().codigo
                    : 0;
    if (auto* cod = DBGrid1->item(DBGrid1->rowCount() - 1, 1); cod && m_editando)
        cod->setText(m_produto > 0 ? QString::number(m_produto) : QString());
}

// Returns true only when the entry was stored. After a refusal or an error the row stays open with
// what was typed, so it can be corrected and saved again.
bool TfrmFabricar::gravarEntrada() {
    if (!m_editando)
        return false;
    EntradaProducao e;
    e.produto = m_produto;
    // Takes the description from the product offered, not from the text in the combo box, which
    // may be just a few letters.
    for (const auto& p : m_oferecidos)
        if (p.codigo == m_produto)
            e.descricao = p.descricao;
    QString qtd = edtQuantidade->text().trimmed();
    // "12,5" becomes "12.5" before parsing. Text that can't be parsed gives a default Quantidade,
    // which is passed on to incluir.
    qtd.replace(QLatin1Char(','), QLatin1Char('.'));
    e.quantidade = Quantidade::parse(qtd).value_or(Quantidade{});
    e.numeroNfe = edtNfe->text().toInt();
    try {
        ortaga::Conexao& conexao = contexto().conexao();
        // The invoice check is handed over as a function that receives the invoice number and the
        // product and asks the fiscal module over the same connection.
        m_producao.incluir(e, hoje(), [&conexao](int numero, int produto) {
            return ortaga::taxfiles::verificaNotaProducao(conexao, numero, produto);
        });
    } catch (const ortaga::Erro& erro) {
        // An Erro carries its own message for the user; other exceptions get a general text with
        // the details added.
        Mensagens::informacao(erro.mensagem());
        return false;
    } catch (const std::exception& erro) {
        Mensagens::erro(QStringLiteral("Não foi possível gravar o lançamento; nenhum estoque foi alterado."),
                        erro);
        return false;
    }
    m_editando = false;
    carregarLista();
    return true;
}

void TfrmFabricar::excluirAtual() {
    const int r = DBGrid1->currentRow();
    // The row must be one of m_entradas: this rules out -1, when nothing is current, and is
    // checked before the user is asked to confirm.
    if (!direitos.editar || m_editando || r < 0 || r >= static_cast<int>(m_entradas.size()))
        return;
    if (!Mensagens::confirmacao(QStringLiteral("Deseja excluir o lançamento de produção?")))
        return;
    try {
        m_producao.excluir(m_entradas[static_cast<std::size_t>(r)].codigo);
    } catch (const std::exception& erro) {
        Mensagens::erro(QStringLiteral("Não foi possível excluir o lançamento; nenhum estoque foi alterado."),
                        erro);
        return;
    }
    carregarLista();
}

QString TfrmFabricar::parametro() const {
    QString p = QStringLiteral("PERÍODO DE ") + edtDataInicial->date().toString(FormatoData) +
                QStringLiteral(" ATÉ ") + edtDataFinal->date().toString(FormatoData);
    if (!edtLocalizar->text().isEmpty())
        p += QStringLiteral(" | FILTRO:") + edtLocalizar->text();
    return p;
}

// Prints the entries already loaded, so an open entry row isn't included. Any failure, from
// loading the layout to showing the report, ends in one message.
void TfrmFabricar::imprimir() {
    try {
        auto linhas = std::make_shared<MemoryDataset>(QStringList{
            QStringLiteral("CODIGO"), QStringLiteral("DATA"), QStringLiteral("FK_PRODUTO"),
            QStringLiteral("DESCRICAO"), QStringLiteral("QUANTIDADE"), QStringLiteral("NUMERO_NFE")});
        // The values must follow the order of the field names above. A missing invoice is passed
        // as an empty QVariant, so the report gets no value instead of 0.
        for (const EntradaProducao& e : m_entradas)
            linhas->addRow({e.codigo, e.data, e.produto, e.descricao, e.quantidade.toString(4),
                            e.numeroNfe > 0 ? QVariant(e.numeroNfe) : QVariant()});
        Report rel;
        rel.load(QStringLiteral("RelFabrica"));
        rel.setDataset(QStringLiteral("frxDBFabrica"), linhas);
        rel.setDataset(ortaga::forms::NomeDatasetEmpresa, ortaga::forms::datasetEmpresa(contexto()));
        rel.setVariable(QStringLiteral("PARAMETRO"), parametro());
        ortaga::forms::mostrarRelatorio(rel, this);
    } catch (const std::exception& e) {
        Mensagens::erro(QStringLiteral("Não foi possível gerar o relatório."), e);
    }
}
