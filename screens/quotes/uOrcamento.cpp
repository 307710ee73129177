/*
 * Runs the quote list: the period, the search column, the typed text and the status tab become a
 * filter, the quote service returns the rows, and the grid shows them with their sum. localiza()
 * fills m_linhas and the grid together, row r of one matching row r of the other, and atual()
 * relies on that to turn the grid's current row into a quote. The commands start from atual().
 * New, alter and cancel reload the list afterwards and select a row by its code, because a reload
 * replaces the rows that atual() points into.
 */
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
#include "TelasPedido.h"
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
using namespace ortaga::forms;

namespace {

// Used to fill the two period boxes and to show the date column, so both read alike.
const QString kData = QStringLiteral("dd/MM/yyyy");
// The same key loads this screen's rights and is passed on when a supervisor is asked and when a
// quote is cancelled.
const QString kTela = QStringLiteral("MnOramento");
// The position here is the column number everywhere: in kLarguras, in the cells built by
// localiza(), in idx and in the filter's column. A column moved here must move in those places
// too.
const char* const kTitulos[] = {"Número", "Data", "Cliente", "Vendedor", "Cidade", "UF", "Total"};
// Widths of the columns, in per cent of the screen.
const double kLarguras[] = {6, 7, 30, 23, 16, 5, 8};
// Indexed by the status tab, so the order is that of the labels given to abasSituacao(): tab 2,
// "Fechado", gives "F".
const char* const kSituacoes[] = {"", "A", "F", "C", "I"};

// The titles hold accented letters in UTF-8, hence fromUtf8. It is a plain function so that
// marcarColuna() can take it as an argument.
QString titulo(int c) {
    return QString::fromUtf8(kTitulos[c]);
}

} // namespace

// Builds and wires the window without querying the quotes; PosOnShow() starts the first search.
// The service and the start-up decision are kept as references, so both must outlive the window.
TfrmOrcamento::TfrmOrcamento(ortaga::Contexto& contexto, QWidget* parent,
                             const ortaga::forms::Partida& partida)
    : TfrmDefault(contexto, parent), m_servico(contexto.servico<ortaga::orcamentos::Orcamentos>()),
      m_partida(partida) {
    setObjectName(QStringLiteral("frmOrcamento"));
    setWindowTitle(QStringLiteral("Orçamentos"));
    resize(1000, 600);

    // The tuple is unpacked by position. The three line edits share one type, so two swapped names
    // would still compile and mix up the period and the search box.
    std::tie(grpFiltro, edtInicio, edtFim, btnFiltrar, lblLocalizar, edtLoc) = filtroPeriodo(this);
    tabSituacao = abasSituacao({"Todos", "Aberto", "Fechado", "Cancelado", "Importado"}, this);
    DBGrid1 = gradeLista(7, "DBGrid1", this);
    for (int c = 0; c < 7; ++c)
        DBGrid1->setHorizontalHeaderItem(c, new QTableWidgetItem(titulo(c)));
    pintarGrade(DBGrid1, QColor(0xE7, 0xEC, 0xF1), QColor(0xF5, 0xF8, 0xFA), QColor(0xC0, 0xC0, 0xC0),
                Qt::black, true);
    const LinhaTotal ht = linhaTotal(this);
    lblTotal = ht.total;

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

    // This panel is not added to the layout below, because it floats over the list:
    // posicionarPainel() places it and btnImpClick() brings it to the front.
    std::tie(pnlImprimir, btnVisualizar, btnBobina, btnSairImp) =
        painelImpressao(QStringLiteral("Impressão | Orçamento"), this);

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
        this, edtLoc, tabSituacao, DBGrid1, [this] { localiza(); }, [this](int c) { escolherColuna(c); },
        [this] { bbAlterarClick(); });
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
    moverComSetas(*this, edtLoc, DBGrid1);
    // Qt reports the main Return key and the keypad's Enter as different keys, so both are bound.
    teclaEm(Qt::Key_Return, edtFim, [this] { btnFiltrar->click(); });
    teclaEm(Qt::Key_Enter, edtFim, [this] { btnFiltrar->click(); });

    // The opening period runs from this week's Monday up to today; on a Monday both boxes hold the
    // same date.
    const QDate hoje = QDate::currentDate();
    edtInicio->setText(inicioSemana(hoje).toString(kData));
    edtFim->setText(hoje.toString(kData));

    // Must come before the three lines below, which read the rights it loads. Alter and cancel
    // both hang on the edit right.
    Habilitacoes(kTela);
    bbNovo->setVisible(direitos.incluir);
    bbAlterar->setVisible(direitos.editar);
    btnCancelar->setVisible(direitos.editar);
    titulos();
}

// Qt numbers the days from Monday 1 to Sunday 7. A Wednesday moves 1 - 3 = -2 days, a Sunday -6,
// and a Monday stays where it is.
QDate TfrmOrcamento::inicioSemana(const QDate& hoje) {
    return hoje.addDays(1 - hoje.dayOfWeek());
}

// Choosing column 0 also clears the search text and runs the first search, so the window opens
// with its rows loaded.
void TfrmOrcamento::PosOnShow() {
    escolherColuna(0);
    edtLoc->setFocus();
    posicionarPainel();
}

// The column shares add up to 95 per cent of the window's width: at 1000 pixels the number takes
// 60, the customer 300, and 50 are left over.
void TfrmOrcamento::resizeEvent(QResizeEvent* e) {
    TfrmDefault::resizeEvent(e);
    for (int i = 0; i < 7; ++i)
        DBGrid1->setColumnWidth(i, static_cast<int>(std::lround(width() * kLarguras[i] / 100)));
    posicionarPainel();
}

// Centres the panel, then lifts it by 30 per cent of its top distance. With a window 600 high and
// a panel 200 high, h is 200 and the panel lands at 140.
void TfrmOrcamento::posicionarPainel() {
    const int h = height() / 2 - pnlImprimir->height() / 2;
    pnlImprimir->move(width() / 2 - pnlImprimir->width() / 2, h - static_cast<int>(std::lround(0.3 * h)));
}

// Brings the headings, the search label and the accepted characters in line with idx, so it has to
// run after a change of idx. The name columns get a null validator, which lets any text through.
void TfrmOrcamento::titulos() {
    marcarColuna(DBGrid1, idx, titulo, lblLocalizar);
    // Number and date take digits; the total digits and the comma.
    const QString padrao = idx == 6   ? QStringLiteral("[0-9,]*")
                           : idx <= 1 ? QStringLiteral("[0-9]*")
                                      : QString();
    edtLoc->setValidator(
        padrao.isEmpty() ? nullptr : new QRegularExpressionValidator(QRegularExpression(padrao), edtLoc));
}

// A column outside 0 to 6 is moved to the nearest end. The search comes last because it reads both
// the new idx and the emptied box.
void TfrmOrcamento::escolherColuna(int coluna) {
    idx = std::clamp(coluna, 0, 6);
    {
        // Emptying the box must not set off a search while the headings and the validator still
        // belong to the old column. The text goes because a validator does not remove what is
        // already typed.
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

// Null when no row is current or the list is empty. The pointer leads into m_linhas and is valid
// only until the next localiza(), so callers that reload copy the code first.
const LinhaOrcamento* TfrmOrcamento::atual() const {
    const int r = DBGrid1->currentRow();
    return r >= 0 && r < m_linhas.size() ? &m_linhas[r] : nullptr;
}

// When the code is no longer listed, for example because the quote left the current status tab,
// the first row is taken instead; an empty list is left alone.
void TfrmOrcamento::selecionar(int codigo) {
    const int r = posicaoDoCodigo(m_linhas, codigo);
    if (r >= 0 || !m_linhas.isEmpty())
        DBGrid1->setCurrentCell(std::max(r, 0), 0);
}

// An unreadable period leaves rows and total as they were, while a failed query empties the list,
// so old rows are not taken for the new result.
void TfrmOrcamento::localiza() {
    FiltroOrcamentos f;
    f.empresa = sessao().empresa;
    if (!lerPeriodo(edtInicio, edtFim, f.inicio, f.fim))
        return; // the list keeps its rows
    f.coluna = idx;
    f.texto = edtLoc->text();
    // A tab bar without a current tab reports -1, which the clamp turns into 0 instead of reading
    // before the array.
    f.situacao = QLatin1String(kSituacoes[std::clamp(tabSituacao->currentIndex(), 0, 4)]);
    try {
        // Asked anew at each search, and inside the try, so a failure here ends like a failed
        // query.
        f.porParte = m_servico.pesquisaPorParte();
        m_linhas = m_servico.listar(f);
    } catch (const std::exception& e) {
        m_linhas.clear();
        Mensagens::erro(QStringLiteral("Ocorreu o erro abaixo ao executar o processo escolhido."), e);
    }
    // Holds to the end of the method, so code listening to the grid hears neither the half-filled
    // rows nor the jump to the first one.
    const QSignalBlocker b(DBGrid1);
    DBGrid1->setRowCount(static_cast<int>(m_linhas.size()));
    Currency total;
    for (int r = 0; r < m_linhas.size(); ++r) {
        const LinhaOrcamento& l = m_linhas[r];
        preencherLinha(DBGrid1, r,
                       {QString::number(l.codigo), l.data.toString(kData), l.cliente, l.vendedor, l.cidade,
                        l.uf, l.total.toBrazilian(2)},
                       {0, 6});
        // The status is not looked at here: whatever quotes the filter returned are summed, and an
        // empty list shows zero.
        total += l.total;
    }
    lblTotal->setText(total.toBrazilian(2));
    if (!m_linhas.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
}

// The code is copied before localiza(), since l is dead afterwards. With no current row it is 0,
// and selecionar() falls back to the first row unless a quote has that code.
void TfrmOrcamento::btnAtualizarClick() {
    if (!btnAtualizar->isEnabled())
        return;
    DesligaBotao d(btnAtualizar);
    const LinhaOrcamento* l = atual();
    const int codigo = l ? l->codigo : 0;
    localiza();
    selecionar(codigo);
}

// The button is hidden without the right to add, and this test refuses the call however it
// arrives. The reload also runs after an error, and it keeps the row selected before, not the new
// quote.
void TfrmOrcamento::bbNovoClick() {
    if (!bbNovo->isVisible())
        return;
    try {
        TfrmCadOrcamento tela(contexto(), TfrmCadOrcamento::Modo::Novo, 0, this, m_partida);
        ortaga::forms::executarModal(tela);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
    btnAtualizarClick();
    edtLoc->setFocus();
}

// Also runs from the callback given to ligarLista(), without the button, so the right is tested
// here as well. A cancelled quote is refused, a closed one needs a confirmation and a supervisor,
// others open directly.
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
        // The block ends before the reload, so the button is released by then; the early returns
        // inside release it too.
        DesligaBotao d(bbAlterar);
        // Nothing is written to the quote here; the two answers merely let the call reach the
        // editor. The status comes from the loaded row and may be out of date, but the editor
        // raises if the quote can't be opened for alteration.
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
            TfrmCadOrcamento tela(contexto(), TfrmCadOrcamento::Modo::Alterar, codigo, this, m_partida);
            ortaga::forms::executarModal(tela);
        } catch (const std::exception& e) {
            Mensagens::atencao(ortaga::mensagemDe(e));
        }
    }
    localiza();
    selecionar(codigo);
}

// Open to quotes of any status and not tied to a right here. No reload follows, so the selected
// row stays put.
void TfrmOrcamento::bbViewClick() {
    const LinhaOrcamento* l = atual();
    if (!l || !bbView->isEnabled())
        return;
    DesligaBotao d(bbView);
    try {
        TfrmCadOrcamento tela(contexto(), TfrmCadOrcamento::Modo::Visualizar, l->codigo, this, m_partida);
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
    // Filled by position: the texts share one type, so swapping two would compile and show the
    // wrong message.
    const TextosCancelamento textos{QStringLiteral("Orçamento já está CANCELADO!"),
                                    Mensagens::Tipo::Atencao,
                                    QStringLiteral("Cancelar orçamento nº ") + QString::number(codigo),
                                    QStringLiteral("Tem certeza que CANCELAR ORÇAMENTO?"),
                                    Mensagens::Tipo::Atencao,
                                    QStringLiteral("Orçamento Cancelado Com Sucesso!")};
    // The lambda holds codigo by reference, which is enough as long as cancelarLinha() runs it
    // before returning. A false result means nothing was cancelled, and the list is left as it is.
    if (!cancelarLinha(btnCancelar, contexto(), kTela, l->situacao, textos,
                       [&] { m_servico.cancelar(codigo); }))
        return;
    localiza();
    selecionar(codigo);
}

// Placed again before each showing, then raised, as it shares its area with the grid and would
// otherwise be able to lie beneath it.
void TfrmOrcamento::btnImpClick() {
    posicionarPainel();
    pnlImprimir->show();
    pnlImprimir->raise();
    btnVisualizar->setFocus();
}

// Without a current row it just closes the panel. The panel closes after a failed report as well.
void TfrmOrcamento::btnVisualizarClick() {
    const LinhaOrcamento* l = atual();
    if (l) {
        DesligaBotao d(btnImp);
        try {
            ortaga::forms::mostrarRelatorio(ortaga::forms::relatorioOrcamento(contexto(), l->codigo), this);
        } catch (const std::exception& e) {
            Mensagens::erro(QStringLiteral("Ocorreu o erro abaixo ao executar o processo escolhido."), e);
        }
    }
    pnlImprimir->hide();
    edtLoc->setFocus();
}

// Works in three steps that fail differently: no text ends the method, an unsaved file is at most
// logged, and a printing error is shown. The print panel stays open, unlike after the A4 report.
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
    // QSaveFile replaces the old file only at commit(), so a failed write leaves the previous
    // receipt whole.
    if (arquivo.open(QIODevice::WriteOnly | QIODevice::Text)) {
        arquivo.write(texto.toUtf8());
        if (!arquivo.commit())
            GravaLog(QStringLiteral("Não foi possível gravar orcamento.txt: ") + arquivo.errorString());
    }
    try {
        // Tested before impressao() is called; the throw lands in the catch below, so it is shown
        // like a printer error.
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

// Creates the folder on demand; mkpath() also succeeds when it exists. Its result is not looked
// at, so a failure surfaces when the PDF is written.
QString TfrmOrcamento::pastaTemp() const {
    const QString pasta = QDir(ortaga::pastaPrograma()).filePath(QStringLiteral("Temp"));
    QDir().mkpath(pasta);
    return pasta;
}

// The PDF has one fixed name, so the next quote mailed writes to the same file.
void TfrmOrcamento::btnEmailClick() {
    const LinhaOrcamento* l = atual();
    if (!l || !btnEmail->isEnabled())
        return;
    DesligaBotao d(btnEmail);
    const int codigo = l->codigo;
    try {
        const QString pdf = ortaga::forms::exportarPdfOrcamento(contexto(), codigo,
                                                                QDir(pastaTemp()).filePath("ORCAMENTO.PDF"));
        const std::optional<Orcamento> o = m_servico.abrir(codigo);
        TFrmEmail email(contexto(), this);
        email.vNome = m_servico.fantasiaEmpresa(sessao().empresa);
        email.vTipo = QStringLiteral("ORCAMENTO");
        email.vTituloAnexo = QStringLiteral("ORCAMENTO N.") + QString::number(codigo);
        email.eNotaFiscal = false;
        email.AnexaArquivo = true;
        // Without a customer code, or when the quote isn't found, the address stays as the mail
        // window set it and the user can type one.
        if (o && o->FK_CLIENTE > 0)
            email.edtEmail->setText(contexto()
                                        .servico<ortaga::pessoas::AuxiliaresPessoas>()
                                        .buscaemailPessoa(o->FK_CLIENTE)
                                        .toLower());
        email.EdtAssunto->setText(QStringLiteral("ORCAMENTO N.") + QString::number(codigo));
        // Built from the subject, which must therefore be set first: quote 12 gives "SEGUE EM
        // ANEXO ORCAMENTO N.12".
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
    DesligaBotao d(btnWhats);
    const int codigo = l->codigo;
    try {
        // The service receives a path and not the contents, so the quote number goes into the
        // name: quote 12 gets ORCAMENTO12.pdf and quote 13 does not overwrite it.
        const QString pdf = ortaga::forms::exportarPdfOrcamento(
            contexto(), codigo, QDir(pastaTemp()).filePath(QStringLiteral("ORCAMENTO%1.pdf").arg(codigo)));
        if (!QFile::exists(pdf)) {
            Mensagens::erro(QStringLiteral("Não foi possível gerar o PDF do orçamento!"));
            return;
        }
        const std::optional<Orcamento> o = m_servico.abrir(codigo);
        QInputDialog pergunta(this);
        pergunta.setObjectName(QStringLiteral("frmNumeroWhats"));
        pergunta.setWindowTitle(QStringLiteral("Digite o numero do whatsapp"));
        pergunta.setLabelText(QStringLiteral("Número:"));
        // A quote that isn't found proposes an empty number, and the user can still type one.
        const QString proposto = limparFone(o ? o->CELULAR : QString());
        pergunta.setTextValue(proposto);
        // Cancel keeps the proposed number.
        const QString numero = ortaga::forms::executarModal(pergunta) == QDialog::Accepted
                                   ? limparFone(pergunta.textValue())
                                   : proposto;
        // The proposed number passes through here too: after Cancel, a valid stored mobile number
        // is still sent to, and an invalid one ends with this message.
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
