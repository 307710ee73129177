/*
 * Builds three list-and-edit screens for finance registers and prints their lists through one
 * shared function. A constructor hands its service object to the base class, describes the list
 * columns, creates the edit widgets and ties them to field names through `campos`. Small
 * formatters turn stored codes into readable text for the grid, and the printing function calls
 * the same formatters again, so a column's definition feeds both. The click handlers add the
 * checks and list loading a screen needs, then pass on to the base class.
 */
#include "uContas.h"

#include "CadastrosFinanceiros.h"
#include "CodigosFinanceiros.h"
#include "Mensagens.h"
#include "Relatorios.h"
#include "RelatoriosPessoas.h"
#include "Vendas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

using ortaga::Mensagens;
using namespace ortaga::financeiro;

namespace {

// The object name is set from a Latin-1 literal, so `nome` must stay plain ASCII. The parent owns
// the box and frees it.
QLineEdit* campoTexto(QWidget* pai, const char* nome, int tamanho) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    // A size of 0 leaves Qt's default limit in place. Passing 0 on to setMaxLength would give a
    // box that can hold no text at all, which would blank the read-only code fields.
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    return e;
}

// The item data is the code as a string, even where the code is a number. carregarListas stores
// its codes the same way, so lists filled later can be matched like those filled here.
QComboBox* campoLista(QWidget* pai, const char* nome, const ortaga::Lista& itens) {
    auto* c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    for (const ortaga::ItemLista& i : itens)
        c->addItem(i.texto, i.codigo.toString());
    return c;
}

QCheckBox* marca(QWidget* pai, const char* nome, const char* texto) {
    auto* c = new QCheckBox(QString::fromUtf8(texto), pai);
    c->setObjectName(QLatin1String(nome));
    return c;
}

// The search box takes only digits while the code column is chosen.
void somenteDigitosNoCodigo(PainelLista* lista) {
    // The lambda runs on each data change of the panel and works out the state afresh, so it needs
    // no memory of the column chosen before. `lista` is also the context object, which ends the
    // connection when the panel is destroyed.
    QObject::connect(lista, &PainelLista::dadosMudaram, lista, [lista] {
        // Index 0 is CODIGO in the three screens that call this. Moving that column from first
        // place would put the digits rule on another one.
        const bool codigo = lista->idx == 0;
        // Testing for a validator first keeps repeated signals from adding one more child to the
        // box each time. The pattern also accepts an empty box, so a search can be cleared.
        if (codigo && !lista->edtLoc->validator())
            lista->edtLoc->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), lista->edtLoc));
        else if (!codigo && lista->edtLoc->validator())
            lista->edtLoc->setValidator(nullptr);
    });
}

const QColor kImpar(231, 235, 241);

// Trimming lets a code padded with blanks still match. An unknown code is shown as stored, so odd
// data stays visible in the grid. The record is not needed here, but the column's formatter
// signature carries it.
QString textoTipoConta(const QVariant& v, const ortaga::Registro&) {
    const auto t = tipoContaPorCodigo(v.toString().trimmed());
    return t ? descricao(*t) : v.toString();
}

// Here an unknown state gives an empty text, unlike the type formatter, which falls back to the
// stored value. "A " is trimmed and gives ABERTO, while "X" gives an empty cell.
QString textoSituacao(const QVariant& v, const ortaga::Registro&) {
    const QString s = v.toString().trimmed();
    return s == QLatin1String("A")   ? QStringLiteral("ABERTO")
           : s == QLatin1String("F") ? QStringLiteral("FECHADO")
                                     : QString();
}

// An unknown code is shown as stored, as for the account type.
QString textoDC(const QVariant& v, const ortaga::Registro&) {
    const auto n = naturezaPorCodigo(v.toString().trimmed());
    return n ? descricao(*n) : v.toString();
}

} // namespace

// Works in two passes: it first collects the field names from the template, the records and the
// formatted columns, then builds one row per record in that order. Exceptions are not caught here;
// the click handlers catch them and enable their button again.
void imprimirListaFinanceira(TfrmDefault& tela, const QString& modelo, const QString& dataset,
                             const QList<ColunaLista>& colunas, const QList<ortaga::Registro>& registros,
                             const QStringList& camposModelo) {
    // The maps keep the order of `registros`, so the index n below finds a row's map and its
    // record together.
    QList<QVariantMap> linhas;
    for (const ortaga::Registro& r : registros)
        linhas << r.mapa();
    // The template's fields are there even for an empty list.
    QStringList campos = camposModelo;
    // Records need not share the same keys. A field met first in a later row still gets its
    // column, and the contains test keeps a name from being listed twice.
    for (const QVariantMap& l : linhas)
        for (auto i = l.constBegin(); i != l.constEnd(); ++i)
            if (!campos.contains(i.key()))
                campos << i.key();
    // Columns shown as text (type names, state) go as the grid shows them, beside the stored codes.
    for (const ColunaLista& c : colunas)
        if (c.formato && !campos.contains(QStringLiteral("VIRTUAL_") + c.campo.toUpper()))
            campos << QStringLiteral("VIRTUAL_") + c.campo.toUpper();
    // The dataset receives its field names here, so the list has to be complete before the first
    // row is added.
    auto dados = std::make_shared<ortaga::report::MemoryDataset>(campos);
    for (qsizetype n = 0; n < linhas.size(); ++n) {
        const QVariantMap& l = linhas[n];
        QVariantList valores;
        // Values are matched to fields by position, so a row needs one value for each name, in the
        // order of `campos`, even where there is nothing to show.
        for (const QString& c : campos) {
            // A value in the record wins over a formatter. VIRTUAL_USUARIO has no formatter in its
            // column, so this is how it gets its value.
            if (l.contains(c)) {
                valores << l.value(c);
                continue;
            }
            // Stays an invalid QVariant when neither the record nor a formatter supplies the
            // field, so later values keep their positions.
            QVariant v;
            // For the field VIRTUAL_TIPO the matching column is TIPO: its formatter gets the
            // stored TIPO of this row and the whole record, and the text goes beside the code.
            for (const ColunaLista& coluna : colunas)
                if (coluna.formato && QStringLiteral("VIRTUAL_") + coluna.campo.toUpper() == c)
                    v = coluna.formato(l.value(coluna.campo.toUpper()), registros[n]);
            valores << v;
        }
        dados->addRow(valores);
    }
    ortaga::report::Report relatorio;
    relatorio.load(modelo);
    relatorio.setDataset(dataset, dados);
    // The company block is read for the company of the current session, not taken from the printed
    // rows.
    relatorio.setDataset(ortaga::forms::NomeDatasetEmpresa,
                         ortaga::forms::datasetEmpresa(tela.contexto().conexao(), tela.sessao().empresa));
    ortaga::forms::mostrarRelatorio(relatorio, &tela);
}

// ---------------------------------------------------------------------------------------------------------

TfrmContas::TfrmContas(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmListaEdicao(contexto, std::make_unique<CadastroContas>(contexto.conexao(), contexto.sessao()),
                      parent) {
    // A non-owning pointer: the base class keeps the object. The static_cast holds because this
    // constructor has just passed in a CadastroContas, so changing that type means changing the
    // cast too.
    m_contas = static_cast<CadastroContas*>(m_cadastro.get());
    setObjectName(QStringLiteral("frmContas"));
    setWindowTitle(QStringLiteral("Contas"));
    // TIPO and SITUACAO carry formatters, so a printout gains VIRTUAL_TIPO and VIRTUAL_SITUACAO
    // beside the stored codes.
    lista->definirColunas(
        {{QStringLiteral("CODIGO"), QStringLiteral("Código"), ColunaLista::Busca::Numero},
         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), ColunaLista::Busca::Pesquisa},
         {QStringLiteral("TIPO"), QStringLiteral("Tipo"), ColunaLista::Busca::Inicio, textoTipoConta},
         {QStringLiteral("SITUACAO"), QStringLiteral("Situação"), ColunaLista::Busca::Nenhuma, textoSituacao},
         {QStringLiteral("VIRTUAL_USUARIO"), QStringLiteral("Usuário")}});
    lista->definirCores(kImpar, Qt::white, QColor(192, 192, 192), Qt::black, true);
    somenteDigitosNoCodigo(lista);
    semBotao(BtnExcluir);
    btnImp->setText(QStringLiteral("F5 | Imprimir"));
    teclaBotao(Qt::Key_F5, btnImp, tabLista);

    edtCodigo = campoTexto(pnlCampos, "edtCodigo", 0);
    edtCodigo->setReadOnly(true);
    edtDescricao = campoTexto(pnlCampos, "edtDescricao", 40);
    cbTipo = campoLista(pnlCampos, "cbTipo", CadastroContas::tipos());
    auto* f = new QFormLayout(pnlCampos);
    f->addRow(QStringLiteral("Código"), edtCodigo);
    f->addRow(QStringLiteral("Descrição"), edtDescricao);
    f->addRow(QStringLiteral("Tipo"), cbTipo);
    campos.texto(edtCodigo, QStringLiteral("CODIGO"));
    campos.texto(edtDescricao, QStringLiteral("DESCRICAO"));
    campos.lista(cbTipo, QStringLiteral("TIPO"));
    focoEdicao = edtDescricao;

    Habilitacoes(QStringLiteral("MNContas"));
    Botoes();
}

// Asks the service about the selected account before the base class starts the edit. An empty
// answer means the edit may go on; otherwise the text is the reason shown to the user.
void TfrmContas::bbAlterarClick() {
    // isVisibleTo ignores whether the window itself is shown, so a button hidden on purpose is
    // told apart from one whose window is not open yet. With an empty list there is no key to ask
    // about.
    if (!bbAlterar->isVisibleTo(this) || lista->quantidade() == 0)
        return;
    const QString recusa = m_contas->recusaAlteracao(lista->chaveAtual());
    if (!recusa.isEmpty()) {
        Mensagens::erro(recusa);
        return;
    }
    TfrmListaEdicao::bbAlterarClick();
}

// The button stays disabled while the report runs, so a second click cannot start another.
// Catching the exception here lets the last line enable it again after a failure too.
void TfrmContas::btnImpClick() {
    btnImp->setEnabled(false);
    try {
        // The rows come from the list panel as it stands; no new query is made here.
        imprimirListaFinanceira(*this, QStringLiteral("RelContas.fr3"), QStringLiteral("frxDBContas"),
                                lista->colunas(), lista->registros(),
                                {"CODIGO", "DESCRICAO", "TIPO", "SITUACAO", "VIRTUAL_USUARIO"});
    } catch (const std::exception& e) {
        mostrarFalha(e);
    }
    btnImp->setEnabled(true);
}

// ---------------------------------------------------------------------------------------------------------

TfrmPlano::TfrmPlano(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmListaEdicao(contexto, std::make_unique<CadastroPlano>(contexto.conexao(), contexto.sessao()),
                      parent) {
    setObjectName(QStringLiteral("frmPlano"));
    setWindowTitle(QStringLiteral("Plano de Contas"));
    // CONTA_COMPLETA is edited below and goes to the printout, but is not a column of this grid.
    lista->definirColunas(
        {{QStringLiteral("CODIGO"), QStringLiteral("Código"), ColunaLista::Busca::Numero},
         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), ColunaLista::Busca::Inicio},
         {QStringLiteral("DC"), QStringLiteral("D/C"), ColunaLista::Busca::Inicio, textoDC}});
    lista->definirCores(kImpar, Qt::white, QColor(192, 192, 192), Qt::black, true);
    somenteDigitosNoCodigo(lista);
    semBotao(BtnExcluir);

    edtCodigo = campoTexto(pnlCampos, "edtCodigo", 0);
    edtCodigo->setReadOnly(true);
    edtContaCompleta = campoTexto(pnlCampos, "edtContaCompleta", 30);
    edtDescricao = campoTexto(pnlCampos, "edtDescricao", 100);
    // The item codes come from the same enum that textoDC decodes, so the combo and the grid agree
    // on what is stored.
    cbDC = campoLista(pnlCampos, "cbDC",
                      {{codigo(NaturezaPlano::Credito), QStringLiteral("CRÉDITO")},
                       {codigo(NaturezaPlano::Debito), QStringLiteral("DÉBITO")}});
    auto* f = new QFormLayout(pnlCampos);
    f->addRow(QStringLiteral("Código"), edtCodigo);
    f->addRow(QStringLiteral("Conta Completa"), edtContaCompleta);
    f->addRow(QStringLiteral("Descrição"), edtDescricao);
    f->addRow(QStringLiteral("Crédito/Débito"), cbDC);
    campos.texto(edtCodigo, QStringLiteral("CODIGO"));
    campos.texto(edtContaCompleta, QStringLiteral("CONTA_COMPLETA"));
    campos.texto(edtDescricao, QStringLiteral("DESCRICAO"));
    campos.lista(cbDC, QStringLiteral("DC"));
    // The code box is read-only, so typing begins at the first box that can be edited.
    focoEdicao = edtContaCompleta;

    Habilitacoes(QStringLiteral("MNPlano"));
    Botoes();
}

// Follows the same disable, print and enable sequence as the accounts screen. CONTA_COMPLETA has
// no grid column, so it takes its value from the record and stays blank if the record lacks it.
void TfrmPlano::btnImpClick() {
    btnImp->setEnabled(false);
    try {
        imprimirListaFinanceira(*this, QStringLiteral("RelPlano.fr3"), QStringLiteral("frxDBPlano"),
                                lista->colunas(), lista->registros(),
                                {"CODIGO", "CONTA_COMPLETA", "DESCRICAO", "DC"});
    } catch (const std::exception& e) {
        mostrarFalha(e);
    }
    btnImp->setEnabled(true);
}

// ---------------------------------------------------------------------------------------------------------

TfrmFPG::TfrmFPG(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmFPG(
          contexto,
          [c = &contexto](int forma) { return ortaga::pos::Vendas(c->conexao()).formaUsada(forma); },
          parent) {}

// Takes the sales check as a function, so the register can ask about use in sales without creating
// the sales service itself. The other constructor supplies a lambda that holds a pointer to the
// context and makes a Vendas object per call, so the context must outlive this screen.
TfrmFPG::TfrmFPG(ortaga::Contexto& contexto, std::function<bool(int)> usadaEmVendas, QWidget* parent)
    : TfrmListaEdicao(contexto,
                      std::make_unique<CadastroFormasPagamento>(contexto.conexao(), contexto.sessao(),
                                                                std::move(usadaEmVendas)),
                      parent) {
    // Kept without ownership for carregarListas, which needs the lists that this concrete type
    // offers.
    m_formas = static_cast<CadastroFormasPagamento*>(m_cadastro.get());
    setObjectName(QStringLiteral("frmFPG"));
    setWindowTitle(QStringLiteral("Formas de Pagamento"));
    resize(620, 520);
    lista->definirColunas(
        {{QStringLiteral("CODIGO"), QStringLiteral("Código"), ColunaLista::Busca::Numero},
         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), ColunaLista::Busca::Inicio}});
    lista->definirCores(kImpar, Qt::white, QColor(192, 192, 192), Qt::black, true);
    somenteDigitosNoCodigo(lista);
    exclusaoExigeDireito = true;
    confirmacaoExclusao = QStringLiteral("Deseja realmente excluir a forma de pagamento?");
    BtnExcluir->setText(QStringLiteral("F5 | Excluir"));
    tecla(Qt::Key_F7, {}, tabLista); // deleting is a mouse action here

    edtCodigo = campoTexto(pnlCampos, "edtCodigo", 0);
    edtCodigo->setReadOnly(true);
    edtDescricao = campoTexto(pnlCampos, "edtDescricao", 30);
    cbTipo = campoLista(pnlCampos, "cbTipo", CadastroFormasPagamento::tipos());
    cbMovimento = campoLista(pnlCampos, "cbMovimento", CadastroFormasPagamento::movimentos());
    edtTaxa = campoTexto(pnlCampos, "edtTaxa", 12);
    edtDias = campoTexto(pnlCampos, "edtDias", 5);
    edtParcelas = campoTexto(pnlCampos, "edtParcelas", 5);
    edtIntervalo = campoTexto(pnlCampos, "edtIntervalo", 5);
    // Five characters would allow numbers up to 99999; the validator counts 0 to 32767 as
    // acceptable. The box is the validator's parent and frees it.
    for (QLineEdit* e : {edtDias, edtParcelas, edtIntervalo})
        e->setValidator(new QIntValidator(0, 32767, e));
    // These three combos start empty and are still tied to their fields below. carregarListas
    // fills them when an entry is created or changed, so their choices follow the database at that
    // moment.
    cbConta = campoLista(pnlCampos, "cbConta", {});
    cbCredenciadora = campoLista(pnlCampos, "cbCredenciadora", {});
    cbBandeira = campoLista(pnlCampos, "cbBandeira", {});
    ckUsaVenda = marca(pnlCampos, "ckUsaVenda", "Aparece na Venda");
    ckUsaReceber = marca(pnlCampos, "ckUsaReceber", "Aparece no Contas à Receber");
    ckAtivo = marca(pnlCampos, "ckAtivo", "Ativo");
    ckTef = marca(pnlCampos, "ckTef", "TEF");
    ckPos = marca(pnlCampos, "ckPos", "POS Integrado");
    auto* f = new QFormLayout(pnlCampos);
    f->addRow(QStringLiteral("Código"), edtCodigo);
    f->addRow(QStringLiteral("Nome"), edtDescricao);
    f->addRow(QStringLiteral("Tipo"), cbTipo);
    f->addRow(QStringLiteral("Tipo de Movimento"), cbMovimento);
    f->addRow(QStringLiteral("Taxa Cartão"), edtTaxa);
    f->addRow(QStringLiteral("Prazo Cartão"), edtDias);
    f->addRow(QStringLiteral("Nº Máximo de Parcelas"), edtParcelas);
    f->addRow(QStringLiteral("Intervalo entre Parcelas"), edtIntervalo);
    f->addRow(QStringLiteral("Conta de Destino"), cbConta);
    f->addRow(QStringLiteral("Credenciadora"), cbCredenciadora);
    f->addRow(QStringLiteral("Bandeira Cartão"), cbBandeira);
    for (QCheckBox* c : {ckUsaVenda, ckUsaReceber, ckAtivo, ckTef, ckPos})
        f->addRow(c);
    campos.texto(edtCodigo, QStringLiteral("CODIGO"));
    campos.texto(edtDescricao, QStringLiteral("DESCRICAO"));
    campos.lista(cbTipo, QStringLiteral("TIPO"));
    campos.lista(cbMovimento, QStringLiteral("GERACR"));
    campos.numero(edtTaxa, QStringLiteral("TAXA"), 2);
    campos.texto(edtDias, QStringLiteral("DIAS"));
    campos.texto(edtParcelas, QStringLiteral("PARCELAS"));
    campos.texto(edtIntervalo, QStringLiteral("INTERVALO"));
    campos.lista(cbConta, QStringLiteral("FKCONTADESTINO"));
    campos.lista(cbCredenciadora, QStringLiteral("FK_PESSOA"));
    campos.lista(cbBandeira, QStringLiteral("FK_BANDEIRA"));
    campos.marca(ckUsaVenda, QStringLiteral("USAVD"));
    campos.marca(ckUsaReceber, QStringLiteral("USACR"));
    campos.marca(ckAtivo, QStringLiteral("ATIVO"));
    campos.marca(ckTef, QStringLiteral("USA_TEF"));
    campos.marca(ckPos, QStringLiteral("USA_POS"));
    focoEdicao = edtDescricao;

    Habilitacoes(QStringLiteral("MNFPG"));
    Botoes();
}

// Clears the lists before filling them, so opening the editor repeatedly does not pile up items.
void TfrmFPG::carregarListas() {
    // Puts a blank item with code "0" first, so "no choice" has a code of its own and is what a
    // freshly filled combo shows.
    const auto encher = [](QComboBox* c, const ortaga::Lista& itens) {
        c->clear();
        c->addItem(QString(), QStringLiteral("0"));
        for (const ortaga::ItemLista& i : itens)
            c->addItem(i.texto, i.codigo.toString());
    };
    encher(cbConta, m_formas->contasDestino());
    encher(cbBandeira, m_formas->bandeiras());
    // Filled apart from the others because its "0" item carries a visible text instead of a blank.
    cbCredenciadora->clear();
    cbCredenciadora->addItem(QStringLiteral(" <todos os clientes>"), QStringLiteral("0"));
    for (const ortaga::ItemLista& i :
         ortaga::pessoas::RelatoriosPessoas(contexto().conexao()).credenciadoras())
        cbCredenciadora->addItem(i.texto, i.codigo.toString());
}

// The lists are loaded before the base class prepares the new entry, so the combos already have
// items to select from.
void TfrmFPG::bbNovoClick() {
    carregarListas();
    TfrmListaEdicao::bbNovoClick();
}

// Loading comes first for a reason: a combo can select a stored code only if an item with that
// code is already there.
void TfrmFPG::bbAlterarClick() {
    carregarListas();
    TfrmListaEdicao::bbAlterarClick();
}

// Unlike the other two screens, an empty list ends here with a message instead of a report without
// rows. The test comes before the button is disabled, so the early return has nothing to restore.
void TfrmFPG::btnImpClick() {
    if (lista->quantidade() == 0) {
        Mensagens::informacao(QStringLiteral("Informações não encontradas!"));
        return;
    }
    btnImp->setEnabled(false);
    try {
        // Neither grid column has a formatter, so no VIRTUAL_ fields are added, and TIPO and
        // GERACR reach the template as stored codes.
        imprimirListaFinanceira(
            *this, QStringLiteral("RelFPG.fr3"), QStringLiteral("frxDBFPG"), lista->colunas(),
            lista->registros(),
            {"CODIGO", "DESCRICAO", "TIPO", "GERACR", "TAXA", "PARCELAS", "INTERVALO", "ATIVO"});
    } catch (const std::exception& e) {
        mostrarFalha(e);
    }
    btnImp->setEnabled(true);
}
