#pragma once

#include "Formatos.h"
#include "OrtaNFeDANFeESCPOS.h"
#include "OrtaNFeNotasFiscais.h"

#include <QFile>
#include <gtest/gtest.h>

// Readable strings in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace danfeteste {

using namespace ortaga::fiscal;
using namespace ortaga::fiscal::danfe;
using namespace ortaga::fiscal::nfe;

inline QString dados(const char* nome) {
    return QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/data/") + QLatin1String(nome);
}

inline QByteArray lerBytes(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Compares with a golden file; ORTAGA_ATUALIZAR_GOLDEN=1 rewrites it instead.
inline void conferirGolden(const QByteArray& obtido, const char* nome) {
    const QString arq = dados(nome);
    if (qEnvironmentVariableIsSet("ORTAGA_ATUALIZAR_GOLDEN")) {
        QFile f(arq);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(obtido);
        return;
    }
    const QByteArray esperado = lerBytes(arq);
    ASSERT_FALSE(esperado.isEmpty()) << nome;
    EXPECT_EQ(obtido, esperado) << nome << ":\n" << obtido.toStdString();
}

// The authorised NFC-e of the test data, a receipt printer whose bytes are captured, and the DANFE with
// the settings the point of sale uses.
struct Recibo {
    TOrtaNFe nfe;
    ortaga::pos::TOrtaPosPrinter impressora;
    TOrtaNFeDANFeESCPOS danfe;
    QByteArray enviado;

    explicit Recibo(int colunas = 48, const char* xml = "nfce-autorizada.xml") {
        ortaga::forcarFormatosBrasileiros();
        nfe.NotasFiscais().LoadFromFile(dados(xml));
        impressora.setModelo(ortaga::pos::TOrtaPosPrinterModelo::ppEscPosEpson);
        impressora.ColunasFonteNormal = colunas;
        impressora.setPorta(QStringLiteral("file:/dev/null"));
        impressora.OnEnviarStringDevice = [this](const QByteArray& b, bool& tratado) {
            enviado += b;
            tratado = true;
        };
        danfe.PosPrinter = &impressora;
        danfe.SetOrtaNFE(&nfe);
        danfe.ImprimeNomeFantasia = true;
        danfe.ImprimeQRCodeLateral = true;
        danfe.ImprimeEmUmaLinha = true;
        danfe.ViaConsumidor = true;
    }
    TNFe& n() { return nfe.NotasFiscais()[0].NFe(); }
    // The receipt as tag text, one line per line.
    QString tags() {
        QString t = danfe.MontarDANFE(&n()).join(QLatin1Char('\n'));
        return t.replace(QLatin1String("\r\n"), QLatin1String("\n")) + QLatin1Char('\n');
    }
};

} // namespace danfeteste
