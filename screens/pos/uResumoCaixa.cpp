/*
 * Shows the cash summary of one shift, takes the money counted in the drawer, and records, prints
 * or finishes the closing. PosOnShow decides from m_pedido and the company's setting which parts
 * are visible, then builds and loads the summary. atualizar() also keeps the expected cash in
 * m_esperado, and a counted amount is checked against it before it is written. Leaving goes
 * through done(), which asks for a supervisor unless m_semAutorizacao is set. relatorioResumoCaixa
 * builds the printed report from the same shift data, separately from the window.
 */
#include "uResumoCaixa.h"

#include "Caixas.h"
#include "Erro.h"
#include "FormatoNumero.h"
#include "Mensagens.h"
#include "Relatorios.h"
#include "ResumoCaixa.h"
#include "uSupervisor.h"

#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace ortaga;
using namespace ortaga::pos;

namespace {

// The one money format for the grid, the report and the cash field. The field's text is read back
// by lerValor(), so the mask must stay one that it can parse.
QString valor(Currency v) {
    return formatarMascara(v.exato(), QStringLiteral(",0.00"));
}

} // namespace

// `contado` is printed as given; nothing is written to the shift here. The report keeps a
// reference to `conexao` for its late variables, so the connection must outlive the returned
// report.
report::Report relatorioResumoCaixa(Conexao& conexao, int empresa, int usuario, int lote,
                                    const QString& modelo, Currency contado) {
    ResumosCaixa resumos(conexao);
    const QList<TResumo> linhas = resumos.linhas(usuario, lote);
    const TotaisResumo totais = resumos.totais(usuario, lote);
    // The names are matched to the values of addRow() by position, fifteen on each side, so a
    // column added here needs its value at the same place below. The last three carry the shift's
    // totals and repeat on every row.
    auto dados = std::make_shared<report::MemoryDataset>(
        QStringList{"CODIGO", "LOTE", "USUARIO", "CAIXA", "FPG", "DATA_HORA", "HISTORICO", "ENTRADA", "SAIDA",
                    "TIPO", "FLAG", "FKEMPRESA", "TTOTAL", "TENTRADA", "TSAIDA"});
    for (const TResumo& l : linhas)
        dados->addRow({l.Codigo, l.Lote, l.Usuario, l.Caixa, l.Fpg, l.Data, l.Historico,
                       QVariant::fromValue(l.Entrada), QVariant::fromValue(l.Saida), l.Tipo, l.Flag,
                       l.FkEmpresa, QVariant::fromValue(totais.saldo()), QVariant::fromValue(totais.entrada),
                       QVariant::fromValue(totais.saida)});
    // Whose shift it was and where: the shift's own user and register, whoever prints it.
    const TurnoResumo turno = resumos.turno(usuario, lote);

    report::Report r;
    // The template is loaded first; imprimir() catches the ReportError of a missing or broken one.
    r.load(modelo);
    r.setDataset(forms::NomeDatasetEmpresa, forms::datasetEmpresa(conexao, empresa));
    r.setDataset(QStringLiteral("frxDBResumo"), dados);
    r.setVariable(QStringLiteral("CAIXA"), turno.descricaoCaixa);
    r.setVariable(QStringLiteral("USUARIO"), turno.login);
    r.setVariable(QStringLiteral("VALOR"), valor(contado));
    r.setVariable(QStringLiteral("PARAMETROS"),
                  QStringLiteral("DATA: ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) +
                      QStringLiteral(" | USUÁRIO: ") + turno.login + QStringLiteral(" | CAIXA: ") +
                      QString::number(turno.caixa));
    // The cash and other totals are read again at each request.
    r.setVariableProvider([&conexao, usuario, lote](const QString& nome) -> std::optional<QVariant> {
        // This list and `valores` below must keep the same order, as one index serves both.
        // "SAIDAT" is at position 4 and so gives t.SaidaT. A name not listed returns nullopt,
        // which says that this provider does not know it.
        const QStringList nomes{"ENTRADAD", "SAIDAD", "TOTALD", "ENTRADAT", "SAIDAT", "TOTALT"};
        const qsizetype i = nomes.indexOf(nome);
        if (i < 0)
            return std::nullopt;
        const TRelatorio t = ResumosCaixa(conexao).relatorio(usuario, lote);
        const Currency valores[] = {t.EntradaD, t.SaidaD, t.TotalD, t.EntradaT, t.SaidaT, t.TotalT};
        return valor(valores[i]);
    });
    return r;
}

TfrmResumoCaixa::TfrmResumoCaixa(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmDefault(contexto, parent), m_conexao(contexto.conexao()) {
    setObjectName(QStringLiteral("frmResumoCaixa"));
    setWindowTitle(QStringLiteral("Fechamento de Caixa"));
    setWindowState(Qt::WindowMaximized);
    // Only builds the widgets. What to show depends on m_pedido, which is first read in PosOnShow,
    // so it must be filled in before the window is shown.
    montarTela();
}

void TfrmResumoCaixa::montarTela() {
    DBGrid1 = new QTableWidget(0, 3, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("Histórico"), QStringLiteral("Entrada"), QStringLiteral("Saída")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);

    pnlTotais = new QWidget(this);
    pnlTotais->setObjectName(QStringLiteral("pnlTotais"));
    lblTotalEntrada = new QLabel(pnlTotais);
    lblTotalSaida = new QLabel(pnlTotais);
    lblSaldoTotal = new QLabel(pnlTotais);
    lblSaldoDinheiro = new QLabel(pnlTotais);
    auto* totais = new QHBoxLayout(pnlTotais);
    for (const auto& [rotulo, campo] : {std::pair{"Total de Entrada:", lblTotalEntrada},
                                        {"Total de Saída:", lblTotalSaida},
                                        {"Saldo Total:", lblSaldoTotal},
                                        {"Saldo em Dinheiro:", lblSaldoDinheiro}}) {
        totais->addWidget(new QLabel(QString::fromUtf8(rotulo), pnlTotais));
        campo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totais->addWidget(campo);
    }

    lblInformeDinheiro = new QLabel(QStringLiteral("Informe o dinheiro em Caixa:"), this);
    edtDinheiro = new QLineEdit(QStringLiteral("0,00"), this);
    edtDinheiro->setObjectName(QStringLiteral("edtDinheiro"));
    // Limits the characters and the length only; a text such as "1,,2" still passes, and
    // dinheiroDigitado() decides what it is worth.
    edtDinheiro->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]{0,20}")), edtDinheiro));
    edtDinheiro->setAlignment(Qt::AlignRight);
    // On leaving the field the text is rewritten as the amount that will really be used, so the
    // operator sees at once when an entry was read as zero.
    connect(edtDinheiro, &QLineEdit::editingFinished, this, [this] {
        const Currency v = dinheiroDigitado();
        edtDinheiro->setText(valor(v));
    });

    const auto botao = [this](const char* nome, const char* texto) {
        auto* b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QLatin1String(nome));
        b->setAutoDefault(false);
        return b;
    };
    btnImprimir = botao("btnImprimir", "F2 | Imprimir");
    btnRecibo = botao("btnRecibo", "F2 | Recibo");
    btnFinalizar = botao("btnFinalizar", "F10 | Finalizar");

    pnlImpressao = new QWidget(this);
    pnlImpressao->setObjectName(QStringLiteral("pnlImpressao"));
    btnVisualizar = new QPushButton(QStringLiteral("Visualizar"), pnlImpressao);
    btnBobina = new QPushButton(QStringLiteral("Bobina"), pnlImpressao);
    btnSair = new QPushButton(QStringLiteral("Sair"), pnlImpressao);
    auto* impressao = new QHBoxLayout(pnlImpressao);
    impressao->addWidget(new QLabel(QStringLiteral("Impressão | Resumo Caixa"), pnlImpressao));
    for (QPushButton* b : {btnVisualizar, btnBobina, btnSair}) {
        b->setAutoDefault(false);
        impressao->addWidget(b);
    }
    // Opened by btnImprimirClick, once the counted cash has been accepted or when the shift is a
    // stored one.
    pnlImpressao->hide();

    auto* contado = new QHBoxLayout;
    contado->addWidget(lblInformeDinheiro);
    contado->addWidget(edtDinheiro);
    contado->addStretch();
    contado->addWidget(btnImprimir);
    contado->addWidget(btnRecibo);
    contado->addWidget(btnFinalizar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(DBGrid1, 1);
    l->addWidget(pnlTotais);
    l->addLayout(contado);
    l->addWidget(pnlImpressao);

    connect(btnImprimir, &QPushButton::clicked, this, &TfrmResumoCaixa::btnImprimirClick);
    connect(btnRecibo, &QPushButton::clicked, this, &TfrmResumoCaixa::btnReciboClick);
    connect(btnFinalizar, &QPushButton::clicked, this, &TfrmResumoCaixa::btnFinalizarClick);
    connect(btnVisualizar, &QPushButton::clicked, this,
            [this] { imprimir(QStringLiteral("RelResumoCaixa.fr3")); });
    connect(btnBobina, &QPushButton::clicked, this,
            [this] { imprimir(QStringLiteral("RelResumoCaixaBobina.fr3")); });
    connect(btnSair, &QPushButton::clicked, pnlImpressao, &QWidget::hide);

    // F2 prints or gives the receipt, whichever the window shows.
    tecla(Qt::Key_F2, [this] {
        // PosOnShow shows at most one of the two buttons. When the window is for viewing only both
        // are hidden, and F2 does nothing.
        if (!btnImprimir->isHidden())
            btnImprimirClick();
        else if (!btnRecibo->isHidden())
            btnReciboClick();
    });
    teclaBotao(Qt::Key_F10, btnFinalizar);
}

void TfrmResumoCaixa::PosOnShow() {
    const bool atual = !m_pedido.guardado;
    // A stored shift always shows its amounts; for the current one the company's setting decides.
    const bool exibe = !atual || ResumosCaixa(m_conexao).exibeResumo(sessao().empresa);
    // Counting and finishing belong to the current shift when it is not opened just for viewing.
    lblInformeDinheiro->setVisible(atual && !m_pedido.somenteVer);
    edtDinheiro->setVisible(atual && !m_pedido.somenteVer);
    btnFinalizar->setVisible(atual && !m_pedido.somenteVer);
    pnlTotais->setVisible(exibe);
    // With the amounts hidden the grid keeps only the history column, and the receipt button takes
    // the place of the print button. That happens for a current shift only, since a stored one
    // always has `exibe` true.
    DBGrid1->setColumnHidden(1, !exibe);
    DBGrid1->setColumnHidden(2, !exibe);
    btnImprimir->setVisible(exibe && !m_pedido.somenteVer);
    btnRecibo->setVisible(!exibe && !m_pedido.somenteVer);
    try {
        ExecutaSql();
    } catch (const Erro& e) {
        // The window cannot show a summary it could not build.
        Mensagens::erro(e.mensagem());
        // Set before closing, so that no supervisor is asked for just to leave a window that could
        // not load.
        m_semAutorizacao = true;
        fecharSemPerguntar();
        return;
    }
    // The field is hidden for stored shifts and for viewing only, and the focus is then left
    // alone.
    if (edtDinheiro->isVisible())
        edtDinheiro->setFocus();
}

// The summary of the current shift is built again on each opening; a stored one is only read, so
// looking at it does not change it.
void TfrmResumoCaixa::ExecutaSql() {
    if (!m_pedido.guardado)
        ResumosCaixa(m_conexao).ExecutaSql(m_pedido.usuario, m_pedido.lote, m_pedido.caixa, sessao().empresa);
    atualizar();
}

// Reads back what is stored for the shift and sets m_esperado, which registrarDinheiro() and
// btnFinalizarClick() compare with the counted cash. It must therefore run before either of them,
// and again after each write.
void TfrmResumoCaixa::atualizar() {
    ResumosCaixa resumos(m_conexao);
    const QList<TResumo> linhas = resumos.linhas(m_pedido.usuario, m_pedido.lote);
    DBGrid1->setRowCount(static_cast<int>(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        const TResumo& r = linhas[i];
        DBGrid1->setItem(i, 0, new QTableWidgetItem(r.Historico));
        // Column 1 receives the entry and column 2 the exit; they are filled even when PosOnShow
        // has hidden them.
        for (const auto& [coluna, v] : {std::pair{1, r.Entrada}, {2, r.Saida}}) {
            auto* item = new QTableWidgetItem(valor(v));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGrid1->setItem(i, coluna, item);
        }
    }
    const TotaisResumo t = resumos.totais(m_pedido.usuario, m_pedido.lote);
    lblTotalEntrada->setText(valor(t.entrada));
    lblTotalSaida->setText(valor(t.saida));
    lblSaldoTotal->setText(valor(t.saldo()));
    // Only the cash part of the shift is expected in the drawer, so this is a separate figure from
    // the overall balance above.
    m_esperado = resumos.Dinheiro(m_pedido.usuario, m_pedido.lote);
    lblSaldoDinheiro->setText(formatarMascara(m_esperado.exato(), QStringLiteral("#,##0.00")));
}

// An empty or unreadable text counts as zero instead of failing, and the amount is rounded to two
// decimals before it is compared, written or printed.
Currency TfrmResumoCaixa::dinheiroDigitado() const {
    return lerValor(edtDinheiro->text()).value_or(Currency()).rounded(2);
}

// Checks the counted cash and writes it to the shift. Returns false, with the reason shown and the
// focus back on the field, when conferirDinheiro() refuses the amount; nothing has been written
// then.
bool TfrmResumoCaixa::registrarDinheiro(bool finalizando) {
    const Currency contado = dinheiroDigitado();
    const QString recusa = conferirDinheiro(m_esperado, contado, finalizando);
    if (!recusa.isEmpty()) {
        Mensagens::erro(recusa);
        edtDinheiro->setFocus();
        return false;
    }
    // The values go in by position, so shift, user, register and company must keep this order.
    const FechamentoTurno f{m_pedido.lote, m_pedido.usuario, m_pedido.caixa, sessao().empresa, contado};
    ResumosCaixa resumos(m_conexao);
    // Finaliza is used when the operator ends the shift, FechaCaixa when the amount is only
    // recorded for a print or a receipt.
    if (finalizando)
        resumos.Finaliza(f);
    else
        resumos.FechaCaixa(f);
    // The grid, the totals and m_esperado are read again, so the next check uses the state after
    // this write.
    atualizar();
    return true;
}

void TfrmResumoCaixa::btnImprimirClick() {
    // Printing the current shift records the counted cash first, and a refused amount stops the
    // print. A stored shift has no cash field and goes straight to the panel.
    if (!m_pedido.guardado && !registrarDinheiro(false))
        return;
    // A shift without any rows does not open the print choices.
    if (DBGrid1->rowCount() > 0)
        pnlImpressao->show();
}

void TfrmResumoCaixa::btnReciboClick() {
    // No test for a stored shift is needed: this button is shown only for the current one.
    if (!registrarDinheiro(false))
        return;
    imprimir(QStringLiteral("RelReciboCaixaBobina.fr3"));
}

void TfrmResumoCaixa::btnFinalizarClick() {
    // With an `encerrar` function in the request, the caller does the writing and this window only
    // checks, authorises and passes the figures on. Without one, the shift is finished here by
    // registrarDinheiro().
    if (m_pedido.encerrar) {
        const Currency contado = dinheiroDigitado();
        if (const QString recusa = conferirDinheiro(m_esperado, contado, true); !recusa.isEmpty()) {
            Mensagens::erro(recusa);
            edtDinheiro->setFocus();
            return;
        }
        // Leaving is authorised before anything is written, so the closing is written whole or not at all.
        if (!m_semAutorizacao && !AutorizaSupervisor(contexto(), objectName(), QStringLiteral("Resumo Caixa"),
                                                     QStringLiteral("Lote: %1").arg(m_pedido.lote)))
            return;
        // A false result or an Erro leaves the window open with the typed amount, so the operator
        // can try again.
        try {
            if (!m_pedido.encerrar(
                    {m_pedido.lote, m_pedido.usuario, m_pedido.caixa, sessao().empresa, contado}))
                return;
        } catch (const Erro& e) {
            Mensagens::erro(e.mensagem());
            return;
        }
        // Both flags are set before accept(), because accept() runs done() at once and done()
        // reads m_semAutorizacao.
        m_podeFecharCaixa = true;
        m_semAutorizacao = true; // authorised above
        accept();
        return;
    }
    if (!registrarDinheiro(true))
        return;
    // On this path m_semAutorizacao is left as it was, so the supervisor is asked for in done().
    m_podeFecharCaixa = true;
    accept();
}

void TfrmResumoCaixa::imprimir(const QString& modelo) {
    // The choice panel goes away first, so it is closed whether or not the report opens.
    pnlImpressao->hide();
    try {
        forms::mostrarRelatorio(relatorioResumoCaixa(m_conexao, sessao().empresa, m_pedido.usuario,
                                                     m_pedido.lote, modelo, dinheiroDigitado()),
                                this);
    } catch (const report::ReportError& e) {
        // A missing or broken template leaves the closing as it is.
        Mensagens::erro(e.mensagem());
    }
}

// Accepting and rejecting the dialog both end here, so this one check covers finishing as well as
// Esc. When authorisation is refused the base method is not called and the window stays open.
void TfrmResumoCaixa::done(int resultado) {
    if (!m_semAutorizacao && !AutorizaSupervisor(contexto(), objectName(), QStringLiteral("Resumo Caixa"),
                                                 QStringLiteral("Lote: %1").arg(m_pedido.lote)))
        return;
    TfrmDefault::done(resultado);
}
