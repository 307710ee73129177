#include "DigestoRegistro.h"

#include "Currency.h"

#include <QCryptographicHash>

namespace ortaga {

QString digestoRegistro(const QStringList& campos) {
    const QString texto = QString::fromLatin1(PrefixoDigesto) + campos.join(QString());
    return QString::fromLatin1(QCryptographicHash::hash(texto.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString numeroDigesto(const QVariant& valor) {
    if (valor.isNull())
        return QStringLiteral("0,00");
    QString texto;
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // a rate kept as a double: its nearest four-decimal value, as it is shown
        texto = Currency::fromDouble(valor.toDouble()).toString(4);
        break;
    default:
        texto = valor.toString().trimmed(); // NUMERIC columns come as exact text
        break;
    }
    const bool negativo = texto.startsWith(QLatin1Char('-'));
    if (negativo || texto.startsWith(QLatin1Char('+')))
        texto.remove(0, 1);
    const qsizetype ponto = texto.indexOf(QLatin1Char('.'));
    const QString inteiro = ponto < 0 ? texto : texto.left(ponto);
    const QString fracao = (ponto < 0 ? QString() : texto.mid(ponto + 1)) + QStringLiteral("000");
    bool ok = false;
    qint64 centavos = inteiro.isEmpty() ? 0 : inteiro.toLongLong(&ok);
    if (!inteiro.isEmpty() && !ok)
        return QStringLiteral("0,00");
    centavos = centavos * 100 + fracao.left(2).toLongLong();
    if (fracao.at(2) >= QLatin1Char('5'))
        ++centavos;
    return QStringLiteral("%1%2,%3")
        .arg(negativo && centavos > 0 ? QStringLiteral("-") : QString())
        .arg(centavos / 100)
        .arg(centavos % 100, 2, 10, QLatin1Char('0'));
}

QString dataDigesto(const QDate& data) {
    return (data.isValid() ? data : QDate(1899, 12, 30)).toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace ortaga
