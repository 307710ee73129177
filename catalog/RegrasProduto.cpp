/*
 * Keeps the dependent fields of a product in step while it is edited, and supplies its barcode,
 * scale prefix and default taxes. PR_CUSTO and PERC_CUSTO lead to PR_CUSTO2, which together with
 * MARGEM leads to PR_VENDA; editing a cost or a sale price directly works back to the percentage
 * behind it. The aoSair functions change the Produto they receive, and aoSairMargem rejects a bad
 * margin with ErroCampo before changing anything. The remaining functions are independent rules on
 * codes and taxes.
 */
#include "RegrasProduto.h"

#include "Cadastro.h"
#include "OrtaValidador.h"

namespace ortaga::catalogo {

namespace {

const QString PrCusto = QStringLiteral("PR_CUSTO");
const QString PercCusto = QStringLiteral("PERC_CUSTO");
const QString PrCusto2 = QStringLiteral("PR_CUSTO2");
const QString Margem = QStringLiteral("MARGEM");
const QString PrVenda = QStringLiteral("PR_VENDA");

// n / d in cents, rounded half away from zero (d != 0).
Currency centavos(__int128 n, __int128 d) {
    if (d < 0) {
        n = -n;
        d = -d;
    }
    const bool negativo = n < 0;
    if (negativo)
        n = -n;
    __int128 q = n / d;
    if ((n % d) * 2 >= d)
        ++q;
    return Currency::fromRaw(static_cast<qint64>(negativo ? -q : q) * 100);
}

// Prices never go below zero.
void definirPreco(Produto& p, const QString& coluna, Currency v) {
    p.definir(coluna, v < Currency() ? Currency() : v);
}

void recalcularCusto(Produto& p) {
    definirPreco(p, PrCusto2, Produto::custoComPercentual(p.numero(PrCusto), p.numero(PercCusto)));
}

// Reads PR_CUSTO2 as it stands, so a change of cost must be stored before this is called.
void recalcularVenda(Produto& p) {
    definirPreco(p, PrVenda, precoDaMargem(p.numero(PrCusto2), p.numero(Margem)));
}

bool inteiro(const QString& s, qint64& v) {
    bool ok = false;
    v = s.toLongLong(&ok);
    return ok;
}

} // namespace

// Margins of 100 or more are settled here, so precoPelaMargem only receives smaller ones. Exactly
// 100 gives the cost itself, and anything above gives zero.
Currency precoDaMargem(Currency custo, Currency margem) {
    if (margem == Currency::fromInt(100))
        return custo; // no price leaves the whole of itself as profit
    if (margem > Currency::fromInt(100))
        return {};
    return Produto::precoPelaMargem(custo, margem);
}

// Sale 80.00 and cost 60.00 give 200000 x 10000 / 800000 = 2500 cents, a margin of 25.00. `venda`
// must not be zero, since it is the divisor; aoSairPrecoVenda returns before that case.
Currency margemDoPreco(Currency venda, Currency custo) {
    // (venda - custo) / venda x 100, in cents: (v - c) x 10^4 / v over the raw values
    return centavos((static_cast<__int128>(venda.raw()) - custo.raw()) * 10000, venda.raw());
}

// Updates the cost only; the sale price stays until another field triggers it. A purchase price of
// zero leaves a cost typed by hand alone.
void aoSairPrecoCompra(Produto& p) {
    if (p.numero(PrCusto) > Currency())
        recalcularCusto(p);
}

void aoSairCustos(Produto& p) {
    recalcularCusto(p);
    recalcularVenda(p);
}

// The cost was typed, so the surcharge is derived from it: 60.00 over a purchase price of 50.00 is
// 120.00 - 100 = 20%. A cost below the purchase price stores 0% and keeps the typed cost.
void aoSairPrecoCusto(Produto& p) {
    const Currency compra = p.numero(PrCusto);
    if (compra > Currency()) {
        const Currency perc =
            centavos(static_cast<__int128>(p.numero(PrCusto2).raw()) * 10000, compra.raw()) -
            Currency::fromInt(100);
        p.definir(PercCusto, perc < Currency() ? Currency() : perc);
    }
    // Has to come before recalcularVenda, which would otherwise start from a negative cost.
    if (p.numero(PrCusto2) < Currency())
        p.definir(PrCusto2, Currency());
    recalcularVenda(p);
}

void aoSairMargem(Produto& p) {
    const Currency margem = p.numero(Margem);
    if (margem < Currency())
        throw ErroCampo(Margem, QStringLiteral("Margem de lucro não deve ser negativa!"),
                        Mensagens::Tipo::Erro);
    if (margem >= Currency::fromInt(100))
        throw ErroCampo(Margem, QStringLiteral("Margem de lucro deve ser inferior à 100!"),
                        Mensagens::Tipo::Erro);
    // With no margin or no cost there is nothing to derive a price from, so the current sale price
    // is kept.
    if (margem.isZero() || p.numero(PrCusto2).isZero())
        return;
    recalcularVenda(p);
}

// A negative price becomes zero, and neither that nor a zero price touches the margin. Without a
// cost the margin is set to zero. A price at or below the cost leaves the previous margin in
// place, because only a positive result is stored.
void aoSairPrecoVenda(Produto& p) {
    const Currency venda = p.numero(PrVenda);
    if (venda < Currency()) {
        p.definir(PrVenda, Currency());
        return;
    }
    if (venda.isZero())
        return;
    const Currency custo = p.numero(PrCusto2);
    if (custo.isZero()) {
        p.definir(Margem, Currency());
        return;
    }
    const Currency margem = margemDoPreco(venda, custo);
    if (margem > Currency())
        p.definir(Margem, margem);
}

// The code is padded to nine digits, hence the upper limit, and the check digit makes thirteen:
// code 42 gives 777000000042 plus its digit.
QString codigoBarrasInterno(int codigo) {
    if (codigo < 0 || codigo > 999999999)
        throw Erro(QStringLiteral("Código do produto %1 não cabe no código de barras interno!").arg(codigo));
    const QString doze = QStringLiteral("777") + QStringLiteral("%1").arg(codigo, 9, 10, QLatin1Char('0'));
    return doze + QString::number(validador::DigitoGTIN(doze));
}

// Replaces only a blank text or the SemGtin marker; any other text is returned untrimmed.
QString gerarCodigoBarras(const QString& texto, int codigo) {
    const QString t = texto.trimmed();
    if (t.isEmpty() || t == SemGtin)
        return codigoBarrasInterno(codigo);
    return texto;
}

QString codigoBarrasDigitado(const QString& texto) {
    return texto.trimmed().isEmpty() ? SemGtin : texto;
}

// Looks at the length alone; whether the characters are digits is not tested here.
bool codigoBarrasVerificavel(const QString& texto) {
    const QString t = texto.trimmed();
    const int n = t.size();
    return t != SemGtin && (n == 8 || n == 11 || n == 12 || n == 13 || n == 14);
}

// The two modes place the reference differently. Without zeroBalanca, "123" is put after a 2 and
// padded on the right to 2123000, and a reference that is no number gives 0. With zeroBalanca
// "000000" it is added to 2000000, giving 2000123, and a bad reference throws.
qint64 prefixoBalanca(const QString& referencia, const QString& zeroBalanca) {
    qint64 v = 0;
    if (zeroBalanca.isEmpty()) {
        QString t = (QStringLiteral("2") + referencia).left(7);
        t = t.leftJustified(7, QLatin1Char('0'));
        return inteiro(t, v) ? v : 0;
    }
    qint64 base = 0;
    if (!inteiro(QStringLiteral("2") + zeroBalanca, base))
        base = 2000000;
    if (!inteiro(referencia.trimmed(), v))
        throw Erro(QStringLiteral("'%1' não é um número inteiro válido").arg(referencia));
    return base + v;
}

// Returns a message for the user, or an empty text both when the prefix was set and when the rule
// does not apply. A prefix already filled in is never replaced.
QString regraBalanca(Produto& p, const QString& zeroBalanca) {
    if (p.unidade() != QLatin1String("KG") || p.flag(QStringLiteral("FRACIONADO")) ||
        !p.texto(QStringLiteral("PREFIXO_BALANCA")).trimmed().isEmpty())
        return {};
    const QString referencia = p.texto(QStringLiteral("REFERENCIA")).trimmed();
    if (referencia.isEmpty())
        return QStringLiteral("Informe a referência!");
    p.definir(QStringLiteral("PREFIXO_BALANCA"), QString::number(prefixoBalanca(referencia, zeroBalanca)));
    return {};
}

// The length test comes first, so the character access below stays within the text.
bool cstIcmsValido(const QString& cst) {
    static const QStringList situacoes = {QStringLiteral("00"), QStringLiteral("10"), QStringLiteral("20"),
                                          QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("41"),
                                          QStringLiteral("50"), QStringLiteral("51"), QStringLiteral("60"),
                                          QStringLiteral("70"), QStringLiteral("90")};
    return cst.size() == 3 && cst.at(0) >= u'0' && cst.at(0) <= u'7' && situacoes.contains(cst.mid(1, 2));
}

// Compares the last two digits and ignores the first; a CSTICMS that is too short matches none of
// them.
bool exigeCest(const Produto& p) {
    const QString situacao = p.texto(QStringLiteral("CSTICMS")).mid(1, 2);
    return situacao == QLatin1String("10") || situacao == QLatin1String("30") ||
           situacao == QLatin1String("60") || situacao == QLatin1String("70") ||
           p.texto(QStringLiteral("SITUACAO_TRIBUTARIA")) == QLatin1String("F");
}

// Overwrites the product's tax fields, also with null where the defaults have no value.
// CFOP_EXTERNO is stored as a number, or as null when the default is not an integer.
void aplicarImpostosPadrao(Produto& p, const QVariantMap& padrao, const QVariant& cstEntrada,
                           const QVariant& cstSaida) {
    const auto v = [&padrao](const char* c) { return padrao.value(QString::fromLatin1(c)); };
    p.definir(QStringLiteral("CFOP"), v("CFOP_DENTRO"));
    const QVariant fora = v("CFOP_FORA");
    qint64 cfopFora = 0;
    p.definir(QStringLiteral("CFOP_EXTERNO"), fora.isNull() || !inteiro(fora.toString().trimmed(), cfopFora)
                                                  ? QVariant()
                                                  : QVariant(cfopFora));
    p.definir(QStringLiteral("CSTICMS"), v("CST_DENTRO"));
    p.definir(QStringLiteral("CST_EXTERNO"), v("CST_FORA"));
    p.definir(QStringLiteral("CSOSN"), v("CSOSN_DENTRO"));
    p.definir(QStringLiteral("CSOSN_EXTERNO"), v("CSOSN_FORA"));
    // ALIQ_ICM may not be null in the table: a default without a rate means none.
    p.definir(QStringLiteral("ALIQ_ICM"),
              v("ALIQ_ICMS_P_DENTRO").isNull() ? QVariant(0) : v("ALIQ_ICMS_P_DENTRO"));
    p.definir(QStringLiteral("ALIQ_ICMS_EXTERNO"), v("ALIQ_ICMS_P_FORA"));
    p.definir(QStringLiteral("CSTIPI"), v("CSTIPI"));
    p.definir(QStringLiteral("CSTE"), cstEntrada);
    p.definir(QStringLiteral("CSTS"), cstSaida);
}

} // namespace ortaga::catalogo
