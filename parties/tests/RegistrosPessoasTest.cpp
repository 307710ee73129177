#include "Cadastros.h"
#include "PessoasTeste.h"

#include <QDate>

#include <functional>

namespace ortaga::test {
namespace {

using namespace ortaga::pessoas;

// Every field of two people, named where they differ.
void mesmosCampos(const Pessoa& lida, const Pessoa& esperada, const char* caso) {
    const QVariantMap a = pessoas::internal::linha(lida);
    const QVariantMap b = pessoas::internal::linha(esperada);
    ASSERT_EQ(a.keys(), b.keys());
    for (const QString& campo : a.keys())
        EXPECT_EQ(a.value(campo), b.value(campo))
            << caso << ": " << campo.toStdString() << " lido '" << a.value(campo).toString().toStdString()
            << "', esperado '" << b.value(campo).toString().toStdString() << "'";
}

// A person that passes the register's checks.
Pessoa valida(Pessoa p) {
    p.tipo = Fisica;
    p.documento = CpfVazio;
    p.razao = p.fantasia = QStringLiteral("ANA");
    p.endereco = QStringLiteral("RUA");
    p.numero = QStringLiteral("1");
    p.bairro = QStringLiteral("CENTRO");
    p.cep = QStringLiteral("80010000");
    p.regimeTributario = QStringLiteral("SIMPLES");
    return p;
}

class RegistrosPessoasTest : public PessoasTeste {};

// A person saved from its record reads back with every field as it was given: the columns' widths, the
// exact amounts, the dates (an empty one stays empty), the photo's bytes and the texts with quotes.
TEST_F(RegistrosPessoasTest, PessoaGravadaPeloRegistroVoltaComTodosOsCampos) {
    const QString nomeLongo =
        QStringLiteral("JOSÉ D'ÁVILA ") + QString(87, QLatin1Char('X')); // 100 characters
    struct Caso {
        const char* nome;
        std::function<void(Pessoa&)> preencher;
        // What the stored row holds differently from what was given (the code fills an empty reference).
        std::function<void(Pessoa&, int codigo)> esperado;
    };
    const Caso casos[] = {
        {"completa",
         [&](Pessoa& p) {
             p.tipo = Juridica;
             p.documento = QStringLiteral("11.222.333/0001-81");
             p.ie = QStringLiteral("0");
             p.razao = nomeLongo;
             p.fantasia = QStringLiteral("PADARIA \"PÃO\" D'OURO ") + QString(29, QLatin1Char('Y'));
             p.complemento = QStringLiteral("SALA 'B'; --");
             p.codMun = 4113700;
             p.municipio = QStringLiteral("LONDRINA");
             p.uf = QStringLiteral("PR");
             p.fone1 = QStringLiteral("4133334444");
             p.fone2 = QStringLiteral("4133335555");
             p.celular1 = QStringLiteral("41998765432");
             p.celular2 = QStringLiteral("41998765433");
             p.whatsapp = QStringLiteral("41998765434");
             p.email = QStringLiteral("contato@padaria.com.br");
             p.foto = QByteArray("BM\0\x01\xff", 5);
             p.sexo = QStringLiteral("FEMININO");
             p.dtNasc = QDate(1990, 2, 28);
             p.estadoCivil = QStringLiteral("VIÚVO");
             p.limite = *Currency::parse(QStringLiteral("1234567.89"));
             p.obs = QStringLiteral("linha 1\nlinha 2 com 'aspas' e \"aspas\"");
             p.ativo = p.cliente = p.fornecedor = p.funcionario = p.credenciadora = p.parceiro = true;
             p.marketplace = p.tecnico = p.atendente = p.estrangeiro = p.ccf = true;
             p.contribuinte = QStringLiteral("1");
             p.regimeTributario = QStringLiteral("NORMAL");
             p.tipoRecebimento = QStringLiteral("ANUIDADE");
             p.dtAdmissao = QDate(2020, 1, 31);
             p.dtDemissao = QDate(2024, 12, 31);
             p.salario = *Currency::parse(QStringLiteral("0.01"));
             p.pai = QStringLiteral("JOÃO");
             p.mae = QStringLiteral("MARIA");
             p.referencia = 777;
         },
         [](Pessoa&, int) {}},
        {"vazia",
         [](Pessoa& p) {
             // Optional texts, dates and the photo stay empty.
             p.dtNasc = QDate();
             p.ativo = p.cliente = false;
         },
         [](Pessoa& p, int codigo) { p.referencia = codigo; }},
        {"pontuada",
         [](Pessoa& p) {
             p.cep = QStringLiteral("80.010-000");
             p.fone1 = QStringLiteral("(41) 3333-4444");
             p.whatsapp = QStringLiteral("(41)9 9876-5432");
         },
         [](Pessoa& p, int codigo) {
             p.cep = QStringLiteral("80010000");
             p.fone1 = QStringLiteral("4133334444");
             p.whatsapp = QStringLiteral("41998765432");
             p.referencia = codigo;
         }},
    };
    CadastroPessoas cadastro(conexao(), dados->sessao);
    for (const Caso& c : casos) {
        Pessoa p = valida(cadastro.novaPessoa());
        c.preencher(p);
        const int codigo = cadastro.gravar(p, true);
        Pessoa esperada = p;
        esperada.codigo = codigo;
        c.esperado(esperada, codigo);
        const auto lida = cadastro.lerPessoa(codigo);
        ASSERT_TRUE(lida) << c.nome;
        mesmosCampos(*lida, esperada, c.nome);

        // Saved again unchanged, it stays the same.
        EXPECT_EQ(cadastro.gravar(*lida, false), codigo) << c.nome;
        mesmosCampos(*cadastro.lerPessoa(codigo), esperada, c.nome);
    }
}

// A save writes the record's fields: the flags no form shows keep what the database holds, and a date or
// amount cleared in the record is cleared in the row.
TEST_F(RegistrosPessoasTest, AlteracaoGravaOsCamposDoRegistroEMantemOsOutros) {
    CadastroPessoas cadastro(conexao(), dados->sessao);
    Pessoa p = valida(cadastro.novaPessoa());
    p.dtNasc = QDate(1980, 5, 1);
    p.limite = Currency::fromInt(300);
    const int codigo = cadastro.gravar(p, true);
    EXPECT_EQ(escalar("SELECT FAB || TRAN || SPC || FATURA || CHEQUE FROM PESSOA").toString(), "NNNNN")
        << "a nova pessoa tem os padrões que o formulário não mostra";
    exec("UPDATE PESSOA SET SPC = 'S', FATURA = NULL");

    Pessoa alterada = *cadastro.lerPessoa(codigo);
    alterada.dtNasc = QDate();
    alterada.limite = Currency();
    alterada.razao = QStringLiteral("ANA D'ARC");
    cadastro.gravar(alterada, false);
    Consulta c(conexao(), "SELECT * FROM PESSOA");
    c.executar();
    ASSERT_TRUE(c.proximo());
    EXPECT_TRUE(c.nulo("DT_NASC"));
    EXPECT_EQ(c.moeda("LIMITE"), Currency());
    EXPECT_EQ(c.texto("RAZAO"), QStringLiteral("ANA D'ARC"));
    EXPECT_EQ(c.texto("SPC"), QStringLiteral("S"));
    EXPECT_TRUE(c.nulo("FATURA"));
    EXPECT_FALSE(c.proximo());

    // The quick form's save of a customer found touches only what it shows.
    exec("UPDATE PESSOA SET LIMITE = 50, REGIME_TRIBUTARIO = 'NORMAL', CCF = NULL");
    CadastroPessoaRapida rapida(conexao(), dados->sessao);
    Pessoa cliente = *rapida.lerPessoa(codigo);
    cliente.celular1 = QStringLiteral("41998765432");
    cliente.limite = Currency();
    cliente.regimeTributario = QString();
    rapida.gravar(cliente, false);
    EXPECT_EQ(escalar("SELECT CELULAR1 || '|' || LIMITE || '|' || REGIME_TRIBUTARIO || '|' || "
                      "COALESCE(CCF, 'nulo') FROM PESSOA")
                  .toString(),
              QStringLiteral("41998765432|50.00|NORMAL|nulo"));
}

} // namespace
} // namespace ortaga::test
