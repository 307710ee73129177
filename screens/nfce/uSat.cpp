#include "uSat.h"

#include "Dados.h"
#include "EstadosVenda.h"
#include "GravaLog.h"
#include "InstalacaoSat.h"
#include "Mensagens.h"
#include "Modal.h"
#include "Programa.h"
#include "Relatorios.h"
#include "Rotinas.h"
#include "TelaCupons.h"
#include "TelasPedido.h"
#include "uCadProduto.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Currency;
using ortaga::Mensagens;
using namespace ortaga::pos_fiscal;
using ortaga::cupons::celula;
using ortaga::cupons::dinheiro;
using ortaga::forms::botao;

namespace {

ortaga::cupons::ModeloListaCupons modeloSat() {
    using namespace ortaga::cupons;
    return {.filtro = QStringLiteral("F9 | Filtrar"),
            .tamanhoBusca = 35,
            .abas = titulosAbas(abasCFe()),
            .titulos = titulosColunas(kColunasCFe, [](int c) { return tituloColunaCFe(ColunaCFe(c)); }),
            .larguras = {0.04, 0.07, 0.09, 0.24, 0.09, 0.09, 0.09, 0.09, 0.09, 0.06, 0.08, 0.08, 0.08, 0.08,
                         0.08},
            .rotuloChave = QStringLiteral("CHAVE:"),
            .colunaData = int(ColunaCFe::DataEmissao),
            .colunaTotal = int(ColunaCFe::Total)};
}

} // namespace

std::unique_ptr<TDMSat> criarModuloSat(ortaga::Contexto& contexto) {
    const QString pasta = ortaga::pastaPrograma();
    auto dm = std::make_unique<TDMSat>(contexto.conexao(), contexto.sessao().empresa, contexto.terminal(),
                                       instalacaoSatDoPrograma(pasta));
    dm->GravaLog = [](const QString& t) { GravaLog(t); };
    dm->Aviso = [](const QString& t) { Mensagens::atencao(t); };
    return dm;
}

TfrmSat::TfrmSat(ortaga::Contexto& contexto, QWidget* parent, const ortaga::forms::Partida& partida)
    : TfrmListaCupons(contexto, modeloSat(), parent),
      m_servico(contexto.servico<ortaga::pos_fiscal::ServicoNFCe>().cupons()), m_partida(partida) {
    setObjectName(QStringLiteral("frmSat"));
    const QString tipo = m_servico.tipoAplicativo();
    setWindowTitle(tipo == QLatin1String("S")   ? QStringLiteral("SAT-CFe")
                   : tipo == QLatin1String("M") ? QStringLiteral("MFE-CFe")
                                                : QStringLiteral("SAT- CFe"));
    resize(1280, 680);

    lblDescricao = lblLocalizar;
    lblItem = lblRegistros;
    lblItem->setObjectName(QStringLiteral("lblItem"));
    DBGrid1->setColumnHidden(int(ColunaCFe::Protocolo), true);
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);

    btnCancelar = botao("F2 | Cancelar", "btnCancelar", this);
    btnEnviarTodos = botao("F3 | Enviar\nTodos", "btnEnviarTodos", this);
    btnEnviar = botao("F4 | Enviar\nIndividual", "btnEnviar", this);
    btnImprimir = botao("F5 | Imprimir", "btnImprimir", this);
    btnImprimir->setToolTip(QStringLiteral("Reimpressão do CFe"));
    btnVisualizar = botao("F10 | Visualizar", "btnVisualizar", this);
    btnEmail = botao("F8 | E-mail", "btnEmail", this);
    btnRelatorio = botao("F6 | Relatório", "btnRelatorio", this);
    btnFecharMes = botao("F11 | Fechar\nMês", "btnFecharMes", this);
    for (QPushButton* b : {btnEnviarTodos, btnEnviar, btnEmail})
        b->setVisible(false);

    pnExportar = new QGroupBox(QStringLiteral("Gerar PDF / XML"), this);
    pnExportar->setObjectName(QStringLiteral("pnExportar"));
    edtEmail = new QComboBox(pnExportar);
    edtEmail->setObjectName(QStringLiteral("edtEmail"));
    edtEmail->setEditable(true);
    manterCaixa(edtEmail->lineEdit());
    edtArquivo = new QLineEdit(pnExportar);
    edtArquivo->setObjectName(QStringLiteral("edtArquivo"));
    edtRelatorio = new QLineEdit(pnExportar);
    edtRelatorio->setObjectName(QStringLiteral("edtRelatorio"));
    for (QLineEdit* e : {edtArquivo, edtRelatorio}) {
        manterCaixa(e);
        e->setReadOnly(true);
    }
    ProgressBar1 = new QProgressBar(pnExportar);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    BitBtn1 = botao("Gerar", "BitBtn1", pnExportar);
    Button1 = botao("Enviar E-mail", "Button1", pnExportar);
    BitBtn2 = botao("Sair", "BitBtn2", pnExportar);
    auto* pl = new QVBoxLayout(pnExportar);
    for (auto [rotulo, campo] : {std::pair<const char*, QWidget*>{"E-mail Contador", edtEmail},
                                 {"Arquivo", edtArquivo},
                                 {"Caminho Relatório", edtRelatorio}}) {
        auto* linha = new QHBoxLayout;
        auto* r = new QLabel(QString::fromUtf8(rotulo), pnExportar);
        r->setMinimumWidth(120);
        linha->addWidget(r);
        linha->addWidget(campo, 1);
        pl->addLayout(linha);
    }
    pl->addWidget(ProgressBar1);
    auto* pb = new QHBoxLayout;
    pb->addStretch();
    pb->addWidget(BitBtn1);
    pb->addWidget(Button1);
    pb->addWidget(BitBtn2);
    pl->addLayout(pb);
    pnExportar->hide();

    auto* comandos = new QHBoxLayout;
    for (QPushButton* b : {btnCancelar, btnEnviarTodos, btnEnviar, btnImprimir, btnVisualizar, btnEmail,
                           btnRelatorio, btnFecharMes})
        comandos->addWidget(b);
    comandos->addStretch();

    layoutTela->addWidget(pnExportar);
    layoutTela->addLayout(barraChave);
    layoutTela->addLayout(comandos);

    Habilitacoes(QStringLiteral("MnNFCe"));
    btnCancelar->setVisible(direitos.editar);
    criarModulo = [this] { return criarModuloSat(this->contexto()); };

    connect(TabSet1, &QTabBar::currentChanged, this, [this] { localiza(); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { aoMudarLinha(); });
    connect(DBGrid2, &QTableWidget::cellDoubleClicked, this, [this](int r, int) {
        if (!m_partida.liberaProduto) {
            Mensagens::informacao(
                QStringLiteral("Usuário não tem permissão para alterar os dados cadastrais do produto!"));
            return;
        }
        const QTableWidgetItem* codigo = DBGrid2->item(r, 2);
        if (!codigo)
            return;
        try {
            TFrmCadProduto cadastro(this->contexto(), this);
            if (cadastro.editar(codigo->text().toInt()))
                ortaga::forms::executarModal(cadastro);
        } catch (const std::exception& e) {
            Mensagens::erro(ortaga::mensagemDe(e));
        }
        aoMudarLinha();
    });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnVisualizar, &QPushButton::clicked, this, [this] { btnVisualizarClick(); });
    connect(btnRelatorio, &QPushButton::clicked, this, [this] { btnRelatorioClick(); });
    connect(btnFecharMes, &QPushButton::clicked, this, [this] { btnFecharMesClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { pnExportar->hide(); });
    teclaBotao(Qt::Key_F2, btnCancelar);
    teclaBotao(Qt::Key_F5, btnImprimir);
    teclaBotao(Qt::Key_F6, btnRelatorio);
    teclaBotao(Qt::Key_F10, btnVisualizar);
    teclaBotao(Qt::Key_F11, btnFecharMes);
    // F3, F4 and F8 belong to hidden buttons: they do nothing.
    for (int k : {Qt::Key_F3, Qt::Key_F4, Qt::Key_F8})
        tecla(k, [] {});
    tecla(Qt::Key_F9, [this] { edtLoc->setFocus(); });
    ortaga::forms::enterComoTab(this);
}

void TfrmSat::PosOnShow() {
    if (!m_servico.terminalCadastrado(contexto().terminal()))
        Mensagens::informacao(QStringLiteral("Terminal não cadastrado!"));
    edtEmail->clear();
    edtEmail->addItems(m_servico.emailsContador());
    tamanho();
    ordenarPeloNumero();
    edtLoc->setFocus();
}

FiltroCFe TfrmSat::filtro() const {
    FiltroCFe f;
    f.empresa = sessao().empresa;
    f.inicio = lerDataDigitada(maskInicio->text());
    f.fim = lerDataDigitada(maskFim->text());
    f.coluna = idx;
    f.texto = edtLoc->text();
    f.situacao = abasCFe().value(TabSet1->currentIndex()).situacao;
    f.descendente = descendente;
    return f;
}

void TfrmSat::localiza() {
    try {
        m_linhas = m_servico.listar(filtro());
    } catch (const ortaga::Erro& e) {
        m_linhas.clear();
        preencherLista();
        Mensagens::erro(e.mensagem());
        return;
    }
    preencherLista();
}

void TfrmSat::preencherLista() {
    ortaga::cupons::mostrarDocumentos(
        DBGrid1, m_linhas,
        [](const LinhaCFe& l) {
            return ortaga::cupons::textosCupom(l, l.numeroCfe)
                   << l.serieSat << l.cnf << QString::number(l.cdv)
                   << (l.sessao ? QString::number(l.sessao) : QString())
                   << (l.cstat ? QString::number(l.cstat) : QString()) << l.xmotivo;
        },
        lblTotal, lblItem);
    aoMudarLinha();
}

const LinhaCFe* TfrmSat::atual() const {
    return ortaga::cupons::linhaAtual(DBGrid1, m_linhas);
}

void TfrmSat::aoMudarLinha() {
    const LinhaCFe* l = atual();
    ortaga::forms::mostrarChave(edtChave, btnCopiarChave, l ? l->chave : QString());
    DBGrid2->setRowCount(0);
    Currency total;
    if (l) {
        const QList<ItemNFCeLista> itens = m_servico.itens(l->codigo);
        total = ortaga::cupons::mostrarItens(DBGrid2, itens);
    }
    lblTotalItens->setText(dinheiro(total));
    lblTotalNota->setText(l ? dinheiro(l->total) : QStringLiteral("0,00"));
}

void TfrmSat::comDispositivo(const std::function<void(OperacoesCFe&)>& acao) {
    try {
        std::unique_ptr<TDMSat> dm = criarModulo();
        OperacoesCFe op = familia().operacoesCFe(*dm);
        op.avisar = [](const QString& m) { Mensagens::atencao(m); };
        op.erro = [](const QString& m) { Mensagens::erro(m); };
        acao(op);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
}

void TfrmSat::btnCancelarClick() {
    // The right is checked here too: a hidden button's key or a stale click does nothing.
    if (!btnCancelar->isVisible() || !direitos.editar)
        return;
    const LinhaCFe* l = atual();
    if (!l)
        return;
    if (ortaga::pos::EstadoNFCe::daLetra(l->situacao) == ortaga::pos::EstadoNFCe::Cancelado) {
        Mensagens::erro(QStringLiteral("Este CFe já está cancelado!"));
        return;
    }
    if (ortaga::pos::EstadoNFCe::daLetra(l->situacao) != ortaga::pos::EstadoNFCe::Transmitido) {
        Mensagens::erro(
            QStringLiteral("Não é possível realizar o cancelamento do CFe não enviado para o SAT"));
        return;
    }
    const int codigo = l->codigo;
    if (!Mensagens::confirmacao(QStringLiteral("Confirmar o cancelamento do CFe?")))
        return;
    if (!ortaga::cupons::supervisorAutoriza(*this))
        return;
    btnCancelar->setEnabled(false);
    bool cancelado = false;
    comDispositivo([&](OperacoesCFe& op) {
        op.Cancelar(codigo);
        cancelado = true;
    });
    btnCancelar->setEnabled(true);
    btnFiltrarClick(false);
    if (cancelado)
        Mensagens::informacao(QStringLiteral("Cancelamento realizado com sucesso!"));
}

void TfrmSat::btnImprimirClick() {
    const LinhaCFe* l = atual();
    if (!l || !Mensagens::confirmacao(QStringLiteral("Confirmar a reimpressão do CFe?")))
        return;
    const int codigo = l->codigo;
    comDispositivo([codigo](OperacoesCFe& op) { op.Imprimir(codigo, false); });
}

void TfrmSat::btnVisualizarClick() {
    const LinhaCFe* l = atual();
    if (!l)
        return;
    const int codigo = l->codigo;
    comDispositivo([codigo](OperacoesCFe& op) { op.Imprimir(codigo, true); });
}

void TfrmSat::btnRelatorioClick() {
    try {
        std::unique_ptr<ortaga::report::Report> r =
            m_servico.Relatorio(lerDataDigitada(maskInicio->text()), lerDataDigitada(maskFim->text()));
        if (!r)
            return;
        btnRelatorio->setEnabled(false);
        const auto liberar = qScopeGuard([this] { btnRelatorio->setEnabled(true); });
        ortaga::forms::mostrarRelatorio(*r, this);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
}

PastasPacoteCFe TfrmSat::pastasPacote() {
    return pastasPacoteCFe(ortaga::pastaPrograma(), m_servico.cnpjEmpresa(),
                           lerDataDigitada(maskInicio->text()));
}

void TfrmSat::btnFecharMesClick() {
    const QDate inicio = lerDataDigitada(maskInicio->text());
    if (!inicio.isValid()) {
        Mensagens::erro(QStringLiteral("Intervalo de datas inválido!"));
        return;
    }
    const PastasPacoteCFe p = pastasPacote();
    QDir().mkpath(p.mes);
    if (m_linhas.isEmpty())
        return;
    pnExportar->show();
    const QStringList contadores = m_servico.emailsContador();
    edtEmail->clear();
    edtEmail->addItems(contadores);
    if (!contadores.isEmpty())
        edtEmail->setCurrentIndex(0);
    edtArquivo->setText(QDir::toNativeSeparators(p.zip));
    edtRelatorio->setText(QDir::toNativeSeparators(p.mes));
    edtEmail->setFocus();
}

void TfrmSat::BitBtn1Click() {
    const QDate inicio = lerDataDigitada(maskInicio->text());
    const QDate fim = lerDataDigitada(maskFim->text());
    if (const QString m = checarPeriodoPacote(inicio, fim); !m.isEmpty()) {
        Mensagens::informacao(m);
        return;
    }
    BitBtn1->setEnabled(false);
    const auto liberar = qScopeGuard([this] { BitBtn1->setEnabled(true); });
    try {
        ProgressBar1->setMinimum(0);
        ProgressBar1->setValue(0);
        const PastasPacoteCFe p =
            m_servico.Gerar(inicio, fim, ortaga::pastaPrograma(), [this](int feitos, int total) {
                ProgressBar1->setMaximum(total);
                ProgressBar1->setValue(feitos);
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
        edtArquivo->setText(QDir::toNativeSeparators(p.zip));
        edtRelatorio->setText(QDir::toNativeSeparators(p.mes));
        Mensagens::informacao(QStringLiteral("Compactação concluída!"));
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
}

void TfrmSat::Button1Click() {
    Button1->setEnabled(false);
    const auto liberar = qScopeGuard([this] { Button1->setEnabled(true); });
    const LinhaCFe* l = atual();
    const QDate mes = l && l->emissao.isValid() ? l->emissao.date() : lerDataDigitada(maskInicio->text());
    const QString zip = QDir::fromNativeSeparators(edtArquivo->text());
    const QString relatorio =
        QDir::fromNativeSeparators(edtRelatorio->text()) + QStringLiteral("/Lista SAT.pdf");
    try {
        ProgressBar1->setMaximum(11);
        m_servico.EnviarEmail(edtEmail->currentText(), zip, QDir::cleanPath(relatorio), mes, arquivoCAEmail,
                              [this](int passo) {
                                  ProgressBar1->setValue(passo);
                                  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                              });
        Mensagens::informacao(QStringLiteral("E-mail enviado com sucesso!"));
    } catch (const std::exception& e) {
        const QString m = ortaga::mensagemDe(e);
        if (m == QLatin1String("Informe o e-mail do contador!") || m == QLatin1String("Arquivo não existe!"))
            Mensagens::informacao(m);
        else
            Mensagens::erro(m);
    }
}
