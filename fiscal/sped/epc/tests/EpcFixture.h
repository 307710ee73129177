/*
 * Gives each test a fresh component that writes to its own temporary folder, and helpers that fill
 * the usual registers. A test sets the period, adds registers through the component's blocks and
 * calls gera(), which saves the file, reads it back and returns its lines. The raw bytes and the
 * collected warnings stay in the fixture for the checks that follow. The free functions build
 * amounts, pick a field from a line and compare the output with a reference file.
 */
#pragma once

// Shared by the EFD Contribuições tests: a component writing into a temporary folder, with its warnings
// collected, and the registers every file needs.
#include "OrtaSpedPisCofins.h"
#include "QtPrint.h"
#include "VerificaEfd.h"
#include "VerificaEpc.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ortaga::fiscal::sped::epc::teste {

using ortaga::fiscal::sped::efd::teste::comRegistro;
using ortaga::fiscal::sped::efd::teste::lerArquivo;
using ortaga::fiscal::sped::efd::teste::linhasDe;

inline Currency valor(const char* texto) {
    // Precondition: texto is something parse accepts, with a dot for decimals as in "1234.5",
    // because the result is dereferenced at once.
    return *Currency::parse(QLatin1String(texto));
}

// The first field after the register code is field 1.
inline QString campo(const QString& linha, int n) {
    // The leading bar makes element 0 empty and puts the register code in element 1. In
    // "|M205|08|006912|23,00|" field 1 is element 2, "08". A field past the end comes back empty.
    return linha.split(u'|').value(n + 1);
}

inline void confereComReferencia(const QByteArray& obtido, const char* nome) {
    ortaga::fiscal::sped::efd::teste::confereComReferencia(
        obtido, QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/referencias"), nome);
}

class EpcFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The default locale is shared by the whole process, which is why TearDown sets it back to
        // C.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        // A failure here skips the test body, so nothing is written without a valid folder.
        ASSERT_TRUE(dir.isValid());
        epc.SetPath(dir.path());
        epc.SetArquivo("EPC.txt");
        epc.SetOnError([this](const QString& m) { avisos << m; });
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    void periodo(int ano, int mes) {
        const QDate ini(ano, mes, 1);
        epc.SetDT_INI(ini);
        // The last day comes from the calendar: periodo(2024, 2) ends on the 29th.
        epc.SetDT_FIN(QDate(ano, mes, ini.daysInMonth()));
    }
    // A shop in São Paulo on the current layout, valid for every check of 0000.
    TRegistro0000* empresa(TOrtaVersaoLeiauteSPEDContribuicoes versao = vlVersao320) {
        TRegistro0000* r = epc.Bloco_0()->Registro0000New();
        r->COD_VER = versao;
        r->NOME = QStringLiteral("Mercadinho São Jorge Ltda");
        r->CNPJ = "11222333000181";
        r->UF = "SP";
        r->COD_MUN = 3550308;
        r->IND_ATIV = indAtivComercio;
        return r;
    }
    TRegistro0140* estabelecimento() {
        TRegistro0140* e = epc.Bloco_0()->Registro0140New();
        e->COD_EST = "1";
        e->NOME = QStringLiteral("Mercadinho São Jorge Ltda");
        e->CNPJ = "11222333000181";
        e->UF = "SP";
        e->COD_MUN = 3550308;
        return e;
    }
    // Block C with data and one establishment.
    TRegistroC010* blocoC(const char* cnpj = "11222333000181") {
        epc.Bloco_C()->RegistroC001New()->SetIND_MOV(imComDados);
        TRegistroC010* e = epc.Bloco_C()->RegistroC010New();
        e->CNPJ = QLatin1String(cnpj);
        e->IND_ESCRI = IndEscriIndividualizado;
        return e;
    }
    TRegistroC100* documento(const char* num, TOrtaCodSit sit = sdfRegular) {
        TRegistroC100* d = epc.Bloco_C()->RegistroC100New();
        d->IND_OPER = tpSaidaPrestacao;
        d->COD_PART = "1";
        d->COD_MOD = "55";
        d->COD_SIT = sit;
        d->SER = "1";
        d->NUM_DOC = QLatin1String(num);
        // The key stays the same whatever num is; only NUM_DOC changes.
        d->CHV_NFE = "35240111222333000181550010000010011000010010";
        d->DT_DOC = d->DT_E_S = QDate(2024, 1, 15);
        d->VL_DOC = d->VL_MERC = valor("1234.5");
        d->IND_PGTO = tpPrazo;
        d->IND_FRT = tfSemCobrancaFrete;
        return d;
    }
    QStringList gera() {
        epc.SaveFileTXT();
        // Read only after saving; bytes then holds the last file generated.
        bytes = lerArquivo(epc.NomeArquivo());
        return linhasDe(bytes);
    }

    // Declared before epc, so the folder outlives the component.
    QTemporaryDir dir;
    TOrtaSPEDPisCofins epc;
    QStringList avisos;
    QByteArray bytes;
};

} // namespace ortaga::fiscal::sped::epc::teste
