/*
 * Lets the user pick a day, a user and one of that user's shifts, and opens the summary window for
 * the shift. A change of day or user runs lerCaixas, which refills the shift list and leaves
 * nothing selected. btnImprimirClick goes on only when both a user and a shift are chosen, and
 * passes their codes to the summary window before showing it.
 */
#include "uParResumoCaixa.h"

#include "Mensagens.h"
#include "Modal.h"
#include "ResumoCaixa.h"
#include "uResumoCaixa.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ortaga;

TfrmParResumoCaixa::TfrmParResumoCaixa(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmDefault(contexto, parent), m_resumos(contexto.conexao()) {
    setObjectName(QStringLiteral("frmParResumoCaixa"));
    setWindowTitle(QStringLiteral("Parâmetros - Resumo  Caixa"));
    edtData = new QDateEdit(QDate::currentDate(), this);
    edtData->setObjectName(QStringLiteral("edtData"));
    edtData->setCalendarPopup(true);
    edtData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    cbUsuario = new QComboBox(this);
    cbUsuario->setObjectName(QStringLiteral("cbUsuario"));
    for (const auto& [codigo, login] : m_resumos.usuarios())
        cbUsuario->addItem(login, codigo);
    // A combo box selects its first entry as soon as it is filled; this takes the selection away
    // so that a user has to be chosen.
    cbUsuario->setCurrentIndex(-1);
    cbCaixa = new QComboBox(this);
    cbCaixa->setObjectName(QStringLiteral("cbCaixa"));
    btnImprimir = new QPushButton(QStringLiteral("F4 | Imprimir"), this);
    btnSair = new QPushButton(QStringLiteral("Esc | Sair"), this);
    for (QPushButton* b : {btnImprimir, btnSair})
        b->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Data"), edtData);
    form->addRow(QStringLiteral("Usuário"), cbUsuario);
    form->addRow(QStringLiteral("Caixa"), cbCaixa);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnImprimir);
    botoes->addWidget(btnSair);
    auto* l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addLayout(botoes);

    // Connected after the users are loaded, so filling the box does not read the shifts again and
    // again. The call at the end of the constructor does the first reading.
    connect(cbUsuario, &QComboBox::currentIndexChanged, this, &TfrmParResumoCaixa::lerCaixas);
    connect(edtData, &QDateEdit::dateChanged, this, &TfrmParResumoCaixa::lerCaixas);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmParResumoCaixa::btnImprimirClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmParResumoCaixa::reject);
    teclaBotao(Qt::Key_F4, btnImprimir);
    lerCaixas();
}

void TfrmParResumoCaixa::PosOnShow() {
    // Returns to today at show time. If the date was another one, dateChanged fires and the shifts
    // are read again.
    edtData->setDate(QDate::currentDate());
}

void TfrmParResumoCaixa::lerCaixas() {
    // -1 tells the query that no user is chosen yet.
    const int usuario = cbUsuario->currentIndex() >= 0 ? cbUsuario->currentData().toInt() : -1;
    cbCaixa->clear();
    for (const pos::TurnoDia& t : m_resumos.turnosDoDia(edtData->date(), usuario))
        cbCaixa->addItem(t.periodo(), t.lote);
    // A shift picked for the former day or user must not carry over, and the first new one must
    // not be taken by default.
    cbCaixa->setCurrentIndex(-1);
}

void TfrmParResumoCaixa::btnImprimirClick() {
    if (cbUsuario->currentIndex() < 0) {
        Mensagens::atencao(QStringLiteral("Selecione o usuário!"));
        cbUsuario->setFocus();
        return;
    }
    if (cbCaixa->currentIndex() < 0) {
        Mensagens::atencao(QStringLiteral("Selecione o Caixa!"));
        cbCaixa->setFocus();
        return;
    }
    TfrmResumoCaixa resumo(contexto(), this);
    // The shift shown is the chosen user's, whoever is signed in.
    resumo.setWindowTitle(QStringLiteral("Fechamento de Caixa - Usuário:") + cbUsuario->currentText());
    // The request is handed over before the window runs, because executarModal returns only after
    // it closes. It is moved, so pedido is not to be used afterwards.
    PedidoResumoCaixa pedido;
    pedido.lote = cbCaixa->currentData().toInt();
    pedido.usuario = cbUsuario->currentData().toInt();
    pedido.guardado = true;
    resumo.pedir(std::move(pedido));
    forms::executarModal(resumo);
}
