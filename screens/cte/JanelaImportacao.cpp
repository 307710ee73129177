/*
 * Builds the controls shared by the import windows and switches them between two origins, a
 * company with a document number or an XML file. The check box drives `alternar`, which shows one
 * set of fields and hides the other. The import itself belongs to the deriving class, reached
 * through the virtual `btnImportarClick`.
 */
#include "JanelaImportacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

JanelaImportacao::JanelaImportacao(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmDefault(contexto, parent) {
    escolherArquivo = [](QWidget* pai) {
        return QFileDialog::getOpenFileName(pai, QStringLiteral("Arquivo XML"), QString(),
                                            QStringLiteral("XML (*.xml);;Todos (*)"));
    };
    chkLerXml = new QCheckBox(QStringLiteral("Ler XML"), this);
    chkLerXml->setObjectName(QStringLiteral("chkLerXml"));
    lblOrigem = new QLabel(QStringLiteral("Empresa"), this);
    cbEmpresa = new QComboBox(this);
    cbEmpresa->setObjectName(QStringLiteral("cbEmpresa"));
    lblNumero = new QLabel(QStringLiteral("Número"), this);
    edtNumero = new QLineEdit(this);
    edtNumero->setObjectName(QStringLiteral("edtNumero"));
    edtNumero->setMaxLength(9);
    // The pattern also matches empty text, so the field can be cleared. With nine digits at most,
    // the largest value, 999999999, still fits a 32-bit int.
    edtNumero->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtNumero));
    edtCaminho = new QLineEdit(this);
    edtCaminho->setObjectName(QStringLiteral("edtCaminho"));
    manterCaixa(edtCaminho);
    btnArquivo = new QPushButton(QStringLiteral("..."), this);
    btnArquivo->setObjectName(QStringLiteral("btnArquivo"));
    btnImportar = new QPushButton(QStringLiteral("F2 Importar"), this);
    btnImportar->setObjectName(QStringLiteral("btnImportar"));
    btnSair = new QPushButton(QStringLiteral("Esc Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    for (QPushButton* b : {btnArquivo, btnImportar, btnSair})
        b->setAutoDefault(false);

    grade = new QGridLayout;
    grade->addWidget(lblOrigem, 1, 0);
    grade->addWidget(cbEmpresa, 1, 1, 1, 2);
    // Shares its cells with `cbEmpresa`; `alternar` keeps just one of the two visible, otherwise
    // they would be drawn over each other.
    grade->addWidget(edtCaminho, 1, 1, 1, 2);
    grade->addWidget(btnArquivo, 1, 3);
    grade->addWidget(lblNumero, 2, 0);
    grade->addWidget(edtNumero, 2, 1);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btnImportar);
    b->addWidget(btnSair);
    auto* v = new QVBoxLayout(this);
    v->addLayout(grade);
    v->addStretch();
    v->addLayout(b);

    connect(chkLerXml, &QCheckBox::toggled, this, [this] { alternar(); });
    // The lambda makes a virtual call at click time, when the deriving object is complete, so its
    // own handler runs.
    connect(btnImportar, &QPushButton::clicked, this, [this] { btnImportarClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { fecharSemPerguntar(); });
    teclaBotao(Qt::Key_F2, btnImportar);
    // While this constructor runs, an override in a deriving class can't be reached. A window that
    // extends `alternar` has to bring its own fields into their first state itself.
    JanelaImportacao::alternar();
}

void JanelaImportacao::listarEmpresas(const QList<ortaga::ItemLista>& empresas) {
    for (const ortaga::ItemLista& i : empresas)
        cbEmpresa->addItem(i.texto, i.codigo);
    // `findData` gives -1 when the session's company is not listed, and `qMax` turns that into 0,
    // the first entry. Entries are appended without clearing, so a second call would list them
    // twice.
    cbEmpresa->setCurrentIndex(qMax(0, cbEmpresa->findData(sessao().empresa)));
}

void JanelaImportacao::alternar() {
    const bool xml = chkLerXml->isChecked();
    lblOrigem->setText(xml ? QStringLiteral("Caminho") : QStringLiteral("Empresa"));
    btnArquivo->setVisible(xml);
    edtCaminho->setVisible(xml);
    cbEmpresa->setVisible(!xml);
    edtNumero->setVisible(!xml);
    lblNumero->setVisible(!xml);
}
