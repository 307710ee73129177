#include "uConsCTe.h"

#include "AcoesCTe.h"
#include "DmCTe.h"
#include "Erro.h"
#include "Mensagens.h"
#include "Modal.h"
#include "TelasCTeInterno.h"
#include "uCadCTeOS.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Mensagens;
using namespace ortaga::cte_docs;
using ortaga::cte::telas::guardar;
using LinhaOS = CTesOS::Linha;

TfrmConsCTe::TfrmConsCTe(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmListaCTe(contexto, {"Número", "Data", "Chave", "Protocolo", "Total", "Situação"}, parent),
      m_servico(contexto.servico<CTesOS>()) {
    usarModulo("frmConsCTe", QStringLiteral("CTe OS"));

    btnNovo = botao("F2 | Novo", "btnNovo");
    btnAlterar = botao("F3 | Alterar", "btnAlterar");
    btnTransmitir = botao("F4 | Transmitir", "btnTransmitir");
    btnInutilizar = botao("F5 | Inutilizar", "btnInutilizar");
    btnCancelar = botao("F6 | Cancelar", "btnCancelar");
    btnRecuperar = botao("F7 | Recuperar", "btnRecuperar");
    btnCCe = botao("F8 | CCe", "btnCCe");
    btnGerar = botao("F9 | Gerar PDF", "btnGerar");
    btnImprimir = botao("F10 | Imprimir", "btnImprimir");
    btnEnviar = botao("F11 Enviar", "btnEnviar");
    btnEnviar->hide();
    // The keys act only while their button shows and is enabled; the handlers check the right and the row
    // again.
    QHBoxLayout* barra = barraComandos({{btnNovo, Qt::Key_F2},
                                        {btnAlterar, Qt::Key_F3},
                                        {btnTransmitir, Qt::Key_F4},
                                        {btnInutilizar, Qt::Key_F5},
                                        {btnCancelar, Qt::Key_F6},
                                        {btnRecuperar, Qt::Key_F7},
                                        {btnCCe, Qt::Key_F8},
                                        {btnGerar, Qt::Key_F9},
                                        {btnImprimir, Qt::Key_F10}});

    montarFiltro(35, true);
    edtPesquisa->setPlaceholderText(QStringLiteral("Digite aqui sua pesquisa"));

    montarGrade(true);
    QHBoxLayout* rodape = linhaChave();

    montarInutilizacao(QStringLiteral("Inutilizar CTe"), true);
    pagCorrecao = new QGroupBox(QStringLiteral("Carta de Correção"), utilitarios);
    camposCorrecao(pagCorrecao);
    btnEnviarCorrecao = botao("Enviar", "btnEnviarCorrecao", pagCorrecao);
    btnFecharCorrecao = botao("Fechar", "btnFecharCorrecao", pagCorrecao);
    auto* fc = new QFormLayout;
    fc->addRow(new QLabel(QStringLiteral("  Descrição da Correção"), pagCorrecao));
    fc->addRow(QStringLiteral("Grupo"), edtGrupo);
    fc->addRow(QStringLiteral("Campo"), edtCampo);
    fc->addRow(QStringLiteral("Valor"), edtValor);
    auto* hc = new QHBoxLayout(pagCorrecao);
    hc->addLayout(fc, 1);
    auto* bc = new QVBoxLayout;
    bc->addWidget(btnEnviarCorrecao);
    bc->addWidget(btnFecharCorrecao);
    bc->addStretch();
    hc->addLayout(bc);
    utilitarios->addWidget(pagCorrecao);

    auto* v = new QVBoxLayout(this);
    v->addLayout(barra);
    v->addWidget(filtro);
    v->addWidget(grid, 1);
    v->addLayout(rodape);
    v->addWidget(utilitarios);

    connect(btnNovo, &QPushButton::clicked, this, [this] { btnNovoClick(); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { btnAlterarClick(); });
    connect(btnTransmitir, &QPushButton::clicked, this, [this] { btnTransmitirClick(); });
    connect(btnInutilizar, &QPushButton::clicked, this, [this] { btnInutilizarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    connect(btnRecuperar, &QPushButton::clicked, this, [this] { btnRecuperarClick(); });
    connect(btnCCe, &QPushButton::clicked, this, [this] { btnCCeClick(); });
    connect(btnGerar, &QPushButton::clicked, this, [this] { btnGerarClick(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnEnviar, &QPushButton::clicked, this, [this] { btnEnviarClick(); });
    connect(btnEnviarCorrecao, &QPushButton::clicked, this, [this] { btnEnviarCorrecaoClick(); });
    connect(btnFecharCorrecao, &QPushButton::clicked, this, [this] {
        for (QLineEdit* e : {edtGrupo, edtCampo, edtValor})
            e->clear();
        utilitarios->hide();
    });
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { tituloClick(c); });
    ligarGrade([this] { btnAlterarClick(); }, [this] { return atual() ? atual()->chave : QString(); },
               [this] { porSituacao(); });
    tecla(Qt::Key_F11, [this] { btnEnviarClick(); });
    teclasLista();

    Habilitacoes(QStringLiteral("MnCTEOS"));
    botoes();
    // The first showing: by number, the highest first.
    idx = 0;
    descendente = false;
    tituloClick(0);
}

TfrmConsCTe::~TfrmConsCTe() = default;

void TfrmConsCTe::PosOnShow() {
    larguras({0.07, 0.07, 0.40, 0.09, 0.09, 0.08});
    edtPesquisa->setFocus();
}

void TfrmConsCTe::botoes() {
    btnNovo->setVisible(pode(direitos.incluir));
    for (QPushButton* b : {btnAlterar, btnCancelar, btnInutilizar, btnTransmitir, btnRecuperar, btnCCe})
        b->setVisible(pode(direitos.editar));
    for (QPushButton* b : {btnGerar, btnImprimir})
        b->setVisible(pode(direitos.visualizar));
}

void TfrmConsCTe::porSituacao() {
    const LinhaOS* l = atual();
    const QString s = l ? l->situacao : QString();
    btnTransmitir->setEnabled(s == situacaoOS::Aberta);
    btnAlterar->setEnabled(s == situacaoOS::Aberta);
    for (QPushButton* b : {btnGerar, btnCancelar, btnImprimir, btnCCe})
        b->setEnabled(s == situacaoOS::Transmitida);
}

const LinhaOS* TfrmConsCTe::atual() const {
    const int r = grid->currentRow();
    return r >= 0 && r < m_linhas.size() ? &m_linhas[r] : nullptr;
}

void TfrmConsCTe::tituloClick(int coluna) {
    descendente = coluna == idx ? !descendente : true;
    idx = coluna;
    marcarTitulos();
    localiza();
    if (idx == 1 || idx == 2)
        edtDataInicial->setFocus();
    else
        edtPesquisa->setFocus();
}

void TfrmConsCTe::localiza() {
    CTesOS::Filtro f;
    if (!lerFiltro(f))
        return;
    const int anterior = atual() ? atual()->codigo : 0;
    guardar(511, [&] { m_linhas = m_servico.listar(f); });
    mostrarLinhas(m_linhas, anterior, [](const LinhaOS& l) {
        return QStringList{QString::number(l.numero), l.data.toString(kData),           l.chave, l.protocolo,
                           l.total.toBrazilian(2),    situacaoOS::descricao(l.situacao)};
    });
    porSituacao();
}

void TfrmConsCTe::abrirCadastro(int codigo, bool novo) {
    bool gravou = true;
    guardar(512, [&] {
        TfrmCadCTeOS tela(contexto(), codigo, this);
        ortaga::forms::executarModal(tela);
        gravou = tela.gravou();
    });
    if (novo && !gravou)
        guardar(514, [&] { m_servico.descartarNovo(codigo); });
    localiza();
}

void TfrmConsCTe::btnNovoClick() {
    if (!btnNovo->isVisible() || !pode(direitos.incluir))
        return;
    btnNovo->setEnabled(false);
    int codigo = 0;
    if (guardar(513, [&] { codigo = m_servico.novo(); }))
        abrirCadastro(codigo, true);
    btnNovo->setEnabled(true);
}

void TfrmConsCTe::btnAlterarClick() {
    if (!btnAlterar->isVisible() || !pode(direitos.editar) || !atual())
        return;
    if (atual()->situacao != situacaoOS::Aberta) {
        Mensagens::informacao(QStringLiteral("CTe não pode ser alterado!"));
        return;
    }
    btnAlterar->setEnabled(false);
    abrirCadastro(atual()->codigo);
    btnAlterar->setEnabled(true);
}

void TfrmConsCTe::btnTransmitirClick() {
    if (!btnTransmitir->isVisible() || !pode(direitos.editar) || !atual())
        return;
    const int codigo = atual()->codigo;
    CTesOS::Transmissao r;
    // Authorised, duplicate or refused: the user always hears the outcome.
    executar(
        514, [&] { r = m_servico.transmitir(*m_dm, codigo); }, [&] { return r.mensagem; });
    localiza();
}

void TfrmConsCTe::btnInutilizarClick() {
    if (!btnInutilizar->isVisible() || !pode(direitos.editar))
        return;
    btnEnviarInutilizacao->setEnabled(true);
    abrirInutilizacao(QStringLiteral("67"), m_servico.serie());
}

void TfrmConsCTe::btnEnviarInutilizacaoClick() {
    if (!pode(direitos.editar))
        return;
    enviarInutilizacao(515, QStringLiteral("Inutlização realizada com sucesso!"),
                       [this](int ano, int serie, int inicial, int final, const QString& justificativa) {
                           m_servico.inutilizar(*m_dm, ano, serie, inicial, final, justificativa);
                       });
    localiza();
}

void TfrmConsCTe::btnCancelarClick() {
    if (!btnCancelar->isVisible() || !pode(direitos.editar) || !atual())
        return;
    const LinhaOS l = *atual();
    if (l.situacao != situacaoOS::Transmitida)
        return;
    const std::optional<QString> justificativa = ortaga::cte::telas::perguntarTexto(
        this, QStringLiteral("Cancelamento"), QStringLiteral("Justificativa do Cancelamento"));
    if (!justificativa)
        return;
    if (justificativa->trimmed().size() < 15) {
        Mensagens::atencao(QStringLiteral("Justificativa de cancelamento deve ter mais de 15 caracteres!"));
        localiza();
        return;
    }
    btnCancelar->setEnabled(false);
    executar(
        516, [&] { m_servico.cancelar(*m_dm, l.codigo, *justificativa); },
        [] { return QStringLiteral("Cancelamento realizado com sucesso!"); });
    localiza();
}

void TfrmConsCTe::btnRecuperarClick() {
    if (!btnRecuperar->isVisible() || !pode(direitos.editar) || !atual())
        return;
    const int codigo = atual()->codigo;
    btnRecuperar->setEnabled(false);
    std::pair<int, QString> r;
    executar(
        517, [&] { r = m_servico.recuperar(*m_dm, codigo); },
        [&] {
            return r.first == 100 ? QStringLiteral("CTe Recuperado com sucesso!")
                                  : QStringLiteral("Status:\r\n%1-%2").arg(r.first).arg(r.second);
        });
    btnRecuperar->setEnabled(true);
    localiza();
}

void TfrmConsCTe::btnCCeClick() {
    if (!btnCCe->isVisible() || !pode(direitos.editar) || !atual())
        return;
    m_cteCarta = atual()->codigo;
    for (QLineEdit* e : {edtGrupo, edtCampo, edtValor})
        e->clear();
    utilitarios->setCurrentWidget(pagCorrecao);
    utilitarios->show();
    edtGrupo->setFocus();
}

void TfrmConsCTe::btnEnviarCorrecaoClick() {
    if (!pode(direitos.editar) || m_cteCarta == 0)
        return;
    if (edtGrupo->text().trimmed().isEmpty() || edtCampo->text().trimmed().isEmpty() ||
        edtValor->text().trimmed().isEmpty()) {
        Mensagens::informacao(QStringLiteral("Informe o Grupo, o Campo e o Valor da correção!"));
        return;
    }
    btnEnviarCorrecao->setEnabled(false);
    int sequencia = 0;
    if (executar(
            518,
            [&] {
                sequencia = m_servico.enviarCartaCorrecao(
                    *m_dm, m_cteCarta, {{edtGrupo->text(), edtCampo->text(), edtValor->text()}});
            },
            [&] {
                return QStringLiteral("Carta de Correção nº %1 registrada com sucesso!").arg(sequencia);
            })) {
        for (QLineEdit* e : {edtGrupo, edtCampo, edtValor})
            e->clear();
        imprimirEvento(518);
    }
    btnEnviarCorrecao->setEnabled(true);
}

void TfrmConsCTe::btnGerarClick() {
    if (!btnGerar->isVisible() || !pode(direitos.visualizar) || !atual())
        return;
    const int codigo = atual()->codigo;
    QString pdf;
    executar(
        519, [&] { pdf = m_servico.pdfDACTE(*m_dm, codigo); },
        [&] { return QStringLiteral("DACTE gravado em ") + pdf; });
}

void TfrmConsCTe::btnImprimirClick() {
    if (!btnImprimir->isVisible() || !pode(direitos.visualizar) || !atual())
        return;
    const int codigo = atual()->codigo;
    btnImprimir->setEnabled(false);
    executar(520, [&] { m_servico.imprimir(*m_dm, codigo); });
    porSituacao();
}

void TfrmConsCTe::btnEnviarClick() {
    const LinhaOS* l = atual();
    if (!l || !pode(direitos.editar) || l->xml.trimmed().isEmpty() || l->situacao != situacaoOS::Transmitida)
        return;
    const int codigo = l->codigo;
    enviarWhatsApp(521, [&](const QString& numero) { m_servico.enfileirarWhatsApp(*m_dm, codigo, numero); });
}
