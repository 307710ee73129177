#include "uImportarCTe.h"

#include "AcoesCTe.h"
#include "Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

using ortaga::Mensagens;
using namespace ortaga::cte_docs;
using ortaga::cte::telas::guardar;

TfrmImportarCTe::TfrmImportarCTe(ortaga::Contexto& contexto, ImportacaoCTe& importacao, int cte,
                                 QWidget* parent)
    : JanelaImportacao(contexto, parent), m_importacao(importacao), m_cte(cte) {
    setObjectName(QStringLiteral("frmImportarCTe"));
    setWindowTitle(QStringLiteral(" CTe - Importar"));
    resize(560, 180);
    grade->addWidget(chkLerXml, 0, 1);
    guardar(360, [this] { listarEmpresas(m_importacao.empresas()); });
    connect(btnArquivo, &QPushButton::clicked, this, [this] {
        QString arquivo;
        if (!guardar(361, [&] { arquivo = escolherArquivo(this); }))
            Mensagens::erro(QStringLiteral("Erro ao carragar arquivo XML!"));
        else if (!arquivo.isEmpty())
            edtCaminho->setText(arquivo);
    });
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
