/*
 * Builds the tabbed form for adding or changing a person, runs it modally and hands the caller a
 * result holding the saved key. A Pessoa travels one way through escrever, which fills the
 * widgets, and back through pessoaTela, which lays the widgets over m_registro; both walk the
 * tables built by ligarCampos. A null m_chave stands for a person not yet stored, so it must be
 * set before the form is shown or saved. m_sujo and m_contatoEditando record pending work on the
 * person and on the contact, while m_escrevendo keeps the form's own writes from counting as
 * typing. CEP and CNPJ lookups go back in through aplicar, and contacts have their own load, show
 * and save cycle that depends on the person's key.
 */
#include "uCadPessoa.h"

#include "CadastroIEPessoa.h"
#include "ConsultaCep.h"
#include "GravaLog.h"
#include "Mensagens.h"
#include "Modal.h"
#include "OrtaValidador.h"
#include "Rotinas.h"
#include "ServicoNFCe.h"
#include "uEspera.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDateTime>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Mensagens;
using namespace ortaga::pessoas;

namespace {

// Added to the messages of failed CEP and CNPJ lookups; the leading break puts it on a line below
// the cause.
const QString Suporte = QStringLiteral("\r\nEntre em contato com o suporte técnico!");

// Pairs the text the user sees with the value kept as item data. Reading and selecting go by the
// data, so a caption can change without touching stored records, but a changed value no longer
// matches them.
QComboBox* lista(QWidget* pai, std::initializer_list<std::pair<const char*, const char*>> itens) {
    auto* c = new QComboBox(pai);
    for (const auto& [texto, valor] : itens)
        c->addItem(QString::fromUtf8(texto), QString::fromUtf8(valor));
    // Qt selects the first item added to an empty combo. Without this reset an untouched list
    // would look like a deliberate choice, whereas pessoaTela reads index -1 as "keep what the
    // record had".
    c->setCurrentIndex(-1);
    return c;
}

// In these masks 9 demands a digit and the part after the semicolon sets the blank character.
// text() drops the blanks but keeps the separators, so an unfilled CEP box reads ".-" and not an
// empty string.
QLineEdit* mascarado(QWidget* pai, const char* mascara) {
    auto* e = new QLineEdit(pai);
    e->setInputMask(QLatin1String(mascara));
    return e;
}

QPushButton* botao(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    // In a dialog, push buttons are auto-default unless told otherwise, and Enter in a text box
    // could then press one of them.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// escolherFoto holds the file dialog as a replaceable function, so another way of choosing the
// picture can be put in its place; eventFilter also copes with it being empty.
TfrmCadPessoa::TfrmCadPessoa(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmDefault(contexto, parent), escolherFoto([](QWidget* pai) {
          return QFileDialog::getOpenFileName(
              pai, QStringLiteral("Foto"), QString(),
              QStringLiteral("Imagens (*.jpg *.jpeg *.png *.bmp *.gif *.tif *.tiff "
                             "*.ico);;Todos os arquivos (*)"));
      }),
      m_cadastro(std::make_unique<CadastroPessoas>(contexto.conexao(), contexto.sessao())) {
    setObjectName(QStringLiteral("frmCadPessoa"));
    setWindowTitle(QStringLiteral("Cadastro de Pessoas"));
    confirmacaoSaida = QStringLiteral("Tem certeza de que deseja sair da tela?");
    resize(860, 560);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    // The pages are built without a parent and pass to the tab widget in addTab. The order of the
    // tabs matters: other methods select them by index, 0 for the basic data and 2 for the
    // contacts.
    QWidget* basicos = montarBasicos();
    QWidget* adicionais = montarAdicionais();
    QWidget* contatos = montarContatos();
    QWidget* foto = montarFoto();
    PageControl1->addTab(basicos, QStringLiteral("Dados Básicos"));
    PageControl1->addTab(adicionais, QStringLiteral("Adicionais"));
    PageControl1->addTab(contatos, QStringLiteral("Contatos"));
    PageControl1->addTab(foto, QStringLiteral("Foto"));

    btnSalvar = botao(this, "btnSalvar", QStringLiteral("F5 | Salvar"));
    btnSair = botao(this, "btnSair", QStringLiteral("Esc | Sair"));
    auto* barra = new QHBoxLayout;
    barra->addStretch();
    barra->addWidget(btnSalvar);
    barra->addWidget(btnSair);
    auto* v = new QVBoxLayout(this);
    v->addWidget(PageControl1, 1);
    v->addLayout(barra);

    // Must follow the building of the pages, because the tables copy the widget pointers.
    // ligarEventos searches the form's children as well, so the pages have to be in its tree by
    // then.
    ligarCampos();
    ligarEventos(basicos, adicionais);
}

QWidget* TfrmCadPessoa::montarBasicos() {
    auto* basicos = new QWidget;
    basicos->setObjectName(QStringLiteral("tabBasicos"));
    edtCodigo = new QLineEdit(basicos);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->setReadOnly(true);
    cbTipo = lista(basicos, {{"FÍSICA", "FÍSICA"}, {"JURÍDICA", "JURÍDICA"}});
    cbTipo->setObjectName(QStringLiteral("cbTipo"));
    // No mask is given here: regrasTipo sets one for CPF or CNPJ as soon as the type is known.
    edtCNPJ = new QLineEdit(basicos);
    edtCNPJ->setObjectName(QStringLiteral("edtCNPJ"));
    btnCNPJ = botao(basicos, "btnCNPJ", QStringLiteral("..."));
    edtIE = new QLineEdit(basicos);
    edtIE->setMaxLength(20);
    edtRazao = new QLineEdit(basicos);
    edtRazao->setObjectName(QStringLiteral("edtRazao"));
    edtRazao->setMaxLength(100);
    edtFantasia = new QLineEdit(basicos);
    edtFantasia->setObjectName(QStringLiteral("edtFantasia"));
    edtFantasia->setMaxLength(50);
    edtCEP = mascarado(basicos, "99.999-999;_");
    edtCEP->setObjectName(QStringLiteral("edtCEP"));
    btnCEP = botao(basicos, "btnCEP", QStringLiteral("..."));
    edtEndereco = new QLineEdit(basicos);
    edtEndereco->setObjectName(QStringLiteral("edtEndereco"));
    edtEndereco->setMaxLength(50);
    edtNumero = new QLineEdit(basicos);
    edtNumero->setMaxLength(10);
    edtComplemento = new QLineEdit(basicos);
    edtComplemento->setMaxLength(50);
    edtBairro = new QLineEdit(basicos);
    edtBairro->setMaxLength(35);
    // The list of cities is not loaded here but in PosOnShow, and escrever has to allow for it
    // being empty until then.
    cidade = new ortaga::forms::SeletorCidade(basicos);
    cbUF = ortaga::forms::novaListaUF(basicos);
    cbUF->setObjectName(QStringLiteral("cbUF"));
    edtEmail = new QLineEdit(basicos);
    edtEmail->setMaxLength(60);
    edtFone1 = mascarado(basicos, "(99) 9999-9999;_");
    edtFone2 = mascarado(basicos, "(99) 9999-9999;_");
    edtCelular1 = mascarado(basicos, "(99) 99999-9999;_");
    edtCelular2 = mascarado(basicos, "(99) 99999-9999;_");
    edtWhatsapp = mascarado(basicos, "(99)9 9999-9999;_");
    cbRegime = lista(basicos, {{"SIMPLES", "SIMPLES"}, {"NORMAL", "NORMAL"}});
    // Here caption and stored value differ: choosing "NÃO CONTRIBUINTE" writes "2" to the person,
    // and a stored "0" selects "CONTRIBUINTE".
    cbContribuinte = lista(basicos, {{"CONTRIBUINTE", "0"}, {"ISENTO ", "1"}, {"NÃO CONTRIBUINTE", "2"}});
    cbRecebimento = lista(basicos, {{"MENSALIDADE", "MENSALIDADE"}, {"ANUIDADE", "ANUIDADE"}});
    auto* parametros = new QGroupBox(QStringLiteral("Parâmetros *"), basicos);
    const auto marca = [parametros](const char* nome, const char* texto) {
        auto* c = new QCheckBox(QString::fromUtf8(texto), parametros);
        c->setObjectName(QLatin1String(nome));
        return c;
    };
    ckAtivo = marca("ckAtivo", "Ativo");
    ckClientes = marca("ckClientes", "Clientes");
    ckFornecedores = marca("ckFornecedores", "Fornecedores");
    ckFuncionarios = marca("ckFuncionarios", "Funcionários");
    ckCredenciadoras = marca("ckCredenciadoras", "Credenciadoras");
    ckParceiros = marca("ckParceiros", "Parceiros");
    ckCCF = marca("ckCCF", "CCF/SPC");
    ckEstrangeiro = marca("ckEstrangeiro", "Estrangeiro");
    ckMarketplace = marca("ckMarketplace", "Marketplaces/Deliveries");
    auto* gp = new QGridLayout(parametros);
    const QCheckBox* const ordem[] = {ckAtivo,        ckClientes,       ckFornecedores,
                                      ckFuncionarios, ckCredenciadoras, ckParceiros,
                                      ckCCF,          ckEstrangeiro,    ckMarketplace};
    // Three boxes to a row: index 4, ckCredenciadoras, lands in row 4 / 3 = 1, column 4 % 3 = 1.
    // The bound of 9 must follow the length of ordem. The cast is needed because the array holds
    // pointers to const while the layout takes mutable widgets.
    for (int i = 0; i < 9; ++i)
        gp->addWidget(const_cast<QCheckBox*>(ordem[i]), i / 3, i % 3);

    // Puts a box and its lookup button in one holder so that they fill a single field cell of the
    // form layout. Both become children of the holder, still below the page, so the recursive
    // search in ligarEventos finds the box.
    const auto comBotao = [basicos](QLineEdit* e, QPushButton* b) {
        auto* w = new QWidget(basicos);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(e, 1);
        h->addWidget(b);
        return w;
    };
    auto* fb = new QFormLayout;
    fb->addRow(QStringLiteral("Código"), edtCodigo);
    fb->addRow(QStringLiteral("Pessoa *"), cbTipo);
    fb->addRow(QStringLiteral("F2 | CPF/CNPJ *"), comBotao(edtCNPJ, btnCNPJ));
    fb->addRow(QStringLiteral("RG/IE"), edtIE);
    fb->addRow(QStringLiteral("Nome *"), edtRazao);
    fb->addRow(QStringLiteral("Apelido"), edtFantasia);
    fb->addRow(QStringLiteral("F2 | CEP *"), comBotao(edtCEP, btnCEP));
    fb->addRow(QStringLiteral("Endereço *"), edtEndereco);
    fb->addRow(QStringLiteral("Número *"), edtNumero);
    fb->addRow(QStringLiteral("Complemento"), edtComplemento);
    fb->addRow(QStringLiteral("Bairro *"), edtBairro);
    fb->addRow(QStringLiteral("Cidade *"), cidade);
    fb->addRow(QStringLiteral("UF *"), cbUF);
    auto* fc = new QFormLayout;
    fc->addRow(QStringLiteral("E-mail"), edtEmail);
    fc->addRow(QStringLiteral("Fone 1"), edtFone1);
    fc->addRow(QStringLiteral("Fone 2"), edtFone2);
    fc->addRow(QStringLiteral("Celular 1"), edtCelular1);
    fc->addRow(QStringLiteral("Celular 2"), edtCelular2);
    fc->addRow(QStringLiteral("WhatsApp"), edtWhatsapp);
    fc->addRow(QStringLiteral("Regime Trib."), cbRegime);
    fc->addRow(QStringLiteral("Tipo de Cont."), cbContribuinte);
    fc->addRow(QStringLiteral("Tipo de Recebimento"), cbRecebimento);
    fc->addRow(parametros);
    auto* hb = new QHBoxLayout;
    hb->addLayout(fb, 1);
    hb->addLayout(fc, 1);
    auto* vb = new QVBoxLayout(basicos);
    vb->addLayout(hb);
    vb->addWidget(new QLabel(QStringLiteral("Campos com asterisco (*) são obrigatórios"), basicos));
    vb->addStretch();
    return basicos;
}

QWidget* TfrmCadPessoa::montarAdicionais() {
    auto* adicionais = new QWidget;
    adicionais->setObjectName(QStringLiteral("tabAdicionais"));
    edtPai = new QLineEdit(adicionais);
    edtPai->setMaxLength(50);
    edtMae = new QLineEdit(adicionais);
    edtMae->setMaxLength(50);
    // Kept as a member because regrasTipo changes its caption between birth and opening date.
    lblDtNasc = new QLabel(QStringLiteral("Dt. Nascimento"), adicionais);
    edtDtNasc = ortaga::forms::novaData(adicionais);
    edtDtNasc->setObjectName(QStringLiteral("edtDtNasc"));
    cbECivil = lista(
        adicionais,
        {{"CASADO", "CASADO"}, {"SOLTEIRO", "SOLTEIRO"}, {"DIVORCIADO", "DIVORCIADO"}, {"VIÚVO", "VIÚVO"}});
    cbSexo = lista(adicionais, {{"MASCULINO", "MASCULINO"}, {"FEMININO", "FEMININO"}});
    // Amounts are typed as free text, with no mask or validator; they are parsed in pessoaTela,
    // which reports what cannot be read.
    edtSalario = new QLineEdit(adicionais);
    edtDtAdmissao = ortaga::forms::novaData(adicionais);
    edtDtDemissao = ortaga::forms::novaData(adicionais);
    edtLimite = new QLineEdit(adicionais);
    edtLimite->setObjectName(QStringLiteral("edtLimite"));
    memoObs = new QPlainTextEdit(adicionais);
    ckAtendente = new QCheckBox(QStringLiteral("Atendente"), adicionais);
    ckTecnico = new QCheckBox(QStringLiteral("Técnico"), adicionais);
    auto* fa = new QFormLayout(adicionais);
    fa->addRow(QStringLiteral("Nome do Pai"), edtPai);
    fa->addRow(QStringLiteral("Nome da Mãe"), edtMae);
    fa->addRow(lblDtNasc, edtDtNasc);
    fa->addRow(QStringLiteral("Estado Civil"), cbECivil);
    fa->addRow(QStringLiteral("Sexo"), cbSexo);
    fa->addRow(QStringLiteral("Salário"), edtSalario);
    fa->addRow(QStringLiteral("Dt. Admissão"), edtDtAdmissao);
    fa->addRow(QStringLiteral("Dt.Demissão"), edtDtDemissao);
    fa->addRow(QStringLiteral("Limite de Crédito"), edtLimite);
    fa->addRow(QStringLiteral("Observações"), memoObs);
    fa->addRow(ckAtendente);
    fa->addRow(ckTecnico);
    return adicionais;
}

QWidget* TfrmCadPessoa::montarContatos() {
    auto* contatos = new QWidget;
    contatos->setObjectName(QStringLiteral("tabContatos"));
    // Row r of the grid stands for m_contatos[r], so the two must be refilled together. The cells
    // are read-only: a contact is edited in the boxes below the grid.
    gridContatos = new QTableWidget(0, 3, contatos);
    gridContatos->setObjectName(QStringLiteral("gridContatos"));
    gridContatos->setHorizontalHeaderLabels(
        {QStringLiteral("Data/Hora"), QStringLiteral("Data Retorno"), QStringLiteral("Pessoa")});
    gridContatos->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridContatos->setSelectionMode(QAbstractItemView::SingleSelection);
    gridContatos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridContatos->horizontalHeader()->setStretchLastSection(true);
    gridContatos->verticalHeader()->hide();
    edtDataRetorno = ortaga::forms::novaData(contatos);
    edtDataRetorno->setObjectName(QStringLiteral("edtDataRetorno"));
    edtTitulo = new QLineEdit(contatos);
    edtTitulo->setObjectName(QStringLiteral("edtTitulo"));
    edtTitulo->setMaxLength(200);
    memoMotivo = new QPlainTextEdit(contatos);
    memoMotivo->setObjectName(QStringLiteral("memoMotivo"));
    btnContatoNovo = botao(contatos, "btnContatoNovo", QStringLiteral("Incluir"));
    btnContatoExcluir = botao(contatos, "btnContatoExcluir", QStringLiteral("Excluir"));
    btnContatoGravar = botao(contatos, "btnContatoGravar", QStringLiteral("Gravar"));
    btnContatoCancelar = botao(contatos, "btnContatoCancelar", QStringLiteral("Cancelar"));
    auto* fct = new QFormLayout;
    fct->addRow(QStringLiteral("Data do Retorno"), edtDataRetorno);
    fct->addRow(QStringLiteral("Motivo do Contato"), edtTitulo);
    fct->addRow(QStringLiteral("Descrição do Contato"), memoMotivo);
    auto* nav = new QHBoxLayout;
    for (QPushButton* b : {btnContatoNovo, btnContatoExcluir, btnContatoGravar, btnContatoCancelar})
        nav->addWidget(b);
    nav->addStretch();
    auto* vc = new QVBoxLayout(contatos);
    vc->addWidget(gridContatos, 1);
    vc->addLayout(fct);
    vc->addLayout(nav);
    return contatos;
}

QWidget* TfrmCadPessoa::montarFoto() {
    auto* foto = new QWidget;
    foto->setObjectName(QStringLiteral("tabFoto"));
    imgFoto = new QLabel(foto);
    imgFoto->setObjectName(QStringLiteral("imgFoto"));
    imgFoto->setMinimumSize(240, 240);
    imgFoto->setAlignment(Qt::AlignCenter);
    imgFoto->setFrameShape(QFrame::Box);
    imgFoto->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so the form watches the label's events and opens the picture
    // chooser from eventFilter.
    imgFoto->installEventFilter(this);
    btnLimparFoto = botao(foto, "btnLimparFoto", QStringLiteral("Limpar Imagem"));
    auto* vf = new QVBoxLayout(foto);
    vf->addWidget(imgFoto, 1);
    vf->addWidget(btnLimparFoto, 0, Qt::AlignLeft);
    return foto;
}

// The boxes bound to the person's fields; the notes, the city and the photo are read and written by hand.
void TfrmCadPessoa::ligarCampos() {
    // Each row ties a widget to a member pointer, and the loops in escrever and pessoaTela do the
    // copying both ways. A new text field needs its widget and one row here; left out of the table
    // it would be neither shown nor saved.
    m_textos = {{edtCNPJ, &Pessoa::documento},
                {edtIE, &Pessoa::ie},
                {edtRazao, &Pessoa::razao},
                {edtFantasia, &Pessoa::fantasia},
                {edtCEP, &Pessoa::cep},
                {edtEndereco, &Pessoa::endereco},
                {edtNumero, &Pessoa::numero},
                {edtComplemento, &Pessoa::complemento},
                {edtBairro, &Pessoa::bairro},
                {edtEmail, &Pessoa::email},
                {edtFone1, &Pessoa::fone1},
                {edtFone2, &Pessoa::fone2},
                {edtCelular1, &Pessoa::celular1},
                {edtCelular2, &Pessoa::celular2},
                {edtWhatsapp, &Pessoa::whatsapp},
                {edtPai, &Pessoa::pai},
                {edtMae, &Pessoa::mae}};
    // Fields here hold the item data, not the caption. A value that is not in its list selects
    // nothing and is then left alone when the screen is read.
    m_listas = {{cbTipo, &Pessoa::tipo},
                {cbUF, &Pessoa::uf},
                {cbRegime, &Pessoa::regimeTributario},
                {cbContribuinte, &Pessoa::contribuinte},
                {cbRecebimento, &Pessoa::tipoRecebimento},
                {cbECivil, &Pessoa::estadoCivil},
                {cbSexo, &Pessoa::sexo}};
    m_marcas = {{ckAtivo, &Pessoa::ativo},
                {ckClientes, &Pessoa::cliente},
                {ckFornecedores, &Pessoa::fornecedor},
                {ckFuncionarios, &Pessoa::funcionario},
                {ckCredenciadoras, &Pessoa::credenciadora},
                {ckParceiros, &Pessoa::parceiro},
                {ckCCF, &Pessoa::ccf},
                {ckEstrangeiro, &Pessoa::estrangeiro},
                {ckMarketplace, &Pessoa::marketplace},
                {ckAtendente, &Pessoa::atendente},
                {ckTecnico, &Pessoa::tecnico}};
    // In the order the register always told them.
    m_datas = {{edtDtNasc, &Pessoa::dtNasc},
               {edtDtAdmissao, &Pessoa::dtAdmissao},
               {edtDtDemissao, &Pessoa::dtDemissao}};
    // Each amount carries the message for text that cannot be read. The order decides which is
    // told first: with both limit and salary unreadable, the user hears about the limit.
    m_valores = {{edtLimite, &Pessoa::limite, MsgLimiteInvalido},
                 {edtSalario, &Pessoa::salario, MsgSalarioInvalido}};
}

void TfrmCadPessoa::ligarEventos(QWidget* basicos, QWidget* adicionais) {
    // Any change typed puts the person back among the pending changes.
    const auto sujar = [this] {
        // setPlainText emits textChanged just as typing does, so without this guard merely loading
        // a person's notes would mark the record as changed.
        if (!m_escrevendo)
            m_sujo = true;
    };
    // textEdited fires for typing and not for setText, so filling the boxes stays silent. The two
    // pages are searched separately to leave out the contact boxes, which have a pending flag of
    // their own.
    for (QLineEdit* e : basicos->findChildren<QLineEdit*>())
        connect(e, &QLineEdit::textEdited, this, sujar);
    for (QLineEdit* e : adicionais->findChildren<QLineEdit*>())
        connect(e, &QLineEdit::textEdited, this, sujar);
    // activated and clicked come from the user's action, not from setCurrentIndex or setChecked,
    // so loading a record does not trigger them.
    for (QComboBox* c : findChildren<QComboBox*>())
        connect(c, &QComboBox::activated, this, sujar);
    for (QCheckBox* c : findChildren<QCheckBox*>())
        connect(c, &QCheckBox::clicked, this, sujar);
    connect(memoObs, &QPlainTextEdit::textChanged, this, sujar);
    connect(cidade, &ortaga::forms::SeletorCidade::alterada, this, [this, sujar] {
        // A located city supplies the new name. Otherwise the earlier m_municipio stays, and
        // pessoaTela falls back on it.
        if (cidade->localizada())
            m_municipio = cidade->nome();
        sujar();
    });
    // Contacts: typing edits the contact shown.
    const auto editarContato = [this] {
        // With no contact on display there is nothing to edit, so changes in the boxes must not
        // leave a pending contact behind.
        if (!m_escrevendo && m_temContato)
            m_contatoEditando = true;
    };
    connect(edtDataRetorno, &QLineEdit::textEdited, this, editarContato);
    connect(edtTitulo, &QLineEdit::textEdited, this, editarContato);
    connect(memoMotivo, &QPlainTextEdit::textChanged, this, editarContato);

    // Covers a type picked by the user. A type set by escrever does not emit activated, which is
    // why escrever calls regrasTipo itself.
    connect(cbTipo, &QComboBox::activated, this, [this] { regrasTipo(); });
    // A nickname left blank takes the first 50 characters of the name, the limit set on its box; a
    // name of 60 characters loses its last 10 here.
    connect(edtFantasia, &QLineEdit::editingFinished, this, [this] {
        if (edtFantasia->text().trimmed().isEmpty())
            edtFantasia->setText(edtRazao->text().left(50));
    });
    // Moving between columns of one row must not reload the contact, since mostrarContato drops
    // what was typed and not yet saved.
    connect(gridContatos, &QTableWidget::currentCellChanged, this, [this](int linha, int, int anterior) {
        if (linha != anterior && !m_escrevendo)
            mostrarContato(linha);
    });
    connect(btnSalvar, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { fecharSemPerguntar(); });
    connect(btnCEP, &QPushButton::clicked, this, [this] { btnCEPClick(); });
    connect(btnCNPJ, &QPushButton::clicked, this, [this] { btnCNPJClick(); });
    connect(btnContatoNovo, &QPushButton::clicked, this, [this] { btnContatoNovoClick(); });
    connect(btnContatoExcluir, &QPushButton::clicked, this, [this] { btnContatoExcluirClick(); });
    connect(btnContatoGravar, &QPushButton::clicked, this, [this] { btnContatoGravarClick(); });
    connect(btnContatoCancelar, &QPushButton::clicked, this, [this] { btnContatoCancelarClick(); });
    connect(btnLimparFoto, &QPushButton::clicked, this, [this] { btnLimparFotoClick(); });

    teclaBotao(Qt::Key_F5, btnSalvar);
    teclaEm(Qt::Key_F2, edtCNPJ, [this] { btnCNPJ->click(); });
    teclaEm(Qt::Key_F2, edtCEP, [this] { btnCEP->click(); });
    // Enter in the contacts grid goes to the next column.
    teclaEm(Qt::Key_Return, gridContatos, [this] {
        // Wraps within the same row: from column 2 of 3 it goes to (2 + 1) % 3 = 0. The contact
        // shown therefore stays as it is. With no current row the key does nothing.
        const int c = gridContatos->currentColumn();
        if (gridContatos->currentRow() >= 0)
            gridContatos->setCurrentCell(gridContatos->currentRow(), (c + 1) % gridContatos->columnCount());
    });
}

TfrmCadPessoa::~TfrmCadPessoa() = default;

TRetornoCadastro TfrmCadPessoa::incluir(ortaga::Contexto& contexto, const QVariantMap& valores,
                                        QWidget* parent) {
    // The form lives on the stack for the length of the modal run, and the result is returned by
    // value before it is destroyed.
    TfrmCadPessoa tela(contexto, parent);
    return tela.incluir(valores);
}

TRetornoCadastro TfrmCadPessoa::alterar(ortaga::Contexto& contexto, const QVariant& codigo, QWidget* parent) {
    TfrmCadPessoa tela(contexto, parent);
    return tela.alterar(codigo);
}

// Lets the caller alter a fresh Pessoa before it reaches the screen; an empty function leaves the
// defaults as they are.
TRetornoCadastro TfrmCadPessoa::incluirAjustada(ortaga::Contexto& contexto,
                                                const std::function<void(Pessoa&)>& ajustar,
                                                QWidget* parent) {
    TfrmCadPessoa tela(contexto, parent);
    Pessoa p = tela.m_cadastro->novaPessoa();
    if (ajustar)
        ajustar(p);
    return tela.incluir(p);
}

TRetornoCadastro TfrmCadPessoa::incluir(const QVariantMap& valores) {
    return incluir(m_cadastro->novaPessoa(valores));
}

TRetornoCadastro TfrmCadPessoa::incluir(const Pessoa& pessoa) {
    // The null key makes the first save an insertion and makes carregarContatos skip the query, so
    // it has to be in place before the form appears.
    m_chave = QVariant();
    escrever(pessoa);
    return mostrar();
}

// Reads the person afresh by code. When none is found the user is told and an untouched result
// goes back without the form opening.
TRetornoCadastro TfrmCadPessoa::alterar(const QVariant& codigo) {
    const auto pessoa = m_cadastro->lerPessoa(codigo.toInt());
    if (!pessoa) {
        Mensagens::informacao(QStringLiteral("Registro não encontrado!"));
        return {};
    }
    m_chave = codigo;
    escrever(*pessoa);
    return mostrar();
}

// Returns once the form closes. gravarPessoa fills FRetornoCadastro, so a person saved along the
// way is reported even if the user then leaves without pressing save again.
TRetornoCadastro TfrmCadPessoa::mostrar() {
    ortaga::forms::executarModal(*this);
    return FRetornoCadastro;
}

// Expects escrever to have run already. The cities are loaded first and the code is applied again
// from m_registro, because before that there was no list to find it in. The contacts come after,
// since they need m_chave and the name box.
void TfrmCadPessoa::PosOnShow() {
    cidade->carregar(m_cadastro->pessoas().cidades());
    cidade->definir(m_registro.codMun);
    carregarContatos();
    PageControl1->setCurrentIndex(0);
    edtRazao->setFocus();
}

// Keeps the whole record in m_registro as the base for pessoaTela, then fills the widgets with
// m_escrevendo raised. It leaves m_sujo alone, so a caller whose change must be saved, such as
// aplicar, has to set it.
void TfrmCadPessoa::escrever(const Pessoa& p) {
    m_escrevendo = true;
    m_registro = p;
    // The type comes before the texts because it decides the document mask. A CNPJ of 14 digits
    // written under the CPF mask would keep just 11 of them.
    cbTipo->setCurrentIndex(cbTipo->findData(p.tipo));
    regrasTipo();
    edtCodigo->setText(QString::number(p.codigo));
    for (const auto& [e, campo] : m_textos)
        e->setText(p.*campo);
    // A null field selects nothing, and padding around a stored value is trimmed before the search
    // so that it still matches.
    for (const auto& [c, campo] : m_listas)
        c->setCurrentIndex((p.*campo).isNull() ? -1 : c->findData((p.*campo).trimmed()));
    for (const auto& [c, campo] : m_marcas)
        c->setChecked(p.*campo);
    for (const auto& [e, campo] : m_datas)
        ortaga::forms::escreverData(e, (p.*campo).isValid() ? QVariant(p.*campo) : QVariant());
    for (const Valor& v : m_valores)
        v.edit->setText((p.*v.campo).toBrazilian(2));
    memoObs->setPlainText(p.obs);
    m_municipio = p.municipio;
    // Before PosOnShow the list is empty, so just the code is written to its box; with cities
    // loaded, definir can select the city.
    if (cidade->cbCidade->count() > 0)
        cidade->definir(p.codMun);
    else
        cidade->edtCodigo->setText(QString::number(p.codMun));
    m_foto = p.foto;
    mostrarFoto();
    m_escrevendo = false;
}

// Starts from a copy of m_registro so that fields without a widget survive a save. An unreadable
// date or amount keeps the record's value and is reported through invalido; callers that pass no
// pointer, like the lookups, simply go on with the old value.
Pessoa TfrmCadPessoa::pessoaTela(Invalido* invalido) const {
    Pessoa p = m_registro;
    for (const auto& [e, campo] : m_textos)
        p.*campo = e->text();
    // Nothing selected means "unchanged", not "empty", so a stored value missing from the list is
    // not wiped out.
    for (const auto& [c, campo] : m_listas)
        if (c->currentIndex() >= 0)
            p.*campo = c->currentData().toString();
    for (const auto& [c, campo] : m_marcas)
        p.*campo = c->isChecked();
    // Keeps the first refusal and ignores the rest. Dates are read before amounts, so a bad
    // admission date and a bad limit together report the date.
    const auto recusado = [invalido](QWidget* w, const QString& mensagem) {
        if (invalido && !invalido->campo)
            *invalido = {w, mensagem};
    };
    for (const auto& [e, campo] : m_datas) {
        if (const auto d = lerDataDigitada(e->text()))
            p.*campo = *d;
        else
            recusado(e, MsgDataInvalida);
    }
    for (const Valor& v : m_valores) {
        if (const auto n = lerNumeroDigitado(v.edit->text()))
            p.*v.campo = *n;
        else
            recusado(v.edit, v.invalido);
    }
    // An empty note is returned as a null string, which QString tells apart from an empty one.
    const QString obs = memoObs->toPlainText();
    p.obs = obs.isEmpty() ? QString() : obs;
    p.codMun = cidade->codigo();
    p.municipio = cidade->localizada() ? cidade->nome() : m_municipio;
    p.foto = m_foto;
    // Once the person is stored the key rules over the code in the record; a new person keeps the
    // code that came with m_registro.
    if (!m_chave.isNull())
        p.codigo = m_chave.toInt();
    return p;
}

// Reads the screen first, so what the user has already typed stays unless the lookup brings a
// value for the same field.
void TfrmCadPessoa::aplicar(const QVariantMap& valores) {
    aplicar(comValores(pessoaTela(), valores));
}

void TfrmCadPessoa::aplicar(const Pessoa& pessoa) {
    // Lookups answer identity and address: the date and amount boxes stay as typed.
    QList<std::pair<QLineEdit*, QString>> digitados;
    // escrever is about to rewrite these boxes from the Pessoa, and a text that could not be
    // parsed is not in it. Something unreadable typed over a stored limit of 10 would turn back
    // into that 10, so the raw texts are set aside and restored.
    for (const auto& [e, campo] : m_datas)
        digitados.append({e, e->text()});
    for (const Valor& v : m_valores)
        digitados.append({v.edit, v.edit->text()});
    const QVariant chave = m_chave;
    escrever(pessoa);
    for (const auto& [e, texto] : digitados)
        e->setText(texto);
    m_chave = chave;
    // Set by hand: the writes above raise no sign of editing, yet the values brought in still have
    // to be saved.
    m_sujo = true;
}

// Fits the document box and the captions to the type. It runs both when the user picks a type and
// while escrever loads a record; with no type selected it falls to the individual's rules.
void TfrmCadPessoa::regrasTipo() {
    const bool juridica = cbTipo->currentData().toString() == Juridica;
    const QString documento = edtCNPJ->text();
    // A company's CNPJ may hold letters; an individual's CPF only digits.
    edtCNPJ->setInputMask(juridica ? QStringLiteral(">NN.NNN.NNN/NNNN-99;_")
                                   : QStringLiteral("999.999.999-99;_"));
    // The text taken before the change of mask is set again so that it is fitted to the new one.
    // Under the company mask the leading > also turns letters to capitals.
    edtCNPJ->setText(documento);
    ckFuncionarios->setEnabled(!juridica);
    lblDtNasc->setText(juridica ? QStringLiteral("DT. Abertura") : QStringLiteral("Dt. Nascimento"));
}

// Draws m_foto or, when the bytes are empty or cannot be decoded, a prompt. Scaling affects the
// drawing and not the stored bytes: a picture of 800 by 400 in a label of 240 by 240 is drawn at
// 240 by 120.
void TfrmCadPessoa::mostrarFoto() {
    QImage img;
    if (!m_foto.isEmpty() && img.loadFromData(m_foto)) {
        imgFoto->setPixmap(
            QPixmap::fromImage(img).scaled(imgFoto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        imgFoto->setText(QString());
    } else {
        imgFoto->setPixmap(QPixmap());
        imgFoto->setText(QStringLiteral("Sem foto\n(clique para escolher)"));
    }
}

void TfrmCadPessoa::carregarFoto(const QString& arquivo) {
    QImage img(arquivo);
    // Tested before m_foto is touched, so a file that cannot be read leaves the present photo in
    // place.
    if (img.isNull()) {
        Mensagens::informacao(QStringLiteral("Não foi possível abrir a imagem escolhida."));
        return;
    }
    // Stored as a bitmap picture, as the register always kept it.
    QBuffer buffer(&m_foto);
    // A QBuffer opened with WriteOnly alone does not cut its array, so without this a smaller
    // picture would be followed by the tail of the larger one before it.
    m_foto.clear();
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "BMP");
    m_sujo = true;
    mostrarFoto();
}

void TfrmCadPessoa::btnLimparFotoClick() {
    // Empty bytes mean no photo. The stored picture stays until the person is saved, when
    // pessoaTela carries the empty value over.
    m_foto.clear();
    m_sujo = true;
    mostrarFoto();
}

// A mouse button released on the photo opens the chooser, and the event stops there. Everything
// else must go on to TfrmDefault so that its own filtering keeps working.
bool TfrmCadPessoa::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == imgFoto && evento->type() == QEvent::MouseButtonRelease) {
        const QString arquivo = escolherFoto ? escolherFoto(this) : QString();
        // An empty path means the dialog was cancelled, so the photo and the pending flag stay as
        // they were.
        if (!arquivo.isEmpty())
            carregarFoto(arquivo);
        return true;
    }
    return TfrmDefault::eventFilter(alvo, evento);
}

// Translates the field named by a failed check into the widget to focus. The switch has no
// default, so a compiler that warns about unhandled enumerators can point out a new one; a null
// answer is accepted by focar.
QWidget* TfrmCadPessoa::editor(CampoPessoa campo) const {
    switch (campo) {
    case CampoPessoa::Nenhum:
        return nullptr;
    case CampoPessoa::Tipo:
        return cbTipo;
    case CampoPessoa::Documento:
        return edtCNPJ;
    case CampoPessoa::Ie:
        return edtIE;
    case CampoPessoa::Razao:
        return edtRazao;
    case CampoPessoa::Fantasia:
        return edtFantasia;
    case CampoPessoa::Endereco:
        return edtEndereco;
    case CampoPessoa::Numero:
        return edtNumero;
    case CampoPessoa::Bairro:
        return edtBairro;
    case CampoPessoa::Cidade:
        return cidade->edtCodigo;
    case CampoPessoa::Cep:
        return edtCEP;
    case CampoPessoa::Uf:
        return cbUF;
    case CampoPessoa::Contribuinte:
        return cbContribuinte;
    case CampoPessoa::RegimeTributario:
        return cbRegime;
    case CampoPessoa::DtNasc:
        return edtDtNasc;
    case CampoPessoa::DtAdmissao:
        return edtDtAdmissao;
    case CampoPessoa::DtDemissao:
        return edtDtDemissao;
    case CampoPessoa::Limite:
        return edtLimite;
    case CampoPessoa::Salario:
        return edtSalario;
    }
    return nullptr;
}

void TfrmCadPessoa::focar(QWidget* w) {
    if (!w)
        return;
    // The page holding the widget is brought forward first, because focus given to a widget on a
    // hidden page would not be visible. isAncestorOf also finds boxes nested in a holder or group.
    for (int i = 0; i < PageControl1->count(); ++i)
        if (PageControl1->widget(i)->isAncestorOf(w))
            PageControl1->setCurrentIndex(i);
    w->setFocus();
}

// Ok and Desistiu end without a message or a move of focus. The other outcomes are told first, and
// focus goes to the field after that.
void TfrmCadPessoa::mostrar(const Verificacao& v) {
    switch (v.tipo) {
    case Verificacao::Tipo::Ok:
    case Verificacao::Tipo::Desistiu:
        return;
    case Verificacao::Tipo::Simples:
        Mensagens::simples(v.mensagem);
        break;
    case Verificacao::Tipo::Informacao:
        Mensagens::informacao(v.mensagem);
        break;
    case Verificacao::Tipo::Erro:
        Mensagens::erro(v.mensagem);
        break;
    }
    focar(editor(campoPessoa(v.campo)));
}

// Works in stages and stops with false at the first refusal: register checks, unreadable dates or
// amounts, then the write. Until the write succeeds m_chave and m_sujo are unchanged, so the user
// can correct the data and try again.
bool TfrmCadPessoa::gravarPessoa() {
    PageControl1->setCurrentIndex(0);
    Invalido invalido;
    const Pessoa p = pessoaTela(&invalido);
    const bool bloquear = m_cadastro->pessoas().empresa(sessao().empresa).bloquearCpf;
    // The checks may put a question to the user through this callback, so the call can show a
    // message and wait for the answer.
    const Verificacao v = m_cadastro->pessoas().verificar(
        p, bloquear, [](const QString& pergunta) { return Mensagens::confirmacao(pergunta); });
    if (!v.ok()) {
        mostrar(v);
        return false;
    }
    // A date or amount that is none is told once the register's checks have passed, as always.
    if (invalido.campo) {
        Mensagens::erro(invalido.mensagem);
        focar(invalido.campo);
        return false;
    }
    try {
        // A null key asks for an insertion. The key returned replaces it, so saving again from the
        // same screen updates this person instead of adding another.
        m_chave = m_cadastro->gravar(p, m_chave.isNull());
    } catch (const ortaga::ErroCampo& e) {
        // Recast as a Verificacao so that a refusal from the write is shown and focused just like
        // one from the checks. Errors keep their kind; other types become a simple message.
        mostrar({e.tipo() == Mensagens::Tipo::Erro ? Verificacao::Tipo::Erro : Verificacao::Tipo::Simples,
                 e.mensagem(), e.campo()});
        return false;
    } catch (const ortaga::Erro& e) {
        Mensagens::erro(e.mensagem());
        return false;
    }
    // Reads back what was stored so that the next pessoaTela builds on it. If the read finds
    // nothing, the former base stays.
    if (const auto lida = m_cadastro->lerPessoa(m_chave.toInt()))
        m_registro = *lida;
    edtCodigo->setText(m_chave.toString());
    m_sujo = false;
    FRetornoCadastro.Alterado = true;
    FRetornoCadastro.Identificador = m_chave;
    return true;
}

// With nothing pending it closes without writing. Otherwise a pending contact goes first when the
// person already has a key, then the person, and any refusal keeps the form open.
void TfrmCadPessoa::btnSalvarClick() {
    if (!pendente() && !contatoPendente()) {
        accept();
        return;
    }
    if (contatoPendente() && !m_chave.isNull()) {
        // The contact's save returns no value, so the pending flag is tested again: still raised
        // means that it was refused.
        btnContatoGravarClick();
        if (contatoPendente())
            return;
    }
    if (pendente() && !gravarPessoa())
        return;
    accept();
}

// Passed as a callback to both lookups, which get a city's code from its name and state without
// knowing the form.
int TfrmCadPessoa::codigoIbge(const QString& nome, const QString& uf) {
    return m_cadastro->pessoas().codigoIbge(nome, uf);
}

void TfrmCadPessoa::btnCEPClick() {
    // Disabled for the length of the lookup so that a second click cannot start another one inside
    // it.
    btnCEP->setEnabled(false);
    AbrirEspera(this, QStringLiteral("Por favor, aguarde..."), 0);
    try {
        TOrtaCEP cep;
        const auto valores =
            valoresPorCep(cep, edtCEP->text(), ColunasPessoa,
                          [this](const QString& n, const QString& uf) { return codigoIbge(n, uf); });
        // The wait window is closed before any message is shown. The call near the end repeats
        // this on the same path, so FecharEspera has to accept being called again when already
        // closed.
        FecharEspera();
        if (!valores) {
            Mensagens::simples(QStringLiteral("Nenhum endereço encontrado"));
        } else {
            aplicar(*valores);
            // Tested after aplicar, because that is what puts the new city code in the selector;
            // before it the answer would concern the former city.
            if (!cidade->localizada())
                Mensagens::informacao(
                    QStringLiteral("Cidade não localizada! Entre em contato com o suporte técnico"));
            edtEndereco->setFocus();
        }
    } catch (const ortaga::Erro& e) {
        FecharEspera();
        GravaLog(QStringLiteral("Erro -191: ") + e.mensagem());
        Mensagens::erro(e.mensagem() + Suporte);
    }
    FecharEspera();
    btnCEP->setEnabled(true);
}

void TfrmCadPessoa::btnCNPJClick() {
    btnCNPJ->setEnabled(false);
    AbrirEspera(this, QStringLiteral("Por favor, aguarde..."), 0);
    const QString documento = edtCNPJ->text();
    // The search covers companies alone. An individual is turned away here, and a CNPJ that fails
    // validation stops in the next branch, so neither reaches the remote query.
    if (cbTipo->currentData().toString() != Juridica) {
        FecharEspera();
        Mensagens::informacao(QStringLiteral("Não é possivel buscar informações de pessoas físicas (CPF)!"));
    } else if (const QString erro = ortaga::validador::ValidarCNPJ(documento); !erro.isEmpty()) {
        FecharEspera();
        Mensagens::erro(erro + Suporte);
    } else {
        try {
            TDMRotinas rotinas;
            rotinas.Pessoa.Clear();
            rotinas.BuscaCNPJ(semPontuacao(documento));
            const Pessoa lida =
                comCnpj(pessoaTela(), rotinas.Pessoa,
                        [this](const QString& n, const QString& uf) { return codigoIbge(n, uf); });
            // Applied before the state registry is asked, so the company's data stays on screen if
            // that second query fails. The pessoaTela call below also relies on it, as it reads
            // these values back and adds the registration to them.
            aplicar(lida);
            // The state's registry gives the registration and the regime; its silence changes nothing.
            const auto& familiaFiscal = contexto().servico<ortaga::pos_fiscal::ServicoNFCe>();
            // The fiscal module is passed as a function, so it is fetched when the query asks for
            // it and not beforehand.
            if (const auto ie = ortaga::pos_fiscal::consultarCadastroIEPessoa(
                    [&] { return familiaFiscal.modulo(contexto().terminal()); }, semPontuacao(documento),
                    lida.uf))
                aplicar(ortaga::pos_fiscal::comInscricao(pessoaTela(), *ie));
        } catch (const ortaga::Erro& e) {
            FecharEspera();
            Mensagens::erro(e.mensagem() + Suporte);
        }
    }
    FecharEspera();
    btnCNPJ->setEnabled(true);
}

// Contacts ------------------------------------------------------------------------------------------------

void TfrmCadPessoa::carregarContatos() {
    // Emptied first, so a person without a key, or a read that fails, ends with an empty grid and
    // not with the previous rows.
    m_contatos.clear();
    if (!m_chave.isNull()) {
        try {
            m_contatos = contexto().servico<ContatosPessoas>().lista(m_chave);
        } catch (const ortaga::Erro& e) {
            Mensagens::erro(e.mensagem());
        }
    }
    // Resizing and filling can move the current cell, and the guard keeps that from calling
    // mostrarContato on rows that are half filled.
    m_escrevendo = true;
    gridContatos->setRowCount(static_cast<int>(m_contatos.size()));
    // The third column repeats the name now in the form's box; it does not come from the contact.
    const QString nome = edtRazao->text();
    for (int r = 0; r < m_contatos.size(); ++r) {
        const Contato& c = m_contatos[r];
        gridContatos->setItem(r, 0,
                              new QTableWidgetItem(c.dataHora.toString(QStringLiteral("dd/MM/yyyy hh:mm"))));
        gridContatos->setItem(r, 1,
                              new QTableWidgetItem(c.dataRetorno.toString(QStringLiteral("dd/MM/yyyy"))));
        gridContatos->setItem(r, 2, new QTableWidgetItem(nome));
    }
    m_escrevendo = false;
    if (!m_contatos.isEmpty())
        gridContatos->setCurrentCell(0, 0);
    // Called directly because setCurrentCell emits nothing when row 0 was already current, and
    // because an empty list needs its boxes cleared: -1 does that.
    mostrarContato(m_contatos.isEmpty() ? -1 : 0);
}

// Copies a row into the boxes and forgets unsaved edits to the contact shown before. A row outside
// the list, such as -1, gives a blank Contato with the boxes and the delete button disabled.
void TfrmCadPessoa::mostrarContato(int linha) {
    // memoMotivo emits textChanged when filled, and m_temContato is already true by then. Without
    // the guard, showing a contact would mark it as being edited.
    m_escrevendo = true;
    m_temContato = linha >= 0 && linha < m_contatos.size();
    m_contato = m_temContato ? m_contatos[linha] : Contato();
    m_contatoNovo = false;
    ortaga::forms::escreverData(
        edtDataRetorno, m_contato.dataRetorno.isValid() ? QVariant(m_contato.dataRetorno) : QVariant());
    edtTitulo->setText(m_contato.titulo);
    memoMotivo->setPlainText(m_contato.motivo);
    m_contatoEditando = false;
    m_escrevendo = false;
    for (QWidget* w :
         std::initializer_list<QWidget*>{edtDataRetorno, edtTitulo, memoMotivo, btnContatoExcluir})
        w->setEnabled(m_temContato);
}

void TfrmCadPessoa::btnContatoNovoClick() {
    // The person needs its key first: the save's checks run before it is stored.
    if (pendente() && !gravarPessoa())
        return;
    // gravarPessoa may have moved to the first tab, so the contacts page is brought back before
    // the boxes are used.
    PageControl1->setCurrentIndex(2);
    // Clears the boxes and resets the contact flags, so it has to come before the new contact is
    // set up; called later it would undo the three flags below.
    mostrarContato(-1);
    m_contato = contexto().servico<ContatosPessoas>().novo(m_chave);
    m_temContato = true;
    m_contatoNovo = true;
    // Raised at once, so a new contact counts as pending before anything is typed, until it is
    // saved, cancelled or replaced by another row.
    m_contatoEditando = true;
    // mostrarContato(-1) has just disabled these. The delete button stays disabled, since there is
    // nothing stored to delete yet.
    for (QWidget* w : std::initializer_list<QWidget*>{edtDataRetorno, edtTitulo, memoMotivo})
        w->setEnabled(true);
    edtDataRetorno->setFocus();
}

void TfrmCadPessoa::btnContatoGravarClick() {
    if (!m_contatoEditando || m_chave.isNull())
        return;
    // Edits go into a copy, so m_contato still holds its earlier values if the date is unreadable
    // or the write fails.
    Contato c = m_contato;
    const auto retorno = lerDataDigitada(edtDataRetorno->text());
    if (!retorno) {
        Mensagens::erro(MsgDataInvalida);
        edtDataRetorno->setFocus();
        return;
    }
    c.dataRetorno = *retorno;
    c.titulo = edtTitulo->text();
    c.motivo = memoMotivo->toPlainText();
    try {
        const int chave = contexto().servico<ContatosPessoas>().gravar(m_chave, c, m_contatoNovo);
        // Lowered once the write has succeeded. An exception skips this line, and the flag still
        // raised tells btnSalvarClick to keep the form open.
        m_contatoEditando = false;
        carregarContatos();
        // Reloading selects the first row, so the saved contact is looked up by its key and
        // selected again, wherever the new list puts it. If it is in row 3, the change of row also
        // shows it in the boxes.
        for (int r = 0; r < m_contatos.size(); ++r)
            if (m_contatos[r].codigo == chave)
                gridContatos->setCurrentCell(r, 0);
    } catch (const ortaga::ErroCampo& e) {
        Mensagens::erro(e.mensagem());
        edtDataRetorno->setFocus();
    } catch (const ortaga::Erro& e) {
        Mensagens::erro(e.mensagem());
    }
}

void TfrmCadPessoa::btnContatoCancelarClick() {
    // Restores the boxes from the row in memory without a new read. For a new contact in an empty
    // grid the current row is -1, which blanks and disables them.
    mostrarContato(gridContatos->currentRow());
}

void TfrmCadPessoa::btnContatoExcluirClick() {
    // A contact not yet saved has no stored row to remove; cancelling is what discards it. The
    // confirmation stands last, so the question is asked only when there is something to delete.
    if (!m_temContato || m_contatoNovo ||
        !Mensagens::confirmacao(QStringLiteral("Deseja excluir o contato selecionado?")))
        return;
    try {
        contexto().servico<ContatosPessoas>().excluir(m_chave, m_contato.codigo);
    } catch (const ortaga::Erro& e) {
        Mensagens::erro(e.mensagem());
    }
    // Runs after a failure too, so the grid again shows what the service holds.
    carregarContatos();
}
