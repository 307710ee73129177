/*
 * Reduces the validators' messages to yes or no: an empty message counts as accepted, so the
 * reason for a refusal is lost here. Two code checks and the zero padding are worked out locally.
 * No function keeps state, so they can be called in any order.
 */
#include "OrtaTXTUtils.h"

#include "OrtaMunicipios.h"
#include "OrtaValidador.h"

namespace ortaga::fiscal::sped {

using namespace ortaga::fiscal::sped;
using namespace ortaga::validador;

bool funChecaUF(const QString& UF) {
    return ValidarDocumento(TOrtaTipoDocumento::docUF, UF).isEmpty();
}

bool funChecaCEP(const QString& CEP, const QString& UF) {
    return ValidarDocumento(TOrtaTipoDocumento::docCEP, CEP, UF).isEmpty();
}

// Only a truly empty text skips the check; one made of blanks goes to the validator and fails on
// its digit count.
bool funChecaCNPJ(const QString& CNPJ) {
    return CNPJ.isEmpty() || ValidarCNPJ(CNPJ).isEmpty();
}

bool funChecaCPF(const QString& CPF) {
    return CPF.isEmpty() || ValidarCPF(CPF).isEmpty();
}

bool funChecaIE(const QString& IE, const QString& TIPO) {
    return ValidarIE(IE, TIPO).isEmpty();
}

bool funChecaMUN(int COD) {
    return MunicipioExiste(COD);
}

bool funChecaGENERO(const QString& COD) {
    // The size test comes first so that at() stays in range. isDigit also accepts digits of other
    // scripts, hence the limit to codes below 128.
    return COD.size() == 2 && COD.at(0).isDigit() && COD.at(1).isDigit() && COD.at(0).unicode() < 128 &&
           COD.at(1).unicode() < 128;
}

bool funChecaCOD_CONS(const QString& COD_MOD, const QString& COD_CONS) {
    auto in = [&](std::initializer_list<const char*> codes) {
        for (const char* c : codes)
            if (COD_CONS == QLatin1String(c))
                return true;
        return false;
    };
    if (COD_MOD == QLatin1String("06") || COD_MOD == QLatin1String("28"))
        return in({"01", "02", "03", "04", "05", "06", "07", "08"});
    if (COD_MOD == QLatin1String("29"))
        return in({"00", "01", "02", "03", "04", "05", "06", "07", "20", "21", "22", "23", "24",
                   "25", "26", "27", "80", "90", "91", "92", "93", "94", "95", "96", "97", "99"});
    // Models without a table here accept any code, even an empty one.
    return true;
}

QString funStrZero(const QString& Zeros, int Quant) {
    if (Zeros.size() >= Quant)
        return Zeros;
    // "7" with Quant 3 becomes "007".
    return QString(Quant - Zeros.size(), u'0') + Zeros;
}

} // namespace ortaga::fiscal::sped
