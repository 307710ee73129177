/*
 * Drives the base windows through key presses and checks both the screen and the database behind
 * it. A small register over IDIOMAS feeds three windows: a list with its edit page, a register
 * dialog, and a search window that opens that dialog. Rows are usually planted by direct SQL, so a
 * test does not depend on the save it may be checking. Answers to questions, and the steps to take
 * inside a dialog, are set before the key that brings them up. The last tests need no database and
 * check plain rules for window position, selection parameters and masks.
 */
#include "TelasFixture.h"

#include "uDefaultCadastro.h"
#include "uDefaultConsulta.h"
#include "uListaEdicao.h"
#include "ufuncoes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

using namespace ortaga;
using ortaga::test::TelasTest;

namespace {

// A small register over IDIOMAS: a name is required, and language 99 is "in use".
class Idiomas : public CadastroRegistros {
public:
    // `numerada` is false only in the repeated-key test, where the code is typed by hand;
    // elsewhere a new row already shows a code above zero.
    Idiomas(Conexao& c, const Sessao& s, bool numerada = true)
        : CadastroRegistros(c, s,
                            {QStringLiteral("IDIOMAS"),
                             QStringLiteral("CODIGO"),
                             {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")},
                             {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")},
                             {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")},
                             {},
                             numerada}) {}

protected:
    // The error carries the column name, which is how the window can put the focus on the box
    // bound to DESCRICAO.
    void validarRegistro(Registro& l, bool) override {
        if (textoCampo(l, QStringLiteral("DESCRICAO")).isEmpty())
            throw ErroCampo(QStringLiteral("DESCRICAO"), QStringLiteral("Digite a descrição!"),
                            Mensagens::Tipo::Simples);
    }
    // Throwing is what stops the deletion. The other codes pass, so one register serves both the
    // accepted and the refused case.
    void verificarExclusao(const QVariant& chave) override {
        if (chave.toInt() == 99)
            throw Erro(QStringLiteral("O idioma não pode ser excluído!"));
    }
};

// The tests use these positions: column 0 is the code, matched exactly, and column 1 the name.
// limpaPesquisa keeps its default of true, so choosing either one empties the search box.
QList<ColunaLista> colunasIdiomas() {
    return {{QStringLiteral("CODIGO"), QStringLiteral("Código"), ColunaLista::Busca::Numero},
            {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), ColunaLista::Busca::Pesquisa}};
}

class TfrmIdiomas : public TfrmListaEdicao {
public:
    // The name given to Habilitacoes is the one the tests pass to `direitos` before they build the
    // window.
    explicit TfrmIdiomas(Contexto& c, QWidget* p = nullptr)
        : TfrmListaEdicao(c, std::make_unique<Idiomas>(c.conexao(), c.sessao()), p) {
        setObjectName(QStringLiteral("frmIdiomas"));
        setWindowTitle(QStringLiteral("Idiomas"));
        lista->definirColunas(colunasIdiomas());
        edtCodigo = new QLineEdit(pnlCampos);
        edtCodigo->setReadOnly(true);
        edtNome = new QLineEdit(pnlCampos);
        // Bound to no column: it is there as a second place for the focus to be.
        ckAtivo = new QCheckBox(QStringLiteral("Ativo"), pnlCampos);
        auto* f = new QFormLayout(pnlCampos);
        f->addRow(QStringLiteral("Código"), edtCodigo);
        f->addRow(QStringLiteral("Nome"), edtNome);
        f->addRow(ckAtivo);
        campos.texto(edtCodigo, QStringLiteral("CODIGO"));
        campos.texto(edtNome, QStringLiteral("DESCRICAO"));
        focoEdicao = edtNome;
        Habilitacoes(QStringLiteral("MNIdiomas"));
        Botoes();
    }
    QLineEdit* edtCodigo;
    QLineEdit* edtNome;
    QCheckBox* ckAtivo;
};

// Here the code box can be edited, unlike the one in TfrmIdiomas, which lets a test type a code
// that is already taken.
class TfrmIdiomaCadastro : public TfrmDefaultCadastro {
public:
    explicit TfrmIdiomaCadastro(Contexto& c, QWidget* p = nullptr, bool numerada = true)
        : TfrmDefaultCadastro(c, std::make_unique<Idiomas>(c.conexao(), c.sessao(), numerada), p) {
        setObjectName(QStringLiteral("frmIdiomaCadastro"));
        setWindowTitle(QStringLiteral("Idioma"));
        edtCodigo = new QLineEdit(tabDefault);
        edtNome = new QLineEdit(tabDefault);
        auto* f = new QFormLayout(tabDefault);
        f->addRow(QStringLiteral("Código"), edtCodigo);
        f->addRow(QStringLiteral("Nome"), edtNome);
        campos.texto(edtCodigo, QStringLiteral("CODIGO"));
        campos.texto(edtNome, QStringLiteral("DESCRICAO"));
    }
    QLineEdit* edtCodigo;
    QLineEdit* edtNome;
};

class TfrmIdiomasConsulta : public TfrmDefaultConsulta {
public:
    explicit TfrmIdiomasConsulta(Contexto& c, QWidget* p = nullptr)
        : TfrmDefaultConsulta(c, std::make_unique<Idiomas>(c.conexao(), c.sessao()), p) {
        setObjectName(QStringLiteral("frmIdiomasConsulta"));
        lista->definirColunas(colunasIdiomas());
        FTabelaCpChave = QStringLiteral("CODIGO");
    }
};

class BaseFormsTest : public TelasTest {
protected:
    // Writes straight to the table, so neither the register's validation nor the upper-casing of
    // the edit boxes touches the text.
    void idioma(int codigo, const char* nome) {
        exec(QStringLiteral("INSERT INTO IDIOMAS (CODIGO, DESCRICAO) VALUES (:C, :D)"),
             {{QStringLiteral(":C"), codigo}, {QStringLiteral(":D"), QString::fromUtf8(nome)}});
    }
    // The tests read a null result as the row being gone.
    QVariant nomeIdioma(int codigo) {
        return escalar(QStringLiteral("SELECT DESCRICAO FROM IDIOMAS WHERE CODIGO = :C"),
                       {{QStringLiteral(":C"), codigo}});
    }
    // Reads the panel's records and not its cells, in listed order, so it shows sorting as well as
    // filtering.
    static QStringList nomesDaLista(const PainelLista& l) {
        QStringList r;
        for (const Registro& linha : l.registros())
            r << linha.valor(QStringLiteral("DESCRICAO")).toString();
        return r;
    }
    // The statement has no WHERE, so it sets the option on every row of EMPRESA.
    void empresaPesquisaPorParte(const char* valor) {
        exec(QStringLiteral("UPDATE EMPRESA SET PESQUISA_POR_PARTE = :V"),
             {{QStringLiteral(":V"), QLatin1String(valor)}});
    }
};

TEST_F(BaseFormsTest, ListaEEdicaoInsereAlteraEExcluiPelasTeclas) {
    direitos(QStringLiteral("MNIdiomas"), "S", "S", "S");
    TfrmIdiomas t(*contexto);
    t.show();
    ASSERT_EQ(t.PageControl1->currentWidget(), t.tabLista);
    // The panel itself starts with idx 0, so the marked name column shows that the window chose
    // column 1 while opening.
    EXPECT_EQ(t.lista->grpLocalizar->title(), QStringLiteral("F6 | Localizar <<Descrição>>"));
    EXPECT_EQ(t.lista->DBGrid1->horizontalHeaderItem(1)->text(), QStringLiteral(">>Descrição"));

    tecla(t, Qt::Key_F2);
    ASSERT_EQ(t.PageControl1->currentWidget(), t.tabCadastro);
    EXPECT_TRUE(t.pnlCampos->isEnabled());
    // The code is read now, while the row is still unsaved, to find the same row in the table
    // later.
    const int codigo = t.edtCodigo->text().toInt();
    EXPECT_GT(codigo, 0);
    digitar(t.edtNome, QStringLiteral("ingles"));
    EXPECT_EQ(t.edtNome->text(), QStringLiteral("INGLES")); // plain edit boxes type in upper case
    tecla(t, Qt::Key_F5);
    EXPECT_EQ(nomeIdioma(codigo).toString(), QStringLiteral("INGLES"));
    EXPECT_EQ(t.PageControl1->currentWidget(), t.tabLista);
    EXPECT_FALSE(t.pnlCampos->isEnabled());
    // The new row is the current one after the save, not merely present in the list.
    EXPECT_EQ(t.registroAtual().value(QStringLiteral("CODIGO")).toInt(), codigo);
    EXPECT_EQ(t.lista->lblRegistros->text(), QStringLiteral("1 registros "));

    // Esc on the edit page drops what was typed; the window stays open.
    tecla(t, Qt::Key_F3);
    t.edtNome->clear();
    digitar(t.edtNome, QStringLiteral("ESPANHOL"));
    tecla(t, Qt::Key_Escape);
    EXPECT_TRUE(t.isVisible());
    EXPECT_EQ(t.PageControl1->currentWidget(), t.tabLista);
    EXPECT_EQ(nomeIdioma(codigo).toString(), QStringLiteral("INGLES"));

    // Opening the row again has to show the stored name, which proves that the cancelled text did
    // not stay in the box.
    tecla(t, Qt::Key_F3);
    EXPECT_EQ(t.edtNome->text(), QStringLiteral("INGLES"));
    t.edtNome->clear();
    digitar(t.edtNome, QStringLiteral("ESPANHOL"));
    tecla(t, Qt::Key_F5);
    EXPECT_EQ(nomeIdioma(codigo).toString(), QStringLiteral("ESPANHOL"));

    tecla(t, Qt::Key_Delete, Qt::ControlModifier); // swallowed
    // The first F7 is answered no and must leave the row; only the second, answered yes, removes
    // it. Each answer is set before its key because the question comes up while the key is being
    // handled.
    mensagens.responderNao();
    tecla(t, Qt::Key_F7);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Deseja excluir o registro selecionado?")));
    EXPECT_FALSE(nomeIdioma(codigo).isNull());
    mensagens.responderSim();
    tecla(t, Qt::Key_F7);
    EXPECT_TRUE(nomeIdioma(codigo).isNull());
    EXPECT_EQ(t.lista->quantidade(), 0);
}

TEST_F(BaseFormsTest, GravarSemNomeFicaNaEdicaoComOCampoEmFoco) {
    direitos(QStringLiteral("MNIdiomas"), "S", "S", "S");
    TfrmIdiomas t(*contexto);
    t.show();
    tecla(t, Qt::Key_F2);
    // Spaces alone must count as an empty name.
    digitar(t.edtNome, QStringLiteral("   "));
    // The focus is moved away first; otherwise finding it on edtNome at the end would prove
    // nothing.
    t.ckAtivo->setFocus();
    tecla(t, Qt::Key_F5);
    ASSERT_EQ(mensagens.mostradas().size(), 1);
    EXPECT_EQ(mensagens.mostradas().first().tipo, Mensagens::Tipo::Simples);
    EXPECT_EQ(mensagens.mostradas().first().texto, QStringLiteral("Digite a descrição!"));
    EXPECT_EQ(t.PageControl1->currentWidget(), t.tabCadastro);
    // Still inserting, so the user can correct the name and save again.
    EXPECT_EQ(t.estado(), TfrmListaEdicao::Estado::Inserindo);
    EXPECT_EQ(t.focusWidget(), t.edtNome);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM IDIOMAS")).toInt(), 0);
}

TEST_F(BaseFormsTest, ExclusaoRecusadaDeixaALinha) {
    direitos(QStringLiteral("MNIdiomas"), "S", "S", "S");
    idioma(99, "PORTUGUÊS");
    TfrmIdiomas t(*contexto);
    t.show();
    // The question is answered yes, so the refusal can only come from the register's own check on
    // code 99.
    mensagens.responderSim();
    tecla(t, Qt::Key_F7);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("O idioma não pode ser excluído!")));
    EXPECT_FALSE(nomeIdioma(99).isNull());
    EXPECT_EQ(t.lista->quantidade(), 1);
}

TEST_F(BaseFormsTest, SemDireitosNovoEAlterarNaoAparecemNemPorTeclaOuDuploClique) {
    direitos(QStringLiteral("MNIdiomas"), "N", "N", "N");
    idioma(1, "INGLÊS");
    TfrmIdiomas t(*contexto);
    t.show();
    // isVisible is true only once the window is shown, so these checks have to follow show().
    EXPECT_FALSE(t.bbNovo->isVisible());
    EXPECT_FALSE(t.bbAlterar->isVisible());
    EXPECT_TRUE(t.BtnExcluir->isVisible()); // this register asks no right to delete
    tecla(t, Qt::Key_F2);
    tecla(t, Qt::Key_F3);
    // The signal is emitted directly, which takes the panel's route to duploClique without needing
    // mouse coordinates. Row 0 exists, so it is the missing right that blocks the edit.
    emit t.lista->DBGrid1->cellDoubleClicked(0, 0);
    EXPECT_EQ(t.PageControl1->currentWidget(), t.tabLista);
    EXPECT_EQ(t.estado(), TfrmListaEdicao::Estado::Navegando);
}

TEST_F(BaseFormsTest, TituloEscolheAColunaEAlternaAOrdem) {
    direitos(QStringLiteral("MNIdiomas"), "S", "S", "S");
    // Codes and names are in different orders, so a list sorted by the wrong column cannot pass by
    // chance.
    idioma(1, "BETA");
    idioma(2, "ALFA");
    idioma(3, "GAMA");
    TfrmIdiomas t(*contexto);
    t.show();
    EXPECT_EQ(nomesDaLista(*t.lista), (QStringList{"ALFA", "BETA", "GAMA"}));
    // The name column is already chosen at " ASC" when the window opens, so choosing it again
    // turns the order to descending.
    t.lista->escolherColuna(1);
    EXPECT_EQ(nomesDaLista(*t.lista), (QStringList{"GAMA", "BETA", "ALFA"}));
    t.lista->escolherColuna(1);
    EXPECT_EQ(nomesDaLista(*t.lista), (QStringList{"ALFA", "BETA", "GAMA"}));
    // Another column starts ascending whatever the last direction was: codes 1, 2, 3 give BETA,
    // ALFA, GAMA.
    t.lista->escolherColuna(0);
    EXPECT_EQ(t.lista->vOrdem, QStringLiteral(" ASC"));
    EXPECT_EQ(nomesDaLista(*t.lista), (QStringList{"BETA", "ALFA", "GAMA"}));
    EXPECT_EQ(t.lista->DBGrid1->horizontalHeaderItem(0)->text(), QStringLiteral(">>Código"));
    EXPECT_EQ(t.lista->DBGrid1->horizontalHeaderItem(1)->text(), QStringLiteral("Descrição"));
    EXPECT_EQ(t.lista->grpLocalizar->title(), QStringLiteral("F6 | Localizar <<Código>>"));

    // The code column takes digits only; Up and Down in the search box move the list.
    digitar(t.lista->edtLoc, QStringLiteral("x2"));
    EXPECT_EQ(t.lista->edtLoc->text(), QStringLiteral("2"));
    EXPECT_EQ(nomesDaLista(*t.lista), QStringList{"ALFA"});
    t.lista->edtLoc->clear(); // every row again, still on ALFA
    // ALFA is row 1 of the full list by code, so Up goes to row 0, which is BETA.
    QTest::keyClick(t.lista->edtLoc, Qt::Key_Up);
    EXPECT_EQ(t.registroAtual().value(QStringLiteral("DESCRICAO")).toString(), QStringLiteral("BETA"));
}

// `porParte` is the value stored in EMPRESA and `coluna` the position in colunasIdiomas.
// `esperado` may be in any order, since both sides are sorted before they are compared.
struct CasoPesquisa {
    const char* porParte;
    int coluna;
    const char* texto;
    QStringList esperado;
};

TEST_F(BaseFormsTest, PesquisaTextoDigitadoSoComoParametro) {
    direitos(QStringLiteral("MNIdiomas"), "S", "S", "S");
    idioma(1, "CARRO");
    idioma(2, "ARROZ");
    idioma(3, "D'AGUA");
    idioma(4, "100%");
    // "ARRO" finds only ARROZ from the start, and CARRO too when searching by part. A quote is
    // matched as text, and "%" finds only the name that contains it, not every row. Blank text
    // adds no condition and lists the four rows. A number too long for an integer finds nothing
    // and shows no message.
    const CasoPesquisa casos[] = {
        {"N", 1, "ARRO", {"ARROZ"}}, {"S", 1, "ARRO", {"ARROZ", "CARRO"}},
        {"N", 1, "D'A", {"D'AGUA"}}, {"S", 1, "' OR 1=1 --", {}},
        {"S", 1, "%", {"100%"}},     {"N", 0, "   ", {"CARRO", "ARROZ", "D'AGUA", "100%"}},
        {"N", 0, "3", {"D'AGUA"}},   {"N", 0, "99999999999999999999999", {}},
    };
    for (const CasoPesquisa& c : casos) {
        SCOPED_TRACE(std::string(c.porParte) + " " + c.texto);
        // Set before the window is built, so the window works with this case's option from the
        // start.
        empresaPesquisaPorParte(c.porParte);
        TfrmIdiomas t(*contexto);
        t.show();
        // Choosing column 1 again turns its order to descending, which is one reason why the names
        // are sorted before comparing.
        t.lista->escolherColuna(c.coluna);
        // setText sends no key events, so the digit filter does not act and the text reaches the
        // search as written.
        t.lista->edtLoc->setText(QString::fromUtf8(c.texto));
        QStringList nomes = nomesDaLista(*t.lista);
        nomes.sort();
        QStringList esperado = c.esperado;
        esperado.sort();
        EXPECT_EQ(nomes, esperado);
        EXPECT_TRUE(mensagens.mostradas().isEmpty())
            << mensagens.textos().join(QLatin1Char('|')).toStdString();
    }
    // No searched text changed the table: the four planted rows are still there.
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM IDIOMAS")).toInt(), 4);
}

TEST_F(BaseFormsTest, CadastroRecusaColunasForaDaListaDoServico) {
    Idiomas idiomas(conexao(), dados->sessao);
    PedidoLista filtro;
    // A column name cannot be bound as a parameter the way a value can, so the register has to
    // refuse names it does not know. This one would change the condition if it were pasted into
    // the statement.
    filtro.condicoes << CondicaoLista{QStringLiteral("DESCRICAO) OR (1=1"), CondicaoLista::Tipo::Igual, 1};
    EXPECT_THROW(idiomas.listar(filtro), Erro);
    PedidoLista ordem;
    // The sort column is held to the same rule, even for a name that the database itself
    // understands.
    ordem.ordem = QStringLiteral("RDB$DB_KEY");
    EXPECT_THROW(idiomas.listar(ordem), Erro);
}

// A field bound to a column its register doesn't have is a fault shown at the save, not a value lost.
TEST_F(BaseFormsTest, CampoDeColunaQueOCadastroNaoTemNaoSePerdeEmSilencio) {
    direitos(QStringLiteral("MNIdiomas"), "S", "S", "S");
    TfrmIdiomas t(*contexto);
    auto* errado = new QLineEdit(t.pnlCampos);
    // The name lacks its last letter. The binding itself raises nothing, and the error is expected
    // only at the save.
    t.campos.texto(errado, QStringLiteral("DESCRICA"));
    t.show();
    tecla(t, Qt::Key_F2);
    // The name is valid, so the register's own check passes and the single message has to come
    // from the wrong binding.
    digitar(t.edtNome, QStringLiteral("INGLES"));
    tecla(t, Qt::Key_F5);
    ASSERT_EQ(mensagens.mostradas().size(), 1);
    EXPECT_EQ(mensagens.mostradas().first().tipo, Mensagens::Tipo::Erro);
    EXPECT_EQ(mensagens.mostradas().first().texto,
              QStringLiteral("O cadastro não tem a coluna \"DESCRICA\"."));
    EXPECT_EQ(t.estado(), TfrmListaEdicao::Estado::Inserindo);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM IDIOMAS")).toInt(), 0);
}

TEST_F(BaseFormsTest, AlterarLinhaExcluidaPorOutroTerminalNaoDizQueGravou) {
    Idiomas idiomas(conexao(), dados->sessao);
    const Registro linha = Registro::deMapa(
        {{QStringLiteral("CODIGO"), 5}, {QStringLiteral("DESCRICAO"), QStringLiteral("GREGO")}});
    // The table is empty, so there is no row 5 to alter. The save must neither report success nor
    // insert the row instead.
    EXPECT_THROW(idiomas.gravar(linha, 5), Erro);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM IDIOMAS")).toInt(), 0);
}

TEST_F(BaseFormsTest, EnterAvancaComoTabEEscPerguntaQuandoPedido) {
    direitos(QStringLiteral("MNIdiomas"), "S", "S", "S");
    TfrmIdiomas t(*contexto);
    // Used only when leaving from the list; on the edit page Esc goes back without asking.
    t.confirmacaoSaida = QStringLiteral("Tem certeza de que deseja sair?");
    t.show();
    tecla(t, Qt::Key_F2);
    ASSERT_EQ(t.focusWidget(), t.edtNome);
    tecla(t, Qt::Key_Return);
    // Enter moves to the next control in tab order, which is the check box created after edtNome.
    EXPECT_EQ(t.focusWidget(), t.ckAtivo);
    tecla(t, Qt::Key_Escape); // edit page: cancels, asks nothing
    EXPECT_TRUE(mensagens.mostradas().isEmpty());

    // Answering no keeps the window open, and the same key answered yes closes it.
    mensagens.responderNao();
    tecla(t, Qt::Key_Escape);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Tem certeza de que deseja sair?")));
    EXPECT_TRUE(t.isVisible());
    mensagens.responderSim();
    tecla(t, Qt::Key_Escape);
    EXPECT_FALSE(t.isVisible());
}

// Typed text turns to upper case, but not in a box whose name, label, hint or tip says it holds a path, a
// file or folder, an e-mail, a network address, a password or a key (nor in an editable combo so named).
TEST_F(BaseFormsTest, CaminhosEmailsSenhasEChavesGuardamACaixaDigitada) {
    // `livre` is true when the typed case must be kept. Most such cases carry the telling word in
    // only one of name, label or hint, so that each source is tried by itself.
    struct Caso {
        const char* nome;
        const char* rotulo;
        const char* dica;
        bool livre;
    } casos[] = {
        {"edtNome", "Nome", "", false},
        {"edtDescricao", "Descrição", "", false},
        {"edtObs", "Observação do cliente", "", false},
        {"edtDiretorio", "", "", true},
        {"edtPasta", "Diretório onde serão gerados os arquivos", "", true},
        {"edt1", "E-mail", "", true},
        {"edt2", "URL do serviço", "", true},
        {"edt3", "", "Caminho do banco de dados", true},
        {"EdtPathRestore", "", "", true},
        {"edt4", "Chave", "", true},
        {"edt5", "Senha (visível)", "", true},
        {"edtServidor", "", "", true},
        {"edt6", "Token CSC", "", true},
    };
    TfrmDefaultClean janela(*contexto);
    auto* form = new QFormLayout(janela.pnlConteudo);
    QList<QLineEdit*> campos;
    for (const Caso& c : casos) {
        auto* e = new QLineEdit(janela.pnlConteudo);
        e->setObjectName(QLatin1String(c.nome));
        e->setPlaceholderText(QString::fromUtf8(c.dica));
        // A box beside its button in the row, as folder choosers are.
        auto* linha = new QHBoxLayout;
        linha->addWidget(e);
        linha->addWidget(new QPushButton(QStringLiteral("..."), janela.pnlConteudo));
        // When the field is a layout, QFormLayout does not make the label its buddy, so the label
        // has to be found through the layout. An empty label text creates no label.
        form->addRow(QString::fromUtf8(c.rotulo), linha);
        // Kept in the order of `casos`, so index i below points to the same case in both.
        campos << e;
    }
    auto* combo = new QComboBox(janela.pnlConteudo);
    // The label "Destino" gives no hint, so the name alone has to protect the text of this combo.
    combo->setObjectName(QStringLiteral("cbEmail"));
    combo->setEditable(true);
    form->addRow(QStringLiteral("Destino"), combo);
    // In a grid, the label before it in the row.
    auto* grade = new QGridLayout;
    grade->addWidget(new QLabel(QStringLiteral("Pasta dos XML"), janela.pnlConteudo), 0, 0);
    auto* pastaXml = new QLineEdit(janela.pnlConteudo);
    grade->addWidget(pastaXml, 0, 1);
    // The second row has an ordinary label right under "Pasta dos XML", so a search that looked
    // beyond its own row would wrongly leave this box in mixed case.
    grade->addWidget(new QLabel(QStringLiteral("Apelido"), janela.pnlConteudo), 1, 0);
    auto* apelido = new QLineEdit(janela.pnlConteudo);
    grade->addWidget(apelido, 1, 1);
    form->addRow(grade);
    auto* oculto = new QLineEdit(janela.pnlConteudo);
    // Its label "Código" is an ordinary one, so only the password echo mode can keep the case
    // here.
    oculto->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Código"), oculto);
    janela.show();
    // Has both small and capital letters, so a change of case in either direction would be
    // noticed.
    const QString digitado = QStringLiteral("/tmp/Loja/dono@x.com");
    for (qsizetype i = 0; i < campos.size(); ++i) {
        digitar(campos[i], digitado);
        EXPECT_EQ(campos[i]->text(), casos[i].livre ? digitado : digitado.toUpper()) << casos[i].nome;
    }
    digitar(combo->lineEdit(), digitado);
    EXPECT_EQ(combo->currentText(), digitado);
    digitar(pastaXml, digitado);
    EXPECT_EQ(pastaXml->text(), digitado);
    digitar(apelido, digitado);
    EXPECT_EQ(apelido->text(), digitado.toUpper());
    digitar(oculto, QStringLiteral("aB"));
    EXPECT_EQ(oculto->text(), QStringLiteral("aB"));
}

TEST(PosicaoJanela, SoJanelaAltaNumaTela800x600VaiAoCanto) {
    // On an 800x600 screen, heights 600 and 540 go to the corner and 500 does not, so the limit
    // lies above 500 and no higher than 540. On 1024x768 even a height of 700 stays out of the
    // corner.
    EXPECT_TRUE(TfrmDefault::abreNoCanto(QSize(800, 600), 600));
    EXPECT_TRUE(TfrmDefault::abreNoCanto(QSize(800, 600), 540));
    EXPECT_FALSE(TfrmDefault::abreNoCanto(QSize(800, 600), 500));
    EXPECT_FALSE(TfrmDefault::abreNoCanto(QSize(1024, 768), 700));
}

TEST_F(BaseFormsTest, ConsultaAbreOCadastroEVoltaAoRegistroGravado) {
    TfrmIdiomasConsulta c(*contexto);
    // A factory, because each insert, change or delete needs a new dialog.
    c.FFormCadastro = [this] { return std::make_unique<TfrmIdiomaCadastro>(*contexto); };
    c.show();
    EXPECT_TRUE(c.btnNovo->isVisible());
    // With no rows there is nothing to alter or delete, so only the button for a new row shows.
    EXPECT_FALSE(c.btnAlterar->isVisible()); // no rows
    EXPECT_FALSE(c.btnDeletar->isVisible());

    // The step runs inside the dialog, so it has to be queued before F2 opens it. A dialog of
    // another type would make the reference cast throw.
    passos.push_back([](QDialog& d) {
        auto& j = dynamic_cast<TfrmIdiomaCadastro&>(d);
        EXPECT_EQ(j.windowTitle(), QStringLiteral("Idioma - Inclusão"));
        j.edtNome->setText(QStringLiteral("ALEMÃO"));
        QTest::keyClick(j.edtNome, Qt::Key_F5);
    });
    tecla(c, Qt::Key_F2);
    ASSERT_EQ(c.lista->quantidade(), 1);
    // The code was given by the register, so it is read back from the current row, which also
    // shows that the list returned to the saved record.
    const QVariant codigo = c.lista->chaveAtual();
    EXPECT_EQ(nomeIdioma(codigo.toInt()).toString(), QStringLiteral("ALEMÃO"));
    EXPECT_TRUE(c.btnAlterar->isVisible());

    // Cancelling hands back nothing and changes nothing.
    passos.push_back([](QDialog& d) {
        auto& j = dynamic_cast<TfrmIdiomaCadastro&>(d);
        j.edtNome->setText(QStringLiteral("RUSSO"));
        // F11 is used here to cancel; the return record is checked while the dialog still exists.
        QTest::keyClick(j.edtNome, Qt::Key_F11);
        EXPECT_FALSE(j.FRetornoCadastro.Alterado);
    });
    tecla(c, Qt::Key_F3);
    EXPECT_EQ(nomeIdioma(codigo.toInt()).toString(), QStringLiteral("ALEMÃO"));

    // Delete: the register window shows the row locked; F5 deletes it.
    passos.push_back([](QDialog& d) {
        auto& j = dynamic_cast<TfrmIdiomaCadastro&>(d);
        EXPECT_FALSE(j.pageDefault->isEnabled());
        EXPECT_EQ(j.windowTitle(), QStringLiteral("Idioma - Exclusão"));
        j.btnConfirmar->click();
    });
    // In the search box, Delete would edit the text, so the focus goes to the grid first.
    c.DBGrid->setFocus();
    tecla(c, Qt::Key_Delete);
    EXPECT_TRUE(nomeIdioma(codigo.toInt()).isNull());
    EXPECT_EQ(c.lista->quantidade(), 0);
}

TEST_F(BaseFormsTest, ChaveRepetidaAoGravarDizRegistroDuplicadoEAJanelaFica) {
    idioma(7, "FRANCÊS");
    // Passing false lets the typed code 7 stand, so that it collides with the row planted above.
    TfrmIdiomaCadastro j(*contexto, nullptr, false);
    passos.push_back([](QDialog& d) {
        auto& janela = dynamic_cast<TfrmIdiomaCadastro&>(d);
        janela.edtCodigo->setText(QStringLiteral("7"));
        janela.edtNome->setText(QStringLiteral("ITALIANO"));
        janela.btnConfirmar->click();
        // After the failed save the dialog must still be open. The cancel that follows is what
        // lets `incluir` return.
        EXPECT_TRUE(janela.isVisible());
        janela.btnCancelar->click();
    });
    const TRetornoCadastro r = TfrmDefaultCadastro::incluir(j, QStringLiteral("CODIGO"));
    EXPECT_FALSE(r.Alterado);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral(
        "Ocorreu o erro abaixo no processo, favor contactar suporte!\r\n\r\nRegistro Duplicado!!!")));
    // The old name shows that the repeated code did not overwrite the existing row.
    EXPECT_EQ(nomeIdioma(7).toString(), QStringLiteral("FRANCÊS"));
}

TEST_F(BaseFormsTest, JanelasSemCadastroNaoSaoCriadas) {
    // A plain try is used because the message is checked too. FAIL is reached only when the
    // constructor throws nothing, and it ends the test there.
    try {
        TfrmDefaultCadastro j(*contexto, nullptr);
        FAIL();
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(),
                  QStringLiteral("DataSet não foi setado na tela de cadastro, favor corrigir."));
    }
    EXPECT_THROW(TfrmListaEdicao(*contexto, nullptr), Erro);
    EXPECT_THROW(TfrmDefaultConsulta(*contexto, nullptr), Erro);
}

// Whatever width the window gives a column, it keeps its title drawn bold (as the ordering column's is)
// and its values drawn bold (as the selected row's are, in a list that paints it so) whole: a short value
// under a long title, and a long value.
TEST_F(BaseFormsTest, ColunaCabeComTituloEValoresEmNegrito) {
    // With code 1 the title is the wider text, and with 123456789 the value may be, so both
    // minimum widths are put to the test.
    for (int codigo : {1, 123456789}) {
        SCOPED_TRACE(codigo);
        exec(QStringLiteral("DELETE FROM IDIOMAS"));
        idioma(codigo, "INGLES");
        TfrmIdiomas t(*contexto);
        // The last argument turns on the bold selected row, which makes the delegate measure the
        // values in bold.
        t.lista->definirCores(Qt::white, Qt::white, Qt::gray, Qt::black, true);
        t.show();
        // Choosing the code column gives its title the ">>" and the bold face, its widest form.
        t.lista->escolherColuna(0, false);
        QTableWidget* g = t.lista->DBGrid1;
        ASSERT_EQ(g->rowCount(), 1);
        ASSERT_EQ(g->horizontalHeaderItem(0)->text(), QStringLiteral(">>Código"));
        // Far narrower than either text, so the checks below pass only if the window widens the
        // column again.
        g->setColumnWidth(0, 5);
        QFont titulo = g->horizontalHeader()->font();
        titulo.setBold(true);
        QFont valor = g->font();
        valor.setBold(true);
        // The width is measured with a bold copy of the header's font, and the column must exceed
        // the text by at least 6 pixels.
        EXPECT_GE(g->columnWidth(0), QFontMetrics(titulo).horizontalAdvance(QStringLiteral(">>Código")) + 6);
        EXPECT_GE(g->columnWidth(0), QFontMetrics(valor).horizontalAdvance(QString::number(codigo)) + 6);
    }
}

TEST(ParametrosSelecao, CondicaoEmBrancoNaoEGuardada) {
    TParametrosSelecao p;
    EXPECT_EQ(p.Add({QStringLiteral("A"), CondicaoLista::Tipo::Igual, 1}), 0);
    // The results 0, 1, 1, 1 equal the number of conditions held before each call. The blank value
    // and the blank column are not stored, so the last condition still takes position 1.
    EXPECT_EQ(p.Add({QStringLiteral("B"), CondicaoLista::Tipo::Pesquisa, QStringLiteral("   ")}), 1);
    EXPECT_EQ(p.Add({QStringLiteral("  "), CondicaoLista::Tipo::Igual, 2}), 1);
    EXPECT_EQ(p.Add({QStringLiteral("B"), CondicaoLista::Tipo::Igual, 2}), 1);
    ASSERT_EQ(p.Count(), 2);
    EXPECT_EQ(p.condicoes().at(1).coluna, QStringLiteral("B"));
}

// `cursor` is the position in the typed text, and `cursorEsperado` the position in the masked one.
struct CasoMascara {
    QString digitado;
    int cursor;
    QString esperado;
    int cursorEsperado;
};

TEST(Mascaras, FormatamEDeixamOCursorDepoisDoUltimoDigito) {
    // The cursor is placed by counting the digits before it. In "123.4567" at 5 there are four,
    // and the fourth digit of "123.456.7" also ends at 5. In "1x2.3" the letter is dropped and the
    // cursor stays after the 3, before the added dot.
    const CasoMascara casos[] = {
        {"1234", 4, "123.4", 5}, // the separator goes before the digit just typed
        {"123.456.7890", 12, "123.456.789-0", 13},
        {"123.456.789-012", 15, "12.345.678/9012-", 15}, // CPF turns into CNPJ above 11 digits
        {"1x2.3", 5, "123.", 3},
        {"123.4567", 5, "123.456.7", 5}, // typed in the middle: after the fourth digit
    };
    for (const CasoMascara& c : casos) {
        // A copy, because the function takes the cursor as input and writes the new position back
        // to it.
        int cursor = c.cursor;
        // The formatter receives the digits alone and picks the mask by their count: 11 still use
        // FormatarCPF, and 12 go to FormatarCNPJ.
        const QString r = TfrmDefault::aplicarMascara(
            c.digitado, [](const QString& d) { return d.size() <= 11 ? FormatarCPF(d) : FormatarCNPJ(d); },
            cursor);
        EXPECT_EQ(r, c.esperado) << c.digitado.toStdString();
        EXPECT_EQ(cursor, c.cursorEsperado) << c.digitado.toStdString();
    }
}

} // namespace
