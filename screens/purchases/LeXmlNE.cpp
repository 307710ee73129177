/*
 * Stages a supplier's NF-e in `m_xml`, lets the user link its items to products and saves the
 * result as a purchase. importar() reads the file into memory, lerDocumento() stages one of its
 * documents, mostrar() copies heading and items to the window, and edits and links go back through
 * `m_xml` one item at a time. Row r of `grid` is m_itens[r], so the two must keep the same order.
 * btnGravarClick() saves, opens the purchase and moves to the next document; `m_documento` and
 * `m_documentos` tell whether one is left.
 */
#include "LeXmlNE.h"

#include "CadastroProdutoNota.h"
#include "Dados.h"
#include "GravaLog.h"
#include "Mensagens.h"
#include "Modal.h"
#include "Programa.h"
#include "TelasComprasInterno.h"
#include "uCadCompra.h"
#include "uCadProduto.h"
#include "uPesquisa.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace ortaga::compras;
using ortaga::Currency;
using ortaga::Mensagens;

namespace {

// Columns of the linking grid; the editable ones are set back into the item.
enum Coluna {
    // The order is shared by `kEditavel`, the header labels in the constructor and the texts in
    // mostrarLinha(). A column inserted or moved here has to be inserted or moved in those three
    // as well.
    cItem,
    cCodigo,
    cBarras,
    cDescricao,
    cCfop,
    cEmbalagem,
    cQtdUnid,
    cQtdTotal,
    cUnid,
    cUnidEstoq,
    cPreco,
    cCustoAnt,
    cCustoAtual,
    cMargem,
    cSugerido,
    cVendaAnt,
    cVenda,
    // Not a column but their number, 17, as counting starts at 0; it sizes the grid and bounds the
    // loop in mostrarLinha(), so it stays last.
    cColunas
};
// Each true needs its case in celulaAlterada(). Without one, the default branch returns at once
// and the typed text stays in the cell without reaching the item.
const bool kEditavel[cColunas] = {false, false, true,  true,  true, false, true,  false, true,
                                  true,  true,  false, false, true, false, false, true};

} // namespace

TFrmXml::TFrmXml(ortaga::Contexto& contexto, QWidget* parent, const ortaga::forms::Partida& partida)
    : TfrmDefault(contexto, parent), m_xml(contexto.conexao(), contexto.sessao()), m_partida(partida) {
    setObjectName(QStringLiteral("FrmXml"));
    setWindowTitle(QStringLiteral("Importar XML"));
    // Kept without a file name, so lerDocumento() appends to the plain title and not to that of
    // the document before.
    m_titulo = windowTitle();
    resize(1280, 700);
    confirmacaoSaida = QStringLiteral("Tem certeza de que deseja sair da tela?");
    const auto caixa = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setReadOnly(true);
        return e;
    };
    const auto botao = [this](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        b->setAutoDefault(false);
        return b;
    };
    btnImportar = botao("btnImportar", QStringLiteral("F2 | Importar"));
    btnGravar = botao("btnGravar", QStringLiteral("F5  | Salvar"));
    edtChave = caixa("edtChave");
    edtNota = caixa("edtNota");
    edtSerie = caixa("edtSerie");
    edtEntrada = caixa("edtEntrada");
    edtEmissao = caixa("edtEmissao");
    cbCfop = new QComboBox(this);
    cbCfop->setObjectName(QStringLiteral("cbCfop"));
    // CFOP codes beginning with 1, 2 or 3 are the incoming operations (same state, other states,
    // abroad); those from 5 up are outgoing and don't belong to a purchase.
    for (const QString& c : ortaga::catalogo::ProdutosCompra(contexto.conexao()).cfopsAtivos())
        if (c.startsWith(QLatin1Char('1')) || c.startsWith(QLatin1Char('2')) ||
            c.startsWith(QLatin1Char('3')))
            cbCfop->addItem(c);
    edtFornecedor = caixa("edtFornecedor");
    edtCnpj = caixa("edtCnpj");
    edtUf = caixa("edtUf");
    auto* cab = new QGridLayout;
    const QList<QPair<QString, QWidget*>> campos = {{"Chave", edtChave},
                                                    {"Nº Nota", edtNota},
                                                    {"Série", edtSerie},
                                                    {"Data Entrada", edtEntrada},
                                                    {"Data Emissão", edtEmissao},
                                                    {"CFOP", cbCfop},
                                                    {"Fornecedor", edtFornecedor},
                                                    {"CNPJ", edtCnpj},
                                                    {"UF", edtUf}};
    for (int i = 0; i < campos.size(); ++i) {
        // Five fields to a line, each taking two grid rows, label above box. Field 5 (CFOP) gets
        // its label at row 2, column 0 and its box at row 3; field 8 (UF) lands in column 3 of the
        // same rows.
        cab->addWidget(new QLabel(campos[i].first, this), (i / 5) * 2, i % 5);
        cab->addWidget(campos[i].second, (i / 5) * 2 + 1, i % 5);
    }
    auto* topo = new QHBoxLayout;
    topo->addWidget(btnImportar);
    topo->addWidget(btnGravar);
    topo->addLayout(cab, 1);

    PageControl1 = new QTabWidget(this);
    gridItens = new QTableWidget(0, 10, this);
    gridItens->setHorizontalHeaderLabels(
        {"Código", "Cód. Barras", "NCM", "CFOP", "CST", "Descrição", "Qtd.", "Unid.", "Preço", "Total"});
    gridItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridTotais = new QTableWidget(0, 2, this);
    gridTotais->setHorizontalHeaderLabels({"Total", "Valor"});
    gridTotais->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PageControl1->addTab(gridItens, QStringLiteral("Itens"));
    PageControl1->addTab(gridTotais, QStringLiteral("Totais"));

    btnVincular = botao("btnVincular", QStringLiteral("Vincular"));
    btnVincular->setToolTip(QStringLiteral("Vincular produto"));
    btnCadastrar = botao("btnCadastrar", QStringLiteral("Cadastrar"));
    btnCadastrar->setToolTip(QStringLiteral("Cadastrar produto"));
    btnDesvincular = botao("btnDesvincular", QStringLiteral("Desvincular"));
    btnDesvincular->setToolTip(QStringLiteral("Desvincular produto"));
    grid = new QTableWidget(0, cColunas, this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setHorizontalHeaderLabels({"Item", "Código", "Cód. Barras", "Descrição", "CFOP", "Qtd. Emb.",
                                     "Qtd. Unid.", "Qtd. Total", "Unid.", "Unid. Estoq.", "Preço Unitário",
                                     "Preço Custo Ant.", "Custo Atual", "Margem", "Preço Sugerido",
                                     "Preço Venda Ant.", "Preço Venda"});
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    auto* vinc = new QHBoxLayout;
    for (QPushButton* b : {btnVincular, btnCadastrar, btnDesvincular})
        vinc->addWidget(b);
    vinc->addStretch();

    auto* v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addWidget(PageControl1, 1);
    v->addLayout(vinc);
    v->addWidget(grid, 2);
    v->addWidget(lblStatus);

    connect(btnImportar, &QPushButton::clicked, this, [this] { btnImportarClick(); });
    connect(btnGravar, &QPushButton::clicked, this, [this] { btnGravarClick(); });
    connect(btnVincular, &QPushButton::clicked, this, [this] { btnVincularClick(); });
    connect(btnCadastrar, &QPushButton::clicked, this, [this] { btnCadastrarClick(); });
    connect(btnDesvincular, &QPushButton::clicked, this, [this] { btnDesvincularClick(); });
    connect(grid, &QTableWidget::cellChanged, this, [this](int l, int c) { celulaAlterada(l, c); });
    // Connected after the combo is filled, because adding the first entry already changes the
    // current text. Later changes made by mostrar() are held back by `m_mostrando`, so only the
    // user's choice reaches alterarCfop().
    connect(cbCfop, &QComboBox::currentTextChanged, this, [this](const QString& c) {
        if (!m_mostrando)
            m_xml.alterarCfop(c);
    });
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this](int l) {
        if (!m_partida.liberaProduto) {
            Mensagens::atencao(QStringLiteral("Usuário não tem permissão para alterar os dados do produto!"));
            return;
        }
        // Only a linked item has a product to open. `this->` is needed because the constructor's
        // parameter `contexto` hides the method of that name.
        if (l >= 0 && l < m_itens.size() && m_itens[l].produtoLoc > 0)
            TFrmCadProduto::alterar(this->contexto(), m_itens[l].produtoLoc, this);
    });
    teclaBotao(Qt::Key_F2, btnImportar);
    teclaBotao(Qt::Key_F5, btnGravar);
    // Draws whatever `m_xml` has staged at opening; with no heading the window is blank and the
    // three linking buttons are disabled.
    mostrar();
}

// Rebuilds the whole window from `m_xml`, including `m_itens`, so it follows each change of the
// staged document. References to items taken before the call are no longer valid after it.
void TFrmXml::mostrar() {
    m_mostrando = true;
    const auto c = m_xml.cabecalho();
    // Items are read only under a heading; without one the list is empty, and that clears both
    // grids and disables the linking buttons further down.
    m_itens = c ? m_xml.itens() : QList<XmlItem>();
    edtChave->setText(c ? c->chave : QString());
    edtNota->setText(c ? c->nota : QString());
    edtSerie->setText(c ? c->serie : QString());
    edtEntrada->setText(c ? c->entrada.toString(kData) : QString());
    edtEmissao->setText(c ? c->emissao.toString(kData) : QString());
    if (c) {
        // setCurrentText() on a combo that can't be edited selects only an existing entry, so a
        // CFOP outside the list is added first. Otherwise the combo would go on showing the
        // previous code.
        if (cbCfop->findText(c->cfop) < 0)
            cbCfop->addItem(c->cfop);
        cbCfop->setCurrentText(c->cfop);
        // The heading holds just the supplier's code. If no supplier is found under it, name, CNPJ
        // and UF are shown empty.
        const auto f = ortaga::pessoas::FornecedoresCompra(contexto().conexao()).ler(c->fornecedor);
        edtFornecedor->setText(f ? QStringLiteral("%1 - %2").arg(f->codigo).arg(f->razao) : QString());
        edtCnpj->setText(f ? f->cnpj : QString());
        edtUf->setText(f ? f->uf : QString());
    } else {
        for (QLineEdit* e : {edtFornecedor, edtCnpj, edtUf})
            e->clear();
    }
    gridItens->setRowCount(static_cast<int>(m_itens.size()));
    for (int r = 0; r < m_itens.size(); ++r) {
        const XmlItem& i = m_itens[r];
        const QStringList t = {i.idProdutoFor,
                               i.codbarra,
                               i.ncm,
                               i.cfop,
                               i.cstE,
                               i.descricaoFornecedor,
                               i.quantE.toBrazilian(4),
                               i.undE,
                               i.precoE.toBrazilian(4),
                               i.vlItem.toBrazilian(2)};
        for (int k = 0; k < t.size(); ++k)
            gridItens->setItem(r, k, new QTableWidgetItem(t[k]));
    }
    gridTotais->setRowCount(0);
    if (c) {
        const QList<QPair<QString, Currency>> totais = {
            {"Produtos", c->subTotal}, {"Frete", c->frete},
            {"Seguro", c->seguro},     {"Outras despesas", c->outras},
            {"Desconto", c->desconto}, {"Base ICMS", c->baseIcms},
            {"ICMS", c->totalIcms},    {"Base ST", c->baseSt},
            {"ST", c->totalSt},        {"IPI", c->totalIpi},
            {"PIS", c->totalPis},      {"COFINS", c->totalCofins},
            {"Total", c->total}};
        gridTotais->setRowCount(static_cast<int>(totais.size()));
        for (int r = 0; r < totais.size(); ++r) {
            gridTotais->setItem(r, 0, new QTableWidgetItem(totais[r].first));
            gridTotais->setItem(r, 1, new QTableWidgetItem(totais[r].second.toBrazilian(2)));
        }
    }
    {
        // Filling cells emits cellChanged, the signal that stands for a user's edit. The blocker
        // covers the grid only, while `m_mostrando` also covers the combo.
        const QSignalBlocker b(grid);
        grid->setRowCount(static_cast<int>(m_itens.size()));
        for (int r = 0; r < m_itens.size(); ++r)
            mostrarLinha(r);
    }
    const bool temItens = !m_itens.isEmpty();
    for (QPushButton* b : {btnVincular, btnCadastrar, btnDesvincular})
        b->setEnabled(temItens);
    lblStatus->setText(temItens ? QStringLiteral("%1 itens  ").arg(m_itens.size()) : QString());
    m_mostrando = false;
}

void TFrmXml::mostrarLinha(int r) {
    // Needed here as well, since the button handlers and celulaAlterada() call this with
    // `m_mostrando` false: without it each cell set would come back as an edit and be saved.
    // Nested inside the blocker of mostrar() it restores the blocked state on leaving, not an open
    // one.
    const QSignalBlocker b(grid);
    const XmlItem& i = m_itens[r];
    // The first cell joins the item number and the link mark, for example "3 ✔" when `produtoLoc`
    // is above 0 and "3 ✘" otherwise.
    const QStringList t = {QString::number(i.nItem) +
                               (i.produtoLoc > 0 ? QStringLiteral(" ✔") : QStringLiteral(" ✘")),
                           i.produtoLoc > 0 ? QString::number(i.produtoLoc) : QString(),
                           i.codbarra,
                           i.descricaoLocal,
                           i.cfopE,
                           i.embalagem.toBrazilian(4),
                           i.quantS.toBrazilian(4),
                           i.qtdTotal.toBrazilian(4),
                           i.undS,
                           i.undE,
                           i.precoS.toBrazilian(4),
                           i.prAnterior.toBrazilian(4),
                           i.precoCusto.toBrazilian(4),
                           i.prMargem.toBrazilian(2),
                           i.prSugestao.toBrazilian(2),
                           i.prVendaAnterior.toBrazilian(2),
                           i.prVenda.toBrazilian(2)};
    for (int k = 0; k < cColunas; ++k) {
        auto* item = new QTableWidgetItem(t[k]);
        if (!kEditavel[k])
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        // The grid takes ownership of the new cell and deletes the one it replaces, so no pointer
        // to an old cell may be kept across this call.
        grid->setItem(r, k, item);
    }
}

// Takes one typed cell into its item. An accepted value is stored through gravarItem(), a rejected
// one leaves the item as it was; in both cases the row is drawn again from the item, which either
// shows the values that follow from the edit or puts the old text back.
void TFrmXml::celulaAlterada(int r, int coluna) {
    if (m_mostrando || r < 0 || r >= m_itens.size())
        return;
    XmlItem& i = m_itens[r];
    // Copied out before mostrarLinha() replaces the cell.
    const QString t = grid->item(r, coluna)->text().trimmed();
    bool valido = true;
    switch (coluna) {
    case cBarras:
        // Barcodes are cut to 20 characters and the CFOP to 4 without a message; the redrawn row
        // shows what was kept.
        i.codbarra = t.left(20);
        break;
    case cDescricao:
        i.descricaoLocal = t.toUpper();
        break;
    case cCfop:
        i.cfopE = t.left(4);
        break;
    case cUnid:
        i.undS = t.toUpper();
        break;
    case cUnidEstoq:
        i.undE = t.toUpper();
        break;
    case cQtdUnid: {
        const auto q = Quantidade4::parse(t);
        // A quantity has to be above zero, whereas price, margin and sale price below may be zero.
        // The test on `q` comes first, as text that can't be parsed gives no value to compare.
        valido = q && *q > Quantidade4();
        if (valido)
            aplicarQuantS(i, *q);
        break;
    }
    case cPreco: {
        const auto p = Preco10::parse(t);
        valido = p && *p >= Preco10();
        if (valido)
            i.precoS = *p;
        break;
    }
    case cMargem: {
        const auto m = Currency::parse(t);
        valido = m && *m >= Currency();
        if (valido)
            aplicarMargem(i, *m);
        break;
    }
    case cVenda: {
        const auto v = Currency::parse(t);
        valido = v && *v >= Currency();
        // Rounded before it is stored, so the item holds the same two decimals that the cell
        // displays.
        if (valido)
            i.prVenda = v->rounded(2);
        break;
    }
    default:
        // Leaves before the save and the redraw, for columns with nothing to store.
        return;
    }
    if (!valido)
        Mensagens::informacao(QStringLiteral("Valor inválido!"));
    else
        m_xml.gravarItem(i);
    mostrarLinha(r);
}

void TFrmXml::btnImportarClick() {
    importar(std::nullopt);
}

void TFrmXml::importarArquivo(const QString& arquivo) {
    importar(arquivo);
}

void TFrmXml::importar(const std::optional<QString>& dado) {
    // The button is disabled for the length of an import, and this check also turns away a second
    // call that comes in by importarArquivo() meanwhile.
    if (!btnImportar->isEnabled())
        return;
    // Clearing comes before the question, so answering no still leaves the window empty; mostrar()
    // brings the screen in line with the emptied staging.
    m_xml.limpar();
    mostrar();
    if (!Mensagens::confirmacao(QStringLiteral("Deseja importar o arquivo XML?")))
        return;
    btnImportar->setEnabled(false);
    // Enables the button again on every way out below: no file, file too large, file that won't
    // open, or the normal end.
    const auto fim = qScopeGuard([this] { btnImportar->setEnabled(true); });
    const QString pasta = QDir(ortaga::pastaPrograma()).filePath(QStringLiteral("NFe/Recebidas"));
    const QString arquivo =
        (dado ? *dado
              : ortaga::forms::escolherArquivoAbrir(this, QStringLiteral("Importar XML"), pasta,
                                                    QStringLiteral("Xml (*.Xml *.xml);;Todos (*)")))
            .trimmed();
    if (arquivo.isEmpty()) {
        Mensagens::atencao(QStringLiteral("Arquivo inválido!"));
        return;
    }
    QFile f(arquivo);
    // The size is checked before opening, so an oversized file is not loaded into memory. A path
    // that doesn't exist reports size 0, passes that check and is caught by open().
    if (f.size() > kTamanhoMaximoXml || !f.open(QIODevice::ReadOnly)) {
        Mensagens::atencao(f.size() > kTamanhoMaximoXml ? QStringLiteral("Arquivo XML grande demais!")
                                                        : QStringLiteral("Arquivo inválido!"));
        return;
    }
    // The bytes stay in the window because later documents of the same file are read from them
    // after a purchase is saved, without opening the file again.
    m_conteudo = f.readAll();
    m_arquivo = arquivo;
    // The count is not known yet; ler() receives its address in lerDocumento() and fills it in.
    m_documentos = 0;
    lerDocumento(0);
}

void TFrmXml::lerDocumento(int documento) {
    // A file of several NF-e makes one purchase of each: they are staged one after the other, a refused one
    // is told and passed over.
    const auto qual = [this](int d) {
        return m_documentos > 1 ? QStringLiteral("NFe %1 de %2").arg(d + 1).arg(m_documentos) : QString();
    };
    // A file signed outside the ICP-Brasil is read only after the warning, when the shop accepts such files.
    m_xml.confirmarCertificado = [](const QString& aviso) { return Mensagens::confirmacao(aviso); };
    // The first test lets the starting document in while `m_documentos` is still 0. For a file of
    // three whose first is refused: d = 0 enters by the first test, the count becomes 3, and d = 1
    // enters by the second. If the count stays 0, the loop ends after one pass.
    for (int d = documento; d == documento || d < m_documentos; ++d) {
        QString recusa;
        try {
            recusa = m_xml.ler(m_conteudo, m_arquivo, QDate::currentDate(), d, &m_documentos);
        } catch (const std::exception& e) {
            Mensagens::erro(ortaga::mensagemDe(e));
            // An exception ends the run, unlike a refusal, which goes on to the next document.
            break;
        }
        if (!recusa.isEmpty()) {
            Mensagens::atencao(m_documentos > 1 ? qual(d) + QStringLiteral(": ") + recusa : recusa);
            continue;
        }
        m_documento = d;
        // Told once per file: btnGravarClick() calls again with a document above 0. Refused
        // documents at the start don't suppress the notice, as the test looks at the starting
        // number and not at `d`.
        if (m_documentos > 1 && documento == 0)
            Mensagens::informacao(QStringLiteral("O arquivo contém %1 NFe: cada uma será uma compra, "
                                                 "importadas uma após a outra.")
                                      .arg(m_documentos));
        setWindowTitle(m_titulo + QStringLiteral(" - ") + m_arquivo +
                       (m_documentos > 1 ? QStringLiteral(" (") + qual(d) + QLatin1Char(')') : QString()));
        mostrar();
        grid->setFocus();
        return;
    }
    // Reached when no document was staged. Setting the position to the count means "none left",
    // which is how btnGravarClick() knows to close the window.
    m_documento = m_documentos;
    mostrar();
}

void TFrmXml::btnVincularClick() {
    const int r = grid->currentRow();
    if (r < 0 || r >= m_itens.size())
        return;
    // A reference, so the link is made on the window's own item and mostrarLinha() draws from that
    // same item afterwards.
    XmlItem& i = m_itens[r];
    if (i.produtoLoc >= 1) {
        Mensagens::informacao(QStringLiteral("Produto já está vinculado!"));
        return;
    }
    btnVincular->setEnabled(false);
    const auto fim = qScopeGuard([this] { btnVincular->setEnabled(true); });
    TfrmPesquisaProduto pesquisa(contexto(), this);
    pesquisa.FFornecedor = m_xml.cabecalho() ? m_xml.cabecalho()->fornecedor : 0;
    pesquisa.FProduto = i.idProdutoFor;
    pesquisa.idx = 2;
    pesquisa.edtLoc->setText(i.descricaoFornecedor.left(40));
    ortaga::forms::executarModal(pesquisa);
    // 0 means the search was closed without a choice, and the item stays unlinked. vincular()
    // answers with a message to show, or an empty text when there is nothing to tell.
    if (pesquisa.vCodProduto != 0)
        if (const QString m = m_xml.vincular(i, pesquisa.vCodProduto); !m.isEmpty())
            Mensagens::informacao(m);
    mostrarLinha(r);
}

// Registers a product from the item and links it. The checks run in order: already linked, sale
// price missing, barcode already registered. In the last case the user may link to that product
// instead; answering no goes on to the registration.
void TFrmXml::btnCadastrarClick() {
    const int r = grid->currentRow();
    if (r < 0 || r >= m_itens.size())
        return;
    XmlItem& i = m_itens[r];
    if (i.produtoLoc >= 1) {
        Mensagens::informacao(QStringLiteral("Já existe um produto vinculado ao item da NFe!"));
        return;
    }
    if (i.prVenda <= Currency()) {
        Mensagens::informacao(QStringLiteral("Informe o preço de venda!"));
        return;
    }
    if (const auto p = m_xml.produtoComCodigoBarras(i)) {
        if (Mensagens::confirmacao(
                QStringLiteral("O produto ") + p->descricao +
                QStringLiteral("\r\nEstá cadastrado com o código de barras \r\nDeseja vincular ao "
                               "produto?"))) {
            m_xml.vincular(i, p->codigo);
            mostrarLinha(r);
            // Moves to the next item so the user can work down the list; on the last row the
            // selection stays.
            if (r + 1 < grid->rowCount())
                grid->selectRow(r + 1);
            return;
        }
    }
    btnCadastrar->setEnabled(false);
    const auto fim = qScopeGuard([this] { btnCadastrar->setEnabled(true); });
    const TRetornoCadastro novo = TFrmCadProduto::incluir(
        contexto(), ortaga::compras::telas::colunasProduto(m_xml.novoProduto(i, QDate::currentDate())), this);
    // The identifier arrives as text, and toInt() gives 0 for anything that isn't a number, so a
    // cancelled window or one without a code links nothing.
    if (novo.Alterado && novo.Identificador.toInt() > 0)
        m_xml.vincular(i, novo.Identificador.toInt());
    mostrarLinha(r);
    if (r + 1 < grid->rowCount())
        grid->selectRow(r + 1);
}

void TFrmXml::btnDesvincularClick() {
    const int r = grid->currentRow();
    if (r < 0 || r >= m_itens.size())
        return;
    btnDesvincular->setEnabled(false);
    const auto fim = qScopeGuard([this] { btnDesvincular->setEnabled(true); });
    if (!Mensagens::confirmacao(QStringLiteral("Tem certeza de que deseja desvincular o produto?")))
        return;
    m_xml.desvincular(m_itens[r]);
    mostrarLinha(r);
}

void TFrmXml::btnGravarClick() {
    if (!btnGravar->isEnabled())
        return;
    const QString recusa = m_xml.recusaGravacao();
    if (!recusa.isEmpty()) {
        // The kind of message box depends on how the refusal begins, so rewording those messages
        // in the service also changes the box shown here.
        if (recusa.startsWith(QStringLiteral("Já existe")) || recusa.startsWith(QStringLiteral("Existem")))
            Mensagens::atencao(recusa);
        else
            Mensagens::informacao(recusa);
        return;
    }
    btnGravar->setEnabled(false);
    const auto fim = qScopeGuard([this] { btnGravar->setEnabled(true); });
    int compra = 0;
    try {
        // If this throws, the handler returns before limpar() below, so this method doesn't
        // discard the staged document and the user can try again.
        compra = m_xml.gravarCompra(QDate::currentDate());
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Erro -186: ") + ortaga::mensagemDe(e));
        Mensagens::erro(QStringLiteral("Erro ao gravar os itens da compra!\r\n") + ortaga::mensagemDe(e) +
                        QStringLiteral("\r\nEntre em contato com o suporte técnico"));
        return;
    }
    {
        // The purchase already exists, so its window opens to alter it. The block destroys that
        // window before the staging is cleared and the next document is read.
        TfrmCadCompra tela(contexto(), compra, TfrmCadCompra::Modo::Alterar, this, m_partida);
        ortaga::forms::executarModal(tela);
    }
    m_xml.limpar();
    // The file's next document, when it holds more.
    if (m_documento + 1 < m_documentos) {
        // With two documents, saving the first gives 0 + 1 < 2 and stages number 1, so the window
        // stays open. Saving that one gives 1 + 1 < 2, which is false, and the window closes. It
        // also closes when the remaining documents are all refused, because lerDocumento() then
        // leaves the position equal to the count.
        lerDocumento(m_documento + 1);
        if (m_documento < m_documentos)
            return;
    }
    // Skips the leaving question set in `confirmacaoSaida`, as no document is left to work on.
    fecharSemPerguntar();
}
