#include "UUsuarios.h"

#include "Dados.h"
#include "GravaLog.h"
#include "Modal.h"
#include "Senhas.h"
#include "Schema.h"
#include "Mensagens.h"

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

using ortaga::Consulta;
using ortaga::Mensagens;

namespace {

QLineEdit* caixa(QWidget* pai, const char* nome, bool senha) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    if (senha) {
        e->setEchoMode(QLineEdit::Password);
        e->setMaxLength(10);
    }
    // Typed text goes to upper case.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        const int pos = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(pos);
    });
    return e;
}

} // namespace

TFrmUsuarios::TFrmUsuarios(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmUsuarios"));
    setWindowTitle(QStringLiteral("Usuários"));
    resize(333, 426);
    PageControl1 = new QStackedWidget(this);

    auto* lista = new QWidget;
    lista->setObjectName(QStringLiteral("TabSheet1"));
    DBGrid1 = new QTableWidget(0, 2, lista);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    auto* h0 = new QTableWidgetItem(QStringLiteral("Código"));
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

    PageControl1->addWidget(lista);
    PageControl1->addWidget(dadosPag);
    auto* v = new QVBoxLayout(this);
    v->addWidget(PageControl1);
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);

    connect(btnNovo, &QPushButton::clicked, this, &TFrmUsuarios::btnNovoClick);
    connect(btnAlterar, &QPushButton::clicked, this, &TFrmUsuarios::btnAlterarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TFrmUsuarios::btnExcluirClick);
    connect(btnGravar, &QPushButton::clicked, this, &TFrmUsuarios::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TFrmUsuarios::btnCancelarClick);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] {
        if (btnAlterar->isVisibleTo(this))
            btnAlterarClick();
    });
    ortaga::forms::enterComoTab(this);

    // FormCreate: rights of the screen opened from the menu.
    direitos = ortaga::forms::Habilitacoes(Dados->aMenu, objectName());
    Botoes();
}

void TFrmUsuarios::Botoes() {
    btnNovo->setVisible(direitos.incluir);
    btnAlterar->setVisible(direitos.editar);
}

void TFrmUsuarios::layoutPrimeiroUsuario() {
    Label4->hide();
    DBEdit2->hide();
    Label5->hide();
    DBLookupComboBox1->hide();
    resize(width(), height() - 44);
}

void TFrmUsuarios::carregaLista() {
    DBGrid1->setRowCount(0);
    Consulta c(Dados->Conexao, QStringLiteral("SELECT CODIGO, LOGIN FROM USUARIOS ORDER BY LOGIN"));
    c.executar();
    while (c.proximo()) {
        const int r = DBGrid1->rowCount();
        DBGrid1->insertRow(r);
        DBGrid1->setItem(r, 0, new QTableWidgetItem(c.texto(QStringLiteral("CODIGO"))));
        DBGrid1->setItem(r, 1, new QTableWidgetItem(c.texto(QStringLiteral("LOGIN"))));
    }
    if (DBGrid1->rowCount() > 0)
        DBGrid1->selectRow(0);
}

bool TFrmUsuarios::selecionar(int codigo) {
    for (int r = 0; r < DBGrid1->rowCount(); ++r)
        if (DBGrid1->item(r, 0)->text().toInt() == codigo) {
            DBGrid1->selectRow(r);
            DBGrid1->setCurrentCell(r, 0);
            return true;
        }
    return false;
}

int TFrmUsuarios::codigoSelecionado() const {
    const int r = DBGrid1->currentRow();
    return r >= 0 && DBGrid1->item(r, 0) ? DBGrid1->item(r, 0)->text().toInt() : 0;
}

void TFrmUsuarios::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Dados->vForm = this;
    ortaga::forms::GetComponentes();
    if (e->spontaneous())
        return;
    DBLookupComboBox1->clear();
    try {
        Consulta v(Dados->Conexao,
                   QStringLiteral("SELECT CODIGO, NOME FROM VENDEDORES WHERE EMPRESA = :ID ORDER BY CODIGO"));
        v.bind(QStringLiteral(":ID"), Dados->idEmpresa).executar();
        while (v.proximo())
            DBLookupComboBox1->addItem(v.texto(QStringLiteral("NOME")), v.valor(QStringLiteral("CODIGO")));
    } catch (const ortaga::ErroBanco&) {
        // no sellers' table yet
    }
    carregaLista();
    if (Dados->aUsuario == QLatin1String("Principal"))
        PageControl1->setCurrentIndex(0);
    else if (Dados->aUsuario == QLatin1String("Novo"))
        btnNovoClick();
}

void TFrmUsuarios::btnNovoClick() {
    if (Dados->aUsuario != QLatin1String("Novo") && !btnNovo->isVisibleTo(this))
        return;
    operacao = QStringLiteral("Novo");
    Consulta c(Dados->Conexao, QStringLiteral("SELECT COUNT(*) FROM USUARIOS"));
    c.executar();
    m_primeiro = c.proximo() && c.valor(0).toInt() == 0;
    PageControl1->setCurrentIndex(1);
    lblCriar->show();
    m_codigo = static_cast<int>(Dados->Numerador(QStringLiteral("USUARIOS"), QStringLiteral("CODIGO")));
    DBEdit1->clear();
    edtSenha->clear();
    edtConfirma->clear();
    DBEdit2->clear();
    edtSenha->setPlaceholderText(QString());
    DBLookupComboBox1->setCurrentIndex(DBLookupComboBox1->count() > 0 ? 0 : -1);
    DBCheckBox1->setChecked(true);
    DBCheckBox2->setChecked(m_primeiro);
    m_supervisorAntes = false;
    // The first user is an active supervisor; afterwards only a supervisor grants the flag.
    DBCheckBox1->setEnabled(!m_primeiro);
    DBCheckBox2->setEnabled(!m_primeiro && Dados->eSupervisor);
    DBEdit1->setFocus();
}

void TFrmUsuarios::btnAlterarClick() {
    if (!btnAlterar->isVisibleTo(this))
        return;
    const int codigo = codigoSelecionado();
    if (codigo <= 0)
        return;
    Consulta c(Dados->Conexao, QStringLiteral("SELECT * FROM USUARIOS WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), codigo).executar();
    if (!c.proximo())
        return;
    operacao = QStringLiteral("Alterar");
    m_codigo = codigo;
    m_primeiro = false;
    PageControl1->setCurrentIndex(1);
    lblCriar->hide();
    DBEdit1->setText(c.texto(QStringLiteral("LOGIN")));
    // The stored password is never shown back: empty boxes keep it.
    edtSenha->clear();
    edtConfirma->clear();
    edtSenha->setPlaceholderText(QStringLiteral("(sem alteração)"));
    DBEdit2->setText(c.texto(QStringLiteral("SENHA_APP")));
    DBLookupComboBox1->setCurrentIndex(DBLookupComboBox1->findData(c.valor(QStringLiteral("FK_VENDEDOR"))));
    DBCheckBox1->setChecked(c.texto(QStringLiteral("ATIVO")) == QLatin1String("S"));
    m_supervisorAntes = c.texto(QStringLiteral("SUPERVISOR")) == QLatin1String("S");
    DBCheckBox2->setChecked(m_supervisorAntes);
    DBCheckBox1->setEnabled(true);
    DBCheckBox2->setEnabled(Dados->eSupervisor);
    DBEdit1->setFocus();
}

void TFrmUsuarios::btnGravarClick() {
    if (PageControl1->currentIndex() != 1)
        return;
    const bool supervisor = m_primeiro || (Dados->eSupervisor ? DBCheckBox2->isChecked() : m_supervisorAntes);
    const bool ativo = m_primeiro || DBCheckBox1->isChecked();
    if (supervisor && m_codigo == Dados->idUsuario && !ativo) {
        Mensagens::informacao(QStringLiteral("Não é possível desativar o usuário logado!"));
        return;
    }
    const bool novo = operacao == QLatin1String("Novo");
    const bool trocaSenha = novo || !edtSenha->text().isEmpty() || !edtConfirma->text().isEmpty();
    if (DBEdit1->text().trimmed().isEmpty()) {
        Mensagens::informacao(QStringLiteral("Digite o usuário!"));
        DBEdit1->setFocus();
        return;
    }
    {
        // Logins are looked up by name at the login: two users may not share one.
        Consulta repetido(Dados->Conexao,
                          QStringLiteral("SELECT COUNT(*) FROM USUARIOS WHERE LOGIN = :L AND CODIGO <> :C"));
        repetido.bind(QStringLiteral(":L"), DBEdit1->text().trimmed())
            .bind(QStringLiteral(":C"), m_codigo)
            .executar();
        if (repetido.proximo() && repetido.valor(0).toInt() > 0) {
            Mensagens::informacao(QStringLiteral("Já existe um usuário com este login!"));
            DBEdit1->setFocus();
            return;
        }
    }
    if (trocaSenha) {
        if (edtSenha->text().trimmed().isEmpty()) {
            Mensagens::informacao(QStringLiteral("Digite a senha!"));
            edtSenha->setFocus();
            return;
        }
        if (edtConfirma->text().trimmed().isEmpty()) {
            Mensagens::informacao(QStringLiteral("Digite confirmar senha!"));
            edtConfirma->setFocus();
            return;
        }
        if (edtConfirma->text() != edtSenha->text()) {
            Mensagens::informacao(QStringLiteral("Senhas são diferentes!\r\nSenhas devem ser iguais!"));
            edtSenha->setFocus();
            return;
        }
    }
    const QString sup = supervisor ? QStringLiteral("S") : QStringLiteral("N");
    const QString atv = ativo ? QStringLiteral("S") : QStringLiteral("N");
    const QVariant vendedor =
        DBLookupComboBox1->currentIndex() >= 0 ? DBLookupComboBox1->currentData() : QVariant();
    ortaga::Parametros p{{QStringLiteral(":C"), m_codigo},
                         {QStringLiteral(":L"), DBEdit1->text().trimmed()},
                         {QStringLiteral(":A"), atv},
                         {QStringLiteral(":S"), sup},
                         {QStringLiteral(":APP"), DBEdit2->text()},
                         {QStringLiteral(":V"), vendedor}};
    {
        ortaga::Transacao t(Dados->Conexao);
        if (novo)
            Dados->Conexao.executar(
                QStringLiteral("INSERT INTO USUARIOS (CODIGO, LOGIN, ATIVO, SUPERVISOR, SENHA_APP, "
                               "FK_VENDEDOR, ECAIXA) VALUES (:C, :L, :A, :S, :APP, :V, 'C')"),
                p);
        else
            Dados->Conexao.executar(
                QStringLiteral("UPDATE USUARIOS SET LOGIN = :L, ATIVO = :A, SUPERVISOR = :S, "
                               "SENHA_APP = :APP, FK_VENDEDOR = :V, ECAIXA = 'C' WHERE CODIGO = :C"),
                p);
        if (trocaSenha)
            Dados->Conexao.executar(
                QStringLiteral("UPDATE USUARIOS SET SENHA_HASH = :H, SENHA = NULL, SENHA_TEMP = NULL, "
                               "SENHA_TEMP_VALIDADE = NULL WHERE CODIGO = :C"),
                {{QStringLiteral(":H"), ortaga::forms::gerarHashSenha(edtSenha->text())},
                 {QStringLiteral(":C"), m_codigo}});
        t.commit();
    }
    edtSenha->clear();
    edtConfirma->clear();
    if (Dados->aUsuario == QLatin1String("Principal") || Dados->aUsuario == QLatin1String("Novo"))
        PageControl1->setCurrentIndex(0);
    carregaLista();
    if (novo) {
        ortaga::forms::AjustaPermissoes();
        accept();
    }
}

void TFrmUsuarios::btnCancelarClick() {
    edtSenha->clear();
    edtConfirma->clear();
    if (Dados->aUsuario != QLatin1String("Novo")) {
        PageControl1->setCurrentIndex(0);
        return;
    }
    Dados->AtualizaTerminal();
    ortaga::forms::encerrarPrograma();
    QDialog::reject();
}

void TFrmUsuarios::btnExcluirClick() {
    const int codigo = codigoSelecionado();
    if (codigo <= 0)
        return;
    if (codigo == Dados->idUsuario) {
        Mensagens::informacao(QStringLiteral("Não é possível excluir do usuário logado!"));
        return;
    }
    if (DBGrid1->rowCount() <= 1) {
        Mensagens::informacao(QStringLiteral("Não é possível excluir o usuário!"));
        return;
    }
    if (!Dados->eSupervisor) {
        Mensagens::informacao(QStringLiteral("Somente um supervisor pode excluir usuários!"));
        return;
    }
    if (Mensagens::confirmacao(QStringLiteral("Deseja excluir o registro selecionado?"))) {
        try {
            // A user with sales or NF-e stays; the rights of a deleted user go with it, so that a later user
            // given the same code does not inherit them.
            QString sql = QStringLiteral("DELETE FROM USUARIOS U WHERE U.CODIGO = :C");
            for (const char* t : {"VENDAS_MASTER", "NFE_MASTER"})
                if (ortaga::tabelaExiste(Dados->Conexao, QLatin1String(t)))
                    sql +=
                        QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1 X WHERE X.FK_USUARIO = U.CODIGO)")
                            .arg(QLatin1String(t));
            ortaga::Transacao tr(Dados->Conexao);
            if (Dados->Conexao.executar(sql, {{QStringLiteral(":C"), codigo}}) > 0)
                Dados->Conexao.executar(QStringLiteral("DELETE FROM PEMISSOES WHERE FKUSUARIO = :C"),
                                        {{QStringLiteral(":C"), codigo}});
            tr.commit();
        } catch (const ortaga::Erro& e) {
            GravaLog(QStringLiteral("Exclusão de usuário recusada: ") + e.mensagem());
            Mensagens::informacao(QStringLiteral("Não foi possível excluir o usuário selecionado!"));
        }
    }
    carregaLista();
}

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

void TFrmUsuarios::reject() {
    if (PageControl1->currentIndex() == 1)
        btnCancelarClick();
    else
        QDialog::reject();
}
