#include "uImportarCTe.h"

#include "AcoesCTe.h"
#include "Mensagens.h"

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

using ortaga::Mensagens;
using namespace ortaga::cte_docs;
using ortaga::cte::telas::guardar;

TfrmImportarCTe::TfrmImportarCTe(ortaga::Contexto& contexto, ImportacaoCTe& importacao, int cte,
                                 QWidget* parent)
    : TfrmDefault(contexto, parent), m_importacao(importacao), m_cte(cte) {
    setObjectName(QStringLiteral("frmImportarCTe"));
    setWindowTitle(QStringLiteral(" CTe - Importar"));
    resize(560, 180);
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

    auto* g = new QGridLayout;
    g->addWidget(chkLerXml, 0, 1);
    g->addWidget(lblOrigem, 1, 0);
    g->addWidget(cbEmpresa, 1, 1, 1, 2);
    g->addWidget(edtCaminho, 1, 1, 1, 2);
    g->addWidget(btnArquivo, 1, 3);
    g->addWidget(lblNumero, 2, 0);
    g->addWidget(edtNumero, 2, 1);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btnImportar);
    b->addWidget(btnSair);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addStretch();
    v->addLayout(b);

    guardar(360, [this] {
        for (const ortaga::ItemLista& i : m_importacao.empresas())
            cbEmpresa->addItem(i.texto, i.codigo);
        cbEmpresa->setCurrentIndex(qMax(0, cbEmpresa->findData(sessao().empresa)));
    });
    connect(chkLerXml, &QCheckBox::toggled, this, [this] { alternar(); });
    connect(btnArquivo, &QPushButton::clicked, this, [this] {
        QString arquivo;
        if (!guardar(361, [&] { arquivo = escolherArquivo(this); }))
            Mensagens::erro(QStringLiteral("Erro ao carragar arquivo XML!"));
        else if (!arquivo.isEmpty())
            edtCaminho->setText(arquivo);
    });
    connect(btnImportar, &QPushButton::clicked, this, [this] { btnImportarClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { fecharSemPerguntar(); });
    teclaBotao(Qt::Key_F2, btnImportar);
    alternar();
}

void TfrmImportarCTe::alternar() {
    const bool xml = chkLerXml->isChecked();
    lblOrigem->setText(xml ? QStringLiteral("Caminho") : QStringLiteral("Empresa"));
    btnArquivo->setVisible(xml);
    edtCaminho->setVisible(xml);
    cbEmpresa->setVisible(!xml);
    edtNumero->setVisible(!xml);
    lblNumero->setVisible(!xml);
}

void TfrmImportarCTe::btnImportarClick() {
    if (!chkLerXml->isChecked() && edtNumero->text().trimmed().isEmpty()) {
        Mensagens::informacao(QStringLiteral("Digite o número da Nota"));
        edtNumero->setFocus();
        return;
    }
    ImportacaoNFe r;
    guardar(362, [&] {
        if (chkLerXml->isChecked())
            r = m_importacao.doXml(m_cte, edtCaminho->text().trimmed());
        else
            r = m_importacao.doBanco(m_cte, cbEmpresa->currentData().toInt(), edtNumero->text().toInt());
    });
    if (!r.aviso.isEmpty())
        Mensagens::atencao(r.aviso);
    if (!r.importado && !r.mensagem.isEmpty())
        Mensagens::informacao(r.mensagem);
    // One try per opening, whatever its outcome.
    accept();
}
