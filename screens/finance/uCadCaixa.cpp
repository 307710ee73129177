/*
 * Builds the form for one cash book row and lets the chosen chart entry decide which of the two
 * amounts can be typed. The constructor makes the widgets, binds each to a column name through
 * campos, and fills the three combos from the LivroCaixa that CadastroCaixa gives out. After that,
 * aplicarPlano is the one place that locks or zeroes the amounts: PosOnShow calls it without
 * zeroing, so a stored row opens with its values, while a choice in cbPlano or leaving it calls it
 * with zeroing.
 */
#include "uCadCaixa.h"

#include "CadastroCaixa.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

using ortaga::Currency;

using namespace ortaga::financeiro;

namespace {

// Keeps each item's code as text in the item data; aplicarPlano turns it back into a number with
// toInt.
void preencher(QComboBox* c, const ortaga::Lista& itens) {
    c->clear();
    for (const ortaga::ItemLista& i : itens)
        c->addItem(i.texto, i.codigo.toString());
    // A combo selects its first item by itself when filled, so without this a new row would start
    // with an entry nobody chose.
    c->setCurrentIndex(-1);
}

} // namespace

TfrmCadCaixa::TfrmCadCaixa(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmDefaultCadastro(contexto, std::make_unique<CadastroCaixa>(contexto.conexao(), contexto.sessao()),
                          parent) {
    setObjectName(QStringLiteral("frmCadCaixa"));
    setWindowTitle(QStringLiteral("Lançamento Financeiro"));
    btnConfirmar->setText(QStringLiteral("F5 | Salvar"));
    btnCancelar->setText(QStringLiteral("Esc | Cancelar"));
    confirmacaoSaida = QStringLiteral("Tem Certeza de que deseja sair do cadastro de caixa?");

    edtEmissao = new QLineEdit(tabDefault);
    edtEmissao->setObjectName(QStringLiteral("edtEmissao"));
    edtEmissao->setInputMask(QStringLiteral("99/99/9999"));
    edtDocumento = new QLineEdit(tabDefault);
    edtDocumento->setObjectName(QStringLiteral("edtDocumento"));
    edtDocumento->setMaxLength(20);
    edtHistorico = new QLineEdit(tabDefault);
    edtHistorico->setObjectName(QStringLiteral("edtHistorico"));
    edtHistorico->setMaxLength(50);
    cbPlano = new QComboBox(tabDefault);
    cbPlano->setObjectName(QStringLiteral("cbPlano"));
    cbConta = new QComboBox(tabDefault);
    cbConta->setObjectName(QStringLiteral("cbConta"));
    cbForma = new QComboBox(tabDefault);
    cbForma->setObjectName(QStringLiteral("cbForma"));
    edtEntrada = new QLineEdit(tabDefault);
    edtEntrada->setObjectName(QStringLiteral("edtEntrada"));
    edtSaida = new QLineEdit(tabDefault);
    edtSaida->setObjectName(QStringLiteral("edtSaida"));
    for (QLineEdit* e : {edtEmissao, edtEntrada, edtSaida})
        e->setMaximumWidth(120);

    auto* f = new QFormLayout(tabDefault);
    f->addRow(QStringLiteral("Emissão"), edtEmissao);
    f->addRow(QStringLiteral("Documento"), edtDocumento);
    f->addRow(QStringLiteral("Histórico"), edtHistorico);
    f->addRow(QStringLiteral("Plano de Contas"), cbPlano);
    f->addRow(QStringLiteral("Conta"), cbConta);
    f->addRow(QStringLiteral("Forma de Pagamento"), cbForma);
    f->addRow(QStringLiteral("Entrada"), edtEntrada);
    f->addRow(QStringLiteral("Saída"), edtSaida);

    campos.texto(edtEmissao, QStringLiteral("EMISSAO"));
    campos.texto(edtDocumento, QStringLiteral("DOC"));
    campos.texto(edtHistorico, QStringLiteral("HISTORICO"));
    campos.lista(cbPlano, QStringLiteral("FKPLANO"));
    campos.lista(cbConta, QStringLiteral("FKCONTA"));
    campos.lista(cbForma, QStringLiteral("FPG"));
    campos.numero(edtEntrada, QStringLiteral("ENTRADA"), 2);
    campos.numero(edtSaida, QStringLiteral("SAIDA"), 2);

    // The lists are there before the row is shown in them.
    LivroCaixa& livro = static_cast<CadastroCaixa*>(dtsDefault)->livro();
    preencher(cbPlano, livro.planos());
    preencher(cbConta, livro.contas());
    preencher(cbForma, livro.formas());

    cbPlano->installEventFilter(this);
    // The activated signal comes from the user's choice, not from setCurrentIndex, so showing a
    // stored row in the combo does not zero its amounts.
    connect(cbPlano, &QComboBox::activated, this, [this] { aplicarPlano(true); });
}

// With no plan selected the nature is nullopt, and camposValor still decides the two flags from
// that. With zerar true, an amount that is not allowed is overwritten with a formatted zero; with
// false it is just made read-only.
void TfrmCadCaixa::aplicarPlano(bool zerar) {
    // The cast holds because the constructor hands the base class a CadastroCaixa.
    LivroCaixa& livro = static_cast<CadastroCaixa*>(dtsDefault)->livro();
    const auto natureza =
        cbPlano->currentIndex() < 0 ? std::nullopt : livro.naturezaPlano(cbPlano->currentData().toInt());
    const CamposValor c = camposValor(natureza);
    edtEntrada->setReadOnly(!c.entrada);
    edtSaida->setReadOnly(!c.saida);
    if (zerar && !c.entrada)
        edtEntrada->setText(Currency().toBrazilian(2));
    if (zerar && !c.saida)
        edtSaida->setText(Currency().toBrazilian(2));
}

void TfrmCadCaixa::PosOnShow() {
    TfrmDefaultCadastro::PosOnShow();
    aplicarPlano(false);
    edtEmissao->setFocus();
}

// Typing or arrow keys can change the plan too, so leaving the combo applies it again. The event
// still goes on to the base class, which lets the combo finish its own focus handling.
bool TfrmCadCaixa::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == cbPlano && evento->type() == QEvent::FocusOut)
        aplicarPlano(true);
    return TfrmDefaultCadastro::eventFilter(alvo, evento);
}
