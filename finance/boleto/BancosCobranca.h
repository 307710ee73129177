#pragma once

#include "Boleto.h"

// The bank modules. Each lives in its own file with its table of fields and rules; what the settings' fields
// mean for a bank is its dicaConfiguracao().
namespace ortaga::boleto {

// Banco do Brasil (001): agreements of 4, 6 or 7 digits; CNAB 240, and CNAB 400 (CBR641) for agreements of
// 7 digits.
class BancoDoBrasil : public BancoCobranca {
public:
    int numero() const override { return 1; }
    QString nome() const override { return QStringLiteral("BANCO DO BRASIL S.A."); }
    int tamanhoNossoNumero(const Cedente& cedente) const override;
    QString campoLivre(const Cedente& cedente, const Titulo& titulo) const override;
    QString nossoNumeroImpresso(const Cedente& cedente, const Titulo& titulo) const override;
    QString dicaConfiguracao() const override;
    const cnab::Layout240* cnab240() const override;
    const cnab::Layout400* cnab400() const override;
    QString recusaLayout(LayoutRemessa layout, const Cedente& cedente) const override;

    // The whole own number: the agreement followed by the title's number (17 digits with an agreement of
    // 7 digits, 11 otherwise).
    static QString nossoNumeroCompleto(const Cedente& cedente, const Titulo& titulo);
};

// Bradesco (237): own number of 11 digits with the wallet.
class Bradesco : public BancoCobranca {
public:
    int numero() const override { return 237; }
    QString nome() const override { return QStringLiteral("BRADESCO"); }
    int tamanhoNossoNumero(const Cedente&) const override { return 11; }
    QString campoLivre(const Cedente& cedente, const Titulo& titulo) const override;
    QString nossoNumeroImpresso(const Cedente& cedente, const Titulo& titulo) const override;
    QString dicaConfiguracao() const override;
    const cnab::Layout240* cnab240() const override;
    const cnab::Layout400* cnab400() const override;

    // Check digit of the own number: modulo 11 base 7 of the wallet and the number; "P" for remainder 1.
    static QString digitoNossoNumero(const QString& carteira2, const QString& nossoNumero11);
};

// Itaú (341): wallet of 3 digits, own number of 8, agency of 4 and account of 5 with their DACs.
class Itau : public BancoCobranca {
public:
    int numero() const override { return 341; }
    QString nome() const override { return QStringLiteral("BANCO ITAU SA"); }
    int tamanhoNossoNumero(const Cedente&) const override { return 8; }
    QString campoLivre(const Cedente& cedente, const Titulo& titulo) const override;
    QString nossoNumeroImpresso(const Cedente& cedente, const Titulo& titulo) const override;
    QString agenciaCodigo(const Cedente& cedente) const override;
    QString dicaConfiguracao() const override;
    const cnab::Layout240* cnab240() const override;
    const cnab::Layout400* cnab400() const override;
    // Also an account digit typed that is not the bank's: told when the settings are saved.
    QString recusaLayout(LayoutRemessa layout, const Cedente& cedente) const override;

    // DAC of agency and account (modulo 10); throws when the typed account digit differs.
    static QString dacConta(const Cedente& cedente);
    // DAC of the own number (modulo 10 over agency, account, wallet and number; wallet and number only for
    // the wallets the bank names).
    static QString dacNossoNumero(const Cedente& cedente, const Titulo& titulo);
};

// Caixa Econômica Federal (104), SIGCB: beneficiary code of 6 digits, own number "14" + 15 digits.
class Caixa : public BancoCobranca {
public:
    int numero() const override { return 104; }
    QString nome() const override { return QStringLiteral("CAIXA ECONOMICA FEDERAL"); }
    int tamanhoNossoNumero(const Cedente&) const override { return 15; }
    QString campoLivre(const Cedente& cedente, const Titulo& titulo) const override;
    QString nossoNumeroImpresso(const Cedente& cedente, const Titulo& titulo) const override;
    QString agenciaCodigo(const Cedente& cedente) const override;
    QString dicaConfiguracao() const override;
    const cnab::Layout240* cnab240() const override;
    const cnab::Layout400* cnab400() const override;

    // The 17 digits of the own number: modality "1" (registered), "4" (printed by the shop), the number.
    static QString nossoNumero17(const Titulo& titulo);
};

// Santander (033): beneficiary code of 7 digits, own number of 12 digits and its check digit.
class Santander : public BancoCobranca {
public:
    int numero() const override { return 33; }
    QString nome() const override { return QStringLiteral("BANCO SANTANDER"); }
    int tamanhoNossoNumero(const Cedente&) const override { return 12; }
    QString campoLivre(const Cedente& cedente, const Titulo& titulo) const override;
    QString nossoNumeroImpresso(const Cedente& cedente, const Titulo& titulo) const override;
    QString agenciaCodigo(const Cedente& cedente) const override;
    QString dicaConfiguracao() const override;
    const cnab::Layout240* cnab240() const override;
    const cnab::Layout400* cnab400() const override;

    // Check digit of the own number: modulo 11 weights 2 to 9, 0 for remainders 0 and 1.
    static QString digitoNossoNumero(const QString& nossoNumero);
};

// Sicredi (748): cooperative, post and beneficiary code; own number "YY/BNNNNN-D".
class Sicredi : public BancoCobranca {
public:
    int numero() const override { return 748; }
    QString nome() const override { return QStringLiteral("SICREDI"); }
    int tamanhoNossoNumero(const Cedente&) const override { return 5; }
    QString campoLivre(const Cedente& cedente, const Titulo& titulo) const override;
    QString nossoNumeroImpresso(const Cedente& cedente, const Titulo& titulo) const override;
    QString agenciaCodigo(const Cedente& cedente) const override;
    QString dicaConfiguracao() const override;
    QString numeroComDigito() const override { return QStringLiteral("748-X"); }
    const cnab::Layout240* cnab240() const override;
    const cnab::Layout400* cnab400() const override;

    // The 9 digits of the own number: year of the title, generation byte 2, number, check digit.
    static QString nossoNumero9(const Cedente& cedente, const Titulo& titulo);
};

// Sicoob (756): cooperative, beneficiary code and own number of 7 digits with the "3197" check digit.
class Sicoob : public BancoCobranca {
public:
    int numero() const override { return 756; }
    QString nome() const override { return QStringLiteral("SICOOB"); }
    int tamanhoNossoNumero(const Cedente&) const override { return 7; }
    QString campoLivre(const Cedente& cedente, const Titulo& titulo) const override;
    QString nossoNumeroImpresso(const Cedente& cedente, const Titulo& titulo) const override;
    QString agenciaCodigo(const Cedente& cedente) const override;
    QString dicaConfiguracao() const override;
    const cnab::Layout240* cnab240() const override;
    const cnab::Layout400* cnab400() const override;

    static QString digitoNossoNumero(const Cedente& cedente, const QString& nossoNumero7);
};

// Banrisul (041): agency, beneficiary code of 7 digits, own number of 8 with its two control digits.
class Banrisul : public BancoCobranca {
public:
    int numero() const override { return 41; }
    QString nome() const override { return QStringLiteral("BANRISUL"); }
    int tamanhoNossoNumero(const Cedente&) const override { return 8; }
    QString campoLivre(const Cedente& cedente, const Titulo& titulo) const override;
    QString nossoNumeroImpresso(const Cedente& cedente, const Titulo& titulo) const override;
    QString agenciaCodigo(const Cedente& cedente) const override;
    QString dicaConfiguracao() const override;
    const cnab::Layout240* cnab240() const override;
    const cnab::Layout400* cnab400() const override;

    // The bank's double control digit (modulo 10, then modulo 11 weights 2 to 7).
    static QString numeroControle(const QString& digitos);
};

} // namespace ortaga::boleto
