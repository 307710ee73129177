#pragma once

#include "Currency.h"
#include "Erro.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace ortaga::boleto {

// Errors of the slip engine: a setting, a title or a field the bank's layout cannot hold.
class ErroBoleto : public Erro {
public:
    using Erro::Erro;
};

enum class LayoutRemessa { Cnab240, Cnab400 };

// "CNAB 400" exactly selects CNAB 400; anything else CNAB 240.
LayoutRemessa layoutDe(const QString& cnab);

// The shop that issues the slips (the beneficiary).
struct Cedente {
    QString nome;
    QString cnpjCpf;
    QString codigoCedente;
    QString convenio;
    QString modalidade;
    QString agencia;
    QString agenciaDigito;
    QString conta;
    QString contaDigito;
    QString endereco;
    QString complemento;
    QString bairro;
    QString cidade;
    QString uf;
    QString cep;
    QString telefone;
};

// The customer who pays.
struct Sacado {
    QString nome;
    QString cnpjCpf;
    QString endereco;
    QString numero;
    QString bairro;
    QString cidade;
    QString uf;
    QString cep;
    QString complemento;
};

// One slip.
struct Titulo {
    QString numeroDocumento;
    QDateTime dataProcessamento;
    QDate dataDocumento;
    QDate vencimento;
    Currency valor;
    QString especieDoc;   // "DM", "DS" ...
    QString especieMoeda; // "R$"
    QString carteira;
    bool aceite = false;
    QString nossoNumero; // as the shop numbers it, without the bank's prefix or check digit
    Sacado sacado;
    QString localPagamento;
    QString mensagem;
    QString instrucao1; // two-character codes of the remittance
    QString instrucao2;
    QString ocorrencia = QStringLiteral("01"); // registration of the title
};

// One remittance file's contents.
struct Remessa {
    LayoutRemessa layout = LayoutRemessa::Cnab240;
    int sequencia = 1; // the file's number at the bank: consecutive per company and agreement
    qint64 chave = 0;  // the remittance's key, which names the file (the sequence when 0)
    QDateTime geracao;
    Cedente cedente;
    QList<Titulo> titulos;
};

namespace cnab {
struct Layout240;
struct Layout400;
} // namespace cnab

// A bank module: how one bank builds the free field of the bar code, numbers and shows its own number, and
// which records its remittance files hold. Each bank is one file with its table.
class BancoCobranca {
public:
    virtual ~BancoCobranca() = default;
    virtual int numero() const = 0;
    virtual QString nome() const = 0;
    // Digits the shop's own number may have with this beneficiary (the bank's fields hold no more).
    virtual int tamanhoNossoNumero(const Cedente& cedente) const = 0;
    // The 25 digits after the value in the bar code.
    virtual QString campoLivre(const Cedente& cedente, const Titulo& titulo) const = 0;
    // The bank's own number as the slip shows it, with its check digits.
    virtual QString nossoNumeroImpresso(const Cedente& cedente, const Titulo& titulo) const = 0;
    // "Agência / Código do Beneficiário" as the slip shows it.
    virtual QString agenciaCodigo(const Cedente& cedente) const;
    // Which settings the bank reads and how, for the settings screen.
    virtual QString dicaConfiguracao() const = 0;
    // The bank's number and its digit as the slip shows them ("001-9").
    virtual QString numeroComDigito() const;
    // The bank's records; null when the bank takes no such layout here.
    virtual const cnab::Layout240* cnab240() const { return nullptr; }
    virtual const cnab::Layout400* cnab400() const { return nullptr; }
    // Why a remittance of `layout` can't be written for this beneficiary; empty when it can.
    virtual QString recusaLayout(LayoutRemessa layout, const Cedente& cedente) const;
};

// The remittance file of the layout the remittance names (records of 240 or 400 columns, each ending in
// CR LF); throws ErroBoleto for a layout the bank does not take here or a field that does not fit.
QByteArray gerarRemessa(const BancoCobranca& banco, const Remessa& remessa);
// Name of the remittance file: "CB" + day and month of its generation + its key in six digits + ".REM".
QString nomeArquivoRemessa(const Remessa& remessa);
// The two-character instruction code a remittance takes from an instruction setting: a code of one or two
// digits, alone or before its meaning ("5" is "50", "06 PROTESTAR" is "06"); "00" (no instruction) for an
// empty setting and for any other text, such as the slip's message, which the slip prints and the
// remittance never reads as a code.
QString codigoInstrucao(const QString& instrucao);
// "1" natural person (11 digits), "2" company (14 digits); throws ErroBoleto for any other length.
QChar tipoInscricao(const QString& cnpjCpf);

// The 66 collection types of the settings, in their order.
const QStringList& tiposCobranca();
// The bank module of a collection type; throws ErroBoleto for a type this engine does not write.
std::unique_ptr<BancoCobranca> bancoDoTipo(const QString& tipoCobranca);
// Whether bancoDoTipo accepts the type.
bool tipoSuportado(const QString& tipoCobranca);
// The notice of the settings screen for a type and layout: "… ainda não emite boletos" for a type without a
// module, the layout the bank does not take here (both `impede`); otherwise the bank's hint on its fields and
// the greatest slip number its own number holds with this agreement and wallet.
struct AvisoConfiguracao {
    QString texto;
    bool impede = false;
};
AvisoConfiguracao avisoConfiguracao(const QString& tipoCobranca, LayoutRemessa layout, const Cedente& cedente,
                                    const QString& carteira = {});
// The greatest slip number (NBOLETO) the bank's own number holds for this beneficiary and wallet (the
// Banco do Brasil's own number is the wallet followed by the slip number); 0 when the settings don't tell.
qint64 maiorNumeroBoleto(const BancoCobranca& banco, const Cedente& cedente, const QString& carteira);

// Check digits of the collection standard.
int modulo10(const QString& digitos);
// Modulo 11 with weights 2..`base` from the right; the remainder itself.
int restoModulo11(const QString& digitos, int base = 9);
// The usual own-number and free-field digit: 11 - the remainder of modulo 11 (weights 2 to 9), 0 when that
// is 10 or 11.
int digitoModulo11(const QString& digitos);
// Check digit of the 43 other digits of the bar code (position 5): 11 - remainder, 1 for 0, 10 and 11.
int digitoCodigoBarras(const QString& digitos43);

// Days from 07/10/1997 to the due date, restarting at 1000 after 9999 (22/02/2025 is 1000 again).
int fatorVencimento(const QDate& vencimento);

// The 44 digits of the bar code; throws ErroBoleto for values or numbers the layout cannot hold.
QString codigoBarras(const BancoCobranca& banco, const Cedente& cedente, const Titulo& titulo);
// The 47-digit line typed at the bank, grouped "00190.00009 01234.567004 ... 1 12340000010000".
QString linhaDigitavel(const QString& codigoBarras);

// Text of a fixed-width field: upper case without accents, other characters as blanks, cut or padded
// with blanks on the right.
QString textoCampo(const QString& texto, int tamanho);
// Digits of a number field, zeros on the left; throws ErroBoleto naming `campo` when it does not fit.
QString numeroCampo(const QString& digitos, int tamanho, const QString& campo);

} // namespace ortaga::boleto
