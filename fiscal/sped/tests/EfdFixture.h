#pragma once

// Shared by the EFD tests: a component writing into a temporary folder, with its warnings collected.
#include "OrtaSPEDFiscal.h"
#include "QtPrint.h"
#include "VerificaEfd.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ortaga::fiscal::sped;

namespace ortaga::fiscal::sped::efd::teste {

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

// The file must match, byte for byte, the reference kept with the tests.
inline void confereComReferencia(const QByteArray& obtido, const char* nome) {
    teste::confereComReferencia(obtido, QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/referencias"), nome);
}

} // namespace ortaga::fiscal::sped::efd::teste
