/*
 * Builds the Sintegra dialog and turns its fields into the parameters of one generation. The
 * constructor shows the company's identification and proposes a period, while two of the combos
 * are fixed and only inform the user. btnGerarClick() validates the typed dates first, stopping at
 * the first error with the focus on the field concerned, and only then calls the service. The
 * dates are plain masked text, so they become real dates only at that point. Results and errors
 * appear as messages, and the path is returned to the caller.
 */
#include "uSintegra.h"

#include "Mensagens.h"
#include "Programa.h"
#include "Sintegra.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using ortaga::Mensagens;

namespace {

// Used both to fill the masked fields and to parse the stock date, so it has to match the
// separators and digit positions of the mask in campoData().
const QString kData = QStringLiteral("dd/MM/yyyy");

QLineEdit* campoData(const QString& nome, const QDate& valor) {
    auto* e = new QLineEdit;
    e->setObjectName(nome);
    // The mask accepts digits only and shows "_" for blanks, but it does not check the calendar:
    // 31/02/2024 can be typed and has to be caught when generating.
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    e->setText(valor.toString(kData));
    return e;
}

} // namespace

// Keeps a reference to the service, which therefore has to outlive the dialog.
TfrmSintegra::TfrmSintegra(ortaga::Contexto& contexto, int empresa, QWidget* parent)
    : QDialog(parent), m_arquivos(contexto.servico<ortaga::taxfiles::ServicoArquivosFiscais>()),
      m_empresa(empresa) {
    setObjectName(QStringLiteral("frmSintegra"));
    setWindowTitle(QStringLiteral("Sintegra"));
    hoje = [] { return QDate::currentDate(); };
    pasta = QDir(ortaga::pastaPrograma()).filePath(QStringLiteral("Sintegra"));

    // A company that cannot be read leaves the fields empty; generating then names the fault.
    ortaga::taxfiles::IdentificacaoEmpresa id;
    try {
        id = m_arquivos.identificacao(empresa);
    } catch (const std::exception&) {
    }
    auto* raiz = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    Edit2 = new QLineEdit;
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setReadOnly(true);
    // Punctuates a CNPJ of 14 characters by cutting it into 2, 3, 3, 4 and 2: 11222333000181 shows
    // as 11.222.333/0001-81. Any other length, including the empty text after a failed read, is
    // shown as it is.
    Edit2->setText(id.cnpj.size() == 14 ? QStringLiteral("%1.%2.%3/%4-%5")
                                              .arg(id.cnpj.left(2), id.cnpj.mid(2, 3), id.cnpj.mid(5, 3),
                                                   id.cnpj.mid(8, 4), id.cnpj.mid(12, 2))
                                        : id.cnpj);
    Edit3 = new QLineEdit(id.ie);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->setReadOnly(true);
    form->addRow(QStringLiteral("CNPJ"), Edit2);
    form->addRow(QStringLiteral("Inscrição Estadual"), Edit3);

    ComboBox2 = new QComboBox;
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems({QStringLiteral("1 - Interestaduais - Somente operações sujeitas ao regime de "
                                        "Substituição Tributária"),
                         QStringLiteral("2 - Interestaduais - Operações com ou sem Substituição Tributária"),
                         QStringLiteral("3 - Totalidade das operações do informante")});
    // Index 2 is the third entry. The combo is disabled, so this choice stays, and btnGerarClick()
    // does not pass it to the service.
    ComboBox2->setCurrentIndex(2);
    ComboBox2->setEnabled(false);
    ComboBox3 = new QComboBox;
    ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    ComboBox3->addItems({QStringLiteral("1 - Normal"), QStringLiteral("2 - Retificação Total de Arquivo"),
                         QStringLiteral("5 - Desfazimento de Arquivo")});
    ComboBox1 = new QComboBox;
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("1 - Convênio 57/95 Versão 31/99 Alt. 30/02"),
                         QStringLiteral("2 - Convênio 57/95 Versão 69/02 Alt. 142/02  "),
                         QStringLiteral("3 - Convênio 57/95 Alt. 76/03")});
    ComboBox1->setCurrentIndex(2);
    ComboBox1->setEnabled(false);
    form->addRow(QStringLiteral("Natureza das Operações Informadas"), ComboBox2);
    form->addRow(QStringLiteral("Finalidade do Arquivo"), ComboBox3);
    form->addRow(QStringLiteral("Código de Identificação do Convênio"), ComboBox1);
    raiz->addLayout(form);

    // Defaults: the previous month, and the stock at the end of the previous year.
    const QDate agora = QDate::currentDate();
    // Both defaults count from the first of the current month, which also works across a year: in
    // January 2024 they are 01/12/2023 and 31/12/2023.
    const QDate mes(agora.year(), agora.month(), 1);
    auto* periodo = new QGroupBox(QStringLiteral("Período "));
    auto* lp = new QFormLayout(periodo);
    MaskEdit1 = campoData(QStringLiteral("MaskEdit1"), mes.addMonths(-1));
    MaskEdit2 = campoData(QStringLiteral("MaskEdit2"), mes.addDays(-1));
    lp->addRow(QStringLiteral("Data Inicial"), MaskEdit1);
    lp->addRow(QStringLiteral("Data Final"), MaskEdit2);
    raiz->addWidget(periodo);
    auto* inventario = new QGroupBox(QStringLiteral("Inventário"));
    auto* li = new QFormLayout(inventario);
    CheckBox1 = new QCheckBox(QStringLiteral("Gerar Registro 74"));
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    MaskEdit3 = campoData(QStringLiteral("MaskEdit3"), QDate(agora.year() - 1, 12, 31));
    MaskEdit3->setEnabled(false);
    li->addRow(CheckBox1);
    li->addRow(QStringLiteral("Data Estoque"), MaskEdit3);
    raiz->addWidget(inventario);
    // The stock date can be edited only while the checkbox is ticked. It starts disabled to match
    // the unticked box.
    connect(CheckBox1, &QCheckBox::toggled, MaskEdit3, &QWidget::setEnabled);

    auto* botoes = new QHBoxLayout;
    btnGerar = new QPushButton(QStringLiteral("F2 | Gerar"));
    btnGerar->setObjectName(QStringLiteral("btnGerar"));
    btnSair = new QPushButton(QStringLiteral("Esc | Sair"));
    btnSair->setObjectName(QStringLiteral("btnSair"));
    botoes->addWidget(btnGerar);
    botoes->addWidget(btnSair);
    raiz->addLayout(botoes);
    connect(btnGerar, &QPushButton::clicked, this, [this] { btnGerarClick(); });
    connect(btnSair, &QPushButton::clicked, this, &TfrmSintegra::btnSairClick);
}

QString TfrmSintegra::btnGerarClick() {
    ortaga::taxfiles::ParametrosSintegra p;
    p.empresa = m_empresa;
    // On success verificarPeriodo() has filled p.inicio and p.fim, which are used further down. On
    // failure its result carries the message, and naDataFinal tells which of the two fields gets
    // the focus.
    if (const auto erro = ortaga::taxfiles::verificarPeriodo(MaskEdit1->text(), MaskEdit2->text(), hoje(),
                                                             p.inicio, p.fim)) {
        Mensagens::erro(erro->mensagem);
        (erro->naDataFinal ? MaskEdit2 : MaskEdit1)->setFocus();
        return {};
    }
    p.inventario = CheckBox1->isChecked();
    if (p.inventario) {
        // The stock date is parsed only when the inventory is wanted, so a bad date behind an
        // unticked box does not block the run. An incomplete or impossible date gives an invalid
        // QDate.
        p.dataInventario = QDate::fromString(MaskEdit3->text(), kData);
        if (!p.dataInventario.isValid()) {
            Mensagens::erro(QStringLiteral("Data do estoque inválida."));
            MaskEdit3->setFocus();
            return {};
        }
    }
    // The code is the first character of the label, not the index: "5 - Desfazimento de Arquivo"
    // is at index 2 but yields "5". Changing the start of a label changes what the service
    // receives.
    p.finalidade = ComboBox3->currentText().left(1);
    btnGerar->setEnabled(false);
    QString caminho;
    try {
        caminho = m_arquivos.gerarSintegra(p, pasta);
    } catch (const std::exception& e) {
        btnGerar->setEnabled(true);
        Mensagens::erro(QStringLiteral("Erro ao gerar arquivo!\r\nErro: ") + ortaga::mensagemDe(e) +
                        QStringLiteral("\r\nEntre em contato com o suporte técnico"));
        return {};
    }
    // Enabled again before the messages, as in the catch above, so the dialog is ready for another
    // run once they close.
    btnGerar->setEnabled(true);
    Mensagens::informacao(QStringLiteral("Arquivo gerado com sucesso!"));
    // An empty notice means there is nothing to tell for this company and period.
    if (const QString aviso = m_arquivos.avisoHomologacao(p.empresa, p.inicio, p.fim); !aviso.isEmpty())
        Mensagens::informacao(aviso);
    return caminho;
}

void TfrmSintegra::btnSairClick() {
    if (Mensagens::confirmacao(QStringLiteral("Tem certeza de que deseja sair da tela?")))
        reject();
}

void TfrmSintegra::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Escape:
        // Goes through the confirmation; the Escape handling of QDialog would close the window
        // without asking.
        btnSairClick();
        return;
    case Qt::Key_F2:
        btnGerarClick();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter moves to the next field instead of pressing the default button of the dialog.
        focusNextChild();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}
