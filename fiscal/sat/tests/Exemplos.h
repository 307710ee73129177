/*
 * Reads test files as raw bytes and fills TCFe objects with fixed values, so that tests can state
 * the expected XML literally. vendaEmDinheiro calls inicializar, which clears the document first;
 * a test must therefore make its own changes after the call. Changing a value here changes what
 * the tests expect.
 */
#pragma once

// Documents shared by the CF-e tests: the files under data/ and the cash sale the point of sale builds.

#include "CFe.h"

#include <QFile>

namespace ortaga::fiscal::sat::teste {

// Throws when the file can't be opened, so a missing file isn't mistaken for an empty document.
inline QByteArray arquivo(const char* nome) {
    QFile f(QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/data/") + QLatin1String(nome));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("arquivo de teste ausente: ") + nome);
    return f.readAll();
}

// Precondition: texto must parse as a number with a decimal point, such as "2.5", because the
// result is dereferenced directly.
inline Currency valor(const char* texto) {
    return *Currency::parse(QLatin1String(texto));
}

// The fixed part as the SAT settings fill it.
inline void inicializar(TCFe& cfe, const char* versaoDadosEnt) {
    cfe.Clear();
    cfe.infCFe.versaoDadosEnt = valor(versaoDadosEnt);
    cfe.ide.modelo = 59;
    cfe.ide.tpAmb = TOrtaTipoAmbiente::taHomologacao;
    cfe.ide.CNPJ = QStringLiteral("11.222.333/0001-81");
    cfe.ide.signAC = QStringLiteral("ORTAGA-TESTE ASSINATURA DO APLICATIVO COMERCIAL");
    cfe.ide.numeroCaixa = 1;
    cfe.Emit.CNPJ = QStringLiteral("07.345.182/0001-81");
    cfe.Emit.IE = QStringLiteral("111.111.111.111");
    cfe.Emit.cRegTrib = TRegTrib::RTSimplesNacional;
}

// A cash sale of two items by a Simples Nacional shop, anonymous consumer.
inline void vendaEmDinheiro(TCFe& cfe, const char* versaoDadosEnt = "0.09") {
    inicializar(cfe, versaoDadosEnt);
    TDetCollectionItem& agua = cfe.Det.New();
    agua.nItem = 1;
    agua.Prod.cProd = QStringLiteral("7891234");
    agua.Prod.cEAN = QStringLiteral("7891000100103");
    agua.Prod.xProd = QStringLiteral("Água mineral 500 ml");
    agua.Prod.NCM = QStringLiteral("22011000");
    agua.Prod.CFOP = QStringLiteral("5102");
    agua.Prod.uCom = QStringLiteral("UN");
    agua.Prod.qCom = valor("2");
    agua.Prod.vUnCom = valor("2.5");
    agua.Imposto.ICMS.CSOSN = TCSOSNIcms::csosn102;
    agua.Imposto.PIS.CST = TCSTPis::pis49;
    agua.Imposto.COFINS.CST = TCSTCofins::cof49;

    // No cEAN on purpose. The sale totals 2 x 2.50 + 12.90 - 0.90 = 17.00.
    TDetCollectionItem& sabao = cfe.Det.New();
    sabao.nItem = 2;
    sabao.Prod.cProd = QStringLiteral("55");
    // The accents and the run of three spaces exercise the text clean-up: "Sabao em po 1 kg" is
    // expected.
    sabao.Prod.xProd = QStringLiteral("Sabão em pó   1 kg");
    sabao.Prod.NCM = QStringLiteral("34022000");
    sabao.Prod.CEST = QStringLiteral("1100100");
    sabao.Prod.CFOP = QStringLiteral("5.405");
    sabao.Prod.uCom = QStringLiteral("UN");
    sabao.Prod.qCom = valor("1");
    sabao.Prod.vUnCom = valor("12.9");
    sabao.Prod.vDesc = valor("0.9");
    sabao.Imposto.ICMS.CSOSN = TCSOSNIcms::csosn500;
    sabao.Imposto.PIS.CST = TCSTPis::pis49;
    sabao.Imposto.COFINS.CST = TCSTCofins::cof49;

    TMPCollectionItem& dinheiro = cfe.Pagto.New();
    dinheiro.cMP = TCodigoMP::mpDinheiro;
    dinheiro.vMP = valor("20");
    // Unlike xProd, this text must keep its double space in the XML.
    cfe.InfAdic.infCpl = QStringLiteral("Volte sempre!  Caixa 1");
}

} // namespace ortaga::fiscal::sat::teste
