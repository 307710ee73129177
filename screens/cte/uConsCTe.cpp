#include "uConsCTe.h"

#include "AcoesCTe.h"
#include "DmCTe.h"
#include "Erro.h"
#include "Mensagens.h"
#include "Modal.h"
#include "uCadCTeOS.h"
#include "uEspera.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Mensagens;
using namespace ortaga::cte_docs;
using ortaga::cte::telas::guardar;
using Linha = CTesOS::Linha;

namespace {

const QString kData = QStringLiteral("dd/MM/yyyy");

} // namespace

TfrmConsCTe::TfrmConsCTe(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmListaFiscal(contexto, {"Número", "Data", "Chave", "Protocolo", "Total", "Situação"}, parent),
      m_servico(contexto.conexao(), sessao()) {
    // The program's data module when it made one at start (its status window is the program's), else one of
    // this window's own.
    m_dm = dmCTe();
    if (!m_dm) {
        m_proprio = std::make_unique<TdmCTe>(contexto.conexao(), sessao().empresa);
        m_dm = m_proprio.get();
        setObjectName(QStringLiteral("frmConsCTe"));
        setWindowTitle(QStringLiteral("CTe OS"));
        resize(1000, 600);
        m_dm->aoMudarStatus = [this](const AvisoStatus& a) {
            if (a.acao == AvisoStatus::Acao::Esconder)
                FecharEspera();
            else if (a.acao == AvisoStatus::Acao::Mostrar)
                AbrirEspera(this, a.texto, 0);
            QApplication::processEvents();
        };
    }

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
    auto* barra = new QHBoxLayout;
    for (QPushButton* b : {btnNovo, btnAlterar, btnTransmitir, btnInutilizar, btnCancelar, btnRecuperar,
                           btnCCe, btnGerar, btnImprimir})
        barra->addWidget(b);
    barra->addStretch();

    montarFiltro(35, true);
    edtPesquisa->setPlaceholderText(QStringLiteral("Digite aqui sua pesquisa"));

    montarGrade(true);
    edtChave = new QLineEdit(this);
    edtChave->setObjectName(QStringLiteral("edtChave"));
    edtChave->setReadOnly(true);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("CHAVE CT-e:"), this));
    rodape->addWidget(edtChave, 1);

    utilitarios = new QStackedWidget(this);
    utilitarios->setObjectName(QStringLiteral("utilitarios"));
    pagInutilizar = new QGroupBox(QStringLiteral("Inutilizar CTe"), utilitarios);
    edtAno = edicao("edtAno", pagInutilizar, 4, true);
    edtAno->setReadOnly(true);
    edtModelo = edicao("edtModelo", pagInutilizar, 2, true);
    edtModelo->setReadOnly(true); // the voiding asks for model 67
    edtSerie = edicao("edtSerie", pagInutilizar, 3, true);
    edtNumInicial = edicao("edtNumInicial", pagInutilizar, 9, true);
    edtNumFinal = edicao("edtNumFinal", pagInutilizar, 9, true);
    edtJustificativa = edicao("edtJustificativa", pagInutilizar, 255);
    btnEnviarInutilizacao = botao("Enviar", "btnEnviarInutilizacao", pagInutilizar);
    auto* btnFecharInutilizacao = botao("Fechar", "btnFecharInutilizacao", pagInutilizar);
    auto* fi = new QFormLayout;
    fi->addRow(QStringLiteral("Ano:"), edtAno);
    fi->addRow(QStringLiteral("Modelo:"), edtModelo);
    fi->addRow(QStringLiteral("Série:"), edtSerie);
    fi->addRow(QStringLiteral("Numeração Inicial:"), edtNumInicial);
    fi->addRow(QStringLiteral("Numeração Final:"), edtNumFinal);
    fi->addRow(QStringLiteral("Justificativa:"), edtJustificativa);
    auto* hi = new QHBoxLayout(pagInutilizar);
    hi->addLayout(fi, 1);
    auto* bi = new QVBoxLayout;
    bi->addWidget(btnEnviarInutilizacao);
    bi->addWidget(btnFecharInutilizacao);
    bi->addStretch();
    hi->addLayout(bi);
    utilitarios->addWidget(pagInutilizar);
    pagCorrecao = new QGroupBox(QStringLiteral("Carta de Correção"), utilitarios);
    edtGrupo = edicao("edtGrupo", pagCorrecao, 50);
    edtCampo = edicao("edtCampo", pagCorrecao, 50);
    edtValor = edicao("edtValor", pagCorrecao, 100);
    for (QLineEdit* e : {edtGrupo, edtCampo, edtValor})
        manterCaixa(e); // XML names keep their case
    btnEnviarCorrecao = botao("Enviar", "btnEnviarCorrecao", pagCorrecao);
    auto* btnFecharCorrecao = botao("Fechar", "btnFecharCorrecao", pagCorrecao);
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
    utilitarios->hide();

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
    connect(btnEnviarInutilizacao, &QPushButton::clicked, this, [this] { btnEnviarInutilizacaoClick(); });
    connect(btnFecharInutilizacao, &QPushButton::clicked, this, [this] { utilitarios->hide(); });
    connect(btnEnviarCorrecao, &QPushButton::clicked, this, [this] { btnEnviarCorrecaoClick(); });
    connect(btnFecharCorrecao, &QPushButton::clicked, this, [this] {
        for (QLineEdit* e : {edtGrupo, edtCampo, edtValor})
            e->clear();
        utilitarios->hide();
    });
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { tituloClick(c); });
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { btnAlterarClick(); });
    connect(grid, &QTableWidget::currentCellChanged, this, [this] {
        const Linha* l = atual();
        edtChave->setText(l ? l->chave : QString());
        porSituacao();
    });

    // The keys act only while their button shows and is enabled; the handlers check the right and the row
    // again.
    teclaBotao(Qt::Key_F2, btnNovo);
    teclaBotao(Qt::Key_F3, btnAlterar);
    teclaBotao(Qt::Key_F4, btnTransmitir);
    teclaBotao(Qt::Key_F5, btnInutilizar);
    teclaBotao(Qt::Key_F6, btnCancelar);
    teclaBotao(Qt::Key_F7, btnRecuperar);
    teclaBotao(Qt::Key_F8, btnCCe);
    teclaBotao(Qt::Key_F9, btnGerar);
    teclaBotao(Qt::Key_F10, btnImprimir);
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

bool TfrmConsCTe::pode(bool direito) const {
    return sessao().supervisor || direito;
}

void TfrmConsCTe::botoes() {
    btnNovo->setVisible(pode(direitos.incluir));
    for (QPushButton* b : {btnAlterar, btnCancelar, btnInutilizar, btnTransmitir, btnRecuperar, btnCCe})
        b->setVisible(pode(direitos.editar));
    for (QPushButton* b : {btnGerar, btnImprimir})
        b->setVisible(pode(direitos.visualizar));
}

void TfrmConsCTe::porSituacao() {
    const Linha* l = atual();
    const QString s = l ? l->situacao : QString();
    btnTransmitir->setEnabled(s == situacaoOS::Aberta);
    btnAlterar->setEnabled(s == situacaoOS::Aberta);
    for (QPushButton* b : {btnGerar, btnCancelar, btnImprimir, btnCCe})
        b->setEnabled(s == situacaoOS::Transmitida);
}

const Linha* TfrmConsCTe::atual() const {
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
    if (!periodo(f.de, f.ate))
        return;
    f.coluna = idx;
    f.texto = edtPesquisa->text();
    f.decrescente = descendente;
    const int anterior = atual() ? atual()->codigo : 0;
    guardar(511, [&] { m_linhas = m_servico.listar(f); });
    QList<QStringList> textos;
    QList<int> codigos;
    for (const Linha& l : m_linhas) {
        textos << QStringList{
            QString::number(l.numero), l.data.toString(kData),           l.chave, l.protocolo,
            l.total.toBrazilian(2),    situacaoOS::descricao(l.situacao)};
        codigos << l.codigo;
    }
    if (!preencher(textos, codigos, anterior, 4))
        edtChave->clear();
    porSituacao();
}

void TfrmConsCTe::abrirCadastro(int codigo) {
    guardar(512, [&] {
        TfrmCadCTeOS tela(contexto(), codigo, this);
        ortaga::forms::executarModal(tela);
    });
    localiza();
}

void TfrmConsCTe::btnNovoClick() {
    if (!btnNovo->isVisible() || !pode(direitos.incluir))
        return;
    btnNovo->setEnabled(false);
    int codigo = 0;
    if (guardar(513, [&] { codigo = m_servico.novo(); }))
        abrirCadastro(codigo);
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
    if (guardar(514, [&] { r = m_servico.transmitir(*m_dm, codigo); })) {
        FecharEspera();
        // Authorised, duplicate or refused: the user always hears the outcome.
        Mensagens::informacao(r.mensagem);
    }
    FecharEspera();
    localiza();
}

void TfrmConsCTe::btnInutilizarClick() {
    if (!btnInutilizar->isVisible() || !pode(direitos.editar))
        return;
    edtAno->setText(QString::number(QDate::currentDate().year()));
    edtModelo->setText(QStringLiteral("67"));
    edtSerie->setText(m_servico.serie());
    edtJustificativa->setText(QStringLiteral("QUEBRA DE SEQUÊNCIA DE NUMERAÇÃO"));
    btnEnviarInutilizacao->setEnabled(true);
    utilitarios->setCurrentWidget(pagInutilizar);
    utilitarios->show();
    edtNumInicial->setFocus();
}

void TfrmConsCTe::btnEnviarInutilizacaoClick() {
    if (!pode(direitos.editar))
        return;
    btnEnviarInutilizacao->setEnabled(false);
    QString pdf;
    if (guardar(515, [&] {
            pdf = m_servico.inutilizar(*m_dm, inteiro(edtAno), inteiro(edtSerie), inteiro(edtNumInicial),
                                       inteiro(edtNumFinal), edtJustificativa->text());
        })) {
        FecharEspera();
        Mensagens::informacao(QStringLiteral("Inutlização realizada com sucesso!"));
        utilitarios->hide();
    }
    FecharEspera();
    btnEnviarInutilizacao->setEnabled(true);
    localiza();
}

void TfrmConsCTe::btnCancelarClick() {
    if (!btnCancelar->isVisible() || !pode(direitos.editar) || !atual())
        return;
    const Linha l = *atual();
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
    if (guardar(516, [&] { m_servico.cancelar(*m_dm, l.codigo, *justificativa); })) {
        FecharEspera();
        Mensagens::informacao(QStringLiteral("Cancelamento realizado com sucesso!"));
    }
    FecharEspera();
    localiza();
}

void TfrmConsCTe::btnRecuperarClick() {
    if (!btnRecuperar->isVisible() || !pode(direitos.editar) || !atual())
        return;
    const int codigo = atual()->codigo;
    btnRecuperar->setEnabled(false);
    std::pair<int, QString> r;
    if (guardar(517, [&] { r = m_servico.recuperar(*m_dm, codigo); })) {
        FecharEspera();
        if (r.first == 100)
            Mensagens::informacao(QStringLiteral("CTe Recuperado com sucesso!"));
        else
            Mensagens::informacao(QStringLiteral("Status:\r\n%1-%2").arg(r.first).arg(r.second));
    }
    FecharEspera();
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
    if (guardar(518, [&] {
            sequencia = m_servico.enviarCartaCorrecao(
                *m_dm, m_cteCarta, {{edtGrupo->text(), edtCampo->text(), edtValor->text()}});
        })) {
        FecharEspera();
        Mensagens::informacao(
            QStringLiteral("Carta de Correção nº %1 registrada com sucesso!").arg(sequencia));
        for (QLineEdit* e : {edtGrupo, edtCampo, edtValor})
            e->clear();
    }
    FecharEspera();
    btnEnviarCorrecao->setEnabled(true);
}

void TfrmConsCTe::btnGerarClick() {
    if (!btnGerar->isVisible() || !pode(direitos.visualizar) || !atual())
        return;
    const int codigo = atual()->codigo;
    QString pdf;
    if (guardar(519, [&] { pdf = m_servico.pdfDACTE(*m_dm, codigo); })) {
        FecharEspera();
        Mensagens::informacao(QStringLiteral("DACTE gravado em ") + pdf);
    }
    FecharEspera();
}

void TfrmConsCTe::btnImprimirClick() {
    if (!btnImprimir->isVisible() || !pode(direitos.visualizar) || !atual())
        return;
    const int codigo = atual()->codigo;
    btnImprimir->setEnabled(false);
    guardar(520, [&] { m_servico.imprimir(*m_dm, codigo); });
    FecharEspera();
    porSituacao();
}

void TfrmConsCTe::btnEnviarClick() {
    const Linha* l = atual();
    if (!l || !pode(direitos.editar) || l->xml.trimmed().isEmpty() || l->situacao != situacaoOS::Transmitida)
        return;
    const int codigo = l->codigo;
    const std::optional<QString> numero = ortaga::cte::telas::perguntarTexto(
        this, QStringLiteral("Digite o numero do whatsapp"), QStringLiteral("Número:"));
    if (!numero)
        return;
    guardar(521, [&] { m_servico.enfileirarWhatsApp(*m_dm, codigo, *numero); });
    FecharEspera();
}
