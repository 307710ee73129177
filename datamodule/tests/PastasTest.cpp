#include "Dados.h"
#include "Programa.h"
#include "TestSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ortaga;

TEST(Pastas, FiscalWorkingFoldersAreCreatedUnderTheProgramFolder) {
    ortaga::test::ensureApplication();
    QTemporaryDir pasta;
    definirPastaPrograma(pasta.path());
    TDados::CriaPastas();
    const QDir d(pasta.path());
    for (const char* p : {"Temp", "CFe/PDF", "CFe/Venda", "CFe/Cancelamento", "CFe/Envio", "CFe/Schemas",
                          "CFe/Remessa", "MFe/Entrada", "MFe/Saida"})
        EXPECT_TRUE(d.exists(p)) << p;
    EXPECT_FALSE(d.exists("NFe"));
    d.mkdir("NFe");
    TDados::CriaPastas();
    EXPECT_TRUE(d.exists("NFe/Inutilizacao"));
    definirPastaPrograma(QString());
}
