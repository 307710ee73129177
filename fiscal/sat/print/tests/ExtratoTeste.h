/*
 * Shared ground of the receipt tests: finds and reads the sample files, compares results with
 * golden files and sets up a complete ESC/POS receipt. Extrato loads the sale and its
 * cancellation, links the receipt to a printer and diverts that printer's bytes into enviado.
 * Tests either call venda() or cancelamento() for the tag text, or print through extrato and look
 * at enviado.
 */
#pragma once

#include "Formatos.h"
#include "OrtaSATExtratoESCPOS.h"

#include <QFile>
#include <gtest/gtest.h>

// Lets GoogleTest show a QString as text in failures. It finds PrintTo through the namespace of
// the argument, so it has to stay in the global one, where QString is.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace extratoteste {

using namespace ortaga;
using namespace ortaga::fiscal;
using namespace ortaga::fiscal::sat;

inline QString dados(const char* nome) {
    return QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/data/") + QLatin1String(nome);
}

// A file that cannot be opened gives empty bytes and no error; callers have to notice it.
inline QByteArray lerBytes(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Compares with a golden file; ORTAGA_ATUALIZAR_GOLDEN=1 rewrites it instead.
inline void conferirGolden(const QByteArray& obtido, const char* nome) {
    const QString arq = dados(nome);
    // Only the presence of the variable counts, so even 0 rewrites the file, and the test then
    // passes without comparing.
    if (qEnvironmentVariableIsSet("ORTAGA_ATUALIZAR_GOLDEN")) {
        QFile f(arq);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(obtido);
        return;
    }
    const QByteArray esperado = lerBytes(arq);
    // A missing golden file reads as empty and must fail here.
    ASSERT_FALSE(esperado.isEmpty()) << nome;
    EXPECT_EQ(obtido, esperado) << nome << ":\n" << obtido.toStdString();
}

// The test CF-e and its cancellation, a receipt printer whose bytes are captured and the receipt.
struct Extrato {
    TCFe cfe;
    TCFeCanc canc;
    pos::TOrtaPosPrinter impressora;
    TOrtaSATExtratoESCPOS extrato;
    QByteArray enviado;

    explicit Extrato(int colunas = 48) {
        forcarFormatosBrasileiros();
        cfe.SetXMLString(lerBytes(dados("cfe-sat-008.xml")));
        canc.SetXMLString(lerBytes(dados("canc-sat-008.xml")));
        impressora.setModelo(pos::TOrtaPosPrinterModelo::ppEscPosEpson);
        impressora.ColunasFonteNormal = colunas;
        impressora.setPorta(QStringLiteral("file:/dev/null"));
        // The callback holds this, so an Extrato must not be copied or moved. Setting tratado
        // tells the printer that the bytes were dealt with.
        impressora.OnEnviarStringDevice = [this](const QByteArray& b, bool& tratado) {
            enviado += b;
            tratado = true;
        };
        extrato.PosPrinter = &impressora;
        extrato.Sistema = QStringLiteral("Ortaga");
        extrato.Site = QStringLiteral("www.ortaga.com.br");
    }
    void producao(int numero = 123) {
        cfe.ide.tpAmb = TOrtaTipoAmbiente::taProducao;
        cfe.ide.nCFe = numero;
    }
    // Tag lines may hold CRLF inside; they become LF, and the text ends in LF too, so that each
    // line can be sought with its end.
    static QString juntar(const QStringList& l) {
        QString t = l.join(QLatin1Char('\n'));
        return t.replace(QLatin1String("\r\n"), QLatin1String("\n")) + QLatin1Char('\n');
    }
    // The sale receipt as tag text, one line per line.
    QString venda(TOrtaSATExtratoLayOut layout = TOrtaSATExtratoLayOut::lCompleto) {
        // The qualified calls run the base version, which notes the document and layout but skips
        // the override that prints. Montar() then builds the text from what was noted, so the
        // order matters.
        if (layout == TOrtaSATExtratoLayOut::lResumido)
            extrato.TOrtaSATExtratoClass::ImprimirExtratoResumido(&cfe);
        else
            extrato.TOrtaSATExtratoClass::ImprimirExtrato(&cfe);
        return juntar(extrato.Montar());
    }
    QString cancelamento() {
        extrato.TOrtaSATExtratoClass::ImprimirExtratoCancelamento(&cfe, &canc);
        return juntar(extrato.Montar());
    }
};

} // namespace extratoteste
