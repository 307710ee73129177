/*
 * Builds the dialog that generates the Sped Contribuições file, adding a receipt number to the
 * rows of TFrmSpedBase. btnExecuteClick() checks the receipt, then leaves the run and its messages
 * to executa().
 */
#include "uGeraSP.h"

#include "Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

using ortaga::Mensagens;

TFrmSpedSP::TFrmSpedSP(ortaga::Contexto& contexto, QWidget* parent)
    : TFrmSpedBase(contexto, QStringLiteral("Sped Contribuições"), QStringLiteral("SPC"), parent) {
    setObjectName(QStringLiteral("FrmSpedSP"));
    Edit1 = new QLineEdit;
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(41);
    adicionaLinha(QStringLiteral("Número do Recibo"), Edit1);
    terminaLayout();
}

QString TFrmSpedSP::btnExecuteClick() {
    btnExecute->setEnabled(false);
    ortaga::taxfiles::ParametrosSped p = parametros();
    // Only a SUBSTITUTO needs the receipt, and one made of blanks counts as missing. The button is
    // enabled again so the user can fill it in and retry.
    if (p.substituto && Edit1->text().trimmed().isEmpty()) {
        Mensagens::atencao(QStringLiteral("Digite o número do recibo do sped declarado anteriomente!"));
        Edit1->setFocus();
        btnExecute->setEnabled(true);
        return {};
    }
    p.recibo = Edit1->text().trimmed();
    return executa(
        [&](const ortaga::taxfiles::ProgressoSped& progresso) {
            return m_contexto.servico<ortaga::taxfiles::ServicoArquivosFiscais>().gerarSpedContribuicoes(
                p, pasta, progresso);
        },
        QStringLiteral("Sped Contribuições Gerado com sucesso"));
}
