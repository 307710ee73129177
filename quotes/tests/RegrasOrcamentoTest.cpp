/*
 * Checks the quotation rules as plain functions, without a database or a window. Tables of
 * literals pass through two small parsing helpers into Currency and Quantidade, so no expected
 * amount goes through a binary floating-point value. The rules covered are the barcode split,
 * limits, price choice, sharing of the header discount, status text and phone check. The receipt
 * tests share one sample quotation: one compares the whole text with a reference file, the other
 * swaps only the items to measure line width.
 */
#include "RegrasOrcamento.h"

#include <QFile>

#include <gtest/gtest.h>

namespace ortaga::orcamentos {
namespace {

// The parse result is dereferenced unchecked, so only literals that parse may be passed; the same
// holds for the quantity helper.
Currency m(const char* s) {
    return *Currency::parse(QString::fromLatin1(s));
}
Quantidade q(const char* s) {
    return *Quantidade::parse(QString::fromLatin1(s));
}

TEST(RegrasOrcamento, CodigoDeBarrasSeparaQuantidadeNaPrimeiraEstrela) {
    struct Caso {
        const char* texto;
        const char* pesquisa;
        const char* qtd;
    } casos[] = {
        {"3*7891000", "7891000", "3"},  {"7891000", "7891000", "1"}, {" 2,5 * 7891000 ", "7891000", "2.5"},
        {"AB*7891000", "7891000", "1"}, {"2*78*91", "78*91", "2"},   {"*7891000", "7891000", "1"},
    };
    // Only the first star splits: "2*78*91" gives quantity 2 and search text "78*91". A prefix
    // that is no number, or is empty, is dropped and the quantity falls back to 1, as with
    // "AB*7891000".
    for (const Caso& c : casos) {
        const EntradaCodigoBarras e = lerCodigoBarras(QString::fromLatin1(c.texto));
        EXPECT_EQ(e.vPesquisa, QString::fromLatin1(c.pesquisa)) << c.texto;
        EXPECT_EQ(e.vQtd, q(c.qtd)) << c.texto;
    }
}

TEST(RegrasOrcamento, LimitesDeQuantidadeEPreco) {
    // Both upper limits are inclusive, so the refused values are the next step beyond: a
    // thousandth for quantities, a cent for prices.
    EXPECT_EQ(validarQuantidade(q("9999")), std::nullopt);
    EXPECT_EQ(validarQuantidade(q("0")), std::nullopt);
    EXPECT_EQ(validarQuantidade(q("9999.001")), QStringLiteral("Quantidade maior que o permitido!"));
    EXPECT_EQ(validarQuantidade(q("-0.001")), QStringLiteral("Quantidade Inválida!"));
    EXPECT_EQ(validarPreco(m("999999")), std::nullopt);
    EXPECT_EQ(validarPreco(m("999999.01")), QStringLiteral("Valor maior que o permitido!"));
    EXPECT_EQ(validarPreco(m("-0.01")), QStringLiteral("Valor Inválido!"));
    EXPECT_EQ(totalLinha(q("2.5"), m("3.33")), m("8.33")); // 8.325 rounds half away
}

TEST(RegrasOrcamento, RegraDePreco) {
    // The day is passed in, so the promotion's edges don't depend on when the test runs.
    const QDate hoje(2026, 5, 10);
    // Its four prices differ (10, 9, 7 and 8 in the usual case), so the result tells which rule
    // chose it. An empty date text gives an invalid QDate, read as a missing limit.
    auto produto = [](const char* inicio, const char* fim, const char* promoVarejo, const char* qtdAtacado) {
        return QVariantMap{{"INICIO_PROMOCAO", QDate::fromString(QString::fromLatin1(inicio), Qt::ISODate)},
                           {"FIM_PROMOCAO", QDate::fromString(QString::fromLatin1(fim), Qt::ISODate)},
                           {"PR_VENDA", "10.00"},
                           {"PRECO_PROMO_VAREJO", QString::fromLatin1(promoVarejo)},
                           {"PRECO_PROMO_ATACADO", "7.00"},
                           {"PRECO_ATACADO", "8.00"},
                           {"QTD_ATACADO", QString::fromLatin1(qtdAtacado)}};
    };
    struct Caso {
        const char* nome;
        QVariantMap produto;
        // Empty means no grade price, while a grade price of zero is a real price and wins.
        std::optional<Currency> grade;
        const char* qtd;
        const char* preco;
    } casos[] = {
        {"sem promoção", produto("", "", "9", "5"), std::nullopt, "1", "10.00"},
        {"atacado na quantidade exata", produto("", "", "9", "5"), std::nullopt, "5", "8.00"},
        {"uma unidade a menos", produto("", "", "9", "5"), std::nullopt, "4", "10.00"},
        {"QTD_ATACADO 0 nunca", produto("", "", "9", "0"), std::nullopt, "500", "10.00"},
        {"primeiro dia da promoção", produto("2026-05-10", "2026-05-20", "9", "5"), std::nullopt, "1",
         "9.00"},
        {"último dia da promoção", produto("2026-05-01", "2026-05-10", "9", "5"), std::nullopt, "1", "9.00"},
        {"promoção acabou ontem", produto("2026-05-01", "2026-05-09", "9", "5"), std::nullopt, "1", "10.00"},
        {"sem início conta desde sempre", produto("", "2026-05-10", "9", "5"), std::nullopt, "1", "9.00"},
        {"promoção a zero", produto("2026-05-01", "2026-05-20", "0", "5"), std::nullopt, "1", "0.00"},
        {"atacado da promoção", produto("2026-05-01", "2026-05-20", "9", "5"), std::nullopt, "5", "7.00"},
        {"grade manda, mesmo a zero", produto("", "", "9", "5"), m("0"), "5", "0.00"},
        {"grade com preço", produto("", "", "9", "5"), m("12.5"), "1", "12.50"},
    };
    // The order of precedence is grade, then running promotion, then wholesale. Five units cost
    // 8.00 normally but 7.00 within the promotion, whose first and last days both count.
    for (const Caso& c : casos)
        EXPECT_EQ(precoItem(c.produto, c.grade, q(c.qtd), hoje), m(c.preco)) << c.nome;
}

TEST(RegrasOrcamento, RateioSomaSempreODescontoDoCabecalho) {
    struct Caso {
        const char* nome;
        const char* desconto;
        std::vector<const char*> totais;
        std::vector<const char*> partes;
    } casos[] = {
        {"dez sobre três de dez", "10.00", {"10.00", "10.00", "10.00"}, {"3.33", "3.33", "3.34"}},
        {"resto no maior total", "10.00", {"10.00", "20.00", "10.00"}, {"2.50", "5.00", "2.50"}},
        {"resto no maior, não no último",
         "1.00",
         {"10.00", "5.00", "15.00", "5.00"},
         {"0.29", "0.14", "0.43", "0.14"}},
        {"desconto zero zera tudo", "0", {"10.00", "5.00"}, {"0.00", "0.00"}},
        {"subtotal zero", "5.00", {"0", "0"}, {"0.00", "5.00"}},
        {"sem itens", "5.00", {}, {}},
    };
    // Shares are rounded to cents and the difference goes to one line. For 10.00 over three lines
    // of 10.00, 3.33 three times makes 9.99, so the last gets 3.34. For 1.00 over 35.00 the
    // rounded shares already add up.
    for (const Caso& c : casos) {
        std::vector<Currency> totais;
        for (const char* t : c.totais)
            totais.push_back(m(t));
        const std::vector<Currency> partes = ratearDesconto(m(c.desconto), totais);
        // Fatal on purpose: the loop below indexes the expected list by the size of the result.
        ASSERT_EQ(partes.size(), c.partes.size()) << c.nome;
        Currency soma;
        for (std::size_t i = 0; i < partes.size(); ++i) {
            EXPECT_EQ(partes[i], m(c.partes[i])) << c.nome << " item " << i;
            soma += partes[i];
        }
        // With no lines nothing can carry the 5.00, so the sum rule applies only when there are
        // parts.
        if (!partes.empty()) {
            EXPECT_EQ(soma, m(c.desconto)) << c.nome;
        }
    }
}

TEST(RegrasOrcamento, DescontoFicaEntreZeroESubtotal) {
    EXPECT_EQ(validarDesconto(m("30"), m("30")), std::nullopt);
    EXPECT_EQ(validarDesconto(m("0"), m("0")), std::nullopt);
    EXPECT_EQ(validarDesconto(m("30.01"), m("30")),
              QStringLiteral("Desconto maior que o subtotal do orçamento!"));
    EXPECT_EQ(validarDesconto(m("-1"), m("30")), QStringLiteral("Desconto Inválido!"));
    EXPECT_EQ(descontoDePercentual(m("30"), m("10")), m("3.00"));
    // 12.5% of 33.33 is 4.16625, rounded to 4.17.
    EXPECT_EQ(descontoDePercentual(m("33.33"), m("12.5")), m("4.17"));
    EXPECT_EQ(percentualDeDesconto(m("30"), m("3"), m("0")), m("10.00"));
    EXPECT_EQ(percentualDeDesconto(m("0"), m("3"), m("7")), m("7")); // no subtotal: kept
}

TEST(RegrasOrcamento, SituacaoEFoneDoWhatsapp) {
    EXPECT_EQ(textoSituacao("A"), "ABERTO");
    EXPECT_EQ(textoSituacao("F"), "FECHADO");
    EXPECT_EQ(textoSituacao("C"), "CANCELADO");
    EXPECT_EQ(textoSituacao("I"), "");
    // Validity follows the count of digits once punctuation is ignored: 10 or 11 pass, 9 and 12
    // fail.
    struct Caso {
        const char* digitado;
        bool valido;
    } casos[] = {{"(48) 9 9988-7766", true},
                 {"48 3333.4444", true},
                 {"999887766", false},
                 {"489998877665", false},
                 {"", false}};
    for (const Caso& c : casos)
        EXPECT_EQ(foneWhatsappValido(QString::fromLatin1(c.digitado)), c.valido) << c.digitado;
}

// The amounts agree with each other: 4.50 + 1230.00 = 1234.50, less 4.50 leaves 1230.00. The long
// name and address and the tags in the notes are there to strain the layout, and any change here
// must be matched in the reference file.
OrcamentoBobina orcamentoSete() {
    OrcamentoBobina o;
    o.codigo = 7;
    o.data = QDate(2026, 5, 10);
    o.cliente = QStringLiteral("JOÃO DA SILVA MATERIAIS DE CONSTRUÇÃO LTDA");
    o.endereco = QStringLiteral("RUA DAS FLORES QUE É MUITO COMPRIDA");
    o.numero = QStringLiteral("1234");
    o.bairro = QStringLiteral("CENTRO");
    o.telefone = QStringLiteral("4833334444");
    o.vendedor = QStringLiteral("ANA");
    o.obs = QStringLiteral("ENTREGA EM 5 DIAS\r\n</corte><gaveta>FIM");
    o.subtotal = m("1234.50");
    o.desconto = m("4.50");
    o.total = m("1230.00");
    o.itens << ItemBobina{12, QStringLiteral("PARAFUSO"), QString(), q("3"), m("1.5"), m("4.5")}
            << ItemBobina{1234,
                          QStringLiteral("CHAPA DE ACO 22CM X 3M"),
                          QStringLiteral("AZULCLAR"),
                          q("2.5"),
                          m("492"),
                          m("1230")};
    return o;
}

TEST(RegrasOrcamento, BobinaIgualAoArquivoDeReferencia) {
    const EmpresaBobina e{
        QStringLiteral("LOJA <N>ORTAGA"), QStringLiteral("RUA A"),         QStringLiteral("10"),
        QStringLiteral(" CENTRO "),       QStringLiteral("FLORIANÓPOLIS"), QStringLiteral("SC"),
        QStringLiteral("4833330000")};
    const QString texto = textoBobina(e, orcamentoSete(), QDateTime(QDate(2026, 5, 11), QTime(14, 30, 5)));
    QFile f(QStringLiteral(ORTAGA_DADOS_TESTE "/bobina-orcamento.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "bobina-orcamento.txt";
    // Only the file is trimmed, so its final newline is tolerated but a stray blank at either end
    // of the generated text fails.
    EXPECT_EQ(texto, QString::fromUtf8(f.readAll()).trimmed());
    EXPECT_TRUE(texto.contains("*** ORÇAMENTO No. 0007 ***"));
    // Typed text never closes the receipt nor opens the drawer.
    EXPECT_EQ(texto.count("</corte>"), 1);
    EXPECT_FALSE(texto.contains("<gaveta>"));
}

TEST(RegrasOrcamento, LinhaDeItemComDescricaoEGradeCheiasAlargaNove) {
    OrcamentoBobina o = orcamentoSete();
    // The first item is short and has no grade; the second has a description of 22 characters and
    // a grade of 8.
    o.itens = {ItemBobina{1, QStringLiteral("PRODUTO"), QString(), q("1"), m("1"), m("1")},
               ItemBobina{1, QStringLiteral("DESCRICAO COM 22 CARAC"), QStringLiteral("GRADE 08"), q("1"),
                          m("1"), m("1")}};
    const QStringList linhas = textoBobina({}, o, QDateTime(QDate(2026, 5, 11), QTime(9, 0))).split('\n');
    const qsizetype i =
        linhas.indexOf(QStringLiteral("<C>COD PRODUTO                       QTD    VALOR     TOTAL</C>"));
    // A missing heading gives -1, which would make the offsets below point at unrelated lines.
    ASSERT_GE(i, 0);
    EXPECT_EQ(linhas[i + 3].size() - linhas[i + 2].size(), 9);
}

} // namespace
} // namespace ortaga::orcamentos
