/*
 * Two dialogs exchange data with the MySQL database of the web sales app: one uploads the ticked
 * tables, the other lists the open orders and downloads them. Each run connects m_web, asks
 * ServicoAdmin for a SincronizacaoWeb on that connection, does the transfer and disconnects, on
 * success and on failure alike. The settings come from parametros when it is set, otherwise from
 * configWeb(). The work runs inside the click handler, so a Desliga guard keeps the clicked button
 * disabled meanwhile, and a caught exception goes through erroWeb, which logs the detail and
 * builds the message shown.
 */
#include "uSincronizar.h"

#include "Erro.h"
#include "GravaLog.h"
#include "LargurasColunas.h"
#include "Mensagens.h"
#include "ServicoAdmin.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Mensagens;

namespace {

const QString kErroConexao = QStringLiteral("Erro de conexão com o banco de dados do servidor ");
const QString kNaoConfigurado =
    QStringLiteral("O servidor do aplicativo de vendas não está configurado: informe o servidor, o banco de "
                   "dados, o usuário e a senha em Sistema → Configurações, na aba \"Aplicativo de Vendas\".");

// The failure as the user reads it, naming the server; the library's own text goes to the log.
QString erroWeb(const ortaga::mysql::ClienteMySql& web, const std::exception& e) {
    // A MySQL error that carries its own detail replaces the general one, with the code in
    // brackets: detail "Access denied" and code 1045 give "Access denied (1045)".
    QString detalhe = ortaga::detalheTecnico(e);
    if (const auto* m = dynamic_cast<const ortaga::mysql::Erro*>(&e); m && !m->detalhe().isEmpty())
        detalhe = QStringLiteral("%1 (%2)").arg(m->detalhe()).arg(m->codigo());
    // Logged before the check below, so the technical detail is kept even when the user only sees
    // the configuration hint.
    GravaLog(QStringLiteral("Aplicativo de vendas %1: %2 - %3")
                 .arg(web.servidor(), ortaga::mensagemDe(e), detalhe));
    if (web.servidor().isEmpty())
        return kNaoConfigurado;
    return kErroConexao + (web.servidor().isEmpty() ? QString() : web.servidor() + QStringLiteral(":\r\n")) +
           ortaga::mensagemDe(e);
}

// "Sincronização Conluida!" and what the user should know of the run (fields cut to the register's size).
QString concluida(const QStringList& avisos) {
    QString texto = QStringLiteral("Sincronização Conluida!");
    if (avisos.isEmpty())
        return texto;
    for (const QString& a : avisos)
        GravaLog(QStringLiteral("Aplicativo de vendas: ") + a);
    // Every notice is in the log by now; the message lists 15 at most. With 18 notices it shows
    // the first 15 and then "... e mais 3".
    constexpr int kMostrados = 15;
    texto += QStringLiteral("\r\n\r\nCampos maiores que o cadastro foram cortados:\r\n") +
             avisos.mid(0, kMostrados).join(QStringLiteral("\r\n"));
    if (avisos.size() > kMostrados)
        texto += QStringLiteral("\r\n... e mais %1 (lista completa no arquivo de log).")
                     .arg(avisos.size() - kMostrados);
    return texto;
}

QPushButton* botao(const char* texto, const char* nome, QWidget* pai) {
    auto* b = new QPushButton(QString::fromUtf8(texto), pai);
    b->setObjectName(QLatin1String(nome));
    // A push button in a QDialog is auto-default otherwise, and Enter could start a transfer.
    b->setAutoDefault(false);
    return b;
}

// Disables a button for the life of the object, so it is enabled again on early returns and
// exceptions too. The button must outlive the guard.
struct Desliga {
    QPushButton* b;
    explicit Desliga(QPushButton* botao) : b(botao) { b->setEnabled(false); }
    ~Desliga() { b->setEnabled(true); }
};

} // namespace

TFrmSincronizar::TFrmSincronizar(ortaga::Contexto& contexto, QWidget* parent)
    : QDialog(parent), m_contexto(contexto) {
    setObjectName(QStringLiteral("FrmSincronizar"));
    setWindowTitle(QStringLiteral("Sincronizar"));
    const auto caixa = [this](const char* texto, const char* nome) {
        auto* c = new QCheckBox(QString::fromUtf8(texto), this);
        c->setObjectName(QLatin1String(nome));
        return c;
    };
    chkClientes = caixa("Clientes", "chkClientes");
    ChkCidade = caixa("Cidades", "ChkCidade");
    chkProduto = caixa("Produtos", "chkProduto");
    chkVendedores = caixa("Vendedores", "chkVendedores");
    btnSalvar = botao("Executar", "btnSalvar", this);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    auto* v = new QVBoxLayout(this);
    for (QCheckBox* c : {chkClientes, ChkCidade, chkProduto, chkVendedores})
        v->addWidget(c);
    v->addWidget(ProgressBar1);
    v->addWidget(btnSalvar);
    connect(btnSalvar, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
}

void TFrmSincronizar::btnSalvarClick() {
    if (!btnSalvar->isEnabled())
        return;
    Desliga d(btnSalvar);
    // Puts the running step in bold. No box equals nullptr, so negrito(nullptr) clears all four.
    const auto negrito = [this](QCheckBox* escolhida) {
        for (QCheckBox* c : {chkClientes, ChkCidade, chkProduto, chkVendedores}) {
            QFont f = c->font();
            f.setBold(c == escolhida);
            c->setFont(f);
        }
    };
    try {
        m_web.conectar(parametros ? *parametros
                                  : m_contexto.servico<ortaga::admin::ServicoAdmin>().configWeb());
        ortaga::admin::SincronizacaoWeb s =
            m_contexto.servico<ortaga::admin::ServicoAdmin>().sincronizacao(m_web);
        // The step names must match these four strings exactly; another name leaves no box in bold
        // but still moves the bar.
        s.aoAvancar = [&](const QString& passo, int progresso) {
            negrito(passo == QLatin1String("Clientes")     ? chkClientes
                    : passo == QLatin1String("Cidades")    ? ChkCidade
                    : passo == QLatin1String("Produtos")   ? chkProduto
                    : passo == QLatin1String("Vendedores") ? chkVendedores
                                                           : nullptr);
            ProgressBar1->setValue(progresso);
            // The handler holds the event loop while Upload runs, so the bar and the bold caption
            // are repainted through this call. It also delivers clicks, which is why btnSalvar has
            // to stay disabled meanwhile.
            QCoreApplication::processEvents();
        };
        // The flags go by position: customers, cities, products, sellers.
        s.Upload({chkClientes->isChecked(), ChkCidade->isChecked(), chkProduto->isChecked(),
                  chkVendedores->isChecked()});
        // Disconnected before the message box, so the connection is not held open while the user
        // reads it.
        m_web.desconectar();
        negrito(nullptr);
        Mensagens::informacao(QStringLiteral("Sincronização Conluida!"));
    } catch (const std::exception& e) {
        m_web.desconectar();
        negrito(nullptr);
        Mensagens::erro(erroWeb(m_web, e));
    }
}

TFrmPedidoWeb::TFrmPedidoWeb(ortaga::Contexto& contexto, QWidget* parent)
    : QDialog(parent), m_contexto(contexto) {
    setObjectName(QStringLiteral("FrmPedidoWeb"));
    setWindowTitle(QStringLiteral("Pedidos Web"));
    resize(640, 420);
    grdPedidos = new QTableWidget(0, 3, this);
    grdPedidos->setObjectName(QStringLiteral("grdPedidos"));
    grdPedidos->setHorizontalHeaderLabels(
        {QStringLiteral("Data do Pedido"), QStringLiteral("Cliente"), QStringLiteral("Total")});
    grdPedidos->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grdPedidos->verticalHeader()->hide();
    grdPedidos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPedidos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ortaga::forms::manterColunasLegiveis(grdPedidos);
    btnAtualizar = botao("Atualizar", "btnAtualizar", this);
    btnSalvar = botao("Baixar", "btnSalvar", this);
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(btnAtualizar);
    h->addWidget(btnSalvar);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grdPedidos, 1);
    v->addLayout(h);
    connect(btnAtualizar, &QPushButton::clicked, this, [this] { btnAtualizarClick(); });
    connect(btnSalvar, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
}

void TFrmPedidoWeb::conectar() {
    m_web.conectar(parametros ? *parametros : m_contexto.servico<ortaga::admin::ServicoAdmin>().configWeb());
}

void TFrmPedidoWeb::mostrar() {
    // Setting the row count to the size of the list also removes rows left over from a longer one;
    // setItem replaces and deletes the old cell items.
    grdPedidos->setRowCount(static_cast<int>(m_pedidos.size()));
    for (int r = 0; r < m_pedidos.size(); ++r) {
        grdPedidos->setItem(r, 0,
                            new QTableWidgetItem(m_pedidos[r].data.toString(QStringLiteral("dd/MM/yyyy"))));
        grdPedidos->setItem(r, 1, new QTableWidgetItem(m_pedidos[r].cliente));
        auto* t = new QTableWidgetItem(m_pedidos[r].total.toBrazilian(2));
        t->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdPedidos->setItem(r, 2, t);
    }
}

void TFrmPedidoWeb::btnAtualizarClick() {
    if (!btnAtualizar->isEnabled())
        return;
    Desliga d(btnAtualizar);
    try {
        conectar();
        // Assigned only when pedidos() returns, so after a failure m_pedidos still holds the
        // previous list and mostrar() draws that one again.
        m_pedidos = m_contexto.servico<ortaga::admin::ServicoAdmin>().sincronizacao(m_web).pedidos();
        m_web.desconectar();
    } catch (const std::exception& e) {
        m_web.desconectar();
        Mensagens::erro(erroWeb(m_web, e));
    }
    mostrar();
}

void TFrmPedidoWeb::btnSalvarClick() {
    if (!btnSalvar->isEnabled())
        return;
    {
        // The inner block ends this guard before the refresh at the bottom, so "Baixar" is enabled
        // again by then and btnAtualizarClick guards its own button.
        Desliga d(btnSalvar);
        try {
            conectar();
            ortaga::admin::SincronizacaoWeb s =
                m_contexto.servico<ortaga::admin::ServicoAdmin>().sincronizacao(m_web);
            s.Download();
            m_web.desconectar();
            Mensagens::informacao(concluida(s.avisos()));
        } catch (const std::exception& e) {
            m_web.desconectar();
            Mensagens::erro(erroWeb(m_web, e));
            return; // the list is not refreshed after a failure
        }
    }
    // The refresh opens a connection of its own, as the one used for the download is already
    // closed.
    btnAtualizarClick();
}
