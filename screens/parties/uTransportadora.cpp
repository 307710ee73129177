#include "uTransportadora.h"

#include "Cadastros.h"
#include "ListasPessoas.h"
#include "Mensagens.h"
#include "uCadTransp.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Mensagens;

namespace {
constexpr std::pair<const char*, const char*> SituacoesTransportadora[] = {
    {"Todos", ""}, {"Ativos", "S"}, {"Inativos", "N"}};
const char* const kColunasRelatorioTransp[] = {
    "CODIGO",   "EMPRESA", "PESSOA",  "CNPJ",       "IE",      "NOME",      "APELIDO",
    "ENDERECO", "NUMERO",  "BAIRRO",  "COD_CIDADE", "CIDADE",  "UF",        "CEP",
    "ATIVO",    "PLACA",   "UFPLACA", "RNTC",       "RENAVAM", "MOTORISTA", "CPF_MOTORISTA"};
} // namespace

TfrmTransportadora::TfrmTransportadora(ortaga::Contexto& contexto, QWidget* parent,
                                       const ortaga::forms::Abertura& abertura)
    : TfrmListaEdicao(
          contexto,
          std::make_unique<ortaga::pessoas::CadastroTransportadoras>(contexto.conexao(), contexto.sessao()),
          parent) {
    setObjectName(QStringLiteral("frmTransportadora"));
    setWindowTitle(QStringLiteral("Transportadores"));
    resize(900, 520);
    using B = ColunaLista::Busca;
    lista->definirColunas({{QStringLiteral("CODIGO"), QStringLiteral("Código"), B::Numero},
                           {QStringLiteral("NOME"), QStringLiteral("Nome/Razão"), B::Pesquisa},
                           {QStringLiteral("APELIDO"), QStringLiteral("Apelido/Fantasia"), B::Pesquisa},
                           {QStringLiteral("CNPJ"), QStringLiteral("CPF/CNPJ"), B::Inicio},
                           {QStringLiteral("IE"), QStringLiteral("RG/IE"), B::Inicio},
                           {QStringLiteral("CIDADE"), QStringLiteral("Cidade"), B::Pesquisa},
                           {QStringLiteral("UF"), QStringLiteral("UF"), B::Inicio}});
    lista->definirCores(QColor(231, 236, 241), QColor(245, 248, 250), QColor(192, 192, 192), Qt::black, true);
    tabSituacao = new QTabBar(lista);
    tabSituacao->setObjectName(QStringLiteral("tabSituacao"));
    tabSituacao->setExpanding(false);
    for (const auto& [titulo, valor] : SituacoesTransportadora)
        tabSituacao->addTab(QString::fromUtf8(titulo));
    static_cast<QVBoxLayout*>(lista->layout())->insertWidget(2, tabSituacao);
    lista->condicoesExtras = [this] {
        QList<ortaga::CondicaoLista> c;
        const char* ativo = SituacoesTransportadora[std::max(0, tabSituacao->currentIndex())].second;
        if (*ativo)
            c << ortaga::CondicaoLista{QStringLiteral("ATIVO"), ortaga::CondicaoLista::Tipo::Igual,
                                       QLatin1String(ativo)};
        return c;
    };
    connect(tabSituacao, &QTabBar::currentChanged, this, [this] { lista->localiza(); });
    semBotao(BtnExcluir);
    btnAtualizar = ortaga::forms::adicionarAtualizar(*this);
    colunaInicial = 0;
    // Both menu commands open this list; the rights are those of the command that opened it.
    Habilitacoes(abertura.comando);
    Botoes();
}

void TfrmTransportadora::PosOnShow() {
    TfrmListaEdicao::PosOnShow();
    const int largura = screen() ? screen()->availableGeometry().width() : 1024;
    const double partes[] = {0.05, 0.25, 0.21, 0.10, 0.10, 0.19, 0.04};
    for (int i = 0; i < 7; ++i)
        lista->DBGrid1->setColumnWidth(i, qRound(largura * partes[i]));
}

void TfrmTransportadora::bbNovoClick() {
    if (!bbNovo->isVisibleTo(this))
        return;
    bbNovo->setEnabled(false);
    const TRetornoCadastro r = TfrmCadTransp::incluir(contexto(), this);
    bbNovo->setEnabled(true);
    lista->localiza(r.Alterado ? r.Identificador : QVariant());
    lista->edtLoc->setFocus();
}

void TfrmTransportadora::bbAlterarClick() {
    if (!bbAlterar->isVisibleTo(this) || lista->quantidade() == 0)
        return;
    bbAlterar->setEnabled(false);
    const QVariant chave = lista->chaveAtual();
    TfrmCadTransp::alterar(contexto(), chave, this);
    bbAlterar->setEnabled(true);
    lista->localiza(chave);
    lista->edtLoc->setFocus();
}

QString TfrmTransportadora::parametroRelatorio() const {
    QString p = QStringLiteral(" | SITUAÇÃO:") + tabSituacao->tabText(tabSituacao->currentIndex());
    if (!lista->edtLoc->text().isEmpty())
        p += QStringLiteral(" | FILTRO:") + lista->edtLoc->text();
    return p + QStringLiteral(" | ORDENADO: ") + lista->colunas().value(lista->idx).titulo;
}

void TfrmTransportadora::btnImpClick() {
    btnImp->setEnabled(false);
    try {
        QStringList colunas;
        for (const char* c : kColunasRelatorioTransp)
            colunas << QLatin1String(c);
        ortaga::forms::imprimirLista(QStringLiteral("RelTransportadora"), QStringLiteral("frxDBClientes"),
                                     colunas, {}, lista->registros(), parametroRelatorio(), contexto(), this);
    } catch (const std::exception& e) {
        mostrarFalha(e);
    }
    btnImp->setEnabled(true);
    lista->edtLoc->setFocus();
}
