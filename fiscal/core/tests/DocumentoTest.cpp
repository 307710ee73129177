/*
 * Runs the yes/no validators for state registrations and for CNPJ and CPF numbers over two tables
 * of literal inputs. Each row is checked without state from the others, and a failing check prints
 * its input, so a new case is one more row.
 */
#include "OrtaDFeUtil.h"

#include <gtest/gtest.h>

using namespace ortaga::fiscal;

using namespace OrtaDFeUtil;

// The writers' yes/no answers over the shared document validator.
TEST(FiscalUtil, StateRegistrationAndTaxNumbers) {
    struct IECase {
        const char* uf;
        const char* ie;
        bool ok;
    };
    // The state decides as much as the number: 110042490114 passes for SP but fails with an empty
    // state or EX. Dots are ignored, a last digit of 5 instead of 4 fails, and ISENTO passes for
    // SP while an empty registration does not.
    const IECase ieCases[] = {
        {"SP", "110042490114", true},  {"SP", "110.042.490.114", true}, {"SP", "110042490115", false},
        {"MG", "0623079040081", true}, {"MG", "0623079040082", false},  {"BA", "12345663", true},
        {"BA", "61234557", true},      {"BA", "100000306", true},       {"RS", "2243658792", true},
        {"PR", "1234567850", true},    {"PE", "032141840", true},       {"GO", "109876547", true},
        {"GO", "109876546", false},    {"MT", "00130000019", true},     {"RR", "240066281", true},
        {"TO", "29010227836", true},   {"SP", "ISENTO", true},          {"SP", "", false},
        {"", "110042490114", false},   {"EX", "110042490114", false},   {"SP", "1100424901", false},
    };
    for (const IECase& c : ieCases)
        EXPECT_EQ(ValidarIE(QString::fromLatin1(c.ie), QString::fromLatin1(c.uf)), c.ok)
            << c.uf << " " << c.ie;

    struct DocCase {
        const char* numero;
        bool cnpj, cpf, either;
    };
    const DocCase docCases[] = {
        {"11222333000181", true, false, true},     {"12ABC34501DE35", true, false, true},
        {"12.ABC.345/01DE-35", true, false, true}, {"12ABC34501DE36", false, false, false},
        {"52998224725", false, true, true},        {"529.982.247-25", false, true, true},
        {"52998224724", false, false, false},      {"", false, false, false},
    };
    for (const DocCase& c : docCases) {
        const QString n = QString::fromLatin1(c.numero);
        // All three validators see the same text, so a valid CPF must also be refused as a CNPJ.
        EXPECT_EQ(ValidarCNPJ(n), c.cnpj) << c.numero;
        EXPECT_EQ(ValidarCPF(n), c.cpf) << c.numero;
        EXPECT_EQ(ValidarCNPJouCPF(n), c.either) << c.numero;
    }
}
