#include "RegrasConjuntos.h"
#include "Conexao.h"

#include <gtest/gtest.h>

using namespace ortaga;
using namespace ortaga::regras;

TEST(RegrasConjuntos, CalculatedAndDisplayFields) {
    EXPECT_EQ(calcularST("T", *Currency::parse("18")), "T18,00");
    EXPECT_EQ(calcularST("T", Currency()), "T");
    EXPECT_EQ(calcularST("F", *Currency::parse("-1")), "F");
    EXPECT_EQ(calcularST("T", *Currency::parse("7.5")), "T7,50");
    const std::pair<const char*, const char*> contas[] = {
        {"A", "ABERTO"}, {"F", "FECHADO"}, {"C", ""}, {"", ""}};
    for (const auto& [s, t] : contas)
        EXPECT_EQ(situacaoConta(s), t) << s;
    EXPECT_EQ(situacaoOrcamento("C"), "CANCELADO");
    EXPECT_EQ(situacaoOrcamento("A"), "ABERTO");
    EXPECT_EQ(situacaoMesa("L"), "LIVRE");
    EXPECT_EQ(situacaoMesa("O"), "OCUPADA");
    EXPECT_EQ(nomeMesa(7), "MESA 007");
    EXPECT_EQ(nomeMesa(1234), "MESA 1234");
    EXPECT_EQ(textoTotal(QVariant()), "0,00");
    EXPECT_EQ(textoTotal(QVariant("1234567.891")), "1.234.567,89");
    EXPECT_EQ(cnpjExibicao("12345678000190"), "12.345.678/0001-90");
    EXPECT_EQ(cnpjExibicao("12345678901"), "");
    EXPECT_EQ(cnpjExibicao(QVariant()), "");
}

TEST(RegrasConjuntos, CodigoDeAtivacaoComOitoCaracteresOuMais) {
    const QString recusa =
        QString::fromUtf8("Tamanho do código de ativação não pode ter menos de oito caracteres!");
    const struct {
        const char* codigo;
        bool aceito;
    } casos[] = {{"1234567", false},   {"12345678", true},   {"  1234567   ", false},
                 {" 1234567 ", false}, {" 12345678 ", true}, {"", false}};
    for (const auto& c : casos)
        EXPECT_EQ(validarCodigoAtivacao(QString::fromLatin1(c.codigo)), c.aceito ? QString() : recusa)
            << "[" << c.codigo << "]";
    EXPECT_EQ(validarCodigoAtivacao(QVariant()), recusa);
}

TEST(RegrasConjuntos, CampoDaEtiquetaDerivadoDaDescricao) {
    const struct {
        const char* descricao;
        const char* esperado;
    } casos[] = {
        {"CÓDIGO", "FK_PRODUTO"},     {"DESCRIÇÃO", "DESCRICAO"}, {"CÓDIGO DE BARRA", "CODBARRA"},
        {"REFERÊNCIA", "REFERENCIA"}, {"PREÇO", "PR_VENDA"},      {"PREÇO ATACADO", "PRECO_ATACADO"},
        {"UNIDADE", "UNIDADE"},       {"GRUPO", "GRUPO"},         {"LOCALIZAÇÃO", "LOCALIZACAO"},
        {"MARCA", "ANTERIOR"},        {"preço", "ANTERIOR"},      {"OUTRO", "ANTERIOR"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(campoEtiqueta(QString::fromUtf8(c.descricao), QStringLiteral("ANTERIOR")).toStdString(),
                  c.esperado)
            << c.descricao;
}

TEST(RegrasConjuntos, RowRules) {
    QVariantMap fpg{{"INTERVALO", QVariant()}, {"PARCELAS", QVariant()}};
    antesPostarFormaPagamento(fpg);
    EXPECT_EQ(fpg["INTERVALO"].toInt(), 0);
    EXPECT_EQ(fpg["PARCELAS"].toInt(), 1);
    EXPECT_EQ(fpg["DIAS"].toInt(), 0);
    QVariantMap fpg2{{"INTERVALO", 30}, {"PARCELAS", 3}};
    antesPostarFormaPagamento(fpg2);
    EXPECT_EQ(fpg2["DIAS"].toInt(), 30);

    QVariantMap pessoa;
    novaPessoa(pessoa, 5, 1, "SC", 4202404, "BLUMENAU", QDate(2026, 12, 16));
    EXPECT_EQ(pessoa["CLI"], "S");
    EXPECT_EQ(pessoa["FORN"], "N");
    EXPECT_EQ(pessoa["ISENTO"], "2");
    EXPECT_EQ(pessoa["MUNICIPIO"], "BLUMENAU");
    antesPostarPessoa(pessoa);
    EXPECT_EQ(pessoa["REFERENCIA"], "5");
    pessoa["REFERENCIA"] = "ABC";
    antesPostarPessoa(pessoa);
    EXPECT_EQ(pessoa["REFERENCIA"], "ABC");
}

TEST(RegrasConjuntos, TransferMirror) {
    const QDate hoje(2026, 12, 16);
    QVariantMap saida{{"CODIGO", 40},   {"TRANSFERENCIA", 1}, {"FKCONTA", 2},         {"FK_CONTA1", 3},
                      {"ENTRADA", "0"}, {"SAIDA", "150.25"},  {"FKVENDA", QVariant()}};
    const auto m = espelhoTransferencia(saida, 41, hoje, 4, 3);
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ((*m)["DOC"], "TRF.40");
    EXPECT_EQ((*m)["FKCONTA"].toInt(), 3);
    EXPECT_EQ((*m)["FK_PAI"].toInt(), 2);
    EXPECT_EQ((*m)["HISTORICO"], QString::fromUtf8("TRANSFERENCIA P/ CAIXA Nº2"));
    EXPECT_EQ(paraMoeda((*m)["ENTRADA"]), *Currency::parse("150.25"));
    EXPECT_TRUE(paraMoeda((*m)["SAIDA"]).isZero());
    EXPECT_EQ((*m)["FKPLANO"].toInt(), 3); // money comes in: the credit transfer plan
    EXPECT_EQ((*m)["BLOQUEADO"], "S");
    saida["ENTRADA"] = "10";
    saida["SAIDA"] = "0";
    EXPECT_EQ((*espelhoTransferencia(saida, 42, hoje, 4, 3))["FKPLANO"].toInt(), 4);
    saida["TRANSFERENCIA"] = 0;
    EXPECT_FALSE(espelhoTransferencia(saida, 43, hoje, 4, 3).has_value());
}
