/*
 * Holds two independent jobs for cheque printing: loading the field positions per bank from INI
 * settings, and spelling an amount in Portuguese words. Both public loaders end in the private
 * carregar, which discards the previous layouts and leaves at least one behind. The wording is
 * built in layers: groups of up to three digits, then scales such as thousands and millions, then
 * currency names, cents and sign.
 */
#include "OrtaPosCheque.h"

#include "OrtaPosPrinterTypes.h"

#include "ArquivoIni.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace ortaga::pos {

namespace {

// Built-in settings used when the program folder holds no "OrtaPosCheque.ini".
const char* const kChequePadrao = "[Cheque]\nDimensao=154,93\nBancoPadrao=0\n";

// Reads "x,y", so "154,93" becomes (154, 93). A missing or non-numeric part becomes 0, hence an
// absent key yields (0, 0).
QPoint ponto(const QString& v) {
    const QStringList p = v.split(QLatin1Char(','));
    return QPoint(p.value(0).trimmed().toInt(), p.value(1).trimmed().toInt());
}

// Joins hundreds, tens and units with "e": 345 gives "trezentos e quarenta e cinco". Numbers below
// 20 have their own words and are taken whole. Zero would give an empty text, so callers skip it.
QString grupo(int n) { // 1..999
    static const char* unidades[] = {"",       "um",        "dois",      "três",    "quatro",
                                     "cinco",  "seis",      "sete",      "oito",    "nove",
                                     "dez",    "onze",      "doze",      "treze",   "quatorze",
                                     "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
    static const char* dezenas[] = {"",          "",         "vinte",   "trinta",  "quarenta",
                                    "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
    static const char* centenas[] = {"",           "cento",      "duzentos",   "trezentos",  "quatrocentos",
                                     "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};
    // Exactly 100 is "cem"; "cento" from the table serves only 101 to 199.
    if (n == 100)
        return QStringLiteral("cem");
    QStringList partes;
    if (n >= 100)
        partes << QString::fromUtf8(centenas[n / 100]);
    const int r = n % 100;
    if (r >= 20) {
        partes << QString::fromUtf8(dezenas[r / 10]);
        if (r % 10)
            partes << QString::fromUtf8(unidades[r % 10]);
    } else if (r > 0) {
        partes << QString::fromUtf8(unidades[r]);
    }
    return partes.join(QStringLiteral(" e "));
}

QString inteiroPorExtenso(qint64 n) {
    // Zero has to be answered here, because the loop skips empty groups and pedacos.first() needs
    // at least one entry.
    if (n == 0)
        return QStringLiteral("zero");
    struct Escala {
        qint64 valor;
        const char* singular;
        const char* plural;
    };
    static const Escala escalas[] = {{1000000000000LL, "trilhão", "trilhões"},
                                     {1000000000LL, "bilhão", "bilhões"},
                                     {1000000LL, "milhão", "milhões"},
                                     {1000LL, "mil", "mil"},
                                     {1LL, "", ""}};
    QStringList pedacos;
    QList<int> valores;
    for (const Escala& e : escalas) {
        // Isolates one group of three digits: for 1234567 the groups are 1, 234 and 567.
        const int g = int((n / e.valor) % 1000);
        if (g == 0)
            continue;
        QString t;
        // One thousand is plain "mil", without "um" in front, unlike "um milhão".
        if (e.valor == 1000 && g == 1)
            t = QStringLiteral("mil");
        else if (e.valor == 1)
            t = grupo(g);
        else
            t = grupo(g) + QLatin1Char(' ') + QString::fromUtf8(g == 1 ? e.singular : e.plural);
        pedacos << t;
        valores << g;
    }
    QString r = pedacos.first();
    for (int i = 1; i < pedacos.size(); ++i) {
        // "e" before a last group below 100 or of whole hundreds; commas elsewhere
        const bool ultimo = i == pedacos.size() - 1;
        // 1500 gives "mil e quinhentos" and 1005 "mil e cinco", but 1234 gives "mil, duzentos e
        // trinta e quatro".
        const bool comE = ultimo && (valores[i] < 100 || valores[i] % 100 == 0);
        r += (comE ? QStringLiteral(" e ") : QStringLiteral(", ")) + pedacos[i];
    }
    return r;
}

} // namespace

QString OrtaValorPorExtenso(Currency valor) {
    const Currency v = valor.rounded(2);
    // The raw value counts ten-thousandths, so dividing by 100 gives cents. Rounding first keeps
    // the division from cutting off a fraction of a cent. The sign is dropped here and put back as
    // a word at the end.
    const qint64 centavosTotal = (v.raw() < 0 ? -v.raw() : v.raw()) / 100;
    const qint64 reais = centavosTotal / 100;
    const int centavos = int(centavosTotal % 100);
    QString r;
    // The whole part is left out when there are only cents, so 0.50 reads "cinquenta centavos",
    // while a zero amount still reads "zero reais".
    if (reais > 0 || centavos == 0) {
        r = inteiroPorExtenso(reais);
        // Exact multiples of a million take "de": "dois milhões de reais", but "dois milhões e
        // quinhentos mil reais" goes without it.
        if (reais >= 1000000 && reais % 1000000 == 0)
            r += QStringLiteral(" de");
        r += reais == 1 ? QStringLiteral(" real") : QStringLiteral(" reais");
    }
    if (centavos > 0) {
        if (!r.isEmpty())
            r += QStringLiteral(" e ");
        r += grupo(centavos) + (centavos == 1 ? QStringLiteral(" centavo") : QStringLiteral(" centavos"));
    }
    if (v.raw() < 0)
        r.prepend(QStringLiteral("menos "));
    return r;
}

void TOrtaPosCheques::Carregar(const QString& arquivo) {
    QString nome = arquivo;
    // The program folder can be asked for only while an application object exists; without one,
    // the built-in text is used.
    if (nome.isEmpty() && QCoreApplication::instance()) {
        const QString local =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("OrtaPosCheque.ini"));
        if (QFile::exists(local))
            nome = local;
    }
    if (nome.isEmpty()) {
        CarregarTexto(QString::fromLatin1(kChequePadrao));
        return;
    }
    const ArquivoIni ini(nome);
    // Thrown before carregar runs, so a failed load leaves the earlier layouts in place.
    if (!ini.existe())
        throw EPosPrinterException(QStringLiteral("Erro ao carregar Posições de Cheques"));
    carregar(ini);
}

void TOrtaPosCheques::CarregarTexto(const QString& ini) {
    carregar(ArquivoIni::deTexto(ini));
}

void TOrtaPosCheques::carregar(const ArquivoIni& ini) {
    Layouts.clear();
    // Defaults are restored first, so that nothing from a previous load survives; the size is
    // replaced only if both sides are positive.
    Dimensao = QSize(154, 93);
    BancoPadrao = 0;
    const QHash<QString, QString> cheque = ini.secao(QStringLiteral("Cheque"));
    const QPoint d = ponto(cheque.value(QStringLiteral("DIMENSAO")));
    if (d.x() > 0 && d.y() > 0)
        Dimensao = QSize(d.x(), d.y());
    BancoPadrao = cheque.value(QStringLiteral("BANCOPADRAO")).toInt();
    QStringList vistas;
    for (const QString& secao : ini.secoes()) {
        bool ok = false;
        const int cod = secao.toInt(&ok);
        // Only sections with a numeric name are banks, which skips "Cheque" itself. Repeats are
        // recognised by name, not number: "1" and "001" both get an entry.
        if (!ok || vistas.contains(secao, Qt::CaseInsensitive))
            continue;
        vistas << secao;
        const QHash<QString, QString> v = ini.secao(secao);
        TOrtaPosCheque c;
        c.CodBanco = cod;
        c.Nome = v.value(QStringLiteral("NOME"));
        c.Valor = ponto(v.value(QStringLiteral("VALOR")));
        c.Extenso = ponto(v.value(QStringLiteral("EXTENSO")));
        c.Favorecido = ponto(v.value(QStringLiteral("FAVORECIDO")));
        c.Cidade = ponto(v.value(QStringLiteral("CIDADE")));
        c.Dia = ponto(v.value(QStringLiteral("DIA")));
        c.Mes = ponto(v.value(QStringLiteral("MES")));
        c.Ano = ponto(v.value(QStringLiteral("ANO")));
        c.Complemento = ponto(v.value(QStringLiteral("COMPLEMENTO")));
        Layouts << c;
    }
    // Settings without any bank section, such as the built-in text, still get one layout, filed
    // under the default bank's code.
    if (Layouts.isEmpty()) {
        TOrtaPosCheque p;
        p.CodBanco = BancoPadrao;
        p.Nome = QStringLiteral("PADRAO");
        p.Valor = QPoint(43, 63);
        p.Extenso = QPoint(145, 60);
        p.Favorecido = QPoint(165, 45);
        p.Cidade = QPoint(100, 38);
        p.Dia = QPoint(70, 38);
        p.Mes = QPoint(55, 38);
        p.Ano = QPoint(17, 38);
        p.Complemento = QPoint(165, 10);
        Layouts << p;
    }
}

// The first layout with the code wins, and null means there is none. The pointer refers into
// Layouts, so it must not be kept across another load.
const TOrtaPosCheque* TOrtaPosCheques::Achar(int codBanco) const {
    for (const TOrtaPosCheque& c : Layouts)
        if (c.CodBanco == codBanco)
            return &c;
    return nullptr;
}

} // namespace ortaga::pos
