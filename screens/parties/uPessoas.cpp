#include "uPessoas.h"

#include "ListasPessoas.h"
#include "Mensagens.h"
#include "uCadPessoa.h"

#include <QDate>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Mensagens;
using namespace ortaga::pessoas;

namespace {

struct Papel {
    const char* titulo;
    const char* coluna; // empty: every role
};
constexpr Papel Papeis[] = {{"Clientes", "CLI"},
                            {"Funcionários", "FUN"},
                            {"Fornecedores", "FORN"},
                            {"Credenciadoras", "ADM"},
                            {"Parceiros", "PARC"},
                            {"Marketplaces/Deliveries", "MARKETPLACE"},
                            {"Todos", ""}};
constexpr std::pair<const char*, const char*> Situacoes[] = {
    {"Ativos", "S"}, {"Inativos", "N"}, {"Todos", ""}};

// The report's columns of a person.
const char* const ColunasRelatorio[] = {
    "EMPRESA", "CODIGO",      "TIPO",        "CNPJ",      "IE",      "FANTASIA", "RAZAO",  "ENDERECO",
    "NUMERO",  "COMPLEMENTO", "CODMUN",      "MUNICIPIO", "BAIRRO",  "UF",       "CEP",    "FONE1",
    "FONE2",   "CELULAR1",    "CELULAR2",    "EMAIL1",    "EMAIL2",  "FOTO",     "SEXO",   "DT_NASC",
    "ECIVIL",  "LIMITE",      "DIA_PGTO",    "OBS",       "NUM_USU", "FATURA",   "CHEQUE", "CCF",
    "SPC",     "ISENTO",      "FORN",        "FUN",       "CLI",     "FAB",      "TRAN",   "ADM",
    "ATIVO",   "DT_ADMISSAO", "DT_DEMISSAO", "SALARIO"};

QTabBar* abas(QWidget* pai, const char* nome) {
    auto* t = new QTabBar(pai);
    t->setObjectName(QLatin1String(nome));
    t->setExpanding(false);
    return t;
}

} // namespace

TfrmPessoas::TfrmPessoas(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmListaEdicao(contexto,
                      std::make_unique<CadastroPessoas>(contexto.conexao(), contexto.sessao(),
                                                        contexto.servico<ServicoPessoas>().referencias()),
                      parent) {
    m_pessoas = static_cast<CadastroPessoas*>(m_cadastro.get());
    setObjectName(QStringLiteral("frmPessoas"));
    setWindowTitle(QStringLiteral("Pessoas"));
    resize(900, 520);
    using B = ColunaLista::Busca;
    lista->definirColunas({{QStringLiteral("CODIGO"), QStringLiteral("Código"), B::Numero},
                           {QStringLiteral("RAZAO"), QStringLiteral("Nome/Razão"), B::Pesquisa},
                           {QStringLiteral("FANTASIA"), QStringLiteral("Apelido/Fantasia"), B::Pesquisa},
                           {QStringLiteral("CNPJ"), QStringLiteral("CPF/CNPJ"), B::Inicio},
                           {QStringLiteral("IE"), QStringLiteral("RG/IE"), B::Inicio},
                           {QStringLiteral("ENDERECO"), QStringLiteral("Endereço"), B::Pesquisa},
                           {QStringLiteral("MUNICIPIO"), QStringLiteral("Cidade"), B::Pesquisa},
                           {QStringLiteral("UF"), QStringLiteral("UF"), B::Inicio},
                           {QStringLiteral("TIPO_RECEBIMENTO"), QStringLiteral("Recebimento"), B::Inicio}});
    lista->definirCores(corBGR(0xF1ECE7), corBGR(0xFAF8F5), QColor(192, 192, 192), Qt::black, true);
    tabPapel = abas(lista, "tabPapel");
    for (const Papel& p : Papeis)
        tabPapel->addTab(QString::fromUtf8(p.titulo));
    tabSituacao = abas(lista, "tabSituacao");
    for (const auto& [titulo, valor] : Situacoes)
        tabSituacao->addTab(QString::fromUtf8(titulo));
    auto* v = static_cast<QVBoxLayout*>(lista->layout());
    v->insertWidget(1, tabPapel);
    v->insertWidget(3, tabSituacao);
    lista->condicoesExtras = [this] {
        QList<ortaga::CondicaoLista> c;
        const Papel& p = Papeis[std::max(0, tabPapel->currentIndex())];
        if (*p.coluna)
            c << ortaga::CondicaoLista{QLatin1String(p.coluna), ortaga::CondicaoLista::Tipo::Igual,
                                       QStringLiteral("S")};
        const char* ativo = Situacoes[std::max(0, tabSituacao->currentIndex())].second;
        if (*ativo)
            c << ortaga::CondicaoLista{QStringLiteral("ATIVO"), ortaga::CondicaoLista::Tipo::Igual,
                                       QLatin1String(ativo)};
        return c;
    };
    connect(tabPapel, &QTabBar::currentChanged, this, [this] { lista->localiza(); });
    connect(tabSituacao, &QTabBar::currentChanged, this, [this] { lista->localiza(); });

    btnAtualizar = ortaga::forms::adicionarAtualizar(*this);

    // Deleting people needs the delete right.
    exclusaoExigeDireito = true;
    colunaInicial = 1;
    Habilitacoes(QStringLiteral("MnPessoas"));
    m_pessoas->direitos = direitos;
    Botoes();
}

void TfrmPessoas::PosOnShow() {
    TfrmListaEdicao::PosOnShow();
    const int largura = screen() ? screen()->availableGeometry().width() : 1024;
    const double partes[] = {0.05, 0.25, 0.21, 0.10, 0.10, 0.25, 0.19, 0.02};
    for (int i = 0; i < 8; ++i)
        lista->DBGrid1->setColumnWidth(i, qRound(largura * partes[i]));
    try {
        Pessoas& pessoas = m_pessoas->pessoas();
        if (pessoas.garantirConsumidorFinal(pessoas.empresa(sessao().empresa), QDate::currentDate()))
            lista->localiza();
    } catch (const ortaga::Erro& e) {
        Mensagens::erro(e.mensagem());
    }
}

void TfrmPessoas::bbNovoClick() {
    if (!bbNovo->isVisibleTo(this))
        return;
    bbNovo->setEnabled(false);
    // An individual under the Simples; technician, attendant, foreigner and marketplace start unticked.
    const TRetornoCadastro r = TfrmCadPessoa::incluirAjustada(
        contexto(),
        [](Pessoa& p) {
            p.tipo = Fisica;
            p.regimeTributario = QStringLiteral("SIMPLES");
            p.tecnico = p.atendente = p.estrangeiro = p.marketplace = false;
        },
        this);
    bbNovo->setEnabled(true);
    lista->localiza(r.Alterado ? r.Identificador : QVariant());
    lista->edtLoc->setFocus();
}

void TfrmPessoas::bbAlterarClick() {
    if (!bbAlterar->isVisibleTo(this) || lista->quantidade() == 0)
        return;
    bbAlterar->setEnabled(false);
    const QVariant chave = lista->chaveAtual();
    TfrmCadPessoa::alterar(contexto(), chave, this);
    bbAlterar->setEnabled(true);
    lista->localiza(chave);
    lista->edtLoc->setFocus();
}

void TfrmPessoas::BtnExcluirClick() {
    if (!BtnExcluir->isVisibleTo(this) || lista->quantidade() == 0)
        return;
    const int codigo = lista->chaveAtual().toInt();
    Pessoas& pessoas = m_pessoas->pessoas();
    if (const Verificacao v = pessoas.podeExcluir(codigo); !v.ok()) {
        mostrarMensagem(Mensagens::Tipo::Informacao, v.mensagem);
        return;
    }
    if (Mensagens::confirmacao(confirmacaoExclusao)) {
        const Verificacao v = pessoas.excluir(codigo, direitos);
        if (!v.ok())
            mostrarMensagem(v.tipo == Verificacao::Tipo::Erro ? Mensagens::Tipo::Erro
                                                              : Mensagens::Tipo::Informacao,
                            v.mensagem);
    }
    lista->localiza();
}

QString TfrmPessoas::parametroRelatorio() const {
    QString p = QStringLiteral("TIPO:") + tabPapel->tabText(tabPapel->currentIndex()) +
                QStringLiteral(" | SITUAÇÃO:") + tabSituacao->tabText(tabSituacao->currentIndex());
    if (!lista->edtLoc->text().isEmpty())
        p += QStringLiteral(" | FILTRO:") + lista->edtLoc->text();
    return p + QStringLiteral(" | ORDENADO: ") + lista->colunas().value(lista->idx).titulo;
}

void TfrmPessoas::btnImpClick() {
    btnImp->setEnabled(false);
    try {
        QStringList colunas;
        for (const char* c : ColunasRelatorio)
            colunas << QLatin1String(c);
        ortaga::forms::imprimirLista(QStringLiteral("RelPessoas"), QStringLiteral("frxDBClientes"), colunas,
                                     {QStringLiteral("LIMITE"), QStringLiteral("SALARIO")},
                                     lista->registros(), parametroRelatorio(), contexto(), this);
    } catch (const std::exception& e) {
        mostrarFalha(e);
    }
    btnImp->setEnabled(true);
    lista->edtLoc->setFocus();
}
