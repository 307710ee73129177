#include "uOrcamento.h"

#include "AuxiliaresPessoas.h"
#include "DMImpressao.h"
#include "Erro.h"
#include "GravaLog.h"
#include "Mensagens.h"
#include "Modal.h"
#include "PainelLista.h"
#include "Programa.h"
#include "RelatorioOrcamento.h"
#include "Relatorios.h"
#include "uCadOrcamento.h"
#include "uEmail.h"
#include "uSupervisor.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSaveFile>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Currency;
using ortaga::Mensagens;
using namespace ortaga::orcamentos;

namespace {

const QString kData = QStringLiteral("dd/MM/yyyy");
const QString kTela = QStringLiteral("MnOramento");
const char* const kTitulos[] = {"Número", "Data", "Cliente", "Vendedor", "Cidade", "UF", "Total"};
// Widths of the columns, in per cent of the screen.
const double kLarguras[] = {6, 7, 30, 23, 16, 5, 8};
const char* const kSituacoes[] = {"", "A", "F", "C", "I"};

QString titulo(int c) {
    return QString::fromUtf8(kTitulos[c]);
}

QPushButton* botao(const char* texto, const char* nome, QWidget* pai) {
    auto* b = new QPushButton(QString::fromUtf8(texto), pai);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    return b;
}

// Keeps a button disabled while its action runs.
struct Desliga {
    QPushButton* b;
    explicit Desliga(QPushButton* botao) : b(botao) { b->setEnabled(false); }
    ~Desliga() { b->setEnabled(true); }
};

} // namespace

TfrmOrcamento::TfrmOrcamento(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmDefault(contexto, parent), m_servico(contexto.conexao(), contexto.sessao().empresa) {
    setObjectName(QStringLiteral("frmOrcamento"));
    setWindowTitle(QStringLiteral("Orçamentos"));
    resize(1000, 600);

    grpFiltro = new QGroupBox(QStringLiteral("F12 Filtro"), this);
    edtInicio = new QLineEdit(grpFiltro);
    edtInicio->setObjectName(QStringLiteral("edtInicio"));
    edtFim = new QLineEdit(grpFiltro);
    edtFim->setObjectName(QStringLiteral("edtFim"));
    for (QLineEdit* e : {edtInicio, edtFim}) {
        e->setInputMask(QStringLiteral("99/99/9999"));
        e->setMaximumWidth(100);
    }
    btnFiltrar = botao("Filtrar Período", "btnFiltrar", grpFiltro);
    lblLocalizar = new QLabel(grpFiltro);
    edtLoc = new QLineEdit(grpFiltro);
    edtLoc->setObjectName(QStringLiteral("edtLoc"));
    edtLoc->setMaxLength(35);
    edtLoc->setToolTip(QStringLiteral("Digite aqui sua pesquisa"));
    auto* hf = new QHBoxLayout(grpFiltro);
    hf->addWidget(new QLabel(QStringLiteral("Período de"), grpFiltro));
    hf->addWidget(edtInicio);
    hf->addWidget(new QLabel(QStringLiteral("até"), grpFiltro));
    hf->addWidget(edtFim);
    hf->addWidget(btnFiltrar);
    hf->addSpacing(20);
    hf->addWidget(lblLocalizar);
    hf->addWidget(edtLoc, 1);

    tabSituacao = new QTabBar(this);
    tabSituacao->setObjectName(QStringLiteral("tabSituacao"));
    for (const char* t : {"Todos", "Aberto", "Fechado", "Cancelado", "Importado"})
        tabSituacao->addTab(QLatin1String(t));
    tabSituacao->setFocusPolicy(Qt::NoFocus);

    DBGrid1 = new QTableWidget(0, 7, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int c = 0; c < 7; ++c)
        DBGrid1->setHorizontalHeaderItem(c, new QTableWidgetItem(titulo(c)));
    pintarGrade(DBGrid1, QColor(0xE7, 0xEC, 0xF1), QColor(0xF5, 0xF8, 0xFA), QColor(0xC0, 0xC0, 0xC0),
                Qt::black, true);
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setStyleSheet(QStringLiteral("font-weight: bold"));
    auto* ht = new QHBoxLayout;
    ht->addStretch();
    ht->addWidget(new QLabel(QStringLiteral("TOTAL  |"), this));
    ht->addWidget(lblTotal);

    bbNovo = botao("F2 | Novo", "bbNovo", this);
    bbAlterar = botao("F3 | Alterar", "bbAlterar", this);
    btnCancelar = botao("F4 - Cancelar", "btnCancelar", this);
    btnAtualizar = botao("F5 | Atualizar", "btnAtualizar", this);
    btnImp = botao("F6 | Imprimir", "btnImp", this);
    bbView = botao("F7 | Visualizar", "bbView", this);
    btnEmail = botao("F9 | Email", "btnEmail", this);
    btnWhats = botao("F10 Enviar", "btnWhats", this);
    auto* hb = new QHBoxLayout;
    for (QPushButton* b : {bbNovo, bbAlterar, btnCancelar, btnAtualizar, btnImp, bbView, btnEmail, btnWhats})
        hb->addWidget(b);
    hb->addStretch();

    pnlImprimir = new QGroupBox(QStringLiteral("Impressão | Orçamento"), this);
    pnlImprimir->setObjectName(QStringLiteral("pnlImprimir"));
    pnlImprimir->setAutoFillBackground(true);
    btnVisualizar = botao("Visualizar", "btnVisualizar", pnlImprimir);
    btnBobina = botao("Bobina", "btnBobina", pnlImprimir);
    btnSairImp = botao("Sair", "btnSairImp", pnlImprimir);
    auto* hp = new QHBoxLayout(pnlImprimir);
    hp->addWidget(btnVisualizar);
    hp->addWidget(btnBobina);
    hp->addWidget(btnSairImp);
    pnlImprimir->resize(360, 80);
    pnlImprimir->hide();

    auto* v = new QVBoxLayout(this);
    v->addWidget(grpFiltro);
    v->addWidget(tabSituacao);
    v->addWidget(DBGrid1, 1);
    v->addLayout(ht);
    v->addLayout(hb);

    connect(btnFiltrar, &QPushButton::clicked, this, [this] {
        localiza();
        edtLoc->setFocus();
    });
    connect(edtLoc, &QLineEdit::textChanged, this, [this] { localiza(); });
    connect(tabSituacao, &QTabBar::currentChanged, this, [this] { localiza(); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { escolherColuna(c); });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { bbAlterarClick(); });
    connect(bbNovo, &QPushButton::clicked, this, [this] { bbNovoClick(); });
    connect(bbAlterar, &QPushButton::clicked, this, [this] { bbAlterarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    connect(btnAtualizar, &QPushButton::clicked, this, [this] { btnAtualizarClick(); });
    connect(btnImp, &QPushButton::clicked, this, [this] { btnImpClick(); });
    connect(bbView, &QPushButton::clicked, this, [this] { bbViewClick(); });
    connect(btnEmail, &QPushButton::clicked, this, [this] { btnEmailClick(); });
    connect(btnWhats, &QPushButton::clicked, this, [this] { btnWhatsClick(); });
    connect(btnVisualizar, &QPushButton::clicked, this, [this] { btnVisualizarClick(); });
    connect(btnBobina, &QPushButton::clicked, this, [this] { imprimepedido(); });
    connect(btnSairImp, &QPushButton::clicked, this, [this] {
        pnlImprimir->hide();
        edtLoc->setFocus();
    });
    teclaBotao(Qt::Key_F2, bbNovo);
    teclaBotao(Qt::Key_F3, bbAlterar);
    teclaBotao(Qt::Key_F4, btnCancelar);
    teclaBotao(Qt::Key_F5, btnAtualizar);
    teclaBotao(Qt::Key_F6, btnImp);
    teclaBotao(Qt::Key_F7, bbView);
    teclaBotao(Qt::Key_F9, btnEmail);
    teclaBotao(Qt::Key_F10, btnWhats);
    tecla(Qt::Key_F12, [this] { edtInicio->setFocus(); });
    // Up and Down in the search box walk the list.
    const auto mover = [this](int passo) {
        if (DBGrid1->rowCount() == 0)
            return;
        DBGrid1->setCurrentCell(std::clamp(DBGrid1->currentRow() + passo, 0, DBGrid1->rowCount() - 1), 0);
    };
    teclaEm(Qt::Key_Down, edtLoc, [mover] { mover(1); });
    teclaEm(Qt::Key_Up, edtLoc, [mover] { mover(-1); });
    teclaEm(Qt::Key_Return, edtFim, [this] { btnFiltrar->click(); });
    teclaEm(Qt::Key_Enter, edtFim, [this] { btnFiltrar->click(); });

    const QDate hoje = QDate::currentDate();
    edtInicio->setText(inicioSemana(hoje).toString(kData));
    edtFim->setText(hoje.toString(kData));

    Habilitacoes(kTela);
    bbNovo->setVisible(direitos.incluir);
    bbAlterar->setVisible(direitos.editar);
    btnCancelar->setVisible(direitos.editar);
    titulos();
}

QDate TfrmOrcamento::inicioSemana(const QDate& hoje) {
    return hoje.addDays(1 - hoje.dayOfWeek());
}

void TfrmOrcamento::PosOnShow() {
    escolherColuna(0);
    edtLoc->setFocus();
    posicionarPainel();
}

void TfrmOrcamento::resizeEvent(QResizeEvent* e) {
    TfrmDefault::resizeEvent(e);
    for (int i = 0; i < 7; ++i)
        DBGrid1->setColumnWidth(i, static_cast<int>(std::lround(width() * kLarguras[i] / 100)));
    posicionarPainel();
}

void TfrmOrcamento::posicionarPainel() {
    const int h = height() / 2 - pnlImprimir->height() / 2;
    pnlImprimir->move(width() / 2 - pnlImprimir->width() / 2, h - static_cast<int>(std::lround(0.3 * h)));
}

void TfrmOrcamento::titulos() {
    for (int c = 0; c < 7; ++c) {
        QTableWidgetItem* h = DBGrid1->horizontalHeaderItem(c);
        h->setText(c == idx ? QStringLiteral(">>") + titulo(c) : titulo(c));
        QFont f = h->font();
        f.setBold(c == idx);
        h->setFont(f);
    }
    lblLocalizar->setText(QStringLiteral("Localizar <<") + titulo(idx) + QStringLiteral(">>"));
    // Number and date take digits; the total digits and the comma.
    const QString padrao = idx == 6   ? QStringLiteral("[0-9,]*")
                           : idx <= 1 ? QStringLiteral("[0-9]*")
                                      : QString();
    edtLoc->setValidator(
        padrao.isEmpty() ? nullptr : new QRegularExpressionValidator(QRegularExpression(padrao), edtLoc));
}

void TfrmOrcamento::escolherColuna(int coluna) {
    idx = std::clamp(coluna, 0, 6);
    {
        const QSignalBlocker b(edtLoc);
        edtLoc->clear();
    }
    titulos();
    if (idx == 1)
        edtInicio->setFocus();
    else
        edtLoc->setFocus();
    localiza();
}

const LinhaOrcamento* TfrmOrcamento::atual() const {
    const int r = DBGrid1->currentRow();
    return r >= 0 && r < m_linhas.size() ? &m_linhas[r] : nullptr;
}

void TfrmOrcamento::selecionar(int codigo) {
    for (int r = 0; r < m_linhas.size(); ++r)
        if (m_linhas[r].codigo == codigo) {
            DBGrid1->setCurrentCell(r, 0);
            return;
        }
    if (!m_linhas.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
}

void TfrmOrcamento::localiza() {
    FiltroOrcamentos f;
    f.empresa = sessao().empresa;
    f.inicio = QDate::fromString(edtInicio->text(), kData);
    f.fim = QDate::fromString(edtFim->text(), kData);
    if (!f.inicio.isValid() || !f.fim.isValid()) {
        Mensagens::erro(QStringLiteral("'%1' não é uma data válida")
                            .arg(f.inicio.isValid() ? edtFim->text() : edtInicio->text()));
        return; // the list keeps its rows
    }
    f.coluna = idx;
    f.texto = edtLoc->text();
    f.situacao = QLatin1String(kSituacoes[std::clamp(tabSituacao->currentIndex(), 0, 4)]);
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
        const LinhaOrcamento& l = m_linhas[r];
        const QStringList textos = {
            QString::number(l.codigo), l.data.toString(kData), l.cliente, l.vendedor, l.cidade, l.uf,
            l.total.toBrazilian(2)};
        for (int c = 0; c < 7; ++c) {
            auto* item = new QTableWidgetItem(textos[c]);
            if (c == 0 || c == 6)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGrid1->setItem(r, c, item);
        }
        total += l.total;
    }
    lblTotal->setText(total.toBrazilian(2));
    if (!m_linhas.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
}

void TfrmOrcamento::btnAtualizarClick() {
    if (!btnAtualizar->isEnabled())
        return;
    Desliga d(btnAtualizar);
    const LinhaOrcamento* l = atual();
    const int codigo = l ? l->codigo : 0;
    localiza();
    selecionar(codigo);
}

void TfrmOrcamento::bbNovoClick() {
    if (!bbNovo->isVisible())
        return;
    try {
        TfrmCadOrcamento tela(contexto(), TfrmCadOrcamento::Modo::Novo, 0, this);
        ortaga::forms::executarModal(tela);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
    btnAtualizarClick();
    edtLoc->setFocus();
}

void TfrmOrcamento::bbAlterarClick() {
    if (!bbAlterar->isVisible() || !bbAlterar->isEnabled())
        return;
    const LinhaOrcamento* l = atual();
    if (!l)
        return;
    const int codigo = l->codigo;
    if (l->situacao == QLatin1String("C")) {
        Mensagens::atencao(QStringLiteral("Orçamento Cancelado não pode ser Alterado!"));
        return;
    }
    {
        Desliga d(bbAlterar);
        if (l->situacao == QLatin1String("F")) {
            if (!Mensagens::confirmacao(QStringLiteral("Tem certeza que deseja REABRIR ORÇAMENTO")))
                return;
            if (!AutorizaSupervisor(contexto(), kTela, QStringLiteral("ALTERAR"),
                                    QStringLiteral("Reabrir orçamento nº ") + QString::number(codigo))) {
                edtLoc->setFocus();
                return;
            }
        }
        try {
            TfrmCadOrcamento tela(contexto(), TfrmCadOrcamento::Modo::Alterar, codigo, this);
            ortaga::forms::executarModal(tela);
        } catch (const std::exception& e) {
            Mensagens::atencao(ortaga::mensagemDe(e));
        }
    }
    localiza();
    selecionar(codigo);
}

void TfrmOrcamento::bbViewClick() {
    const LinhaOrcamento* l = atual();
    if (!l || !bbView->isEnabled())
        return;
    Desliga d(bbView);
    try {
        TfrmCadOrcamento tela(contexto(), TfrmCadOrcamento::Modo::Visualizar, l->codigo, this);
        ortaga::forms::executarModal(tela);
    } catch (const std::exception& e) {
        Mensagens::atencao(ortaga::mensagemDe(e));
    }
    edtLoc->setFocus();
}

void TfrmOrcamento::btnCancelarClick() {
    if (!btnCancelar->isVisible() || !btnCancelar->isEnabled())
        return;
    const LinhaOrcamento* l = atual();
    if (!l)
        return;
    const int codigo = l->codigo;
    {
        Desliga d(btnCancelar);
        if (l->situacao == QLatin1String("C")) {
            Mensagens::atencao(QStringLiteral("Orçamento já está CANCELADO!"));
            return;
        }
        if (l->situacao == QLatin1String("F") &&
            !AutorizaSupervisor(contexto(), kTela, QStringLiteral("CANCELAR"),
                                QStringLiteral("Cancelar orçamento nº ") + QString::number(codigo)))
            return;
        if (!Mensagens::confirmacao(QStringLiteral("Tem certeza que CANCELAR ORÇAMENTO?")))
            return;
        try {
            m_servico.cancelar(codigo);
        } catch (const std::exception& e) {
            Mensagens::atencao(ortaga::mensagemDe(e));
            return;
        }
        Mensagens::informacao(QStringLiteral("Orçamento Cancelado Com Sucesso!"));
    }
    localiza();
    selecionar(codigo);
}

void TfrmOrcamento::btnImpClick() {
    posicionarPainel();
    pnlImprimir->show();
    pnlImprimir->raise();
    btnVisualizar->setFocus();
}

void TfrmOrcamento::btnVisualizarClick() {
    const LinhaOrcamento* l = atual();
    if (l) {
        Desliga d(btnImp);
        try {
            ortaga::forms::mostrarRelatorio(
                ortaga::forms::relatorioOrcamento(contexto().conexao(), sessao().empresa, l->codigo), this);
        } catch (const std::exception& e) {
            Mensagens::erro(QStringLiteral("Ocorreu o erro abaixo ao executar o processo escolhido."), e);
        }
    }
    pnlImprimir->hide();
    edtLoc->setFocus();
}

void TfrmOrcamento::imprimepedido() {
    const LinhaOrcamento* l = atual();
    if (!l)
        return;
    QString texto;
    try {
        texto = m_servico.bobina(l->codigo, sessao().empresa, QDateTime::currentDateTime());
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
        return;
    }
    // The receipt is kept as orcamento.txt in the program folder, also when the printer fails.
    QSaveFile arquivo(QDir(ortaga::pastaPrograma()).filePath(QStringLiteral("orcamento.txt")));
    if (arquivo.open(QIODevice::WriteOnly | QIODevice::Text)) {
        arquivo.write(texto.toUtf8());
        if (!arquivo.commit())
            GravaLog(QStringLiteral("Não foi possível gravar orcamento.txt: ") + arquivo.errorString());
    }
    try {
        if (!contexto().temImpressao())
            throw ortaga::Erro(QStringLiteral("Impressora não configurada neste terminal!"));
        ortaga::pos::TDMImpressao& imp = contexto().impressao();
        imp.ConfiguraImpressora(QString());
        imp.ImprimeLogo();
        imp.ImprimeTexto(texto);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
}

QString TfrmOrcamento::pastaTemp() const {
    const QString pasta = QDir(ortaga::pastaPrograma()).filePath(QStringLiteral("Temp"));
    QDir().mkpath(pasta);
    return pasta;
}

void TfrmOrcamento::btnEmailClick() {
    const LinhaOrcamento* l = atual();
    if (!l || !btnEmail->isEnabled())
        return;
    Desliga d(btnEmail);
    const int codigo = l->codigo;
    try {
        const QString pdf = ortaga::forms::exportarPdfOrcamento(
            contexto().conexao(), sessao().empresa, codigo, QDir(pastaTemp()).filePath("ORCAMENTO.PDF"));
        const std::optional<Orcamento> o = m_servico.abrir(codigo);
        TFrmEmail email(contexto(), this);
        email.vNome = m_servico.fantasiaEmpresa(sessao().empresa);
        email.vTipo = QStringLiteral("ORCAMENTO");
        email.vTituloAnexo = QStringLiteral("ORCAMENTO N.") + QString::number(codigo);
        email.eNotaFiscal = false;
        email.AnexaArquivo = true;
        if (o && o->FK_CLIENTE > 0)
            email.edtEmail->setText(ortaga::pessoas::AuxiliaresPessoas(contexto().conexao())
                                        .buscaemailPessoa(o->FK_CLIENTE)
                                        .toLower());
        email.EdtAssunto->setText(QStringLiteral("ORCAMENTO N.") + QString::number(codigo));
        email.edtMensagem->setText(QStringLiteral("SEGUE EM ANEXO ") + email.EdtAssunto->text());
        email.LstAnexo->clear();
        email.LstAnexo->addItem(pdf);
        ortaga::forms::executarModal(email);
    } catch (const std::exception& e) {
        Mensagens::erro(QStringLiteral("Ocorreu o erro abaixo ao executar o processo escolhido."), e);
    }
}

void TfrmOrcamento::btnWhatsClick() {
    const LinhaOrcamento* l = atual();
    if (!l || !btnWhats->isEnabled())
        return;
    Desliga d(btnWhats);
    const int codigo = l->codigo;
    try {
        const QString pdf = ortaga::forms::exportarPdfOrcamento(
            contexto().conexao(), sessao().empresa, codigo,
            QDir(pastaTemp()).filePath(QStringLiteral("ORCAMENTO%1.pdf").arg(codigo)));
        if (!QFile::exists(pdf)) {
            Mensagens::erro(QStringLiteral("Não foi possível gerar o PDF do orçamento!"));
            return;
        }
        const std::optional<Orcamento> o = m_servico.abrir(codigo);
        QInputDialog pergunta(this);
        pergunta.setObjectName(QStringLiteral("frmNumeroWhats"));
        pergunta.setWindowTitle(QStringLiteral("Digite o numero do whatsapp"));
        pergunta.setLabelText(QStringLiteral("Número:"));
        const QString proposto = limparFone(o ? o->CELULAR : QString());
        pergunta.setTextValue(proposto);
        // Cancel keeps the proposed number.
        const QString numero = ortaga::forms::executarModal(pergunta) == QDialog::Accepted
                                   ? limparFone(pergunta.textValue())
                                   : proposto;
        if (!foneWhatsappValido(numero)) {
            Mensagens::erro(QStringLiteral("Numero de Celular Inválido!"));
            return;
        }
        m_servico.enviarWhatsapp(codigo, sessao().empresa, QFileInfo(pdf).absoluteFilePath(), numero,
                                 QDateTime::currentDateTime());
        Mensagens::informacao(QStringLiteral("Solicatação enviada com sucesso!"));
    } catch (const std::exception& e) {
        Mensagens::erro(QStringLiteral("Ocorreu o erro abaixo ao executar o processo escolhido."), e);
    }
}
