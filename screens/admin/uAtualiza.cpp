/*
 * Wraps a job, passed in as a function, in a small progress dialog. The button or a direct call to
 * executar runs it on the window's own thread, and the job reports each step through a callback.
 * Only the button closes the dialog on success; a direct caller acts on the returned value.
 */
#include "uAtualiza.h"

#include "Erro.h"
#include "GravaLog.h"
#include "Mensagens.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using ortaga::Mensagens;

TFrmAtualiza::TFrmAtualiza(const QString& titulo, Trabalho trabalho, QWidget* parent)
    : QDialog(parent), m_trabalho(std::move(trabalho)) {
    setObjectName(QStringLiteral("FrmAtualiza"));
    setWindowTitle(titulo);
    auto* raiz = new QVBoxLayout(this);
    p = new QProgressBar;
    p->setObjectName(QStringLiteral("p"));
    p->setRange(0, 100);
    p->setValue(0);
    p->setFormat(QString());
    p->setTextVisible(true);
    raiz->addWidget(p);
    BtnAtualizar = new QPushButton(QStringLiteral("Atualizar"));
    BtnAtualizar->setObjectName(QStringLiteral("BtnAtualizar"));
    raiz->addWidget(BtnAtualizar);
    connect(BtnAtualizar, &QPushButton::clicked, this, [this] {
        if (executar())
            accept();
    });
    resize(380, 140);
}

bool TFrmAtualiza::executar() {
    // Stays disabled after success; only a failure enables it again, for another try.
    BtnAtualizar->setEnabled(false);
    const auto progresso = [this](const QString& etapa, int valor) {
        p->setFormat(etapa);
        p->setValue(valor);
        // The job keeps the event loop from running, so the bar is repainted from here. User input
        // is held back so that no click or key acts halfway through.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    try {
        m_trabalho(progresso);
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Erro ao atualizar: ") + ortaga::mensagemDe(e));
        // Started without its button, the window is only the progress: no empty frame behind the error.
        if (BtnAtualizar->isHidden())
            hide();
        Mensagens::erro(QStringLiteral("Erro ao atualizar: ") + ortaga::mensagemDe(e) +
                        QStringLiteral("\r\nEntre em contato com o suporte técnico."));
        p->setFormat(QString());
        BtnAtualizar->setEnabled(true);
        return false;
    }
    return true;
}
