/*
 * Checks Registro, a row limited to a known list of columns, first as a container and then through
 * its typed reads. Column names are matched without regard to case and kept in capitals. Writing
 * to an unknown column throws Erro, while reading one gives a null.
 */
#include "Registro.h"
#include "Erro.h"

#include <gtest/gtest.h>

namespace {

using ortaga::Currency;
using ortaga::Erro;
using ortaga::Registro;

// A row takes only its register's columns; what was never set stays out of it (and of the write).
TEST(Registro, SoAsColunasDoCadastroEOQueFoiDefinido) {
    Registro r({QStringLiteral("CODIGO"), QStringLiteral("descricao"), QStringLiteral("ATIVO")});
    EXPECT_EQ(r.colunas(), (QStringList{"CODIGO", "DESCRICAO", "ATIVO"}));
    EXPECT_TRUE(r.vazio());
    // The spaces are kept in the row, as mapa() shows below; only texto() trims them.
    r.definir(QStringLiteral("Descricao"), QStringLiteral("  BEBIDAS "));
    r[QStringLiteral("CODIGO")] = 7;
    EXPECT_THROW(r.definir(QStringLiteral("DESCRICA"), QStringLiteral("x")), Erro) << "a typo";
    EXPECT_THROW(r[QStringLiteral("ATIVOS")] = QStringLiteral("S"), Erro);
    EXPECT_FALSE(r.conhece(QStringLiteral("DESCRICA")));
    EXPECT_TRUE(r.contem(QStringLiteral("descricao")));
    EXPECT_FALSE(r.contem(QStringLiteral("ATIVO")));
    EXPECT_TRUE(r.valor(QStringLiteral("ATIVO")).isNull());
    EXPECT_TRUE(r.valor(QStringLiteral("NAO_EXISTE")).isNull());
    EXPECT_EQ(r.mapa(), (QVariantMap{{"CODIGO", 7}, {"DESCRICAO", "  BEBIDAS "}}));

    // Null and never set are different states: valor() gives null for both, but contem() is true
    // only for the first, until limpar() takes the column out again.
    r.definir(QStringLiteral("ATIVO"), QVariant());
    EXPECT_TRUE(r.contem(QStringLiteral("ATIVO"))) << "a null set is written as null";
    r.limpar(QStringLiteral("ATIVO"));
    EXPECT_FALSE(r.contem(QStringLiteral("ATIVO")));

    // A map's own keys join the columns it is read with.
    const Registro m = Registro::deMapa({{"extra", 1}}, {QStringLiteral("CODIGO")});
    EXPECT_EQ(m.colunas(), (QStringList{"CODIGO", "EXTRA"}));
    EXPECT_EQ(m.valor(QStringLiteral("EXTRA")).toInt(), 1);
}

TEST(Registro, LeiturasTipadas) {
    Registro r({QStringLiteral("T"), QStringLiteral("N"), QStringLiteral("D"), QStringLiteral("V")});
    // Stores the value in V and returns a copy of the row, so each check below starts from its own
    // value.
    const auto com = [&r](const QVariant& v) {
        r.definir(QStringLiteral("V"), v);
        return r;
    };
    EXPECT_EQ(com(QStringLiteral(" 12 ")).inteiro(QStringLiteral("V")), 12);
    // The whole text must be a number: "12a" is refused, not cut to 12, though spaces around it
    // are allowed.
    EXPECT_FALSE(com(QStringLiteral("12a")).inteiro(QStringLiteral("V")));
    EXPECT_FALSE(com(QStringLiteral("  ")).inteiro(QStringLiteral("V")));
    EXPECT_FALSE(com(QVariant()).inteiro(QStringLiteral("V")));
    // Text is read the Brazilian way, with a dot for thousands and a comma for decimals:
    // "1.234,56" is 1234.56. A number that is already a double skips that reading.
    EXPECT_EQ(com(QStringLiteral("1.234,56")).numero(QStringLiteral("V")), Currency::parse("1234.56"));
    EXPECT_EQ(com(12.5).numero(QStringLiteral("V")), Currency::parse("12.5"));
    EXPECT_FALSE(com(QStringLiteral("abc")).numero(QStringLiteral("V")));
    EXPECT_FALSE(com(QStringLiteral("")).numero(QStringLiteral("V")));
    EXPECT_EQ(com(QDate(2026, 2, 28)).data(QStringLiteral("V")), QDate(2026, 2, 28));
    // A date with a time loses the time, and ISO text is accepted as a date too.
    EXPECT_EQ(com(QDateTime(QDate(2026, 3, 1), QTime(10, 0))).data(QStringLiteral("V")), QDate(2026, 3, 1));
    EXPECT_EQ(com(QStringLiteral("2026-04-02")).data(QStringLiteral("V")), QDate(2026, 4, 2));
    EXPECT_FALSE(com(QVariant()).data(QStringLiteral("V")).isValid());
    EXPECT_EQ(com(QStringLiteral("  texto ")).texto(QStringLiteral("V")), QStringLiteral("texto"));
    EXPECT_TRUE(com(QVariant()).texto(QStringLiteral("V")).isEmpty());
}

} // namespace
