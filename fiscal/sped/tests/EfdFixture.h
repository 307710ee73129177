#pragma once

// Shared by the EFD tests: a component writing into a temporary folder, with its warnings collected.
#include "OrtaSPEDFiscal.h"
#include "QtPrint.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ortaga::efd::teste {

inline QByteArray lerArquivo(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QStringList linhasDe(const QByteArray& bytes) {
    QStringList l = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.back().isEmpty())
        l.removeLast();
    return l;
}

inline QStringList comRegistro(const QStringList& linhas, const QString& reg) {
    QStringList out;
    for (const QString& l : linhas)
        if (l.startsWith(u'|' + reg + u'|'))
            out << l;
    return out;
}

// Company data of a shop in São Paulo, valid for every check of register 0000.
inline void preencheEmpresa(TOrtaSPEDFiscal& efd, TOrtaVersaoLeiauteSPEDFiscal versao,
                     TOrtaIndAtiv ativ = atOutros) {
    TRegistro0000* r = efd.Bloco_0()->Registro0000New();
    r->COD_VER = versao;
    r->NOME = QStringLiteral("Mercadinho São Jorge Ltda");
    r->CNPJ = "11222333000181";
    r->UF = "SP";
    r->IE = "110042490114";
    r->COD_MUN = 3550308;
    r->IND_PERFIL = pfPerfilA;
    r->IND_ATIV = ativ;
}

class EfdFixture : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        ASSERT_TRUE(dir.isValid());
        efd.SetPath(dir.path());
        efd.SetArquivo("EFD.txt");
        efd.SetOnError([this](const QString& m) { avisos << m; });
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    void periodo(int ano, int mes) {
        const QDate ini(ano, mes, 1);
        efd.SetDT_INI(ini);
        efd.SetDT_FIN(QDate(ano, mes, ini.daysInMonth()));
    }
    QStringList gera() {
        efd.SaveFileTXT();
        bytes = lerArquivo(efd.NomeArquivo());
        return linhasDe(bytes);
    }

    QTemporaryDir dir;
    TOrtaSPEDFiscal efd;
    QStringList avisos;
    QByteArray bytes;
};

// The file must match, byte for byte, the reference kept with the tests. With ORTAGA_GRAVA_REFERENCIAS set
// the reference is written instead (after a deliberate change of the output).
inline void confereComReferencia(const QByteArray& obtido, const char* nome) {
    const QString caminho = QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/referencias/") + QLatin1String(nome);
    if (qEnvironmentVariableIsSet("ORTAGA_GRAVA_REFERENCIAS")) {
        QDir().mkpath(QFileInfo(caminho).path());
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(obtido);
        return;
    }
    const QByteArray esperado = lerArquivo(caminho);
    ASSERT_FALSE(esperado.isEmpty()) << "referência ausente: " << caminho.toStdString();
    if (obtido == esperado)
        return;
    const QStringList a = linhasDe(obtido), b = linhasDe(esperado);
    for (int i = 0; i < std::max(a.size(), b.size()); ++i)
        if (a.value(i) != b.value(i)) {
            ADD_FAILURE() << nome << ", linha " << i + 1 << ":\n obtida:   " << a.value(i).toStdString()
                          << "\n esperada: " << b.value(i).toStdString();
            return;
        }
    ADD_FAILURE() << nome << ": bytes diferentes (fim de linha ou codificação)";
}


} // namespace ortaga::efd::teste
