/*
 * Lets the user pick the document type and source, then hands the request to ImportacaoMDFe for
 * the manifest given at construction. The base window supplies the shared fields, and alternar
 * adjusts them whenever the type changes. The window closes as accepted only after a successful
 * import.
 */
#include "uImportarMDFe.h"

#include "Acoes.h"
#include "Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using ortaga::Mensagens;
using namespace ortaga::mdfe;
using ortaga::mdfe::telas::guardar;

TfrmImportarMDFe::TfrmImportarMDFe(ortaga::Contexto& contexto, ImportacaoMDFe& importacao, int manifesto,
                                   QWidget* parent)
    : JanelaImportacao(contexto, parent), m_importacao(importacao), m_manifesto(manifesto) {
    setObjectName(QStringLiteral("frmImportarMDFe"));
    setWindowTitle(QStringLiteral("MDFe - Importar"));
    resize(560, 200);
    cbTipo = new QComboBox(this);
    cbTipo->setObjectName(QStringLiteral("cbTipo"));
    cbTipo->addItems({QStringLiteral("CTE"), QStringLiteral("NFE")});
    // Index 1 is NFE. It is set before the signal is connected, so alternar does not run on a
    // half-built window.
    cbTipo->setCurrentIndex(1);
    grade->addWidget(new QLabel(QStringLiteral("Tipo"), this), 0, 0);
    grade->addWidget(cbTipo, 0, 1);
    grade->addWidget(chkLerXml, 0, 2);
    // The type comes first on Tab, as it stands first.
    const QList<QWidget*> ordem = {cbTipo,     chkLerXml,  cbEmpresa,   edtNumero,
                                   edtCaminho, btnArquivo, btnImportar, btnSair};
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    guardar(101, [this] { listarEmpresas(m_importacao.empresas()); });
    connect(cbTipo, &QComboBox::currentIndexChanged, this, [this] { alternar(); });
    connect(btnArquivo, &QPushButton::clicked, this, [this] {
        const QString arquivo = escolherArquivo(this);
        if (!arquivo.isEmpty())
            edtCaminho->setText(arquivo);
    });
    // Sets the initial state, since no signal has done so yet.
    alternar();
}

void TfrmImportarMDFe::alternar() {
    // The base goes first, so the state given to btnArquivo here is the one that stays.
    JanelaImportacao::alternar();
    btnArquivo->setEnabled(chkLerXml->isChecked());
}

void TfrmImportarMDFe::btnImportarClick() {
    const TipoDocumento tipo = cbTipo->currentIndex() == 0 ? TipoDocumento::CTe : TipoDocumento::NFe;
    Importacao r;
    // r is filled only when the call completes, so rodou separates an error from a refusal, which
    // carries its own message. From the database, a number that is not numeric becomes 0 through
    // toInt.
    const bool rodou = guardar(102, [&] {
        if (chkLerXml->isChecked())
            r = m_importacao.doXml(m_manifesto, tipo, edtCaminho->text().trimmed());
        else
            r = m_importacao.doBanco(m_manifesto, tipo, cbEmpresa->currentData().toInt(),
                                     edtNumero->text().toInt());
    });
    if (!rodou)
        return; // an error leaves the window open
    // A refused document leaves the window open for another file or number.
    if (!r.importado) {
        Mensagens::informacao(r.mensagem);
        return;
    }
    accept();
}
