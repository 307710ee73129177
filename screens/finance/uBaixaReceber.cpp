/*
 * Holds the three dialogs that change titles: registering one, settling one, and settling a marked
 * batch. Each serves both receivables and payables, and takes its wording and some of its fields
 * from the side of the service it is given. Typed text is turned into dates, codes and amounts,
 * the service's rules recompute or refuse the figures, and a successful save leaves its result in
 * a public field before the dialog is accepted. The parsing helpers throw on an amount out of
 * range, so the handlers that use them run inside calcular, which shows the error and keeps the
 * dialog open.
 */
#include "uBaixaReceber.h"

#include "Mensagens.h"
#include "TelasFinanceiroInterno.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include <functional>

using ortaga::Currency;
using ortaga::Mensagens;
using namespace ortaga::financeiro;

namespace {

// A blank or impossible date such as 31/02/2024 gives an invalid QDate, not an error, so validity
// has to be checked further on.
QDate lerData(const QLineEdit* e) {
    return QDate::fromString(e->text().trimmed(), kData);
}

// The mask settles where the digits go but not whether they form a real date; lerData finds that
// out.
QLineEdit* campoData(QWidget* pai, const char* nome) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setInputMask(QStringLiteral("99/99/9999"));
    e->setMaximumWidth(110);
    return e;
}

// A read-only amount is also skipped by the Tab key, and needs no validator because just the code
// writes to it.
QLineEdit* campoMoeda(QWidget* pai, const char* nome, bool somenteLeitura = false) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setMaximumWidth(130);
    e->setAlignment(Qt::AlignRight);
    if (somenteLeitura) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    } else {
        campoValor(e);
    }
    return e;
}

// Each item carries its code as a number. A current code that isn't in the list, such as 0 for
// none yet, leaves the box with nothing selected, which forces a deliberate choice.
void preencher(QComboBox* c, const ortaga::Lista& itens, int atual) {
    c->clear();
    for (const ortaga::ItemLista& i : itens)
        c->addItem(i.texto, i.codigo.toInt());
    c->setCurrentIndex(c->findData(atual));
}

// Nothing selected is reported as 0, the counterpart of what preencher does with an unknown code.
int escolhido(const QComboBox* c) {
    return c->currentIndex() < 0 ? 0 : c->currentData().toInt();
}

// The amount of an edit box; a text that is no amount (too large) is refused.
Currency valorDe(const QLineEdit* e) {
    // An empty optional means the text can't be held as an amount. It becomes an exception so that
    // a caller reading several boxes stops at the first bad one.
    const auto v = lerValorDigitado(e->text());
    if (!v)
        throw ortaga::Erro(QStringLiteral("Valor fora da faixa aceita."));
    return *v;
}

// Runs a recomputation of the figures; an amount too large for them is refused and the figures stay.
void calcular(const std::function<void()>& passo) {
    // Qt doesn't support exceptions leaving a slot, so they end here. The step throws before it
    // reaches its redraw, which is why the boxes stay as they were.
    try {
        passo();
    } catch (const ortaga::Erro& e) {
        Mensagens::erro(e.mensagem().isEmpty() ? QStringLiteral("Valor fora da faixa aceita.")
                                               : e.mensagem());
    }
}

// Finds the widget for the field name given in a refusal. An unmapped name gives the window
// itself, so the caller can set the focus without a null check.
QWidget* campoDoNome(QWidget* janela, const QString& campo, const QList<QPair<QString, QWidget*>>& mapa) {
    for (const auto& [nome, w] : mapa)
        if (nome == campo)
            return w;
    return janela;
}

} // namespace

// Blank text counts as zero. With a comma present the dots are thousands separators: "1.234,50"
// loses its dot and becomes "1234.50". Without a comma the text goes on as typed, so "12.5" keeps
// its dot as the decimal point. An empty result means that Currency couldn't take the text.
std::optional<Currency> lerValorDigitado(const QString& texto) {
    QString t = texto.trimmed();
    if (t.isEmpty())
        return Currency();
    if (t.contains(QLatin1Char(',')))
        t = t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    try {
        return Currency::parse(t);
    } catch (const ortaga::Erro&) {
        return std::nullopt; // beyond what an amount can hold
    }
}

// Limits the characters and the length, and admits no minus sign, but doesn't settle the grouping
// or the size; lerValorDigitado decides those. The edit box owns the validator.
void campoValor(QLineEdit* e) {
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]{0,16}")), e));
}

// ---------------------------------------------------------------------------------------------------------

TfrmCadTitulo::TfrmCadTitulo(ortaga::Contexto& contexto, Titulos& servico, std::optional<Titulo> titulo,
                             QWidget* parent)
    : TfrmDefault(contexto, parent), m_servico(servico), m_titulo(titulo.value_or(Titulo{})) {
    // The side comes from the service, so the dialog can't be opened with the wording of one side
    // and the data of the other.
    const bool receber = servico.lado() == Lado::Receber;
    setObjectName(receber ? QStringLiteral("frmCadReceber") : QStringLiteral("frmCadPagar"));
    setWindowTitle(receber ? QStringLiteral("Cadastro de Contas à Receber")
                           : QStringLiteral("Cadastro de Contas à Pagar"));
    confirmacaoSaida = receber
                           ? QStringLiteral("Tem Certeza de que deseja sair do cadastro de contas a receber?")
                           : QStringLiteral("Tem Certeza de que deseja sair do cadastro de contas a pagar?");
    // Without a title given the dialog registers a new one, and m_titulo starts from the defaults
    // set below.
    const bool novo = !titulo.has_value();
    if (novo) {
        m_titulo.data = QDate::currentDate();
        m_titulo.tipo = receber ? QStringLiteral("T") : QString();
    }

    edtCodigo = new QLineEdit(novo ? QString() : QString::number(m_titulo.codigo), this);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->setReadOnly(true);
    edtCodigo->setFocusPolicy(Qt::NoFocus);
    edtCodigo->setMaximumWidth(110);
    edtEmissao = campoData(this, "edtEmissao");
    edtEmissao->setText(m_titulo.data.toString(kData));
    cbTipo = new QComboBox(this);
    cbTipo->setObjectName(QStringLiteral("cbTipo"));
    for (const auto& [texto, codigo] :
         {std::pair{"CARTEIRA", "T"}, {"CHEQUE", "C"}, {"CARTÃO", "R"}, {"BOLETO", "B"}})
        cbTipo->addItem(QString::fromUtf8(texto), QString::fromLatin1(codigo));
    // findData gives -1 for a code not in the list, and the maximum turns that into the first
    // entry, so the box has a choice in every case.
    cbTipo->setCurrentIndex(std::max(0, cbTipo->findData(m_titulo.tipo)));
    cbTipo->setVisible(receber);
    edtDocumento = new QLineEdit(m_titulo.doc, this);
    edtDocumento->setObjectName(QStringLiteral("edtDocumento"));
    edtDocumento->setMaxLength(15);
    cbPessoa = new QComboBox(this);
    cbPessoa->setObjectName(QStringLiteral("cbPessoa"));
    cbPessoa->setMinimumWidth(320);
    // A new title has no person yet, so the box starts empty and the service can ask for one.
    preencher(cbPessoa, servico.pessoas(), m_titulo.pessoa);
    edtVencimento = campoData(this, "edtVencimento");
    if (m_titulo.vencimento.isValid())
        edtVencimento->setText(m_titulo.vencimento.toString(kData));
    edtHistorico = new QLineEdit(m_titulo.historico, this);
    edtHistorico->setObjectName(QStringLiteral("edtHistorico"));
    edtHistorico->setMaxLength(50);
    edtValor = campoMoeda(this, "edtValor");
    // Left blank for a new title, which reads back as zero and not as an error.
    edtValor->setText(novo ? QString() : moeda(m_titulo.valor));
    edtParcelas = new QSpinBox(this);
    edtParcelas->setObjectName(QStringLiteral("edtParcelas"));
    edtParcelas->setRange(1, 1000);
    edtParcelas->setValue(1);
    // Instalments create several titles at once, so the number can be chosen while registering but
    // not while editing.
    edtParcelas->setEnabled(novo);
    lblEmpresa = new QLabel(this);
    lblEmpresa->setObjectName(QStringLiteral("lblEmpresa"));
    lblEmpresa->setText(m_servico.nomeEmpresa(sessao().empresa));
    // A title of a sale, an NF-e or a purchase keeps its value and its customer or supplier.
    if (m_titulo.origemVenda > 0 || m_titulo.origemNfe > 0 || m_titulo.origemCompra > 0) {
        // A combo box has no read-only mode, so it is disabled instead. Its current entry can
        // still be read when saving.
        edtValor->setReadOnly(true);
        cbPessoa->setEnabled(false);
    }

    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Código"), edtCodigo);
    f->addRow(QStringLiteral("Emissão"), edtEmissao);
    if (receber)
        f->addRow(QStringLiteral("Tipo"), cbTipo);
    f->addRow(QStringLiteral("Documento"), edtDocumento);
    f->addRow(receber ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"), cbPessoa);
    f->addRow(QStringLiteral("Vencimento"), edtVencimento);
    f->addRow(receber ? QStringLiteral("Histórico") : QStringLiteral("Histórico/Produto"), edtHistorico);
    f->addRow(QStringLiteral("Valor"), edtValor);
    f->addRow(QStringLiteral("Nº Parcelas"), edtParcelas);
    f->addRow(QStringLiteral("Empresa"), lblEmpresa);

    btnSalvar = botao(QStringLiteral("F5 | Salvar"), "btnSalvar", this);
    btnCancelar = botao(QStringLiteral("Esc | Cancelar"), "btnCancelar", this);
    auto* hb = new QHBoxLayout;
    hb->addStretch();
    hb->addWidget(btnSalvar);
    hb->addWidget(btnCancelar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addLayout(hb);

    // btnSalvarClick reads the amount outside its own try block, so this wrapper is what catches
    // an amount out of range.
    connect(btnSalvar, &QPushButton::clicked, this, [this] { calcular([this] { btnSalvarClick(); }); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { fecharSemPerguntar(); });
    teclaBotao(Qt::Key_F5, btnSalvar);
    Habilitacoes(receber ? QStringLiteral("MnCR") : QStringLiteral("MNCP"));
}

void TfrmCadTitulo::btnSalvarClick() {
    // The edits go into a copy. After a refusal m_titulo still holds the title as it was opened,
    // and the boxes keep what was typed.
    Titulo t = m_titulo;
    t.data = lerData(edtEmissao);
    t.tipo = cbTipo->currentData().toString();
    t.doc = edtDocumento->text();
    t.pessoa = escolhido(cbPessoa);
    t.vencimento = lerData(edtVencimento);
    t.historico = edtHistorico->text();
    t.valor = valorDe(edtValor);
    // The keys are the field names that the service puts in a refusal, and must match them for the
    // focus to land on the right box.
    const QList<QPair<QString, QWidget*>> campos{{QStringLiteral("PESSOA"), cbPessoa},
                                                 {QStringLiteral("DOC"), edtDocumento},
                                                 {QStringLiteral("DTVENCIMENTO"), edtVencimento},
                                                 {QStringLiteral("VALOR"), edtValor}};
    try {
        // A refusal converts to true. It is a normal answer about one field, shown as information
        // with the dialog left open, whereas an exception below is a failure to save.
        if (const RecusaTitulo r =
                m_servico.gravar(t, edtParcelas->value(), QDate::currentDate(), sessao().empresa)) {
            Mensagens::informacao(r.mensagem);
            campoDoNome(this, r.campo, campos)->setFocus();
            return;
        }
    } catch (const ortaga::Erro& e) {
        Mensagens::erro(e.mensagem());
        return;
    }
    // Taken from the copy that was handed to gravar, and set before the dialog closes so that its
    // opener can find the title again.
    codigoGravado = t.codigo;
    accept();
}

// ---------------------------------------------------------------------------------------------------------

TfrmBaixaTitulo::TfrmBaixaTitulo(ortaga::Contexto& contexto, Titulos& servico, const Titulo& titulo,
                                 std::optional<int> sessaoCaixa, QWidget* parent)
    : TfrmDefault(contexto, parent), m_servico(servico), m_titulo(titulo), m_sessaoCaixa(sessaoCaixa) {
    const bool receber = servico.lado() == Lado::Receber;
    setObjectName(receber ? QStringLiteral("frmBaixaReceber") : QStringLiteral("frmBaixaPagar"));
    setWindowTitle(receber ? QStringLiteral("Baixar - Contas à Receber")
                           : QStringLiteral("Baixar - Contas à Pagar"));
    confirmacaoSaida = receber ? QStringLiteral("Tem Certeza de que deseja sair do contas a receber?")
                               : QStringLiteral("Tem Certeza de que deseja sair da baixa de contas a pagar?");
    int dias = 0;
    // The service proposes the opening figures for a payment made today and reports the days of
    // delay through the pointer.
    m_baixa = servico.proposta(titulo.codigo, QDate::currentDate(), &dias);

    edtData = campoData(this, "edtData");
    edtData->setText(m_baixa.data.toString(kData));
    edtValorParcela = campoMoeda(this, "edtValorParcela", true);
    edtPercJuros = campoMoeda(this, "edtPercJuros");
    edtJuros = campoMoeda(this, "edtJuros");
    lblDias = new QLabel(QStringLiteral("%1 dias de atraso").arg(dias), this);
    lblDias->setObjectName(QStringLiteral("lblDias"));
    edtPercDesconto = campoMoeda(this, "edtPercDesconto");
    edtDesconto = campoMoeda(this, "edtDesconto");
    lblSaldoComJuros = new QLabel(this);
    lblSaldoComJuros->setObjectName(QStringLiteral("lblSaldoComJuros"));
    lblSaldo = new QLabel(this);
    lblSaldo->setObjectName(QStringLiteral("lblSaldo"));
    edtValorRecebido = campoMoeda(this, "edtValorRecebido");
    cbPlano = new QComboBox(this);
    cbPlano->setObjectName(QStringLiteral("cbPlano"));
    // Code 0 selects no plan, so the user has to pick one; account and payment form start from the
    // proposal instead.
    preencher(cbPlano, servico.planos(), 0);
    cbConta = new QComboBox(this);
    cbConta->setObjectName(QStringLiteral("cbConta"));
    preencher(cbConta, servico.contas(), m_baixa.conta);
    cbForma = new QComboBox(this);
    cbForma->setObjectName(QStringLiteral("cbForma"));
    preencher(cbForma, servico.formas(), m_baixa.forma);
    edtCheque = new QLineEdit(this);
    edtCheque->setObjectName(QStringLiteral("edtCheque"));
    // Nine digits at most keep the number below the limit of an int, so the conversion in
    // lerCampos can't overflow.
    edtCheque->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edtCheque));

    auto* f = new QFormLayout;
    f->addRow(receber ? QStringLiteral("Recebido Em:") : QStringLiteral("Pago Em:"), edtData);
    f->addRow(receber ? QStringLiteral("Valor à Receber:") : QStringLiteral("Valor à Pagar:"),
              edtValorParcela);
    auto* juros = new QHBoxLayout;
    juros->addWidget(edtPercJuros);
    juros->addWidget(new QLabel(QStringLiteral("%"), this));
    juros->addWidget(edtJuros);
    juros->addWidget(lblDias);
    f->addRow(QStringLiteral(" Juros:"), juros);
    auto* desconto = new QHBoxLayout;
    desconto->addWidget(edtPercDesconto);
    desconto->addWidget(new QLabel(QStringLiteral("%"), this));
    desconto->addWidget(edtDesconto);
    desconto->addStretch();
    f->addRow(QStringLiteral("Desconto:"), desconto);
    f->addRow(QStringLiteral("Saldo com Juros:"), lblSaldoComJuros);
    f->addRow(QStringLiteral("Saldo:"), lblSaldo);
    f->addRow(receber ? QStringLiteral("Valor Recebido:") : QStringLiteral("Valor Pago:"), edtValorRecebido);
    f->addRow(QStringLiteral("Plano de Contas:"), cbPlano);
    f->addRow(QStringLiteral("Conta de Destino:"), cbConta);
    if (receber) {
        f->addRow(QStringLiteral("Forma de Pagamento:"), cbForma);
        f->addRow(QStringLiteral("Número Cheque:"), edtCheque);
    } else {
        // Payables create these two boxes as well but give them no place in the form, and an
        // unplaced child would be drawn over the window's corner.
        cbForma->hide();
        edtCheque->hide();
    }

    // This panel shows the title as it stood when the dialog opened, including earlier payments.
    // Nothing refreshes it while the new figures are typed.
    auto* dados = new QGroupBox(QStringLiteral("Dados da Conta"), this);
    auto* fd = new QFormLayout(dados);
    fd->addRow(receber ? QStringLiteral("Cliente:") : QStringLiteral("Fornecedor:"),
               new QLabel(titulo.razao, dados));
    fd->addRow(QStringLiteral("Documento:"), new QLabel(titulo.doc, dados));
    fd->addRow(QStringLiteral("Emissão:"), new QLabel(titulo.data.toString(kData), dados));
    fd->addRow(QStringLiteral("Vencimento:"), new QLabel(titulo.vencimento.toString(kData), dados));
    fd->addRow(receber ? QStringLiteral("Juros Recebido:") : QStringLiteral("Juros Pago:"),
               new QLabel(moeda(titulo.juros), dados));
    fd->addRow(QStringLiteral("Valor:"), new QLabel(moeda(titulo.valor), dados));
    fd->addRow(receber ? QStringLiteral("Desconto Concedido:") : QStringLiteral("Desconto Recebido:"),
               new QLabel(moeda(titulo.desconto), dados));
    fd->addRow(receber ? QStringLiteral("Valor Recebido:") : QStringLiteral("Valor Pago:"),
               new QLabel(moeda(titulo.pago), dados));
    fd->addRow(receber ? QStringLiteral("Valor à Receber:") : QStringLiteral("Valor à Pagar:"),
               new QLabel(moeda(titulo.restante), dados));

    btnSalvar = botao(QStringLiteral("F5 | Salvar"), "btnSalvar", this);
    btnCancelar = botao(QStringLiteral("Esc | Cancelar"), "btnCancelar", this);
    auto* hb = new QHBoxLayout;
    hb->addStretch();
    hb->addWidget(btnSalvar);
    hb->addWidget(btnCancelar);
    auto* h = new QHBoxLayout;
    h->addLayout(f, 3);
    h->addWidget(dados, 2);
    auto* v = new QVBoxLayout(this);
    v->addLayout(h);
    v->addLayout(hb);

    // Each figure is taken again when the user leaves its box.
    connect(edtPercJuros, &QLineEdit::editingFinished, this, [this] {
        // The order matters: all boxes are read first, then the interest amount is derived from
        // the percentage, then all boxes are written. Without the first step the last one would
        // overwrite text typed elsewhere with older figures.
        calcular([&] {
            lerCampos();
            jurosPorPercentual(m_baixa);
            mostrar();
        });
    });
    connect(edtJuros, &QLineEdit::editingFinished, this, [this] {
        // The counterpart of the handler above: here the typed amount leads.
        calcular([&] {
            lerCampos();
            jurosPorValor(m_baixa);
            mostrar();
        });
    });
    connect(edtPercDesconto, &QLineEdit::editingFinished, this, [this] {
        calcular([&] {
            lerCampos();
            descontoPorPercentual(m_baixa);
            mostrar();
        });
    });
    connect(edtDesconto, &QLineEdit::editingFinished, this, [this] {
        // A discount typed as an amount is also worked out against the title's remaining balance,
        // and the rule depends on the side.
        calcular([&] {
            lerCampos();
            descontoPorValor(m_servico.lado(), m_baixa, m_titulo.restante);
            mostrar();
        });
    });
    // The received amount changes no other figure, so it is stored without a redraw.
    connect(edtValorRecebido, &QLineEdit::editingFinished, this,
            [this] { calcular([this] { lerCampos(); }); });
    connect(btnSalvar, &QPushButton::clicked, this, [this] { calcular([this] { btnSalvarClick(); }); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { fecharSemPerguntar(); });
    teclaBotao(Qt::Key_F5, btnSalvar);
    // Writing the boxes from code doesn't raise editingFinished, so showing the figures can't
    // start another recomputation.
    mostrar();
    cbPlano->setFocus();
}

// Copies every input into m_baixa. It stops at the first amount that can't be read, and the fields
// after it then keep their earlier values.
void TfrmBaixaTitulo::lerCampos() {
    m_baixa.data = lerData(edtData);
    m_baixa.percJuros = valorDe(edtPercJuros);
    m_baixa.juros = valorDe(edtJuros);
    m_baixa.percDesconto = valorDe(edtPercDesconto);
    m_baixa.desconto = valorDe(edtDesconto);
    m_baixa.valorRecebido = valorDe(edtValorRecebido);
    m_baixa.plano = escolhido(cbPlano);
    m_baixa.conta = escolhido(cbConta);
    // Payables have no visible boxes for these, so both keep what the proposal gave.
    if (m_servico.lado() == Lado::Receber) {
        m_baixa.forma = escolhido(cbForma);
        // A blank cheque box is stored as a null value, not as cheque number 0.
        m_baixa.cheque =
            edtCheque->text().trimmed().isEmpty() ? QVariant() : QVariant(edtCheque->text().toInt());
    }
}

// The two balances are worked out from the remaining amount and the current figures each time, so
// they are not kept in m_baixa and can't fall behind it.
void TfrmBaixaTitulo::mostrar() {
    const FigurasBaixa f{m_titulo.restante};
    edtValorParcela->setText(moeda(m_baixa.valorParcela));
    edtPercJuros->setText(moeda(m_baixa.percJuros));
    edtJuros->setText(moeda(m_baixa.juros));
    edtPercDesconto->setText(moeda(m_baixa.percDesconto));
    edtDesconto->setText(moeda(m_baixa.desconto));
    edtValorRecebido->setText(moeda(m_baixa.valorRecebido));
    lblSaldoComJuros->setText(moeda(f.saldoComJuros(m_baixa)));
    lblSaldo->setText(moeda(f.saldo(m_baixa)));
}

void TfrmBaixaTitulo::btnSalvarClick() {
    // A text can still be in its box without an editingFinished having carried it over, so the
    // boxes are read once more.
    lerCampos();
    const QList<QPair<QString, QWidget*>> campos{{QStringLiteral("FKPLANO"), cbPlano},
                                                 {QStringLiteral("FKCONTA"), cbConta},
                                                 {QStringLiteral("DATA"), edtData},
                                                 {QStringLiteral("VALOR_RECEBIDO"), edtValorRecebido}};
    // Checked before anything is written. The refusal names a field, which brings the user to the
    // box to correct.
    if (const RecusaTitulo r = m_servico.recusaBaixa(m_baixa, m_titulo.restante)) {
        Mensagens::informacao(r.mensagem);
        campoDoNome(this, r.campo, campos)->setFocus();
        return;
    }
    // Blocks a second click while the payment is being posted, which would otherwise settle the
    // title twice. It is enabled again just on failure, as success closes the dialog.
    btnSalvar->setEnabled(false);
    try {
        // The payment date typed by the user travels in m_baixa; the date and time passed here are
        // those of the moment of posting.
        baixaGravada = m_servico.baixar(m_baixa, {sessao().usuario, sessao().empresa, m_sessaoCaixa},
                                        QDate::currentDate(), QTime::currentTime());
    } catch (const ortaga::Erro& e) {
        btnSalvar->setEnabled(true);
        Mensagens::erro(e.mensagem());
        return;
    }
    // A receipt is offered for money received. The answer is left in a field for the opener, and
    // the dialog doesn't print anything itself. The payment is already stored, so answering no
    // doesn't undo it.
    if (m_servico.lado() == Lado::Receber)
        imprimirComprovante = Mensagens::confirmacao(
            QStringLiteral("Baixa de título efetuada com sucesso!\r\nDeseja Imprimir Comprovante?"));
    else
        Mensagens::informacao(QStringLiteral("Baixa de título efetuada com sucesso!"));
    accept();
}

// ---------------------------------------------------------------------------------------------------------

TfrmBaixaLote::TfrmBaixaLote(ortaga::Contexto& contexto, Titulos& servico, Lote lote,
                             std::optional<int> sessaoCaixa, QWidget* parent)
    : TfrmDefault(contexto, parent), m_servico(servico), m_lote(std::move(lote)), m_sessaoCaixa(sessaoCaixa) {
    // Works on its own copy of the batch, which arrives with its titles and opening totals already
    // worked out.
    const bool receber = servico.lado() == Lado::Receber;
    setObjectName(receber ? QStringLiteral("frmBaixaReceberLote") : QStringLiteral("frmBaixaPagarLote"));
    setWindowTitle(receber ? QStringLiteral("Baixar - Contas à Receber em Lote")
                           : QStringLiteral("Baixar - Contas à Pagar em Lote"));
    edtNumero = new QLineEdit(this);
    edtNumero->setObjectName(QStringLiteral("edtNumero"));
    // The batch number exists once the batch is saved, so the box shows a placeholder until then.
    edtNumero->setReadOnly(true);
    edtNumero->setFocusPolicy(Qt::NoFocus);
    edtNumero->setPlaceholderText(QStringLiteral("(ao salvar)"));
    edtNumero->setMaximumWidth(110);
    edtData = campoData(this, "edtData");
    edtData->setText(m_lote.data.toString(kData));
    edtSaldo = campoMoeda(this, "edtSaldo", true);
    // The batch itself says whether its interest may be changed. When it may not, both boxes can't
    // take the focus and so just display the figures.
    edtJurosPerc = campoMoeda(this, "edtJurosPerc", !m_lote.jurosEditavel);
    edtJurosValor = campoMoeda(this, "edtJurosValor", !m_lote.jurosEditavel);
    edtTotalComJuros = campoMoeda(this, "edtTotalComJuros", true);
    edtDescontoPerc = campoMoeda(this, "edtDescontoPerc");
    edtDescontoValor = campoMoeda(this, "edtDescontoValor");
    edtTotalFinal = campoMoeda(this, "edtTotalFinal", true);
    edtRecebido = campoMoeda(this, "edtRecebido");
    cbPlano = new QComboBox(this);
    cbPlano->setObjectName(QStringLiteral("cbPlano"));
    preencher(cbPlano, servico.planos(), 0);
    cbConta = new QComboBox(this);
    cbConta->setObjectName(QStringLiteral("cbConta"));
    // The company's general cash account is offered as the destination, while plan and payment
    // form are left for the user to choose.
    preencher(cbConta, servico.contas(), servico.config(sessao().empresa).caixaGeral);
    cbForma = new QComboBox(this);
    cbForma->setObjectName(QStringLiteral("cbForma"));
    preencher(cbForma, servico.formas(), 0);

    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Número do Lote:"), edtNumero);
    f->addRow(QStringLiteral("Recebido Em:"), edtData);
    f->addRow(receber ? QStringLiteral("Total à Receber:") : QStringLiteral("Total  à Pagar:"), edtSaldo);
    auto* juros = new QHBoxLayout;
    juros->addWidget(edtJurosPerc);
    juros->addWidget(new QLabel(QStringLiteral("%"), this));
    juros->addWidget(edtJurosValor);
    juros->addStretch();
    f->addRow(QStringLiteral(" Juros:"), juros);
    f->addRow(QStringLiteral("Saldo com Juros:"), edtTotalComJuros);
    auto* desconto = new QHBoxLayout;
    desconto->addWidget(edtDescontoPerc);
    desconto->addWidget(new QLabel(QStringLiteral("%"), this));
    desconto->addWidget(edtDescontoValor);
    desconto->addStretch();
    f->addRow(QStringLiteral("Desconto:"), desconto);
    f->addRow(QStringLiteral("Saldo:"), edtTotalFinal);
    f->addRow(receber ? QStringLiteral("Total  Recebido:") : QStringLiteral("Total Pago:"), edtRecebido);
    f->addRow(QStringLiteral("Plano de Contas:"), cbPlano);
    f->addRow(QStringLiteral("Conta de Destino:"), cbConta);
    // Unlike the single settlement, a batch shows the payment form for both sides.
    f->addRow(QStringLiteral("Forma de Pagamento:"), cbForma);

    btnSalvar = botao(QStringLiteral("F5 | Salvar"), "btnSalvar", this);
    btnCancelar = botao(QStringLiteral("Esc | Cancelar"), "btnCancelar", this);
    auto* hb = new QHBoxLayout;
    hb->addStretch();
    hb->addWidget(btnSalvar);
    hb->addWidget(btnCancelar);
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("%1 títulos marcados").arg(m_lote.titulos.size()), this));
    v->addLayout(f);
    v->addLayout(hb);

    // Copied into a local so that the discount handler can capture it by value, as it runs long
    // after the constructor has returned.
    const Lado lado = servico.lado();
    connect(edtJurosPerc, &QLineEdit::editingFinished, this, [this] {
        // Each handler here reads its own box and no other. The remaining figures are already in
        // m_lote, taken when their own boxes were left.
        calcular([&] {
            m_lote.jurosPerc = valorDe(edtJurosPerc);
            loteJurosPorPercentual(m_lote);
            mostrar();
        });
    });
    connect(edtJurosValor, &QLineEdit::editingFinished, this, [this] {
        calcular([&] {
            m_lote.jurosValor = valorDe(edtJurosValor);
            loteJurosPorValor(m_lote);
            mostrar();
        });
    });
    connect(edtDescontoPerc, &QLineEdit::editingFinished, this, [this, lado] {
        // The percentage rule for a discount depends on the side; the rule for an amount, in the
        // next handler, doesn't.
        calcular([&] {
            m_lote.descontoPerc = valorDe(edtDescontoPerc);
            loteDescontoPorPercentual(lado, m_lote);
            mostrar();
        });
    });
    connect(edtDescontoValor, &QLineEdit::editingFinished, this, [this] {
        calcular([&] {
            m_lote.descontoValor = valorDe(edtDescontoValor);
            loteDescontoPorValor(m_lote);
            mostrar();
        });
    });
    // Just stores the amount; the totals don't depend on it.
    connect(edtRecebido, &QLineEdit::editingFinished, this,
            [this] { calcular([this] { m_lote.recebido = valorDe(edtRecebido); }); });
    connect(btnSalvar, &QPushButton::clicked, this, [this] { calcular([this] { btnSalvarClick(); }); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { fecharSemPerguntar(); });
    teclaBotao(Qt::Key_F5, btnSalvar);
    mostrar();
}

// Writes the figures as they stand in m_lote and computes nothing, so the totals must be brought
// up to date by the service's rules before it is called.
void TfrmBaixaLote::mostrar() {
    edtSaldo->setText(moeda(m_lote.saldo));
    edtJurosPerc->setText(moeda(m_lote.jurosPerc));
    edtJurosValor->setText(moeda(m_lote.jurosValor));
    edtTotalComJuros->setText(moeda(m_lote.totalComJuros));
    edtDescontoPerc->setText(moeda(m_lote.descontoPerc));
    edtDescontoValor->setText(moeda(m_lote.descontoValor));
    edtTotalFinal->setText(moeda(m_lote.totalFinal));
    edtRecebido->setText(moeda(m_lote.recebido));
}

// Collects the fields that have no recomputation of their own. Interest, discount and totals are
// those that the handlers left in m_lote.
void TfrmBaixaLote::btnSalvarClick() {
    m_lote.data = lerData(edtData);
    m_lote.recebido = valorDe(edtRecebido);
    m_lote.plano = escolhido(cbPlano);
    m_lote.conta = escolhido(cbConta);
    m_lote.forma = escolhido(cbForma);
    // The date is checked here, ahead of the service's own rules, so an incomplete date is the
    // first thing reported.
    if (!m_lote.data.isValid()) {
        Mensagens::informacao(QStringLiteral("Digite DATA DE  PAGAMENTO!"));
        edtData->setFocus();
        return;
    }
    // The batch uses other field names than the single settlement, FK_PLANO here against FKPLANO
    // there, so the two maps can't be shared.
    const QList<QPair<QString, QWidget*>> campos{{QStringLiteral("FK_PLANO"), cbPlano},
                                                 {QStringLiteral("FK_CONTA"), cbConta},
                                                 {QStringLiteral("FK_FPG"), cbForma},
                                                 {QStringLiteral("TOTAL"), edtRecebido}};
    if (const RecusaTitulo r = m_servico.recusaLote(m_lote)) {
        Mensagens::informacao(r.mensagem);
        campoDoNome(this, r.campo, campos)->setFocus();
        return;
    }
    // As in the single settlement, the button stays off during posting so that the batch can't be
    // posted twice.
    btnSalvar->setEnabled(false);
    try {
        // Gives back the number of the new batch. An error leaves the dialog open with its
        // figures, ready for another try.
        loteGravado = m_servico.baixarLote(m_lote, {sessao().usuario, sessao().empresa, m_sessaoCaixa},
                                           QDate::currentDate(), QTime::currentTime());
    } catch (const ortaga::Erro& e) {
        btnSalvar->setEnabled(true);
        Mensagens::erro(QStringLiteral("Erro ao Baixar parcela!\r") + e.mensagem());
        return;
    }
    // Filled in before the question below, so the number can be read behind it while the user
    // decides on the receipt.
    edtNumero->setText(QString::number(loteGravado));
    if (m_servico.lado() == Lado::Receber)
        imprimirComprovante = Mensagens::confirmacao(
            QStringLiteral("Baixa de título efetuada com sucesso!\r\nDeseja Imprimir Comprovante?"));
    else
        Mensagens::informacao(QStringLiteral("Baixa de título efetuada com sucesso!"));
    accept();
}
