/*
 * Checks the rules for a company's accountants at two levels: the field check alone, over a table
 * of cases, and the service against the test database. The service test saves three accountants in
 * two companies and then searches them, so its later expectations depend on those first saves. It
 * ends with a refused record, which must leave the list as it was.
 */
#include "Contadores.h"
#include "BancoTeste.h"
#include "Erro.h"

#include <gtest/gtest.h>

namespace ortaga::test {
namespace {

using pessoas::Contador;
using pessoas::Contadores;

Contador contador(const char* nome, const char* documento, const char* email = "") {
    Contador c;
    c.NOME = QString::fromUtf8(nome);
    c.CNPJ = QString::fromUtf8(documento);
    c.EMAIL = QString::fromUtf8(email);
    return c;
}

TEST(ContadorChecagemTest, DocumentoENomeEEmail) {
    struct Caso {
        const char* nome;
        const char* documento;
        const char* email;
        const char* mensagem; // "" passes; "*" any validator message
    };
    // Punctuation does not count: " .-/ " is taken as no document, and 11.222.333/0001-81 as 14
    // digits. With 12 or 13 digits the length alone is wrong and the message is fixed; 11 or 14
    // digits with wrong check digits may get any text.
    const Caso casos[] = {
        {"", "123.456.789-09", "", "Digite o nome!"},
        {"ANA", " .-/ ", "", "Digite o CPF/CNPJ!"},
        {"ANA", "123.456.789-09", "", ""},
        {"ANA", "123.456.789-00", "", "*"},
        {"ANA", "123456789012", "", "CPF/CNPJ inválido!"},
        {"ANA", "1234567890123", "", "CPF/CNPJ inválido!"},
        {"ANA", "11.222.333/0001-81", "", ""},
        {"ANA", "11222333000180", "", "*"},
        {"ANA", "12345678909", "ana@contab.com.br", ""},
        {"ANA", "12345678909", "ana@contab", "*"},
        {"ANA", "12345678909", "ana contab@x.com", "*"},
    };
    for (const Caso& c : casos) {
        const auto r = pessoas::checarContador(contador(c.nome, c.documento, c.email));
        const QString esperado = QString::fromUtf8(c.mensagem);
        // No result means the record passed. In the exact comparison a missing result reads as an
        // empty text, so it fails against the expected message.
        if (esperado.isEmpty())
            EXPECT_FALSE(r.has_value()) << c.documento << " " << c.email;
        else if (esperado == "*")
            EXPECT_TRUE(r && r->erro && !r->mensagem.isEmpty()) << c.documento << " " << c.email;
        else
            EXPECT_EQ(r ? r->mensagem.toStdString() : std::string(), c.mensagem) << c.documento;
    }
}

// Each company sees its own accountants; the name search binds its text (a quote is just a character).
TEST_F(BancoDadosTest, ContadoresPorEmpresaEPesquisa) {
    Contadores servico(conexao());
    for (const auto& [empresa, nome] :
         {std::pair{1, "JOAO D'AVILA"}, std::pair{1, "MARIA"}, std::pair{2, "JOANA"}}) {
        Contador c = servico.novo(empresa, 7);
        c.NOME = QString::fromUtf8(nome);
        c.CNPJ = QStringLiteral("11.222.333/0001-81");
        c.EMAIL = QStringLiteral("Escritorio@Contab.com.br");
        servico.gravar(c, 7);
    }
    // Column 0 searches by code and column 1 by name. The text must match from the start unless
    // parte is set, so ARIA finds MARIA only with it.
    const auto nomes = [&](int coluna, const char* texto, bool parte = false) {
        QStringList r;
        for (const Contador& c : servico.listar(1, coluna, QString::fromUtf8(texto), false, parte))
            r << c.NOME;
        return r.join(',').toStdString();
    };
    EXPECT_EQ(nomes(1, ""), "JOAO D'AVILA,MARIA");
    EXPECT_EQ(nomes(1, "JOAO D'"), "JOAO D'AVILA");
    EXPECT_EQ(nomes(1, "ARIA"), "");
    EXPECT_EQ(nomes(1, "ARIA", true), "MARIA");
    EXPECT_EQ(nomes(0, "2"), "MARIA");
    // This text is not a number, so it matches no code. Joined into the statement, it would have
    // matched every row.
    EXPECT_EQ(nomes(0, "2 OR 1=1"), "");
    // On an empty result value(0) gives a blank record, so a failed search shows up as wrong
    // fields below instead of an access out of range.
    const Contador salvo = servico.listar(1, 1, "MARIA", false, false).value(0);
    EXPECT_EQ(salvo.CNPJ, "11222333000181") << "a coluna de 15 guarda o número sem pontuação";
    EXPECT_EQ(salvo.EMAIL, "escritorio@contab.com.br");
    EXPECT_EQ(salvo.FK_USUARIO, 7);
    // The fiscal receipts name the company's own accountant, none for a company without one.
    EXPECT_EQ(servico.documento(1).toStdString(), "11222333000181");
    EXPECT_EQ(servico.documento(3).toStdString(), "");

    Contador ruim = servico.novo(1, 7);
    ruim.NOME = QStringLiteral("PEDRO");
    ruim.CNPJ = QStringLiteral("123456789012");
    // gravar() has to throw here; reaching ADD_FAILURE means that the 12-digit document was
    // accepted.
    try {
        servico.gravar(ruim, 7);
        ADD_FAILURE();
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem().toStdString(), "CPF/CNPJ inválido!");
    }
    // PEDRO is not in the list, so the refusal left no row behind.
    EXPECT_EQ(nomes(1, ""), "JOAO D'AVILA,MARIA");
}

} // namespace
} // namespace ortaga::test
