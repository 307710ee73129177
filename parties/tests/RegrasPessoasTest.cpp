/*
 * Checks the rules for people, carriers and sellers as plain functions over values, with no
 * database. The validation tests feed column maps or values to a check and compare the kind of
 * result, the exact message and, for the maps, the column to focus. The lookup tests turn a postal
 * code or CNPJ answer into record values, with the city search passed in as a lambda so that a
 * test decides what it finds.
 */
#include "RegrasPessoas.h"
#include "Rotinas.h"

#include <gtest/gtest.h>

using ortaga::Currency;

using namespace ortaga::pessoas;
using Tipo = Verificacao::Tipo;

namespace {

// A person that passes every check; each case changes some columns.
QVariantMap pessoaValida() {
    // The cases lean on this row being accepted as it stands: each one then fails only for the
    // columns it changes. The empty IE is deliberate, since an empty registration passes. A case
    // that switches TIPO to a company must replace CNPJ too, because the number here is a CPF.
    return {{"CODIGO", 7},
            {"TIPO", Fisica},
            {"CNPJ", "529.982.247-25"},
            {"IE", ""},
            {"RAZAO", "ANA"},
            {"FANTASIA", "ANA"},
            {"ENDERECO", "RUA A"},
            {"NUMERO", "1"},
            {"BAIRRO", "CENTRO"},
            {"MUNICIPIO", "CURITIBA"},
            {"CODMUN", 4106902},
            {"CEP", "80010000"},
            {"UF", "PR"},
            {"ISENTO", "2"},
            {"REGIME_TRIBUTARIO", "SIMPLES"}};
}

// One row of a table: what to change in the base map and the verdict expected for it.
struct Caso {
    const char* nome;
    // Replaces or adds columns by key. A column can be blanked, with "" or a null QVariant, but
    // not removed.
    QVariantMap mudancas;
    Tipo tipo;
    const char* mensagem; // empty when accepted
    // The column the form should focus, which may differ from the blank one: an empty MUNICIPIO
    // reports CODMUN. Empty when accepted.
    const char* campo;
};

// Runs each case on its own copy of `base`, so changes never add up from one case to the next. The
// check comes in as a function, which lets the person, carrier and quick-form rules share this
// loop.
void conferir(const std::function<Verificacao(const QVariantMap&)>& verificar, const QVariantMap& base,
              std::initializer_list<Caso> casos) {
    for (const Caso& c : casos) {
        QVariantMap l = base;
        // insert overwrites the value under an existing key, so the case wins over the base.
        for (auto it = c.mudancas.begin(); it != c.mudancas.end(); ++it)
            l.insert(it.key(), it.value());
        const Verificacao v = verificar(l);
        // These are EXPECT, not ASSERT: a failing case is reported by name and the remaining ones
        // still run.
        EXPECT_EQ(v.tipo, c.tipo) << c.nome << ": " << v.mensagem.toStdString();
        EXPECT_EQ(v.mensagem, QString::fromUtf8(c.mensagem)) << c.nome;
        EXPECT_EQ(v.campo, QString::fromUtf8(c.campo)) << c.nome;
    }
}

} // namespace

// The documents go through the validator library by the person type; the placeholders, the "0" registration
// and an empty one pass; blanks are caught in the form's order.
TEST(RegrasPessoas, CamposDaPessoaNaOrdemDoFormulario) {
    const QString juridica = Juridica;
    // The CPF ending in 25 has right check digits: the weighted sums 295 and 347, times ten modulo
    // 11, give 2 and 5, so 24 fails. 111.111.111-11 would satisfy the same sums (54 and 65 both
    // give 1), hence it needs a rule of its own. A mask holding only spaces and punctuation counts
    // as blank and gets the "Digite" message, not the invalid one. The registration cases use the
    // placeholder CNPJ so that the check gets as far as IE, whose expected length and digits
    // depend on UF.
    conferir(
        verificarCamposPessoa, pessoaValida(),
        {
            {"cpf válido", {}, Tipo::Ok, "", ""},
            {"cpf com dígito errado", {{"CNPJ", "529.982.247-24"}}, Tipo::Erro, "CPF inválido.", "CNPJ"},
            {"cpf repetido em sequência", {{"CNPJ", "111.111.111-11"}}, Tipo::Erro, "CPF inválido.", "CNPJ"},
            {"cpf vazio de sinal", {{"CNPJ", CpfVazio}}, Tipo::Ok, "", ""},
            {"cnpj numa pessoa física",
             {{"CNPJ", "11.222.333/0001-81"}},
             Tipo::Erro,
             "CPF deve ter 11 dígitos.",
             "CNPJ"},
            {"cnpj válido", {{"TIPO", juridica}, {"CNPJ", "11.222.333/0001-81"}}, Tipo::Ok, "", ""},
            {"cnpj alfanumérico", {{"TIPO", juridica}, {"CNPJ", "12.ABC.345/01DE-35"}}, Tipo::Ok, "", ""},
            {"cnpj inválido",
             {{"TIPO", juridica}, {"CNPJ", "11.222.333/0001-80"}},
             Tipo::Erro,
             "CNPJ inválido.",
             "CNPJ"},
            {"cnpj vazio de sinal", {{"TIPO", juridica}, {"CNPJ", CnpjVazio}}, Tipo::Ok, "", ""},
            {"ie válida de SP",
             {{"TIPO", juridica}, {"CNPJ", CnpjVazio}, {"UF", "SP"}, {"IE", "110.042.490.114"}},
             Tipo::Ok,
             "",
             ""},
            {"ie inválida de SP",
             {{"TIPO", juridica}, {"CNPJ", CnpjVazio}, {"UF", "SP"}, {"IE", "110042490115"}},
             Tipo::Erro,
             "Dígito verificador da inscrição estadual inválido.",
             "IE"},
            {"ie de outro estado",
             {{"TIPO", juridica}, {"CNPJ", CnpjVazio}, {"UF", "PR"}, {"IE", "110042490114"}},
             Tipo::Erro,
             "Inscrição estadual de PR deve ter 10 dígitos.",
             "IE"},
            {"ie zero", {{"TIPO", juridica}, {"CNPJ", CnpjVazio}, {"IE", "0"}}, Tipo::Ok, "", ""},
            {"ie isento", {{"TIPO", juridica}, {"CNPJ", CnpjVazio}, {"IE", "ISENTO"}}, Tipo::Ok, "", ""},
            {"rg de pessoa física não é conferido", {{"IE", "12.345.678-X"}}, Tipo::Ok, "", ""},
            {"sem tipo", {{"TIPO", " "}, {"CNPJ", "x"}}, Tipo::Simples, "Digite o Tipo de Pessoa!", "TIPO"},
            {"sem cpf", {{"CNPJ", "   .   .   -  "}}, Tipo::Simples, "Digite o CPF!", "CNPJ"},
            {"sem cnpj",
             {{"TIPO", juridica}, {"CNPJ", "  .   .   /    -  "}},
             Tipo::Simples,
             "Digite o CNPJ!",
             "CNPJ"},
            {"documento antes do nome",
             {{"CNPJ", "1"}, {"RAZAO", ""}},
             Tipo::Erro,
             "CPF deve ter 11 dígitos.",
             "CNPJ"},
            {"sem nome", {{"RAZAO", "  "}}, Tipo::Simples, "Digite o Nome!", "RAZAO"},
            {"sem apelido", {{"FANTASIA", ""}}, Tipo::Simples, "Digite o Nome Fantasia!", "FANTASIA"},
            {"sem endereço", {{"ENDERECO", ""}}, Tipo::Simples, "Digite o Endereço!", "ENDERECO"},
            {"sem número", {{"NUMERO", ""}}, Tipo::Simples, "Digite o Número!", "NUMERO"},
            {"sem bairro", {{"BAIRRO", ""}}, Tipo::Simples, "Digite o Bairro!", "BAIRRO"},
            {"sem município: foco no código",
             {{"MUNICIPIO", ""}},
             Tipo::Simples,
             "Digite o Município!",
             "CODMUN"},
            {"sem cep", {{"CEP", ""}}, Tipo::Simples, "Digite o CEP!", "CEP"},
            {"sem uf", {{"UF", ""}}, Tipo::Simples, "Digite a UF!", "UF"},
            {"sem contribuinte",
             {{"ISENTO", QVariant()}},
             Tipo::Simples,
             "Informe o Tipo de Contribuinte!",
             "ISENTO"},
            {"pessoa do orçamento sem regime",
             {{"REGIME_TRIBUTARIO", QVariant()}},
             Tipo::Simples,
             "Informe o Regime Tributário da Pessoa!",
             "REGIME_TRIBUTARIO"},
        });
}

TEST(RegrasPessoas, CamposDaTransportadoraEDoClienteRapido) {
    // The carrier map has its own keys: PESSOA for the person type, NOME for the name and CIDADE
    // for the city, where the person map has TIPO, RAZAO and MUNICIPIO.
    const QVariantMap transportadora{{"PESSOA", Juridica},
                                     {"CNPJ", "11.222.333/0001-81"},
                                     {"IE", ""},
                                     {"NOME", "TRANS"},
                                     {"ENDERECO", "RUA"},
                                     {"BAIRRO", "B"},
                                     {"CIDADE", "CURITIBA"},
                                     {"UF", "PR"}};
    // The order differs from the person's: with both the name blank and the document wrong, the
    // name is reported here, while the person check reports the document. A blank city sends the
    // focus to COD_CIDADE. An IE of only spaces counts as absent, but "123" is measured against
    // the ten digits of PR.
    conferir(
        verificarCamposTransportadora, transportadora,
        {
            {"válida", {}, Tipo::Ok, "", ""},
            {"sem ie não confere ie", {{"IE", " "}}, Tipo::Ok, "", ""},
            {"ie inválida",
             {{"IE", "123"}},
             Tipo::Erro,
             "Inscrição estadual de PR deve ter 10 dígitos.",
             "IE"},
            {"cpf vazio de sinal", {{"PESSOA", Fisica}, {"CNPJ", CpfVazio}}, Tipo::Ok, "", ""},
            {"cpf inválido",
             {{"PESSOA", Fisica}, {"CNPJ", "529.982.247-24"}},
             Tipo::Erro,
             "CPF inválido.",
             "CNPJ"},
            {"sem tipo", {{"PESSOA", ""}}, Tipo::Simples, "Digite o Tipo de Pessoa!", "PESSOA"},
            {"máscara vazia", {{"CNPJ", "  .   .   /    -  "}}, Tipo::Simples, "Digite CNPJ!", "CNPJ"},
            {"nome antes do documento", {{"NOME", ""}, {"CNPJ", "1"}}, Tipo::Simples, "Digite NOME!", "NOME"},
            {"sem endereço", {{"ENDERECO", ""}}, Tipo::Simples, "Digite ENDEREÇO!", "ENDERECO"},
            {"sem bairro", {{"BAIRRO", ""}}, Tipo::Simples, "Digite BAIRRO!", "BAIRRO"},
            {"sem cidade", {{"CIDADE", ""}}, Tipo::Simples, "Digite MUNICIPIO!", "COD_CIDADE"},
            {"sem uf", {{"UF", ""}, {"IE", ""}}, Tipo::Simples, "Digite UF!", "UF"},
        });
    // The quick form never asks for a document.
    conferir(verificarCamposPessoaRapida, pessoaValida(),
             {
                 {"válido sem documento", {{"CNPJ", QVariant()}, {"TIPO", QVariant()}}, Tipo::Ok, "", ""},
                 {"sem nome", {{"RAZAO", ""}}, Tipo::Simples, "Digite o nome!", "RAZAO"},
                 {"sem cidade", {{"MUNICIPIO", " "}}, Tipo::Simples, "Digite a cidade!", "CODMUN"},
                 {"sem uf", {{"UF", ""}}, Tipo::Simples, "Digite o UF!", "UF"},
             });
}

// The limit is strict: 99.99 passes, while 100 and 100.00 are refused. There is no lower limit, so
// -5 passes. The order shows when several values are wrong: a blank name is reported before a
// commission of 100, and with 150 and 100.01 only the cash rate is named.
TEST(RegrasPessoas, ComissaoDoVendedorAbaixoDeCem) {
    // The parse result is dereferenced unchecked, so each text in the table must be a valid
    // amount.
    const auto c = [](const char* s) { return *Currency::parse(QString::fromLatin1(s)); };
    struct {
        const char* nome;
        const char* vista;
        const char* prazo;
        Tipo tipo;
        const char* mensagem;
    } casos[] = {
        {"JOÃO", "99.99", "99.99", Tipo::Ok, ""},
        {"JOÃO", "0", "0", Tipo::Ok, ""},
        {"JOÃO", "-5", "0", Tipo::Ok, ""},
        {"JOÃO", "100", "0", Tipo::Erro, "Comissão à vista deve ser inferior a 100!"},
        {"JOÃO", "0", "100.00", Tipo::Erro, "Comissão à prazo deve ser inferior a 100!"},
        {"JOÃO", "150", "100.01", Tipo::Erro, "Comissão à vista deve ser inferior a 100!"},
        {"   ", "100", "0", Tipo::Informacao, "Digite o nome!"},
    };
    for (const auto& k : casos) {
        const Verificacao v = verificarVendedor(QString::fromUtf8(k.nome), c(k.vista), c(k.prazo));
        EXPECT_EQ(v.tipo, k.tipo) << k.vista << " " << k.prazo;
        EXPECT_EQ(v.mensagem, QString::fromUtf8(k.mensagem));
    }
}

// The city code comes from the answer; by name and state only when the answer has none.
TEST(RegrasPessoas, EnderecoDoCepEmMaiusculasComCodigoDaCidade) {
    // Records each search as "name/state", so the test can tell whether the city was searched for
    // as well as what came back.
    QStringList buscas;
    // Stands in for the city search and answers 0 when nothing matches. It knows the city only in
    // capitals, so a hit also shows that the texts were converted before the search.
    const CodigoCidade porNome = [&buscas](const QString& nome, const QString& uf) {
        buscas << nome + QLatin1Char('/') + uf;
        return nome == QStringLiteral("SÃO PAULO") && uf == QLatin1String("SP") ? 3550308 : 0;
    };
    // The values go in by position: street type, street, district, complement, city, city code and
    // state. The code is left empty to force the search by name. Type and street are joined into
    // one ENDERECO.
    EnderecoCep e{"Praça", "da Sé", "Sé", "lado ímpar", "São Paulo", "", "sp"};
    QVariantMap v = valoresDoCep(e, ColunasPessoa, porNome);
    EXPECT_EQ(v.value("ENDERECO").toString(), QStringLiteral("PRAÇA DA SÉ"));
    EXPECT_EQ(v.value("BAIRRO").toString(), QStringLiteral("SÉ"));
    EXPECT_EQ(v.value("COMPLEMENTO").toString(), QStringLiteral("LADO ÍMPAR"));
    EXPECT_EQ(v.value("MUNICIPIO").toString(), QStringLiteral("SÃO PAULO"));
    EXPECT_EQ(v.value("UF").toString(), QStringLiteral("SP"));
    EXPECT_EQ(v.value("CODMUN").toInt(), 3550308);
    // Comparing the whole list also proves that the search ran just once.
    EXPECT_EQ(buscas, QStringList{QStringLiteral("SÃO PAULO/SP")});

    // Emptied so that the check below sees only the searches of the next call.
    buscas.clear();
    // The code belongs to one city and the name to none, so a right COD_CIDADE can only have come
    // from the answer. The name is still copied as given, in capitals.
    e.ibge = QStringLiteral("4106902");
    e.cidade = QStringLiteral("Cidade Que Não Existe");
    v = valoresDoCep(e, ColunasTransportadora, porNome);
    EXPECT_EQ(v.value("COD_CIDADE").toInt(), 4106902);
    EXPECT_EQ(v.value("CIDADE").toString(), QStringLiteral("CIDADE QUE NÃO EXISTE"));
    EXPECT_FALSE(v.contains("COMPLEMENTO")) << "transportadora não tem complemento";
    EXPECT_TRUE(buscas.isEmpty()) << "com código na resposta não busca por nome";

    // The city is still the unknown one, so a search by name would find nothing either: text that
    // is not a number ends as 0.
    e.ibge = QStringLiteral("ABC");
    // With the type "Praça" and a space in front, the joined address has 86 characters, of which
    // 50 are kept.
    e.logradouro = QString(80, QLatin1Char('x'));
    v = valoresDoCep(e, ColunasPessoa, porNome);
    EXPECT_EQ(v.value("CODMUN").toInt(), 0) << "código não numérico";
    EXPECT_EQ(v.value("ENDERECO").toString().size(), 50) << "cortado na largura da coluna";
}

TEST(RegrasPessoas, EmpresaDoCnpjNaPessoaENaTransportadora) {
    // The trade name is left unset on purpose, for the first call to fill it from the company
    // name.
    TPessoa p;
    p.razao = QStringLiteral("Padaria Pão Quente Ltda");
    p.logradouro = QStringLiteral("Rua das Acácias");
    p.numero = QStringLiteral("10a");
    p.bairro = QStringLiteral("Centro");
    p.municipio = QStringLiteral("Curitiba");
    p.uf = QStringLiteral("pr");
    p.cep = QStringLiteral("80.010-000");
    p.email = QStringLiteral("contato@padaria.com.br");
    const CodigoCidade porNome = [](const QString& nome, const QString& uf) {
        return nome == QLatin1String("CURITIBA") && uf == QLatin1String("PR") ? 4106902 : 0;
    };
    // Holds values the CNPJ answer does not supply, to show that filling in a company keeps the
    // code, complement, registration and phone already typed.
    Pessoa antes;
    antes.codigo = 7;
    antes.complemento = QStringLiteral("SALA 2");
    antes.ie = QStringLiteral("123");
    antes.fone1 = QStringLiteral("4133330000");
    Pessoa v = comCnpj(antes, p, porNome);
    EXPECT_EQ(v.razao, QStringLiteral("PADARIA PÃO QUENTE LTDA"));
    EXPECT_EQ(v.fantasia, v.razao) << "fantasia vazia leva o nome";
    EXPECT_EQ(v.endereco, QStringLiteral("RUA DAS ACÁCIAS"));
    EXPECT_EQ(v.numero, QStringLiteral("10A"));
    EXPECT_EQ(v.bairro, QStringLiteral("CENTRO"));
    EXPECT_EQ(v.municipio, QStringLiteral("CURITIBA"));
    EXPECT_EQ(v.uf, QStringLiteral("PR"));
    EXPECT_EQ(v.cep, QStringLiteral("80010000"));
    // The e-mail is put in capitals like the other texts.
    EXPECT_EQ(v.email, QStringLiteral("CONTATO@PADARIA.COM.BR"));
    EXPECT_EQ(v.codMun, 4106902);
    EXPECT_EQ(v.complemento, QStringLiteral("SALA 2")) << "o que a consulta não responde fica";
    EXPECT_EQ(v.ie, QStringLiteral("123"));
    EXPECT_EQ(v.fone1, QStringLiteral("4133330000"));
    EXPECT_EQ(v.codigo, 7);

    // Now that the answer has a trade name, it is used instead of the company name. The 120-letter
    // name must come back with 100.
    p.fantasia = QStringLiteral("Pão Quente");
    p.razao = QString(120, QLatin1Char('r'));
    v = comCnpj(antes, p, porNome);
    EXPECT_EQ(v.fantasia, QStringLiteral("PÃO QUENTE"));
    EXPECT_EQ(v.razao.size(), 100) << "cortado na largura da coluna";

    // Puts back the normal name, since `p` still carries the 120 letters from the step above.
    p.razao = QStringLiteral("Padaria Pão Quente Ltda");
    TransportadoraCadastro t;
    // The answer still has the trade name "Pão Quente", so keeping PADOCA shows that a carrier's
    // nickname is not filled from it.
    t.apelido = QStringLiteral("PADOCA");
    t.ie = QStringLiteral("456");
    t = comCnpj(t, p, porNome);
    EXPECT_EQ(t.nome, QStringLiteral("PADARIA PÃO QUENTE LTDA"));
    EXPECT_EQ(t.endereco, QStringLiteral("RUA DAS ACÁCIAS"));
    EXPECT_EQ(t.cidade, QStringLiteral("CURITIBA"));
    EXPECT_EQ(t.uf, QStringLiteral("PR"));
    EXPECT_EQ(t.cep, QStringLiteral("80010000"));
    EXPECT_EQ(t.codCidade, 4106902);
    EXPECT_EQ(t.apelido, QStringLiteral("PADOCA")) << "o que a consulta não responde fica";
    EXPECT_EQ(t.ie, QStringLiteral("456"));
}
