#include "OrtaValidador.h"

#include <array>
#include <initializer_list>

namespace ortaga::validador {

namespace {

bool separador(QChar c) {
    return c == u'.' || c == u'/' || c == u'-' || c.isSpace();
}

bool digitoAscii(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool letraAscii(QChar c) {
    return c >= u'A' && c <= u'Z';
}

// The text without separators, letters upper-cased; false when a character other than a separator, an
// ASCII digit or (with `letras`) an ASCII letter stands in it.
bool limpar(const QString& texto, QString& saida, bool letras) {
    saida.clear();
    for (QChar c : texto) {
        if (separador(c))
            continue;
        if (letras && c >= u'a' && c <= u'z')
            c = c.toUpper();
        if (!digitoAscii(c) && !(letras && letraAscii(c)))
            return false;
        saida += c;
    }
    return true;
}

bool soDigitos(const QString& s) {
    for (QChar c : s)
        if (!digitoAscii(c))
            return false;
    return true;
}

// A digit is worth its value; a letter its character code minus 48 ("A" is 17).
int valor(const QString& s, int i) {
    return s.at(i).unicode() - '0';
}

bool todosIguais(const QString& s) {
    for (QChar c : s)
        if (c != s.front())
            return false;
    return true;
}

// Sum of the first n characters with weights 2, 3 ... maxPeso from the rightmost one, then again from 2.
int somaCiclica(const QString& s, int n, int maxPeso) {
    int soma = 0;
    int peso = 2;
    for (int i = n - 1; i >= 0; --i) {
        soma += valor(s, i) * peso;
        peso = peso == maxPeso ? 2 : peso + 1;
    }
    return soma;
}

// Sum of the characters from `inicio` with the weights given left to right.
int somaPesos(const QString& s, std::initializer_list<int> pesos, int inicio = 0) {
    int soma = 0;
    int i = inicio;
    for (int p : pesos)
        soma += valor(s, i++) * p;
    return soma;
}

// 11 minus the remainder; remainders 0 and 1 give 0.
int mod11(int soma) {
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

bool confere(const QString& s, int posicao, int digito) {
    return valor(s, posicao) == digito;
}

// The usual rule: one check digit at the end, weights 2..maxPeso from the right, modulo 11.
bool dvFinal(const QString& d, int maxPeso = 9) {
    const int n = static_cast<int>(d.size()) - 1;
    return confere(d, n, mod11(somaCiclica(d, n, maxPeso)));
}

// Two check digits at the end, each by dvFinal over what stands before it.
bool dvDuplo(const QString& d) {
    return dvFinal(d.left(d.size() - 1)) && dvFinal(d);
}

// Check digits of each state over the digits of the registration (length already checked).

bool ieAC(const QString& d) {
    return dvDuplo(d);
}

bool ieAL(const QString& d) {
    const int dv = somaCiclica(d, 8, 9) * 10 % 11;
    return confere(d, 8, dv == 10 ? 0 : dv);
}

bool ieAP(const QString& d) {
    const int numero = d.left(8).toInt();
    int p = 0, dFaixa = 0;
    if (numero <= 3017000) {
        p = 5;
    } else if (numero <= 3019022) {
        p = 9;
        dFaixa = 1;
    }
    int dv = 11 - (p + somaCiclica(d, 8, 9)) % 11;
    if (dv == 10)
        dv = 0;
    else if (dv == 11)
        dv = dFaixa;
    return confere(d, 8, dv);
}

bool ieAM(const QString& d) {
    const int soma = somaCiclica(d, 8, 9);
    return confere(d, 8, soma < 11 ? 11 - soma : mod11(soma));
}

// Eight or nine digits; the first digit (eight) or the second (nine) chooses modulo 10 or 11. The last
// digit is computed first, then the one before it over the body followed by the last digit.
bool ieBA(const QString& d) {
    const int n = static_cast<int>(d.size());
    const int corpo = n - 2;
    const QChar seletor = d.at(n == 8 ? 0 : 1);
    const bool modulo10 = QStringLiteral("0123458").contains(seletor);
    auto dv = [&](int soma) {
        if (modulo10) {
            const int r = soma % 10;
            return r == 0 ? 0 : 10 - r;
        }
        return mod11(soma);
    };
    const int segundo = dv(somaCiclica(d, corpo, 9));
    if (!confere(d, n - 1, segundo))
        return false;
    const QString comSegundo = d.left(corpo) + d.at(n - 1);
    return confere(d, n - 2, dv(somaCiclica(comSegundo, corpo + 1, 9)));
}

// Remainder 1 gives 1 inside one range of numbers; one registration accepts either digit.
bool ieGO(const QString& d) {
    const int numero = d.left(8).toInt();
    if (numero == 11094402)
        return d.at(8) == u'0' || d.at(8) == u'1';
    const int r = somaCiclica(d, 8, 9) % 11;
    int dv = 11 - r;
    if (r == 0)
        dv = 0;
    else if (r == 1)
        dv = numero >= 10103105 && numero <= 10119997 ? 1 : 0;
    return confere(d, 8, dv);
}

// The first check digit: a 0 inserted after the municipality code, weights 1, 2, 1, 2 ... left to right,
// the digits of each product added; the second: weights 2..11 from the right, modulo 11.
bool ieMG(const QString& d) {
    const QString base = d.left(3) + u'0' + d.mid(3, 8);
    int soma = 0;
    for (int i = 0; i < 12; ++i) {
        const int produto = valor(base, i) * (i % 2 == 0 ? 1 : 2);
        soma += produto / 10 + produto % 10;
    }
    const int primeiro = (10 - soma % 10) % 10;
    if (!confere(d, 11, primeiro))
        return false;
    return dvFinal(d, 11);
}

bool iePE(const QString& d) {
    if (d.size() == 9)
        return dvDuplo(d);
    // Old fourteen-digit form: weights 1..9 cycling, 10 and 11 lose 10.
    int dv = 11 - somaPesos(d, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    if (dv > 9)
        dv -= 10;
    return confere(d, 13, dv);
}

bool iePR(const QString& d) {
    return dvFinal(d.left(9), 7) && dvFinal(d, 7);
}

bool ieRJ(const QString& d) {
    return dvFinal(d, 7);
}

bool ieRN(const QString& d) {
    const int n = static_cast<int>(d.size()) - 1;
    const int dv = somaCiclica(d, n, 10) * 10 % 11;
    return confere(d, n, dv == 10 ? 0 : dv);
}

bool ieRO(const QString& d) {
    int dv = 11 - somaCiclica(d, 13, 9) % 11;
    if (dv > 9)
        dv -= 10;
    return confere(d, 13, dv);
}

bool ieRR(const QString& d) {
    return confere(d, 8, somaPesos(d, {1, 2, 3, 4, 5, 6, 7, 8}) % 9);
}

bool ieSP(const QString& d) {
    return confere(d, 8, somaPesos(d, {1, 3, 4, 5, 6, 7, 8, 10}) % 11 % 10) &&
           confere(d, 11, somaPesos(d, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}) % 11 % 10);
}

// Eleven digits carry a company-kind code in places 3-4 that is left out of the sum.
bool ieTO(const QString& d) {
    if (d.size() == 11) {
        const QString tipo = d.mid(2, 2);
        if (tipo != u"01" && tipo != u"02" && tipo != u"03" && tipo != u"99")
            return false;
        return dvFinal(d.left(2) + d.mid(4));
    }
    return dvFinal(d);
}

bool ieNove(const QString& d) {
    return dvFinal(d);
}

struct RegraIE {
    const char* uf;
    std::array<int, 2> tamanhos; // accepted lengths (0 = none)
    const char* prefixo;         // first digits every registration of the state has, or empty
    bool (*digitos)(const QString&);
};

constexpr RegraIE kRegrasIE[] = {
    {"AC", {13, 0}, "01", ieAC},  {"AL", {9, 0}, "24", ieAL},   {"AM", {9, 0}, "", ieAM},
    {"AP", {9, 0}, "03", ieAP},   {"BA", {8, 9}, "", ieBA},     {"CE", {9, 0}, "", ieNove},
    {"DF", {13, 0}, "07", ieAC},  {"ES", {9, 0}, "", ieNove},   {"GO", {9, 0}, "", ieGO},
    {"MA", {9, 0}, "12", ieNove}, {"MG", {13, 0}, "", ieMG},    {"MS", {9, 0}, "", ieNove},
    {"MT", {11, 0}, "", ieNove},  {"PA", {9, 0}, "15", ieNove}, {"PB", {9, 0}, "", ieNove},
    {"PE", {9, 14}, "", iePE},    {"PI", {9, 0}, "", ieNove},   {"PR", {10, 0}, "", iePR},
    {"RJ", {8, 0}, "", ieRJ},     {"RN", {9, 10}, "20", ieRN},  {"RO", {14, 0}, "", ieRO},
    {"RR", {9, 0}, "24", ieRR},   {"RS", {10, 0}, "", ieNove},  {"SC", {9, 0}, "", ieNove},
    {"SE", {9, 0}, "", ieNove},   {"SP", {12, 0}, "", ieSP},    {"TO", {9, 11}, "", ieTO},
};

const RegraIE* regraIE(const QString& uf) {
    for (const RegraIE& r : kRegrasIE)
        if (uf == QLatin1String(r.uf))
            return &r;
    return nullptr;
}

// Rural producer of São Paulo: "P" and twelve digits, one check digit in the ninth place.
QString ieProdutorRuralSP(const QString& d) {
    if (d.size() != 12 || !soDigitos(d))
        return QStringLiteral("Inscrição estadual de produtor rural de SP deve ter P e 12 dígitos.");
    if (!confere(d, 8, somaPesos(d, {1, 3, 4, 5, 6, 7, 8, 10}) % 11 % 10))
        return QStringLiteral("Dígito verificador da inscrição estadual inválido.");
    return {};
}

struct FaixaCep {
    const char* uf;
    int de, ate; // first five digits
};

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

QString validarCEP(const QString& cep, const QString& ufInformada) {
    QString d;
    if (!limpar(cep, d, false) || d.size() != 8)
        return QStringLiteral("CEP deve ter 8 dígitos.");
    const QString uf = ufInformada.trimmed().toUpper();
    if (uf.isEmpty())
        return {};
    const int prefixo = d.left(5).toInt();
    for (const FaixaCep& f : kFaixasCep)
        if (uf == QLatin1String(f.uf) && prefixo >= f.de && prefixo <= f.ate)
            return {};
    return QStringLiteral("CEP fora da faixa da UF %1.").arg(uf);
}

} // namespace

QString ValidarCNPJ(const QString& numero) {
    QString n;
    if (!limpar(numero, n, true))
        return QStringLiteral("CNPJ inválido.");
    if (n.size() != 14)
        return QStringLiteral("CNPJ deve ter 14 dígitos.");
    if (!soDigitos(n.right(2)) || todosIguais(n))
        return QStringLiteral("CNPJ inválido.");
    if (!confere(n, 12, mod11(somaCiclica(n, 12, 9))) || !confere(n, 13, mod11(somaCiclica(n, 13, 9))))
        return QStringLiteral("CNPJ inválido.");
    return {};
}

QString ValidarCPF(const QString& numero) {
    QString n;
    if (!limpar(numero, n, false) || n.size() != 11)
        return QStringLiteral("CPF deve ter 11 dígitos.");
    if (todosIguais(n))
        return QStringLiteral("CPF inválido.");
    if (!confere(n, 9, mod11(somaCiclica(n, 9, 11))) || !confere(n, 10, mod11(somaCiclica(n, 10, 11))))
        return QStringLiteral("CPF inválido.");
    return {};
}

QString ValidarIE(const QString& ie, const QString& uf) {
    const QString u = uf.trimmed().toUpper();
    const RegraIE* regra = regraIE(u);
    if (!regra)
        return QStringLiteral("UF inválida para a inscrição estadual.");
    if (ie.trimmed().compare(QLatin1String("ISENTO"), Qt::CaseInsensitive) == 0)
        return {};
    QString d;
    if (!limpar(ie, d, true))
        return QStringLiteral("Inscrição estadual inválida.");
    if (d.isEmpty())
        return QStringLiteral("Inscrição estadual não informada.");
    if (u == u"SP" && d.startsWith(u'P'))
        return ieProdutorRuralSP(d.mid(1));
    if (!soDigitos(d))
        return QStringLiteral("Inscrição estadual inválida.");
    if (u == u"MT" && d.size() < 11)
        d = d.rightJustified(11, u'0');
    const int n = static_cast<int>(d.size());
    if (n != regra->tamanhos[0] && n != regra->tamanhos[1]) {
        const QString tamanhos =
            regra->tamanhos[1] == 0
                ? QString::number(regra->tamanhos[0])
                : QStringLiteral("%1 ou %2").arg(regra->tamanhos[0]).arg(regra->tamanhos[1]);
        return QStringLiteral("Inscrição estadual de %1 deve ter %2 dígitos.").arg(u, tamanhos);
    }
    if (!d.startsWith(QLatin1String(regra->prefixo)))
        return QStringLiteral("Inscrição estadual de %1 deve começar com %2.")
            .arg(u, QLatin1String(regra->prefixo));
    if (!regra->digitos(d))
        return QStringLiteral("Dígito verificador da inscrição estadual inválido.");
    return {};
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
        return regraIE(documento.trimmed().toUpper()) ? QString() : QStringLiteral("UF inválida.");
    case TOrtaTipoDocumento::docCEP:
        return validarCEP(documento, complemento);
    }
    return {};
}

int DigitoGTIN(const QString& semDigito) {
    if (semDigito.isEmpty() || !soDigitos(semDigito))
        return -1;
    int soma = 0;
    int peso = 3;
    for (int i = semDigito.size() - 1; i >= 0; --i) {
        soma += valor(semDigito, i) * peso;
        peso = peso == 3 ? 1 : 3;
    }
    return (10 - soma % 10) % 10;
}

QString ValidarGTIN(const QString& codigo) {
    const QString c = codigo.trimmed();
    if (!soDigitos(c) || !(c.size() == 8 || c.size() == 12 || c.size() == 13 || c.size() == 14))
        return QStringLiteral("Código de barras (GTIN) deve ter 8, 12, 13 ou 14 dígitos.");
    if (DigitoGTIN(c.left(c.size() - 1)) != valor(c, c.size() - 1))
        return QStringLiteral("Código de barras (GTIN) inválido: dígito verificador não confere.");
    return {};
}

} // namespace ortaga::validador
