/*
 * Builds the dialog that generates the Sped Fiscal file, adding an inventory checkbox to the rows
 * of TFrmSpedBase. A click or F2 reaches btnExecuteClick(), which gathers the parameters and asks
 * before generating the same period again. The service call then goes to executa(), which reports
 * progress, errors and success.
 */
#include "uGeraSF.h"

#include "Erro.h"
#include "Mensagens.h"

#include <QCheckBox>
#include <QPushButton>

using ortaga::Mensagens;

TFrmSpedSf::TFrmSpedSf(ortaga::Contexto& contexto, QWidget* parent)
    : TFrmSpedBase(contexto, QStringLiteral("Sped Fiscal "), QStringLiteral("SPF"), parent) {
    setObjectName(QStringLiteral("FrmSpedSf"));
    ckInventario = new QCheckBox(QStringLiteral("Gerar sped com inventário"));
    ckInventario->setObjectName(QStringLiteral("ckInventario"));
    adicionaLinha(QString(), ckInventario);
    terminaLayout();
}

QString TFrmSpedSf::btnExecuteClick() {
    btnExecute->setEnabled(false);
    ortaga::taxfiles::ParametrosSped p = parametros();
    p.inventario = ckInventario->isChecked();
    bool gerado = false;
    try {
        // This query runs outside executa() and needs its own catch. Both early returns enable the
        // button again, otherwise neither F2 nor a click could start another run.
        gerado = m_contexto.servico<ortaga::taxfiles::ServicoArquivosFiscais>().spedFiscalGerado(
            p.empresa, p.inicio, p.fim);
    } catch (const std::exception& e) {
        btnExecute->setEnabled(true);
        Mensagens::erro(ortaga::mensagemDe(e));
        return {};
    }
    if (gerado &&
        !Mensagens::confirmacao(QStringLiteral("O SPED Fiscal deste mês já foi gerado!\r\nDeseja gerar o "
                                               "SPED Fiscal novamante?"))) {
        btnExecute->setEnabled(true);
        return {};
    }
    return executa(
        [&](const ortaga::taxfiles::ProgressoSped& progresso) {
            // Capturing p by reference works because executa() calls the lambda before it returns.
            return m_contexto.servico<ortaga::taxfiles::ServicoArquivosFiscais>().gerarSpedFiscal(p, pasta,
                                                                                                  progresso);
        },
        QStringLiteral("Sped Fiscal Gerado com sucesso"));
}
