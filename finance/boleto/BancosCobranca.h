#pragma once

#include "Boleto.h"

namespace ortaga::boleto {

// A fixed-width record written by the published column numbers (first and last column, from 1).
class Registro {
public:
    explicit Registro(int tamanho) : m_linha(tamanho, QLatin1Char(' ')) {}
    // Text field: upper case, no accents, blanks on the right.
    Registro& texto(int de, int ate, const QString& valor);
    // Number field: zeros on the left; throws ErroBoleto naming `nome` when it does not fit.
    Registro& numero(int de, int ate, const QString& digitos, const QString& nome);
    Registro& numero(int de, int ate, qint64 valor, const QString& nome);
    Registro& valor(int de, int ate, Currency v, const QString& nome); // cents
    QByteArray linha() const { return m_linha.toLatin1() + "\r\n"; }

private:
    QString m_linha;
};

// Banco do Brasil (001): agreements of 4, 6 or 7 digits; CNAB 240.
class BancoDoBrasil : public BancoCobranca {
public:
    int numero() const override { return 1; }
    QString nome() const override { return QStringLiteral("BANCO DO BRASIL S.A."); }
    QString campoLivre(const Cedente& cedente, const Titulo& titulo) const override;
    QString nossoNumeroImpresso(const Cedente& cedente, const Titulo& titulo) const override;
    QByteArray remessa240(const Remessa& remessa) const override;

    // The whole own number: the agreement followed by the title's number (17 digits with an agreement of
    // 7 digits, 11 otherwise).
    static QString nossoNumeroCompleto(const Cedente& cedente, const Titulo& titulo);
};

// Bradesco (237): own number of 11 digits with the wallet; CNAB 400.
class Bradesco : public BancoCobranca {
public:
    int numero() const override { return 237; }
    QString nome() const override { return QStringLiteral("BRADESCO"); }
    QString campoLivre(const Cedente& cedente, const Titulo& titulo) const override;
    QString nossoNumeroImpresso(const Cedente& cedente, const Titulo& titulo) const override;
    QByteArray remessa400(const Remessa& remessa) const override;

    // Check digit of the own number: modulo 11 base 7 of the wallet and the number; "P" for remainder 1.
    static QString digitoNossoNumero(const QString& carteira2, const QString& nossoNumero11);
};

} // namespace ortaga::boleto
