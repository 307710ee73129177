#include "uConsCTe_Rodo.h"

#include "AcoesCTe.h"
#include "DmCTe.h"
#include "EmissaoCTe.h"
#include "Empresas.h"
#include "Erro.h"
#include "Mensagens.h"
#include "Modal.h"
#include "Relatorios.h"
#include "TelasCTeInterno.h"
#include "uCadCTe.h"
#include "uEmail.h"
#include "uEspera.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Currency;
using ortaga::Mensagens;
using namespace ortaga::cte_docs;
using ortaga::cte::telas::guardar;
using Linha = CTesRodoviarios::Linha;

namespace {

const QString kSituacoes[] = {QStringLiteral("T"), QStringLiteral("A"), QStringLiteral("C"),
                              QStringLiteral("D"), QStringLiteral("I")};

} // namespace

TfrmConsCTe_Rodo::TfrmConsCTe_Rodo(ortaga::Contexto& contexto, QWidget* parent,
                                   const ortaga::forms::Partida& partida)
    : TfrmListaCTe(contexto, {"Número", "Data", "Chave", "Protocolo", "Total"}, parent),
      m_servico(contexto.servico<CTesRodoviarios>()), m_partida(partida) {
    usarModulo("frmConsCTe_Rodo", QStringLiteral("CTe"));

    btnNovo = botao("F2\nNovo", "btnNovo");
    btnAlterar = botao("F3\nAlterar", "btnAlterar");
    btnCancelar = botao("F4\nCancelar", "btnCancelar");
    btnInutilizar = botao("F5\nInutilizar", "btnInutilizar");
    btnRecuperar = botao("F6\nRecuperar", "btnRecuperar");
    btnImprimir = botao("F7\nImprimir", "btnImprimir");
    btnCCe = botao("F8\nCCe", "btnCCe");
    btnEmail = botao("F9\nEmail", "btnEmail");
    btnRelatorio = botao("F10\nRelatório", "btnRelatorio");
    btnEnviar = botao("F11\nEnviar", "btnEnviar");
    btnEnviar->hide();
    // Each key only while its button shows; the handlers check the right and the row again.
    QHBoxLayout* barra = barraComandos({{btnNovo, Qt::Key_F2},
                                        {btnAlterar, Qt::Key_F3},
                                        {btnCancelar, Qt::Key_F4},
                                        {btnInutilizar, Qt::Key_F5},
                                        {btnRecuperar, Qt::Key_F6},
                                        {btnImprimir, Qt::Key_F7},
                                        {btnCCe, Qt::Key_F8},
                                        {btnEmail, 0},
                                        {btnRelatorio, Qt::Key_F10}});

    montarFiltro(44, false);

    tabSituacao = new QTabBar(this);
    tabSituacao->setObjectName(QStringLiteral("tabSituacao"));
    for (const char* t : {"Transmitido", "Aberto", "Cancelado", "Duplicidade", "Inutilizado"})
        tabSituacao->addTab(QLatin1String(t));

    montarGrade(false);
    QHBoxLayout* rodape = linhaChave();
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    rodape->addWidget(new QLabel(QStringLiteral("TOTAL DE CT-e  |"), this));
    rodape->addWidget(lblTotal);

    // The voiding page.
    montarInutilizacao(QStringLiteral("Inutilizar CT-e"), false);
    // The correction letter page.
    pagCorrecao = new QGroupBox(QStringLiteral("Carta de Correção"), utilitarios);
    gridCorrecao = new QTableWidget(0, 4, pagCorrecao);
    gridCorrecao->setObjectName(QStringLiteral("gridCorrecao"));
    gridCorrecao->setHorizontalHeaderLabels(
        {QStringLiteral("Carta"), QStringLiteral("Grupo"), QStringLiteral("Campo"), QStringLiteral("Valor")});
    gridCorrecao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridCorrecao->verticalHeader()->hide();
    gridCorrecao->horizontalHeader()->setStretchLastSection(true);
    camposCorrecao(pagCorrecao);
    edtGrupo->setPlaceholderText(QStringLiteral("Grupo"));
    edtCampo->setPlaceholderText(QStringLiteral("Campo"));
    edtValor->setPlaceholderText(QStringLiteral("Valor"));
    btnIncluirCorrecao = botao("Incluir", "btnIncluirCorrecao", pagCorrecao);
    btnEnviarCorrecao = botao("Enviar", "btnEnviarCorrecao", pagCorrecao);
    btnFecharCorrecao = botao("Fechar", "btnFecharCorrecao", pagCorrecao);
    auto* hc = new QHBoxLayout;
    hc->addWidget(edtGrupo);
    hc->addWidget(edtCampo);
    hc->addWidget(edtValor, 1);
    hc->addWidget(btnIncluirCorrecao);
    auto* vc = new QVBoxLayout;
    vc->addLayout(hc);
    vc->addWidget(gridCorrecao);
    auto* hcc = new QHBoxLayout(pagCorrecao);
    hcc->addLayout(vc, 1);
    auto* bc = new QVBoxLayout;
    bc->addWidget(btnEnviarCorrecao);
    bc->addWidget(btnFecharCorrecao);
    bc->addStretch();
    hcc->addLayout(bc);
    utilitarios->addWidget(pagCorrecao);

    auto* v = new QVBoxLayout(this);
    v->addLayout(barra);
    v->addWidget(filtro);
    v->addWidget(tabSituacao);
    v->addWidget(grid, 1);
    v->addLayout(rodape);
    v->addWidget(utilitarios);

    connect(btnNovo, &QPushButton::clicked, this, [this] { btnNovoClick(); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { btnAlterarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    connect(btnInutilizar, &QPushButton::clicked, this, [this] { btnInutilizarClick(); });
    connect(btnRecuperar, &QPushButton::clicked, this, [this] { btnRecuperarClick(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnCCe, &QPushButton::clicked, this, [this] { btnCCeClick(); });
    connect(btnEmail, &QPushButton::clicked, this, [this] { btnEmailClick(); });
    connect(btnRelatorio, &QPushButton::clicked, this, [this] { btnRelatorioClick(); });
    connect(btnEnviar, &QPushButton::clicked, this, [this] { btnEnviarClick(); });
    connect(btnIncluirCorrecao, &QPushButton::clicked, this, [this] { btnIncluirCorrecaoClick(); });
    connect(btnEnviarCorrecao, &QPushButton::clicked, this, [this] { btnEnviarCorrecaoClick(); });
    connect(btnFecharCorrecao, &QPushButton::clicked, this, [this] {
        m_novaCarta.clear();
        utilitarios->hide();
    });
    connect(tabSituacao, &QTabBar::currentChanged, this, [this] {
        habilitaBotoes();
        localiza();
    });
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { tituloClick(c); });
    ligarGrade([this] { btnAlterarClick(); }, [this] { return atual() ? atual()->chave : QString(); });
    tecla(Qt::Key_F11, [this] { btnEnviarClick(); });
    teclasLista();

    Habilitacoes(QStringLiteral("MNCTe"));
    habilitaBotoes();
    // The first showing: the month's transmitted CT-e by number, the highest first.
    idx = 0;
    descendente = false;
    tituloClick(0);
}

TfrmConsCTe_Rodo::~TfrmConsCTe_Rodo() = default;

void TfrmConsCTe_Rodo::PosOnShow() {
    larguras({0.065, 0.055, 0.65, 0.09, 0.083});
    edtPesquisa->setFocus();
}

void TfrmConsCTe_Rodo::habilitaBotoes() {
    const int aba = tabSituacao->currentIndex();
    btnNovo->setVisible(pode(direitos.incluir));
    btnAlterar->setVisible(pode(direitos.editar));
    btnInutilizar->setVisible(pode(direitos.editar));
    btnCCe->setVisible(pode(direitos.editar));
    // The edit right shows cancel and recover on every tab: a row open with its key stored may have been
    // authorised while its answer was lost. The handlers check the row's status.
    btnCancelar->setVisible(pode(direitos.editar));
    btnRecuperar->setVisible(pode(direitos.editar));
    btnImprimir->setVisible(pode(direitos.visualizar) && (aba == 0 || aba == 2));
    btnEmail->setVisible(pode(direitos.editar) && aba == 0);
    btnRelatorio->setVisible(pode(direitos.visualizar));
}

const Linha* TfrmConsCTe_Rodo::atual() const {
    const int r = grid->currentRow();
    return r >= 0 && r < m_linhas.size() ? &m_linhas[r] : nullptr;
}

void TfrmConsCTe_Rodo::tituloClick(int coluna) {
    descendente = coluna == idx && !descendente;
    idx = coluna;
    marcarTitulos();
    localiza();
    if (idx == 3 || idx == 4)
        edtPesquisa->setFocus();
    else
        edtDataInicial->setFocus();
}

void TfrmConsCTe_Rodo::localiza() {
    CTesRodoviarios::Filtro f;
    if (!lerFiltro(f))
        return;
    f.situacao = kSituacoes[qBound(0, tabSituacao->currentIndex(), 4)];
    const int anterior = atual() ? atual()->codigo : 0;
    guardar(401, [&] { m_linhas = m_servico.listar(f); });
    Currency total;
    for (const Linha& l : m_linhas)
        total += l.total;
    lblTotal->setText(total.toBrazilian(2));
    mostrarLinhas(m_linhas, anterior, [](const Linha& l) {
        return QStringList{QString::number(l.numero), l.data.toString(kData), l.chave, l.protocolo,
                           l.total.toBrazilian(2)};
    });
}

void TfrmConsCTe_Rodo::abrirCadastro(int codigo, bool novo) {
    guardar(402, [&] {
        TfrmCadCTe tela(contexto(), *m_dm, codigo, novo, this, m_partida);
        ortaga::forms::executarModal(tela);
    });
    FecharEspera();
    localiza();
}

void TfrmConsCTe_Rodo::btnNovoClick() {
    if (!btnNovo->isVisible() || !pode(direitos.incluir))
        return;
    if (m_servico.serie().isEmpty()) {
        Mensagens::informacao(textoSemSerieCTe());
        return;
    }
    btnNovo->setEnabled(false);
    int codigo = 0;
    if (guardar(403, [&] { codigo = m_servico.novo(); }))
        abrirCadastro(codigo, true);
    btnNovo->setEnabled(true);
}

void TfrmConsCTe_Rodo::btnAlterarClick() {
    if (!btnAlterar->isVisible() || !pode(direitos.editar) || !atual())
        return;
    if (atual()->situacao != QLatin1String("A")) {
        Mensagens::informacao(QStringLiteral("Não é possivel alterar CTe!"));
        return;
    }
    btnAlterar->setEnabled(false);
    abrirCadastro(atual()->codigo, false);
    btnAlterar->setEnabled(true);
}

void TfrmConsCTe_Rodo::btnCancelarClick() {
    if (!btnCancelar->isVisible() || !pode(direitos.editar) || !atual())
        return;
    if (!Mensagens::confirmacao(QStringLiteral("Deseja Cancelar CTe?")))
        return;
    const Linha l = *atual();
    if (l.situacao != QLatin1String("T"))
        return;
    const std::optional<QString> justificativa = ortaga::cte::telas::perguntarTexto(
        this, QStringLiteral("Cancelamento CTe"), QStringLiteral("Justificativa"));
    if (!justificativa)
        return;
    if (justificativa->trimmed().size() < 15) {
        Mensagens::atencao(QStringLiteral("A Justificativa deve ter no minímo 15 caracteres!"));
        return;
    }
    executar(
        404, [&] { m_servico.cancelar(*m_dm, l.codigo, *justificativa); },
        [] { return QStringLiteral("Cancelamento realizado com sucesso!"); });
    localiza();
}

void TfrmConsCTe_Rodo::btnInutilizarClick() {
    if (!btnInutilizar->isVisible() || !pode(direitos.editar))
        return;
    abrirInutilizacao(QStringLiteral("57"), m_servico.serie());
}

void TfrmConsCTe_Rodo::btnEnviarInutilizacaoClick() {
    if (!pode(direitos.editar))
        return;
    if (edtJustificativa->text().trimmed().size() < 15) {
        Mensagens::atencao(QStringLiteral("Justificativa de Inutilização deve ter mais de 15 caracteres!"));
        return;
    }
    btnInutilizar->setEnabled(false);
    enviarInutilizacao(405, QStringLiteral("Inutilização realizada com sucesso!"),
                       [this](int ano, int serie, int inicial, int final, const QString& justificativa) {
                           m_servico.inutilizar(*m_dm, ano, serie, inicial, final, justificativa);
                       });
    btnInutilizar->setEnabled(true);
    localiza();
}

void TfrmConsCTe_Rodo::btnRecuperarClick() {
    if (!btnRecuperar->isVisible() || !pode(direitos.editar) || !atual())
        return;
    const int codigo = atual()->codigo;
    executar(406, [&] { m_servico.recuperar(*m_dm, codigo); });
    localiza();
}

void TfrmConsCTe_Rodo::btnImprimirClick() {
    if (!btnImprimir->isVisible() || !pode(direitos.visualizar) || !atual())
        return;
    const Linha l = *atual();
    btnImprimir->setEnabled(false);
    guardar(407, [&] {
        if (l.situacao == QLatin1String("T")) {
            m_servico.imprimir(*m_dm, l.codigo);
        } else if (l.situacao == QLatin1String("C")) {
            // A cancelled CT-e is printed as such, from its PDF.
            m_dm->ConfiguraCTe();
            const QString pdf = m_servico.pdfDACTE(*m_dm, l.codigo);
            FecharEspera();
            Mensagens::informacao(QStringLiteral("DACTE gravado em ") + pdf);
        }
    });
    FecharEspera();
    btnImprimir->setEnabled(true);
}

void TfrmConsCTe_Rodo::btnCCeClick() {
    if (!btnCCe->isVisible() || !pode(direitos.editar) || !atual())
        return;
    m_cteCarta = atual()->codigo;
    m_novaCarta.clear();
    mostrarCorrecoes();
    utilitarios->setCurrentWidget(pagCorrecao);
    utilitarios->show();
    edtGrupo->setFocus();
}

void TfrmConsCTe_Rodo::mostrarCorrecoes() {
    QList<CTesRodoviarios::LinhaCarta> enviadas;
    guardar(408, [&] { enviadas = m_servico.correcoes(m_cteCarta); });
    gridCorrecao->setRowCount(int(m_novaCarta.size() + enviadas.size()));
    int r = 0;
    for (const CTesRodoviarios::Correcao& c : m_novaCarta) {
        const QString textos[] = {QStringLiteral("nova"), c.grupo, c.campo, c.valor};
        for (int k = 0; k < 4; ++k)
            gridCorrecao->setItem(r, k, new QTableWidgetItem(textos[k]));
        ++r;
    }
    for (const CTesRodoviarios::LinhaCarta& c : enviadas) {
        const QString textos[] = {QString::number(c.sequencia), c.grupo, c.campo, c.valor};
        for (int k = 0; k < 4; ++k)
            gridCorrecao->setItem(r, k, new QTableWidgetItem(textos[k]));
        ++r;
    }
}

void TfrmConsCTe_Rodo::btnIncluirCorrecaoClick() {
    if (edtGrupo->text().trimmed().isEmpty() || edtCampo->text().trimmed().isEmpty() ||
        edtValor->text().trimmed().isEmpty()) {
        Mensagens::informacao(QStringLiteral("Informe o Grupo, o Campo e o Valor da correção!"));
        return;
    }
    m_novaCarta << CTesRodoviarios::Correcao{edtGrupo->text(), edtCampo->text(), edtValor->text()};
    for (QLineEdit* e : {edtGrupo, edtCampo, edtValor})
        e->clear();
    mostrarCorrecoes();
    edtGrupo->setFocus();
}

void TfrmConsCTe_Rodo::btnEnviarCorrecaoClick() {
    if (!pode(direitos.editar) || m_cteCarta == 0)
        return;
    // A line typed and not yet added goes with the letter.
    if (!edtGrupo->text().trimmed().isEmpty() && !edtCampo->text().trimmed().isEmpty() &&
        !edtValor->text().trimmed().isEmpty())
        btnIncluirCorrecaoClick();
    btnEnviarCorrecao->setEnabled(false);
    int sequencia = 0;
    if (executar(
            409, [&] { sequencia = m_servico.enviarCartaCorrecao(*m_dm, m_cteCarta, m_novaCarta); },
            [&] {
                return QStringLiteral("Carta de Correção nº %1 registrada com sucesso!").arg(sequencia);
            })) {
        m_novaCarta.clear();
        imprimirEvento(409);
    }
    mostrarCorrecoes();
    btnEnviarCorrecao->setEnabled(true);
}

void TfrmConsCTe_Rodo::btnEmailClick() {
    if (!btnEmail->isVisible() || !pode(direitos.editar) || !atual())
        return;
    const Linha l = *atual();
    QStringList arquivos;
    if (!guardar(410, [&] { arquivos = m_servico.arquivosEmail(*m_dm, l.codigo); }))
        return;
    FecharEspera();
    guardar(411, [&] {
        TFrmEmail email(contexto(), this);
        email.vNumero = l.codigo;
        email.vNome =
            contexto().servico<ortaga::Empresas>().campo(sessao().empresa, QStringLiteral("FANTASIA"));
        email.vTipo = QStringLiteral("CTE");
        email.eNotaFiscal = false;
        // The XML and the DACTE go as the form's attachments, over the program's mail account.
        email.AnexaArquivo = true;
        for (const QString& a : arquivos)
            email.adicionarAnexo(a);
        email.EdtAssunto->setText(QStringLiteral("CTE nº") + QString::number(l.numero));
        email.edtMensagem->setText(QStringLiteral("SEGUE EM ANEXO XML E DACTE CTE nº") +
                                   QString::number(l.numero));
        ortaga::forms::executarModal(email);
    });
}

void TfrmConsCTe_Rodo::btnRelatorioClick() {
    if (!btnRelatorio->isVisible() || !pode(direitos.visualizar) || m_linhas.isEmpty() ||
        !btnRelatorio->isEnabled())
        return;
    btnRelatorio->setEnabled(false);
    guardar(412, [this] {
        auto dados = std::make_shared<ortaga::report::MemoryDataset>(
            QStringList{QStringLiteral("NUMERO"), QStringLiteral("DATA"), QStringLiteral("CHAVE"),
                        QStringLiteral("PROTOCOLO"), QStringLiteral("VALOR_SERVICO"),
                        QStringLiteral("VIRTUAL_SITUACAO")});
        for (const Linha& l : m_linhas)
            dados->addRow({l.numero, l.data.toString(kData), l.chave, l.protocolo,
                           QVariant::fromValue(l.total), descricaoSituacaoCTe(l.situacao)});
        ortaga::report::Report relatorio;
        relatorio.load(QStringLiteral("ListadeCTE.fr3"));
        relatorio.setDataset(QStringLiteral("frxDBDataset1"), dados);
        relatorio.setDataset(ortaga::forms::NomeDatasetEmpresa, ortaga::forms::datasetEmpresa(contexto()));
        relatorio.setVariable(QStringLiteral("SITUACAO"), descricaoSituacaoCTe(m_linhas.first().situacao));
        relatorio.setVariable(QStringLiteral("PERIODO"),
                              edtDataInicial->text() + QStringLiteral(" até ") + edtDataFinal->text());
        ortaga::forms::mostrarRelatorio(relatorio, this);
    });
    btnRelatorio->setEnabled(true);
}

void TfrmConsCTe_Rodo::btnEnviarClick() {
    const Linha* l = atual();
    if (!l || !pode(direitos.editar) || l->situacao != QLatin1String("T"))
        return;
    const int codigo = l->codigo;
    enviarWhatsApp(413, [&](const QString& numero) { m_servico.enfileirarWhatsApp(*m_dm, codigo, numero); });
}
