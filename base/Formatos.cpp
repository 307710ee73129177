/*
 * Keeps one shared set of formats that the date, time and money functions read at each call. It is
 * filled from the system locale on first use, and forcarFormatosBrasileiros overwrites it in
 * place. Text produced before that call therefore follows the computer's settings, and text
 * produced after it the Brazilian ones.
 */
#include "Formatos.h"

#include <QLocale>

namespace ortaga {

namespace {

Formatos doSistema() {
    const QLocale l = QLocale::system();
    Formatos f;
    // Qt gives the separators as strings; the first character is taken, with a fallback because
    // at(0) needs a non-empty string.
    f.separadorDecimal = l.decimalPoint().isEmpty() ? QChar(u'.') : l.decimalPoint().at(0);
    f.separadorMilhar = l.groupSeparator().isEmpty() ? QChar(u',') : l.groupSeparator().at(0);
    f.casasMoeda = 2;
    f.formatoData = l.dateFormat(QLocale::ShortFormat);
    f.formatoHora = l.timeFormat(QLocale::ShortFormat);
    return f;
}

Formatos& atuais() {
    static Formatos f = doSistema();
    return f;
}

} // namespace

const Formatos& formatos() {
    return atuais();
}

void forcarFormatosBrasileiros() {
    Formatos& f = atuais();
    f.separadorDecimal = u',';
    f.separadorMilhar = u'.';
    f.casasMoeda = 2;
    f.formatoData = QStringLiteral("dd/MM/yyyy");
    f.formatoHora = QStringLiteral("hh:mm");
    QLocale pt(QLocale::Portuguese, QLocale::Brazil);
    pt.setNumberOptions(QLocale::DefaultNumberOptions);
    // Also changes the locale that default-constructed QLocale objects get from here on.
    QLocale::setDefault(pt);
}

QString formatarData(const QDate& data) {
    return data.toString(formatos().formatoData);
}

QString formatarHora(const QTime& hora) {
    return hora.toString(formatos().formatoHora);
}

QString formatarDataHora(const QDateTime& momento) {
    const QString d = formatarData(momento.date());
    const QTime t = momento.time();
    // Milliseconds count, so half a second past midnight still prints the time.
    if (t.hour() == 0 && t.minute() == 0 && t.second() == 0 && t.msec() == 0)
        return d;
    return d + QLatin1Char(' ') + formatarHora(t);
}

QString formatarValor(Currency valor, int casas) {
    const Formatos& f = formatos();
    // Any negative `casas` selects the currency decimals.
    return formatarNumero(valor.exato(), casas < 0 ? f.casasMoeda : casas, f.separadorDecimal,
                          f.separadorMilhar);
}

QDate lerData(const QString& texto) {
    // The whole text must fit the format in force, apart from blanks at the ends.
    return QDate::fromString(texto.trimmed(), formatos().formatoData);
}

} // namespace ortaga
