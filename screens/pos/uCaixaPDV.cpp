/*
 * Opens cash registers and posts supplies and withdrawals, with a separate check for a shift the
 * same user holds open on another terminal. Each window gathers the cashier's input, hands it to a
 * Caixas service built on the context's connection, and stays open when the service refuses.
 * Opening leaves the register in m_aberto; a supply or withdrawal is posted to the register given
 * at construction, after which a receipt may be printed.
 */
#include "uCaixaPDV.h"

#include "CaixasMensagem.h"
#include "DMImpressao.h"
#include "Erro.h"
#include "Formatos.h"
#include "GravaLog.h"
#include "LivroCaixa.h"
#include "Mensagens.h"
#include "Recibos.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace ortaga;
using namespace ortaga::pos;

namespace {

// The layout has no parent yet; it gains one when the caller adds it to the window's main layout.
QHBoxLayout* botoes(QPushButton* a, QPushButton* b) {
    auto* l = new QHBoxLayout;
    l->addStretch();
    l->addWidget(a);
    l->addWidget(b);
    return l;
}

// Digits, the decimal comma and the thousands point of the shown amount.
void campoValor(QLineEdit* e) {
    // The pattern limits characters and length, not the shape of the number: "1,,2" can be typed,
    // so the text must still go through lerValor.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]{0,20}")), e));
    e->setAlignment(Qt::AlignRight);
}

} // namespace

void caixaDeOutroTerminal(Caixas& caixas, int usuario, const QString& terminal) {
    const std::optional<CaixaEmOutroTerminal> outro = caixas.caixaEmOutroTerminal(usuario, terminal);
    if (!outro)
        return;
    // The order of the operands matters: the register is taken over only after a yes. If
    // assumirCaixa returns false, the flow falls through to the same notice as a no, and the user
    // learns that the register is still on the other terminal.
    if (Mensagens::confirmacaoNaoPadrao(
            QStringLiteral("O caixa %1 deste usuário foi aberto no terminal %2 em %3.\r\nDeseja usar esse "
                           "caixa neste terminal (%4)? As vendas dos dois terminais ficarão no mesmo caixa.")
                .arg(outro->caixa.descricao, outro->terminal,
                     outro->caixa.dataAbertura.toString(QStringLiteral("dd/MM/yyyy")), terminal)) &&
        caixas.assumirCaixa(outro->caixa, usuario, terminal))
        return;
    Mensagens::atencao(QStringLiteral("O caixa %1 continua aberto no terminal %2.\r\nFeche o caixa naquele "
                                      "terminal, ou abra outro caixa neste terminal (F2).")
                           .arg(outro->caixa.descricao, outro->terminal));
}

TfrmAbreCaixa::TfrmAbreCaixa(Contexto& contexto, QWidget* parent)
    : TfrmDefault(contexto, parent), m_conexao(contexto.conexao()) {
    setObjectName(QStringLiteral("frmAbreCaixa"));
    setWindowTitle(QStringLiteral("Abertura de Caixa"));
    cbConta = new QComboBox(this);
    const QList<ContaCaixa> livres = Caixas(m_conexao).caixasLivres();
    for (const ContaCaixa& c : livres)
        cbConta->addItem(c.descricao, c.codigo);
    // A single free register is selected at once. With none or several, index -1 leaves the list
    // blank and btnAbrirClick refuses until one is chosen.
    cbConta->setCurrentIndex(livres.size() == 1 ? 0 : -1);
    edtValor = new QLineEdit(QStringLiteral("0,00"), this);
    campoValor(edtValor);
    btnAbrir = new QPushButton(QStringLiteral("F10 | Abrir"), this);
    btnCancelar = new QPushButton(QStringLiteral("Esc | Sair"), this);
    btnAbrir->setAutoDefault(false);
    btnCancelar->setAutoDefault(false);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Caixa:"), cbConta);
    form->addRow(QStringLiteral("Valor:"), edtValor);
    auto* l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addLayout(botoes(btnAbrir, btnCancelar));
    confirmacaoSaida = QStringLiteral("Deseja sair da tela?");
    teclaBotao(Qt::Key_F10, btnAbrir);
    connect(btnAbrir, &QPushButton::clicked, this, &TfrmAbreCaixa::btnAbrirClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Rewrites a readable amount with two decimals when editing ends, so "5" becomes "5,00";
    // unreadable text stays for the cashier to correct.
    connect(edtValor, &QLineEdit::editingFinished, this, [this] {
        if (const std::optional<Currency> v = lerValor(edtValor->text()))
            edtValor->setText(v->toBrazilian(2));
    });
}

void TfrmAbreCaixa::setData(const QDateTime& dataCaixa) {
    setWindowTitle(QStringLiteral("Abertura de Caixa | ") + dataCaixa.toString(QStringLiteral("dd/MM/yyyy")));
    ui::larguraDoTitulo(*this); // the date whole in the title bar
}

void TfrmAbreCaixa::PosOnShow() {
    if (cbConta->currentIndex() >= 0) {
        edtValor->setFocus();
        // With the text selected, the first digit typed replaces "0,00".
        edtValor->selectAll();
    } else {
        cbConta->setFocus();
    }
}

// An emptied amount becomes zero, then a register and a non-negative amount are required before
// the service is called. Only a successful opening sets m_aberto and accepts; after any other
// outcome the window stays open for another attempt.
void TfrmAbreCaixa::btnAbrirClick() {
    if (edtValor->text().trimmed().isEmpty())
        edtValor->setText(QStringLiteral("0,00"));
    if (cbConta->currentIndex() < 0) {
        Mensagens::atencao(QStringLiteral("Selecione um caixa!"));
        return;
    }
    const std::optional<Currency> valor = lerValor(edtValor->text());
    if (!valor || *valor < Currency()) {
        Mensagens::atencao(QStringLiteral("Valor de abertura inválido!"));
        edtValor->setFocus();
        return;
    }
    // Qt does not support exceptions leaving a slot, so a service error is caught here, logged and
    // shown.
    try {
        const ResultadoAbertura r =
            Caixas(m_conexao).abrirCaixa(cbConta->currentData().toInt(), sessao().usuario, sessao().empresa,
                                         *valor, contexto().terminal());
        if (r.situacao == ResultadoAbertura::Situacao::JaAbertoDoUsuario) {
            Mensagens::informacao(r.mensagem());
            return;
        }
        if (r.situacao == ResultadoAbertura::Situacao::Ocupado) {
            Mensagens::atencao(r.mensagem());
            return;
        }
        m_aberto = r.caixa;
        accept();
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -7: ") + e.mensagem());
        Mensagens::erro(QStringLiteral("Erro ao abrir caixa!\r\n") + e.mensagem() +
                        QStringLiteral("\r\nEntre em contato com o suporte técnico"));
    }
}

// Only "2" makes a supply; any other vTipo is a withdrawal. The flag then decides the caption, the
// preset history and account, whether the destination row shows, and which side of the receipt
// gets the amount.
TFrmSuprimento_Sangria::TFrmSuprimento_Sangria(Contexto& contexto, const CaixaAberto& caixa,
                                               const QString& vTipo, QWidget* parent)
    : TfrmDefault(contexto, parent), m_conexao(contexto.conexao()), m_caixa(caixa),
      m_suprimento(vTipo == QLatin1String("2")) {
    setObjectName(QStringLiteral("FrmSuprimento_Sangria"));
    setWindowTitle(m_suprimento ? QStringLiteral("SUPRIMENTO") : QStringLiteral("SANGRIA"));
    edtValor = new QLineEdit(QStringLiteral("0,00"), this);
    campoValor(edtValor);
    edtHistorico = new QLineEdit(m_suprimento ? QStringLiteral("SUPRIMENTO DE CAIXA") : QString(), this);
    edtHistorico->setMaxLength(50);
    cbPlano = new QComboBox(this);
    for (const ItemLista& p : financeiro::LivroCaixa(m_conexao).planos())
        cbPlano->addItem(p.texto, p.codigo);
    // A supply starts on its own account of the plan; a withdrawal is chosen by the cashier.
    cbPlano->setCurrentIndex(
        m_suprimento ? cbPlano->findText(QStringLiteral("SUPRIMENTO DE CAIXA"), Qt::MatchFixedString) : -1);
    cbDestino = new QComboBox(this);
    // Position carries the meaning: btnGravarClick reads index 0 as a transfer to the general
    // cash, and index 1 is the default. The two entries must keep this order.
    cbDestino->addItem(QStringLiteral("SANGRIA P/ CAIXA GERAL"));
    cbDestino->addItem(QStringLiteral("RETIRADA DE DINHEIRO"));
    cbDestino->setCurrentIndex(1);
    btnGravar = new QPushButton(QStringLiteral("F10 | Salvar"), this);
    btnCancelar = new QPushButton(QStringLiteral("Esc | Cancelar"), this);
    btnGravar->setAutoDefault(false);
    btnCancelar->setAutoDefault(false);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Valor:"), edtValor);
    form->addRow(QStringLiteral("Histórico:"), edtHistorico);
    form->addRow(QStringLiteral("Tipo de Contas:"), cbPlano);
    form->addRow(QStringLiteral("Destino do Lançamento:"), cbDestino);
    form->setRowVisible(cbDestino, !m_suprimento);
    auto* l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addLayout(botoes(btnGravar, btnCancelar));
    teclaBotao(Qt::Key_F10, btnGravar);
    connect(btnGravar, &QPushButton::clicked, this, &TFrmSuprimento_Sangria::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmSuprimento_Sangria::btnGravarClick() {
    edtHistorico->setFocus();
    LancamentoCaixa l;
    l.suprimento = m_suprimento;
    l.historico = edtHistorico->text();
    // No selection is sent as account 0. A supply can also start that way, because findText gives
    // -1 when the plan has no entry with the preset text.
    l.plano = cbPlano->currentIndex() < 0 ? 0 : cbPlano->currentData().toInt();
    l.sangriaCaixaGeral = !m_suprimento && cbDestino->currentIndex() == 0;
    // An unreadable amount is sent as zero. The window makes no check of its own; lancarMovimento
    // decides what to refuse.
    l.valor = lerValor(edtValor->text()).value_or(Currency());
    // Taken before the posting and used for the receipt's date, while the receipt's time is read
    // just before printing. Posted at 23:59 and confirmed at 00:01, the receipt has the first day
    // as its date and the second day in its time.
    const QDateTime momento = QDateTime::currentDateTime();
    const std::optional<RecusaLancamento> recusa =
        Caixas(m_conexao).lancarMovimento(m_caixa, sessao().usuario, sessao().empresa, l);
    // The focus goes to the history or the account when the refusal names it, and to the amount
    // otherwise. What was typed is kept.
    if (recusa) {
        Mensagens::simples(recusa->mensagem);
        using Campo = RecusaLancamento::Campo;
        (recusa->campo == Campo::Historico ? static_cast<QWidget*>(edtHistorico)
         : recusa->campo == Campo::Plano   ? static_cast<QWidget*>(cbPlano)
                                           : static_cast<QWidget*>(edtValor))
            ->setFocus();
        return;
    }
    // The movement is already posted here, so a no, a context without printing or a failed print
    // affects only the receipt; a print error is logged and the window still accepts.
    if (Mensagens::confirmacao(QStringLiteral("Deseja imprimir o comprovante?")) &&
        contexto().temImpressao()) {
        Comprovante c;
        c.suprimento = m_suprimento;
        c.data = momento.date();
        c.momento = QDateTime::currentDateTime();
        c.usuario = sessao().login;
        c.caixa = m_caixa.descricao;
        c.historico = l.historico.trimmed().toUpper();
        (m_suprimento ? c.entrada : c.saida) = l.valor;
        try {
            ImprimeComprovante(contexto().impressao(), m_conexao, sessao().empresa, c);
        } catch (const Erro& e) {
            GravaLog(QStringLiteral("Comprovante de caixa não impresso: ") + e.mensagem());
        }
    }
    accept();
}
