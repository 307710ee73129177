/*
 * Checks how a supplier's phone text becomes a WhatsApp address and how the supplier list narrows
 * by state, city and text. The phone test is pure string work. The directory test inserts three
 * suppliers, then changes a single filter object step by step, so an expectation there depends on
 * the assignments made above it.
 */
#include "DiretorioFornecedores.h"
#include "BancoTeste.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

namespace ortaga::test {
namespace {

using admin::FiltroDiretorio;

// Hostile phones: only digits reach the address, whatever else the update service's text holds.
TEST(WhatsappFornecedorTest, SoDigitosNoEndereco) {
    // "(48) 3333-4444" keeps its ten digits and gets 55 in front. A text with no digits gives an
    // empty number, not a bare 55.
    const struct {
        const char* fone;
        const char* numero;
    } casos[] = {{"(48) 3333-4444", "554833334444"},
                 {" 48.9.9999/0000 ", "5548999990000"},
                 {"48 3333-4444&text=oi#x", "554833334444"},
                 {"4833334444; rm -rf /", "554833334444"},
                 {"sem telefone", ""}};
    for (const auto& c : casos) {
        EXPECT_EQ(admin::numeroWhatsapp(QString::fromUtf8(c.fone)).toStdString(), c.numero) << c.fone;
        const QUrl url = admin::urlWhatsapp(QString::fromUtf8(c.fone));
        EXPECT_EQ(url.scheme().toStdString(), "https");
        const QUrlQuery q(url);
        // If "&text=oi" from the third sample got through, the query would parse into two items
        // instead of one.
        EXPECT_EQ(q.queryItems().size(), 1) << c.fone;
        EXPECT_EQ(q.queryItemValue(QStringLiteral("phone")).toStdString(), c.numero) << c.fone;
    }
}

TEST_F(BancoDadosTest, DiretorioFiltraUfCidadeEPesquisa) {
    const struct {
        int codigo;
        const char* nome;
        const char* cidade;
        const char* uf;
        const char* fone;
    } linhas[] = {{1, "ATACADO SUL", "FLORIANOPOLIS", "SC", "(48) 3333-0001"},
                  {2, "DISTRIBUIDORA O'NEIL", "JOINVILLE", "SC", "47 3333-0002"},
                  {3, "SUL IMPORTS", "CURITIBA", "PR", "41 3333-0003"}};
    for (const auto& l : linhas)
        exec("INSERT INTO FORNECEDOR (CODIGO, NOME, CIDADE, UF, FONE) VALUES (:C, :N, :CI, :U, :F)",
             {{":C", l.codigo}, {":N", l.nome}, {":CI", l.cidade}, {":U", l.uf}, {":F", l.fone}});
    admin::DiretorioFornecedores d(conexao());
    // Names are joined in the order returned, so the comparisons cover order as well as content.
    const auto nomes = [&](const FiltroDiretorio& f) {
        QStringList r;
        for (const auto& x : d.listar(f))
            r << x.nome;
        return r.join(',').toStdString();
    };
    FiltroDiretorio f;
    EXPECT_EQ(nomes(f), "ATACADO SUL,DISTRIBUIDORA O'NEIL,SUL IMPORTS");
    f.uf = "SC";
    EXPECT_EQ(nomes(f), "ATACADO SUL,DISTRIBUIDORA O'NEIL");
    f.cidade = "JOINVILLE";
    EXPECT_EQ(nomes(f), "DISTRIBUIDORA O'NEIL");
    f.cidade.clear();
    f.texto = "DISTRIBUIDORA O'";
    EXPECT_EQ(nomes(f), "DISTRIBUIDORA O'NEIL");
    f.uf.clear();
    // Two names contain SUL but only one starts with it; ATACADO SUL appears once porParte is set.
    f.texto = "SUL";
    EXPECT_EQ(nomes(f), "SUL IMPORTS");
    f.porParte = true;
    EXPECT_EQ(nomes(f), "ATACADO SUL,SUL IMPORTS");
    f.coluna = 3; // phones always from the start
    f.texto = "41";
    EXPECT_EQ(nomes(f), "SUL IMPORTS");
    f.coluna = 0;
    // The quotes must stay part of the searched text. Read as SQL, the condition would be true for
    // every row.
    f.texto = "1' OR '1'='1";
    EXPECT_EQ(nomes(f), "");
    EXPECT_EQ(d.cidades("SC").join(',').toStdString(), "FLORIANOPOLIS,JOINVILLE");
}

} // namespace
} // namespace ortaga::test
