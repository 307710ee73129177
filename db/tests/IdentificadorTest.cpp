#include "FiltroSql.h"

#include <gtest/gtest.h>

using namespace ortaga;

// Names that code puts into SQL text as written: only plain identifiers pass.
TEST(Identificador, SoNomesSimplesPassam) {
    const struct {
        const char16_t* nome;
        bool valido;
    } casos[] = {
        {u"PRODUTOS", true},
        {u"_tmp$1", true},
        {u"RDB$RELATIONS", true},
        {u"A", true},
        {u"", false},
        {u"1PRODUTO", false},
        {u"$X", false},
        {u"PRODUTOS\n", false}, // a line break after the name
        {u"PRODUTOS;DROP", false},
        {u"P.DESCRICAO", false},
        {u"PREÇO", false},
        {u"A B", false},
        {u"X'", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(identificadorValido(QString::fromUtf16(c.nome)), c.valido)
            << QString::fromUtf16(c.nome).toStdString();
    EXPECT_TRUE(identificadorValido(QString(63, QLatin1Char('A'))));
    EXPECT_FALSE(identificadorValido(QString(64, QLatin1Char('A'))));
    EXPECT_THROW(exigirIdentificador(QStringLiteral("X' OR '1'='1")), Erro);
}
