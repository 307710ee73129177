#include "uConsOS.h"

#include "Erro.h"
#include "Mensagens.h"
#include "Modal.h"
#include "PainelLista.h"
#include "Pessoas.h"
#include "ReferenciasPessoa.h"
#include "Relatorios.h"
#include "ReportDataset.h"
#include "TelasOSInterno.h"
#include "TelasPedido.h"
#include "uCadOS.h"
#include "uSupervisor.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Currency;
using ortaga::Mensagens;
using namespace ortaga::os;
using namespace ortaga::forms;

namespace {

const char* const kTitulos[] = {"Número",      "Nº Série",  "Data Início", "Data Término",
                                "Solicitante", "Descrição", "Total"};
const double kLarguras[] = {0.05, 0.09, 0.07, 0.07, 0.3, 0.3, 0.06};

QString titulo(int c) {
    return QString::fromUtf8(kTitulos[c]);
}

} // namespace

TfrmConsOS::TfrmConsOS(ortaga::Contexto& contexto, QWidget* parent, const ortaga::forms::Partida& partida)
    : TfrmDefault(contexto, parent), m_servico(contexto.servico<ortaga::os::OrdensServico>()),
      m_partida(partida) {
    setObjectName(QStringLiteral("frmConsOS"));
    setWindowTitle(QStringLiteral("Ordem de Serviços"));
    resize(1000, 600);

    std::tie(grpFiltro, edtInicio, edtFim, btnFiltrar, lblLocalizar, edtLoc) = filtroPeriodo(this);
    lblLocalizar->setText(QStringLiteral("Localizar"));
    tabSituacao = abasSituacao({"Todas", "Aberta", "Finalizada", "Cancelada"}, this);
    DBGrid1 = gradeLista(7, "DBGrid1", this);
    for (int c = 0; c < 7; ++c)
        DBGrid1->setHorizontalHeaderItem(c, new QTableWidgetItem(titulo(c)));
    pintarGrade(DBGrid1, QColor(0xE7, 0xEC, 0xF1), QColor(0xF5, 0xF8, 0xFA), QColor(0xC0, 0xC0, 0xC0),
                Qt::black, true);
    lblDescricao = new QLabel(this);
    lblDescricao->setObjectName(QStringLiteral("lblDescricao"));
    const LinhaTotal ht = linhaTotal(this);
    lblTotal = ht.total;
    ht.layout->insertWidget(0, lblDescricao);

    btnNovo = botao("F2\nAbrir", "btnNovo", this);
    btnAlterar = botao("F3\nAlterar", "btnAlterar", this);
    btnCancelar = botao("F4\nCancelar", "btnCancelar", this);
    btnAtualizar = botao("F5\nAtualizar", "btnAtualizar", this);
    btnDetalhe = botao("F6\nVer Detalhe", "btnDetalhe", this);
    btnImprimir = botao("F7\nImprimir", "btnImprimir", this);
    auto* hb = new QHBoxLayout;
    for (QPushButton* b : {btnNovo, btnAlterar, btnCancelar, btnAtualizar, btnDetalhe, btnImprimir})
        hb->addWidget(b);
    hb->addStretch();

    std::tie(pnlImprimir, btnVisualizar, btnBobina, btnSairImp) =
        painelImpressao(QStringLiteral("Impressão | OS"), this);

    auto* v = new QVBoxLayout(this);
    v->addWidget(grpFiltro);
    v->addWidget(tabSituacao);
    v->addWidget(DBGrid1, 1);
    v->addLayout(ht.layout);
    v->addLayout(hb);

    connect(btnFiltrar, &QPushButton::clicked, this, [this] {
        localiza();
        edtLoc->setFocus();
    });
    ligarLista(
        this, edtLoc, tabSituacao, DBGrid1, [this] { localiza(); }, [this](int c) { tituloClicado(c); },
        [this] { btnAlterarClick(); });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] {
        const LinhaOS* l = atual();
        lblDescricao->setText(l ? l->descricao : QString());
    });
    connect(btnNovo, &QPushButton::clicked, this, [this] { NovaOS(); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { btnAlterarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    connect(btnAtualizar, &QPushButton::clicked, this, [this] { btnAtualizarClick(); });
    connect(btnDetalhe, &QPushButton::clicked, this, [this] { btnDetalheClick(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] {
        if (!atual())
            return;
        pnlImprimir->move(width() / 2 - pnlImprimir->width() / 2, height() / 2 - pnlImprimir->height() / 2);
        pnlImprimir->show();
        pnlImprimir->raise();
        btnVisualizar->setFocus();
    });
    connect(btnVisualizar, &QPushButton::clicked, this, [this] { imprimir(QStringLiteral("RelOS.fr3")); });
    connect(btnBobina, &QPushButton::clicked, this, [this] { imprimir(QStringLiteral("RelOS80.fr3")); });
    connect(btnSairImp, &QPushButton::clicked, this, [this] { pnlImprimir->hide(); });
    teclaBotao(Qt::Key_F2, btnNovo);
    teclaBotao(Qt::Key_F3, btnAlterar);
    teclaBotao(Qt::Key_F4, btnCancelar);
    teclaBotao(Qt::Key_F5, btnAtualizar);
    teclaBotao(Qt::Key_F6, btnDetalhe);
    teclaBotao(Qt::Key_F7, btnImprimir);
    tecla(Qt::Key_F12, [this] { edtInicio->setFocus(); });
    moverComSetas(*this, edtLoc, DBGrid1);

    const QDate hoje = QDate::currentDate();
    edtInicio->setText(QDate(hoje.year(), hoje.month(), 1).toString(kData));
    edtFim->setText(hoje.toString(kData));

    Habilitacoes(kTela);
    btnNovo->setVisible(direitos.incluir);
    btnAlterar->setVisible(direitos.editar);
    btnCancelar->setVisible(direitos.editar);
}

TextosCancelamento textosCancelarOS(int codigo, Mensagens::Tipo caixa) {
    return {QStringLiteral("OS já está CANCELADO!"),
            caixa,
            QStringLiteral("Cancelar OS nº ") + QString::number(codigo),
            QStringLiteral("Tem certeza que CANCELAR OS?"),
            Mensagens::Tipo::Erro,
            QStringLiteral("OS Cancelado Com Sucesso!")};
}

void TfrmConsOS::PosOnShow() {
    edtLoc->setFocus();
    // The program clicks "Número" once: newest first.
    tituloClicado(0);
}

void TfrmConsOS::resizeEvent(QResizeEvent* e) {
    TfrmDefault::resizeEvent(e);
    for (int i = 0; i < 7; ++i)
        DBGrid1->setColumnWidth(i, static_cast<int>(std::lround(width() * kLarguras[i])));
}

void TfrmConsOS::tituloClicado(int coluna) {
    {
        const QSignalBlocker b(edtLoc);
        edtLoc->clear();
    }
    vOrdem = proximaOrdem(coluna, idx, vOrdem);
    idx = std::clamp(coluna, 0, 6);
    marcarColuna(DBGrid1, idx, titulo, lblLocalizar);
    localiza();
}

const LinhaOS* TfrmConsOS::atual() const {
    const int r = DBGrid1->currentRow();
    return r >= 0 && r < m_linhas.size() ? &m_linhas[r] : nullptr;
}

void TfrmConsOS::selecionar(int codigo) {
    if (const int r = posicaoDoCodigo(m_linhas, codigo); r >= 0)
        DBGrid1->setCurrentCell(r, 0);
}

void TfrmConsOS::localiza() {
    FiltroOS f;
    f.empresa = sessao().empresa;
    if (!lerPeriodo(edtInicio, edtFim, f.inicio, f.fim))
        return; // the list keeps its rows
    f.coluna = idx;
    f.decrescente = vOrdem == QLatin1String(" DESC");
    f.texto = edtLoc->text().toUpper();
    f.situacao = QLatin1String(kSituacoes[std::clamp(tabSituacao->currentIndex(), 0, 3)]);
    try {
        f.porParte = m_servico.pesquisaPorParte();
        m_linhas = m_servico.listar(f);
    } catch (const std::exception& e) {
        m_linhas.clear();
        Mensagens::erro(QStringLiteral("Ocorreu o erro abaixo ao executar o processo escolhido."), e);
    }
    const QSignalBlocker b(DBGrid1);
    DBGrid1->setRowCount(static_cast<int>(m_linhas.size()));
    Currency total;
    for (int r = 0; r < m_linhas.size(); ++r) {
        const LinhaOS& l = m_linhas[r];
        preencherLinha(DBGrid1, r,
                       {QString::number(l.codigo), l.numeroSerie, l.inicio.toString(kData),
                        l.termino.toString(kData), l.nome, l.descricao, l.total.toBrazilian(2)},
                       {0, 6});
        total += l.total;
    }
    lblTotal->setText(total.toBrazilian(2));
    if (!m_linhas.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
    const LinhaOS* l = atual();
    lblDescricao->setText(l ? l->descricao : QString());
}

void TfrmConsOS::btnAtualizarClick() {
    if (!btnAtualizar->isEnabled())
        return;
    DesligaBotao d(btnAtualizar);
    const LinhaOS* l = atual();
    const int codigo = l ? l->codigo : 0;
    localiza();
    selecionar(codigo);
    edtLoc->setFocus();
}

void TfrmConsOS::NovaOS() {
    if (!btnNovo->isVisible())
        return;
    edtLoc->setFocus();
    try {
        TfrmCadOS tela(contexto(), TfrmCadOS::Modo::Novo, 0, this, m_partida);
        ortaga::forms::executarModal(tela);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
    btnAtualizarClick();
}

void TfrmConsOS::btnAlterarClick() {
    if (!btnAlterar->isVisible() || !btnAlterar->isEnabled())
        return;
    const LinhaOS* l = atual();
    if (!l)
        return;
    const int codigo = l->codigo;
    if (l->situacao == QLatin1String("C")) {
        Mensagens::simples(QStringLiteral("Não é possível alterar OS Cancelada!"));
        return;
    }
    {
        DesligaBotao d(btnAlterar);
        if (l->situacao == QLatin1String("F")) {
            if (!Mensagens::confirmacao(QStringLiteral("Tem certeza que deseja REABRIR OS?")) ||
                !AutorizaSupervisor(contexto(), kTela, QStringLiteral("ALTERAR"),
                                    QStringLiteral("Reabrir OS nº ") + QString::number(codigo))) {
                localiza();
                selecionar(codigo);
                return;
            }
            try {
                m_servico.reabrir(codigo);
            } catch (const std::exception& e) {
                Mensagens::erro(ortaga::mensagemDe(e));
                return;
            }
        }
        try {
            TfrmCadOS tela(contexto(), TfrmCadOS::Modo::Alterar, codigo, this, m_partida);
            ortaga::forms::executarModal(tela);
        } catch (const std::exception& e) {
            Mensagens::erro(ortaga::mensagemDe(e));
        }
    }
    edtLoc->setFocus();
    btnAtualizarClick();
}

void TfrmConsOS::btnCancelarClick() {
    if (!btnCancelar->isVisible() || !btnCancelar->isEnabled())
        return;
    const LinhaOS* l = atual();
    if (!l)
        return;
    const int codigo = l->codigo;
    const TextosCancelamento textos = textosCancelarOS(codigo, Mensagens::Tipo::Simples);
    if (cancelarLinha(btnCancelar, contexto(), kTela, l->situacao, textos,
                      [&] { m_servico.cancelar(codigo); }))
        btnAtualizarClick();
}

void TfrmConsOS::btnDetalheClick() {
    const LinhaOS* l = atual();
    if (!l || !btnDetalhe->isEnabled())
        return;
    DesligaBotao d(btnDetalhe);
    try {
        TfrmCadOS tela(contexto(), TfrmCadOS::Modo::Visualizar, l->codigo, this, m_partida);
        ortaga::forms::executarModal(tela);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
}

void TfrmConsOS::imprimir(const QString& modelo) {
    const LinhaOS* l = atual();
    if (!l)
        return;
    DesligaBotao d(btnImprimir);
    try {
        const std::optional<OrdemServico> o = m_servico.abrir(l->codigo);
        if (!o)
            throw ortaga::Erro(QStringLiteral("OS não encontrada!"));
        QString atendente;
        for (const ortaga::ItemLista& a :
             contexto().servico<ortaga::pessoas::ServicoPessoas>().pessoas().atendentes())
            if (a.codigo.toInt() == o->FK_ATENDENDE)
                atendente = a.texto;
        auto mestre = std::make_shared<ortaga::report::MemoryDataset>(QStringList{"CODIGO",
                                                                                  "DATA_EMISSAO",
                                                                                  "DATA_INICIO",
                                                                                  "HORA_INICIO",
                                                                                  "PREVISAO_ENTREGA",
                                                                                  "DATA_TERMINO",
                                                                                  "HORA_TERMINO",
                                                                                  "NOME",
                                                                                  "DOCUMENTO",
                                                                                  "FONE1",
                                                                                  "DESCRICAO",
                                                                                  "MARCA",
                                                                                  "MODELO",
                                                                                  "NUMERO_SERIE",
                                                                                  "ANO",
                                                                                  "PROBLEMA",
                                                                                  "OBSERVACOES",
                                                                                  "SITUACAO",
                                                                                  "VIRTUAL_SITUACAO",
                                                                                  "SUBTOTAL",
                                                                                  "SUBTOTAL_PECAS",
                                                                                  "SUBTOTAL_SERVICOS",
                                                                                  "VL_DESC_PECAS",
                                                                                  "VL_DESC_SERVICOS",
                                                                                  "TOTAL_PRODUTOS",
                                                                                  "TOTAL_SERVICOS",
                                                                                  "TOTAL_GERAL",
                                                                                  "VIRTUAL_ATENDENTE",
                                                                                  "TTOTAL"});
        mestre->addRow({o->CODIGO,
                        o->DATA_EMISSAO,
                        o->DATA_INICIO,
                        o->HORA_INICIO.toString(QStringLiteral("HH:mm")),
                        o->PREVISAO_ENTREGA,
                        o->DATA_TERMINO,
                        o->HORA_TERMINO.toString(QStringLiteral("HH:mm")),
                        o->NOME,
                        o->DOCUMENTO,
                        o->FONE1,
                        o->DESCRICAO,
                        o->MARCA,
                        o->MODELO,
                        o->NUMERO_SERIE,
                        o->ANO > 0 ? QVariant(o->ANO) : QVariant(),
                        o->PROBLEMA,
                        o->OBSERVACOES,
                        o->SITUACAO,
                        textoSituacaoOS(o->SITUACAO),
                        o->SUBTOTAL.toString(2),
                        o->SUBTOTAL_PECAS.toString(2),
                        o->SUBTOTAL_SERVICOS.toString(2),
                        o->VL_DESC_PECAS.toString(2),
                        o->VL_DESC_SERVICOS.toString(2),
                        o->TOTAL_PRODUTOS.toString(2),
                        o->TOTAL_SERVICOS.toString(2),
                        o->TOTAL_GERAL.toString(2),
                        atendente,
                        o->TOTAL_GERAL.toString(2)});
        auto detalhe = std::make_shared<ortaga::report::MemoryDataset>(QStringList{
            "CODIGO", "TIPO", "FK_PRODUTO", "DISCRIMINACAO", "QTD", "PRECO", "TOTAL", "DATA_TERMINO"});
        for (const ItemOS& i : m_servico.itens(o->CODIGO))
            detalhe->addRow(
                {i.CODIGO, i.TIPO == QLatin1String("P") ? QStringLiteral("PEÇA") : QStringLiteral("SERVIÇO"),
                 i.FK_PRODUTO, i.DISCRIMINACAO, i.QTD.toBrazilian(3), i.PRECO.toString(2),
                 i.TOTAL.toString(2), i.DATA_TERMINO});
        ortaga::report::Report relatorio;
        relatorio.load(modelo);
        relatorio.setDataset(QStringLiteral("frxDBOS_Master"), mestre);
        relatorio.setDataset(QStringLiteral("frxDBOS_Detalhe"), detalhe);
        relatorio.setDataset(ortaga::forms::NomeDatasetEmpresa, ortaga::forms::datasetEmpresa(contexto()));
        ortaga::forms::mostrarRelatorio(relatorio, this);
    } catch (const std::exception& e) {
        Mensagens::erro(QStringLiteral("Ocorreu o erro abaixo ao executar o processo escolhido."), e);
    }
    pnlImprimir->hide();
}
