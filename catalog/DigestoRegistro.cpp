#include "DigestoRegistro.h"

#include "Currency.h"

#include "Segredos.h"

#include <QMessageAuthenticationCode>

namespace ortaga {

QByteArray chaveDigesto() {
    return chaveDerivada(QByteArrayLiteral("digesto de registro"));
}

QString digestoRegistro(const QStringList& campos) {
    const QString texto = QString::fromLatin1(PrefixoDigesto) + campos.join(QString());
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(texto.toUtf8(), chaveDigesto(), QCryptographicHash::Sha256).toHex());
}

QString numeroDigesto(const QVariant& valor) {
    // NUMERIC columns come as exact text, doubles set in code as their shortest decimal (7.005 is 7.005).
    return formatarNumero(numeroExato(valor).value_or(NumeroExato{}), 2, QLatin1Char(','));
}

QString dataDigesto(const QDate& data) {
    return (data.isValid() ? data : QDate(1899, 12, 30)).toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace ortaga
