/*
 * Runs the product form: a tabbed dialog edits one Produto, applies price, tax and flag rules as
 * fields are left, and saves through CadastroProduto. m_campos ties controls to product fields;
 * escrever copies a Produto into them, produto() reads it back, and aplicar wraps a rule between
 * the two. inserir or editar must run before the window is shown, because they set the mode,
 * picture, satellites and earlier values that the save receives. Saving verifies the product,
 * checks the variants against the stock and then stores, while done() cleans up after a new
 * product that was given up.
 */
#include "uCadProduto.h"

#include "Cadastro.h"
#include "GravaLog.h"
#include "Mensagens.h"
#include "Modal.h"
#include "Programa.h"
#include "RegrasProduto.h"
#include "TelasProdutosInterno.h"
#include "uCadProdutoInterno.h"
#include "uGrupo.h"
#include "uUnidade.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using ortaga::Currency;
using ortaga::Mensagens;
using namespace ortaga::catalogo;

namespace {

const QString Suporte = QStringLiteral("\r\nEntre em contato com o suporte técnico");
const QString DataVazia = QStringLiteral("  /  /    ");

// A typed date: null for the blank mask, invalid date for text that is no date.
QVariant lerData(const QLineEdit* e, bool* valida = nullptr) {
    const QString t = e->text();
    if (valida)
        *valida = true;
    // An empty masked box can come back as blanks, as the two bare slashes QLineEdit::text()
    // leaves once the mask blanks are stripped, or as the padded mask. All three mean no date, and
    // valida stays true.
    if (t.trimmed().isEmpty() || t == QLatin1String("//") || t == DataVazia)
        return {};
    const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    // 31/02/2024 fits the format but is no real day: the result is null, just as for an empty box,
    // so valida is the one way a caller can tell the two apart.
    if (!d.isValid() && valida)
        *valida = false;
    return d.isValid() ? QVariant(d) : QVariant();
}

// The item of a list whose value is `valor`, both without padding (a stored type keeps the trailing blank
// of its list entry); -1 for none.
int indiceDe(const QComboBox* caixa, const QString& valor) {
    // An empty value returns before the loop, so it cannot match a list entry whose own value is
    // blank. Only the list side is trimmed below, so valor has to arrive already trimmed.
    if (valor.isEmpty())
        return -1;
    for (int i = 0; i < caixa->count(); ++i)
        if (caixa->itemData(i).toString().trimmed() == valor)
            return i;
    return -1;
}

} // namespace

QString TFrmCadProduto::escolherFoto() {
    return ortaga::forms::escolherArquivoAbrir(
        this, QStringLiteral("Carregar imagem"),
        QDir(ortaga::pastaPrograma()).filePath(QStringLiteral("Img")),
        QStringLiteral("Imagens (*.jpg *.jpeg *.png *.bmp);;Todos os arquivos (*)"));
}

TFrmCadProduto::TFrmCadProduto(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmDefault(contexto, parent),
      m_cadastro(std::make_unique<CadastroProduto>(contexto.conexao(), contexto.sessao())) {
    setObjectName(QStringLiteral("FrmCadProduto"));
    setWindowTitle(QStringLiteral("Cadastro de Produtos"));
    confirmacaoSaida = QStringLiteral("Tem certeza de que deseja sair da tela?");
    resize(1000, 640);
    m_empresa = m_cadastro->empresa();

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    const auto pagina = [this](const char* nome) {
        // The pages start without a parent; addTab below hands them to PageControl1, which then
        // owns and deletes them.
        auto* w = new QWidget;
        w->setObjectName(QLatin1String(nome));
        return w;
    };
    tsBasicos = pagina("tsBasicos");
    tsImpostos = pagina("tsImpostos");
    tsComposicao = pagina("tsComposicao");
    tsGrade = pagina("tsGrade");
    tsPromocao = pagina("tsPromocao");
    tsImagem = pagina("tsImagem");
    tsRestaurante = pagina("tsRestaurante");
    tsSerial = pagina("tsSerial");
    tsGas = pagina("tsGas");
    montarBasicos();
    montarImpostos();
    montarOutras();
    PageControl1->addTab(tsBasicos, QStringLiteral("Dados Básicos"));
    PageControl1->addTab(tsImpostos, QStringLiteral("Impostos"));
    PageControl1->addTab(tsComposicao, QStringLiteral("Composição"));
    PageControl1->addTab(tsGrade, QStringLiteral("Grade"));
    PageControl1->addTab(tsPromocao, QStringLiteral("Promoção"));
    PageControl1->addTab(tsImagem, QStringLiteral("Imagem"));
    PageControl1->addTab(tsRestaurante, QStringLiteral("Restaurante/Delivery"));
    PageControl1->addTab(tsSerial, QStringLiteral("Serial"));
    PageControl1->addTab(tsGas, QStringLiteral("Gás GLP"));

    btnSalvar = botao(this, "btnSalvar", QStringLiteral("F5 | Salvar"));
    btnSair = botao(this, "btnSair", QStringLiteral("Esc | Sair"));
    auto* barra = new QHBoxLayout;
    barra->addStretch();
    barra->addWidget(btnSalvar);
    barra->addWidget(btnSair);
    auto* v = new QVBoxLayout(this);
    v->addWidget(PageControl1, 1);
    v->addLayout(barra);

    // Both calls need the controls built above: carregarListas fills the combo boxes and
    // ligarRegras connects widgets from several pages plus the two bottom buttons. Adding the
    // first tab emits currentChanged, so connecting the page handler after the tabs also keeps it
    // from testing a form that is not ready.
    carregarListas();
    ligarRegras();
}

// Defined in this file because the unique_ptr m_cadastro needs the complete CadastroProduto type
// to delete it.
TFrmCadProduto::~TFrmCadProduto() = default;

void TFrmCadProduto::carregarLista(QComboBox* caixa, ListaProduto lista, bool comCodigo) {
    // The selection is remembered by its code and not by its index, since a reload may shift the
    // rows. With code 12 on row 3 before and on row 4 after, row 4 gets selected; a code that is
    // gone gives -1, which leaves the box without a selection.
    const QVariant atual = caixa->currentData();
    caixa->clear();
    for (const Opcao& o : m_cadastro->opcoes(lista))
        caixa->addItem(comCodigo ? o.codigo + QStringLiteral(" - ") + o.descricao : o.descricao, o.codigo);
    caixa->setCurrentIndex(atual.isNull() ? -1 : caixa->findData(atual));
}

void TFrmCadProduto::carregarListas() {
    carregarLista(cbUnidade, ListaProduto::Unidades, false);
    // The unit box shows the code itself instead of the description; the item data, which is what
    // gets stored, does not change.
    for (int i = 0; i < cbUnidade->count(); ++i)
        cbUnidade->setItemText(i, cbUnidade->itemData(i).toString());
    carregarLista(cbGrupo, ListaProduto::Grupos, false);
    carregarLista(cbMarca, ListaProduto::Marcas, false);
    carregarLista(cbBeneficio, ListaProduto::Beneficios, true);
    carregarLista(cbCSOSN, ListaProduto::Csosn, true);
    carregarLista(cbCSOSNExterno, ListaProduto::Csosn, true);
    carregarLista(cbCSTE, ListaProduto::PisCofins, true);
    carregarLista(cbCSTS, ListaProduto::PisCofins, true);
    carregarLista(cbCSTIPI, ListaProduto::CstIpi, true);
    carregarLista(cbDesoneracao, ListaProduto::Desoneracao, false);
    carregarLista(cbCFOP, ListaProduto::Cfop, true);
    carregarLista(cbNCM, ListaProduto::Ncm, false);
}

void TFrmCadProduto::carregarCests(const QString& ncm) {
    cbCEST->clear();
    for (const Opcao& o : m_cadastro->cests(ncm))
        cbCEST->addItem(o.codigo + QStringLiteral(" - ") + o.descricao, o.codigo);
    // Selects the CEST typed in edtCEST when the new list has it. If it does not, findData gives
    // -1: the list shows no selection and the typed code stays in its box.
    cbCEST->setCurrentIndex(cbCEST->findData(edtCEST->text().trimmed()));
}

void TFrmCadProduto::ligarRegras() {
    static const QRegularExpression numeros(QStringLiteral("[0-9.,]*"));
    static const QRegularExpression digitos(QStringLiteral("[0-9]*"));
    for (const Campo& c : std::as_const(m_campos)) {
        auto* e = qobject_cast<QLineEdit*>(c.controle);
        if (!e)
            continue;
        if (c.numero()) {
            e->setValidator(new QRegularExpressionValidator(numeros, e));
            // Text that is no number (or too big for its column) is refused at once.
            connect(e, &QLineEdit::editingFinished, this, [this, e, c] {
                // The validator limits the characters but not their arrangement, so a text such as
                // ",," still gets here and Currency::parse has the last word. A blank box is
                // accepted as having no value.
                if (m_escrevendo || e->text().trimmed().isEmpty() || Currency::parse(e->text()))
                    return;
                Mensagens::erro(QStringLiteral("'%1' não é um valor válido!").arg(e->text()));
                m_escrevendo = true;
                // The box goes back to the value in m_produto, which is the state last written by
                // escrever, and not to whatever text stood there a moment before.
                e->setText(c.texto(m_produto));
                m_escrevendo = false;
                e->setFocus();
            });
        } else if (c.tipo() == TipoCampo::Data) {
            e->setInputMask(QStringLiteral("99/99/9999;_"));
            connect(e, &QLineEdit::editingFinished, this, [this, e] {
                bool valida = true;
                // The mask enforces digits and slashes but no calendar, so 31/02/2024 can be
                // typed; lerData is what detects it, and the focus goes back to the box.
                lerData(e, &valida);
                if (!valida && !m_escrevendo) {
                    Mensagens::erro(QStringLiteral("Data inválida!"));
                    e->setFocus();
                }
            });
        }
    }
    // Set after the loop above, so for a box that is also a number field this digits-only
    // validator replaces the one that accepts dots and commas.
    for (QLineEdit* e : {edtNCM, edtCEST, edtDiasValidade, edtCFOPExterno, edtQtdSabores})
        e->setValidator(new QRegularExpressionValidator(digitos, e));

    // Price, cost and margin.
    for (QLineEdit* e :
         {edtPrCusto, edtQtdAtacado, edtPrecoAtacado, edtQtdMin, edtQtdAtual, edtPesoB, edtPesoL})
        connect(e, &QLineEdit::editingFinished, this, [this] { aplicar(aoSairPrecoCompra); });
    connect(edtPercCusto, &QLineEdit::editingFinished, this, [this] { aplicar(aoSairCustos); });
    connect(edtPrCusto2, &QLineEdit::editingFinished, this, [this] { aplicar(aoSairPrecoCusto); });
    // Passing edtMargem makes aplicar return the focus to this box when the rule throws ErroCampo.
    // The other price boxes pass no control, so for them just the message is shown.
    connect(edtMargem, &QLineEdit::editingFinished, this, [this] { aplicar(aoSairMargem, edtMargem); });
    connect(edtPrVenda, &QLineEdit::editingFinished, this, [this] { aplicar(aoSairPrecoVenda); });
    // Reference and barcode.
    connect(edtReferencia, &QLineEdit::editingFinished, this, [this] {
        if (!m_escrevendo && edtReferencia->text().trimmed().isEmpty())
            edtReferencia->setText(edtCodigo->text());
    });
    const auto barraVazia = [this] {
        if (!m_escrevendo)
            edtCodBarra->setText(codigoBarrasDigitado(edtCodBarra->text()));
    };
    connect(edtCodBarra, &QLineEdit::editingFinished, this, barraVazia);
    // Leaving the scale prefix runs the barcode rule too, so the barcode box is settled from
    // either field.
    connect(edtPrefixoBalanca, &QLineEdit::editingFinished, this, barraVazia);
    edtCodBarra->installEventFilter(this);
    connect(btnGerarCodBarra, &QPushButton::clicked, this, [this] { btnGerarCodBarraClick(); });
    // NCM and CEST.
    connect(edtNCM, &QLineEdit::editingFinished, this, [this] { aoSairNcm(); });
    // activated is emitted for a choice by the user, not when code changes the index, so
    // carregarListas and escrever can move the selection without starting a rule. setText does not
    // emit editingFinished either, which is why aoSairNcm is called by hand.
    connect(cbNCM, &QComboBox::activated, this, [this] {
        edtNCM->setText(cbNCM->currentData().toString());
        aoSairNcm();
    });
    connect(cbCEST, &QComboBox::activated, this,
            [this] { edtCEST->setText(cbCEST->currentData().toString()); });
    connect(edtCEST, &QLineEdit::editingFinished, this, [this] {
        const QString cest = edtCEST->text().trimmed();
        // CEST is optional, but a filled one needs exactly 7 digits: 0100100 passes, 010010 is
        // refused and gets the focus back.
        if (!m_escrevendo && !cest.isEmpty() && cest.size() != 7) {
            Mensagens::erro(QStringLiteral("CEST inválido!"));
            edtCEST->setFocus();
        }
    });
    // Scale code, tax situation, check boxes.
    connect(cbUnidade, &QComboBox::activated, this, [this] { aoSairUnidade(); });
    connect(cbSitTrib, &QComboBox::activated, this, [this] { aoClicarSituacao(); });
    connect(ckComposicao, &QCheckBox::clicked, this, [this] { aoClicarComposicao(); });
    connect(ckFabricado, &QCheckBox::clicked, this, [this] { aoClicarFabricado(); });
    connect(ckFracionado, &QCheckBox::clicked, this, [this] { aoClicarFracionado(); });
    connect(ckPesavel, &QCheckBox::clicked, this, [this] { aoClicarPesavel(); });
    // The rule changes nothing, yet aplicar still reads the form and writes it back, and that runs
    // regrasExibicao, so pages and enabled controls follow the new state of the box.
    connect(ckGas, &QCheckBox::clicked, this, [this] { aplicar([](Produto&) {}); });
    // The restaurant page shows the same complement.
    connect(edtComplemento, &QLineEdit::textChanged, edtComplementoRest, [this](const QString& t) {
        // The two boxes mirror each other. Comparing first ends the exchange after one round and
        // leaves the cursor alone in the box being typed in.
        if (edtComplementoRest->text() != t)
            edtComplementoRest->setText(t);
    });
    connect(edtComplementoRest, &QLineEdit::textChanged, edtComplemento, [this](const QString& t) {
        if (edtComplemento->text() != t)
            edtComplemento->setText(t);
    });
    // Quick registers and the ICMS help.
    connect(btnGrupo, &QPushButton::clicked, this, [this] { cadastroRapido(btnGrupo, CampoProduto::grupo); });
    connect(btnMarca, &QPushButton::clicked, this, [this] { cadastroRapido(btnMarca, CampoProduto::marca); });
    connect(btnUnidade, &QPushButton::clicked, this,
            [this] { cadastroRapido(btnUnidade, CampoProduto::unidade); });
    connect(btnBeneficio, &QPushButton::clicked, this,
            [this] { cadastroRapido(btnBeneficio, CampoProduto::codBeneficio); });
    const auto ajuda = [this] {
        TFrmTabela* t = tabelaIcms();
        t->show();
        t->raise();
    };
    connect(btnCST, &QPushButton::clicked, this, ajuda);
    connect(btnCSTExterno, &QPushButton::clicked, this, ajuda);
    // The shortcuts go through click(), which does nothing on a disabled button. F2 therefore
    // obeys the state set by regrasExibicao for the CST buttons and by cadastroRapido while a
    // register is open.
    teclaEm(Qt::Key_F2, cbGrupo, [this] { btnGrupo->click(); });
    teclaEm(Qt::Key_F2, cbMarca, [this] { btnMarca->click(); });
    teclaEm(Qt::Key_F2, cbUnidade, [this] { btnUnidade->click(); });
    teclaEm(Qt::Key_F2, cbBeneficio, [this] { btnBeneficio->click(); });
    teclaEm(Qt::Key_F2, edtCST, [this] { btnCST->click(); });
    teclaEm(Qt::Key_F2, edtCSTExterno, [this] { btnCSTExterno->click(); });
    // Promotion and picture.
    connect(btnLimparPromocao, &QPushButton::clicked, this, [this] { btnLimparPromocaoClick(); });
    connect(btnCarregarFoto, &QPushButton::clicked, this, [this] {
        // A loaded picture has to be cleared before another can be chosen; until then a click
        // here, or on the picture itself, has no effect.
        if (!m_editando || !m_foto.isEmpty())
            return;
        const QString arquivo = escolherFoto();
        if (!arquivo.isEmpty())
            carregarFoto(arquivo);
    });
    connect(btnLimparFoto, &QPushButton::clicked, this, [this] { btnLimparFotoClick(); });
    // Pages and commands.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int destino) {
        // currentChanged arrives when the page has already changed, so a refusal means going back
        // to m_paginaAtual. The signals are blocked meanwhile, or the way back would be handled as
        // one more page change.
        if (!paginaPodeMudar(destino)) {
            const QSignalBlocker bloqueio(PageControl1);
            PageControl1->setCurrentIndex(m_paginaAtual);
            return;
        }
        m_paginaAtual = destino;
    });
    connect(btnSalvar, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { fecharSemPerguntar(); });
    teclaBotao(Qt::Key_F5, btnSalvar);
    ligarSatelites();
}

TRetornoCadastro TFrmCadProduto::incluir(ortaga::Contexto& contexto, const QVariantMap& valores,
                                         QWidget* parent) {
    TFrmCadProduto tela(contexto, parent);
    tela.inserir(valores);
    return tela.mostrar();
}

TRetornoCadastro TFrmCadProduto::alterar(ortaga::Contexto& contexto, int codigo, QWidget* parent) {
    TFrmCadProduto tela(contexto, parent);
    // With an unknown code editar has already shown its message; the window is not opened and the
    // caller gets a default result.
    if (!tela.editar(codigo))
        return {};
    return tela.mostrar();
}

TRetornoCadastro TFrmCadProduto::mostrar() {
    ortaga::forms::executarModal(*this);
    // btnSalvarClick fills this result after a successful save; closing in another way returns it
    // untouched.
    return FRetornoCadastro;
}

void TFrmCadProduto::inserir(const QVariantMap& valores) {
    // The key is taken here, once; the save stores this very code.
    Produto p = m_cadastro->novo(QDate::currentDate());
    // The caller's values are laid over the defaults from novo, so where both set the same field
    // the caller's value wins.
    for (auto it = valores.begin(); it != valores.end(); ++it)
        p.definir(it.key(), it.value());
    m_novo = true;
    m_editando = true;
    m_foto.clear();
    m_satelites = {};
    m_qtdAnterior = {};
    m_custoAnterior = {};
    escrever(p);
    modoItem(false);
    mostrarSatelites();
}

bool TFrmCadProduto::editar(int codigo) {
    const auto p = m_cadastro->ler(codigo);
    if (!p) {
        Mensagens::informacao(QStringLiteral("Registro não encontrado!"));
        return false;
    }
    m_novo = false;
    m_editando = true;
    // m_foto has to be set before escrever, because mostrarFoto draws from it and not from the
    // Produto. The same holds in inserir, where it is cleared first.
    m_foto = p->foto();
    m_satelites = m_cadastro->satelites(codigo);
    // Stock, cost and the whole record are kept as they were read, because gravar receives them
    // next to the edited product. A missing stock or cost counts as zero, the same start a new
    // product gets in inserir.
    m_qtdAnterior = p->quantidade(CampoProduto::qtdAtual).value_or(Quantidade());
    m_custoAnterior = p->moeda(CampoProduto::prCusto).value_or(Currency());
    m_lido = *p;
    escrever(*p);
    modoItem(false);
    mostrarSatelites();
    return true;
}

Produto TFrmCadProduto::produto() const {
    // Starting from m_produto keeps what the controls cannot supply: fields without a control,
    // read-only fields, invalid dates and list values that the combo box does not offer. Starting
    // from an empty Produto would wipe those on the next rule or save.
    Produto p = m_produto;
    for (const Campo& c : m_campos) {
        if (c.somenteLeitura())
            continue;
        if (const auto* e = qobject_cast<const QLineEdit*>(c.controle)) {
            if (c.tipo() == TipoCampo::Data) {
                bool valida = true;
                const QVariant d = lerData(e, &valida);
                // A date that does not parse leaves the stored one in place, while a blank box
                // gives a null QDate and clears the field.
                if (valida)
                    p.definirData(c.campo, d.toDate());
            } else if (!c.numero() || e->text().trimmed() != m_mostrado.value(e)) {
                // An untouched number keeps the stored value with all its decimals.
                c.definir(p, c.numero() ? e->text().trimmed() : e->text());
            }
        } else if (const auto* caixa = qobject_cast<const QComboBox*>(c.controle)) {
            const QString v = caixa->currentData().toString();
            // A kitchen product shown as "Cozinha" (its column may be empty) is left as stored.
            const bool mesmaCozinha = caixa == cbTipoAlimento && v != QLatin1String("B") &&
                                      p.texto(c.campo).trimmed() != QLatin1String("B");
            if (caixa->currentIndex() >= 0 &&
                !mesmaCozinha) // a value the list does not offer stays as it was
                c.definir(p, v);
        } else if (const auto* marca = qobject_cast<const QCheckBox*>(c.controle)) {
            p.definirFlag(c.campo, marca->isChecked());
        }
    }
    // The picture has no entry to read in the loop above; its bytes live in m_foto and are added
    // here.
    p.definirFoto(m_foto);
    return p;
}

void TFrmCadProduto::escrever(const Produto& p) {
    // While this flag is up, aplicar and the editing handlers return at once. Without it, filling
    // the boxes could start rules that read a half-written form. It comes down at the very end,
    // after regrasExibicao.
    m_escrevendo = true;
    // m_produto must be replaced before regrasExibicao runs below, since that method calls
    // produto(), which builds on it.
    m_produto = p;
    for (const Campo& c : std::as_const(m_campos)) {
        if (auto* e = qobject_cast<QLineEdit*>(c.controle)) {
            const QString t = c.texto(p);
            const bool ehData = c.tipo() == TipoCampo::Data;
            // An unchanged text is not written again, which keeps the cursor where it is. An empty
            // date needs its own test because the masked box does not return an empty text, so a
            // plain comparison would see a difference.
            if (e->text() != t && !(ehData && t.isEmpty() && lerData(e).isNull()))
                e->setText(t);
            // Remembers the text exactly as shown. produto() takes the number from the box only
            // when its text differs from this one, so a display with fewer decimals does not round
            // the stored value.
            if (c.numero())
                m_mostrado.insert(e, t);
        } else if (auto* caixa = qobject_cast<QComboBox*>(c.controle)) {
            caixa->setCurrentIndex(indiceDe(caixa, c.texto(p)));
        } else if (auto* marca = qobject_cast<QCheckBox*>(c.controle)) {
            marca->setChecked(p.flag(c.campo));
        }
    }
    // Only "B" is the bar's: a product without the choice is shown as the kitchen's.
    if (cbTipoAlimento->currentIndex() < 0)
        cbTipoAlimento->setCurrentIndex(0);
    const bool comUsuario = !p.texto(CampoProduto::login).trimmed().isEmpty();
    lblUsuario->setVisible(comUsuario);
    edtUsuario->setVisible(comUsuario);
    mostrarFoto();
    regrasExibicao();
    m_escrevendo = false;
}

// Runs one rule as a round trip: read the form into a copy, let the rule change it, write the copy
// back. If the rule throws an ortaga::Erro the copy is dropped and the form stays as typed. A rule
// should change its Produto and not the controls, because escrever overwrites these right
// afterwards.
void TFrmCadProduto::aplicar(const std::function<void(Produto&)>& regra, QWidget* campo) {
    if (m_escrevendo || !m_editando)
        return;
    Produto p = produto();
    try {
        regra(p);
    } catch (const ortaga::ErroCampo& e) {
        Mensagens::erro(e.mensagem());
        if (campo)
            campo->setFocus();
        return;
    } catch (const ortaga::Erro& e) {
        Mensagens::erro(e.mensagem());
        return;
    }
    escrever(p);
}

void TFrmCadProduto::regrasExibicao() {
    // The state is read from the controls and not from m_produto alone, so it reflects what the
    // form shows at this moment.
    const Produto p = produto();
    const bool kit = p.kit();
    const bool fracionado = p.flag(CampoProduto::fracionado);
    const auto mostrarPagina = [this](QWidget* pagina, bool visivel) {
        PageControl1->setTabVisible(PageControl1->indexOf(pagina), visivel);
    };
    mostrarPagina(tsGrade, p.temGrade());
    mostrarPagina(tsSerial, p.temSerial());
    mostrarPagina(tsRestaurante, p.flag(CampoProduto::restaurante));
    mostrarPagina(tsGas, p.flag(CampoProduto::combustivel));
    // Fractional sale excludes composition and weighing, so a box that is on disables its rivals.
    // The aoClicar methods clear the matching flags, so that a disabled box is not left checked.
    ckComposicao->setEnabled(!fracionado);
    ckPesavel->setEnabled(!fracionado);
    ckFracionado->setEnabled(!kit && !p.flag(CampoProduto::produtoPesado));
    // This test reads isEnabled(), so it has to come after the setEnabled calls above. Moved
    // before them, it would decide with the state of the previous product or click.
    mostrarPagina(tsComposicao, (ckComposicao->isChecked() && ckComposicao->isEnabled()) ||
                                    (ckFabricado->isChecked() && ckFabricado->isEnabled()));
    PageControl1->setTabText(PageControl1->indexOf(tsComposicao),
                             p.fabricado() ? QStringLiteral("Itens") : QStringLiteral("Composição"));
    // A kit keeps no stock of its own, no fiscal data and no fuel data; a fractional product is no fuel.
    for (QWidget* w : {static_cast<QWidget*>(edtQtdMin), static_cast<QWidget*>(edtQtdAtual),
                       static_cast<QWidget*>(edtDiasValidade)})
        w->setEnabled(!kit);
    ckGas->setEnabled(!kit && !fracionado);
    // A kit has no NCM nor CEST: their rows go, labels and all.
    for (QWidget* campo : {static_cast<QWidget*>(edtNCM), static_cast<QWidget*>(edtCEST)}) {
        // The edit box sits inside a container widget, and that container is the row of a form
        // layout. The loop looks for the layout that holds it, because setRowVisible hides the
        // label together with the field; hiding the box alone would leave the label behind.
        QWidget* linha = campo->parentWidget();
        for (QFormLayout* f : linha->parentWidget()->findChildren<QFormLayout*>())
            if (f->indexOf(linha) >= 0)
                f->setRowVisible(linha, !kit);
    }
    mostrarPagina(tsImpostos, !kit);
    // The IAT and IPPT boxes appear just for a company in Santa Catarina, and not for a kit, whose
    // tax page is hidden anyway.
    const bool iat = m_empresa.santaCatarina() && !kit;
    for (QWidget* w : {static_cast<QWidget*>(lblIAT), static_cast<QWidget*>(cbIAT),
                       static_cast<QWidget*>(lblIPPT), static_cast<QWidget*>(cbIPPT)})
        w->setVisible(iat);
    const bool cst = m_empresa.usaCst();
    for (QWidget* w : {static_cast<QWidget*>(edtCST), static_cast<QWidget*>(btnCST),
                       static_cast<QWidget*>(edtCSTExterno), static_cast<QWidget*>(btnCSTExterno)})
        w->setEnabled(cst);
}

void TFrmCadProduto::aoSairNcm() {
    if (m_escrevendo)
        return;
    const QString ncm = edtNCM->text().trimmed();
    // With three characters or fewer nothing happens: the code is neither checked nor used to
    // refill the CEST list.
    if (ncm.size() <= 3)
        return;
    // Only a full code of 8 digits is looked up. A partial one such as 8471 skips the check and
    // goes straight to the CEST list, while 84713012 must exist unless the table is empty.
    if (ncm.size() == 8 && !m_cadastro->ncmExiste(ncm)) {
        // An empty table can't judge the code: it is kept, and the notice says where the table is loaded.
        if (!m_cadastro->ibptCarregado()) {
            // The notice is shown once per window; later codes are kept without repeating it.
            if (!m_avisouIbptVazio)
                Mensagens::informacao(
                    QStringLiteral("A tabela IBPT não está carregada: o NCM %1 foi mantido sem "
                                   "conferência.\r\nCarregue a "
                                   "tabela IBPT (Lei Federal 12.741/12) em Fiscal → IBPT/NCM.")
                        .arg(ncm));
            m_avisouIbptVazio = true;
        } else {
            Mensagens::atencao(
                QStringLiteral("NCM não encontrado!\r\nVerifique se a tabela IBPT (Lei Federal "
                               "12.741/12) está atualizada"));
            edtNCM->clear();
            edtNCM->setFocus();
            return;
        }
    }
    carregarCests(ncm);
    // A single candidate is taken as the answer and replaces whatever was in edtCEST. With none or
    // several, the typed code stays and the choice is left to the user.
    if (cbCEST->count() == 1) {
        cbCEST->setCurrentIndex(0);
        edtCEST->setText(cbCEST->currentData().toString());
    }
}

void TFrmCadProduto::aoSairUnidade() {
    QString mensagem;
    // The lambda runs inside aplicar, so capturing mensagem by reference is valid. The text is
    // shown after the form has been rewritten; if aplicar returns early the rule does not run and
    // there is nothing to show.
    aplicar([&](Produto& p) { mensagem = regraBalanca(p, m_empresa.zeroBalanca); });
    if (!mensagem.isEmpty())
        Mensagens::informacao(mensagem);
}

void TFrmCadProduto::aoClicarSituacao() {
    const QString sigla = cbSitTrib->currentData().toString();
    // Stays false when the defaults were not applied, and also when aplicar returns early or the
    // rule throws, so the step below does not run on an unchanged product.
    bool aplicado = false;
    aplicar([&](Produto& p) { aplicado = m_cadastro->aplicarImpostosPadrao(p, sigla, m_empresa); });
    if (!aplicado)
        return;
    // For this situation the NCM handling runs again after the taxes were written, which checks
    // the code and rebuilds the CEST list.
    if (sigla == QLatin1String("F"))
        aoSairNcm();
}

void TFrmCadProduto::aoClicarComposicao() {
    if (!ckComposicao->isChecked() && !m_satelites.composicao.isEmpty()) {
        // setChecked does not emit clicked, so putting the mark back does not call this method
        // again.
        ckComposicao->setChecked(true);
        Mensagens::atencao(QStringLiteral("O produto já tem itens na composição não pode desativar!"));
        return;
    }
    aplicar([this](Produto& p) {
        if (!ckComposicao->isChecked())
            return;
        // A kit cannot be a manufactured product too, and its stock goes to zero because
        // regrasExibicao then disables those boxes and the user could not correct them. A stock of
        // 10 becomes 0 here, and unchecking the box later does not bring the 10 back.
        p.definirFlag(CampoProduto::fabricado, false);
        p.definirQuantidade(CampoProduto::qtdMin, Quantidade());
        p.definirQuantidade(CampoProduto::qtdAtual, Quantidade());
    });
}

void TFrmCadProduto::aoClicarFabricado() {
    aplicar([this](Produto& p) {
        if (ckFabricado->isChecked())
            p.definirFlag(CampoProduto::composicao, false);
    });
}

void TFrmCadProduto::aoClicarFracionado() {
    aplicar([this](Produto& p) {
        if (!ckFracionado->isChecked())
            return;
        // Weighing and fuel are both cleared because regrasExibicao disables their boxes for a
        // fractional product; a flag left on could not be switched off there.
        p.definirFlag(CampoProduto::produtoPesado, false);
        p.definirFlag(CampoProduto::combustivel, false);
    });
}

void TFrmCadProduto::aoClicarPesavel() {
    aplicar([this](Produto& p) {
        if (ckPesavel->isChecked())
            p.definirFlag(CampoProduto::fracionado, false);
    });
}

void TFrmCadProduto::cadastroRapido(QPushButton* botaoRegistro, CampoProduto campo) {
    botaoRegistro->setEnabled(false);
    std::unique_ptr<TfrmListaEdicao> tela;
    QComboBox* caixa = nullptr;
    // The key of the row the register hands back.
    QString chave = QStringLiteral("CODIGO");
    if (campo == CampoProduto::grupo) {
        tela = std::make_unique<TfrmGrupo>(contexto());
        caixa = cbGrupo;
    } else if (campo == CampoProduto::marca) {
        tela = std::make_unique<TfrmMarca>(contexto());
        caixa = cbMarca;
    } else if (campo == CampoProduto::unidade) {
        tela = std::make_unique<TfrmUnidade>(contexto());
        caixa = cbUnidade;
    } else {
        tela = std::make_unique<TfrmBeneficio>(contexto());
        caixa = cbBeneficio;
        chave = QStringLiteral("ABREVIATURA");
    }
    ortaga::forms::executarModal(*tela);
    // The chosen row has to be copied out before tela.reset() destroys the register window.
    const QVariantMap escolhido = tela->registroAtual();
    tela.reset();
    // The lists are reloaded before the choice is applied: escrever finds the item by its code,
    // and a record just created would give -1 in the old list. The reload also runs when nothing
    // was chosen, since records may have been edited or deleted.
    carregarListas();
    if (m_editando && !escolhido.isEmpty()) {
        const QVariant valor = escolhido.value(chave);
        aplicar([&](Produto& p) {
            const QString codigo = valor.toString().trimmed();
            // The value arrives as text and is converted by the type of the target field. An empty
            // code in an integer field becomes no value, not zero.
            if (Produto::tipo(campo) == TipoCampo::Inteiro)
                p.definirInteiro(campo, codigo.isEmpty() ? std::nullopt : std::optional(codigo.toInt()));
            else
                p.definirTexto(campo, codigo);
        });
    }
    botaoRegistro->setEnabled(true);
    if (campo == CampoProduto::unidade)
        edtPrCusto->setFocus();
    else
        caixa->setFocus();
}

bool TFrmCadProduto::paginaPodeMudar(int destino) {
    // The check applies when leaving the basic data page. Moves between the other pages are free,
    // since the user got past this check to reach them or was sent there by focar.
    if (m_paginaAtual != PageControl1->indexOf(tsBasicos) || destino == m_paginaAtual)
        return true;
    const QStringList faltam = CadastroProduto::faltamParaPaineis(produto());
    if (faltam.isEmpty())
        return true;
    Mensagens::informacao(
        QStringLiteral("Preencha os campos do produto para alternar entre os painéis:\r\n") +
        faltam.join(QStringLiteral("\r\n")));
    return false;
}

void TFrmCadProduto::focar(std::optional<CampoProduto> campo, const QString& pagina) {
    const auto irPara = [this](QWidget* p) {
        // With the signals blocked the page handler does not run, so m_paginaAtual is updated by
        // hand. Otherwise a later refused change would send the user back to the wrong page.
        const QSignalBlocker bloqueio(PageControl1);
        PageControl1->setCurrentWidget(p);
        m_paginaAtual = PageControl1->currentIndex();
    };
    // The page is found by its visible title, so the name given by the check must equal the tab
    // text, including the composition tab, which regrasExibicao renames to "Itens" for a
    // manufactured product.
    for (int i = 0; i < PageControl1->count(); ++i)
        if (!pagina.isEmpty() && PageControl1->tabText(i) == pagina)
            irPara(PageControl1->widget(i));
    for (const Campo& c : std::as_const(m_campos))
        if (campo && c.campo == *campo) {
            // Without a page name, the parents of the control are climbed until one of them is a
            // tab page. The page has to be opened before setFocus, as a control on a hidden page
            // cannot take the focus.
            for (QWidget* p = c.controle->parentWidget(); p; p = p->parentWidget())
                if (PageControl1->indexOf(p) >= 0 && pagina.isEmpty())
                    irPara(p);
            c.controle->setFocus();
            for (QWidget* p = c.controle->parentWidget(); p; p = p->parentWidget())
                if (auto* area = qobject_cast<QScrollArea*>(p)) {
                    area->ensureWidgetVisible(c.controle);
                    break;
                }
            return;
        }
}

void TFrmCadProduto::btnSalvarClick() {
    btnSalvar->setFocus(); // a variant or serial cell still being typed is kept first
    {
        const QSignalBlocker bloqueio(PageControl1);
        PageControl1->setCurrentWidget(tsBasicos);
        m_paginaAtual = PageControl1->currentIndex();
    }
    // With nothing in edit there is nothing to store, so the save button just closes the window.
    if (!m_editando) {
        fecharSemPerguntar();
        return;
    }
    Produto p = produto();
    QSize tamanho;
    if (!m_foto.isEmpty())
        tamanho = QImage::fromData(m_foto).size();
    if (editandoItem()) {
        btnSalvarItemClick(); // the component row in edit is kept first
        // If the row is still in edit, it was not accepted and the whole save stops here.
        // Otherwise the product is read again, because keeping the row may have changed the form.
        if (editandoItem())
            return;
        p = produto();
    }
    // The checks put their questions to the user through this callback. p is written back to the
    // form on failure, so what they changed in it is not lost.
    const VerificacaoProduto v = m_cadastro->verificar(
        p, tamanho, [](const QString& pergunta) { return Mensagens::confirmacao(pergunta); }, m_satelites);
    if (!v.ok()) {
        escrever(p); // what the checks settled or cleared (an invalid GTIN) shows
        using T = VerificacaoProduto::Tipo;
        switch (v.tipo) {
        case T::Simples:
            Mensagens::simples(v.mensagem);
            break;
        case T::Informacao:
            Mensagens::informacao(v.mensagem);
            break;
        case T::Atencao:
            Mensagens::atencao(v.mensagem);
            break;
        case T::Erro:
            Mensagens::erro(v.mensagem);
            break;
        // Neither case shows a message: Ok was ruled out above, and Desistiu ends the save
        // quietly. The focus is still moved afterwards.
        case T::Ok:
        case T::Desistiu:
            break;
        }
        focar(v.campoProduto(), v.pagina);
        return;
    }
    // An empty text lets the save go on; any other is logged and shown, and the window stays open
    // with the typed data.
    if (const QString grade =
            verificarGrade(m_cadastro->bloqueiaEstoqueNegativo(), p, m_satelites.totalGrade());
        !grade.isEmpty()) {
        GravaLog(grade);
        Mensagens::erro(grade);
        return;
    }
    // The save works on a copy: when it fails, the screen keeps what was typed.
    Produto gravado = p;
    try {
        // The record as read goes along just for an existing product; a new one has no earlier
        // state, so a null pointer is passed.
        m_cadastro->gravar(gravado, m_novo, QDate::currentDate(), m_satelites, m_qtdAnterior, m_custoAnterior,
                           m_novo ? nullptr : &m_lido);
    } catch (const std::exception& e) {
        const auto* erro = dynamic_cast<const ortaga::Erro*>(&e);
        const QString mensagem = erro ? erro->mensagem() : QString::fromUtf8(e.what());
        GravaLog(QStringLiteral("Erro -177: ") + mensagem);
        Mensagens::erro(mensagem + Suporte);
        return;
    }
    FRetornoCadastro = {true, gravado.codigo()};
    // m_gravado must be set before the window closes. done() would otherwise take a new product
    // for one given up and discard the key that was just saved.
    m_gravado = true;
    m_editando = false;
    fecharSemPerguntar();
}

void TFrmCadProduto::btnGerarCodBarraClick() {
    if (!m_editando)
        return;
    aplicar([](Produto& p) {
        p.definirTexto(CampoProduto::codBarra,
                       gerarCodigoBarras(p.texto(CampoProduto::codBarra), p.codigo()));
    });
}

void TFrmCadProduto::btnLimparPromocaoClick() {
    if (!m_editando)
        return;
    aplicar([](Produto& p) {
        p.definirData(CampoProduto::inicioPromocao, QDate());
        p.definirData(CampoProduto::fimPromocao, QDate());
        // The promotional prices are emptied, not set to zero, so the product is left without a
        // promotional price instead of one that costs nothing.
        p.definirMoeda(CampoProduto::precoPromoVarejo, std::nullopt);
        p.definirMoeda(CampoProduto::precoPromoAtacado, std::nullopt);
    });
}

void TFrmCadProduto::carregarFoto(const QString& arquivo) {
    const QImage img(arquivo);
    // An unreadable file leaves m_foto as it was, so the picture already on the form survives.
    if (img.isNull()) {
        Mensagens::erro(QStringLiteral("Não foi possível abrir a imagem \"%1\".").arg(arquivo));
        return;
    }
    // Kept as a bitmap, as the product's picture always was.
    QByteArray dados;
    QBuffer buffer(&dados);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "BMP");
    m_foto = dados;
    mostrarFoto();
}

void TFrmCadProduto::btnLimparFotoClick() {
    m_foto.clear();
    mostrarFoto();
}

void TFrmCadProduto::mostrarFoto() {
    // An empty m_foto and bytes that cannot be decoded look the same here: the "no picture" label
    // shows. The bytes themselves stay in m_foto and go along with the save.
    const QImage img = m_foto.isEmpty() ? QImage() : QImage::fromData(m_foto);
    // Only the preview is scaled, to fit 300 by 300 with its proportions: 1200 by 600 is drawn as
    // 300 by 150. m_foto keeps the full size.
    imgFoto->setPixmap(img.isNull() ? QPixmap()
                                    : QPixmap::fromImage(img).scaled(300, 300, Qt::KeepAspectRatio));
    imgFoto->setVisible(!img.isNull());
    lblSemFoto->setVisible(img.isNull());
}

void TFrmCadProduto::PosOnShow() {
    {
        const QSignalBlocker bloqueio(PageControl1);
        PageControl1->setCurrentWidget(tsBasicos);
        m_paginaAtual = PageControl1->currentIndex();
    }
    // Filling edtNCM from code does not run aoSairNcm, so the CEST list of the product is loaded
    // here. edtCEST is already filled by then, which lets carregarCests select the stored code.
    carregarCests(edtNCM->text().trimmed().isEmpty() ? QString() : edtNCM->text().trimmed());
    (Tag == 1 ? edtPrCusto : edtDescricao)->setFocus();
}

void TFrmCadProduto::done(int resultado) {
    // Variants that do not add up to the stock keep the window open (stored values: nothing typed is kept).
    if (!m_gravado && !gradeConfere())
        return;
    // A new product given up takes the variants written for its key with it.
    if (m_novo && !m_gravado) {
        // A failed cleanup is logged and does not stop the window from closing.
        try {
            m_cadastro->descartarNovo(m_produto.codigo());
        } catch (const ortaga::Erro& e) {
            GravaLog(QStringLiteral("Erro -177: ") + e.mensagem());
        }
        // Cleared so that a second call of done() does not try to discard the same key again.
        m_novo = false;
    }
    m_editando = false;
    TfrmDefault::done(resultado);
}

bool TFrmCadProduto::eventFilter(QObject* alvo, QEvent* evento) {
    // The picture area and its placeholder act as a button: releasing the mouse on either one
    // clicks btnCarregarFoto, which applies its own conditions.
    if ((alvo == imgFoto || alvo == lblSemFoto) && evento->type() == QEvent::MouseButtonRelease) {
        btnCarregarFoto->click();
        return true;
    }
    // The selection is queued to run after the focus event has been handled; made at once, it
    // could be undone by the mouse press that gave the focus and places the cursor.
    if (alvo == edtCodBarra && evento->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(edtCodBarra, &QLineEdit::selectAll, Qt::QueuedConnection);
    // Lists open on the user's own key (F4, Alt+Down) or click only: opening one on focus-in would open it
    // again each time it closes, as the focus comes back to it.
    return TfrmDefault::eventFilter(alvo, evento);
}

TFrmTabela* TFrmCadProduto::tabelaIcms() {
    // Created on first use and reused afterwards. As a child of this form it is destroyed together
    // with it.
    if (!m_tabelaIcms)
        m_tabelaIcms = new TFrmTabela(contexto(), this);
    return m_tabelaIcms;
}

TFrmTabela::TFrmTabela(ortaga::Contexto& contexto, QWidget* parent) : TfrmDefault(contexto, parent) {
    setObjectName(QStringLiteral("FrmTabela"));
    setWindowTitle(QStringLiteral("Informações ICMS"));
    resize(640, 480);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setPlainText(texto());
    auto* v = new QVBoxLayout(this);
    v->addWidget(Memo1);
    // Esc hides the window instead of ending it, so the instance kept by tabelaIcms can be shown
    // again.
    tecla(Qt::Key_Escape, [this] { hide(); });
}

QString TFrmTabela::texto() {
    // The adjacent literals are joined into one text, and a line ends only where \n is written;
    // pieces split in mid-sentence read as a single line.
    return QStringLiteral(
        "TABELA A\n"
        "\n"
        "0 - Nacional, exceto as indicadas nos códigos 3 a 5;\n"
        "1 - Estrangeira - Importação direta, exceto a indicada no código 6;\n"
        "2 - Estrangeira - Adquirida no mercado interno, exceto a indicada no código 7;\n"
        "3 - Nacional, mercadoria ou bem com Conteúdo de Importação superior a 40;\n"
        "4 - Nacional, cuja produção tenha sido feita em conformidade com os processos produtivos básicos de "
        "que "
        "tratam o Decreto-Lei nº 288/67, e as Leis nºs 8.248/91, 8.387/91, 10.176/01 e 11.484/ 07;\n"
        "5 - Nacional, mercadoria ou bem com Conteúdo de Importação inferior ou igual a 40%;\n"
        "6 - Estrangeira - Importação direta, sem similar nacional, constante em lista de Resolução CAMEX;\n"
        "7 - Estrangeira - Adquirida no mercado interno, sem similar nacional, constante em lista de "
        "Resolução "
        "CAMEX.\n"
        "\n"
        "TABELA B\n"
        "\n"
        "00 - tributada integralmente\n"
        "10 - tributada e com cobrança do ICMS por substituição tributária\n"
        "20 - com redução de base de cálculo\n"
        "30 - isenta ou não tributada e com cobrança do ICMS por substituição tributária\n"
        "40 - isenta\n"
        "41 - não tributada\n"
        "50 - com suspensão\n"
        "51 - com diferimento\n"
        "60 - ICMS cobrado anteriormente por substituição tributária\n"
        "70 - com redução da base de cálculo e cobrança do ICMS por substituição tributária\n"
        "90 - outras");
}
