#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <utility>

namespace ortaga::test {

// Takes over the modal dialogs of the application while it lives: each dialog that runs its own loop
// (exec()) is handed to `tratador` from inside that loop, after what its showing queued; the dialog then ends
// with the handler's result if it is still open (hidden: done() and what a window does in it are the
// handler's to call). A dialog opened by the handler gets its own turn in its own loop. A handler that
// throws, or a dialog that will not close, is recorded as a failure and ended.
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
        // Once shown (what the showing queued is then ahead in the queue): its turn comes in the next loop.
        if (evento->type() == QEvent::ShowToParent && !evento->spontaneous()) {
            auto* d = qobject_cast<QDialog*>(alvo);
            if (d && d->isWindow() && d->testAttribute(Qt::WA_ShowModal) &&
                !qobject_cast<QProgressDialog*>(d))
                agendar(d, QThread::currentThread()->loopLevel(), false);
        }
        return false;
    }

private:
    // `nivel`: the loop level the dialog was shown at; exec() runs its loop one deeper.
    void agendar(QDialog* d, int nivel, bool esperar) {
        const auto tratarDepois = [eu = QPointer<InterceptaModais>(this), p = QPointer<QDialog>(d), nivel] {
            if (eu)
                eu->tratar(p, nivel);
        };
        if (esperar)
            QTimer::singleShot(1, d, tratarDepois);
        else
            QMetaObject::invokeMethod(d, tratarDepois, Qt::QueuedConnection);
    }

    void tratar(const QPointer<QDialog>& p, int nivel) {
        if (!p || !p->isVisible())
            return; // closed by itself before its turn
        const int agora = QThread::currentThread()->loopLevel();
        if (agora > nivel + 1) {
            // A deeper loop runs (a dialog opened before its turn, a wait): its turn comes after.
            agendar(p, nivel, true);
            return;
        }
        // Not at its loop's level, or another dialog's loop runs there: shown without a loop of its own.
        if (agora <= nivel || QApplication::activeModalWidget() != p)
            return;
        // What its showing set going (and what that queued in turn) runs first, as before a user's first
        // look.
        QCoreApplication::processEvents();
        if (!p || !p->isVisible())
            return;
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
        // Hidden, its loop ends with the result.
        p->setResult(resultado);
        p->hide();
        if (p && p->isVisible()) {
            ADD_FAILURE() << "a janela modal não fechou: " << nome(*p);
            p->QDialog::setVisible(false);
        }
    }

    static std::string nome(const QDialog& d) {
        const QString n =
            d.objectName().isEmpty() ? QString::fromLatin1(d.metaObject()->className()) : d.objectName();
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
