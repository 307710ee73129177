/*
 * Keeps the user list and the form for one user as two pages of the same window. Showing the
 * window fills the sellers and the list; btnNovoClick or btnAlterarClick then fills the form and
 * sets operacao and m_codigo, which btnGravarClick reads to know which row it saves and whether it
 * is new. The Usuarios service answers each save or deletion with a result that is turned into a
 * message here. Two strings are easy to mix up: aUsuario says how the window was opened, operacao
 * what the form is doing.
 */
#include "UUsuarios.h"
#include "TerminalPrograma.h"

#include "Dados.h"
#include "GravaLog.h"
#include "Mensagens.h"
#include "Modal.h"
#include "RelatoriosPessoas.h"
#include "Telas.h"
#include "Usuarios.h"
#include "uPermissoes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Mensagens;
using ortaga::Usuarios;

namespace {

QLineEdit* caixa(QWidget* pai, const char* nome, bool senha) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    if (senha) {
        // A password is kept as typed: its case counts.
        e->setEchoMode(QLineEdit::Password);
        return e;
    }
    // Typed text goes to upper case.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        // setText moves the cursor to the end, so its position is read before and put back after.
        // Without this, a letter inserted in the middle of a login would send the next one to the
        // end. setText does not emit textEdited, so the handler does not call itself.
        const int pos = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(pos);
    });
    return e;
}

} // namespace

// Builds both pages, connects the buttons and applies the rights. aUsuario is not read here: the
// opener sets it between construction and show, and showEvent acts on it.
TFrmUsuarios::TFrmUsuarios(ortaga::Contexto& contexto, QWidget* parent,
                           const ortaga::forms::Abertura& abertura)
    : QDialog(parent), m_contexto(contexto), m_sessao(contexto.sessao()) {
    // This name is the key for both the rights read at the end of the constructor and the
    // translated texts, so it has to be set before Habilitacoes is called.
    setObjectName(QStringLiteral("FrmUsuarios"));
    setWindowTitle(QStringLiteral("Usuários"));
    resize(333, 426);
    PageControl1 = new QStackedWidget(this);

    auto* lista = new QWidget;
    lista->setObjectName(QStringLiteral("TabSheet1"));
    DBGrid1 = new QTableWidget(0, 2, lista);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    auto* h0 = new QTableWidgetItem(QStringLiteral("Código"));
    // The field name in the user data is what names the column for translation ("DBGrid1.CODIGO"),
    // whatever title is shown.
    h0->setData(Qt::UserRole, QStringLiteral("CODIGO"));
    auto* h1 = new QTableWidgetItem(QStringLiteral("Usuário"));
    h1->setData(Qt::UserRole, QStringLiteral("LOGIN"));
    DBGrid1->setHorizontalHeaderItem(0, h0);
    DBGrid1->setHorizontalHeaderItem(1, h1);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setAlternatingRowColors(true);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->verticalHeader()->hide();
    btnNovo = new QPushButton(QStringLiteral("F2 | Novo"), lista);
    btnNovo->setObjectName(QStringLiteral("btnNovo"));
    btnAlterar = new QPushButton(QStringLiteral("F3 | Alterar"), lista);
    btnAlterar->setObjectName(QStringLiteral("btnAlterar"));
    btnExcluir = new QPushButton(QStringLiteral("F7 | Excluir"), lista);
    btnExcluir->setObjectName(QStringLiteral("btnExcluir"));
    auto* vl = new QVBoxLayout(lista);
    vl->addWidget(DBGrid1);
    auto* bl = new QHBoxLayout;
    bl->addWidget(btnNovo);
    bl->addWidget(btnAlterar);
    bl->addWidget(btnExcluir);
    vl->addLayout(bl);

    auto* dadosPag = new QWidget;
    dadosPag->setObjectName(QStringLiteral("TabSheet2"));
    lblCriar = new QLabel(QStringLiteral("Criar Usuário"), dadosPag);
    lblCriar->setObjectName(QStringLiteral("lblCriar"));
    DBEdit1 = caixa(dadosPag, "DBEdit1", false);
    DBEdit1->setMaxLength(50);
    edtSenha = caixa(dadosPag, "edtSenha", true);
    edtConfirma = caixa(dadosPag, "edtConfirma", true);
    DBEdit2 = caixa(dadosPag, "DBEdit2", true);
    DBEdit2->setMaxLength(10); // as the web sales app takes it
    DBLookupComboBox1 = new QComboBox(dadosPag);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBCheckBox1 = new QCheckBox(QStringLiteral("Ativo"), dadosPag);
    DBCheckBox1->setObjectName(QStringLiteral("DBCheckBox1"));
    DBCheckBox2 = new QCheckBox(QStringLiteral("Supervisor"), dadosPag);
    DBCheckBox2->setObjectName(QStringLiteral("DBCheckBox2"));
    btnGravar = new QPushButton(QStringLiteral("F10 | Salvar"), dadosPag);
    btnGravar->setObjectName(QStringLiteral("btnGravar"));
    btnCancelar = new QPushButton(QStringLiteral("Esc | Sair"), dadosPag);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    Label4 = new QLabel(QStringLiteral("Senha App"), dadosPag);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label5 = new QLabel(QStringLiteral("Vendedor Padrão"), dadosPag);
    Label5->setObjectName(QStringLiteral("Label5"));
    auto* f = new QFormLayout;
    f->addRow(lblCriar);
    f->addRow(QStringLiteral("Usuário"), DBEdit1);
    f->addRow(QStringLiteral("Senha"), edtSenha);
    f->addRow(QStringLiteral("Confirmar Senha"), edtConfirma);
    f->addRow(Label4, DBEdit2);
    f->addRow(Label5, DBLookupComboBox1);
    f->addRow(DBCheckBox1);
    f->addRow(DBCheckBox2);
    auto* vd = new QVBoxLayout(dadosPag);
    vd->addLayout(f);
    vd->addStretch();
    auto* bd = new QHBoxLayout;
    bd->addWidget(btnGravar);
    bd->addWidget(btnCancelar);
    vd->addLayout(bd);

    // The order fixes the page numbers used throughout: 0 is the list, 1 the form.
    PageControl1->addWidget(lista);
    PageControl1->addWidget(dadosPag);
    auto* v = new QVBoxLayout(this);
    v->addWidget(PageControl1);
    // Push buttons in a QDialog are auto-default, so Enter in a box would click one of them. That
    // is turned off for all five, as Enter is given to enterComoTab below.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);

    connect(btnNovo, &QPushButton::clicked, this, &TFrmUsuarios::btnNovoClick);
    connect(btnAlterar, &QPushButton::clicked, this, &TFrmUsuarios::btnAlterarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TFrmUsuarios::btnExcluirClick);
    connect(btnGravar, &QPushButton::clicked, this, &TFrmUsuarios::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TFrmUsuarios::btnCancelarClick);
    // A double click is a second way into editing and obeys the same right: with the button hidden
    // it does nothing.
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] {
        if (btnAlterar->isVisibleTo(this))
            btnAlterarClick();
    });
    ortaga::forms::enterComoTab(this);

    // FormCreate: rights of the screen opened from the menu.
    direitos = ortaga::forms::Habilitacoes(m_contexto, abertura.comando, objectName());
    Botoes();
}

// Button visibility carries the right: btnNovoClick and btnAlterarClick test it again, so that F2,
// F3 and the double click follow the buttons.
void TFrmUsuarios::Botoes() {
    btnNovo->setVisible(direitos.incluir);
    btnAlterar->setVisible(direitos.editar);
}

// Hiding does not take the two boxes out of the save: btnGravarClick still reads whatever
// btnNovoClick left in them.
void TFrmUsuarios::layoutPrimeiroUsuario() {
    Label4->hide();
    DBEdit2->hide();
    Label5->hide();
    DBLookupComboBox1->hide();
    resize(width(), height() - 44);
}

// Rebuilds the grid from the service and ends on the first row, so a selection made before is
// lost; selecionar can put it back. With no users nothing is selected.
void TFrmUsuarios::carregaLista() {
    DBGrid1->setRowCount(0);
    for (const ortaga::ItemLista& u : m_contexto.servico<Usuarios>().lista()) {
        const int r = DBGrid1->rowCount();
        DBGrid1->insertRow(r);
        DBGrid1->setItem(r, 0, new QTableWidgetItem(u.codigo.toString()));
        DBGrid1->setItem(r, 1, new QTableWidgetItem(u.texto));
    }
    if (DBGrid1->rowCount() > 0)
        DBGrid1->selectRow(0);
}

// Looks the code up in the text of column 0. Returns false and leaves the selection alone when the
// user is not listed.
bool TFrmUsuarios::selecionar(int codigo) {
    for (int r = 0; r < DBGrid1->rowCount(); ++r)
        if (DBGrid1->item(r, 0)->text().toInt() == codigo) {
            DBGrid1->selectRow(r);
            // codigoSelecionado reads the current row, so the current cell is set along with the
            // highlighted row.
            DBGrid1->setCurrentCell(r, 0);
            return true;
        }
    return false;
}

// Gives 0 when there is no current row, which callers take as nothing to do, since they go on only
// with a code above zero.
int TFrmUsuarios::codigoSelecionado() const {
    const int r = DBGrid1->currentRow();
    return r >= 0 && DBGrid1->item(r, 0) ? DBGrid1->item(r, 0)->text().toInt() : 0;
}

void TFrmUsuarios::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    ortaga::forms::GetComponentes(m_contexto, this);
    // Spontaneous show events come from the window system, as when a minimised window is restored.
    // Stopping here keeps the form being typed and the list selection; otherwise they would be
    // reloaded or reset.
    if (e->spontaneous())
        return;
    // Sellers are loaded before the page is chosen, because btnNovoClick picks the first of them.
    DBLookupComboBox1->clear();
    for (const ortaga::ItemLista& v :
         m_contexto.servico<ortaga::pessoas::RelatoriosPessoas>().vendedoresDaEmpresa(m_sessao.empresa))
        DBLookupComboBox1->addItem(v.texto, v.codigo);
    carregaLista();
    if (aUsuario == QLatin1String("Principal"))
        PageControl1->setCurrentIndex(0);
    else if (aUsuario == QLatin1String("Novo"))
        btnNovoClick();
}

void TFrmUsuarios::btnNovoClick() {
    // When registering the first user the form must open whatever the rights say, so the hidden
    // button blocks only the other ways of opening.
    if (aUsuario != QLatin1String("Novo") && !btnNovo->isVisibleTo(this))
        return;
    operacao = QStringLiteral("Novo");
    Usuarios& usuarios = m_contexto.servico<Usuarios>();
    const bool primeiro = !usuarios.algum();
    PageControl1->setCurrentIndex(1);
    lblCriar->show();
    // The code is taken now and kept in m_codigo; the save and the later rights notice both use
    // it.
    m_codigo = usuarios.novoCodigo();
    DBEdit1->clear();
    edtSenha->clear();
    edtConfirma->clear();
    DBEdit2->clear();
    // A hint or a lock left by an earlier btnAlterarClick has to go: a new user's password boxes
    // are open and have no stored value to keep.
    DBEdit2->setPlaceholderText(QString());
    DBEdit2->setEnabled(true);
    edtSenha->setPlaceholderText(QString());
    edtSenha->setEnabled(true);
    edtConfirma->setEnabled(true);
    // -1 leaves the combo blank when the company has no sellers.
    DBLookupComboBox1->setCurrentIndex(DBLookupComboBox1->count() > 0 ? 0 : -1);
    DBCheckBox1->setChecked(true);
    // For the first user both flags are ticked and locked. For a later one Ativo is ticked and
    // free, while Supervisor is unticked and opens only if the session belongs to a supervisor.
    DBCheckBox2->setChecked(primeiro);
    // The first user is an active supervisor; afterwards only a supervisor grants the flag.
    DBCheckBox1->setEnabled(!primeiro);
    DBCheckBox2->setEnabled(!primeiro && m_sessao.supervisor);
    DBEdit1->setFocus();
}

void TFrmUsuarios::btnAlterarClick() {
    // F3 reaches this method without passing through the button, so the right is tested here too.
    if (!btnAlterar->isVisibleTo(this))
        return;
    const int codigo = codigoSelecionado();
    if (codigo <= 0)
        return;
    // The row is read afresh instead of being taken from the grid. If it no longer exists the
    // window stays on the list, and operacao and m_codigo keep their values.
    const auto usuario = m_contexto.servico<Usuarios>().ler(codigo);
    if (!usuario)
        return;
    operacao = QStringLiteral("Alterar");
    m_codigo = codigo;
    PageControl1->setCurrentIndex(1);
    lblCriar->hide();
    DBEdit1->setText(usuario->login);
    // The stored password is never shown back: empty boxes keep it.
    edtSenha->clear();
    edtConfirma->clear();
    edtSenha->setPlaceholderText(QStringLiteral("(sem alteração)"));
    // Only a supervisor changes another supervisor's row, password included.
    const bool podeTrocarSenha = m_sessao.supervisor || !usuario->supervisor || codigo == m_sessao.usuario;
    edtSenha->setEnabled(podeTrocarSenha);
    edtConfirma->setEnabled(podeTrocarSenha);
    // The app password is stored as a hash: never shown back, an empty box keeps it.
    DBEdit2->clear();
    // The hint appears only if an app password is stored, so an empty box without it means there
    // is none.
    DBEdit2->setPlaceholderText(usuario->temSenhaApp ? QStringLiteral("(sem alteração)") : QString());
    DBEdit2->setEnabled(podeTrocarSenha);
    // findData gives -1 for a seller not in the list, and the combo then shows nothing.
    DBLookupComboBox1->setCurrentIndex(DBLookupComboBox1->findData(usuario->vendedor));
    DBCheckBox1->setChecked(usuario->ativo);
    DBCheckBox2->setChecked(usuario->supervisor);
    DBCheckBox1->setEnabled(true);
    DBCheckBox2->setEnabled(m_sessao.supervisor);
    DBEdit1->setFocus();
}

// Collects the form into a Usuario, lets the service judge and store it, and maps each refusal to
// a message and the box to correct. A refusal returns with the page and the typed values
// untouched, so the user can go on from there.
void TFrmUsuarios::btnGravarClick() {
    using Gravacao = Usuarios::Gravacao;
    // m_codigo and operacao describe the form page; on the list page there is nothing to save.
    if (PageControl1->currentIndex() != 1)
        return;
    ortaga::Usuario dados;
    dados.codigo = m_codigo;
    dados.login = DBEdit1->text();
    dados.senhaApp = DBEdit2->text();
    // A blank combo is passed on as a null value, not as a seller code.
    dados.vendedor = DBLookupComboBox1->currentIndex() >= 0 ? DBLookupComboBox1->currentData() : QVariant();
    dados.ativo = DBCheckBox1->isChecked();
    dados.supervisor = DBCheckBox2->isChecked();
    // Taken from operacao, not aUsuario: a window opened as "Principal" also creates users.
    const bool novo = operacao == QLatin1String("Novo");
    // A null foco leaves the focus where it was, for refusals that no single box can cure.
    const auto recusa = [](const char* texto, QLineEdit* foco) {
        Mensagens::informacao(QString::fromUtf8(texto));
        if (foco)
            foco->setFocus();
    };
    switch (
        m_contexto.servico<Usuarios>().gravar(dados, novo, edtSenha->text(), edtConfirma->text(), m_sessao)) {
    case Gravacao::DesativarLogado:
        return recusa("Não é possível desativar o usuário logado!", nullptr);
    case Gravacao::LoginVazio:
        return recusa("Digite o usuário!", DBEdit1);
    case Gravacao::LoginRepetido:
        return recusa("Já existe um usuário com este login!", DBEdit1);
    case Gravacao::SenhaVazia:
        return recusa("Digite a senha!", edtSenha);
    case Gravacao::ConfirmacaoVazia:
        return recusa("Digite confirmar senha!", edtConfirma);
    case Gravacao::SenhaCurta:
        // The temporary byte array lives until the call ends, and the text is copied into a
        // QString within it, so the pointer stays valid long enough.
        return recusa(ortaga::Usuarios::avisoSenhaCurta().toUtf8().constData(), edtSenha);
    case Gravacao::OutroSupervisor:
        // One result, two messages: a password typed in either box means the password was the
        // point; otherwise the refusal is about the other data.
        if (!edtSenha->text().isEmpty() || !edtConfirma->text().isEmpty())
            return recusa("Somente um supervisor pode alterar a senha de outro supervisor!", edtSenha);
        return recusa("Somente um supervisor pode alterar os dados de outro supervisor!", nullptr);
    case Gravacao::UltimoSupervisor:
        return recusa("É preciso manter pelo menos um supervisor ativo!", nullptr);
    case Gravacao::SenhasDiferentes:
        return recusa("Senhas são diferentes!\r\nSenhas devem ser iguais!", edtSenha);
    case Gravacao::Gravado:
        break;
    }
    // Reached only after a successful save. The typed passwords are wiped before the window goes
    // back to the list.
    edtSenha->clear();
    edtConfirma->clear();
    if (aUsuario == QLatin1String("Principal") || aUsuario == QLatin1String("Novo"))
        PageControl1->setCurrentIndex(0);
    carregaLista();
    if (novo) {
        // Order matters: the new user's rights rows are created first, since avisarSemPermissoes
        // reads them. The window closes after a new user, while an edit leaves it open on the
        // list.
        ortaga::forms::AjustaPermissoes(m_contexto);
        avisarSemPermissoes(dados.login);
        accept();
    }
}

void TFrmUsuarios::avisarSemPermissoes(const QString& login) {
    // Once a second user exists a new one starts with no right on any screen: say so and offer the editor.
    const QHash<QString, QString> vistas = m_contexto.servico<ortaga::Telas>().visualizacoes(m_codigo);
    // Silent when there are no rows to judge or when at least one screen is open to the user. The
    // only user in the table gets "S" everywhere and hears nothing; a second one, with "N" on
    // every screen, gets the notice.
    if (vistas.isEmpty() || vistas.values().contains(QStringLiteral("S")))
        return;
    const QString aviso =
        QStringLiteral("O usuário %1 foi criado sem permissões: ele ainda não acessa nenhuma "
                       "tela do sistema.")
            .arg(login.trimmed().toUpper());
    // A user who is not a supervisor is only told whom to ask; the editor is offered to
    // supervisors.
    if (!m_sessao.supervisor) {
        Mensagens::informacao(aviso + QStringLiteral("\r\nPeça a um supervisor que defina as permissões em "
                                                     "Sistema → Permissões."));
        return;
    }
    if (!Mensagens::confirmacao(aviso + QStringLiteral("\r\nDeseja definir as permissões agora?")))
        return;
    TfrmPermissoes permissoes(m_contexto, this);
    // Set before the window runs, so that the editor knows which user it is opened for.
    permissoes.usuarioInicial = m_codigo;
    ortaga::forms::executarModal(permissoes);
}

// Leaves the form without saving. Opened from the menu it goes back to the list; opened for the
// first user it ends the program, since there is no one to log in yet.
void TFrmUsuarios::btnCancelarClick() {
    edtSenha->clear();
    edtConfirma->clear();
    if (aUsuario != QLatin1String("Novo")) {
        PageControl1->setCurrentIndex(0);
        return;
    }
    m_contexto.servico<ortaga::TerminalPrograma>().atualizarTerminal();
    ortaga::forms::encerrarPrograma(m_contexto);
    // The base method is called on purpose: the reject of this class would come back here while
    // the form page is showing, without end.
    QDialog::reject();
}

void TFrmUsuarios::btnExcluirClick() {
    using Exclusao = Usuarios::Exclusao;
    const int codigo = codigoSelecionado();
    if (codigo <= 0)
        return;
    Usuarios& usuarios = m_contexto.servico<Usuarios>();
    // The service is asked before the confirmation, so the user is not asked to confirm a deletion
    // that would be refused.
    switch (usuarios.podeExcluir(codigo, m_sessao)) {
    case Exclusao::Logado:
        Mensagens::informacao(QStringLiteral("Não é possível excluir do usuário logado!"));
        return;
    case Exclusao::Ultimo:
        Mensagens::informacao(QStringLiteral("Não é possível excluir o usuário!"));
        return;
    case Exclusao::SemDireito:
        Mensagens::informacao(QStringLiteral("Somente um supervisor pode excluir usuários!"));
        return;
    case Exclusao::Permitida:
        break;
    }
    if (Mensagens::confirmacao(QStringLiteral("Deseja excluir o registro selecionado?"))) {
        // The database may still turn the deletion down. The cause goes to the log and the user
        // gets a plain message, so the exception does not leave the click handler.
        try {
            usuarios.excluir(codigo, m_contexto.usuarioReferenciado());
        } catch (const ortaga::Erro& e) {
            GravaLog(QStringLiteral("Exclusão de usuário recusada: ") + e.mensagem());
            Mensagens::informacao(QStringLiteral("Não foi possível excluir o usuário selecionado!"));
        }
    }
    // Runs after a refusal or a "no" as well, and puts the selection back on the first row.
    carregaLista();
}

// The shortcuts depend on the page: F2, F3 and F7 belong to the list, F10 and Esc to the form.
// Keys not taken go to QDialog, where Esc on the list ends in reject.
void TFrmUsuarios::keyPressEvent(QKeyEvent* e) {
    const int pagina = PageControl1->currentIndex();
    if (pagina == 0 && e->key() == Qt::Key_F2)
        return btnNovoClick();
    if (pagina == 0 && e->key() == Qt::Key_F3)
        return btnAlterarClick();
    if (pagina == 0 && e->key() == Qt::Key_F7)
        return btnExcluirClick();
    if (pagina == 1 && e->key() == Qt::Key_F10)
        return btnGravarClick();
    if (pagina == 1 && e->key() == Qt::Key_Escape)
        return btnCancelarClick();
    QDialog::keyPressEvent(e);
}

// QDialog also calls this when the window is closed by its title bar. On the form page that counts
// as cancelling, so a window opened from the menu returns to the list and stays open.
void TFrmUsuarios::reject() {
    if (PageControl1->currentIndex() == 1)
        btnCancelarClick();
    else
        QDialog::reject();
}
