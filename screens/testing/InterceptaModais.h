#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <utility>

namespace ortaga::test {

// Takes over the modal dialogs of the application while it lives: each dialog that runs its own loop
// (exec()) is handed to `tratador` from inside that loop, once its showing has settled; the dialog then ends
// with the handler's result if it is still open (hidden, as a step that leaves it open did before). A dialog opened by the handler gets its own turn in its own
// loop. A handler that throws, or a dialog that will not close, is recorded as a failure and ended.
class InterceptaModais : public QObject {
public:
    using Tratador = std::function<int(QDialog&)>;

    explicit InterceptaModais(Tratador tratador) : m_tratador(std::move(tratador)) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~InterceptaModais() override { QCoreApplication::instance()->removeEventFilter(this); }
    InterceptaModais(const InterceptaModais&) = delete;
    InterceptaModais& operator=(const InterceptaModais&) = delete;

    // The handler from now on (none: the dialogs are ended at once, rejected, and recorded as failures);
    // returns the one it replaces.
    Tratador definir(Tratador tratador) { return std::exchange(m_tratador, std::move(tratador)); }

    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() == QEvent::Show && !evento->spontaneous()) {
            auto* d = qobject_cast<QDialog*>(alvo);
            if (d && d->isWindow() && d->testAttribute(Qt::WA_ShowModal) && !qobject_cast<QProgressDialog*>(d))
                agendar(d, QThread::currentThread()->loopLevel(), 0);
        }
        return false;
    }

private:
    // Gives up on a dialog whose loop never starts (shown modal without exec()).
    static constexpr int kTentativas = 50;

    // Each hop leaves the dialog's own queued work (what its showing posted) to run first, as a user's
    // first look at it would.
    void agendar(QDialog* d, int nivel, int tentativa) {
        QMetaObject::invokeMethod(
            d,
            [eu = QPointer<InterceptaModais>(this), p = QPointer<QDialog>(d), nivel, tentativa] {
                if (eu)
                    eu->tratar(p, nivel, tentativa);
            },
            Qt::QueuedConnection);
    }

    void tratar(const QPointer<QDialog>& p, int nivel, int tentativa) {
        if (!p || !p->isVisible())
            return; // closed by itself before its turn
        if (QThread::currentThread()->loopLevel() <= nivel) {
            // Still before its loop (its showing processes events): wait for the loop.
            if (tentativa < kTentativas)
                agendar(p, nivel, tentativa + 1);
            return;
        }
        if (tentativa == 0) {
            agendar(p, nivel, 1);
            return;
        }
        QDialog& d = *p;
        int resultado = QDialog::Rejected;
        // A copy: the handler may put another in its place.
        const Tratador tratador = m_tratador;
        if (!tratador) {
            ADD_FAILURE() << "janela modal sem tratador: " << nome(d);
        } else {
            try {
                resultado = tratador(d);
            } catch (const std::exception& e) {
                ADD_FAILURE() << "exceção ao tratar " << nome(d) << ": " << e.what();
                resultado = QDialog::Rejected;
            } catch (...) {
                ADD_FAILURE() << "exceção ao tratar " << nome(d);
                resultado = QDialog::Rejected;
            }
        }
        if (!p || !p->isVisible())
            return;
        // Hidden, its loop ends with the result; done() is the handler's to call (a window's own done()
        // may ask the user again).
        p->setResult(resultado);
        p->hide();
        if (p && p->isVisible()) {
            ADD_FAILURE() << "a janela modal não fechou: " << nome(*p);
            p->QDialog::setVisible(false);
        }
    }

    static std::string nome(const QDialog& d) {
        const QString n = d.objectName().isEmpty() ? QString::fromLatin1(d.metaObject()->className())
                                                   : d.objectName();
        return n.toStdString();
    }

    Tratador m_tratador;
};

// Answers a file dialog as the user does: `arquivo` chosen and accepted; a null one cancels.
inline int responderArquivo(QFileDialog& dialogo, const QString& arquivo) {
    if (arquivo.isNull())
        return QDialog::Rejected;
    // As typed in the name box: selectFile() leaves that box alone while it has the focus.
    if (QWidget* foco = dialogo.focusWidget())
        foco->clearFocus();
    dialogo.selectFile(arquivo);
    if (dialogo.selectedFiles().isEmpty())
        ADD_FAILURE() << "o diálogo não aceitou o arquivo " << arquivo.toStdString();
    return QDialog::Accepted;
}

} // namespace ortaga::test
