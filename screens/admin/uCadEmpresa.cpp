/*
 * Builds and runs the dialog that edits one company record, from screen layout to validation and
 * saving. The constructor creates the pages, wires the signals, loads the city and country lists
 * and then calls mostrar, which copies m_empresa into the widgets; recolher makes the opposite
 * trip. Saving and both look-ups work on a copy of m_empresa, so a failed attempt leaves the
 * record untouched, while the logo is written into m_empresa at once. The parameter widgets are
 * kept in the order of the service's list and matched to the record by index. Tax situations are
 * held apart in m_impostos, loaded when their tab opens, and travel to the service beside the
 * record.
 */
#include "uCadEmpresa.h"

#include "GravaLog.h"
#include "Mensagens.h"
#include "Modal.h"
#include "OrtaValidador.h"
#include "uEspera.h"
#include "ufuncoes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Mensagens;
using namespace ortaga::admin;

namespace {

// These texts are both the options of cbTipo and the values kept in the record: mostrar looks
// e.tipo up by text and recolher stores the current text. Changing one of them would leave records
// that hold the former text with no option selected.
const QString Fisica = QStringLiteral("FÍSICA");
const QString Juridica = QStringLiteral("JURÍDICA");
const QString Suporte = QStringLiteral("\r\nEntre em contato com o suporte técnico!");

// Upper case as typed (the register writes its texts in capitals).
void maiusculas(QLineEdit* e) {
    // textEdited is emitted for the user's edits and not for setText, so the handler does not call
    // itself and values loaded by mostrar keep their case. setText sends the cursor to the end,
    // hence the saved position: typing "b" inside "AC" gives "AbC" with the cursor at 2, and it is
    // still at 2 in "ABC".
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        const QString u = t.toUpper();
        if (u != t) {
            const int pos = e->cursorPosition();
            e->setText(u);
            e->setCursorPosition(pos);
        }
    });
}

// Limits the field to at most tamanho digits. The count starts at zero so that an empty field is
// acceptable too, and the validator is owned by the field, which destroys it.
void somenteDigitos(QLineEdit* e, int tamanho) {
    e->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(tamanho)), e));
}

// Closes the wait message however the look-up ends and gives the button back.
struct FimConsulta {
    // The destructor does the work, so an early return or an escaping exception cannot leave the
    // button disabled. Paths that show a message call FecharEspera themselves first, which means
    // it runs a second time here.
    QPushButton* botao;
    ~FimConsulta() {
        FecharEspera();
        botao->setEnabled(true);
    }
};

} // namespace

// The order of the steps matters. The widgets must exist before ligarSinais connects them, and the
// lists must be filled before mostrar, which finds the city and country by their codes. regraTipo
// comes after mostrar because it reads the type then selected; it gets false so that opening the
// dialog does not send the focus to the document number.
TfrmCadEmpresa::TfrmCadEmpresa(CadastroEmpresas& servico, Empresa empresa, QWidget* parent)
    : QDialog(parent), m_servico(servico), m_empresa(std::move(empresa)) {
    setObjectName(QStringLiteral("frmEmpresa"));
    setWindowTitle(QStringLiteral("Dados da Empresa"));
    consultaCep = [](const QString& cep) { return consultarCep(cep); };
    // The default picker returns an empty string when the user cancels, which carregarLogo takes
    // as nothing chosen.
    escolherLogo = [this] {
        return QFileDialog::getOpenFileName(
            this, QString(), QString(),
            QStringLiteral("Imagem JPEG (*.jpg);;Imagem JPEG (*.jpeg);;Imagem PNG "
                           "(*.png);;Imagem BMP (*.bmp)"));
    };
    pgcEmpresa = new QTabWidget(this);
    pgcEmpresa->addTab(montarBasicos(), QStringLiteral("Dados Básicos"));
    montarParametros();
    montarTributacao();
    montarTextos();
    ligarSinais();
    for (const Cidade& c : m_servico.cidades()) {
        cbCidade->addItem(c.nome + QStringLiteral(" - ") + c.uf, c.codigo);
        // The state goes under a second role, next to the city code in the default one. The index
        // handler and recolher both read it from there, so the role number must stay the same in
        // the three places.
        cbCidade->setItemData(cbCidade->count() - 1, c.uf, Qt::UserRole + 1);
    }
    for (const Pais& p : m_servico.paises())
        cbPais->addItem(p.nome, p.codigo);
    mostrar(m_empresa);
    pgcEmpresa->setCurrentIndex(0);
    regraTipo(false);
    ortaga::forms::enterComoTab(this);
    cbTipo->setFocus();
}

// "Dados Básicos": the company's identity, address and logo.
QWidget* TfrmCadEmpresa::montarBasicos() {
    // Makes a named line edit. A tamanho of 0 would leave Qt's own length limit, and maiuscula is
    // turned off for the e-mail and the site, whose case must not be raised.
    auto linha = [this](const char* nome, int tamanho, bool maiuscula = true) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        if (tamanho > 0)
            e->setMaxLength(tamanho);
        if (maiuscula)
            maiusculas(e);
        return e;
    };
    auto* basicos = new QWidget;
    edtCodigo = linha("edtCodigo", 10);
    edtCodigo->setReadOnly(true);
    cbTipo = new QComboBox(this);
    cbTipo->setObjectName(QStringLiteral("cbTipo"));
    cbTipo->addItems({Fisica, Juridica});
    lblCnpj = new QLabel(QStringLiteral("F2 | CPF/CNPJ *"), this);
    edtCNPJ = linha("edtCNPJ", 14);
    btnPesquisarCNPJ = new QPushButton(QStringLiteral("Pesquisar CNPJ"), this);
    lblIE = new QLabel(QStringLiteral("Inscrição Estadual *"), this);
    edtIE = linha("edtIE", 20);
    lblCRT = new QLabel(QStringLiteral("Regime Tributário *"), this);
    cbCRT = new QComboBox(this);
    // Blank first option with code 0, the one mostrar falls back to when the record's code is not
    // in the list.
    cbCRT->addItem(QString(), 0);
    const char* const regimes[] = {"Simples Nacional", "Simples - Excesso de Sublimite de Receita Bruta",
                                   "Regime Normal", "MEI"};
    // The code is the position plus one: "Regime Normal" is at i = 2 and gets code 3. Reordering
    // the names would change the meaning of the codes already stored.
    for (int i = 0; i < 4; ++i)
        cbCRT->addItem(QString::fromUtf8(regimes[i]), i + 1);
    lblRazao = new QLabel(QStringLiteral("Razão Social *"), this);
    edtRazao = linha("edtRazao", 50);
    edtFantasia = linha("edtFantasia", 50);
    lblResponsavel = new QLabel(QStringLiteral("Responsável pela empresa"), this);
    edtResponsavel = linha("edtResponsavel", 50);
    edtEndereco = linha("edtEndereco", 50);
    edtNumero = linha("edtNumero", 10);
    edtComplemento = linha("edtComplemento", 40);
    edtBairro = linha("edtBairro", 35);
    edtCEP = linha("edtCEP", 8);
    somenteDigitos(edtCEP, 8);
    btnPesquisarCEP = new QPushButton(QStringLiteral("Pesquisar CEP"), this);
    cbCidade = new QComboBox(this);
    cbCidade->setObjectName(QStringLiteral("cbCidade"));
    // Editable, so that a city outside the list can still be typed; NoInsert keeps such a name
    // from being added to the options. recolher tells the two cases apart.
    cbCidade->setEditable(true);
    cbCidade->setInsertPolicy(QComboBox::NoInsert);
    edtCodCidade = linha("edtCodCidade", 7);
    // Read-only because the code follows the city chosen in cbCidade, as does the state below; the
    // country code follows cbPais in the same way.
    edtCodCidade->setReadOnly(true);
    edtUF = linha("edtUF", 2);
    edtUF->setReadOnly(true);
    cbPais = new QComboBox(this);
    cbPais->setObjectName(QStringLiteral("cbPais"));
    edtCodPais = linha("edtCodPais", 5);
    edtCodPais->setReadOnly(true);
    edtFone = linha("edtFone", 30);
    edtEmail = linha("edtEmail", 100, false);
    // The e-mail is kept in lower case as it is typed. setText does not emit textEdited, so this
    // does not loop.
    connect(edtEmail, &QLineEdit::textEdited, edtEmail, [this](const QString& t) {
        if (t != t.toLower())
            edtEmail->setText(t.toLower());
    });
    edtSite = linha("edtSite", 60, false);
    imgLogo = new QLabel(this);
    imgLogo->setFixedSize(160, 120);
    imgLogo->setAlignment(Qt::AlignCenter);
    imgLogo->setFrameShape(QFrame::Box);
    // A label has no click signal, so eventFilter watches for the mouse press that loads a logo.
    imgLogo->installEventFilter(this);
    btnCarregarLogo = new QPushButton(QStringLiteral("Carregar"), this);
    btnLimparLogo = new QPushButton(QStringLiteral("Limpar"), this);
    {
        auto* g = new QGridLayout(basicos);
        // Puts two widgets side by side in one cell; the first takes the spare width and the
        // second keeps its own.
        auto par = [](QWidget* a, QWidget* b) {
            auto* h = new QHBoxLayout;
            h->addWidget(a, 1);
            h->addWidget(b);
            return h;
        };
        int r = 0;
        // Places a label and its field on the current row. col counts pairs, not grid columns: 0
        // uses columns 0 and 1, 1 uses columns 2 and 3. The row is captured by reference, so each
        // ++r moves the calls that follow. Labels that regraTipo hides or renames are members and
        // are added directly instead.
        auto add = [&](const QString& rotulo, QWidget* w, int col = 0) {
            g->addWidget(new QLabel(rotulo), r, col * 2);
            g->addWidget(w, r, col * 2 + 1);
        };
        add(QStringLiteral("Código"), edtCodigo);
        add(QStringLiteral("Pessoa *"), cbTipo, 1);
        ++r;
        g->addWidget(lblCnpj, r, 0);
        g->addLayout(par(edtCNPJ, btnPesquisarCNPJ), r, 1);
        g->addWidget(lblIE, r, 2);
        g->addWidget(edtIE, r, 3);
        ++r;
        g->addWidget(lblCRT, r, 0);
        g->addWidget(cbCRT, r, 1);
        g->addWidget(lblResponsavel, r, 2);
        g->addWidget(edtResponsavel, r, 3);
        ++r;
        g->addWidget(lblRazao, r, 0);
        g->addWidget(edtRazao, r, 1);
        add(QStringLiteral("Nome Fantasia *"), edtFantasia, 1);
        ++r;
        add(QStringLiteral("Endereço *"), edtEndereco);
        add(QStringLiteral("Número *"), edtNumero, 1);
        ++r;
        add(QStringLiteral("Complemento"), edtComplemento);
        add(QStringLiteral("Bairro *"), edtBairro, 1);
        ++r;
        g->addWidget(new QLabel(QStringLiteral("F2 | CEP *")), r, 0);
        g->addLayout(par(edtCEP, btnPesquisarCEP), r, 1);
        g->addWidget(new QLabel(QStringLiteral("Cidade *")), r, 2);
        g->addLayout(par(cbCidade, edtCodCidade), r, 3);
        ++r;
        add(QStringLiteral("UF *"), edtUF);
        g->addWidget(new QLabel(QStringLiteral("País *")), r, 2);
        g->addLayout(par(cbPais, edtCodPais), r, 3);
        ++r;
        add(QStringLiteral("Telefone *"), edtFone);
        add(QStringLiteral("E-mail *"), edtEmail, 1);
        ++r;
        add(QStringLiteral("Website (opcional)"), edtSite);
        auto* logo = new QVBoxLayout;
        logo->addWidget(imgLogo);
        logo->addLayout(par(btnCarregarLogo, btnLimparLogo));
        g->addWidget(new QLabel(QStringLiteral("Logomarca")), r, 2);
        g->addLayout(logo, r, 3);
    }
    return basicos;
}

// Fills the vector parametros with one widget for each entry of parametrosEmpresa(), in the same
// order. Must run before montarTributacao, which adds its page to pgcImpostos and puts
// pgcParametros into the main tabs.
void TfrmCadEmpresa::montarParametros() {
    // "Parâmetros": its groups as sub-pages, built from the service's list.
    pgcParametros = new QTabWidget;
    pgcImpostos = new QTabWidget;
    QHash<QString, QFormLayout*> grupos;
    // Returns the form of a group, creating its scrolling page the first time the name appears.
    // Pages therefore follow the order in which groups first occur in the list, and later entries
    // of a known group join the existing page.
    auto grupo = [&](const QString& nome) {
        if (auto* f = grupos.value(nome))
            return f;
        auto* pagina = new QWidget;
        auto* f = new QFormLayout(pagina);
        auto* rolagem = new QScrollArea;
        rolagem->setWidgetResizable(true);
        rolagem->setWidget(pagina);
        // This group is a page of the inner tax tabs rather than of the parameters; being added
        // before "Tributação", it takes index 0, which the tab handler relies on.
        if (nome == QLatin1String("Normal"))
            pgcImpostos->addTab(rolagem, nome);
        else
            pgcParametros->addTab(rolagem, nome);
        // The tax tabs are placed right after this group, whose creation is what attaches them.
        // Renaming the group in the list without changing this text would leave "Impostos" out of
        // the screen.
        if (nome == QStringLiteral("Permissões"))
            pgcParametros->addTab(pgcImpostos, QStringLiteral("Impostos"));
        grupos.insert(nome, f);
        return f;
    };
    for (const Parametro& p : parametrosEmpresa()) {
        QWidget* w;
        // A check box carries its own caption, so its row has no separate label; the other kinds
        // are line edits with the caption beside them.
        if (p.tipo == TipoParametro::Marca) {
            w = new QCheckBox(QString::fromUtf8(p.rotulo));
            grupo(QString::fromUtf8(p.grupo))->addRow(w);
        } else {
            auto* e = new QLineEdit;
            // Nine digits at most, with an optional minus: 999999999 still fits a 32-bit integer,
            // while ten digits might not.
            if (p.tipo == TipoParametro::Inteiro)
                e->setValidator(
                    new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]{0,9}")), e));
            else if (p.tipo == TipoParametro::Decimal)
                e->setValidator(new QRegularExpressionValidator(
                    QRegularExpression(QStringLiteral("-?[0-9]{0,11}([.,][0-9]{0,4})?")), e));
            else {
                e->setMaxLength(p.tamanho);
                maiusculas(e);
            }
            w = e;
            grupo(QString::fromUtf8(p.grupo))->addRow(QString::fromUtf8(p.rotulo), w);
        }
        w->setObjectName(QLatin1String(p.coluna));
        // Position i here must stay the position i of parametrosEmpresa() and of
        // Empresa::parametros, because mostrar and recolher pair them by index alone. Skipping an
        // entry would shift the values after it.
        parametros.push_back(w);
    }
}

// Builds the grid of situations and the fields of the selected one, then connects the tabs so that
// the data is asked for when the page is opened. Needs the tab widgets made by montarParametros.
void TfrmCadEmpresa::montarTributacao() {
    // "Tributação": the four tax situations and the codes of the current one.
    auto* tributacao = new QWidget;
    gridTributacao = new QTableWidget(0, 2, tributacao);
    gridTributacao->setHorizontalHeaderLabels({QStringLiteral("Sigla"), QStringLiteral("Descrição")});
    gridTributacao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridTributacao->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridTributacao->setSelectionMode(QAbstractItemView::SingleSelection);
    gridTributacao->horizontalHeader()->setStretchLastSection(true);
    auto codigo = [this](const char* nome, int tamanho) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        somenteDigitos(e, tamanho);
        return e;
    };
    edtCfopDentro = codigo("edtCfopDentro", 4);
    edtCstDentro = codigo("edtCstDentro", 3);
    edtCsosnDentro = codigo("edtCsosnDentro", 3);
    edtAliqDentro = new QLineEdit(this);
    edtCfopFora = codigo("edtCfopFora", 4);
    edtCstFora = codigo("edtCstFora", 3);
    edtCsosnFora = codigo("edtCsosnFora", 3);
    edtAliqFora = new QLineEdit(this);
    edtCstIpi = codigo("edtCstIpi", 5);
    // The rates accept up to three digits and two decimals with either separator, such as "12,5";
    // guardarImposto stores that as "12.5".
    for (QLineEdit* e : {edtAliqDentro, edtAliqFora})
        e->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]{0,3}([.,][0-9]{0,2})?")), e));
    {
        auto* interno = new QGroupBox(QStringLiteral("Interno"));
        auto* fi = new QFormLayout(interno);
        fi->addRow(QStringLiteral("CFOP"), edtCfopDentro);
        fi->addRow(QStringLiteral("CST"), edtCstDentro);
        fi->addRow(QStringLiteral("CSOSN"), edtCsosnDentro);
        fi->addRow(QStringLiteral("Alíquota ICMS %"), edtAliqDentro);
        auto* externo = new QGroupBox(QStringLiteral("Externo"));
        auto* fe = new QFormLayout(externo);
        fe->addRow(QStringLiteral("CFOP"), edtCfopFora);
        fe->addRow(QStringLiteral("CST"), edtCstFora);
        fe->addRow(QStringLiteral("CSOSN"), edtCsosnFora);
        fe->addRow(QStringLiteral("Alíquota ICMS %"), edtAliqFora);
        auto* ipi = new QFormLayout;
        ipi->addRow(QStringLiteral("IPI CST"), edtCstIpi);
        auto* v = new QVBoxLayout(tributacao);
        v->addWidget(gridTributacao, 1);
        auto* h = new QHBoxLayout;
        h->addWidget(interno);
        h->addWidget(externo);
        v->addLayout(h);
        v->addLayout(ipi);
    }
    pgcImpostos->addTab(tributacao, QStringLiteral("Tributação"));
    pgcEmpresa->addTab(pgcParametros, QStringLiteral("Parâmetros"));
    // eventFilter checks these codes when the focus leaves them.
    for (QLineEdit* e : {edtCstDentro, edtCstFora, edtCsosnDentro, edtCsosnFora, edtCstIpi})
        e->installEventFilter(this);
    connect(pgcImpostos, &QTabWidget::currentChanged, this, [this](int i) {
        if (pgcImpostos->tabText(i) == QStringLiteral("Tributação"))
            abrirTributacao();
    });
    // Coming back to the tax tabs starts at their first page, so the situations are loaded only
    // when the user picks "Tributação" itself.
    connect(pgcParametros, &QTabWidget::currentChanged, this, [this](int i) {
        if (pgcParametros->widget(i) == pgcImpostos)
            pgcImpostos->setCurrentIndex(0); // "Normal"
    });
    connect(gridTributacao, &QTableWidget::currentCellChanged, this,
            [this](int atual, int, int anterior, int) {
                // The fields are saved before the new row is shown: guardarImposto writes to the
                // row in m_impostoAtual, which mostrarImposto then replaces. The other way round,
                // the old row's values would be lost. On the first selection anterior is -1 and
                // there is nothing to save.
                if (anterior >= 0 && anterior != atual)
                    guardarImposto();
                mostrarImposto(atual);
            });
}

// Adds the text pages, the bottom buttons and the dialog's own layout. It runs after the other
// builders because it walks the buttons that exist by then.
void TfrmCadEmpresa::montarTextos() {
    // The texts printed on documents.
    auto texto = [this](const QString& titulo) {
        auto* m = new QPlainTextEdit;
        pgcEmpresa->addTab(m, titulo);
        return m;
    };
    memObsFisco = texto(QStringLiteral("Observação Fisco"));
    memObsCarne = texto(QStringLiteral("Observação Carnê"));
    memObsNfce = texto(QStringLiteral("Observações Fiscais"));
    memMensagemCobranca = texto(QStringLiteral("Mensagem de Cobrança (WhatsApp)"));
    memObservacaoVenda = texto(QStringLiteral("Observação Venda"));

    btnSalvar = new QPushButton(QStringLiteral("F5 | Salvar"), this);
    btnSair = new QPushButton(QStringLiteral("Esc | Sair"), this);
    // A QDialog makes its push buttons auto-default, so Enter in a field would press one of them;
    // here Enter is meant to move between fields.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnSair);
    auto* v = new QVBoxLayout(this);
    v->addWidget(pgcEmpresa, 1);
    v->addLayout(botoes);
    resize(1000, 640);
}

void TfrmCadEmpresa::ligarSinais() {
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmCadEmpresa::btnSalvarClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmCadEmpresa::btnSairClick);
    connect(btnPesquisarCNPJ, &QPushButton::clicked, this, &TfrmCadEmpresa::btnPesquisarCNPJClick);
    connect(btnPesquisarCEP, &QPushButton::clicked, this, &TfrmCadEmpresa::btnPesquisarCEPClick);
    connect(btnCarregarLogo, &QPushButton::clicked, this, &TfrmCadEmpresa::carregarLogo);
    connect(btnLimparLogo, &QPushButton::clicked, this, &TfrmCadEmpresa::limparLogo);
    // activated comes from the user's choice only, so the type set by mostrar does not move the
    // focus; code that changes the type has to call regraTipo itself.
    connect(cbTipo, &QComboBox::activated, this, [this] { regraTipo(true); });
    // With no city selected the code is cleared but the state is left as it was, since it may have
    // been filled from the record or from a postal code look-up.
    connect(cbCidade, &QComboBox::currentIndexChanged, this, [this](int i) {
        edtCodCidade->setText(i >= 0 ? cbCidade->itemData(i).toString() : QString());
        if (i >= 0)
            edtUF->setText(cbCidade->itemData(i, Qt::UserRole + 1).toString());
    });
    connect(cbPais, &QComboBox::currentIndexChanged, this,
            [this](int i) { edtCodPais->setText(i >= 0 ? cbPais->itemData(i).toString() : QString()); });
    // A trade name left blank takes the legal name when the user finishes the field.
    connect(edtFantasia, &QLineEdit::editingFinished, this, [this] {
        if (edtFantasia->text().trimmed().isEmpty())
            edtFantasia->setText(edtRazao->text());
    });
    edtCEP->installEventFilter(this);
    edtCNPJ->installEventFilter(this);
}
// Leaves only the first page visible. The hidden pages still exist and keep their values, so
// recolher reads them as usual when saving.
void TfrmCadEmpresa::primeiraVez() {
    for (int i = pgcEmpresa->count() - 1; i >= 1; --i)
        pgcEmpresa->setTabVisible(i, false);
}

// Copies the record into the widgets. Setting the combo indexes runs the handlers of ligarSinais,
// so the state and the country code are written after their combos to let the record's own values
// win.
void TfrmCadEmpresa::mostrar(const Empresa& e) {
    edtCodigo->setText(QString::number(e.codigo));
    // A type that is not one of the two options gives -1 and leaves the combo without a selection.
    cbTipo->setCurrentIndex(cbTipo->findText(e.tipo));
    edtCNPJ->setText(e.cnpj);
    edtIE->setText(e.ie);
    cbCRT->setCurrentIndex(std::max(0, cbCRT->findData(e.crt)));
    edtRazao->setText(e.razao);
    edtFantasia->setText(e.fantasia);
    edtResponsavel->setText(e.responsavel);
    edtEndereco->setText(e.endereco);
    edtNumero->setText(e.numero);
    edtComplemento->setText(e.complemento);
    edtBairro->setText(e.bairro);
    edtCEP->setText(e.cep);
    selecionarCidade(e.idCidade);
    // A city without a code, or whose code is not in the list, is shown by its name as free text.
    if (e.idCidade == 0 || cbCidade->currentIndex() < 0)
        cbCidade->setEditText(e.cidade);
    edtUF->setText(e.uf);
    cbPais->setCurrentIndex(cbPais->findData(e.codigoPais));
    // Written again after the combo, whose handler empties this field when the code is not listed;
    // the record's code stays visible that way.
    edtCodPais->setText(e.codigoPais > 0 ? QString::number(e.codigoPais) : QString());
    edtFone->setText(e.fone);
    edtEmail->setText(e.email);
    edtSite->setText(e.site);
    memObsFisco->setPlainText(e.obsFisco);
    memObsCarne->setPlainText(e.obsCarne);
    memObsNfce->setPlainText(e.obsNfce);
    memMensagemCobranca->setPlainText(e.mensagemCobranca);
    memObservacaoVenda->setPlainText(e.observacaoVenda);
    const auto& ps = parametrosEmpresa();
    // Bounded by both sizes, since the record may bring fewer values than the list has; the
    // remaining widgets are left as they are.
    for (size_t i = 0; i < ps.size() && i < e.parametros.size(); ++i) {
        if (auto* c = qobject_cast<QCheckBox*>(parametros[i]))
            c->setChecked(e.parametros[i].toString() == QLatin1String("S"));
        else if (auto* l = qobject_cast<QLineEdit*>(parametros[i]))
            l->setText(e.parametros[i].toString());
    }
    mostrarLogo();
}

// Overwrites in e just what the screen shows. The company code, the logo and the new-record mark
// are not touched, which is why callers pass a copy of m_empresa and not an empty record.
void TfrmCadEmpresa::recolher(Empresa& e) const {
    e.tipo = cbTipo->currentText();
    e.cnpj = edtCNPJ->text().trimmed();
    e.ie = edtIE->text().trimmed();
    e.crt = cbCRT->currentData().toInt();
    e.razao = edtRazao->text().trimmed();
    e.fantasia = edtFantasia->text().trimmed();
    e.responsavel = edtResponsavel->text().trimmed();
    e.endereco = edtEndereco->text().trimmed();
    e.numero = edtNumero->text().trimmed();
    e.complemento = edtComplemento->text().trimmed();
    e.bairro = edtBairro->text().trimmed();
    e.cep = edtCEP->text().trimmed();
    // The city chosen gives the name, the state and its code.
    const int i = cbCidade->currentIndex();
    // While the user types over a chosen city, an editable combo can keep its index. Comparing the
    // texts stops the old code from being saved with the new name: with "A - SP" selected and "B"
    // typed, the else branch stores "B" and code 0.
    if (i >= 0 && cbCidade->currentText() == cbCidade->itemText(i)) {
        e.idCidade = cbCidade->itemData(i).toInt();
        e.uf = cbCidade->itemData(i, Qt::UserRole + 1).toString();
        if (const auto c = m_servico.cidade(e.idCidade)) {
            // The name is cut to 35 characters, as in the typed case below. If the service does
            // not find the code, the name and state code already in e remain.
            e.cidade = c->nome.left(35);
            e.idUf = c->codUf;
        }
    } else {
        e.idCidade = 0;
        e.cidade = cbCidade->currentText().trimmed().left(35);
        e.uf = edtUF->text().trimmed();
    }
    // -1 stands for no country selected, which also covers a code that mostrar displayed but the
    // list does not have.
    e.codigoPais = cbPais->currentIndex() >= 0 ? cbPais->currentData().toInt() : -1;
    e.fone = edtFone->text().trimmed();
    e.email = edtEmail->text().trimmed();
    e.site = edtSite->text().trimmed();
    e.obsFisco = memObsFisco->toPlainText();
    e.obsCarne = memObsCarne->toPlainText();
    e.obsNfce = memObsNfce->toPlainText();
    e.mensagemCobranca = memMensagemCobranca->toPlainText();
    e.observacaoVenda = memObservacaoVenda->toPlainText();
    const auto& ps = parametrosEmpresa();
    e.parametros.resize(ps.size());
    for (size_t k = 0; k < ps.size(); ++k) {
        if (auto* c = qobject_cast<QCheckBox*>(parametros[k]))
            e.parametros[k] = c->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
        else if (auto* l = qobject_cast<QLineEdit*>(parametros[k])) {
            QString t = l->text().trimmed();
            // Decimal values leave the screen with a point: "1,5" becomes "1.5".
            if (ps[k].tipo == TipoParametro::Decimal)
                t.replace(QLatin1Char(','), QLatin1Char('.'));
            // An empty field becomes a null QVariant, distinct from an empty string.
            e.parametros[k] = t.isEmpty() ? QVariant() : QVariant(t);
        }
    }
}

// Code 0 means no city and clears the selection; a code missing from the list does the same,
// because findData returns -1. Callers test currentIndex afterwards to fall back to the typed
// name.
void TfrmCadEmpresa::selecionarCidade(int codigo) {
    cbCidade->setCurrentIndex(codigo != 0 ? cbCidade->findData(codigo) : -1);
}

// Adapts the screen to the selected type. doProprioCampo is true when the user changed the type,
// and then the focus goes to the number to be retyped. Hidden fields keep their contents, which
// recolher still reads.
void TfrmCadEmpresa::regraTipo(bool doProprioCampo) {
    const bool juridica = cbTipo->currentText() == Juridica;
    for (QWidget* w : std::initializer_list<QWidget*>{btnPesquisarCNPJ, lblIE, edtIE, lblCRT, cbCRT,
                                                      lblResponsavel, edtResponsavel})
        w->setVisible(juridica);
    lblRazao->setText(juridica ? QStringLiteral("Razão Social *") : QStringLiteral("Nome *"));
    // setMaxLength cuts text that is already too long: a 14-character number keeps its first 11
    // after a switch to an individual. The number of a legal entity may hold letters, the other
    // only digits.
    edtCNPJ->setMaxLength(juridica ? 14 : 11);
    edtCNPJ->setValidator(new QRegularExpressionValidator(
        QRegularExpression(juridica ? QStringLiteral("[0-9A-Za-z]{0,14}") : QStringLiteral("[0-9]{0,11}")),
        edtCNPJ));
    if (doProprioCampo)
        edtCNPJ->setFocus();
}

// Shows the logo scaled to the box without distortion. Bytes that cannot be decoded as an image
// give the same hint as no logo, though they stay in the record.
void TfrmCadEmpresa::mostrarLogo() {
    QPixmap p;
    if (!m_empresa.logomarca.isEmpty() && p.loadFromData(m_empresa.logomarca))
        imgLogo->setPixmap(p.scaled(imgLogo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else {
        imgLogo->setPixmap(QPixmap());
        imgLogo->setText(QStringLiteral("Clique para carregar\na logomarca"));
    }
}

void TfrmCadEmpresa::carregarLogo() {
    const QString arquivo = escolherLogo ? escolherLogo() : QString();
    if (arquivo.isEmpty())
        return;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        Mensagens::erro(QStringLiteral("Não foi possível abrir a imagem!\r\n") + f.errorString());
        return;
    }
    // The file's bytes are kept as read, with no conversion or resizing; only the preview is
    // scaled. They reach the database when the record is saved.
    m_empresa.logomarca = f.readAll();
    mostrarLogo();
}

void TfrmCadEmpresa::limparLogo() {
    m_empresa.logomarca.clear();
    mostrarLogo();
}

// Loads the situations on the first opening and reuses them later, so edits in memory survive a
// change of tab. An empty m_impostos means not loaded: after a failure or an empty answer the next
// opening asks again, and a save without opening the tab passes an empty list to gravar.
void TfrmCadEmpresa::abrirTributacao() {
    if (m_impostos.empty()) {
        try {
            m_impostos = m_servico.impostos(m_empresa.codigo);
        } catch (const ortaga::Erro& e) {
            GravaLog(QStringLiteral("Erro -189: ") + e.mensagem());
            Mensagens::erro(QStringLiteral("Não foi possível abrir a tributação!\r\n") + e.mensagem());
            return;
        }
        // Silences the grid while its rows are filled. The blocker ends with this block, so
        // setCurrentCell below does emit the change that shows the first row's codes.
        QSignalBlocker b(gridTributacao);
        gridTributacao->setRowCount(static_cast<int>(m_impostos.size()));
        for (int i = 0; i < static_cast<int>(m_impostos.size()); ++i) {
            gridTributacao->setItem(i, 0, new QTableWidgetItem(m_impostos[i].sigla));
            gridTributacao->setItem(i, 1, new QTableWidgetItem(m_impostos[i].descricao));
        }
    }
    // Selects a row only when there is none, so returning to the tab keeps the user's place.
    if (gridTributacao->currentRow() < 0 && gridTributacao->rowCount() > 0)
        gridTributacao->setCurrentCell(0, 0);
    gridTributacao->setFocus();
}

// Remembers the row that the fields now belong to, for guardarImposto. An index outside the list,
// such as -1 for no row, blanks the fields by showing a default situation.
void TfrmCadEmpresa::mostrarImposto(int linha) {
    m_impostoAtual = linha;
    const bool ok = linha >= 0 && linha < static_cast<int>(m_impostos.size());
    const ImpostoSituacao vazio;
    const ImpostoSituacao& t = ok ? m_impostos[linha] : vazio;
    edtCfopDentro->setText(t.cfopDentro);
    edtCstDentro->setText(t.cstDentro);
    edtCsosnDentro->setText(t.csosnDentro);
    edtAliqDentro->setText(t.aliqDentro);
    edtCfopFora->setText(t.cfopFora);
    edtCstFora->setText(t.cstFora);
    edtCsosnFora->setText(t.csosnFora);
    edtAliqFora->setText(t.aliqFora);
    edtCstIpi->setText(t.cstIpi);
}

// Writes the fields back to the situation they were loaded from. The bounds check covers the time
// before any row has been shown, when there is nothing to write to.
void TfrmCadEmpresa::guardarImposto() {
    if (m_impostoAtual < 0 || m_impostoAtual >= static_cast<int>(m_impostos.size()))
        return;
    ImpostoSituacao& t = m_impostos[m_impostoAtual];
    const auto dec = [](QLineEdit* e) {
        return e->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    };
    t.cfopDentro = edtCfopDentro->text().trimmed();
    t.cstDentro = edtCstDentro->text().trimmed();
    t.csosnDentro = edtCsosnDentro->text().trimmed();
    t.aliqDentro = dec(edtAliqDentro);
    t.cfopFora = edtCfopFora->text().trimmed();
    t.cstFora = edtCstFora->text().trimmed();
    t.csosnFora = edtCsosnFora->text().trimmed();
    t.aliqFora = dec(edtAliqFora);
    t.cstIpi = edtCstIpi->text().trimmed();
}

// Runs the service's check, where an empty message means the code is accepted. Otherwise the
// message is shown, the field emptied and the focus brought back to it.
bool TfrmCadEmpresa::verificarCodigo(QLineEdit* edit, CodigoImposto tipo) {
    const QString m = verificarCodigoImposto(tipo, edit->text().trimmed());
    if (m.isEmpty())
        return true;
    Mensagens::atencao(m);
    edit->clear();
    edit->setFocus();
    return false;
}

// Handles F2 on the two search fields, the click on the logo and the check of tax codes. Keys and
// clicks used here return true and go no further; a focus change goes on to the base class, and
// the field still receives it and finishes its own work.
bool TfrmCadEmpresa::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F2) {
        if (alvo == edtCEP) {
            btnPesquisarCEPClick();
            return true;
        }
        if (alvo == edtCNPJ) {
            btnPesquisarCNPJClick();
            return true;
        }
    }
    if (evento->type() == QEvent::MouseButtonPress && alvo == imgLogo) {
        carregarLogo();
        return true;
    }
    if (evento->type() == QEvent::FocusOut) {
        const std::pair<QLineEdit*, CodigoImposto> codigos[] = {{edtCstDentro, CodigoImposto::Cst},
                                                                {edtCstFora, CodigoImposto::Cst},
                                                                {edtCsosnDentro, CodigoImposto::Csosn},
                                                                {edtCsosnFora, CodigoImposto::Csosn},
                                                                {edtCstIpi, CodigoImposto::Ipi}};
        for (const auto& [edit, tipo] : codigos)
            if (alvo == edit)
                verificarCodigo(edit, tipo);
    }
    return QDialog::eventFilter(alvo, evento);
}

void TfrmCadEmpresa::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_F5:
        return btnSalvarClick();
    case Qt::Key_Escape:
        // Taken over from QDialog, whose Esc would close the dialog at once, so that the user is
        // asked first.
        return btnSairClick();
    default:
        QDialog::keyPressEvent(e);
    }
}

// Fills the record from the company's number. What is on the screen is gathered first, so typed
// values that the look-up does not replace survive when mostrar redraws everything.
void TfrmCadEmpresa::btnPesquisarCNPJClick() {
    btnPesquisarCNPJ->setEnabled(false);
    // Declared right after the button is disabled, so each return below enables it again.
    FimConsulta fim{btnPesquisarCNPJ};
    AbrirEspera(this, QStringLiteral("Por favor, aguarde..."), 0);
    if (cbTipo->currentText() != Juridica) {
        // The wait message is closed before a message box opens, here and in the other branches,
        // instead of staying up until the function ends.
        FecharEspera();
        Mensagens::informacao(QStringLiteral("Não é possivel buscar informações de pessoa física (CPF)!"));
        return;
    }
    Empresa e = m_empresa;
    recolher(e);
    QString numero = e.cnpj;
    // The validator acts on typing, not on setText, so a number loaded from the record may have
    // punctuation: "12.345/6-7" becomes "1234567". Only this copy is stripped for the check;
    // e.cnpj keeps its form.
    numero.remove(QLatin1Char('.')).remove(QLatin1Char('/')).remove(QLatin1Char('-'));
    if (const QString m = ortaga::validador::ValidarCNPJ(numero); !m.isEmpty()) {
        FecharEspera();
        GravaLog(QStringLiteral("Erro -192: ") + m);
        Mensagens::erro(m + Suporte);
        return;
    }
    QString aviso;
    try {
        aviso = m_servico.preencherPorCnpj(e, rotinas);
    } catch (const ortaga::Erro& erro) {
        FecharEspera();
        GravaLog(QStringLiteral("Erro -190: ") + erro.mensagem());
        Mensagens::erro(erro.mensagem() + Suporte);
        return;
    }
    // Reached only when the look-up did not throw. A non-empty notice is not a failure: the data
    // is taken and shown, and the notice follows.
    m_empresa = e;
    m_empresa.parametros = e.parametros;
    mostrar(m_empresa);
    // mostrar sets the type from code, which does not emit activated, so the rules have to be
    // applied by hand.
    regraTipo(false);
    if (!aviso.isEmpty()) {
        FecharEspera();
        Mensagens::atencao(aviso);
    }
}

// Fills the address from the postal code. Unlike the company look-up it writes back only the
// address widgets and leaves m_empresa as it was; the values enter the record at the next recolher
// and save.
void TfrmCadEmpresa::btnPesquisarCEPClick() {
    btnPesquisarCEP->setEnabled(false);
    FimConsulta fim{btnPesquisarCEP};
    AbrirEspera(this, QStringLiteral("Por favor, aguarde..."), 0);
    std::optional<EnderecoCep> endereco;
    try {
        endereco = consultaCep(edtCEP->text());
    } catch (const ortaga::Erro& erro) {
        FecharEspera();
        GravaLog(QStringLiteral("Erro -191: ") + erro.mensagem());
        Mensagens::erro(erro.mensagem() + Suporte);
        return;
    }
    FecharEspera();
    // No value means that the look-up worked but found nothing; failures arrive as exceptions and
    // are logged above.
    if (!endereco) {
        edtCEP->setFocus();
        Mensagens::informacao(QStringLiteral("Nenhum endereço encontrado!"));
        return;
    }
    Empresa e = m_empresa;
    recolher(e);
    const QString aviso = m_servico.preencherPorCep(e, *endereco);
    edtEndereco->setText(e.endereco);
    edtBairro->setText(e.bairro);
    // Set before the city on purpose: when the city is found its handler may write the list's
    // state over this one, and when it is not, this one stays.
    edtUF->setText(e.uf);
    selecionarCidade(e.idCidade);
    if (cbCidade->currentIndex() < 0)
        cbCidade->setEditText(e.cidade);
    // A notice from the service or a city that is not in the list leads to the same message; the
    // street, district and state already filled in are kept.
    if (!aviso.isEmpty() || cbCidade->currentIndex() < 0)
        Mensagens::atencao(
            QStringLiteral("Cidade não localizada!\r\nEntre em contato com o suporte técnico."));
}

// Maps the field named by a validation failure to the widget that gets the focus. The result is
// never tied to a missing case: anything without its own widget falls back to cbTipo, so the
// caller can use it without a null test.
QWidget* TfrmCadEmpresa::campo(CampoEmpresa c) const {
    switch (c) {
    case CampoEmpresa::Tipo:
        return cbTipo;
    case CampoEmpresa::Razao:
        return edtRazao;
    case CampoEmpresa::Fantasia:
        return edtFantasia;
    case CampoEmpresa::Email:
        return edtEmail;
    case CampoEmpresa::Uf:
        return edtUF;
    case CampoEmpresa::Cep:
        return edtCEP;
    case CampoEmpresa::Endereco:
        return edtEndereco;
    case CampoEmpresa::Numero:
        return edtNumero;
    case CampoEmpresa::Bairro:
        return edtBairro;
    case CampoEmpresa::Cidade:
        return cbCidade;
    case CampoEmpresa::CodigoCidade:
        return edtCodCidade;
    case CampoEmpresa::Pais:
        return cbPais;
    case CampoEmpresa::Cnpj:
        return edtCNPJ;
    case CampoEmpresa::Fone:
        return edtFone;
    case CampoEmpresa::Ie:
        return edtIE;
    case CampoEmpresa::Crt:
        return cbCRT;
    case CampoEmpresa::Logo:
        // The logo itself is a label, so the focus goes to the button that loads one.
        return btnCarregarLogo;
    case CampoEmpresa::Nenhum:
        break;
    }
    return cbTipo;
}

// Validates and saves, and closes the dialog only on success. Validation works on a copy, so a
// refused or failed save leaves m_empresa as it was and the screen open for another try.
void TfrmCadEmpresa::btnSalvarClick() {
    // Tax fields are otherwise stored only when the grid changes row, so edits to the current row
    // would be missed without this call.
    guardarImposto();
    pgcEmpresa->setCurrentIndex(0);
    // Taking the focus away ends the edit in progress. With F5 pressed inside an empty trade name,
    // editingFinished copies the legal name before recolher reads the field.
    cbTipo->setFocus();
    Empresa e = m_empresa;
    recolher(e);
    const auto falha = validarEmpresa(e, [this](int codigo) { return m_servico.cidade(codigo); });
    if (falha) {
        pgcEmpresa->setCurrentIndex(0);
        QWidget* w = campo(falha->campo);
        // Only line edits can be emptied this way; for a combo or the logo button the cast gives
        // null and the value stays.
        if (falha->limpar)
            if (auto* l = qobject_cast<QLineEdit*>(w))
                l->clear();
        if (falha->atencao)
            Mensagens::atencao(falha->mensagem);
        else
            Mensagens::informacao(falha->mensagem);
        // Comes after the message box, which takes the focus while it is open.
        w->setFocus();
        return;
    }
    edtFantasia->setText(e.fantasia);
    try {
        m_servico.gravar(e, m_impostos);
    } catch (const ortaga::Erro& erro) {
        GravaLog(QStringLiteral("Erro -193: ") + erro.mensagem());
        Mensagens::erro(QStringLiteral("Não foi possível gravar a empresa!\r\n") + erro.mensagem() + Suporte);
        return;
    }
    // The dialog's record becomes what was just written and is no longer marked as new.
    m_empresa = e;
    m_empresa.nova = false;
    accept();
}

// Shared by the button and Esc. Refusing the question keeps the dialog open with its edits.
void TfrmCadEmpresa::btnSairClick() {
    if (Mensagens::confirmacao(QStringLiteral("Deseja sair da tela?")))
        reject();
}
