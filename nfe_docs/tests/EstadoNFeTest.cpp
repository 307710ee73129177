/*
 * Checks the states of an NF-e as plain values, without a database: first the stored letter of
 * each state, read and written back, then the rules for sending, editing and moving between
 * states. The second test walks full lists, so a new state is covered only once it is in both of
 * them.
 */
#include "ItemNFe.h"

#include <gtest/gtest.h>

using namespace ortaga::nfe;

namespace {

using E = EstadoNFe;

// Each stored letter names one state and back; any other text none.
TEST(EstadoNFeTest, LetrasGravadas) {
    const std::pair<const char*, E> casos[] = {
        {"1", E::Aberta},      {"2", E::Transmitida}, {"3", E::Cancelada},   {"4", E::Duplicidade},
        {"5", E::Inutilizada}, {"6", E::Denegada},    {"7", E::Contingencia}};
    for (const auto& [letra, estado] : casos) {
        EXPECT_EQ(E::daLetra(QLatin1String(letra)), estado) << letra;
        EXPECT_EQ(estado.letra(), QLatin1String(letra));
    }
    // "12" begins with a valid letter and " 1" contains one, so daLetra has to match the whole
    // text, without trimming.
    for (const char* outra : {"", "0", "8", " 1", "T", "12"})
        EXPECT_FALSE(E::daLetra(QLatin1String(outra))) << outra;
}

// Which states are edited and sent, and every move a note may make: the table lists the allowed ones, all
// others are refused.
TEST(EstadoNFeTest, MudancasPermitidas) {
    const std::vector<E> todos = {E::Aberta,      E::Transmitida, E::Cancelada,   E::Duplicidade,
                                  E::Inutilizada, E::Denegada,    E::Contingencia};
    // Seven by seven gives 49 pairs, of which 14 are allowed; a state moving to itself is in no
    // row, so that is refused too.
    const std::vector<std::pair<E, std::vector<E>>> permitidas = {
        {E::Aberta,
         {E::Transmitida, E::Cancelada, E::Duplicidade, E::Inutilizada, E::Denegada, E::Contingencia}},
        {E::Contingencia, {E::Transmitida, E::Cancelada, E::Duplicidade, E::Inutilizada, E::Denegada}},
        {E::Duplicidade, {E::Transmitida, E::Inutilizada}},
        {E::Transmitida, {E::Cancelada}},
        {E::Cancelada, {}},
        {E::Inutilizada, {}},
        {E::Denegada, {}}};
    for (const auto& [de, destinos] : permitidas)
        for (E para : todos)
            EXPECT_EQ(de.podeIrPara(para),
                      std::find(destinos.begin(), destinos.end(), para) != destinos.end())
                << de.letra().toStdString() << " -> " << para.letra().toStdString();

    for (E e : todos) {
        // Duplicidade may be edited but not sent.
        const bool aberta = e == E::Aberta || e == E::Contingencia;
        EXPECT_EQ(e.transmissivel(), aberta) << e.letra().toStdString();
        EXPECT_EQ(e.editavel(), aberta || e == E::Duplicidade) << e.letra().toStdString();
    }
}

} // namespace
