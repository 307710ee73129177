#include "uPermissoes.h"

#include "Dados.h"
#include "Permissoes.h"
#include "Mensagens.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Consulta;
using ortaga::Mensagens;

namespace {
const char* const Colunas[] = {"NOME", "VISUALIZAR", "INCLUIR", "EDITAR", "EXCLUIR"};
}

TfrmPermissoes::TfrmPermissoes(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPermissoes"));
    setWindowTitle(QStringLiteral("Permissões"));
    resize(753, 528);
    DBGridEh1 = new QTableWidget(0, 1, this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setHorizontalHeaderLabels({QStringLiteral("Usuários")});
    DBGridEh1->setFixedWidth(185);
    DBGridEh2 = new QTableWidget(0, 5, this);
    DBGridEh2->setObjectName(QStringLiteral("DBGridEh2"));
    const char* titulos[] = {"Tela", "Ver", "Incluir", "Editar", "Excluir"};
    for (int i = 0; i < 5; ++i) {
        auto* h = new QTableWidgetItem(QString::fromUtf8(titulos[i]));
        h->setData(Qt::UserRole, QLatin1String(Colunas[i]));
        DBGridEh2->setHorizontalHeaderItem(i, h);
    }
    for (QTableWidget* g : {DBGridEh1, DBGridEh2}) {
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->verticalHeader()->hide();
    }
    DBGridEh2->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    TabControl1 = new QTabBar(this);
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    auto chk = [this](const char* nome) {
        auto* c = new QCheckBox(this);
        c->setObjectName(QLatin1String(nome));
        return c;
    };
    chkVer = chk("chkVer");
    chkIncluir = chk("chkIncluir");
    chkEditar = chk("chkEditar");
    chkExcluir = chk("chkExcluir");
    auto* chks = new QHBoxLayout;
    chks->addStretch();
    for (QCheckBox* c : {chkVer, chkIncluir, chkEditar, chkExcluir})
        chks->addWidget(c);
    auto* direita = new QVBoxLayout;
    direita->addWidget(TabControl1);
    direita->addLayout(chks);
    direita->addWidget(DBGridEh2);
    auto* l = new QHBoxLayout(this);
    l->addWidget(DBGridEh1);
    l->addLayout(direita);

    connect(DBGridEh1, &QTableWidget::currentCellChanged, this,
            [this](int linha) { selecionarUsuario(linha); });
    connect(TabControl1, &QTabBar::currentChanged, this, &TfrmPermissoes::TabControl1Change);
    connect(DBGridEh2, &QTableWidget::cellClicked, this, &TfrmPermissoes::DBGridEh2CellClick);
    int col = 1;
    for (QCheckBox* c : {chkVer, chkIncluir, chkEditar, chkExcluir}) {
        connect(c, &QCheckBox::clicked, this, [this, col](bool v) { marcarColuna(col, v); });
        ++col;
    }
}

void TfrmPermissoes::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Dados->vForm = this;
    ortaga::forms::GetComponentes();
    if (e->spontaneous())
        return;
    {
        const QSignalBlocker b(DBGridEh1);
        DBGridEh1->setRowCount(0);
        Consulta u(Dados->Conexao, QStringLiteral("SELECT CODIGO, LOGIN FROM USUARIOS ORDER BY LOGIN"));
        u.executar();
        while (u.proximo()) {
            const int r = DBGridEh1->rowCount();
            DBGridEh1->insertRow(r);
            auto* item = new QTableWidgetItem(u.texto(QStringLiteral("LOGIN")));
            item->setData(Qt::UserRole, u.valor(QStringLiteral("CODIGO")));
            DBGridEh1->setItem(r, 0, item);
        }
    }
    {
        const QSignalBlocker b(TabControl1);
        while (TabControl1->count() > 0)
            TabControl1->removeTab(0);
        TabControl1->addTab(QStringLiteral("Todos"));
        Consulta t(Dados->Conexao,
                   QStringLiteral("SELECT TELA, PAI FROM TELAS WHERE NIVEL = 0 ORDER BY PAI"));
        t.executar();
        while (t.proximo()) {
            const int i = TabControl1->addTab(t.texto(QStringLiteral("TELA")).mid(2));
            TabControl1->setTabData(i, t.valor(QStringLiteral("PAI")));
        }
        TabControl1->setCurrentIndex(0);
    }
    m_pai = -1;
    if (DBGridEh1->rowCount() > 0) {
        DBGridEh1->setCurrentCell(0, 0);
        selecionarUsuario(0);
    }
}

void TfrmPermissoes::selecionarUsuario(int linha) {
    QTableWidgetItem* item = DBGridEh1->item(linha, 0);
    m_usuario = item ? item->data(Qt::UserRole).toInt() : 0;
    carregaDireitos();
}

void TfrmPermissoes::TabControl1Change(int indice) {
    m_pai = indice <= 0 ? -1 : TabControl1->tabData(indice).toInt();
    carregaDireitos();
}

void TfrmPermissoes::carregaDireitos() {
    DBGridEh2->setRowCount(0);
    QString sql =
        QStringLiteral("SELECT PE.FKTELA, PE.VISUALIZAR, PE.INCLUIR, PE.EDITAR, PE.EXCLUIR, TE.NOME, TE.PAI "
                       "FROM PEMISSOES PE LEFT JOIN TELAS TE ON TE.CODIGO = PE.FKTELA "
                       "WHERE PE.FKUSUARIO = :FK");
    if (m_pai >= 0)
        sql += QStringLiteral(" AND TE.PAI = :PAI");
    sql += QStringLiteral(" ORDER BY TE.NOME");
    Consulta c(Dados->Conexao, sql);
    c.bind(QStringLiteral(":FK"), m_usuario);
    if (m_pai >= 0)
        c.bind(QStringLiteral(":PAI"), m_pai);
    c.executar();
    while (c.proximo()) {
        const int r = DBGridEh2->rowCount();
        DBGridEh2->insertRow(r);
        auto* nome = new QTableWidgetItem(c.texto(QStringLiteral("NOME")));
        nome->setData(Qt::UserRole, c.valor(QStringLiteral("FKTELA")));
        DBGridEh2->setItem(r, 0, nome);
        for (int i = 1; i < 5; ++i) {
            const QString v = c.texto(QLatin1String(Colunas[i]));
            auto* cel = new QTableWidgetItem;
            cel->setData(Qt::UserRole, v);
            cel->setCheckState(v == QLatin1String("S") ? Qt::Checked : Qt::Unchecked);
            cel->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            DBGridEh2->setItem(r, i, cel);
        }
    }
}

bool TfrmPermissoes::podeAlterar(const char* mensagemProprio) {
    if (!Dados->eSupervisor) {
        Mensagens::informacao(QStringLiteral("Somente um supervisor pode alterar permissões!"));
        return false;
    }
    if (m_usuario == Dados->idUsuario) {
        Mensagens::informacao(QString::fromUtf8(mensagemProprio));
        return false;
    }
    return true;
}

void TfrmPermissoes::DBGridEh2CellClick(int linha, int coluna) {
    if (coluna < 1 || coluna > 4 || linha < 0 || linha >= DBGridEh2->rowCount())
        return;
    if (!podeAlterar("Não é possível alterar as permissões do usuário conectado"))
        return;
    QTableWidgetItem* cel = DBGridEh2->item(linha, coluna);
    const QString novo =
        cel->data(Qt::UserRole).toString() == QLatin1String("S") ? QStringLiteral("N") : QStringLiteral("S");
    Dados->Conexao.executar(
        QStringLiteral("UPDATE PEMISSOES SET %1 = :V WHERE FKUSUARIO = :U AND FKTELA = :T")
            .arg(QLatin1String(Colunas[coluna])),
        {{QStringLiteral(":V"), novo},
         {QStringLiteral(":U"), m_usuario},
         {QStringLiteral(":T"), DBGridEh2->item(linha, 0)->data(Qt::UserRole)}});
    Dados->Conexao.commit();
    cel->setData(Qt::UserRole, novo);
    cel->setCheckState(novo == QLatin1String("S") ? Qt::Checked : Qt::Unchecked);
}

void TfrmPermissoes::marcarColuna(int coluna, bool marcado) {
    if (coluna < 1 || coluna > 4)
        return;
    if (!podeAlterar("Não é possível alterar as permissões do usuário logado"))
        return;
    const QString v = marcado ? QStringLiteral("S") : QStringLiteral("N");
    ortaga::Transacao t(Dados->Conexao);
    for (int r = 0; r < DBGridEh2->rowCount(); ++r)
        Dados->Conexao.executar(
            QStringLiteral("UPDATE PEMISSOES SET %1 = :V WHERE FKUSUARIO = :U AND FKTELA = :T")
                .arg(QLatin1String(Colunas[coluna])),
            {{QStringLiteral(":V"), v},
             {QStringLiteral(":U"), m_usuario},
             {QStringLiteral(":T"), DBGridEh2->item(r, 0)->data(Qt::UserRole)}});
    t.commit();
    carregaDireitos();
}
