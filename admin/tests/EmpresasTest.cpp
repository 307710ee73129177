/*
 * Exercises the company register: validation of a filled company, tax code checks, saving and
 * searching in the database, and filling a company from CNPJ and postal code services. The
 * validation tests need no database; they start from one valid company and break or vary it. The
 * database tests share a fixture that inserts the city of Curitiba and creates companies from the
 * same valid data. The service tests start a local Python server, read its port from standard
 * output and stop it at the end.
 */
#include "BancoTeste.h"
#include "CadastroEmpresas.h"
#include "Rotinas.h"
#include "ServidorHttps.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

namespace ortaga::test {
namespace {

using namespace ortaga::admin;

// Same code, name and state as the row the fixture inserts into CIDADE, so tests with and without
// a database agree on the city.
const Cidade Curitiba{4106902, QStringLiteral("CURITIBA"), QStringLiteral("PR"), 41};

// City look-up handed to validarEmpresa in place of a table. It knows one code; another, such as
// 9999999, gives nullopt, which leads to the "não existe" message.
std::optional<Cidade> cidadeTeste(int codigo) {
    if (codigo == Curitiba.codigo)
        return Curitiba;
    return std::nullopt;
}

// Must pass every check of validarEmpresa, because the tests change a fresh copy and blame the
// result on that change. A new mandatory field has to be filled here too, or unrelated cases will
// fail. idUf is left unset on purpose of the checks below, which expect validation to fill it.
Empresa empresaValida() {
    Empresa e;
    e.nova = true;
    e.tipo = QStringLiteral("JURÍDICA");
    e.cnpj = QStringLiteral("11.222.333/0001-81");
    e.ie = QStringLiteral("1234567850"); // PR: check digits 5 and 0
    e.crt = 1;
    e.razao = QStringLiteral("MERCEARIA TESTE LTDA");
    e.fantasia = QStringLiteral("MERCEARIA");
    e.endereco = QStringLiteral("RUA XV");
    e.numero = QStringLiteral("10");
    e.bairro = QStringLiteral("CENTRO");
    e.cep = QStringLiteral("80010000");
    e.cidade = QStringLiteral("CURITIBA");
    e.uf = QStringLiteral("PR");
    e.idCidade = Curitiba.codigo;
    e.codigoPais = 1058;
    e.fone = QStringLiteral("4133334444");
    e.email = QStringLiteral("loja@teste.com.br");
    return e;
}

// Encodes a white picture in memory, so a logo of an exact pixel size needs no image file. The
// buffer writes straight into dados.
QByteArray png(int largura, int altura) {
    QImage imagem(largura, altura, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QByteArray dados;
    QBuffer b(&dados);
    b.open(QIODevice::WriteOnly);
    imagem.save(&b, "PNG");
    return dados;
}

// The checks in their order: each case breaks one field of a valid company; the first failing check names
// its message and field.
TEST(ValidarEmpresa, OrdemMensagensECampos) {
    // Some cases also break a field that is checked later, which pins the order: the earlier
    // message must win. For the country, -1 counts as not filled in while 0 counts as an invalid
    // code, so the two have separate messages.
    const struct {
        const char* caso;
        std::function<void(Empresa&)> quebrar;
        const char* mensagem;
        CampoEmpresa campo;
        bool limpar;
    } casos[] = {
        {"sem tipo",
         [](Empresa& e) {
             // Type and name are both missing here; the type must be reported.
             e.tipo.clear();
             e.razao.clear();
         },
         "Selecione o tipo da pessoa!", CampoEmpresa::Tipo, false},
        {"sem razão",
         [](Empresa& e) {
             // Two spaces count as empty, and the name is reported before the missing e-mail.
             e.razao = QStringLiteral("  ");
             e.email.clear();
         },
         "Digite a razão social!", CampoEmpresa::Razao, false},
        {"pessoa sem nome",
         [](Empresa& e) {
             // The type selects the wording: the same Razao field has another message for a
             // natural person.
             e.tipo = QStringLiteral("FÍSICA");
             e.razao.clear();
         },
         "Digite a nome!", CampoEmpresa::Razao, false},
        {"sem fantasia", [](Empresa& e) { e.fantasia.clear(); }, "Digite o nome fantasia!",
         CampoEmpresa::Fantasia, false},
        {"sem e-mail",
         [](Empresa& e) {
             // A blank e-mail is missing, not malformed, and comes before the state in the order.
             e.email = QStringLiteral(" ");
             e.uf.clear();
         },
         "Digite o E-mail!", CampoEmpresa::Email, false},
        {"e-mail inválido", [](Empresa& e) { e.email = QStringLiteral("loja@semponto"); },
         "Erro: E-mail inválido: loja@semponto", CampoEmpresa::Email, false},
        {"sem UF",
         [](Empresa& e) {
             // The state is reported before the postal code.
             e.uf.clear();
             e.cep.clear();
         },
         "Selecione a UF!", CampoEmpresa::Uf, false},
        {"sem CEP", [](Empresa& e) { e.cep.clear(); }, "Digite o CEP!", CampoEmpresa::Cep, false},
        {"sem endereço", [](Empresa& e) { e.endereco.clear(); }, "Digite o Endereço!", CampoEmpresa::Endereco,
         false},
        {"sem número", [](Empresa& e) { e.numero.clear(); }, "Digite o número!", CampoEmpresa::Numero, false},
        {"sem bairro", [](Empresa& e) { e.bairro.clear(); }, "Digite o Bairro!", CampoEmpresa::Bairro, false},
        {"sem cidade", [](Empresa& e) { e.cidade.clear(); }, "Digite a Cidade!", CampoEmpresa::Cidade, false},
        {"sem código da cidade", [](Empresa& e) { e.idCidade = 0; }, "Digite o Código da cidade!",
         CampoEmpresa::CodigoCidade, false},
        {"cidade inexistente", [](Empresa& e) { e.idCidade = 9999999; },
         "Código da cidade inválido ou não existe!\r\nVerifique se a tabela Cidades está "
         "atualizada.\r\nEntre em "
         "contato com o suporte técnico.",
         CampoEmpresa::CodigoCidade, false},
        {"sem país", [](Empresa& e) { e.codigoPais = -1; }, "Digite o código do país!", CampoEmpresa::Pais,
         false},
        {"país zero", [](Empresa& e) { e.codigoPais = 0; },
         "Código da país inválido!\r\nEntre em contato com o suporte técnico.", CampoEmpresa::Pais, false},
        {"sem CNPJ",
         [](Empresa& e) {
             // The document is reported before the phone.
             e.cnpj.clear();
             e.fone.clear();
         },
         "Digite o CNPJ!", CampoEmpresa::Cnpj, false},
        {"pessoa sem CPF",
         [](Empresa& e) {
             // The CPF shares the cnpj member, so the field reported is still Cnpj and only the
             // text differs.
             e.tipo = QStringLiteral("FÍSICA");
             e.cnpj.clear();
         },
         "Digite o CPF!", CampoEmpresa::Cnpj, false},
        {"sem telefone", [](Empresa& e) { e.fone.clear(); }, "Digite o telefone!", CampoEmpresa::Fone, false},
        {"sem IE",
         [](Empresa& e) {
             // The state registration is reported before the tax regime, which is missing too.
             e.ie.clear();
             e.crt = 0;
         },
         "Digite a Inscrição Estadual!", CampoEmpresa::Ie, false},
        {"sem regime", [](Empresa& e) { e.crt = 0; }, "Selecione o Regime Tributário!", CampoEmpresa::Crt,
         false},
        {"logo 601 de largura", [](Empresa& e) { e.logomarca = png(601, 10); },
         "Tamanho da logomarca deve ser no máximo 600 x 600px!", CampoEmpresa::Logo, false},
    };
    // A new valid company is built for each case, since validarEmpresa may alter the one it
    // receives and a break must not carry over to the next case.
    for (const auto& c : casos) {
        Empresa e = empresaValida();
        c.quebrar(e);
        const auto f = validarEmpresa(e, cidadeTeste);
        // Stops the test here when nothing was reported, because the lines below dereference the
        // result.
        ASSERT_TRUE(f.has_value()) << c.caso;
        EXPECT_EQ(f->mensagem, QString::fromUtf8(c.mensagem)) << c.caso;
        EXPECT_EQ(f->campo, c.campo) << c.caso;
    }
    // Documents that fail their check digits: the validator's message; a CNPJ and an IE are cleared.
    Empresa e = empresaValida();
    // The valid number ends in 81; ending in 82 spoils only the second check digit. The wording
    // belongs to the document validator, so the test asks just for a message that is not empty.
    e.cnpj = QStringLiteral("11222333000182");
    auto f = validarEmpresa(e, cidadeTeste);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->campo, CampoEmpresa::Cnpj);
    EXPECT_TRUE(f->limpar);
    EXPECT_FALSE(f->mensagem.isEmpty());
    e = empresaValida();
    // The valid registration ends in 50, so 51 fails on its last digit alone.
    e.ie = QStringLiteral("1234567851");
    f = validarEmpresa(e, cidadeTeste);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->campo, CampoEmpresa::Ie);
    EXPECT_TRUE(f->limpar);
    e = empresaValida();
    e.tipo = QStringLiteral("FÍSICA");
    // The check digits calculated for 123456789 are 09, so 00 is refused. The error lands on the
    // Cnpj field because both documents share it.
    e.cnpj = QStringLiteral("123.456.789-00");
    f = validarEmpresa(e, cidadeTeste);
    ASSERT_TRUE(f) << "CPF com dígitos errados";
    EXPECT_EQ(f->campo, CampoEmpresa::Cnpj);
}

TEST(ValidarEmpresa, AceitesEAjustes) {
    Empresa e = empresaValida();
    // The limit is inclusive: 600 passes here, while 601 is refused in the table of cases.
    e.logomarca = png(600, 600);
    EXPECT_FALSE(validarEmpresa(e, cidadeTeste)) << "600 x 600 aceito";
    // Validation also writes to the company. An unset representative document becomes fourteen
    // zeros, and the state code 41 is copied from the city found by the look-up.
    EXPECT_EQ(e.cnpjRepresentante, QStringLiteral("00000000000000"));
    EXPECT_EQ(e.idUf, 41) << "UF da cidade";

    e = empresaValida();
    // The first check digit calculated for twelve ones is 8, not 1, so this number is accepted
    // only because it is exempt from the calculation.
    e.cnpj = QStringLiteral("11111111111111");
    EXPECT_FALSE(validarEmpresa(e, cidadeTeste)) << "CNPJ de teste sem verificação";

    e = empresaValida();
    // For a natural person the registration and the tax regime may stay empty. The trade name is
    // overwritten with the trimmed name: " MARIA " replaces "OUTRO" as "MARIA".
    e.tipo = QStringLiteral("FÍSICA");
    e.razao = QStringLiteral(" MARIA ");
    e.fantasia = QStringLiteral("OUTRO");
    e.cnpj = QStringLiteral("52998224725");
    e.ie.clear();
    e.crt = 0;
    EXPECT_FALSE(validarEmpresa(e, cidadeTeste));
    EXPECT_EQ(e.fantasia, QStringLiteral("MARIA"));
}

TEST(CodigoImposto, TamanhosEListas) {
    // The result is the error text, so an empty string means accepted. An empty code is accepted
    // as well.
    EXPECT_TRUE(verificarCodigoImposto(CodigoImposto::Cst, QString()).isEmpty());
    EXPECT_TRUE(verificarCodigoImposto(CodigoImposto::Cst, QStringLiteral("060")).isEmpty());
    EXPECT_TRUE(verificarCodigoImposto(CodigoImposto::Ipi, QStringLiteral("53")).isEmpty());
    // "060" passes and "06" does not: a CST needs three digits. The message carries the whole list
    // of valid codes, checked here by its first and last entries.
    const QString cst = verificarCodigoImposto(CodigoImposto::Cst, QStringLiteral("06"));
    EXPECT_TRUE(
        cst.startsWith(QStringLiteral("CST inválido.\r\nSegue a lista de CST válidos\r\n000 Tributada "
                                      "integralmente\r\n")));
    EXPECT_TRUE(cst.endsWith(QStringLiteral("090 Outras\r\n")));
    // One character too many is refused as well: "1021" for CSOSN and, below, "530" for IPI, where
    // "53" passed.
    EXPECT_TRUE(verificarCodigoImposto(CodigoImposto::Csosn, QStringLiteral("1021"))
                    .contains(QStringLiteral("\r\n900 Outros\r\n")));
    EXPECT_TRUE(
        verificarCodigoImposto(CodigoImposto::Ipi, QStringLiteral("530"))
            .startsWith(QStringLiteral("IPI inválido.\r\nSegue a lista de IPI válidos\r\n00\tEntrada com")));
    // The mask is applied to fourteen digits; an eleven-digit CPF comes back unchanged.
    EXPECT_EQ(cnpjFormatado(QStringLiteral("11222333000181")), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(cnpjFormatado(QStringLiteral("52998224725")), QStringLiteral("52998224725"));
}

// Fixture for the tests that need stored companies. The base set-up runs before the insert, and
// the city row is what the service tests match a city name or code against.
class CadastroEmpresasTest : public BancoDadosTest {
protected:
    void SetUp() override {
        BancoDadosTest::SetUp();
        exec(QStringLiteral(
            "INSERT INTO CIDADE (CODIGO, DESCRICAO, CODUF, UF) VALUES (4106902, 'CURITIBA', 41, 'PR')"));
    }
    // Saves a company and returns its code. It starts from nova() and copies selected fields of
    // the valid company, so what is not copied, such as the country, keeps the value nova() gave
    // it. A test can therefore check those defaults after reading the company back.
    int criar(const QString& razao, const QString& fantasia, const QString& porParte = QStringLiteral("S")) {
        CadastroEmpresas s(conexao());
        Empresa e = s.nova();
        const Empresa v = empresaValida();
        e.tipo = v.tipo;
        e.cnpj = v.cnpj;
        e.ie = v.ie;
        e.endereco = v.endereco;
        e.numero = v.numero;
        e.bairro = v.bairro;
        e.cep = v.cep;
        e.cidade = v.cidade;
        e.uf = v.uf;
        e.idCidade = v.idCidade;
        e.fone = v.fone;
        e.email = v.email;
        e.razao = razao;
        e.fantasia = fantasia;
        // e.parametros runs parallel to parametrosEmpresa(): the value at index i belongs to the
        // column described at index i. Searching by column name keeps this working when parameters
        // are added or reordered.
        const auto& ps = parametrosEmpresa();
        for (size_t i = 0; i < ps.size(); ++i)
            if (QLatin1String(ps[i].coluna) == QLatin1String("PESQUISA_POR_PARTE"))
                e.parametros[i] = porParte;
        s.gravar(e);
        return e.codigo;
    }
};

TEST_F(CadastroEmpresasTest, NovaGravadaELidaComCnpjEmDigitosEParametros) {
    CadastroEmpresas s(conexao());
    const int codigo = criar(QStringLiteral("MERCEARIA TESTE LTDA"), QStringLiteral("MERCEARIA"));
    auto e = s.ler(codigo);
    ASSERT_TRUE(e);
    // The company was created with a punctuated CNPJ; storage holds the fourteen digits only.
    EXPECT_EQ(e->cnpj, QStringLiteral("11222333000181"));
    EXPECT_EQ(e->codigoPais, 1058) << "padrão";
    // Read directly from the table, because criar never sets a CFOP: 5102 has to come from the
    // defaults of a new company.
    EXPECT_EQ(escalar(QStringLiteral("SELECT CFOP FROM EMPRESA WHERE CODIGO = :C"),
                      {{QStringLiteral(":C"), codigo}}),
              QVariant(QStringLiteral("5102")));
    // An edit writes what changed and keeps the rest.
    e->fantasia = QStringLiteral("NOVO NOME");
    // The mask is put back before the second save, so removing the punctuation is proved for an
    // update as well as for an insert.
    e->cnpj = QStringLiteral("11.222.333/0001-81");
    s.gravar(*e);
    const auto lida = s.ler(codigo);
    EXPECT_EQ(lida->fantasia, QStringLiteral("NOVO NOME"));
    EXPECT_EQ(lida->cnpj, QStringLiteral("11222333000181"));
    // Compares the full parameter list, so an edit of other fields that lost or shifted one
    // parameter would show.
    EXPECT_EQ(lida->parametros, e->parametros);
}

// Every save: the state code follows the company's state, as the NFC-e's cUF reads it.
TEST_F(CadastroEmpresasTest, GravarAcertaOCodigoDoEstado) {
    CadastroEmpresas s(conexao());
    const int codigo = criar(QStringLiteral("MERCEARIA TESTE LTDA"), QStringLiteral("MERCEARIA"));
    // Reads both codes in one query as "state/city", which shows that correcting the state leaves
    // the city code alone.
    const auto codigos = [&] {
        return escalar(QStringLiteral("SELECT ID_UF || '/' || ID_CIDADE FROM EMPRESA WHERE CODIGO = :C"),
                       {{QStringLiteral(":C"), codigo}})
            .toString();
    };
    EXPECT_EQ(codigos(), QStringLiteral("41/4106902"));
    auto e = s.ler(codigo);
    ASSERT_TRUE(e);
    // The value carried by the object must not be trusted on saving: first 0, then 35, and both
    // times the row ends with 41.
    e->idUf = 0; // as a company row saved before had it
    s.gravar(*e);
    EXPECT_EQ(codigos(), QStringLiteral("41/4106902"));
    e->idUf = 35; // stale: another state's code
    s.gravar(*e);
    EXPECT_EQ(codigos(), QStringLiteral("41/4106902"));
}

TEST_F(CadastroEmpresasTest, PesquisaPorParteOrdemEAspas) {
    CadastroEmpresas s(conexao());
    // Created out of alphabetical order: BAZAR DO ZÉ goes in before ARMAZEM BAZAR but is expected
    // after it, so the result must be sorted by name and not by insertion.
    criar(QStringLiteral("BAZAR DO ZÉ"), QStringLiteral("ZE"));
    criar(QStringLiteral("ARMAZEM BAZAR"), QStringLiteral("ARMAZEM"));
    criar(QStringLiteral("LOJA D'AGUA"), QStringLiteral("AGUA"));
    auto razoes = [&](const QString& texto, bool parte, ColunaEmpresa col = ColunaEmpresa::Razao) {
        QStringList r;
        for (const LinhaEmpresa& l : s.pesquisar(col, texto, parte))
            r << l.razao;
        return r;
    };
    EXPECT_EQ(razoes(QStringLiteral("BAZAR"), true),
              (QStringList{QStringLiteral("ARMAZEM BAZAR"), QStringLiteral("BAZAR DO ZÉ")}));
    // Without the partial search the text must start the name, which drops ARMAZEM BAZAR.
    EXPECT_EQ(razoes(QStringLiteral("BAZAR"), false), QStringList{QStringLiteral("BAZAR DO ZÉ")});
    EXPECT_EQ(razoes(QStringLiteral("LOJA D'AGUA"), false), QStringList{QStringLiteral("LOJA D'AGUA")});
    // Quotes in the text are data to compare, so no company matches. Below, letters searched in
    // the numeric code column give an empty list instead of an error, and an empty text lists all
    // three companies.
    EXPECT_TRUE(razoes(QStringLiteral("X' OR '1'='1"), true).isEmpty());
    EXPECT_TRUE(razoes(QStringLiteral("abc"), true, ColunaEmpresa::Codigo).isEmpty());
    EXPECT_EQ(razoes(QString(), true).size(), 3);
    EXPECT_TRUE(s.pesquisaPorParte(1));
    // The companies above were saved with "S" and this one with "N", so the answer must come from
    // the company asked about.
    const int n = criar(QStringLiteral("OUTRA"), QStringLiteral("OUTRA"), QStringLiteral("N"));
    EXPECT_FALSE(s.pesquisaPorParte(n));
}

TEST_F(CadastroEmpresasTest, QuatroLinhasDeImpostoCriadasUmaVez) {
    CadastroEmpresas s(conexao());
    const int codigo = criar(QStringLiteral("MERCEARIA TESTE LTDA"), QStringLiteral("MERCEARIA"));
    // The first read creates the default rows and the second must find them. The count taken from
    // the table would be 8 if each read inserted its own four.
    const auto primeira = s.impostos(codigo);
    const auto segunda = s.impostos(codigo);
    ASSERT_EQ(primeira.size(), 4u);
    EXPECT_EQ(segunda.size(), 4u);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM PRODUTO_IMPOSTOS_PADRAO WHERE EMPRESA = :E"),
                      {{QStringLiteral(":E"), codigo}})
                  .toInt(),
              4);
    // Callers may rely on the position of a row: index 1 is the "F" situation.
    EXPECT_EQ(primeira[1].sigla, QStringLiteral("F"));
    EXPECT_EQ(primeira[1].descricao, QStringLiteral("SUBSTITUIÇÃO TRIBUTARIA"));
    // An edited row is saved with the company.
    ImpostoSituacao t = primeira[0];
    t.cstDentro = QStringLiteral("060");
    t.aliqDentro = QStringLiteral("18.00");
    // Tax rows are saved through the second argument of gravar, here with just the edited one. The
    // rate goes in as the text "18.00" and is compared as a number, so the number of decimals read
    // back does not matter.
    s.gravar(*s.ler(codigo), {t});
    EXPECT_EQ(s.impostos(codigo)[0].cstDentro, QStringLiteral("060"));
    EXPECT_EQ(s.impostos(codigo)[0].aliqDentro.toDouble(), 18.0);
}

// The company filled from the CNPJ service: the loopback HTTPS stand-in answers a Curitiba company.
TEST_F(CadastroEmpresasTest, PreencheDoCnpjServidoPorFalsoLocal) {
    ensureApplication();
    QProcess servidor;
    const QString pasta = pastaCertificados();
    // Errors of the script show up in the test output, while standard output stays free for the
    // port line read below.
    servidor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    servidor.start(QStringLiteral("/usr/bin/python3"),
                   {QStringLiteral(ORTAGA_CORE_TESTS_DIR "/servidor_cnpj.py"),
                    pasta + QStringLiteral("servidor.pem"), pasta + QStringLiteral("servidor.key")});
    // The port is chosen by the script, so nothing can be requested before its first line arrives.
    // The wait gives up after ten seconds.
    ASSERT_TRUE(servidor.waitForReadyRead(10000));
    const int porta = servidor.readLine().trimmed().toInt();
    TDMRotinas rotinas;
    // The requests go to the local server, and its certificate is checked against the test
    // authority in ca.pem.
    rotinas.urlBase = QStringLiteral("https://127.0.0.1:%1/").arg(porta);
    rotinas.arquivoCA = pasta + QStringLiteral("ca.pem");

    CadastroEmpresas s(conexao());
    // Only the type and the CNPJ are given, so the values checked below must have come from the
    // look-up. An empty return means there is no warning.
    Empresa e;
    e.tipo = QStringLiteral("JURÍDICA");
    e.cnpj = QStringLiteral("11.222.333/0001-81");
    EXPECT_TRUE(s.preencherPorCnpj(e, rotinas).isEmpty());
    EXPECT_EQ(e.razao, QStringLiteral("EMPRESA TESTE LTDA"));
    EXPECT_EQ(e.endereco, QStringLiteral("RUA DAS ACACIAS"));
    EXPECT_EQ(e.cep, QStringLiteral("80010000"));
    EXPECT_EQ(e.email, QStringLiteral("CONTATO@TESTE.COM.BR"));
    EXPECT_EQ(e.idCidade, 4106902);
    EXPECT_EQ(e.idUf, 41);

    // A CNPJ with wrong check digits never reaches the service; a refusal gives the look-up's short message
    // (the service's own text goes to the log).
    e.cnpj = QStringLiteral("11222333000182");
    EXPECT_THROW(s.preencherPorCnpj(e, rotinas), Erro);
    // This number has correct check digits, unlike the one before, so the request is really sent
    // and the refusal comes from the service.
    e.cnpj = QStringLiteral("00000000000191");
    try {
        s.preencherPorCnpj(e, rotinas);
        // Without this line a call that did not throw would pass unnoticed. The try block is used
        // because the text of the error is examined, not just its type.
        ADD_FAILURE() << "sem erro";
    } catch (const Erro& erro) {
        EXPECT_TRUE(
            erro.mensagem().contains(QStringLiteral("A consulta do CNPJ não retornou os dados da empresa")))
            << erro.mensagem().toStdString();
    }
    // A city missing from the table: the company is filled and the warning returned.
    exec(QStringLiteral("DELETE FROM CIDADE"));
    // e still holds 4106902 from the first look-up. The failed city search must reset it to 0, or
    // the company would keep the code of an earlier answer.
    e.cnpj = QStringLiteral("11222333000181");
    EXPECT_EQ(s.preencherPorCnpj(e, rotinas),
              QStringLiteral("Cidade não localizada!\r\nEntre em contato com o suporte técnico."));
    EXPECT_EQ(e.idCidade, 0);
    // The server does not end by itself. Waiting after the kill lets the process finish before the
    // QProcess object is destroyed.
    servidor.kill();
    servidor.waitForFinished(3000);
}

} // namespace
} // namespace ortaga::test

namespace ortaga::test {
namespace {

// The postal code look-up against a loopback stand-in: an address fills the company (city by name when the
// service gives no IBGE code); "not found" gives nothing; a non-local plain http address is refused.
TEST_F(CadastroEmpresasTest, CepServidoPorFalsoLocal) {
    QProcess servidor;
    servidor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Port 0 lets the system pick a free port. The server socket is already listening when the
    // port is printed, so a request made after reading it can connect. The flush matters: output
    // to a pipe is buffered, and without it the line would stay in the script while the wait below
    // ran out.
    servidor.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral(R"(
import http.server, json
class T(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        if self.path == '/80010000':
            corpo = {'resultado': '1', 'uf': 'PR', 'cidade': 'Curitiba', 'bairro': 'Centro',
                     'tipo_logradouro': 'Rua', 'logradouro': 'XV de Novembro'}
        else:
            corpo = {'resultado': '0'}
        dados = json.dumps(corpo).encode()
        self.send_response(200)
        self.send_header('Content-Length', str(len(dados)))
        self.end_headers()
        self.wfile.write(dados)
    def log_message(self, *a):
        pass
s = http.server.HTTPServer(('127.0.0.1', 0), T)
print(s.server_address[1], flush=True)
s.serve_forever()
)")});
    ASSERT_TRUE(servidor.waitForReadyRead(10000));
    // The second "%1" is joined after arg has run, so it survives as the place for the postal
    // code. Inside the same literal, arg would have replaced both with the port.
    const QString url = QStringLiteral("http://127.0.0.1:%1/").arg(servidor.readLine().trimmed().toInt()) +
                        QStringLiteral("%1");
    // The server knows only the path /80010000, so an address comes back only if the hyphen was
    // removed first.
    const auto endereco = consultarCep(QStringLiteral("80010-000"), url);
    ASSERT_TRUE(endereco);
    CadastroEmpresas s(conexao());
    Empresa e;
    EXPECT_TRUE(s.preencherPorCep(e, *endereco).isEmpty());
    // Street type and name are joined and put in capitals: "Rua" and "XV de Novembro". The city
    // goes to capitals too, which is how "Curitiba" finds its row and code in CIDADE.
    EXPECT_EQ(e.endereco, QStringLiteral("RUA XV DE NOVEMBRO"));
    EXPECT_EQ(e.cidade, QStringLiteral("CURITIBA"));
    EXPECT_EQ(e.idCidade, 4106902);
    // An unknown postal code is a normal empty result, while one with three digits is an error and
    // throws.
    EXPECT_FALSE(consultarCep(QStringLiteral("99999999"), url));
    EXPECT_THROW(consultarCep(QStringLiteral("123"), url), Erro);
    EXPECT_THROW(consultarCep(QStringLiteral("80010000"), QStringLiteral("http://cep.exemplo.invalid/%1")),
                 Erro);
    servidor.kill();
    servidor.waitForFinished(3000);
}

} // namespace
} // namespace ortaga::test
