/*
 * Checks Brazilian document numbers and returns a message for the user, or an empty text when the
 * value is accepted. The number validators first reduce the input to its digits, then test the
 * original text for foreign characters and the digits for length, and only then compute check
 * digits by weighted sums modulo 11. That order matters, because the digit helpers index the text
 * without testing its length. State rules and postal ranges come from constant tables, so no state
 * is shared between calls.
 */
#include "OrtaValidador.h"

#include <array>
#include <vector>

namespace ortaga::sped {

namespace {

// Drops everything that is not a digit, letters included, so "12a3" gives "123". Callers therefore
// run formatoNumerico on the original text as well.
QString soDigitos(const QString& s) {
    QString out;
    for (QChar c : s)
        if (c.isDigit())
            out += c;
    return out;
}

// Only digits and the usual punctuation.
bool formatoNumerico(const QString& s) {
    // An empty text passes, so callers test the number of digits separately.
    for (QChar c : s)
        if (!c.isDigit() && c != u'.' && c != u'-' && c != u'/' && c != u' ')
            return false;
    return true;
}

// The index must be inside the text and the character a digit; callers guarantee both by passing
// the result of soDigitos after a length test.
int digito(const QString& s, int i) {
    return s.at(i).digitValue();
}

// Weighted sum of the first weights.size() digits.
int somaPesos(const QString& s, const std::vector<int>& pesos, int inicio = 0) {
    int soma = 0;
    for (size_t i = 0; i < pesos.size(); ++i)
        soma += digito(s, inicio + static_cast<int>(i)) * pesos[i];
    return soma;
}

// 11 - remainder, with 10 and 11 giving 0.
int dvModulo11(int soma) {
    // A sum of 102 leaves 3 and gives 8; a sum of 23 leaves 1 and gives 0.
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

struct FaixaCep {
    const char* uf;
    int de, ate; // first five digits
};

// AM, DF and GO own two separate ranges each, so a search must go on after a first range of the
// state that does not match.
constexpr FaixaCep kFaixasCep[] = {
    {"SP", 1000, 19999},  {"RJ", 20000, 28999}, {"ES", 29000, 29999}, {"MG", 30000, 39999},
    {"BA", 40000, 48999}, {"SE", 49000, 49999}, {"PE", 50000, 56999}, {"AL", 57000, 57999},
    {"PB", 58000, 58999}, {"RN", 59000, 59999}, {"CE", 60000, 63999}, {"PI", 64000, 64999},
    {"MA", 65000, 65999}, {"PA", 66000, 68899}, {"AP", 68900, 68999}, {"AM", 69000, 69299},
    {"RR", 69300, 69399}, {"AM", 69400, 69899}, {"AC", 69900, 69999}, {"DF", 70000, 72799},
    {"GO", 72800, 72999}, {"DF", 73000, 73699}, {"GO", 73700, 76799}, {"RO", 76800, 76999},
    {"TO", 77000, 77999}, {"MT", 78000, 78899}, {"MS", 79000, 79999}, {"PR", 80000, 87999},
    {"SC", 88000, 89999}, {"RS", 90000, 99999},
};

constexpr const char* kUFs[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO",
                                "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR",
                                "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

// The comparison is exact, so callers trim and upper-case the text first.
bool ufValida(const QString& uf) {
    for (const char* u : kUFs)
        if (uf == QLatin1String(u))
            return true;
    return false;
}

// Nine digits, weights 9..2, one modulo-11 check digit.
bool ieNoveDigitos(const QString& d) {
    return dvModulo11(somaPesos(d, {9, 8, 7, 6, 5, 4, 3, 2})) == digito(d, 8);
}

bool ieSP(const QString& d) {
    // Here the remainder itself is the check digit, with 10 giving 0: a sum of 43 leaves 10, so
    // the digit is 0. The first check digit sits in the ninth place, not at the end.
    const int d9 = somaPesos(d, {1, 3, 4, 5, 6, 7, 8, 10}) % 11 % 10;
    // The second sum runs over eleven digits, the first check digit among them.
    const int d12 = somaPesos(d, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}) % 11 % 10;
    return d9 == digito(d, 8) && d12 == digito(d, 11);
}

bool ieRJ(const QString& d) {
    return dvModulo11(somaPesos(d, {2, 7, 6, 5, 4, 3, 2})) == digito(d, 7);
}

bool ieRS(const QString& d) {
    return dvModulo11(somaPesos(d, {2, 9, 8, 7, 6, 5, 4, 3, 2})) == digito(d, 9);
}

bool iePR(const QString& d) {
    // The first eight digits give the ninth; the second sum includes that ninth digit to give the
    // tenth.
    return dvModulo11(somaPesos(d, {3, 2, 7, 6, 5, 4, 3, 2})) == digito(d, 8) &&
           dvModulo11(somaPesos(d, {4, 3, 2, 7, 6, 5, 4, 3, 2})) == digito(d, 9);
}

bool ieMT(const QString& d) {
    return dvModulo11(somaPesos(d, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == digito(d, 10);
}

// One state's rule. A null digitos means that only the length is checked. A function placed there
// reads fixed positions and is called only for the first length, so that length must cover every
// position it reads.
struct RegraIE {
    const char* uf;
    std::array<int, 2> tamanhos; // accepted lengths (0 = unused)
    bool (*digitos)(const QString&);
};

// Lengths of every state; check digits where the rule is the plain weighted modulo 11.
constexpr RegraIE kRegrasIE[] = {
    {"AC", {13, 0}, nullptr},      {"AL", {9, 0}, nullptr},       {"AM", {9, 0}, nullptr},
    {"AP", {9, 0}, nullptr},       {"BA", {8, 9}, nullptr},       {"CE", {9, 0}, ieNoveDigitos},
    {"DF", {13, 0}, nullptr},      {"ES", {9, 0}, ieNoveDigitos}, {"GO", {9, 0}, nullptr},
    {"MA", {9, 0}, ieNoveDigitos}, {"MG", {13, 0}, nullptr},      {"MS", {9, 0}, ieNoveDigitos},
    {"MT", {11, 0}, ieMT},         {"PA", {9, 0}, ieNoveDigitos}, {"PB", {9, 0}, ieNoveDigitos},
    {"PE", {9, 14}, nullptr},      {"PI", {9, 0}, ieNoveDigitos}, {"PR", {10, 0}, iePR},
    {"RJ", {8, 0}, ieRJ},          {"RN", {9, 10}, nullptr},      {"RO", {14, 0}, nullptr},
    {"RR", {9, 0}, nullptr},       {"RS", {10, 0}, ieRS},         {"SC", {9, 0}, ieNoveDigitos},
    {"SE", {9, 0}, ieNoveDigitos}, {"SP", {12, 0}, ieSP},         {"TO", {9, 11}, nullptr},
};

} // namespace

QString ValidarCNPJ(const QString& cnpj) {
    const QString d = soDigitos(cnpj);
    if (!formatoNumerico(cnpj) || d.size() != 14)
        return QStringLiteral("CNPJ deve ter 14 dígitos");
    // Equal digits need a refusal of their own: fourteen zeros give sums of 0 and check digits of
    // 0, and would pass. The length test above makes at(0) valid.
    if (d == QString(14, d.at(0)))
        return QStringLiteral("CNPJ inválido");
    const int dv1 = dvModulo11(somaPesos(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    // The thirteenth weight applies to the first check digit as typed. If that digit is wrong, the
    // comparison below fails on dv1 anyway.
    const int dv2 = dvModulo11(somaPesos(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    if (dv1 != digito(d, 12) || dv2 != digito(d, 13))
        return QStringLiteral("CNPJ inválido");
    return {};
}

QString ValidarCPF(const QString& cpf) {
    const QString d = soDigitos(cpf);
    if (!formatoNumerico(cpf) || d.size() != 11)
        return QStringLiteral("CPF deve ter 11 dígitos");
    // Any repeated digit would satisfy both sums. For eleven ones the weights 10 to 2 add up to
    // 54, which leaves 10 and gives 1 again.
    if (d == QString(11, d.at(0)))
        return QStringLiteral("CPF inválido");
    const int dv1 = dvModulo11(somaPesos(d, {10, 9, 8, 7, 6, 5, 4, 3, 2}));
    const int dv2 = dvModulo11(somaPesos(d, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    if (dv1 != digito(d, 9) || dv2 != digito(d, 10))
        return QStringLiteral("CPF inválido");
    return {};
}

QString ValidarIE(const QString& ie, const QString& uf) {
    const QString u = uf.trimmed().toUpper();
    if (!ufValida(u))
        return QStringLiteral("UF inválida para a inscrição estadual");
    // The exempt word is accepted in any letter case, but only after the state has proved valid.
    if (ie.trimmed().compare(QLatin1String("ISENTO"), Qt::CaseInsensitive) == 0)
        return {};
    const QString d = soDigitos(ie);
    // Refusing an empty digit text also keeps a length of 0 from matching the unused 0 in the
    // table's lengths.
    if (!formatoNumerico(ie) || d.isEmpty())
        return QStringLiteral("Inscrição estadual inválida");
    for (const RegraIE& r : kRegrasIE) {
        if (u != QLatin1String(r.uf))
            continue;
        const int n = static_cast<int>(d.size());
        if (n != r.tamanhos[0] && n != r.tamanhos[1])
            return QStringLiteral("Inscrição estadual com número de dígitos inválido para %1").arg(u);
        // The check digits are tested last, once the length is known to fit the function's
        // positions.
        if (r.digitos && n == r.tamanhos[0] && !r.digitos(d))
            return QStringLiteral("Dígito verificador da inscrição estadual inválido");
        return {};
    }
    // Not reached while each state in kUFs has a row in kRegrasIE, as now; a state added to the
    // first list alone would end here.
    return QStringLiteral("Inscrição estadual inválida");
}

QString ValidarDocumento(TOrtaTipoDocumento tipo, const QString& documento, const QString& complemento) {
    switch (tipo) {
    case TOrtaTipoDocumento::docCNPJ:
        return ValidarCNPJ(documento);
    case TOrtaTipoDocumento::docCPF:
        return ValidarCPF(documento);
    case TOrtaTipoDocumento::docInscEstadual:
        return ValidarIE(documento, complemento);
    case TOrtaTipoDocumento::docUF:
        return ufValida(documento.trimmed().toUpper()) ? QString() : QStringLiteral("UF inválida");
    case TOrtaTipoDocumento::docCEP: {
        const QString d = soDigitos(documento);
        if (!formatoNumerico(documento) || d.size() != 8)
            return QStringLiteral("CEP deve ter 8 dígitos");
        const QString uf = complemento.trimmed().toUpper();
        // Without a state, eight digits are enough and no range is checked.
        if (uf.isEmpty())
            return {};
        // The leading zero vanishes in the conversion: "01000-000" gives 1000, the lower bound of
        // SP.
        const int prefixo = d.left(5).toInt();
        for (const FaixaCep& f : kFaixasCep)
            if (uf == QLatin1String(f.uf) && prefixo >= f.de && prefixo <= f.ate)
                return {};
        return QStringLiteral("CEP fora da faixa da UF %1").arg(uf);
    }
    }
    return {};
}

} // namespace ortaga::sped
