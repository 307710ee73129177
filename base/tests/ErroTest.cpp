/*
 * Checks that Erro keeps its message and the place of the throw, and that the guards AoSair and
 * AoFalhar run their clean-up at the right kind of scope exit. The guard tests record calls in
 * local flags, or throw from the clean-up itself, and look at the outcome once the scope has been
 * left.
 */
#include "Erro.h"
#include "Decimal.h"
#include "Guarda.h"

#include <gtest/gtest.h>

using ortaga::AoFalhar;
using ortaga::AoSair;
using ortaga::Erro;

namespace {

class ErroFilho : public Erro {
public:
    using Erro::Erro;
};

} // namespace

TEST(Erro, CarriesTheLineThatRaisedItThroughInheritedConstructors) {
    // The throw must stay exactly two lines below this one; a line inserted between them breaks
    // both position checks.
    const int linha = __LINE__ + 2;
    try {
        throw ErroFilho(QStringLiteral("Falhou"));
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Falhou"));
        EXPECT_STREQ(e.what(), "Falhou");
        EXPECT_EQ(e.onde().line(), static_cast<unsigned>(linha));
        EXPECT_EQ(e.local(), QStringLiteral("ErroTest.cpp:%1").arg(linha));
    }
}

TEST(Erro, GuardsRunOnTheWayTheScopeEnds) {
    struct Caso {
        bool falha;
        bool aoSair;
        bool aoFalhar;
    };
    // A normal exit runs AoSair alone, while an exception runs both guards.
    for (const Caso c : {Caso{false, true, false}, Caso{true, true, true}}) {
        bool saiu = false, falhou = false;
        try {
            AoSair s([&] { saiu = true; });
            AoFalhar f([&] { falhou = true; });
            if (c.falha)
                throw Erro(QStringLiteral("x"));
        } catch (const Erro&) {
        }
        // The flags are read only here because the guards act in their destructors, at the end of
        // the try block.
        EXPECT_EQ(saiu, c.aoSair) << c.falha;
        EXPECT_EQ(falhou, c.aoFalhar) << c.falha;
    }
}

TEST(Erro, AFailingCleanUpNeverHidesTheFirstErrorNorIsLost) {
    auto falha = [](const char* m) { throw Erro(QString::fromLatin1(m)); };
    // On the way out of an error the clean-up's own error is dropped: the caller sees the first one.
    try {
        // This guard is destroyed while "primeiro" unwinds. An exception leaving its destructor at
        // that moment would end in std::terminate, so the guard has to swallow "limpeza".
        AoSair s([&] { falha("limpeza"); });
        falha("primeiro");
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("primeiro"));
    }
    try {
        AoFalhar f([&] { falha("limpeza"); });
        falha("primeiro");
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("primeiro"));
    }
    // After a clean run, the clean-up's error is the caller's.
    QString vista;
    // With no other error in flight the destructor must let "limpeza" out. If it did not, vista
    // would stay empty and the comparison below would fail.
    try {
        AoSair s([&] { falha("limpeza"); });
    } catch (const Erro& e) {
        vista = e.mensagem();
    }
    EXPECT_EQ(vista, QStringLiteral("limpeza"));
}

TEST(Erro, AGuardMadeWhileAnotherErrorUnwindsIgnoresThatError) {
    // A clean-up that runs during unwinding and ends normally is no failure of its own.
    struct Destrutor {
        bool& falhou;
        ~Destrutor() {
            AoFalhar f([&] { falhou = true; });
        }
    };
    bool falhou = false;
    try {
        // The throw destroys d, so its inner guard is created and destroyed with one exception
        // already active. A guard that merely asked whether an exception exists would set falhou.
        Destrutor d{falhou};
        throw Erro(QStringLiteral("x"));
    } catch (const Erro&) {
    }
    EXPECT_FALSE(falhou);
}

TEST(Erro, DivisionByZeroIsAnErrorOfTheProgram) {
    try {
        (void)(ortaga::Decimal<2>::fromInt(1) / ortaga::Decimal<2>());
        FAIL();
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Divisão por zero"));
    }
}
