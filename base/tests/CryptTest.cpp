/*
 * Checks Crypt by round trips, by one fixed output and by malformed input, then with a replaced
 * key. The key is a setting shared by the process, so the last test puts the original back.
 */
#include "Crypt.h"
#include "Erro.h"

#include <gtest/gtest.h>

using ortaga::Crypt;

TEST(Crypt, RoundTripsAndIsStable) {
    const char* textos[] = {"abc",      "123", "SENHA",
                            "Açúcar ÿ", "a",   "UMA SENHA BEM MAIS LONGA QUE O ALFABETO DA CHAVE 0123456789"};
    for (const char* t : textos) {
        const QString clara = QString::fromUtf8(t);
        const QString c = Crypt("C", clara);
        // Two hex digits for the starting byte and two per character: "abc" gives 8.
        EXPECT_EQ(c.size(), 2 + 2 * clara.size()) << t;
        EXPECT_EQ(c, c.toUpper()) << t;
        EXPECT_EQ(Crypt("D", c), clara) << t;
        EXPECT_EQ(Crypt("D", c.toLower()), clara) << t;
        EXPECT_EQ(Crypt("C", clara), c) << t;
    }
    EXPECT_EQ(Crypt("C", ""), "");
    EXPECT_EQ(Crypt("D", ""), "");
    // The mode letter is case-sensitive, and an unknown mode gives an empty text, not an error.
    EXPECT_EQ(Crypt("c", "abc"), "");
    EXPECT_EQ(Crypt("X", "abc"), "");
}

TEST(Crypt, KnownOutputAndMalformedInput) {
    // Starting byte A7, alphabet starting "K7Q": ((0xA7 + 'a') mod 255) xor 'K' ...
    EXPECT_EQ(Crypt("C", "abc"), "A74293A7");
    // Each output byte starts the next step: (0x42 + 'b') xor '7' gives 93, then (0x93 + 'c') xor
    // 'Q' gives A7.
    EXPECT_EQ(Crypt("D", "A74293A7"), "abc");
    EXPECT_THROW(Crypt("D", "A7ZZ"), ortaga::Erro);
    // Five digits leave half a byte at the end.
    EXPECT_THROW(Crypt("D", "A743F"), ortaga::Erro);
}

TEST(Crypt, KeyIsASettingWithValidation) {
    const ortaga::ChaveCrypt original = ortaga::chaveCrypt();
    EXPECT_FALSE(ortaga::definirChaveCrypt({"CURTA", 1}));
    ortaga::ChaveCrypt outra{QString(48, QChar('Z')), 0x10};
    ASSERT_TRUE(ortaga::definirChaveCrypt(outra));
    const QString c = Crypt("C", "abc");
    EXPECT_NE(c, "A74293A7");
    EXPECT_EQ(Crypt("D", c), "abc");
    ASSERT_TRUE(ortaga::definirChaveCrypt(original));
}
