#include "InterceptaModais.h"
#include "Modal.h"
#include "TestSupport.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace ortaga;
using ortaga::test::InterceptaModais;
using ortaga::test::responderArquivo;

namespace {

int nivel() {
    return QThread::currentThread()->loopLevel();
}

class InterceptaModaisTest : public ::testing::Test {
protected:
    void SetUp() override { ortaga::test::ensureApplication(); }
};

// A dialog that will not hide.
class Teimosa : public QDialog {
public:
    using QDialog::QDialog;
    void setVisible(bool visivel) override {
        if (visivel)
            QDialog::setVisible(true);
    }
};

// A dialog that closes itself once shown, from what its showing queues.
class FechaAoAbrir : public QDialog {
public:
    using QDialog::QDialog;

protected:
    void showEvent(QShowEvent* evento) override {
        QDialog::showEvent(evento);
        QTimer::singleShot(0, this, [this] { done(3); });
    }
};

// A dialog whose showing sets work going in two steps (as a window that fills itself once shown).
class Preparada : public QDialog {
public:
    using QDialog::QDialog;
    bool pronta = false;

protected:
    void showEvent(QShowEvent* evento) override {
        QDialog::showEvent(evento);
        QTimer::singleShot(0, this, [this] { QTimer::singleShot(0, this, [this] { pronta = true; }); });
    }
};

// The handler runs inside the dialog's own loop, after what the showing queued, and its result is what
// exec() returns; a dialog the handler opens is handled in its own, deeper loop; both end.
TEST_F(InterceptaModaisTest, CadaModalETratadaNoSeuProprioLoopEAcabaComOResultado) {
    Preparada externa;
    externa.setObjectName(QStringLiteral("externa"));
    QDialog interna(&externa);
    interna.setObjectName(QStringLiteral("interna"));
    bool fila = false;
    QStringList vistas;
    QList<int> niveis;
    int resultadoInterno = -1;
    InterceptaModais modais([&](QDialog& d) {
        vistas << d.objectName();
        niveis << nivel();
        EXPECT_TRUE(d.isVisible());
        if (&d == &externa) {
            EXPECT_TRUE(fila) << "what was queued before it opened ran first";
            EXPECT_TRUE(externa.pronta) << "what its showing set going ran first";
            resultadoInterno = forms::executarModal(interna);
            EXPECT_FALSE(interna.isVisible());
            return 7;
        }
        return static_cast<int>(QDialog::Accepted);
    });
    const int antes = nivel();
    QTimer::singleShot(0, &externa, [&] { fila = true; });
    EXPECT_EQ(forms::executarModal(externa), 7);
    EXPECT_FALSE(externa.isVisible());
    EXPECT_EQ(resultadoInterno, QDialog::Accepted);
    EXPECT_EQ(vistas, QStringList({QStringLiteral("externa"), QStringLiteral("interna")}));
    ASSERT_EQ(niveis.size(), 2);
    EXPECT_EQ(niveis[0], antes + 1);
    EXPECT_EQ(niveis[1], antes + 2);

    // What the handler did to the dialog counts when it leaves it open: a button that accepts ends it.
    auto* ok = new QPushButton(QStringLiteral("OK"), &externa);
    QObject::connect(ok, &QPushButton::clicked, &externa, &QDialog::accept);
    modais.definir([&](QDialog& d) {
        ok->click();
        return d.result();
    });
    EXPECT_EQ(forms::executarModal(externa), QDialog::Accepted);
}

// A handler that throws, a missing handler and a dialog that will not close are failures of the test, and
// none leaves a loop running.
TEST_F(InterceptaModaisTest, FalhasDoTratadorEncerramAJanelaERegistramAFalha) {
    QDialog d;
    InterceptaModais modais([](QDialog&) -> int { throw std::runtime_error("passo quebrado"); });
    int r = -1;
    EXPECT_NONFATAL_FAILURE(r = forms::executarModal(d), "passo quebrado");
    EXPECT_EQ(r, QDialog::Rejected);
    EXPECT_FALSE(d.isVisible());

    modais.definir({});
    EXPECT_NONFATAL_FAILURE(r = forms::executarModal(d), "sem tratador");
    EXPECT_EQ(r, QDialog::Rejected);

    Teimosa teimosa;
    modais.definir([](QDialog&) { return static_cast<int>(QDialog::Accepted); });
    EXPECT_NONFATAL_FAILURE(r = forms::executarModal(teimosa), "não fechou");
    EXPECT_EQ(r, QDialog::Accepted);
    EXPECT_FALSE(teimosa.isVisible());
}

// A dialog that closes itself as it opens never reaches the handler; nor does a modal dialog shown without a
// loop of its own, even while a dialog opened over it runs its loop.
TEST_F(InterceptaModaisTest, SoChegaAoTratadorAJanelaAbertaNoSeuLoop) {
    QStringList vistas;
    InterceptaModais modais([&](QDialog& d) {
        vistas << d.objectName();
        return static_cast<int>(QDialog::Accepted);
    });
    FechaAoAbrir fecha;
    EXPECT_EQ(forms::executarModal(fecha), 3);
    EXPECT_TRUE(vistas.isEmpty());

    QDialog solta;
    solta.setObjectName(QStringLiteral("solta"));
    solta.setModal(true);
    solta.show();
    QDialog sobre(&solta);
    sobre.setObjectName(QStringLiteral("sobre"));
    EXPECT_EQ(forms::executarModal(sobre), QDialog::Accepted);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(vistas, QStringList{QStringLiteral("sobre")});
    EXPECT_TRUE(solta.isVisible());
}

// The file choices go through a real file dialog, answered as the user does; a cancel gives no file, a
// name typed without an extension gets the save dialog's suffix.
TEST_F(InterceptaModaisTest, EscolhaDeArquivoResponde) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString existente = QDir(pasta.path()).filePath(QStringLiteral("nota.xml"));
    QFile f(existente);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QString resposta = existente;
    QStringList titulos;
    InterceptaModais modais([&](QDialog& d) {
        auto* dialogo = qobject_cast<QFileDialog*>(&d);
        if (!dialogo) {
            ADD_FAILURE() << "não é um diálogo de arquivo";
            return static_cast<int>(QDialog::Rejected);
        }
        titulos << dialogo->windowTitle();
        return responderArquivo(*dialogo, resposta);
    });
    EXPECT_EQ(forms::escolherArquivoAbrir(nullptr, QStringLiteral("Importar XML"), pasta.path(),
                                          QStringLiteral("Xml (*.xml)")),
              existente);
    resposta = QString();
    EXPECT_TRUE(
        forms::escolherArquivoAbrir(nullptr, QStringLiteral("Abrir"), pasta.path(), QString()).isNull());
    resposta = QDir(pasta.path()).filePath(QStringLiteral("planilha"));
    EXPECT_EQ(forms::escolherArquivoSalvar(nullptr, QStringLiteral("Salvar arquivo"), pasta.path(),
                                           QStringLiteral("Planilha (*.csv)"), QStringLiteral("csv")),
              resposta + QStringLiteral(".csv"));
    EXPECT_EQ(titulos, QStringList({QStringLiteral("Importar XML"), QStringLiteral("Abrir"),
                                    QStringLiteral("Salvar arquivo")}));
}

} // namespace
