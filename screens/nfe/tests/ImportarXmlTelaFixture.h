/*
 * Prepares a test for the XML import windows: it grants the user's rights on three import menus,
 * installs the test authority and replaces the file dialog with a hook. A test writes files with
 * `gravar`, points `escolhido` at one of them and clicks a button of the window, which then
 * receives that path without a dialog being shown.
 */
#pragma once

#include "DocumentoXmlTeste.h"
#include "Modal.h"
#include "TelasFixture.h"
#include "uImportarCompra.h"
#include "uImportarXML.h"
#include "uImportarXMLNFe.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace ortaga;
using ortaga::test::TelasTest;
using ortaga::test::xml::Documento;

namespace {

// Company 1 (the test certificate's holder) and a folder of its NFC-e.
class ImportarXmlTelaTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        if (HasFatalFailure())
            return;
        exec("UPDATE EMPRESA SET CFOP = '5102', CSOSN = '102', CST_ICMS = '000'");
        for (const char* t : {"MNImportarNFCe", "ImportarNFeVenda1", "MnImportaXMLCo"})
            direitos(QLatin1String(t), "S", "S", "S");
        ASSERT_TRUE(pasta.isValid());
        test::instalarAutoridadeTeste(pastaPrograma());
        escolhido = QString();
        // The hook reads `escolhido` when the window asks for a file, not now, so a test may
        // change the choice between two clicks. An empty string acts as no file chosen.
        escolherArquivo = [this](QFileDialog&) { return escolhido; };
    }
    QString gravar(const QString& nome, const QByteArray& bytes) {
        const QString caminho = QDir(pasta.path()).filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return caminho;
    }
    static QStringList lista(const QListWidget* l) {
        QStringList r;
        for (int i = 0; i < l->count(); ++i)
            r << l->item(i)->text();
        return r;
    }

    QTemporaryDir pasta;
    QString escolhido;
};

} // namespace
