/*
 * Turns a beneficiary's settings and a title into the bar code, the typed line and the remittance
 * file, leaving to a bank module what differs between banks. bancoDoTipo picks the module from a
 * table; codigoBarras asks it for the free field and wraps that in the common digits, and
 * linhaDigitavel regroups the finished code. gerarRemessa first lets the module refuse the layout,
 * then passes its record table to the cnab writers. The check-digit and field helpers serve these
 * steps and the modules alike. Data that does not fit ends in ErroBoleto, whereas
 * avisoConfiguracao reports an unusable type or layout as text for the settings screen.
 */
#include "Boleto.h"
#include "BancosCobranca.h"
#include "Cnab.h"

#include <QLocale>

#include <algorithm>

namespace ortaga::boleto {

// The comparison is literal: "CNAB400" without the blank selects CNAB 240 and raises no error.
LayoutRemessa layoutDe(const QString& cnab) {
    return cnab == QLatin1String("CNAB 400") ? LayoutRemessa::Cnab400 : LayoutRemessa::Cnab240;
}

// Default for banks that show agency and account as typed, without padding; the hyphen appears
// only with a digit, as in "1234-5 / 678". Banks that print a beneficiary code override it.
QString BancoCobranca::agenciaCodigo(const Cedente& c) const {
    QString s = c.agencia;
    if (!c.agenciaDigito.isEmpty())
        s += QLatin1Char('-') + c.agenciaDigito;
    s += QStringLiteral(" / ") + c.conta;
    if (!c.contaDigito.isEmpty())
        s += QLatin1Char('-') + c.contaDigito;
    return s;
}

// For 237 the sum is 7×2 + 3×3 + 2×4 = 31, the remainder 9 and the digit 2, so "237-2". Results 10
// and 11 are shown as 0; 748 gives 10, which is why Sicredi overrides this with its "X".
QString BancoCobranca::numeroComDigito() const {
    const QString n = QStringLiteral("%1").arg(numero(), 3, 10, QLatin1Char('0'));
    const int d = 11 - restoModulo11(n);
    return n + QLatin1Char('-') + QString::number(d >= 10 ? 0 : d);
}

// Judges only by whether the module has a table for the layout; modules with rules on the settings
// override it.
QString BancoCobranca::recusaLayout(LayoutRemessa layout, const Cedente&) const {
    const bool tem = layout == LayoutRemessa::Cnab400 ? cnab400() != nullptr : cnab240() != nullptr;
    if (tem)
        return {};
    return QStringLiteral("O banco %1 ainda não gera remessa %2 neste sistema.")
        .arg(nome(),
             layout == LayoutRemessa::Cnab400 ? QStringLiteral("CNAB 400") : QStringLiteral("CNAB 240"));
}

QByteArray gerarRemessa(const BancoCobranca& banco, const Remessa& remessa) {
    if (remessa.titulos.isEmpty())
        throw ErroBoleto(QStringLiteral("Remessa sem títulos."));
    // Must come before the tables are dereferenced, since cnab240() and cnab400() may return null.
    // An override of recusaLayout therefore has to keep refusing a layout that has no table.
    const QString recusa = banco.recusaLayout(remessa.layout, remessa.cedente);
    if (!recusa.isEmpty())
        throw ErroBoleto(recusa);
    return remessa.layout == LayoutRemessa::Cnab400 ? cnab::escrever400(*banco.cnab400(), remessa)
                                                    : cnab::escrever240(*banco.cnab240(), remessa);
}

QString codigoInstrucao(const QString& instrucao) {
    const QString t = instrucao.trimmed();
    qsizetype n = 0;
    while (n < t.size() && t.at(n) >= u'0' && t.at(n) <= u'9')
        ++n;
    // The end of the text is tested before t.at(n), which keeps the index in range. What follows
    // the digits decides: "06 PROTESTAR" passes, but "100" has three digits and "10%" goes on with
    // another sign, so both give "00".
    const bool codigo = (n == 1 || n == 2) && (n == t.size() || t.at(n).isSpace() || t.at(n) == u'-');
    return codigo ? t.left(n).leftJustified(2, QLatin1Char('0')) : QStringLiteral("00");
}

// A remittance generated on 5 March with key 42 is "CB0503000042.REM". Six is a minimum width: a
// longer key is written whole.
QString nomeArquivoRemessa(const Remessa& remessa) {
    return QStringLiteral("CB%1%2.REM")
        .arg(remessa.geracao.date().toString(QStringLiteral("ddMM")))
        .arg(remessa.chave > 0 ? remessa.chave : remessa.sequencia, 6, 10, QLatin1Char('0'));
}

// Only the length is looked at, so the number must come without punctuation: a CPF with its dots
// and hyphen has 14 characters, the length of a CNPJ.
QChar tipoInscricao(const QString& cnpjCpf) {
    if (cnpjCpf.size() == 11)
        return QLatin1Char('1');
    if (cnpjCpf.size() == 14)
        return QLatin1Char('2');
    throw ErroBoleto(QStringLiteral("CPF/CNPJ inválido: %1").arg(cnpjCpf));
}

// Wider than kModulos: a type listed here may still be refused by bancoDoTipo. The names are
// compared literally there, so both spellings must match.
const QStringList& tiposCobranca() {
    static const QStringList tipos = {"cobNenhum",
                                      "cobBancoDoBrasil",
                                      "cobSantander",
                                      "cobCaixaEconomica",
                                      "cobCaixaSicob",
                                      "cobBradesco",
                                      "cobItau",
                                      "cobBancoMercantil",
                                      "cobSicred",
                                      "cobBancoob",
                                      "cobBanrisul",
                                      "cobBanestes",
                                      "cobHSBC",
                                      "cobBancoDoNordeste",
                                      "cobBRB",
                                      "cobBicBanco",
                                      "cobBradescoSICOOB",
                                      "cobBancoSafra",
                                      "cobSafraBradesco",
                                      "cobBancoCECRED",
                                      "cobBancoDaAmazonia",
                                      "cobBancoDoBrasilSICOOB",
                                      "cobUniprime",
                                      "cobUnicredRS",
                                      "cobBanese",
                                      "cobCrediSIS",
                                      "cobUnicredES",
                                      "cobBancoCresolSCRS",
                                      "cobCitiBank",
                                      "cobBancoABCBrasil",
                                      "cobDaycoval",
                                      "cobUniprimeNortePR",
                                      "cobBancoPine",
                                      "cobBancoPineBradesco",
                                      "cobUnicredSC",
                                      "cobBancoAlfa",
                                      "cobBancoDoBrasilAPI",
                                      "cobBancoDoBrasilWS",
                                      "cobBancoCresol",
                                      "cobMoneyPlus",
                                      "cobBancoC6",
                                      "cobBancoRendimento",
                                      "cobBancoInter",
                                      "cobBancoSofisaSantander",
                                      "cobBS2",
                                      "cobPenseBankAPI",
                                      "cobBTGPactual",
                                      "cobBancoOriginal",
                                      "cobBancoVotorantim",
                                      "cobBancoPefisa",
                                      "cobBancoFibra",
                                      "cobBancoSofisaItau",
                                      "cobBancoIndustrialBrasil",
                                      "cobBancoAthenaBradesco",
                                      "cobBancoQITechSCD",
                                      "cobBancoUY3",
                                      "cobBancoBocomBBM",
                                      "cobBancoSicoob",
                                      "cobBancoSisprime",
                                      "cobBancoAilos",
                                      "cobBancoCora",
                                      "cobBancoSulcredi",
                                      "cobBancoCredisan",
                                      "cobBancoSofisa",
                                      "cobBancoVortx",
                                      "cobBancoAsaas"};
    return tipos;
}

namespace {

using Fabrica = std::unique_ptr<BancoCobranca> (*)();

// Gives each bank a plain function of the type Fabrica, which lets the table hold pointers; each
// call makes a new module owned by the caller.
template <class B> std::unique_ptr<BancoCobranca> criar() {
    return std::make_unique<B>();
}

// The collection types with a module. The web-service types of Banco do Brasil and the cooperatives that
// issue through a bank take that bank's slips and files; Bancoob is Sicoob's bank and SICOB became SIGCB.
const std::pair<const char*, Fabrica> kModulos[] = {
    {"cobBancoDoBrasil", criar<BancoDoBrasil>},
    {"cobBancoDoBrasilAPI", criar<BancoDoBrasil>},
    {"cobBancoDoBrasilWS", criar<BancoDoBrasil>},
    {"cobBancoDoBrasilSICOOB", criar<BancoDoBrasil>},
    {"cobBradesco", criar<Bradesco>},
    {"cobBradescoSICOOB", criar<Bradesco>},
    {"cobItau", criar<Itau>},
    {"cobCaixaEconomica", criar<Caixa>},
    {"cobCaixaSicob", criar<Caixa>},
    {"cobSantander", criar<Santander>},
    {"cobSicred", criar<Sicredi>},
    {"cobBancoSicoob", criar<Sicoob>},
    {"cobBancoob", criar<Sicoob>},
    {"cobBanrisul", criar<Banrisul>},
};

} // namespace

// The table is searched first, then the failure is split in two: no type chosen yet, or a type
// without a module, which the message names.
std::unique_ptr<BancoCobranca> bancoDoTipo(const QString& tipo) {
    for (const auto& [nome, fabrica] : kModulos)
        if (tipo == QLatin1String(nome))
            return fabrica();
    if (tipo.trimmed().isEmpty() || tipo == QLatin1String("cobNenhum"))
        throw ErroBoleto(QStringLiteral("Tipo de cobrança não informado na configuração da cobrança."));
    throw ErroBoleto(QStringLiteral("O tipo de cobrança %1 ainda não emite boletos neste sistema. Escolha o "
                                    "tipo do seu banco em Configurações da Cobrança.")
                         .arg(tipo));
}

// Uses the same table and comparison as bancoDoTipo, so a type accepted here does not make that
// function throw.
bool tipoSuportado(const QString& tipo) {
    return std::any_of(std::begin(kModulos), std::end(kModulos),
                       [&](const auto& m) { return tipo == QLatin1String(m.first); });
}

// The result is a row of nines as long as the digits left for the slip number. If Banco do
// Brasil's module allows 10 digits and the wallet is "17", 8 remain and the answer is 99999999.
qint64 maiorNumeroBoleto(const BancoCobranca& banco, const Cedente& cedente, const QString& carteira) {
    int digitos = 0;
    try {
        digitos = banco.tamanhoNossoNumero(cedente);
    } catch (const ErroBoleto&) {
        // A module may reject the settings themselves; for this question that only means the limit
        // is unknown.
        return 0;
    }
    if (banco.numero() == 1)
        digitos -= int(carteira.trimmed().size());
    // 10 to the 18th still fits in qint64, one digit more would overflow. Zero or less means the
    // wallet leaves no room for a number.
    if (digitos <= 0 || digitos > 18)
        return 0;
    qint64 maior = 1;
    for (int i = 0; i < digitos; ++i)
        maior *= 10;
    return maior - 1;
}

AvisoConfiguracao avisoConfiguracao(const QString& tipo, LayoutRemessa layout, const Cedente& cedente,
                                    const QString& carteira) {
    // This test and the next one filter out the types for which bancoDoTipo would throw, so the
    // screen gets a notice instead of an exception.
    if (tipo.trimmed().isEmpty() || tipo == QLatin1String("cobNenhum"))
        return {QStringLiteral("Escolha o tipo de cobrança do seu banco."), true};
    if (!tipoSuportado(tipo))
        return {QStringLiteral("O tipo de cobrança %1 ainda não emite boletos neste sistema.").arg(tipo),
                true};
    const auto banco = bancoDoTipo(tipo);
    const QString recusa = banco->recusaLayout(layout, cedente);
    if (!recusa.isEmpty())
        return {recusa, true};
    QString texto = banco->dicaConfiguracao();
    // A limit of 0 means unknown, and the sentence is then left out; otherwise the number is shown
    // with Brazilian grouping, as 99.999.999.
    if (const qint64 maior = maiorNumeroBoleto(*banco, cedente, carteira); maior > 0)
        texto += QStringLiteral(" Com este convênio e esta carteira o Nosso Número comporta os boletos até o "
                                "nº %1.")
                     .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(maior));
    return {texto, false};
}

namespace {

// QChar::digitValue without the call into the Unicode tables for the ASCII digits.
int valorDigito(QChar c) {
    const char16_t u = c.unicode();
    // A character that is no digit yields -1 and would quietly alter the sums below, so callers
    // must pass digits only.
    return u >= u'0' && u <= u'9' ? int(u - u'0') : c.digitValue();
}

} // namespace

// Weights 2 and 1 alternate from the right, and a product of two digits counts as the sum of its
// digits. For "16": 6×2 = 12 counts 3, 1×1 counts 1, the sum is 4 and the digit 6. The outer % 10
// turns 10 into 0.
int modulo10(const QString& digitos) {
    int soma = 0;
    int peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        int p = valorDigito(digitos.at(i)) * peso;
        soma += p / 10 + p % 10;
        peso = peso == 2 ? 1 : 2;
    }
    return (10 - soma % 10) % 10;
}

// After `base` the weight starts again at 2. The bare remainder is returned because callers treat
// 0 and 1 differently, as Banrisul::numeroControle does with base 7.
int restoModulo11(const QString& digitos, int base) {
    int soma = 0;
    int peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma += valorDigito(digitos.at(i)) * peso;
        peso = peso == base ? 2 : peso + 1;
    }
    return soma % 11;
}

int digitoModulo11(const QString& digitos) {
    const int d = 11 - restoModulo11(digitos);
    return d >= 10 ? 0 : d;
}

// Differs from digitoModulo11 in the special cases: remainders 0 and 1 give 1 here, so the fifth
// position of the bar code is never 0.
int digitoCodigoBarras(const QString& digitos43) {
    const int d = 11 - restoModulo11(digitos43);
    return (d == 0 || d == 10 || d == 11) ? 1 : d;
}

int fatorVencimento(const QDate& vencimento) {
    static const QDate base(1997, 10, 7);
    // 03/07/2000 is day 1000 of the count; refusing earlier dates keeps the factor between 1000
    // and 9999, four digits without padding.
    if (!vencimento.isValid() || vencimento < QDate(2000, 7, 3))
        throw ErroBoleto(QStringLiteral("Data de vencimento inválida para o boleto: %1")
                             .arg(vencimento.toString(QStringLiteral("dd/MM/yyyy"))));
    qint64 fator = base.daysTo(vencimento);
    // Day 10000 becomes 1000 and day 10001 becomes 1001; the loop also covers dates several cycles
    // ahead.
    while (fator > 9999)
        fator -= 9000;
    return static_cast<int>(fator);
}

namespace {

// True for an empty text as well, so callers that need a given length test the size themselves.
bool soDigitos(QStringView s) {
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

QString codigoBarras(const BancoCobranca& banco, const Cedente& cedente, const Titulo& titulo) {
    if (titulo.valor < Currency())
        throw ErroBoleto(QStringLiteral("Valor do boleto negativo."));
    // Rounds before the integer division, which would otherwise cut fractions of a cent. A value
    // of 100.00 gives 10000, written below as "0000010000".
    const std::int64_t centavos = titulo.valor.rounded(2).raw() / 100;
    // The value field has ten digits, and arg() pads but never cuts: a larger amount would
    // lengthen the code and shift the free field.
    if (centavos > 9999999999LL)
        throw ErroBoleto(QStringLiteral("Valor do boleto acima do que o código de barras comporta."));
    const QString livre = banco.campoLivre(cedente, titulo);
    // Checks the module's result here because a wrong length or a letter would spoil the check
    // digit and the fixed positions linhaDigitavel cuts at.
    if (livre.size() != 25 || !soDigitos(livre))
        throw ErroBoleto(QStringLiteral("Campo livre do código de barras inválido: %1").arg(livre));
    // 3 + 1 + 4 + 10 + 25 = 43 digits, the input of the general check digit.
    const QString semDigito =
        QStringLiteral("%1").arg(banco.numero(), 3, 10, QLatin1Char('0')) + QLatin1Char('9') +
        QStringLiteral("%1").arg(fatorVencimento(titulo.vencimento), 4, 10, QLatin1Char('0')) +
        QStringLiteral("%1").arg(centavos, 10, 10, QLatin1Char('0')) + livre;
    // The digit goes in as the fifth character only after it has been calculated over the other
    // 43.
    return semDigito.left(4) + QString::number(digitoCodigoBarras(semDigito)) + semDigito.mid(4);
}

QString linhaDigitavel(const QString& cb) {
    if (cb.size() != 44 || !soDigitos(cb))
        throw ErroBoleto(QStringLiteral("Código de barras inválido: %1").arg(cb));
    // The free field starts at index 19. Its first five digits join the bank's four leading ones,
    // and the other twenty fill the second and third groups.
    const QString c1 = cb.left(4) + cb.mid(19, 5);
    const QString c2 = cb.mid(24, 10);
    const QString c3 = cb.mid(34, 10);
    const auto campo = [](const QString& c) {
        // Each group gets its own modulo 10 digit: "001900000" becomes "0019000009" and is shown
        // as "00190.00009". The general digit, the factor and the value follow without a further
        // one.
        const QString d = c + QString::number(modulo10(c));
        return d.left(5) + QLatin1Char('.') + d.mid(5);
    };
    return campo(c1) + QLatin1Char(' ') + campo(c2) + QLatin1Char(' ') + campo(c3) + QLatin1Char(' ') +
           cb.mid(4, 1) + QLatin1Char(' ') + cb.mid(5, 14);
}

QString textoCampo(const QString& texto, int tamanho) {
    // escreverTexto writes through the raw pointer, so the buffer must have the field's full width
    // beforehand.
    QByteArray r(std::max(tamanho, 0), ' ');
    cnab::escreverTexto(texto, tamanho, r.data());
    return QString::fromLatin1(r);
}

QString numeroCampo(const QString& digitos, int tamanho, const QString& campo) {
    QByteArray r(std::max(tamanho, 0), '0');
    if (cnab::escreverNumero(digitos, tamanho, r.data()))
        return QString::fromLatin1(r);
    // Reached only when the number was refused; it tells stray characters from too many digits, so
    // the message names the real cause. Blanks around the digits don't count as stray.
    if (!soDigitos(QStringView(digitos).trimmed()))
        throw ErroBoleto(QStringLiteral("%1 deve ter só dígitos: %2").arg(campo, digitos));
    throw ErroBoleto(QStringLiteral("%1 excede %2 dígitos: %3").arg(campo).arg(tamanho).arg(digitos));
}

} // namespace ortaga::boleto
