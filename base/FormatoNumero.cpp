#include "FormatoNumero.h"

#include <algorithm>

namespace ortaga {

namespace {

constexpr unsigned __int128 potencia10(int n) {
    unsigned __int128 r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

// |valor| at `decimais` places, rounded half away from zero: the integer digits (none for zero) and exactly
// `decimais` fraction digits.
struct Digitos {
    bool negativo = false;
    char inteiro[24];
    int nInteiro = 0;
    char fracao[40];
    int nFracao = 0;
};

Digitos digitos(NumeroExato v, int decimais) {
    Digitos d;
    const int casas = std::clamp(v.casas, 0, 18);
    decimais = std::clamp(decimais, 0, 36);
    const bool negativo = v.raw < 0;
    unsigned __int128 mag = negativo ? static_cast<unsigned __int128>(-static_cast<__int128>(v.raw))
                                     : static_cast<unsigned __int128>(v.raw);
    int lugares = casas;
    if (decimais < casas) {
        const unsigned __int128 passo = potencia10(casas - decimais);
        mag = (mag + passo / 2) / passo;
        lugares = decimais;
    }
    const unsigned __int128 escala = potencia10(lugares);
    unsigned __int128 inteiro = mag / escala;
    unsigned __int128 fracao = mag % escala;
    d.negativo = negativo && mag != 0;
    char tmp[40];
    int n = 0;
    while (inteiro > 0) {
        tmp[n++] = char('0' + int(inteiro % 10));
        inteiro /= 10;
    }
    for (int i = 0; i < n; ++i)
        d.inteiro[i] = tmp[n - 1 - i];
    d.nInteiro = n;
    for (int i = lugares - 1; i >= 0; --i) {
        d.fracao[i] = char('0' + int(fracao % 10));
        fracao /= 10;
    }
    for (int i = lugares; i < decimais; ++i)
        d.fracao[i] = '0';
    d.nFracao = decimais;
    return d;
}

// Integer digits with at least `minimo` of them and, when `milhar` is not null, grouped by thousands.
void escreverInteiro(QString& out, const Digitos& d, int minimo, QChar milhar) {
    const int zeros = std::max(0, minimo - d.nInteiro);
    const int total = zeros + d.nInteiro;
    for (int i = 0; i < total; ++i) {
        if (!milhar.isNull() && i > 0 && (total - i) % 3 == 0)
            out += milhar;
        out += QLatin1Char(i < zeros ? '0' : d.inteiro[i - zeros]);
    }
}

bool marcador(QChar c) {
    return c == QLatin1Char('0') || c == QLatin1Char('#');
}

} // namespace

QString formatarNumero(NumeroExato valor, int decimais, QChar decimal, QChar milhar) {
    const Digitos d = digitos(valor, decimais);
    QString out;
    out.reserve(d.nInteiro + d.nInteiro / 3 + d.nFracao + 3);
    if (d.negativo)
        out += QLatin1Char('-');
    escreverInteiro(out, d, 1, milhar);
    if (d.nFracao > 0) {
        out += decimal;
        out += QLatin1StringView(d.fracao, d.nFracao);
    }
    return out;
}

QString formatarMascara(NumeroExato valor, const QString& mascara, QChar decimal, QChar milhar) {
    const qsizetype ponto = mascara.indexOf(QLatin1Char('.'));
    const QStringView parteInteira = ponto < 0 ? QStringView(mascara) : QStringView(mascara).left(ponto);
    const QStringView parteDecimal = ponto < 0 ? QStringView() : QStringView(mascara).mid(ponto + 1);

    int decimais = 0, obrigatorias = 0;
    for (QChar c : parteDecimal) {
        if (marcador(c)) {
            ++decimais;
            if (c == QLatin1Char('0'))
                obrigatorias = decimais;
        }
    }
    int minimo = 0;
    bool agrupar = false, zeroVisto = false;
    for (QChar c : parteInteira) {
        zeroVisto = zeroVisto || c == QLatin1Char('0');
        if (marcador(c) && zeroVisto)
            ++minimo;
        agrupar = agrupar || c == QLatin1Char(',');
    }
    // Literal text before the first placeholder and after the last one.
    qsizetype inicio = 0;
    while (inicio < parteInteira.size() && !marcador(parteInteira[inicio]) &&
           parteInteira[inicio] != QLatin1Char(','))
        ++inicio;
    QStringView sufixo;
    if (ponto >= 0) {
        qsizetype fim = parteDecimal.size();
        while (fim > 0 && !marcador(parteDecimal[fim - 1]))
            --fim;
        sufixo = parteDecimal.mid(fim);
    } else {
        qsizetype fim = parteInteira.size();
        while (fim > inicio && !marcador(parteInteira[fim - 1]) && parteInteira[fim - 1] != QLatin1Char(','))
            --fim;
        sufixo = parteInteira.mid(fim);
    }

    const Digitos d = digitos(valor, decimais);
    int nFracao = d.nFracao;
    while (nFracao > obrigatorias && d.fracao[nFracao - 1] == '0')
        --nFracao;
    QString out;
    if (d.negativo)
        out += QLatin1Char('-');
    out += parteInteira.left(inicio);
    escreverInteiro(out, d, minimo, agrupar ? milhar : QChar());
    if (nFracao > 0) {
        out += decimal;
        out += QLatin1StringView(d.fracao, nFracao);
    }
    out += sufixo;
    return out;
}

} // namespace ortaga
