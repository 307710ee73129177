/*
 * Checks the lookups of a person's name and e-mail by code against one inserted row, and the
 * version number read from an ini file in a temporary folder, which needs no database.
 */
#include "AuxiliaresPessoas.h"
#include "BancoTeste.h"

#include <QDir>
#include <QFile>

using namespace ortaga;
using namespace ortaga::pessoas;

namespace {

class AuxiliaresPessoasTest : public test::BancoDadosTest {};

TEST_F(AuxiliaresPessoasTest, NomeEEmailDaPessoa) {
    exec("INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
         "CODMUN, "
         "MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO, EMAIL1) VALUES (4, 1, "
         "'FISICA', "
         "'12345678909', 'ISENTO', 'JOÃO DA SILVA', 'JOÃO', 'RUA A', '1', 'CENTRO', 4205407, "
         "'FLORIANÓPOLIS', 'SC', "
         "'88000000', 'S', 'N', 'N', 'N', 'N', 'N', 'S', '2026-01-01', 'joao@exemplo.com.br')");
    AuxiliaresPessoas aux(conexao());
    EXPECT_EQ(aux.PegaNomePessoa(4), QStringLiteral("JOÃO DA SILVA"));
    EXPECT_EQ(aux.buscaemailPessoa(4), QStringLiteral("joao@exemplo.com.br"));
    // No row has code 5, so both lookups give an empty text instead of an error.
    EXPECT_EQ(aux.PegaNomePessoa(5), "");
    EXPECT_EQ(aux.buscaemailPessoa(5), "");
}

TEST(VersaoTabelaFornecedores, NumeroSemPontosOuZero) {
    QTemporaryDir pasta;
    struct Caso {
        const char* conteudo; // nullptr: no file
        int versao;
    };
    // The dots are dropped and the rest must be a whole number: 1.2.3 gives 123, while 1.2a still
    // holds a letter and gives 0.
    const Caso casos[] = {
        {nullptr, 0},
        {"[version]\nnumber=1.2.3\n", 123},
        {"[version]\nnumber=20\n", 20},
        {"[version]\nnumber=1.2a\n", 0},
        {"[version]\n", 0},
        {"[outra]\nnumber=5\n", 0},
        // Written on Windows: names without regard to case, a BOM, CR LF line ends, a commented line.
        {"\xEF\xBB\xBF[VERSION]\r\n;Number=9\r\nNumber = 4.1 \r\n", 41},
    };
    for (const Caso& c : casos) {
        const QString ini = QDir(pasta.path()).filePath("fornecedorLocal.ini");
        // Removing first keeps a case from reading the file of the case before it, wherever the
        // nullptr one stands in the table.
        QFile::remove(ini);
        if (c.conteudo) {
            // The file closes at the end of this block, so its text is on disk before the version
            // is read.
            QFile f(ini);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.conteudo);
        }
        EXPECT_EQ(GetVersaoTabForn(pasta.path()), c.versao) << (c.conteudo ? c.conteudo : "(sem arquivo)");
    }
}

} // namespace
