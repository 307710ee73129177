// The pages of the product form: the basic data, the taxes and the satellite pages' frames.
#include "uCadProduto.h"

#include "RegrasProduto.h"
#include "TelasProdutosInterno.h"
#include "uCadProdutoInterno.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

using ortaga::catalogo::CampoProduto;
using ortaga::catalogo::TiposItem;

namespace {

// Items of the fixed lists: text shown, value stored.
using Itens = std::initializer_list<std::pair<const char*, const char*>>;

// The second part of each pair is the stored code, one digit from "0" to "8", and must stay a
// string because `lista` attaches it to the item as text. Literals broken over several lines join
// into one, so the wrapped entries are still single items with a single code. The array behind the
// constant lives as long as the constant itself, so handing it to `lista` by value copies no
// entries.
const Itens Origens = {
    {"0 - Nacional, exceto as indicadas nos códigos 3, 4, 5 e 8", "0"},
    {"1 - Estrangeira – Importação direta, exceto a indicada no código 6", "1"},
    {"2 - Estrangeira – Adquirida no mercado interno, exceto a indicada no código 7", "2"},
    {"3 - Nacional, mercadoria ou bem com Conteúdo de Importação superior a 40% (quarenta por cento) e "
     "inferior "
     "ou igual a 70% (setenta por cento)",
     "3"},
    {"4 - Nacional, cuja produção tenha sido feita em conformidade com os processos produtivos básicos (PPB) "
     "de "
     "que tratam o Decreto-Lei nº 288/1967, e as Leis nºs 8.248/1991, 8.387/1991, 10.176/2001 e 11.484/2007",
     "4"},
    {"5 - Nacional, mercadoria ou bem com Conteúdo de Importação inferior ou igual a 40% (quarenta por "
     "cento)",
     "5"},
    {"6 - Estrangeira - Importação direta, sem similar nacional, constante em lista da CAMEX", "6"},
    {"7 - Estrangeira – Adquirida no mercado interno, sem similar nacional, constante em lista de Resolução "
     "CAMEX e gás natural",
     "7"},
    {"8 – Nacional, mercadoria ou bem com Conteúdo de Importação superior a 70% (setenta por cento)", "8"},
};

// Makes a named list owned by `pai`. Fixed choices come in `itens`, shown text first and stored
// value second; without them the list starts with no items and is filled later, as cbTipo is by
// its own loop in montarBasicos.
QComboBox* lista(QWidget* pai, const char* nome, Itens itens = {}) {
    auto* c = new QComboBox(pai);
    // Object names are plain ASCII, so QLatin1String is enough. The item texts have accents and
    // dashes and must go through fromUtf8 below, or they would show garbled.
    c->setObjectName(QLatin1String(nome));
    // Long entries (origins, CFOP, NCM descriptions) widen the open list, not the window.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // With the adjust policy above, this count of characters sets the width the list asks for,
    // whatever the length of its items. A 150-character origin asks for no more room than "Bar".
    c->setMinimumContentsLength(12);
    // The value goes in as the item's user data, which is what a Campo bound to a list takes as
    // the field's value. Code that looks for a stored value must search the data, not the text.
    for (const auto& [texto, valor] : itens)
        c->addItem(QString::fromUtf8(texto), QString::fromUtf8(valor));
    // QComboBox selects the first item by itself when it is added to an empty list. Clearing the
    // selection keeps an unset field from looking like a choice, such as "0 - Nacional" for a
    // product with no origin. This covers the items passed in `itens`; adding the first item to
    // the list afterwards selects it again.
    c->setCurrentIndex(-1);
    return c;
}

// The check box counterpart of `lista`: owned by `pai`, named for lookup, and unchecked until a
// product is written to the screen.
QCheckBox* marca(QWidget* pai, const char* nome, const char* texto) {
    auto* c = new QCheckBox(QString::fromUtf8(texto), pai);
    c->setObjectName(QLatin1String(nome));
    return c;
}

// Puts several controls side by side as one widget, so that a form row, which takes one field, can
// hold an edit and its button. Adding them to the layout makes them children of the new widget,
// whatever parent they were created with; their object names are unaffected.
QWidget* lado(QWidget* pai, std::initializer_list<QWidget*> ws) {
    auto* w = new QWidget(pai);
    auto* h = new QHBoxLayout(w);
    // A layout's default margins would indent and heighten this row against the rows that hold a
    // bare edit.
    h->setContentsMargins(0, 0, 0, 0);
    // The first control takes the spare width and the others keep their own. With {edtCodBarra,
    // btnGerarCodBarra} the edit stretches and the "..." button stays small; with {cbNCM, edtNCM}
    // it is the list that stretches. The order of the arguments therefore decides the look of the
    // row. An empty list never enters the loop, so its begin() is not read.
    for (QWidget* x : ws)
        h->addWidget(x, x == *ws.begin() ? 1 : 0);
    return w;
}

// The page's contents in a scroll area: on a small screen the page scrolls instead of the window growing
// past it.
QWidget* rolagem(QWidget* pagina) {
    // The page must not have a layout yet, since the one made below becomes its only layout.
    // Callers put their own layout on the widget returned, not on the page.
    auto* area = new QScrollArea(pagina);
    // The name is derived from the page's, so the page must be named before this runs for each
    // area to get a distinct name.
    area->setObjectName(pagina->objectName() + QStringLiteral("Rolagem"));
    // Lets the contents widen and grow with the visible area. Without it they would stay at their
    // own preferred size and leave the rest of a large window blank.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    auto* conteudo = new QWidget(area);
    // The scroll area takes ownership of the contents, so destroying the page destroys everything
    // laid out in it.
    area->setWidget(conteudo);
    auto* l = new QVBoxLayout(pagina);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(area);
    return conteudo;
}

} // namespace

// Works in three steps whose order matters: create the controls, lay them out, then bind them to
// product fields. A Campo copies the control's pointer, so a control created after its binding
// would leave a meaningless pointer in m_campos. The bindings are appended, so a second call would
// duplicate them. The page tsBasicos must already exist.
void TFrmCadProduto::montarBasicos() {
    QWidget* b = tsBasicos;
    edtCodigo = caixa(b, "edtCodigo");
    edtDtCadastro = caixa(b, "edtDtCadastro");
    edtDtAlterado = caixa(b, "edtDtAlterado");
    // These three and edtUsuario below are the controls of the fields that Campo::somenteLeitura
    // names. A field added to one place needs the other as well.
    for (QLineEdit* e : {edtCodigo, edtDtCadastro, edtDtAlterado})
        e->setReadOnly(true);
    // This label is kept in a member, like those of IAT and IPPT below, so other methods of the
    // form can reach it together with its field. Labels made by addRow from a text have no such
    // handle.
    lblUsuario = new QLabel(QStringLiteral("Usuario"), b);
    edtUsuario = caixa(b, "edtUsuario");
    edtUsuario->setReadOnly(true);
    edtDescricao = caixa(b, "edtDescricao", 100);
    edtCodBarra = caixa(b, "edtCodBarra", 14);
    edtCodBarra->setToolTip(QStringLiteral("Use um leitor de código de barras ou digite manualmente"));
    btnGerarCodBarra = botao(b, "btnGerarCodBarra", QStringLiteral("..."));
    btnGerarCodBarra->setToolTip(QStringLiteral("Gerar código de barras para uso interno"));
    edtPrefixoBalanca = caixa(b, "edtPrefixoBalanca", 7);
    edtPrefixoBalanca->setToolTip(QStringLiteral("Permite associar um produto a uma balança"));
    edtReferencia = caixa(b, "edtReferencia", 20);
    // The item types have no separate code: each text is added as its own value, so what the user
    // sees is exactly what is stored. Rewording an entry of TiposItem would stop it matching
    // products saved with the old wording.
    cbTipo = lista(b, "cbTipo");
    for (const QString& t : TiposItem)
        cbTipo->addItem(t, t);
    edtLocalizacao = caixa(b, "edtLocalizacao", 40);
    edtComplemento = caixa(b, "edtComplemento", 100);
    edtComplemento->setToolTip(QStringLiteral("Informações complementares do produto"));
    edtPrCusto = caixa(b, "edtPrCusto");
    edtPrCusto->setToolTip(QStringLiteral("Último preço de compra do fornecedor"));
    edtPercCusto = caixa(b, "edtPercCusto");
    edtPercCusto->setToolTip(QStringLiteral(
        "Percentual de custos, como impostos, taxas de cartão, custos de frete, comissões de venda, "
        "matérias-primas, embalagens, e despesas operacionais"));
    edtPrCusto2 = caixa(b, "edtPrCusto2");
    edtPrCusto2->setToolTip(QStringLiteral("Custo da mercadoria vendida"));
    edtMargem = caixa(b, "edtMargem");
    edtMargem->setToolTip(
        QStringLiteral("Porcentagem de ganho que você terá após a venda do produto (10% à 15%)"));
    edtPrVenda = caixa(b, "edtPrVenda");
    edtQtdAtacado = caixa(b, "edtQtdAtacado");
    edtPrecoAtacado = caixa(b, "edtPrecoAtacado");
    edtQtdMin = caixa(b, "edtQtdMin");
    edtQtdAtual = caixa(b, "edtQtdAtual");
    edtDataValidade = caixa(b, "edtDataValidade");
    edtDesconto = caixa(b, "edtDesconto");
    edtPesoB = caixa(b, "edtPesoB");
    edtPesoL = caixa(b, "edtPesoL");
    edtDiasValidade = caixa(b, "edtDiasValidade", 4);
    edtDiasValidade->setToolTip(QStringLiteral("Dias de validade do produto quando exportado para balança"));
    edtNCM = caixa(b, "edtNCM", 8);
    cbNCM = lista(b, "cbNCM");
    edtCEST = caixa(b, "edtCEST", 7);
    cbCEST = lista(b, "cbCEST");
    lblIAT = new QLabel(QStringLiteral("IAT"), b);
    // The stored letters have meaning only within their own list: "T" is Truncamento here and
    // Terceiros in the IPPT list below.
    cbIAT = lista(b, "cbIAT", {{"Arredondamento", "A"}, {"Truncamento", "T"}});
    lblIPPT = new QLabel(QStringLiteral("IPPT"), b);
    cbIPPT = lista(b, "cbIPPT", {{"Própria", "P"}, {"Terceiros", "T"}});
    // These three start empty, as do cbNCM and cbCEST above, because their entries are not fixed
    // texts.
    cbUnidade = lista(b, "cbUnidade");
    cbMarca = lista(b, "cbMarca");
    cbGrupo = lista(b, "cbGrupo");
    btnUnidade = botao(b, "btnUnidade", QStringLiteral("+"));
    btnUnidade->setToolTip(QStringLiteral("Cadastrar unidade"));
    btnMarca = botao(b, "btnMarca", QStringLiteral("+"));
    btnMarca->setToolTip(QStringLiteral("Cadastrar marca"));
    btnGrupo = botao(b, "btnGrupo", QStringLiteral("+"));
    btnGrupo->setToolTip(QStringLiteral("Cadastrar grupo"));

    // Called before the bindings at the end, which use the check boxes and cbTipoAlimento it
    // creates. The box it returns is not placed yet; it goes under the two columns further down.
    QWidget* parametros = montarParametros(b);

    auto* f1 = new QFormLayout;
    f1->addRow(QStringLiteral("Código"), edtCodigo);
    f1->addRow(QStringLiteral("Data Cadastro"), edtDtCadastro);
    f1->addRow(QStringLiteral("Data Alterado"), edtDtAlterado);
    f1->addRow(lblUsuario, edtUsuario);
    f1->addRow(QStringLiteral("Descrição"), edtDescricao);
    f1->addRow(QStringLiteral("Código de Barras"), lado(b, {edtCodBarra, btnGerarCodBarra}));
    // The scale file names the product by its own code, whatever is typed here: say so beside the field.
    auto* lblCodigoBalanca = new QLabel(QStringLiteral("A balança recebe o Código do produto"), b);
    lblCodigoBalanca->setObjectName(QStringLiteral("lblCodigoBalanca"));
    f1->addRow(QStringLiteral("Cód. Balança "), lado(b, {edtPrefixoBalanca, lblCodigoBalanca}));
    f1->addRow(QStringLiteral("Referência"), edtReferencia);
    f1->addRow(QStringLiteral("Tipo"), cbTipo);
    f1->addRow(QStringLiteral("F2 | Unidade"), lado(b, {cbUnidade, btnUnidade}));
    f1->addRow(QStringLiteral("F2 | Marca"), lado(b, {cbMarca, btnMarca}));
    f1->addRow(QStringLiteral("F2 | Grupo"), lado(b, {cbGrupo, btnGrupo}));
    f1->addRow(QStringLiteral("Localização"), edtLocalizacao);
    f1->addRow(QStringLiteral("Inf. Complementar"), edtComplemento);
    auto* f2 = new QFormLayout;
    // Names and labels are easy to mix up here: edtPrCusto is the purchase price, while the cost
    // price is edtPrCusto2.
    f2->addRow(QStringLiteral("Preço Compra"), edtPrCusto);
    f2->addRow(QStringLiteral("Custos (%)"), edtPercCusto);
    f2->addRow(QStringLiteral("Preço Custo"), edtPrCusto2);
    f2->addRow(QStringLiteral("Margem Lucro (%)"), edtMargem);
    f2->addRow(QStringLiteral("Preço Venda"), edtPrVenda);
    f2->addRow(QStringLiteral("Qtd. Atacado"), edtQtdAtacado);
    f2->addRow(QStringLiteral("Preço Atacado"), edtPrecoAtacado);
    f2->addRow(QStringLiteral("Estoque Minímo"), edtQtdMin);
    f2->addRow(QStringLiteral("Estoque Atual"), edtQtdAtual);
    f2->addRow(QStringLiteral("Data Validade"), edtDataValidade);
    f2->addRow(QStringLiteral("Desconto Máximo (%)"), edtDesconto);
    f2->addRow(QStringLiteral("Peso Bruto (kg)"), edtPesoB);
    f2->addRow(QStringLiteral("Peso Liquido (kg)"), edtPesoL);
    f2->addRow(QStringLiteral("Validade Balança"), edtDiasValidade);
    // NCM and CEST each have two controls for one value, the list to choose by description and the
    // edit with the code.
    f2->addRow(QStringLiteral("NCM"), lado(b, {cbNCM, edtNCM}));
    f2->addRow(QStringLiteral("CEST"), lado(b, {cbCEST, edtCEST}));
    f2->addRow(lblIAT, cbIAT);
    f2->addRow(lblIPPT, cbIPPT);
    // Equal stretch gives both columns the same share of the width. The vertical layout is needed
    // to put the parameters box below them, across the whole page.
    auto* h = new QHBoxLayout;
    h->addLayout(f1, 1);
    h->addLayout(f2, 1);
    auto* v = new QVBoxLayout(rolagem(b));
    v->addLayout(h);
    v->addWidget(parametros);
    // Takes up the spare height of a tall window, so the rows stay together at the top instead of
    // spreading apart.
    v->addStretch();

    using C = CampoProduto;
    // The third value is the number of decimals shown: quantities and weights ask for 3, the rest
    // keep the default 2, which matters to numeric fields alone. It does not limit typing:
    // Campo::definir reads four decimals, and for a quantity turns 1.5 from raw 15000 into
    // 1500000. cbNCM and cbCEST have no entry, as the edits beside them carry the codes. Some
    // check boxes differ in name from their field: ckGas is bound to combustivel and
    // ckPermiteVenda to efiscal.
    m_campos << Campo{edtCodigo, C::codigo} << Campo{edtUsuario, C::login}
             << Campo{edtDtCadastro, C::dtCadastro} << Campo{edtDtAlterado, C::dtAlterado}
             << Campo{edtDescricao, C::descricao} << Campo{edtCodBarra, C::codBarra}
             << Campo{edtPrefixoBalanca, C::prefixoBalanca} << Campo{edtReferencia, C::referencia}
             << Campo{cbTipo, C::tipo} << Campo{edtLocalizacao, C::localizacao}
             << Campo{edtComplemento, C::complemento} << Campo{edtPrCusto, C::prCusto}
             << Campo{edtPercCusto, C::percCusto} << Campo{edtPrCusto2, C::prCusto2}
             << Campo{edtMargem, C::margem} << Campo{edtPrVenda, C::prVenda}
             << Campo{edtQtdAtacado, C::qtdAtacado, 3} << Campo{edtPrecoAtacado, C::precoAtacado}
             << Campo{edtQtdMin, C::qtdMin, 3} << Campo{edtQtdAtual, C::qtdAtual, 3}
             << Campo{edtDataValidade, C::dataValidade} << Campo{edtDesconto, C::desconto}
             << Campo{edtPesoB, C::pesoB, 3} << Campo{edtPesoL, C::pesoL, 3}
             << Campo{edtDiasValidade, C::diasValidade} << Campo{edtNCM, C::ncm} << Campo{edtCEST, C::cest}
             << Campo{cbIAT, C::iat} << Campo{cbIPPT, C::ippt} << Campo{cbUnidade, C::unidade}
             << Campo{cbMarca, C::marca} << Campo{cbGrupo, C::grupo} << Campo{ckPesavel, C::produtoPesado}
             << Campo{ckGas, C::combustivel} << Campo{ckComposicao, C::composicao}
             << Campo{ckPermiteVenda, C::efiscal} << Campo{ckAtivo, C::ativo}
             << Campo{ckFabricado, C::fabricado} << Campo{ckFracionado, C::fracionado}
             << Campo{ckServico, C::servico} << Campo{cbTipoAlimento, C::tipoAlimento};
}

// The product's switches and the ticket's destination, in a box of the basic page.
QWidget* TFrmCadProduto::montarParametros(QWidget* pagina) {
    // Creates the controls and returns the box for the caller to place. The bindings to product
    // fields are made by montarBasicos, so a switch added here needs an entry there too.
    auto* parametros = new QGroupBox(QStringLiteral("Parâmetros"), pagina);
    ckPesavel = marca(parametros, "ckPesavel", "Pesável");
    ckGas = marca(parametros, "ckGas", "Gás GLP");
    ckComposicao = marca(parametros, "ckComposicao", "Composição");
    ckPermiteVenda = marca(parametros, "ckPermiteVenda", "Permite Venda");
    ckAtivo = marca(parametros, "ckAtivo", "Ativo");
    ckFabricado = marca(parametros, "ckFabricado", "Fabricado");
    ckFracionado = marca(parametros, "ckFracionado", "Fracionado");
    ckServico = marca(parametros, "ckServico", "Serviço");
    // Where a table's ticket sends the item: the kitchen's printer or the bar's.
    cbTipoAlimento = lista(parametros, "cbTipoAlimento", {{"Cozinha", "C"}, {"Bar", "B"}});
    // Narrower than the 12 characters `lista` asks for: the list shares one grid cell with its
    // label, and its longest entry, "Cozinha", has 7 letters.
    cbTipoAlimento->setMinimumContentsLength(8);
    auto* gp = new QGridLayout(parametros);
    // Fills the grid four to a row, in the order listed: ckPesavel is 0, at row 0, column 0;
    // ckAtivo is 4, at row 1, column 0; ckServico is 7, at row 1, column 3.
    int i = 0;
    for (QCheckBox* c :
         {ckPesavel, ckGas, ckComposicao, ckPermiteVenda, ckAtivo, ckFabricado, ckFracionado, ckServico}) {
        gp->addWidget(c, i / 4, i % 4);
        ++i;
    }
    // Label and list are wrapped in one widget so that together they take a single cell.
    auto* comanda = new QWidget(parametros);
    auto* hc = new QHBoxLayout(comanda);
    hc->setContentsMargins(0, 0, 0, 0);
    auto* lblComanda = new QLabel(QStringLiteral("Comanda"), comanda);
    // Ties the label to its list by hand, which addRow does by itself for the labels it makes in
    // the form layouts.
    lblComanda->setBuddy(cbTipoAlimento);
    hc->addWidget(lblComanda);
    hc->addWidget(cbTipoAlimento, 1);
    // After eight check boxes `i` is 8, so the ticket's destination lands at row 2, column 0. It
    // follows the boxes: a ninth one would push it to column 1.
    gp->addWidget(comanda, i / 4, i % 4);
    return parametros;
}

// Follows the same order as montarBasicos, controls, then layout, then bindings, and likewise
// appends to m_campos, so it must run once, with tsImpostos already made.
void TFrmCadProduto::montarImpostos() {
    QWidget* t = tsImpostos;
    cbOrigem = lista(t, "cbOrigem", Origens);
    // The stored letter is not always the initial of the text: Substituição Tributária is stored
    // as "F".
    cbSitTrib = lista(
        t, "cbSitTrib",
        {{"Tributado", "T"}, {"Substituição Tributária", "F"}, {"Isento", "I"}, {"Não Tributado", "N"}});
    cbCFOP = lista(t, "cbCFOP");
    edtCST = caixa(t, "edtCST", 3);
    btnCST = botao(t, "btnCST", QStringLiteral("?"));
    btnCST->setToolTip(QStringLiteral("Pesquisar tabela  CST/ICMS"));
    cbCSOSN = lista(t, "cbCSOSN");
    edtAliqIcms = caixa(t, "edtAliqIcms");
    // Outside the state the CFOP is typed, while inside the state it is chosen from a list. Both
    // controls are bound as text or list through the same Campo, so the difference stays on the
    // screen.
    edtCFOPExterno = caixa(t, "edtCFOPExterno", 4);
    edtCSTExterno = caixa(t, "edtCSTExterno", 3); // origin and situation, as in the state
    btnCSTExterno = botao(t, "btnCSTExterno", QStringLiteral("?"));
    btnCSTExterno->setToolTip(QStringLiteral("Pesquisar tabela  ICMS"));
    cbCSOSNExterno = lista(t, "cbCSOSNExterno");
    edtAliqIcmsExterno = caixa(t, "edtAliqIcmsExterno");
    cbBeneficio = lista(t, "cbBeneficio");
    btnBeneficio = botao(t, "btnBeneficio", QStringLiteral("+"));
    btnBeneficio->setToolTip(QStringLiteral("Cadastrar benefício fiscal"));
    cbDesoneracao = lista(t, "cbDesoneracao");
    edtFCP = caixa(t, "edtFCP");
    edtReducaoBase = caixa(t, "edtReducaoBase");
    edtMVANormal = caixa(t, "edtMVANormal");
    edtMVA = caixa(t, "edtMVA");
    edtIcmsDiferido = caixa(t, "edtIcmsDiferido");
    ckMonofasica = marca(t, "ckMonofasica", "Tributação Monofásica ICMS");
    cbCSTIPI = lista(t, "cbCSTIPI");
    edtAliqIPI = caixa(t, "edtAliqIPI");
    cbCSTE = lista(t, "cbCSTE");
    cbCSTS = lista(t, "cbCSTS");
    edtAliqPIS = caixa(t, "edtAliqPIS");
    edtAliqCOF = caixa(t, "edtAliqCOF");
    edtAliqCBS = caixa(t, "edtAliqCBS");
    edtAliqIBS = caixa(t, "edtAliqIBS");
    edtAliqIS = caixa(t, "edtAliqIS");
    edtCSTCBS = caixa(t, "edtCSTCBS", 3);
    edtCSTIBS = caixa(t, "edtCSTIBS", 3);
    edtCSTIS = caixa(t, "edtCSTIS", 3);
    edtCTrib = caixa(t, "edtCTrib", 6);

    auto* f1 = new QFormLayout;
    f1->addRow(QStringLiteral("Origem Mercadoria"), cbOrigem);
    f1->addRow(QStringLiteral("Situação Tributária"), cbSitTrib);
    f1->addRow(QStringLiteral("CFOP Dentro do Estado"), cbCFOP);
    f1->addRow(QStringLiteral("CST Dentro do Estado"), lado(t, {edtCST, btnCST}));
    f1->addRow(QStringLiteral("CSOSN Dentro do Estado"), cbCSOSN);
    f1->addRow(QStringLiteral("Alíq. ICMS Dento do Estado (%)"), edtAliqIcms);
    f1->addRow(QStringLiteral("CFOP Fora do Estado"), edtCFOPExterno);
    f1->addRow(QStringLiteral(" CST Fora do Estado"), lado(t, {edtCSTExterno, btnCSTExterno}));
    f1->addRow(QStringLiteral("CSOSN Fora do Estado"), cbCSOSNExterno);
    f1->addRow(QStringLiteral("Alíq. ICMS Fora do Estado (%)"), edtAliqIcmsExterno);
    f1->addRow(QStringLiteral("F2 | Cód. Benefício Fiscal"), lado(t, {cbBeneficio, btnBeneficio}));
    f1->addRow(QStringLiteral("Motivo Desoneração"), cbDesoneracao);
    f1->addRow(QStringLiteral("FCP (%)"), edtFCP);
    f1->addRow(QStringLiteral("Redução Base de Cálculo (%)"), edtReducaoBase);
    auto* f2 = new QFormLayout;
    // The two margins differ by tax regime: edtMVANormal for the normal one and edtMVA, the field
    // without a suffix, for Simples.
    f2->addRow(QStringLiteral("MVA Normal (%)"), edtMVANormal);
    f2->addRow(QStringLiteral("MVA Simples (%)"), edtMVA);
    f2->addRow(QStringLiteral("ICMS Diferenciado (%)"), edtIcmsDiferido);
    // The check box carries its own text, so it takes the whole row without a label.
    f2->addRow(ckMonofasica);
    f2->addRow(QStringLiteral("Código IPI"), cbCSTIPI);
    f2->addRow(QStringLiteral("Alíquota IPI (%)"), edtAliqIPI);
    f2->addRow(QStringLiteral("PIS/COFINS Entrada"), cbCSTE);
    f2->addRow(QStringLiteral("PIS/COFINS Saída"), cbCSTS);
    f2->addRow(QStringLiteral("Alíquota PIS (%)"), edtAliqPIS);
    f2->addRow(QStringLiteral("Alíquota COFINS (%)"), edtAliqCOF);
    f2->addRow(QStringLiteral("Alíquota CBS (%)"), edtAliqCBS);
    f2->addRow(QStringLiteral("Alíquota IBS (%)"), edtAliqIBS);
    f2->addRow(QStringLiteral("Alíquota IS (%)"), edtAliqIS);
    f2->addRow(QStringLiteral("CST CBS"), edtCSTCBS);
    f2->addRow(QStringLiteral("CST IBS"), edtCSTIBS);
    f2->addRow(QStringLiteral("CST IS"), edtCSTIS);
    f2->addRow(QStringLiteral("Classificação Tributária"), edtCTrib);
    // The columns are the whole content of this page, so they go straight into the scroll area,
    // without the outer vertical layout of the basic page.
    auto* h = new QHBoxLayout(rolagem(t));
    h->addLayout(f1, 1);
    h->addLayout(f2, 1);

    using C = CampoProduto;
    // No entry gives a number of decimals, so the rates on this page show two. The "?" and "+"
    // buttons hold no value and have no entry.
    m_campos << Campo{cbOrigem, C::origem} << Campo{cbSitTrib, C::situacaoTributaria}
             << Campo{cbCFOP, C::cfop} << Campo{edtCST, C::cstIcms} << Campo{cbCSOSN, C::csosn}
             << Campo{edtAliqIcms, C::aliqIcm} << Campo{edtCFOPExterno, C::cfopExterno}
             << Campo{edtCSTExterno, C::cstExterno} << Campo{cbCSOSNExterno, C::csosnExterno}
             << Campo{edtAliqIcmsExterno, C::aliqIcmsExterno} << Campo{cbBeneficio, C::codBeneficio}
             << Campo{cbDesoneracao, C::motivoDesoneracao} << Campo{edtFCP, C::fcp}
             << Campo{edtReducaoBase, C::reducaoBase} << Campo{edtMVANormal, C::mvaNormal}
             << Campo{edtMVA, C::mva} << Campo{edtIcmsDiferido, C::icmsDiferido}
             << Campo{ckMonofasica, C::tributacaoMonofasica} << Campo{cbCSTIPI, C::cstIpi}
             << Campo{edtAliqIPI, C::aliqIpi} << Campo{cbCSTE, C::cste} << Campo{cbCSTS, C::csts}
             << Campo{edtAliqPIS, C::aliqPis} << Campo{edtAliqCOF, C::aliqCof}
             << Campo{edtAliqCBS, C::aliqCbs} << Campo{edtAliqIBS, C::aliqIbs} << Campo{edtAliqIS, C::aliqIs}
             << Campo{edtCSTCBS, C::cstCbs} << Campo{edtCSTIBS, C::cstIbs} << Campo{edtCSTIS, C::cstIs}
             << Campo{edtCTrib, C::cTrib};
}

// Builds the short pages, each with its layout directly on the page instead of in a scroll area.
// The pages must exist and have no layout yet.
void TFrmCadProduto::montarOutras() {
    // Promoção
    edtInicioPromocao = caixa(tsPromocao, "edtInicioPromocao");
    edtFimPromocao = caixa(tsPromocao, "edtFimPromocao");
    edtPromoVarejo = caixa(tsPromocao, "edtPromoVarejo");
    edtPromoAtacado = caixa(tsPromocao, "edtPromoAtacado");
    btnLimparPromocao = botao(tsPromocao, "btnLimparPromocao", QStringLiteral("Limpar "));
    auto* fp = new QFormLayout(tsPromocao);
    fp->addRow(QStringLiteral("Início"), edtInicioPromocao);
    fp->addRow(QStringLiteral("Fim"), edtFimPromocao);
    fp->addRow(QStringLiteral("Preço Promoção Varejo"), edtPromoVarejo);
    fp->addRow(QStringLiteral("Preço Promoção Atacado"), edtPromoAtacado);
    fp->addRow(btnLimparPromocao);
    // Imagem
    imgFoto = new QLabel(tsImagem);
    imgFoto->setObjectName(QStringLiteral("imgFoto"));
    imgFoto->setAlignment(Qt::AlignCenter);
    imgFoto->setMinimumSize(300, 300);
    // A QLabel has no click signal, so events of the picture and of its placeholder are passed to
    // the form's eventFilter. Both labels need the filter to respond alike.
    imgFoto->installEventFilter(this);
    lblSemFoto = new QLabel(QStringLiteral("Sem imagem"), tsImagem);
    lblSemFoto->setObjectName(QStringLiteral("lblSemFoto"));
    lblSemFoto->setAlignment(Qt::AlignCenter);
    // Same minimum size as the picture, so swapping one label for the other does not make the page
    // jump.
    lblSemFoto->setMinimumSize(300, 300);
    lblSemFoto->setFrameShape(QFrame::Box);
    lblSemFoto->installEventFilter(this);
    btnCarregarFoto = botao(tsImagem, "btnCarregarFoto", QStringLiteral("Carregar"));
    btnLimparFoto = botao(tsImagem, "btnLimparFoto", QStringLiteral("Limpar"));
    auto* vi = new QVBoxLayout(tsImagem);
    // A hidden widget takes no room in a box layout, so whichever of the two labels is visible
    // gets the whole area. With both visible they would split the height equally.
    vi->addWidget(imgFoto, 1);
    vi->addWidget(lblSemFoto, 1);
    vi->addWidget(lado(tsImagem, {btnCarregarFoto, btnLimparFoto}));
    // Restaurante/Delivery
    edtComplementoRest = caixa(tsRestaurante, "edtComplementoRest", 100);
    edtQtdSabores = caixa(tsRestaurante, "edtQtdSabores", 4);
    auto* fr = new QFormLayout(tsRestaurante);
    fr->addRow(QStringLiteral("Descrição Complementar"), edtComplementoRest);
    fr->addRow(QStringLiteral("Quantidade Sabores"), edtQtdSabores);
    // Gás GLP
    edtANP = caixa(tsGas, "edtANP", 20);
    edtGLP = caixa(tsGas, "edtGLP");
    edtGNN = caixa(tsGas, "edtGNN");
    edtGNI = caixa(tsGas, "edtGNI");
    // Not to be confused with edtPesoL, the net weight of the basic page: this one is labelled
    // "Valor Partida" and is bound to pesoLiq, a separate field.
    edtPesoLiq = caixa(tsGas, "edtPesoLiq");
    edtAdRem = caixa(tsGas, "edtAdRem");
    auto* fg = new QFormLayout(tsGas);
    fg->addRow(QStringLiteral("Código ANP"), edtANP);
    fg->addRow(QStringLiteral("GLP (%)"), edtGLP);
    fg->addRow(QStringLiteral("GNn (%)"), edtGNN);
    fg->addRow(QStringLiteral("GNi (%)"), edtGNI);
    fg->addRow(QStringLiteral("Valor Partida"), edtPesoLiq);
    fg->addRow(QStringLiteral("ICMS Ad Rem (%)"), edtAdRem);
    // The composition, variant and serial controls are not created in this method, and the
    // bindings below leave them out: their rows belong to the satellites the form holds beside the
    // product, not to single product fields.
    montarSatelites();

    using C = CampoProduto;
    // The gas percentages and values show four decimals, as many as Campo::definir reads from a
    // typed number, so nothing typed is hidden when the field is shown again. The promotion prices
    // keep the default two.
    m_campos << Campo{edtInicioPromocao, C::inicioPromocao} << Campo{edtFimPromocao, C::fimPromocao}
             << Campo{edtPromoVarejo, C::precoPromoVarejo} << Campo{edtPromoAtacado, C::precoPromoAtacado}
             << Campo{edtQtdSabores, C::qtdSabores} << Campo{edtANP, C::anp} << Campo{edtGLP, C::glp, 4}
             << Campo{edtGNN, C::gnn, 4} << Campo{edtGNI, C::gni, 4} << Campo{edtPesoLiq, C::pesoLiq, 4}
             << Campo{edtAdRem, C::adRemIcmsRet, 4};
}
