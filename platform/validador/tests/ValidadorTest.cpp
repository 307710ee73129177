/*
 * Runs the document validators over fixed tables of inputs and compares their answers with known
 * ones. A row pairs an input with the exact message expected, empty for a valid value; the large
 * state registration table checks only whether a message came back. Rows go through EXPECT_EQ, so
 * a failing row does not stop the ones after it. Messages are compared whole, so new wording in
 * the validators has to be repeated here.
 */
#include "OrtaValidador.h"

#include <gtest/gtest.h>

using namespace ortaga::validador;

namespace {

struct Caso {
    const char* valor;
    const char* erro; // empty when valid
};

// Both literals are decoded with fromUtf8 because they can hold accented letters; the raw input is
// streamed after the check to tell which row failed.
void conferir(QString (*validar)(const QString&), std::initializer_list<Caso> casos) {
    for (const Caso& c : casos)
        EXPECT_EQ(validar(QString::fromUtf8(c.valor)), QString::fromUtf8(c.erro)) << c.valor;
}

} // namespace

// In 11222333000181 the first twelve digits sum to 102, remainder 3, so the first check digit is
// 8; with that 8 appended the sum is 120, remainder 10, giving 1. Fourteen zeros would satisfy
// both sums and are refused only for being all equal. The row with "*" is refused before its
// length is looked at, hence not the length message.
TEST(Validador, CnpjNumericoEAlfanumerico) {
    conferir(ValidarCNPJ, {
                              {"11222333000181", ""},
                              {"11.222.333/0001-81", ""},
                              {"11 222 333 0001 81", ""},
                              {"11222333000180", "CNPJ inválido."},
                              {"11222333000191", "CNPJ inválido."},
                              {"00000000000000", "CNPJ inválido."},
                              {"1122233300018", "CNPJ deve ter 14 dígitos."},
                              {"", "CNPJ deve ter 14 dígitos."},
                              {"11222333000181*", "CNPJ inválido."},
                              // Alphanumeric: letters worth their code minus 48, digits 3 and 5.
                              {"12ABC34501DE35", ""},
                              {"12.ABC.345/01DE-35", ""},
                              {"12.abc.345/01de-35", ""},
                              {"12ABC34501DE36", "CNPJ inválido."},
                              {"12ABC34501DF35", "CNPJ inválido."},
                              {"12ABC34501DE3A", "CNPJ inválido."},
                              {"12ÁBC34501DE35", "CNPJ inválido."},
                          });
}

// 529982247 sums to 295 with weights 2..10, remainder 9, digit 2; 5299822472 sums to 347 with
// weights 2..11, remainder 6, digit 5. Eleven ones satisfy both sums too. A letter yields the
// length message because ValidarCPF answers both errors with one text.
TEST(Validador, Cpf) {
    conferir(ValidarCPF, {
                             {"52998224725", ""},
                             {"529.982.247-25", ""},
                             {"52998224724", "CPF inválido."},
                             {"52998224715", "CPF inválido."},
                             {"11111111111", "CPF inválido."},
                             {"5299822472", "CPF deve ter 11 dígitos."},
                             {"529982247A5", "CPF deve ter 11 dígitos."},
                             {"", "CPF deve ter 11 dígitos."},
                         });
}

// Check digits worked out by hand from each state's published rule.
TEST(Validador, InscricaoEstadualPorEstado) {
    struct CasoIE {
        const char* uf;
        const char* ie;
        // Compared with whether the returned message is empty, so a false row passes whichever
        // rule refused it.
        bool valida;
    };
    // BA 123456-63: the leading 1 selects modulo 10, the body sums to 77 and gives the last digit
    // 3, then 1234563 sums to 104 and gives the 6 before it. BA 612345-57: the leading 6 selects
    // modulo 11, with sums 92 and 127 giving 7 and then 5. MT 130000019 is padded with zeros to
    // eleven digits first. EX with ISENTO fails because the state is looked up before the
    // exemption.
    const CasoIE casos[] = {
        {"AC", "01.004.823/001-12", true},
        {"AC", "0100482300113", false},
        {"AC", "0200482300112", false},
        {"AL", "240000048", true},
        {"AL", "240000049", false},
        {"AP", "030123459", true},
        {"AP", "030123458", false},
        {"AM", "999999990", true},
        {"AM", "999999991", false},
        {"BA", "123456-63", true},
        {"BA", "123456-73", false},
        {"BA", "612345-57", true},
        {"BA", "612345-56", false},
        {"BA", "1000003-06", true},
        {"BA", "1000003-07", false},
        {"CE", "06000001-5", true},
        {"CE", "06000001-4", false},
        {"DF", "07300001001-09", true},
        {"DF", "07300001001-08", false},
        {"ES", "999999990", true},
        {"GO", "10.987.654-7", true},
        {"GO", "10.987.654-6", false},
        {"GO", "110944020", true},
        {"GO", "110944021", true},
        {"MA", "120000385", true},
        {"MA", "130000385", false},
        {"MG", "062.307.904/0081", true},
        {"MG", "062.307.904/0091", false},
        {"MG", "062.307.904/0082", false},
        {"MS", "283115947", true},
        {"MS", "283115948", false},
        {"MT", "0013000001-9", true},
        {"MT", "130000019", true},
        {"MT", "0013000001-8", false},
        {"PA", "15-999999-5", true},
        {"PA", "15-999999-4", false},
        {"PB", "06000001-5", true},
        {"PE", "0321418-40", true},
        {"PE", "0321418-41", false},
        {"PE", "18.1.001.0000004-9", true},
        {"PE", "18.1.001.0000004-8", false},
        {"PI", "012345679", true},
        {"PR", "123.45678-50", true},
        {"PR", "123.45678-51", false},
        {"RJ", "99.999.99-3", true},
        {"RJ", "81265097", true},
        {"RJ", "81265090", false},
        {"RN", "20.040.040-1", true},
        {"RN", "20.0.040.040-0", true},
        {"RN", "20.040.040-2", false},
        {"RO", "0000000062521-3", true},
        {"RO", "0000000062521-4", false},
        {"RR", "24006628-1", true},
        {"RR", "24006628-2", false},
        {"RS", "224/3658792", true},
        {"RS", "224/3658793", false},
        {"SC", "251.040.852", true},
        {"SC", "251.040.853", false},
        {"SE", "27123456-3", true},
        {"SP", "110.042.490.114", true},
        {"SP", "110042490115", false},
        {"SP", "110042491114", false},
        {"SP", "P-01100424.3/002", true},
        {"SP", "P-01100424.4/002", false},
        {"TO", "29 01 022783 6", true},
        {"TO", "290227836", true},
        {"TO", "29 04 022783 6", false},
        {"TO", "290227837", false},
        {"sp", " 110042490114 ", true},
        {"MG", "ISENTO", true},
        {"BA", "isento", true},
        {"BA", "123", false},
        {"SP", "", false},
        {"SP", "11004249011X", false},
        {"XX", "110042490114", false},
        {"EX", "ISENTO", false},
        // Rule edges: Bahia modulo 10 for a leading 8, Goiás remainder 1 inside and outside its range,
        // Rondônia remainder 0 giving 1.
        {"BA", "800000-84", true},
        {"BA", "800000-04", false},
        {"GO", "101031051", true},
        {"GO", "101031050", false},
        {"GO", "100000100", true},
        {"GO", "100000101", false},
        {"RO", "00000000000141", true},
        {"RO", "00000000000140", false},
    };
    for (const CasoIE& c : casos)
        EXPECT_EQ(ValidarIE(QString::fromUtf8(c.ie), QString::fromUtf8(c.uf)).isEmpty(), c.valida)
            << c.uf << " " << c.ie;
}

TEST(Validador, MensagensDaInscricaoEstadual) {
    struct CasoMsg {
        const char* uf;
        const char* ie;
        const char* erro;
    };
    // Each input passes the earlier checks of ValidarIE and stops at the one it is meant for:
    // 250000048 has the nine digits AL wants but not its 24, so its check digit is never computed.
    // P0110042430 leaves ten digits after the P and is answered by the rural producer check, not
    // by the normal SP length.
    const CasoMsg casos[] = {
        {"XX", "1", "UF inválida para a inscrição estadual."},
        {"SP", "", "Inscrição estadual não informada."},
        {"SP", "11.004.249#0114", "Inscrição estadual inválida."},
        {"BA", "123", "Inscrição estadual de BA deve ter 8 ou 9 dígitos."},
        {"SP", "11004249011", "Inscrição estadual de SP deve ter 12 dígitos."},
        {"AL", "250000048", "Inscrição estadual de AL deve começar com 24."},
        {"SP", "110042490115", "Dígito verificador da inscrição estadual inválido."},
        {"SP", "P0110042430", "Inscrição estadual de produtor rural de SP deve ter P e 12 dígitos."},
    };
    for (const CasoMsg& c : casos)
        EXPECT_EQ(ValidarIE(QString::fromUtf8(c.ie), QString::fromUtf8(c.uf)), QString::fromUtf8(c.erro))
            << c.uf << " " << c.ie;
}

TEST(Validador, DocumentoUfECep) {
    struct CasoDoc {
        TOrtaTipoDocumento tipo;
        const char* documento;
        // The state for docCEP and docInscEstadual, not read for the other kinds. Left empty, it
        // limits a CEP check to the eight digits but makes a state registration fail.
        const char* complemento;
        const char* erro;
    };
    using T = TOrtaTipoDocumento;
    // RR owns 69300 to 69399 between two ranges of AM, so 69400000 is accepted only because the
    // search goes on past the first AM entry; 73000 and 73700 likewise fall in the second entries
    // of DF and GO.
    const CasoDoc casos[] = {
        {T::docUF, "SP", "", ""},
        {T::docUF, " rs ", "", ""},
        {T::docUF, "XX", "", "UF inválida."},
        {T::docUF, "EX", "", "UF inválida."},
        {T::docCEP, "01001-000", "SP", ""},
        {T::docCEP, "19999-999", "SP", ""},
        {T::docCEP, "20000000", "SP", "CEP fora da faixa da UF SP."},
        {T::docCEP, "69301000", "RR", ""},
        {T::docCEP, "69301000", "AM", "CEP fora da faixa da UF AM."},
        {T::docCEP, "69400000", "AM", ""},
        {T::docCEP, "73000-000", "DF", ""},
        {T::docCEP, "73700-000", "GO", ""},
        {T::docCEP, "99999999", "", ""},
        {T::docCEP, "0100100", "SP", "CEP deve ter 8 dígitos."},
        {T::docCEP, "0100100A", "SP", "CEP deve ter 8 dígitos."},
        {T::docCNPJ, "11222333000181", "", ""},
        {T::docCPF, "52998224724", "", "CPF inválido."},
        {T::docInscEstadual, "110042490114", "SP", ""},
        {T::docInscEstadual, "110042490114", "", "UF inválida para a inscrição estadual."},
    };
    for (const CasoDoc& c : casos)
        EXPECT_EQ(ValidarDocumento(c.tipo, QString::fromUtf8(c.documento), QString::fromUtf8(c.complemento)),
                  QString::fromUtf8(c.erro))
            << c.documento << " " << c.complemento;
}

TEST(Validador, GtinDaFamiliaGs1) {
    const char* tamanho = "Código de barras (GTIN) deve ter 8, 12, 13 ou 14 dígitos.";
    const char* digito = "Código de barras (GTIN) inválido: dígito verificador não confere.";
    // The empty text passes the digits-only test, having no character to fail it, and is refused
    // by its length.
    conferir(ValidarGTIN, {
                              {"7891234567895", ""},
                              {"7770000001231", ""},
                              {"96385074", ""},       // GTIN-8
                              {"036000291452", ""},   // GTIN-12 (UPC-A)
                              {"17891234567892", ""}, // GTIN-14
                              {"7891234567890", digito},
                              {"96385070", digito},
                              {"78912345678", tamanho}, // 11 digits: no GTIN
                              {"789123456789A", tamanho},
                              {"", tamanho},
                              {"99999999999999999999", tamanho},
                          });
    // From the right with weights 3 and 1, the 123 gives 9 + 2 + 3 and the 777 gives 7 + 21 + 7,
    // total 49, so 1 completes 50. This is the body of the valid row 7770000001231.
    EXPECT_EQ(DigitoGTIN(QStringLiteral("777000000123")), 1);
    EXPECT_EQ(DigitoGTIN(QStringLiteral("777000000001")), 2);
    // ValidarGTIN never receives this -1, as it refuses other characters before asking for the
    // digit.
    EXPECT_EQ(DigitoGTIN(QStringLiteral("12A")), -1);
}
